#pragma once

// The window of the Application Presets chooser: the header with the two lists and the package
// buttons, the description, the pane of setting lines, and the bottom row with the caption, the
// "Save Preset" button under its arrow, "Cancel" and "Continue →". Each control ends a run with
// its code through done(code); the lists tell the model what was picked.

#include "platform/Scheduler.h"
#include "settings/presets/views/PresetChooserModel.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace deze::settings {

class ApplicationPresetsDialog final : public QDialog, public PresetChooserModel::Listener {
public:
    static constexpr int contentWidth = 796;
    static constexpr int contentHeight = 390;
    // The preview panel: its lines this wide beside the drawn preview, 540 + 14 + 242 in all.
    static constexpr int previewLinesWidth = 540;
    static constexpr int previewHeight = 258;

    ApplicationPresetsDialog(PresetChooserModel& model, QWidget* parent = nullptr);
    ~ApplicationPresetsDialog() override;

    void chooserChanged() override;
    void flash(ChooserList list) override;

    // As the window opens: the preset list flashes, or its menu opens by itself.
    void startOpening(bool flashPresetList);

    QComboBox& presetList() const { return *presetList_; }
    QComboBox& packageList() const { return *packageList_; }
    QPushButton& savePresetButton() const { return *savePreset_; }
    QPushButton& continueButton() const { return *continue_; }
    QPushButton& cancelButton() const { return *cancel_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillPackageList();

    PresetChooserModel& model_;
    QComboBox* presetList_ = nullptr;
    QComboBox* packageList_ = nullptr;
    QLabel* description_ = nullptr;
    QLabel* caption_ = nullptr;
    // Holds the pane's one preview panel.
    QWidget* content_ = nullptr;
    QPushButton* savePreset_ = nullptr;
    QPushButton* continue_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool filling_ = false;
    platform::ScopedTimer opening_;
};

// The list that must be chosen from first: its opacity from 1.0 to 0.18 and back in 0.12 s,
// three times.
void flashPresetRequired(QWidget& widget);

} // namespace deze::settings
