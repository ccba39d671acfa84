#pragma once

#include "settings/LaunchListTab.h"

#include <QObject>
#include <QString>

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::settings {

// Which tab of the Settings window shows, and what its pages are asked to do when they open: one
// for the program, observed by the window's root view. Every assignment announces `changed`, also
// one that keeps the value, so a page sees a repeated request. Main thread.
class LaunchListState final : public QObject {
    Q_OBJECT
public:
    explicit LaunchListState(AppModel& model);

    // Start-up has registered the model for the Settings window's tools: from now on selecting a
    // tab tells the model whether the packager shows.
    void modelRegistered() { modelRegistered_ = true; }
    bool isModelRegistered() const { return modelRegistered_; }

    // Changes the state only; showing the window is the caller's next step.
    void selectTab(LaunchListTab tab);

    LaunchListTab tab() const { return tab_; }
    LaunchAddTargets targets() const { return targets_; }
    void setTargets(LaunchAddTargets targets);
    int commandsRevision() const { return commandsRevision_; }
    void raiseCommandsRevision();
    int appIconsTaskbarHighlightID() const { return appIconsTaskbarHighlightID_; }
    const std::optional<QString>& appIconsFocusID() const { return appIconsFocusID_; }
    int appIconsFocusRequestID() const { return appIconsFocusRequestID_; }
    const std::optional<QString>& helpSection() const { return helpSection_; }
    int helpRequestID() const { return helpRequestID_; }

    // The Icons & Colors tab with no row to go to: a focus still pending is dropped.
    void showAppIcons();
    // The Icons & Colors tab at one row; `requestID` is the program's focus counter's new value.
    void focusAppIcons(const QString& focus, int requestID);
    // A new help request: where to go (none leaves the help where it was) and a new number.
    void requestHelp(std::optional<QString> section);

signals:
    void changed();

private:
    void takeTab(LaunchListTab tab);

    AppModel& model_;
    bool modelRegistered_ = false;
    LaunchListTab tab_ = LaunchListTab::all;
    LaunchAddTargets targets_;
    int commandsRevision_ = 0;
    int appIconsTaskbarHighlightID_ = 0;
    std::optional<QString> appIconsFocusID_;
    int appIconsFocusRequestID_ = 0;
    std::optional<QString> helpSection_;
    int helpRequestID_ = 0;
};

} // namespace deze::settings
