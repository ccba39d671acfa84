/*
 * Takes the place of the shell in tests: requests raise a public count or append their argument,
 * and nothing is shown, closed or restarted. Answers come from fields that the test sets
 * beforehand.
 */
#pragma once

#include "shell/Requests.h"

#include <QList>
#include <QRect>
#include <QStringList>

namespace deze::test {

// Requests that only count what was asked.
class CountedRequests final : public shell::Requests {
public:
    void showSettings() override { ++settingsShown; }
    void showSettingsAt(const QString& key) override { settingsKeys.append(key); }
    void closeSettings() override { ++settingsClosed; }
    void showSettingsWindow() override { ++settingsWindowShown; }
    // Counted whatever the answer is, so a test can see that the question was asked even when it
    // is told false.
    bool toggleSettingsFromTaskbar() override
    {
        ++settingsToggles;
        return togglesHandled;
    }
    void showCustomCommandsTab() override { ++commandsTabShown; }
    void showIconsAt(const QString& row) override { iconRows.append(row); }
    void openHomebrewTab() override { ++homebrewTabShown; }
    void openPackageEditor() override { ++packageEditorOpened; }
    void openHelp(const std::optional<QString>& anchor) override
    {
        helpAnchors.append(anchor.value_or(QStringLiteral("<none>")));
    }
    void toggleStartMenu(QRect anchor) override { startMenuToggles.append(anchor); }
    void hideStartMenu() override { ++startMenuHidden; }
    void openSwitcher() override { ++switcherOpened; }
    // Opens nothing but keeps the callback, so that a test can call scriptAdded to act as the
    // editor adding a script. A second request replaces the first callback.
    void openNewScriptEditor(std::function<void(const QString&)> added) override
    {
        ++scriptEditorsOpened;
        scriptAdded = std::move(added);
    }
    void checkForUpdates() override { ++updateChecks; }
    void quit() override { ++quits; }
    // Not counted, and quit() does not change it; a test sets ending itself.
    bool isEnding() const override { return ending; }
    void relaunchProgram() override { ++relaunches; }

    int settingsShown = 0;
    QStringList settingsKeys;
    int settingsClosed = 0;
    int settingsWindowShown = 0;
    int settingsToggles = 0;
    int commandsTabShown = 0;
    QStringList iconRows;
    int homebrewTabShown = 0;
    int packageEditorOpened = 0;
    // What the Settings window's toggle answers.
    bool togglesHandled = false;
    // "<none>" for a request without an anchor.
    QStringList helpAnchors;
    // Holds the anchor of each toggle in order; whether the menu would be open is not tracked.
    QList<QRect> startMenuToggles;
    int startMenuHidden = 0;
    int switcherOpened = 0;
    int updateChecks = 0;
    int quits = 0;
    bool ending = false;
    int relaunches = 0;
    int scriptEditorsOpened = 0;
    // Empty until an editor was requested, and calling an empty std::function throws.
    std::function<void(const QString&)> scriptAdded;
};

} // namespace deze::test
