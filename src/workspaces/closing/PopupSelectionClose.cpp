/*
 * Turns a selection of task entries into a close session and runs it as a chain of timed steps.
 * Preparation sorts the entries into ordinary windows and full-screen workspaces, and the returned
 * function starts the run later. The run moves to the desktop if needed, presses and watches one
 * window at a time, closes the workspaces and then reports. Each delayed step carries the session
 * pointer and stops if that session is no longer current, so a late timer cannot act on a finished
 * run. Failures are collected as text and do not stop the remaining entries.
 */
#include "workspaces/closing/PopupSelectionClose.h"

#include "model/AppModel.h"
#include "model/EntryId.h"
#include "platform/Platform.h"
#include "tracking/Tracking.h"
#include "tracking/accessibility/AccessibilityAccess.h"
#include "tracking/spaces/CurrentWorkspace.h"
#include "workspaces/WindowOperations.h"
#include "workspaces/spaces/ManagedSpacesReader.h"
#include "workspaces/spaces/SpaceWindows.h"
#include "workspaces/switching/SpaceSwitcher.h"
#include "workspaces/closing/CloseGuard.h"
#include "workspaces/closing/TaskCloser.h"

#include <QUuid>

namespace deze::workspaces {

namespace {
constexpr int retryLimit = CloseGuard::closeVerificationRetryLimit;
} // namespace

PopupSelectionClose::PopupSelectionClose(WindowOperations& ops, AppModel& model, platform::Platform& platform,
    tracking::Tracking& tracking, ManagedSpacesReader& spaces, SpaceWindows& spaceWindows,
    SpaceSwitcher& switcher)
    : ops_(ops),
      model_(model),
      platform_(platform),
      tracking_(tracking),
      spaces_(spaces),
      spaceWindows_(spaceWindows),
      switcher_(switcher),
      deferred_(platform.scheduler)
{
}

// A process that cannot be looked up counts as gone, like a terminated one.
bool PopupSelectionClose::processGone(qint32 pid)
{
    const auto app = platform_.workspace.runningApplication(pid);
    return !app || app->isTerminated;
}

// Tries the same element first, then the window number, then the identity key in the task id. A
// known number settles the answer: an element with another or unreadable number is rejected
// without falling back to the key.
bool PopupSelectionClose::matches(const platform::AXElement& element, const PopupWindowCloseTarget& target)
{
    if (target.window && element == *target.window)
        return true;
    auto& ax = platform_.accessibility;
    if (target.windowID) {
        const auto n = ax.windowNumber(element);
        return n && *n != 0 && *n == *target.windowID;
    }
    const QString prefix = EntryId::windowPrefix(EntryId::Kind::Window, target.item.processIdentifier);
    if (!target.item.id.startsWith(prefix))
        return false;
    return ops_.accessibilityAccess().windowIdentityKey(
               element, ops_.usesAlternateAXIdentifiers(target.item.bundleIdentifier))
        == target.item.id.mid(prefix.size());
}

// Resolves the selection now and returns the function that starts closing it. That function is
// empty when access is refused or another close is running, so test it before calling it.
// Identifying windows this early lets later steps tell a window that vanished from one that was
// never found.
std::function<void()> PopupSelectionClose::closeSelectedPopupWindows(const TaskList& items)
{
    if (!ops_.requestAccessibilityForClose())
        return {};
    if (ops_.isCloseOperationRunning()) {
        ops_.presentCloseResults(CloseGuard::busyPreparingSelection);
        return {};
    }
    auto& ax = platform_.accessibility;
    auto session = std::make_shared<PopupCloseSession>();
    session->token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Two windows on one workspace, or a window plus its workspace's own entry, must lead to a
    // single close, hence the check by id.
    const auto addWorkspace = [&](const ManagedWorkspaceTask& entry) {
        if (std::ranges::none_of(session->workspaces, [&](const auto& w) { return w.id == entry.id; }))
            session->workspaces.append(entry);
    };
    StringSet seen;
    for (const auto& item : items) {
        if (seen.contains(item.id))
            continue;
        seen.insert(item.id);
        if (EntryId::kindOf(item.id) == EntryId::Kind::Workspace) {
            std::optional<ManagedWorkspaceTask> entry;
            for (const auto& t : model_.managedWorkspaceTasks())
                if (EntryId::workspace(t.id).text() == item.id) {
                    entry = t;
                    break;
                }
            if (!entry || entry->isDesktopSpace)
                session->errors.append(
                    item.name + QStringLiteral(": the selected workspace is no longer available."));
            else
                addWorkspace(*entry);
            continue;
        }
        const auto pid = item.processIdentifier;
        std::optional<quint32> number;
        // The number comes from the model if it has one, otherwise from the digits that end a
        // listed window's id: a tail of 4182 gives 4182, while a tail that is not a number leaves
        // it empty.
        if (const auto known = model_.knownWindowIDByTaskID().find(item.id);
            known != model_.knownWindowIDByTaskID().end())
            number = *known;
        const QString cgPrefix = EntryId::windowPrefix(EntryId::Kind::ListedWindow, pid);
        if (!number && item.id.startsWith(cgPrefix)) {
            bool ok = false;
            const auto n = item.id.mid(cgPrefix.size()).toUInt(&ok);
            if (ok)
                number = n;
        }
        const auto windows = ops_.copyAXWindows(pid).value_or(platform::AXElementList {});
        std::optional<platform::AXElement> element;
        if (number) {
            for (const auto& e : windows)
                if (const auto n = ax.windowNumber(e); n && *n != 0 && *n == *number) {
                    element = e;
                    break;
                }
        } else {
            // With neither element nor number set, matches() falls through to the identity key.
            PopupWindowCloseTarget probe { item, std::nullopt, std::nullopt };
            for (const auto& e : windows)
                if (matches(e, probe)) {
                    element = e;
                    break;
                }
            if (element)
                if (const auto n = ax.windowNumber(*element); n && *n != 0)
                    number = *n;
            // Without a number the window cannot be looked up in the spaces, so it is handled as
            // an ordinary window, even if no element was found.
            if (!number) {
                session->windows.append({ item, element, std::nullopt });
                continue;
            }
        }
        bool inWorkspace = false;
        for (const auto& entry : model_.managedWorkspaceTasks()) {
            if (entry.isDesktopSpace)
                continue;
            // A window on a full-screen workspace goes by closing that workspace. A space whose
            // windows cannot be read is passed over, as if it did not hold the window.
            if (const auto numbers = spaceWindows_.windowNumbersInSpace(entry); numbers && numbers->contains(*number)) {
                addWorkspace(entry);
                inWorkspace = true;
                break;
            }
        }
        if (!inWorkspace)
            session->windows.append({ item, element, number });
    }
    // The caller may run this after the object is destroyed; the weak pointer then makes it do
    // nothing instead of calling through a dangling this.
    return [this, alive = std::weak_ptr<int>(alive_), session] {
        if (!alive.expired())
            startPopupCloseSession(session);
    };
}

void PopupSelectionClose::startPopupCloseSession(const SessionPtr& session)
{
    // Asked again because another close may have begun since the selection was prepared.
    if (ops_.isCloseOperationRunning()) {
        ops_.presentCloseResults(CloseGuard::busyStartingSelection);
        return;
    }
    // Set before the first step, since the later steps compare their session with current_ and
    // return on a mismatch.
    current_ = session;
    ops_.closeGuard().setPopupCloseSession(session->token);
    if (session->windows.isEmpty()) {
        closePopupSessionWorkspaces(session, 0);
        return;
    }
    // Stays empty when the desktop is already current or cannot be found; the wait then passes
    // straight on to the first window.
    std::optional<QString> desktopID;
    if (tracking::isCurrentWorkspaceNonDesktop(model_))
        if (const auto desktop = tracking::desktopManagedWorkspace(model_))
            desktopID = desktop->id;
    // The detour of the desktop-first actions, then the wait until the desktop is current.
    if (desktopID) {
        switcher_.switchToManagedWorkspace(*tracking::desktopManagedWorkspace(model_));
        deferred_.after(0.35,
            [this, session, desktopID] { awaitDesktopForPopupSession(session, desktopID, desktopPolls); });
    } else {
        awaitDesktopForPopupSession(session, std::nullopt, desktopPolls);
    }
}

// Polls until the desktop is current. With 40 polls of 0.05 s it looks up to 41 times over about 2
// s, on top of the 0.35 s given to the switch. If the desktop never comes, the ordinary windows
// are skipped but the workspaces still close.
void PopupSelectionClose::awaitDesktopForPopupSession(
    const SessionPtr& session, const std::optional<QString>& desktopID, int pollsLeft)
{
    if (!isCurrent(session))
        return;
    if (!desktopID) {
        closeNextPopupWindow(session, 0, 0);
        return;
    }
    if (tracking::currentWorkspaceID(spaces_.readManagedWorkspaceTasks()) == desktopID) {
        closeNextPopupWindow(session, 0, 0);
        return;
    }
    if (pollsLeft < 1) {
        session->errors.append(
            QStringLiteral("The desktop did not become current; selected ordinary windows were left open."));
        closePopupSessionWorkspaces(session, 0);
        return;
    }
    deferred_.after(desktopPollSeconds, [this, session, desktopID, pollsLeft] {
        awaitDesktopForPopupSession(session, desktopID, pollsLeft - 1);
    });
}

// Handles the window at index; an index past the end leads on to the workspaces. Failed scans and
// presses without effect draw on the same attempt count. It starts at 0, so a window gets at most
// retryLimit + 1 tries.
void PopupSelectionClose::closeNextPopupWindow(const SessionPtr& session, qsizetype index, int attempt)
{
    if (!isCurrent(session))
        return;
    if (index >= session->windows.size()) {
        closePopupSessionWorkspaces(session, 0);
        return;
    }
    const auto target = session->windows.at(index);
    const auto& name = target.item.name;
    const auto pid = target.item.processIdentifier;
    const auto windows = ops_.copyAXWindows(pid);
    if (!windows) {
        if (processGone(pid)) {
            session->closedWindowIDs.insert(target.item.id);
            nextWindow(session, index);
        } else if (attempt >= retryLimit) {
            session->errors.append(name + QStringLiteral(": its windows could not be scanned."));
            nextWindow(session, index);
        } else {
            deferred_.after(windowCheckSeconds,
                [this, session, index, attempt] { closeNextPopupWindow(session, index, attempt + 1); });
        }
        return;
    }
    std::optional<platform::AXElement> window;
    for (const auto& e : *windows)
        if (matches(e, target)) {
            window = e;
            break;
        }
    // If an element was found during preparation, its absence now means the window has closed
    // meanwhile. If none was ever found, nothing proves that, so it is reported instead.
    if (!window) {
        if (target.window)
            session->closedWindowIDs.insert(target.item.id);
        else
            session->errors.append(name + QStringLiteral(": its exact window identity could not be found."));
        nextWindow(session, index);
        return;
    }
    if (ops_.axWindowHasSheet(*window)) {
        session->errors.append(
            name + QStringLiteral(": a dialog needs your response; its window was left open."));
        nextWindow(session, index);
        return;
    }
    auto& ax = platform_.accessibility;
    const auto value = ax.copyAttributeValue(*window, platform::ax::CloseButton);
    const auto* button = platform::axAs<platform::AXElement>(value);
    if (!button) {
        // Code 0 stands for a read that succeeded but gave no element; otherwise it is the read's
        // own error.
        const int code = value ? 0 : static_cast<int>(value.error());
        session->errors.append(name + QStringLiteral(": its Close button is unavailable (AX ")
            + QString::number(code) + QStringLiteral(")."));
        nextWindow(session, index);
        return;
    }
    // The press result decides nothing here. It travels along to the final message, while later
    // scans show whether the window went.
    const auto result = ax.performAction(*button, platform::ax::PressAction);
    const auto pressed = *window;
    // The first look comes after 0.15 s with 10 checks left, which makes 11 looks, about 1.65 s,
    // before another press.
    deferred_.after(windowCheckSeconds, [this, session, index, pressed, attempt, result] {
        checkPopupWindowClosed(session, index, pressed, windowChecks, attempt, result);
    });
}

// Decides whether the pressed window is still open. It waits again while checks remain, then hands
// back to closeNextPopupWindow() for a new press, and records an error once the attempts are used
// up.
void PopupSelectionClose::checkPopupWindowClosed(const SessionPtr& session, qsizetype index,
    const platform::AXElement& pressed, int checksLeft, int attempt, platform::AXError pressResult)
{
    if (!isCurrent(session))
        return;
    auto& ax = platform_.accessibility;
    const auto target = session->windows.at(index);
    const auto pid = target.item.processIdentifier;
    const auto windows = ops_.copyAXWindows(pid);
    const auto role = ax.copyAttributeValue(pressed, platform::ax::Role);
    const bool roleInvalid = !role && role.error() == platform::AXError::InvalidElement;
    std::optional<platform::AXElement> open;
    if (!processGone(pid)) {
        // When the list cannot be read, the window counts as closed if it has no number and its
        // element has become invalid; otherwise it is taken as open and watched further.
        if (!windows) {
            if (target.windowID || !roleInvalid)
                open = pressed;
        } else {
            for (const auto& e : *windows)
                if (e == pressed || matches(e, target)) {
                    open = e;
                    break;
                }
        }
    }
    if (!open) {
        session->closedWindowIDs.insert(target.item.id);
        nextWindow(session, index);
        return;
    }
    // A sheet at this point waits for the user, so neither more checks nor another press would
    // help.
    if (ops_.axWindowHasSheet(*open)) {
        session->errors.append(
            target.item.name + QStringLiteral(": respond to its save dialog; its window was left open."));
        nextWindow(session, index);
        return;
    }
    if (checksLeft >= 1) {
        deferred_.after(windowCheckSeconds, [this, session, index, pressed, checksLeft, attempt, pressResult] {
            checkPopupWindowClosed(session, index, pressed, checksLeft - 1, attempt, pressResult);
        });
        return;
    }
    if (attempt < retryLimit) {
        closeNextPopupWindow(session, index, attempt + 1);
        return;
    }
    session->errors.append(target.item.name + QStringLiteral(": the selected window remained open (AX ")
        + QString::number(static_cast<int>(pressResult)) + QStringLiteral(")."));
    nextWindow(session, index);
}

// Closes what is left of the selected workspaces, one round per attempt. The live list is read
// afresh each time, so workspaces that went in an earlier round drop out, and an empty remainder
// ends the session.
void PopupSelectionClose::closePopupSessionWorkspaces(const SessionPtr& session, int attempt)
{
    if (!isCurrent(session))
        return;
    if (session->workspaces.isEmpty()) {
        finishPopupCloseSession(session);
        return;
    }
    const auto live = spaces_.readManagedWorkspaceTasks();
    if (!live) {
        if (attempt >= retryLimit) {
            session->errors.append(QStringLiteral("The selected workspaces could not be scanned."));
            finishPopupCloseSession(session);
        } else {
            deferred_.after(workspaceCheckSeconds,
                [this, session, attempt] { closePopupSessionWorkspaces(session, attempt + 1); });
        }
        return;
    }
    StringSet selected;
    for (const auto& w : session->workspaces)
        selected.insert(w.id);
    WorkspaceList toClose;
    for (const auto& entry : *live)
        if (!entry.isDesktopSpace && selected.contains(entry.id))
            toClose.append(entry);
    if (toClose.isEmpty()) {
        finishPopupCloseSession(session);
        return;
    }
    ops_.startWorkspaceCloseSequence(
        toClose, std::nullopt, false, true, session->token, [this, session, attempt, selected] {
            deferred_.after(workspaceCheckSeconds, [this, session, attempt, selected] {
                checkPopupWorkspacesClosed(session, attempt, selected);
            });
        });
}

void PopupSelectionClose::checkPopupWorkspacesClosed(
    const SessionPtr& session, int attempt, const StringSet& selected)
{
    if (!isCurrent(session))
        return;
    // While attempts remain there is no verdict here: the next round rescans and finishes by
    // itself if nothing is left. After the last round, the selected workspaces still listed are
    // named in one error.
    if (attempt < retryLimit) {
        closePopupSessionWorkspaces(session, attempt + 1);
        return;
    }
    const auto live = spaces_.readManagedWorkspaceTasks();
    if (!live) {
        session->errors.append(QStringLiteral("The final workspace scan was unavailable."));
    } else {
        QStringList names;
        for (const auto& entry : *live)
            if (!entry.isDesktopSpace && selected.contains(entry.id))
                names.append(entry.name);
        if (!names.isEmpty())
            session->errors.append(
                QStringLiteral("Selected workspaces still open: ") + names.join(QStringLiteral(", ")));
    }
    finishPopupCloseSession(session);
}

// Ends the run. A second call for the same session returns at once, because current_ is already
// empty by then.
void PopupSelectionClose::finishPopupCloseSession(const SessionPtr& session)
{
    if (!isCurrent(session))
        return;
    // The refresh is held back in this call and scheduled below, after the guard has been
    // released.
    ops_.taskCloser().forgetClosedTasks(session->closedWindowIDs, false, false);
    current_.reset();
    ops_.closeGuard().setPopupCloseSession(std::nullopt);
    tracking_.scheduleActionRefresh();
    // Read after current_ was reset, so the caller's own pointer has to keep the session alive. A
    // run without errors shows nothing.
    if (!session->errors.isEmpty())
        ops_.presentCloseResults(session->errors.join(QStringLiteral("\n\n")));
}

} // namespace deze::workspaces
