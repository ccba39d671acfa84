/*
 * Answers requests that arrive as rising numbers in the model by changing the tab's state and
 * asking the view to scroll. An answer notes the number as handled, opens the cards, announces the
 * change and then posts the scroll for a later turn. Delayed callbacks check that this object
 * still exists, and those that put a light out also check that their request is still current.
 */
#include "settings/SettingsTabRequests.h"

#include "model/AppModel.h"
#include "platform/Scheduler.h"
#include "settings/SettingsSearchOpening.h"
#include "settings/SettingsTabActions.h"
#include "settings/SettingsTabState.h"

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

SettingsTabRequests::SettingsTabRequests(Inputs inputs)
    : state_(inputs.state), model_(inputs.model), scheduler_(inputs.scheduler),
      showPresetsChooser_(std::move(inputs.showPresetsChooser))
{
    // Observed from construction on, not from appeared(), so a request for the sheet is taken even
    // before the tab is first shown.
    model_.notificationCenter().observe(configureAppButtons, this, [this] { openAppButtonsSheet(); });
}

void SettingsTabRequests::appeared()
{
    answerMediaHighlight();
    answerContextHighlight();
    answerPresetChooser();
    // The tab can appear many times; without this flag, a further set of observers would be
    // registered at each showing.
    if (following_)
        return;
    following_ = true;
    model_.onChange(state::mediaSettingsHighlightRequestID, this, [this] { answerMediaHighlight(); });
    model_.onChange(state::settingsContextHighlightRequestID, this, [this] { answerContextHighlight(); });
    model_.onChange(state::presetChooserRequestID, this, [this] { answerPresetChooser(); });
}

void SettingsTabRequests::answerMediaHighlight()
{
    const int request = model_.mediaSettingsHighlightRequestID();
    // A request can be withdrawn by number. With request 4 cleared through 4, the light goes out
    // and 4 counts as handled; a later request 5 is above the mark and lights the row again.
    if (model_.mediaSettingsHighlightClearedThroughID() >= request) {
        const bool wasLit = state_.highlightMediaAreaRow;
        state_.lastHandledMediaSettingsHighlightRequestID = request;
        state_.highlightMediaAreaRow = false;
        if (wasLit)
            emit changed();
        return;
    }
    if (state_.lastHandledMediaSettingsHighlightRequestID == request)
        return;
    state_.lastHandledMediaSettingsHighlightRequestID = request;
    state_.taskbarOptionsExpanded = true;
    state_.highlightMediaAreaRow = true;
    emit changed();
    scrollNextTurn(mediaAreaRow);
    // The number is compared so that an old timer cannot cut a newer light short. If request 5
    // comes at 0 s and 6 at 1 s, the timer of 5 finds 6 at 2 s and does nothing, and the row goes
    // dark at 3 s.
    scheduler_.singleShot(platform::seconds(highlightSeconds), [this, alive = std::weak_ptr<bool>(alive_), request] {
        if (alive.expired() || state_.lastHandledMediaSettingsHighlightRequestID != request)
            return;
        state_.highlightMediaAreaRow = false;
        emit changed();
    });
}

void SettingsTabRequests::answerContextHighlight()
{
    const int request = model_.settingsContextHighlightRequestID();
    if (state_.lastHandledSettingsContextHighlightRequestID == request)
        return;
    state_.lastHandledSettingsContextHighlightRequestID = request;
    const QString target = model_.settingsContextHighlightTarget();
    // An empty target asks for darkness: both the searched row and the media row go out, and
    // nothing scrolls.
    if (target.isEmpty()) {
        state_.highlightedSettingsSearchTarget.reset();
        state_.highlightMediaAreaRow = false;
        emit changed();
        return;
    }
    SettingsSearchOpening::expandCardsForSearchTarget(state_, target);
    if (target.startsWith(u"search.workspace"_s))
        state_.expertSettingsExpanded = true;
    state_.highlightedSettingsSearchTarget = target;
    emit changed();
    scrollNextTurn(target);
    scheduler_.singleShot(platform::seconds(highlightSeconds), [this, alive = std::weak_ptr<bool>(alive_), request, target] {
        // The target is checked besides the number because a search result can move the highlight
        // without raising the context number, and that newer light must stay.
        if (alive.expired() || state_.lastHandledSettingsContextHighlightRequestID != request
            || state_.highlightedSettingsSearchTarget != target)
            return;
        state_.highlightedSettingsSearchTarget.reset();
        emit changed();
    });
}

void SettingsTabRequests::answerPresetChooser()
{
    const int request = model_.presetChooserRequestID();
    if (request == model_.presetChooserHandledID())
        return;
    // The handled number is kept in the model and set before the delay, so the same request cannot
    // open the chooser twice, even from another instance sharing the model.
    model_.set(state::presetChooserHandledID, request);
    scheduler_.singleShot(platform::seconds(chooserDelaySeconds), [this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired() && showPresetsChooser_)
            showPresetsChooser_();
    });
}

void SettingsTabRequests::answerSearchNavigation()
{
    // The search has already opened the cards and set the target, so just the scroll is left; no
    // timer is started to put this light out.
    if (state_.highlightedSettingsSearchTarget)
        scrollNextTurn(*state_.highlightedSettingsSearchTarget);
}

void SettingsTabRequests::openAppButtonsSheet()
{
    if (state_.showingAppFolderBehavior)
        return;
    state_.showingAppFolderBehavior = true;
    emit changed();
}

void SettingsTabRequests::askForMissingApps()
{
    state_.developerOptionsExpanded = true;
    state_.expertSettingsExpanded = true;
    emit changed();
    // The row is asked for after a pause, once the view has had time to open the sections
    // announced above.
    scheduler_.singleShot(platform::seconds(missingAppsDelaySeconds), [this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired())
            requestContextHighlight(u"search.expertAX"_s);
    });
}

void SettingsTabRequests::requestContextHighlight(const QString& targetID)
{
    requestSettingsContextHighlight(model_, targetID);
}

void SettingsTabRequests::scrollNextTurn(const QString& targetID)
{
    // Posting lets the view take in the opened cards before it is told to scroll. The weak pointer
    // expires with this object, so it must be tested before any member is touched.
    scheduler_.post([this, alive = std::weak_ptr<bool>(alive_), targetID] {
        if (!alive.expired())
            emit scrollRequested(targetID);
    });
}

} // namespace deze::settings
