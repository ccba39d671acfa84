#pragma once

#include "panels/AnimationSheet.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QComboBox;
class QPushButton;
class QVBoxLayout;

namespace deze {
class AppModel;
}

namespace deze::panels {

// The "Configure Animation" sheet: pick any animation type and tune it, with the two shared
// durations and the Scale + Fade settings. It starts on the active type each time it is shown and
// writes every change straight into the model; choosing the active type is left to the Settings
// page.
class ScaleFadeAnimationSettingsView final : public QWidget {
    Q_OBJECT
public:
    ScaleFadeAnimationSettingsView(
        AppModel& model, std::function<void()> close, QStringList types, QWidget* parent = nullptr);
    // How the Settings tab, which cannot name this folder, makes the sheet over every animation
    // type: `close` closes it.
    static std::function<QWidget*(std::function<void()> close, QWidget* parent)> sheet(AppModel& model);

    QString selectedType() const { return selectedType_; }
    void setSelectedType(const QString& type);
    QComboBox* typePicker() const { return typePicker_; }
    QPushButton* restoreButton() const { return restoreButton_; }
    QPushButton* closeButton() const { return closeButton_; }
    // The section's rows as they stand, for the host and tests.
    const std::vector<animation::SheetRow>& rows() const { return rows_; }
    QWidget* section() const { return section_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Builds the section again only when its rows change; otherwise refreshes the values shown.
    void refreshSheet();
    void rebuildSection();
    void refreshValues();
    QWidget* makeRow(const animation::SheetRow& row);

    AppModel& model_;
    std::function<void()> close_;
    QStringList types_;
    QString selectedType_;
    QComboBox* typePicker_;
    QVBoxLayout* sectionHolder_;
    QWidget* section_ = nullptr;
    QPushButton* restoreButton_;
    QPushButton* closeButton_;
    std::vector<animation::SheetRow> rows_;
    // Each shown row's refresh from the model.
    std::vector<std::function<void()>> refreshers_;
    bool writing_ = false;
};

} // namespace deze::panels
