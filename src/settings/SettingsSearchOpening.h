#pragma once

#include "settings/search/SettingsSearchIndex.h"

#include <QObject>
#include <QString>

namespace deze::shell {
class Requests;
}

namespace deze::settings {

class LaunchListWindowController;
struct SettingsTabState;

// Where an entry of the settings search leads: the help at a section, a tab of the Settings
// window, or a row of the Settings tab, whose cards open and whose row becomes the highlighted
// target of a new navigation request. Writes the Settings tab's state and announces each change.
// Main thread.
class SettingsSearchOpening final : public QObject {
    Q_OBJECT
public:
    SettingsSearchOpening(
        SettingsTabState& state, LaunchListWindowController& launchList, shell::Requests& requests);

    // Closes the Search Settings sheet, then on the next turn goes to the entry's target.
    void activateSettingsSearchEntry(const SettingsSearchEntry& entry);
    // Goes to a row of the Settings tab: opens what holds it and raises a navigation request.
    void openSearchResult(const QString& targetID);
    // Opens every card that holds the target; collapses nothing.
    static void expandCardsForSearchTarget(SettingsTabState& state, const QString& targetID);

    // Opening the Search Settings sheet (the sheet itself shows it).
    void showSettingsSearch();
    // "Close", Escape, or an entry opened.
    void hideSettingsSearch();

    SettingsTabState& state() { return state_; }

signals:
    // The Settings tab's state changed: the sheet closes when its flag went off, the tab scrolls
    // when the navigation request rose.
    void changed();

private:
    void go(const QString& targetID);

    SettingsTabState& state_;
    LaunchListWindowController& launchList_;
    shell::Requests& requests_;
};

} // namespace deze::settings
