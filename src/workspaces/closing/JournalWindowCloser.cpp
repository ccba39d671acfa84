/*
 * Closes the windows recorded in the journal one after another, by pressing their close buttons.
 * closeJournalWindow finds the window at an index and presses, then checkJournalWindowClosed polls
 * until it is gone, asks about saving or runs out of checks; both then move to the next index.
 * Problems become error lines in the journal and do not stop the run. Past the last window,
 * control returns to the close sequence.
 */
#include "workspaces/closing/JournalWindowCloser.h"

#include "platform/Workspace.h"
#include "workspaces/WindowOperations.h"

namespace deze::workspaces {

bool JournalWindowCloser::isRecorded(const platform::AXElement& element, const platform::AXElement& recorded,
    const std::optional<quint32>& number)
{
    if (element == recorded)
        return true;
    if (!number)
        return false;
    const auto n = accessibility_.windowNumber(element);
    return n && *n != 0 && *n == *number;
}

bool JournalWindowCloser::applicationGone(qint32 pid)
{
    const auto app = workspace_.runningApplication(pid);
    return !app || app->isTerminated;
}

void JournalWindowCloser::closeJournalWindow(const JournalPtr& journal, qsizetype index)
{
    if (ops_.isSuperseded(journal))
        return;
    // Reaching the end means different things: while scanning is unfinished, the list is emptied
    // so that handled windows do not remain in it, and the sequence continues; otherwise the
    // sequence is finished.
    if (index >= journal->windows.size()) {
        if (!journal->scanningFinished) {
            journal->windows.clear();
            ops_.continueWorkspaceCloseSequence(journal, true);
        } else {
            ops_.finishWorkspaceCloseSequence(journal);
        }
        return;
    }
    const auto entry = journal->windows.at(index);
    auto& ax = accessibility_;
    std::optional<platform::AXElement> found;
    for (const auto& e : ops_.copyAXWindows(entry.pid).value_or(platform::AXElementList {}))
        if (isRecorded(e, entry.window, entry.postExitWindowID)) {
            found = e;
            break;
        }
    // A missing window is an error only while its application still runs; if the application has
    // ended, the window went with it.
    if (!found) {
        if (!applicationGone(entry.pid))
            journal->errors.append(
                entry.name + QStringLiteral(": the recorded post-exit window was no longer accessible."));
        closeJournalWindow(journal, index + 1);
        return;
    }
    if (ops_.axWindowHasSheet(*found)) {
        journal->errors.append(
            entry.name + QStringLiteral(": a dialog needs your response; its window was left open."));
        closeJournalWindow(journal, index + 1);
        return;
    }
    const auto value = ax.copyAttributeValue(*found, platform::ax::CloseButton);
    const auto* button = platform::axAs<platform::AXElement>(value);
    if (!button) {
        // Code 0 means the attribute was read but did not hold an element; otherwise it is the
        // read's own error.
        const int code = value ? 0 : static_cast<int>(value.error());
        journal->errors.append(entry.name
            + QStringLiteral(": the recorded window has no accessible Close button (AX ")
            + QString::number(code) + QStringLiteral(")."));
        closeJournalWindow(journal, index + 1);
        return;
    }
    // The result is not judged here. It is carried through the checks and appears only in the
    // message for a window that stays open.
    const auto result = ax.performAction(*button, platform::ax::PressAction);
    const auto pressed = *found;
    deferred_.after(checkSeconds, [this, journal, index, pressed, result] {
        checkJournalWindowClosed(journal, index, pressed, checks, result);
    });
}

void JournalWindowCloser::checkJournalWindowClosed(const JournalPtr& journal, qsizetype index,
    const platform::AXElement& pressed, int checksLeft, platform::AXError pressResult)
{
    // The index is tested again because the list may have been emptied while the timer was
    // pending.
    if (ops_.isSuperseded(journal) || index >= journal->windows.size())
        return;
    const auto entry = journal->windows.at(index);
    auto& ax = accessibility_;
    const auto role = ax.copyAttributeValue(pressed, platform::ax::Role);
    const auto roleError = role ? platform::AXError::Success : role.error();
    const auto windows = ops_.copyAXWindows(entry.pid);
    std::optional<platform::AXElement> examine;
    bool closed = false;
    // The order matters: an ended application settles it, then a readable window list decides.
    // Without a list, an invalid element proves the close only if no window number was recorded;
    // in other cases the pressed element itself is examined.
    if (applicationGone(entry.pid)) {
        closed = true;
    } else if (windows) {
        for (const auto& e : *windows)
            if (e == pressed || isRecorded(e, pressed, entry.postExitWindowID)) {
                examine = e;
                break;
            }
        closed = !examine;
    } else if (!entry.postExitWindowID && roleError == platform::AXError::InvalidElement) {
        closed = true;
    } else {
        examine = pressed;
    }
    if (closed) {
        closeJournalWindow(journal, index + 1);
        return;
    }
    // Each branch above that leaves closed false has set examine, so it holds an element here.
    if (ops_.axWindowHasSheet(*examine)) {
        journal->errors.append(
            entry.name + QStringLiteral(": the app is asking whether to save; respond to its dialog."));
        closeJournalWindow(journal, index + 1);
        return;
    }
    // The count is tested after the look, so a call with 2 left is followed by looks with 1 and 0,
    // and the last one reports the window as open.
    if (checksLeft < 1) {
        journal->errors.append(entry.name + QStringLiteral(": the recorded window remained open (AX ")
            + QString::number(static_cast<int>(pressResult)) + QStringLiteral(")."));
        closeJournalWindow(journal, index + 1);
        return;
    }
    deferred_.after(checkSeconds, [this, journal, index, pressed, checksLeft, pressResult] {
        checkJournalWindowClosed(journal, index, pressed, checksLeft - 1, pressResult);
    });
}

} // namespace deze::workspaces
