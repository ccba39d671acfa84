#pragma once

#include "shell/SettingsCard.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace deze::platform {
class LoginItems;
}

namespace deze::settings {

// What the Settings tab keeps while its window's content lives: open sheets, expanded cards, the
// search and highlight bookkeeping, the editors' scratch values. Built once per settings panel
// and never saved, so every card starts collapsed; the options the tab edits are the model's
// settings, written at once.
struct SettingsTabState {
    // The package association does not exist yet: the .qpak switch reads off until it does.
    explicit SettingsTabState(const platform::LoginItems& loginItems);

    // The flag that opens an option card.
    bool& cardExpanded(shell::SettingsCardFlag card);

    QString blacklistEntry;
    QString selectedGroupingApp;
    QString selectedAlternateAXBundleID;
    QString selectedAttentionApp;
    bool launchAtLoginEnabled = false;
    bool qpakIsRegistered = false;
    bool qpakRegistrationBusy = false;

    bool showingSpecificAppsSettings = false;
    bool showingMediaAreaSettings = false;
    bool showingAnimationConfiguration = false;
    bool showingMagnificationConfiguration = false;
    bool showingAppFolderBehavior = false;
    bool showingQuicklyLaunchMethods = false;
    bool labelModeHighlighted = false;
    // The running flash of the label mode row; a newer flash replaces it.
    QUuid labelModeHighlightToken = QUuid::createUuid();
    bool showingSettingsSearch = false;
    bool speedOverridesExpanded = false;
    bool settingsColorsExpanded = false;

    bool settingsSearchFieldFocused = false;
    QString settingsSearchQuery;
    int settingsSearchResultIndex = 0;
    std::optional<QString> highlightedSettingsSearchTarget;
    int settingsSearchNavigationRequestID = 0;
    bool highlightMediaAreaRow = false;
    int lastHandledMediaSettingsHighlightRequestID = 0;
    int lastHandledSettingsContextHighlightRequestID = 0;

    bool taskbarOptionsExpanded = false;
    bool behaviorAnimationExpanded = false;
    bool appearanceExpanded = false;
    bool notificationsExpanded = false;
    // "Developer & Expert Settings" and "Other Options / Maintenance".
    bool developerOptionsExpanded = false;
    bool piVoExpanded = false;
    bool expertSettingsExpanded = false;
    // Set when the search opens a Quickly Launch target; no card reads them yet.
    bool quicklyLaunchExpanded = false;
    bool builtInQuicklyLaunchExpanded = false;

    // "attention": the Specific Apps sheet edits the attention applications; anything else the
    // specific grouping applications.
    QString appFilterMode = QStringLiteral("grouping");
    QString draftAttentionPolicy = QStringLiteral("allowAll");
    QStringList draftAttentionApps;
};

} // namespace deze::settings
