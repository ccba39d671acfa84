/*
 * Checks whether closed windows and full-screen workspaces are really gone, and closes the
 * remaining ones again. The work is a timed loop: scheduleCloseVerification waits,
 * verifyCloseTargets narrows the targets to those still open, and retryCloseTargets acts on them
 * and schedules the next check with a higher attempt number. The loop ends with a tracking
 * refresh, preceded by a report to the guard when the retries are used up.
 */
#include "workspaces/closing/CloseVerification.h"

#include "model/EntryId.h"
#include "platform/WindowServer.h"
#include "tracking/Tracking.h"
#include "tracking/accessibility/AccessibilityAccess.h"
#include "tracking/accessibility/AlternateIdentifiers.h"
#include "workspaces/closing/CloseGuard.h"
#include "workspaces/spaces/ManagedSpacesReader.h"

#include <QSet>

namespace deze::workspaces {

QList<CloseVerificationTarget> CloseVerification::makeCloseVerificationTargets(const TaskList& items)
{
    QList<CloseVerificationTarget> targets;
    for (const auto& item : items) {
        if (const auto space = tracking_.spaceOfTaskEntry(item))
            targets.append({ CloseWorkspaceTarget { space->id, space->name } });
        else
            targets.append({ item });
    }
    return targets;
}

void CloseVerification::scheduleCloseVerification(const QList<CloseVerificationTarget>& targets, int attempt)
{
    if (targets.isEmpty())
        return;
    deferred_.after(checkDelaySeconds, [this, targets, attempt] { verifyCloseTargets(targets, attempt); });
}

void CloseVerification::verifyCloseTargets(const QList<CloseVerificationTarget>& targets, int attempt)
{
    const auto stillOpen = stillOpenCloseTargets(targets);
    if (stillOpen.isEmpty()) {
        tracking_.scheduleActionRefresh();
        return;
    }
    // Started with attempt 0 and a limit of 3, the checks at 0, 1 and 2 each lead to a retry, and
    // the check at 3 reports what is left.
    const int limit = CloseGuard::closeVerificationRetryLimit;
    if (attempt < limit) {
        retryCloseTargets(stillOpen, attempt + 1);
        return;
    }
    QStringList names;
    for (const auto& target : stillOpen)
        names.append(target.displayName());
    guard_.presentCloseResults(QStringLiteral("Close verification failed after ") + QString::number(limit)
        + QStringLiteral(" retries. Still open: ") + names.join(QStringLiteral(", ")));
    tracking_.scheduleActionRefresh();
}

QList<CloseVerificationTarget> CloseVerification::stillOpenCloseTargets(
    const QList<CloseVerificationTarget>& targets)
{
    // One reading serves the whole check. If it fails, workspace targets count as still open, so a
    // failed read is not taken for a successful close.
    const auto live = spaces_.readManagedWorkspaceTasks();
    QList<CloseVerificationTarget> open;
    for (const auto& target : targets) {
        if (const auto* space = target.workspace()) {
            bool listed = !live;
            if (live)
                for (const auto& entry : *live)
                    if (!entry.isDesktopSpace && entry.id == space->id)
                        listed = true;
            if (listed)
                open.append(target);
        } else if (const auto* window = target.window()) {
            // The two lookups each answer only for ids that start with their own prefix, so an id
            // with neither prefix counts as closed.
            if (axWindowMatchingTaskID(*window) || windowServerWindowStillListed(*window))
                open.append(target);
        }
    }
    return open;
}

bool CloseVerification::windowServerWindowStillListed(const RunningAppItem& item)
{
    const QString prefix = EntryId::windowPrefix(EntryId::Kind::ListedWindow, item.processIdentifier);
    if (!item.id.startsWith(prefix))
        return false;
    // What follows the prefix must be a whole number: "412" gives 412, while "41x" clears ok and
    // the window counts as not listed.
    bool ok = false;
    const auto number = item.id.mid(prefix.size()).toUInt(&ok);
    if (!ok)
        return false;
    const auto list = windowServer_.copyWindowList(platform::WindowListAll);
    if (!list)
        return true;
    for (const auto& entry : *list)
        if (entry.number == number)
            return true;
    return false;
}

std::optional<platform::AXElement> CloseVerification::axWindowMatchingTaskID(const RunningAppItem& item)
{
    const QString prefix = EntryId::windowPrefix(EntryId::Kind::Window, item.processIdentifier);
    if (!item.id.startsWith(prefix))
        return std::nullopt;
    const auto windows = tracking_.accessibilityAccess().copyAXWindows(item.processIdentifier);
    if (!windows || windows->isEmpty())
        return std::nullopt;
    const auto key = item.id.mid(prefix.size());
    // The key is compared as text with the rest of the id, so it has to be built with the
    // identifier scheme in use for this application.
    const bool alternate = tracking_.alternateIdentifiers().usesAlternateAXIdentifiers(item.bundleIdentifier);
    auto& access = tracking_.accessibilityAccess();
    for (const auto& window : *windows)
        if (access.windowIdentityKey(window, alternate) == key)
            return window;
    return std::nullopt;
}

void CloseVerification::retryCloseTargets(const QList<CloseVerificationTarget>& stillOpen, int attempt)
{
    auto& ax = accessibility_;
    QSet<QString> workspaceIDs;
    for (const auto& target : stillOpen) {
        if (const auto* window = target.window()) {
            // The element is looked up afresh for the press. Without a match or a close button
            // nothing is pressed, but the target stays in stillOpen and is checked again.
            if (const auto element = axWindowMatchingTaskID(*window)) {
                const auto button = ax.copyAttributeValue(*element, platform::ax::CloseButton);
                if (const auto* press = platform::axAs<platform::AXElement>(button))
                    ax.performAction(*press, platform::ax::PressAction);
            }
        } else if (const auto* space = target.workspace()) {
            workspaceIDs.insert(space->id);
        }
    }
    // The targets are captured by value because the check runs after this call has returned. Each
    // way out below leads to it; the workspace close gets it as its completion, so the delay
    // starts only after that close is done.
    const auto again = [this, stillOpen, attempt] { scheduleCloseVerification(stillOpen, attempt); };
    if (workspaceIDs.isEmpty()) {
        again();
        return;
    }
    const auto live = spaces_.readManagedWorkspaceTasks();
    if (!live) {
        again();
        return;
    }
    WorkspaceList toClose;
    for (const auto& entry : *live)
        if (!entry.isDesktopSpace && workspaceIDs.contains(entry.id))
            toClose.append(entry);
    if (toClose.isEmpty()) {
        again();
        return;
    }
    closeWorkspaces_(toClose, again);
}

} // namespace deze::workspaces
