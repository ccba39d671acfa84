/*
 * Closes one full-screen workspace for the close sequence and reports back through next or fail,
 * which both let the sequence continue. closeFullScreenWorkspace activates the window, then tries
 * the close shortcut and polls for its effect; if that cannot be used or does not work,
 * exitFullScreenForClose takes the window out of full screen. resolvePostExitWindow then polls
 * until the ordinary window is found and the workspace is gone, and records the window in the
 * journal to be closed by its button. The InHand value travels by copy through the timers, while
 * the journal in it is shared, and a superseded journal stops the chain silently.
 */
#include "workspaces/closing/FullScreenExit.h"

#include "model/AppModel.h"
#include "platform/InputEvents.h"
#include "platform/Platform.h"
#include "tracking/Tracking.h"
#include "tracking/order/WorkspaceTaskItems.h"
#include "tracking/spaces/CurrentWorkspace.h"
#include "workspaces/WindowOperations.h"
#include "workspaces/spaces/ManagedSpacesReader.h"
#include "workspaces/switching/WorkspaceWindowActions.h"

#include <algorithm>

namespace deze::workspaces {

FullScreenExit::FullScreenExit(WindowOperations& ops, const AppModel& model, platform::Platform& platform,
    tracking::Tracking& tracking, ManagedSpacesReader& spaces, WorkspaceWindowActions& windowActions)
    : ops_(ops),
      model_(model),
      platform_(platform),
      tracking_(tracking),
      spaces_(spaces),
      windowActions_(windowActions),
      deferred_(platform.scheduler)
{ }

namespace {
constexpr double shortcutCheckSeconds = 0.05;
constexpr int shortcutChecks = 10;
constexpr double searchStepSeconds = 0.2;
constexpr double searchWindowSeconds = 5.0;
constexpr double recordedCloseDelaySeconds = 1.0;
constexpr double exitMessagingTimeout = 0.5;
} // namespace

// The text starts with its own colon because it is joined directly to the workspace name, as in
// "Report: could not verify its owner." The failure ends only this workspace's turn, and the
// sequence goes on.
void FullScreenExit::fail(const InHand& hand, const QString& text)
{
    hand.journal->errors.append(hand.workspace.name + text);
    next(hand.journal);
}

void FullScreenExit::next(const JournalPtr& journal)
{
    ops_.continueWorkspaceCloseSequence(journal, true);
}

// Equal elements are enough; otherwise the window numbers decide, so a window is still recognised
// when the application hands out a different element for it. A number of 0 counts as unknown and
// matches nothing.
bool FullScreenExit::sameWindow(const platform::AXElement& element, const platform::AXElement& window,
    const std::optional<quint32>& number)
{
    if (element == window)
        return true;
    if (!number)
        return false;
    const auto n = platform_.accessibility.windowNumber(element);
    return n && *n != 0 && *n == *number;
}

bool FullScreenExit::windowPresent(const InHand& hand)
{
    // When the window list cannot be read, strict targeting assumes the window is still there, and
    // otherwise it counts as gone.
    const auto windows = ops_.copyAXWindows(hand.pid);
    if (!windows)
        return hand.journal->strictPostExitTargeting;
    return std::ranges::any_of(
        *windows, [&](const auto& e) { return sameWindow(e, hand.window, hand.number); });
}

bool FullScreenExit::workspacePresent(const QString& id)
{
    // An unreadable list counts as present, so the sequence does not move on merely because a read
    // failed.
    const auto list = spaces_.readManagedWorkspaceTasks();
    if (!list)
        return true;
    return std::ranges::any_of(*list, [&](const auto& e) { return e.id == id && !e.isDesktopSpace; });
}

void FullScreenExit::closeFullScreenWorkspace(
    const ManagedWorkspaceTask& workspace, const JournalPtr& journal)
{
    if (ops_.isSuperseded(journal))
        return;
    InHand hand { workspace, journal, 0, {}, std::nullopt };
    // Strict targeting requires the workspace to be current before any window is activated;
    // otherwise the step fails without touching a window.
    if (journal->strictPostExitTargeting
        && tracking::currentWorkspaceID(spaces_.readManagedWorkspaceTasks()) != workspace.id) {
        fail(hand, QStringLiteral(": the selected workspace did not become current."));
        return;
    }
    const auto window = windowActions_.activateWindowOnWorkspace(workspace);
    if (!window) {
        next(journal);
        return;
    }
    hand.window = *window;
    hand.pid = window->pid();
    // When the journal names a set of processes, only windows owned by one of them may be closed.
    if (hand.pid <= 0 || (journal->processIdentifiers && !journal->processIdentifiers->contains(hand.pid))) {
        fail(hand, QStringLiteral(": could not verify its owner."));
        return;
    }
    if (ops_.axWindowHasSheet(*window)) {
        fail(hand, QStringLiteral(": an open dialog needs your response."));
        return;
    }
    if (const auto app = platform_.workspace.runningApplication(hand.pid))
        rescanApplicationForClose(*app);
    // The number is kept only when it is known and not 0, since sameWindow relies on it to find
    // the window again after the exit.
    if (const auto n = platform_.accessibility.windowNumber(*window); n && *n != 0)
        hand.number = *n;
    // Read again because the activation may not have brought the workspace to the front. The
    // shortcut is not sent unless this workspace is current.
    if (tracking::currentWorkspaceID(spaces_.readManagedWorkspaceTasks()) != workspace.id) {
        exitFullScreenForClose(hand);
        return;
    }
    // The close shortcut goes to whichever application is in front; it is only sent when that is
    // the window's owner, otherwise the window leaves full screen and is closed by its button.
    const auto front = platform_.workspace.frontmostApplication();
    if (!front || front->pid != hand.pid) {
        exitFullScreenForClose(hand);
        return;
    }
    auto& input = platform_.inputEvents;
    if (input.canCreateEventSource()) {
        auto down = input.createKeyboardEvent(platform::keys::W, true);
        auto up = input.createKeyboardEvent(platform::keys::W, false);
        // Both events must exist before either is posted, so that no key press is sent without its
        // release. If nothing could be sent, the polling below runs out and the window is taken
        // out of full screen instead.
        if (down && up) {
            down->flags = platform::keys::CommandFlag;
            up->flags = platform::keys::CommandFlag;
            input.post(*down, platform::EventTap::Hid);
            input.post(*up, platform::EventTap::Hid);
        }
    }
    if (ops_.isSuperseded(journal))
        return;
    // Either one being gone is taken as a successful close, here and in the polling.
    if (!windowPresent(hand) || !workspacePresent(workspace.id)) {
        next(journal);
        return;
    }
    awaitShortcutCloseResult(hand, shortcutChecks);
}

void FullScreenExit::awaitShortcutCloseResult(const InHand& hand, int checksLeft)
{
    deferred_.after(shortcutCheckSeconds, [this, hand, checksLeft] {
        if (ops_.isSuperseded(hand.journal))
            return;
        if (!windowPresent(hand) || !workspacePresent(hand.workspace.id)) {
            next(hand.journal);
            return;
        }
        // Starting from 10 checks at 0.05 s, the shortcut gets about half a second to work; the
        // check that arrives with 1 left falls back to leaving full screen.
        if (checksLeft <= 1)
            exitFullScreenForClose(hand);
        else
            awaitShortcutCloseResult(hand, checksLeft - 1);
    });
}

void FullScreenExit::exitFullScreenForClose(const InHand& hand)
{
    // Taken before the attribute is set, so that a time stamp caused by the exit falls after it
    // and passes the test in postExitWindowCandidate.
    const auto exitTime = platform_.clock.wallNow();
    auto target = hand.window;
    if (hand.journal->strictPostExitTargeting)
        if (const auto windows = ops_.copyAXWindows(hand.pid))
            for (const auto& e : *windows)
                if (sameWindow(e, hand.window, hand.number)) {
                    target = e;
                    break;
                }
    target.setMessagingTimeout(exitMessagingTimeout);
    const auto error = platform_.accessibility.setAttributeValue(target, platform::ax::FullScreen, false);
    // An error is noted but does not end the attempt: the search below still runs and judges by
    // the window and workspace lists.
    if (error != platform::AXError::Success)
        hand.journal->errors.append(hand.workspace.name + QStringLiteral(": full-screen exit returned AX ")
            + QString::number(static_cast<int>(error)) + u'.');
    deferred_.after(
        searchStepSeconds, [this, hand, exitTime, target] { resolvePostExitWindow(hand, exitTime, target); });
}

void FullScreenExit::resolvePostExitWindow(
    const InHand& hand, const QDateTime& exitTime, const platform::AXElement& target)
{
    if (ops_.isSuperseded(hand.journal))
        return;
    auto& ax = platform_.accessibility;
    const auto app = platform_.workspace.runningApplication(hand.pid);
    if (!app || app->isTerminated) {
        fail(hand, QStringLiteral(": its app exited before the resulting window could be scanned."));
        return;
    }
    // The rescan comes before the candidate search because it passes the current windows to the
    // time stamp update, and the candidates are chosen by those stamps.
    const auto items = rescanApplicationForClose(*app);
    // The window that left full screen, itself, once it is an ordinary window.
    const auto exitedWindow = [&]() -> std::optional<platform::AXElement> {
        for (const auto& e : ops_.copyAXWindows(hand.pid).value_or(platform::AXElementList {}))
            if (sameWindow(e, target, hand.number)) {
                // A value that cannot be read as a boolean does not count as having left full
                // screen, so the search goes on.
                const auto fs = ax.copyAttributeValue(e, platform::ax::FullScreen);
                if (const auto* on = platform::axAs<bool>(fs); on && !*on)
                    return e;
            }
        return std::nullopt;
    };
    std::optional<platform::AXElement> choice = exitedWindow();
    // Without strict targeting the newest ordinary window stands in only when the exited one
    // cannot be found, so another window of the application is not closed by mistake.
    if (!choice && !hand.journal->strictPostExitTargeting) {
        QList<Candidate> candidates;
        for (const auto& item : items)
            if (auto c = postExitWindowCandidate(item, exitTime))
                candidates.append(*c);
        // The newest stamp comes first, then an active item, then the lower window index. With
        // stamps 1.2 s and 0.4 s after the exit, the window at 1.2 s is chosen whatever its index.
        std::ranges::stable_sort(candidates, [](const Candidate& a, const Candidate& b) {
            if (a.stamp != b.stamp)
                return a.stamp > b.stamp;
            if (a.item.isActive != b.item.isActive)
                return a.item.isActive;
            return a.item.windowIndex < b.item.windowIndex;
        });
        if (!candidates.isEmpty())
            choice = candidates.first().window;
    }
    const auto list = spaces_.readManagedWorkspaceTasks();
    // An unreadable list does not prove that the workspace is gone, so left stays false and
    // another round follows.
    const bool left = list && std::ranges::none_of(*list, [&](const auto& e) {
        return !e.isDesktopSpace && e.id == hand.workspace.id;
    });
    if (choice && left) {
        std::optional<quint32> number;
        if (const auto n = ax.windowNumber(*choice); n && *n != 0)
            number = *n;
        hand.journal->windows.append({ hand.pid, *choice, number, hand.workspace.name });
        // The index is fixed now, as the closer works by position in the journal. The second
        // supersede test is needed because the sequence can be replaced during the delay.
        const auto index = hand.journal->windows.size() - 1;
        const auto journal = hand.journal;
        deferred_.after(recordedCloseDelaySeconds, [this, journal, index] {
            if (!ops_.isSuperseded(journal))
                ops_.closeJournalWindow(journal, index);
        });
        return;
    }
    const double elapsed = static_cast<double>(exitTime.msecsTo(platform_.clock.wallNow())) / 1000.0;
    // Rounds follow every 0.2 s until 5 s have passed since the exit: at 4.9 s one more is
    // scheduled, at 5.0 s the step fails.
    if (elapsed < searchWindowSeconds) {
        deferred_.after(searchStepSeconds,
            [this, hand, exitTime, target] { resolvePostExitWindow(hand, exitTime, target); });
        return;
    }
    fail(hand,
        hand.journal->strictPostExitTargeting
            ? QStringLiteral(": its selected window could not be verified after full-screen exit.")
            : QStringLiteral(": the fresh scanner found no non-fullscreen window timestamped within five "
                             "seconds of the exit."));
}

std::optional<FullScreenExit::Candidate> FullScreenExit::postExitWindowCandidate(
    const RunningAppItem& item, const QDateTime& exitTime)
{
    const auto& stamps = model_.tabCreationOrModificationTimes();
    const auto it = stamps.find(item.id);
    if (it == stamps.end())
        return std::nullopt;
    // Only stamps from 0 to 5 s after the exit qualify: 1200 ms later gives 1.2 and passes, 300 ms
    // earlier gives -0.3 and is refused.
    const double after = static_cast<double>(exitTime.msecsTo(*it)) / 1000.0;
    if (after < 0 || after > searchWindowSeconds)
        return std::nullopt;
    const auto window = ops_.axWindowForItem(item);
    if (!window)
        return std::nullopt;
    const auto fs = platform_.accessibility.copyAttributeValue(*window, platform::ax::FullScreen);
    const auto* on = platform::axAs<bool>(fs);
    if (!on || *on)
        return std::nullopt;
    return Candidate { item, *window, *it };
}

TaskList FullScreenExit::rescanApplicationForClose(const platform::RunningApplication& app)
{
    const auto items = ops_.scanApplicationWindows(app);
    // The update gets the complete task list: other applications' tasks from the model, the fresh
    // items in place of this application's old ones, and the workspace entries. Leaving out the
    // old ones by process keeps its windows from appearing twice. Only the fresh items are
    // returned.
    TaskList all;
    for (const auto& task : model_.runningApps())
        if (task.processIdentifier != app.pid)
            all.append(task);
    all.append(items);
    for (const auto& workspace : model_.managedWorkspaceTasks())
        all.append(tracking_.workspaceTaskItems().makeWorkspaceTaskItem(workspace));
    tracking_.workspaceTaskItems().updateTabTimestamps(all);
    return items;
}

} // namespace deze::workspaces
