#pragma once

#include <QWidget>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QCheckBox;
class QToolButton;

namespace deze::shell {
class Alerts;
}

namespace deze::packages {

class DezePackageDocument;
class EditorPaneActions;
class EditorViewState;

// The package editor's sidebar column: the Package label and pack name, the New / Open… / Current
// / Discard grid, the export options, the add menu, and Remove with its caption. Everything it
// cannot reach itself it asks of the view. The view wraps it in a vertical scroll area 255 wide.
class EditorSidebar final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        EditorViewState& state;
        DezePackageDocument& document;
        // The "Export DEV Controls?" question when the box is ticked.
        shell::Alerts& alerts;
        // The application chooser and the store sheet; the preview colour after New, Current
        // and a confirmed Discard, once the tab is back on Apps & Icons.
        EditorPaneActions& actions;
    };

    explicit EditorSidebar(Inputs inputs, QWidget* parent = nullptr);

    // The parts tests and the view reach.
    QLineEdit* packNameField() const { return packName_; }
    QToolButton* newMenuButton() const { return newMenu_; }
    QPushButton* openButton() const { return open_; }
    QPushButton* currentButton() const { return current_; }
    QPushButton* discardButton() const { return discard_; }
    QRadioButton* modeButton(int mode) const;
    QCheckBox* devControlsBox() const { return devControls_; }
    QPushButton* choosePresetButton() const { return choosePreset_; }
    QPushButton* exportButton() const { return export_; }
    QToolButton* addMenuButton() const { return addMenu_; }
    QPushButton* removeButton() const { return remove_; }
    QLabel* removeCaption() const { return removeCaption_; }

private:
    void refreshExportOptions();
    void refreshRemove();
    void resetView();
    void devControlsToggled(bool on);

    Inputs inputs_;
    QLineEdit* packName_ = nullptr;
    QToolButton* newMenu_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* current_ = nullptr;
    QPushButton* discard_ = nullptr;
    QRadioButton* modes_[3] = {};
    QCheckBox* devControls_ = nullptr;
    QPushButton* choosePreset_ = nullptr;
    QPushButton* export_ = nullptr;
    QToolButton* addMenu_ = nullptr;
    QPushButton* remove_ = nullptr;
    QLabel* removeCaption_ = nullptr;
};

} // namespace deze::packages
