/*
 * Turns a chosen search entry into a place on screen. Choosing one hides the sheet, and a later
 * event loop turn reads the target's prefix to pick the help, a tab of the Settings window or a
 * row of the Settings tab. For a row, the shared tab state gets its open cards, highlighted target
 * and raised request number first, and then one changed signal tells listeners to look.
 */
#include "settings/SettingsSearchOpening.h"

#include "settings/LaunchListWindowController.h"
#include "settings/SettingsTabState.h"
#include "shell/Requests.h"

#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <initializer_list>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

SettingsSearchOpening::SettingsSearchOpening(
    SettingsTabState& state, LaunchListWindowController& launchList, shell::Requests& requests)
    : state_(state), launchList_(launchList), requests_(requests)
{ }

void SettingsSearchOpening::showSettingsSearch()
{
    state_.showingSettingsSearch = true;
    emit changed();
}

void SettingsSearchOpening::hideSettingsSearch()
{
    // Without this guard, going to an entry while the sheet is already hidden would announce a
    // change that did not happen.
    if (!state_.showingSettingsSearch)
        return;
    state_.showingSettingsSearch = false;
    emit changed();
}

// The target is copied into the timer's callback because the entry reference may be gone when it
// fires. Passing this object as the timer's context drops the call if the object is destroyed
// first.
void SettingsSearchOpening::activateSettingsSearchEntry(const SettingsSearchEntry& entry)
{
    hideSettingsSearch();
    // After the sheet has gone, never inside the key press or click that chose the entry.
    QTimer::singleShot(0, this, [this, target = entry.targetID] { go(target); });
}

void SettingsSearchOpening::go(const QString& targetID)
{
    if (targetID.startsWith(settingsSearchHelpSectionPrefix)) {
        requests_.openHelp(targetID.mid(settingsSearchHelpSectionPrefix.size()));
        return;
    }
    // A title after the prefix that names no tab falls through, and the whole target is then
    // handled as a row.
    if (targetID.startsWith(settingsSearchTabPrefix)) {
        if (const auto tab
            = launchListTabFromTitle(QStringView(targetID).mid(settingsSearchTabPrefix.size()))) {
            // The Help tab opens where it was left.
            if (*tab == LaunchListTab::help) {
                requests_.openHelp(std::nullopt);
            } else {
                launchList_.state().selectTab(*tab);
                requests_.showSettingsWindow();
            }
            return;
        }
    }
    // This target leads to a tab of the window, so it has to be caught before openSearchResult
    // would treat it as a row.
    if (targetID == u"search.quickLaunch"_s) {
        launchList_.state().selectTab(LaunchListTab::quicklyLaunch);
        requests_.showSettingsWindow();
        return;
    }
    openSearchResult(targetID);
}

void SettingsSearchOpening::openSearchResult(const QString& targetID)
{
    expandCardsForSearchTarget(state_, targetID);
    const auto is
        = [&](std::initializer_list<QString> ids) { return std::ranges::find(ids, targetID) != ids.end(); };
    // The helper above opens the outer cards; this opens the expert group for the targets that
    // need it. "search.topBuffer", for example, gets the developer section from the helper by its
    // prefix and the expert group here by its full name.
    if (is({ u"search.topMenu"_s, u"search.topBuffer"_s, u"search.topPresets"_s })
        || targetID.startsWith(u"search.expert"_s) || targetID.startsWith(u"search.workspace"_s))
        state_.expertSettingsExpanded = true;
    if (targetID == u"search.expertSpeedOverride"_s)
        state_.speedOverridesExpanded = true;
    if (targetID == u"search.appearanceSettingsColors"_s)
        state_.settingsColorsExpanded = true;
    if (targetID == u"search.quickLaunchBuiltIn"_s)
        state_.builtInQuicklyLaunchExpanded = true;
    state_.highlightedSettingsSearchTarget = targetID;
    // The number rises even when the same row is chosen twice, so a repeated choice still counts
    // as a new navigation.
    ++state_.settingsSearchNavigationRequestID;
    emit changed();
}

void SettingsSearchOpening::expandCardsForSearchTarget(SettingsTabState& state, const QString& targetID)
{
    // The tests are independent, so one target can open several cards: "search.expertBattery"
    // opens the developer section by prefix and the appearance card by name. Full names are
    // compared where a prefix would catch too much: "search.autoHide" belongs to the taskbar
    // options, "search.autoHideDelay" to the animation card.
    const auto is
        = [&](std::initializer_list<QString> ids) { return std::ranges::find(ids, targetID) != ids.end(); };
    if (targetID.startsWith(u"search.top"_s) || targetID.startsWith(u"search.workspace"_s)
        || targetID.startsWith(u"search.expert"_s) || targetID.startsWith(u"search.maintenance"_s))
        state.developerOptionsExpanded = true;
    if (targetID.startsWith(u"search.appearance"_s))
        state.appearanceExpanded = true;
    if (is({ u"mediaAreaSettingsRow"_s, u"search.autoHide"_s, u"search.hotkeys"_s, u"search.labels"_s,
            u"search.locationDock"_s, u"search.taskbarChecks1"_s, u"search.taskbarChecks2"_s,
            u"search.taskbarChecks3"_s, u"search.taskbarGrouping"_s }))
        state.taskbarOptionsExpanded = true;
    if (is({ u"search.animation"_s, u"search.autoHideDelay"_s, u"search.centerArrows"_s }))
        state.behaviorAnimationExpanded = true;
    if (is({ u"search.piVo"_s, u"search.piVoTilesPreview"_s }))
        state.piVoExpanded = true;
    // The battery colours live with the appearance, and so do the start button's rows.
    if (is({ u"search.expertBattery"_s, u"search.startIcon"_s, u"search.startIconSize"_s,
            u"search.startLock"_s }))
        state.appearanceExpanded = true;
    if (is({ u"search.attention"_s, u"search.badge"_s, u"search.badgeIndication"_s }))
        state.notificationsExpanded = true;
    if (is({ u"search.quickLaunch"_s, u"search.quickLaunchBuiltIn"_s }))
        state.quicklyLaunchExpanded = true;
    if (targetID == u"search.quickLaunchBuiltIn"_s)
        state.builtInQuicklyLaunchExpanded = true;
}

} // namespace deze::settings
