#pragma once

#include "settings/ApplicationListEditing.h"

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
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

// The inline Specific Grouping Apps block of the top options section: the policy, the way into
// the application list sheet, an add row of running applications and the list with its remove
// buttons. Every change is stored at once. It shows itself only while the grouping mode is
// exactly "specific". Main thread.
class SpecificGroupingAppsEditor final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        AppModel& model;
        SettingsTabState& state;
        shell::Requests& requests;
        // The tab's presenter of the application list sheet, run after its flag is set; none
        // shows "Application List…" disabled.
        std::function<void()> presentApplicationList;
    };
    explicit SpecificGroupingAppsEditor(Inputs inputs, QWidget* parent = nullptr);
    ~SpecificGroupingAppsEditor() override;

    QComboBox& policyPicker() const { return *policy_; }
    QPushButton& applicationListButton() const { return *openList_; }
    QComboBox& addPicker() const;
    QPushButton& addButton() const;

private:
    void showLists();

    AppModel& model_;
    ApplicationListEditing editing_;
    QComboBox* policy_;
    QPushButton* openList_;
    std::unique_ptr<ApplicationAddControls> add_;
    QVBoxLayout* entryRows_;
};

} // namespace deze::settings
