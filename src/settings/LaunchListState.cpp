/*
 * Holds the Settings window's tab and the requests to its pages. takeTab changes the state
 * silently, so each public method can finish all its assignments and announce them once.
 */
#include "settings/LaunchListState.h"

#include "model/AppModel.h"

namespace deze::settings {

LaunchListState::LaunchListState(AppModel& model) : model_(model)
{ }

void LaunchListState::selectTab(LaunchListTab tab)
{
    takeTab(tab);
    emit changed();
}

void LaunchListState::takeTab(LaunchListTab tab)
{
    tab_ = tab;
    // Before registration the tab is still taken, but the model hears nothing.
    if (modelRegistered_)
        model_.set(state::settingsShowsPackager, tab == LaunchListTab::packager);
    // The Quickly Launch tab adds only to Quickly Launch, Favorites only to the favorites.
    targets_ = { .quicklyLaunch = tab != LaunchListTab::favorites,
        .favorites = tab != LaunchListTab::quicklyLaunch };
    // Both numbers fall back to zero, while the focus ID stays until showAppIcons clears it or
    // focusAppIcons replaces it.
    appIconsTaskbarHighlightID_ = 0;
    appIconsFocusRequestID_ = 0;
}

void LaunchListState::setTargets(LaunchAddTargets targets)
{
    targets_ = targets;
    emit changed();
}

void LaunchListState::raiseCommandsRevision()
{
    ++commandsRevision_;
    emit changed();
}

void LaunchListState::showAppIcons()
{
    takeTab(LaunchListTab::appIcons);
    appIconsFocusID_.reset();
    appIconsFocusRequestID_ = 0;
    emit changed();
}

void LaunchListState::focusAppIcons(const QString& focus, int requestID)
{
    // One announcement: the page sees the tab and its focus together.
    takeTab(LaunchListTab::appIcons);
    appIconsTaskbarHighlightID_ = 0;
    appIconsFocusID_ = focus;
    // Must follow takeTab, which would otherwise reset the number to 0.
    appIconsFocusRequestID_ = requestID;
    emit changed();
}

void LaunchListState::requestHelp(std::optional<QString> section)
{
    helpSection_ = std::move(section);
    // Rises even for the same section, so a repeated request can be told from the last.
    ++helpRequestID_;
    emit changed();
}

} // namespace deze::settings
