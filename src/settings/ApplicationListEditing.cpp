/*
 * Edits one of two application lists through the same calls, with the mode choosing where they go.
 * In grouping mode each change reaches the model at once. In attention mode the policy and names
 * are working copies in the tab's state, and finishing the sheet writes them to the model
 * together. The "never" policy is the exception: it is written immediately and closes the sheet.
 */
#include "settings/ApplicationListEditing.h"

#include "model/AppModel.h"
#include "settings/SettingsTabState.h"
#include "tracking/actions/AttentionIndicators.h"
#include "tracking/grouping/PerApplicationLists.h"

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// Shared by the picker's options and the comparisons below, so that a chosen value is recognised
// by the code that acts on it.
const QString allowAll = u"allowAll"_s;
const QString never = u"never"_s;

} // namespace

ApplicationListMode applicationListMode(const SettingsTabState& state)
{
    return state.appFilterMode == u"attention"_s ? ApplicationListMode::attention
                                                 : ApplicationListMode::grouping;
}

ApplicationListEditing::ApplicationListEditing(
    AppModel& model, SettingsTabState& state, ApplicationListMode mode)
    : model_(model), state_(state), mode_(mode)
{ }

QString ApplicationListEditing::title() const
{
    return mode_ == ApplicationListMode::attention ? u"Attention Apps"_s : u"Specific Apps"_s;
}

QString ApplicationListEditing::helpAnchor() const
{
    return mode_ == ApplicationListMode::attention ? u"Notifications / Badge"_s : u"Specific Grouping Apps"_s;
}

QList<ListOption> ApplicationListEditing::policyOptions(ApplicationListMode mode)
{
    if (mode == ApplicationListMode::attention)
        return {
            { u"Always"_s, allowAll },
            { u"Never"_s, never },
            { u"Whitelist \u2014 show only listed apps"_s, u"whitelist"_s },
            { u"Blacklist \u2014 hide listed apps"_s, u"blacklist"_s },
        };
    return {
        { u"Whitelist \u2014 group only listed apps"_s, u"whitelist"_s },
        { u"Blacklist \u2014 group all except listed apps"_s, u"blacklist"_s },
    };
}

QString ApplicationListEditing::policy() const
{
    return mode_ == ApplicationListMode::attention ? state_.draftAttentionPolicy
                                                   : model_.specificGroupingPolicy();
}

bool ApplicationListEditing::setApplicationListPolicy(const QString& value)
{
    if (mode_ == ApplicationListMode::grouping) {
        model_.set(setting::specificGroupingPolicy, value);
        model_.saveAllSettings();
        // Windows the user took out of their groups follow the new policy.
        tracking::clearForcedUngroupedWindows(model_);
        // The sheet stays open, since the names can still be edited under the new policy.
        return false;
    }
    if (value == never) {
        // Goes straight to the model and past the working copies, so no finishing call is needed;
        // one made afterwards would write the draft policy, which is still the earlier one.
        model_.set(setting::showAttentionApps, false);
        model_.saveAllSettings();
        model_.set(setting::notificationBadgeStyle, u"none"_s);
        model_.saveAllSettings();
        state_.showingSpecificAppsSettings = false;
        return true;
    }
    state_.draftAttentionPolicy = value;
    // No names apply when every application is allowed; going on to the whitelist afterwards
    // starts from an empty list.
    if (value == allowAll)
        state_.draftAttentionApps.clear();
    return false;
}

QStringList ApplicationListEditing::entries() const
{
    return mode_ == ApplicationListMode::attention ? state_.draftAttentionApps
                                                   : model_.specificGroupingApps();
}

QStringList ApplicationListEditing::applicationListRunningAppOptions() const
{
    const QStringList listed = entries();
    QStringList names = tracking::runningApplicationChoices(model_);
    names.removeIf([&](const QString& name) { return listed.contains(name, Qt::CaseSensitive); });
    return names;
}

void ApplicationListEditing::addApplicationListEntry()
{
    // Taken and cleared in one step before any return, so the add row ends empty in both modes,
    // even when the name turns out to be listed already.
    const QString chosen = std::exchange(state_.selectedGroupingApp, QString());
    if (chosen.isEmpty())
        return;
    if (mode_ == ApplicationListMode::grouping) {
        tracking::addSpecificGroupingApp(model_, chosen);
        return;
    }
    if (!state_.draftAttentionApps.contains(chosen, Qt::CaseSensitive)) {
        state_.draftAttentionApps.append(chosen);
        // Sorted by character code, so capitals come before small letters: "Zoom" stands before
        // "mail".
        std::ranges::sort(state_.draftAttentionApps);
    }
}

void ApplicationListEditing::removeApplicationListEntry(const QString& name)
{
    if (mode_ == ApplicationListMode::grouping)
        tracking::removeSpecificGroupingApp(model_, name);
    else
        state_.draftAttentionApps.removeAll(name);
}

void ApplicationListEditing::finishApplicationListSheet()
{
    if (mode_ == ApplicationListMode::attention) {
        // Names can still be added to the draft after "allowAll" was chosen, so the list is left
        // out here again and not just when the policy is picked.
        const bool everyApp = state_.draftAttentionPolicy == allowAll;
        tracking::setAttentionIndicatorApps(
            model_, state_.draftAttentionPolicy, everyApp ? QStringList() : state_.draftAttentionApps);
    }
    // In grouping mode this is all there is to do, as the edits are stored already.
    state_.showingSpecificAppsSettings = false;
}

void ApplicationListEditing::openGroupingList(SettingsTabState& state)
{
    state.appFilterMode = u"grouping"_s;
    // Both modes share this one choice; a name left from the attention sheet would otherwise be
    // ready to add to the grouping list.
    state.selectedGroupingApp.clear();
    state.showingSpecificAppsSettings = true;
}

} // namespace deze::settings
