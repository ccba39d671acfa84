#pragma once

#include "settings/ApplicationListEditing.h"

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace deze {
class AppModel;
}
namespace deze::shell {
class Requests;
}

namespace deze::settings {

struct ApplicationAddControls;
struct SettingsTabState;

// The application list sheet, which the tab presents while `showingSpecificAppsSettings` is on:
// the Specific Apps list, changed at once, or (filter mode "attention") the Attention Apps list
// on the tab's working copies, stored by "Done". Main thread.
class ApplicationListSheet final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        AppModel& model;
        SettingsTabState& state;
        shell::Requests& requests;
        // The presenter's: closes the sheet once its flag is cleared.
        std::function<void()> close;
    };
    explicit ApplicationListSheet(Inputs inputs, QWidget* parent = nullptr);
    ~ApplicationListSheet() override;

    ApplicationListMode mode() const { return editing_.mode(); }
    QComboBox& policyPicker() const { return *policy_; }
    QComboBox& addPicker() const;
    QPushButton& addButton() const;
    QPushButton& doneButton() const { return *done_; }

private:
    void showLists();
    void closeSheet();

    ApplicationListEditing editing_;
    std::function<void()> close_;
    QPushButton* done_;
    QComboBox* policy_;
    QVBoxLayout* entryRows_;
    std::unique_ptr<ApplicationAddControls> add_;
};

// The sheet for the tab to present.
ApplicationListSheet* makeApplicationListSheet(
    ApplicationListSheet::Inputs inputs, QWidget* parent = nullptr);

} // namespace deze::settings
