#include "tracking/actions/TaskActivation.h"

#include "model/AppModel.h"
#include "platform/InputEvents.h"
#include "platform/Platform.h"
#include "tracking/accessibility/AccessibilityAccess.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/actions/ActionRefresh.h"
#include "tracking/actions/RecentWindows.h"

namespace deze::tracking {

TaskActivation::TaskActivation(AppModel& model, platform::Platform& platform, AccessibilityAccess& access,
    ApplicationObservers& observers, RecentWindows& recent, ActionRefresh& actionRefresh)
    : access_(access),
      observers_(observers),
      model_(model),
      platform_(platform),
      recent_(recent),
      actionRefresh_(actionRefresh)
{ }

void TaskActivation::unhideAndActivate(qint32 pid, bool allWindows)
{
    platform_.workspace.unhide(pid);
    platform_.workspace.activate(
        pid, allWindows ? platform::ActivationOption::AllWindows : platform::ActivationOption::None);
}

void TaskActivation::afterAction(const RunningAppItem& task, bool markActive)
{
    if (model_.artificialTabActivation()) {
        if (markActive)
            recent_.markTaskActiveNow(task);
        else
            recent_.clearActiveWindow(task);
        return;
    }
    actionRefresh_.scheduleActionRefresh();
}

bool TaskActivation::openApplication(qint32 pid)
{
    if (!platform_.workspace.runningApplication(pid))
        return false;
    if (const auto windows = access_.copyAXWindows(pid); windows && !windows->isEmpty()) {
        for (const platform::AXElement& window : *windows)
            (void)platform_.accessibility.setAttributeValue(window, platform::ax::Minimized, false);
        raiseAXWindow(windows->first(), pid);
    }
    unhideAndActivate(pid, true);
    return true;
}

void TaskActivation::openApplicationOfTask(const RunningAppItem& task)
{
    if (openApplication(task.processIdentifier))
        actionRefresh_.scheduleActionRefresh();
}

bool TaskActivation::raiseWindow(const platform::AXElement& window, qint32 pid, const RaiseSteps& steps)
{
    const bool minimized = steps.knownMinimized ? *steps.knownMinimized : access_.isAXWindowMinimized(window);
    if (minimized
        && platform_.accessibility.setAttributeValue(window, platform::ax::Minimized, false)
            != platform::AXError::Success
        && steps.stopIfStillMinimized)
        return false;
    if (steps.order == RaiseOrder::RaiseThenActivate) {
        raiseAXWindow(window, pid);
        unhideAndActivate(pid, false);
    } else {
        unhideAndActivate(pid, false);
        raiseAXWindow(window, pid);
    }
    return true;
}

void TaskActivation::raiseAXWindow(const platform::AXElement& window, qint32 pid)
{
    auto& ax = platform_.accessibility;
    (void)ax.performAction(window, platform::ax::RaiseAction);
    if (!model_.disableFrontmostAttribute())
        (void)ax.setAttributeValue(ax.applicationElement(pid), platform::ax::Frontmost, true);
}

std::optional<platform::AXElement> TaskActivation::axWindowForTask(const RunningAppItem& task)
{
    auto joined = observers_.observedAXWindowsByPID().value(task.processIdentifier);
    for (const auto& element : access_
                                   .copyAXWindows(task.processIdentifier)
                                   .value_or(platform::AXElementList {}))
        if (!joined.contains(element))
            joined.append(element);
    if (joined.isEmpty())
        return std::nullopt;
    return access_.axWindowForItem(task, joined);
}

void TaskActivation::activateTask(const RunningAppItem& task, bool minimizeIfActive)
{
    const auto app = platform_.workspace.runningApplication(task.processIdentifier);
    if (!app)
        return;
    const auto pid = task.processIdentifier;
    if (!task.isActive)
        recent_.noteRecentWindow(task);
    const auto windows
        = model_.accessibilityTrusted() ? access_.copyAXWindows(pid) : std::nullopt;
    if (!windows || windows->isEmpty()) {
        unhideAndActivate(pid, true);
        return;
    }
    const auto element = access_.axWindowForItem(task, *windows);
    if (!element) {
        unhideAndActivate(pid, true);
        return;
    }
    const bool minimized = access_.isAXWindowMinimized(*element);
    if (!minimized && task.isActive && minimizeIfActive) {
        recent_.notePreviousWindow(task);
        (void)platform_.accessibility.setAttributeValue(*element, platform::ax::Minimized, true);
        afterAction(task, false);
        return;
    }
    // A restored window is raised first, so that activating its application finds it as the
    // window focused last.
    raiseWindow(*element, pid,
        { .knownMinimized = minimized,
            .order = minimized ? RaiseOrder::RaiseThenActivate : RaiseOrder::ActivateThenRaise });
    afterAction(task, true);
}

std::function<void()> TaskActivation::deferredActivation(const RunningAppItem& task, bool creatorFlag)
{
    return [this, alive = std::weak_ptr<bool>(alive_), task, creatorFlag] {
        if (alive.lock())
            activateTask(task, !creatorFlag);
    };
}

std::function<void()> TaskActivation::deferredPlainActivation(const RunningAppItem& task)
{
    return [this, alive = std::weak_ptr<bool>(alive_), task] {
        if (alive.lock())
            activateTask(task, false);
    };
}

bool TaskActivation::raiseTaskWindow(
    const RunningAppItem& task, RaiseKind kind, std::optional<platform::AXElement>* found)
{
    const auto pid = task.processIdentifier;
    if (!platform_.workspace.runningApplication(pid))
        return false;
    const bool chosen = kind == RaiseKind::Chosen;
    if (chosen && !task.isActive)
        recent_.noteRecentWindow(task);
    const auto element = model_.accessibilityTrusted() ? axWindowForTask(task) : std::nullopt;
    if (found)
        *found = element;
    if (!element) {
        unhideAndActivate(pid, true);
        return true;
    }
    raiseWindow(*element, pid);
    if (chosen)
        actionRefresh_.scheduleActionRefresh();
    return true;
}

void TaskActivation::activateGroupWindow(const RunningAppGroup& group)
{
    if (group.windows.isEmpty())
        return;
    if (!group.isCustom) {
        unhideAndActivate(group.windows.first().processIdentifier, true);
        return;
    }
    raiseTaskWindow(group.windows.first());
}

void TaskActivation::toggleTaskFullScreen(const RunningAppItem& task)
{
    std::optional<platform::AXElement> element;
    // The shortcut toggles whatever is in front, so it goes out only when the target came forward.
    if (!raiseTaskWindow(task, RaiseKind::Chosen, &element))
        return;
    fullScreenTimer_ = platform_.scheduler.singleShot(platform::seconds(1.0), [this, element] {
        if (element) {
            // The window itself, not whatever holds the focus by now.
            auto& ax = platform_.accessibility;
            const auto state = ax.copyAttributeValue(*element, platform::ax::FullScreen);
            const bool on = platform::axAs<bool>(state) && *platform::axAs<bool>(state);
            if (ax.setAttributeValue(*element, platform::ax::FullScreen, !on) == platform::AXError::Success)
                return;
        }
        postFullScreenToggleKeys();
    });
}

void TaskActivation::postFullScreenToggleKeys()
{
    auto& input = platform_.inputEvents;
    const struct {
        std::uint16_t key;
        bool down;
        bool fnFlag;
    } steps[] = { { platform::keys::Function, true, true }, { platform::keys::F, true, true },
        { platform::keys::F, false, true }, { platform::keys::Function, false, false } };
    std::vector<platform::SyntheticEvent> events;
    for (const auto& step : steps) {
        auto event = input.createKeyboardEvent(step.key, step.down);
        if (!event)
            return;
        if (step.fnFlag)
            event->flags |= platform::keys::SecondaryFnFlag;
        events.push_back(*event);
    }
    for (const auto& event : events)
        input.post(event, platform::EventTap::Hid);
}

} // namespace deze::tracking
