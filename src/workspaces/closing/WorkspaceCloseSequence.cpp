/*
 * Closes full-screen workspaces one at a time as a chain of deferred steps that share one journal.
 * The start creates the journal and its token; each pass then scans the Spaces afresh, picks one
 * workspace not yet attempted, switches to it and hands it to the window operations. When none is
 * left, the windows recorded in the journal are closed. Steps compare the journal's token with
 * sequenceID_ and stop once it has been replaced. The finish releases the model's active flag
 * before it runs the caller's completion.
 */
#include "workspaces/closing/WorkspaceCloseSequence.h"

#include "model/AppModel.h"
#include "shell/Alerts.h"
#include "tracking/Tracking.h"
#include "tracking/spaces/CurrentWorkspace.h"
#include "workspaces/WindowOperations.h"
#include "workspaces/closing/CloseGuard.h"
#include "workspaces/list/WorkspaceTaskList.h"
#include "workspaces/spaces/ManagedSpacesReader.h"
#include "workspaces/spaces/SpaceWindows.h"
#include "workspaces/switching/SpaceSwitcher.h"

#include <QUuid>

namespace deze::workspaces {

namespace {
// Pause before a pass that was asked for as deferred.
constexpr double loopDelaySeconds = 0.2;
constexpr double currentCheckSeconds = 0.05;
// Twenty checks 0.05 s apart give a workspace about one second to become current.
constexpr int currentChecks = 20;
} // namespace

void WorkspaceCloseSequence::confirmCloseFullScreenWorkspace(const ManagedWorkspaceTask& workspace)
{
    shell::Alert alert;
    alert.messageText = QStringLiteral("Close ") + workspace.name + u'?';
    alert.informativeText = QStringLiteral("This workspace will leave full screen and its window will close. "
                                           "The application will remain running. Continue?");
    alert.buttons = { QStringLiteral("Continue"), QStringLiteral("Cancel") };
    // Continue is listed first, so it is the button that matches; any other response leaves the
    // workspace open.
    if (alerts_.presentTaskbarAlert(alert, 0.5).response == shell::alertFirstButton)
        closeWorkspace(workspace);
}

void WorkspaceCloseSequence::closeWorkspace(const ManagedWorkspaceTask& workspace)
{
    // A pop-up close session has its own selection in progress, so a single close is refused
    // before the user is asked for any permission.
    if (ops_.popupCloseSessionRunning()) {
        ops_.presentCloseResults(CloseGuard::busySelectedOperation);
        return;
    }
    if (!ops_.requestAccessibilityForClose())
        return;
    // The scan skips desktop Spaces, so a sequence started for one would have an empty scope and
    // find nothing to close.
    if (workspace.isDesktopSpace)
        return;
    // The id and name are copied into the targets, because the completion runs long after the
    // workspace reference has gone.
    const QList<CloseVerificationTarget> targets { { CloseWorkspaceTarget {
        workspace.id, workspace.name } } };
    // No process filter and no owner: the scope is this one id, and errors are presented directly
    // instead of going to a pop-up session.
    startWorkspaceCloseSequence({ workspace }, std::nullopt, false, false, std::nullopt,
        [this, targets] { ops_.scheduleCloseVerification(targets, 0); });
}

// Sets up a run and starts its first pass. When the run is refused, the completion is dropped
// without being called, so a caller must not rely on it for cleanup.
void WorkspaceCloseSequence::startWorkspaceCloseSequence(const WorkspaceList& workspaces,
    const std::optional<PidSet>& processFilter, bool allWorkspaces, bool strict,
    const std::optional<QString>& owner, std::function<void()> completion)
{
    auto& model = model_;
    auto& guard = ops_.closeGuard();
    const auto& session = guard.popupCloseSession();
    if (!model.accessibilityTrusted()) {
        // The session that asked for this run would wait for a completion that never comes, so the
        // error is added to it and it is ended here.
        if (session && owner == session) {
            ops_.appendPopupCloseError(
                QStringLiteral("Accessibility access is required to finish the selected close."));
            ops_.finishPopupCloseSession();
        } else {
            ops_.presentCloseResults(
                QStringLiteral("Accessibility access is required to close workspace windows."));
        }
        return;
    }
    // A run without an owner is refused too while a session exists, since an empty owner never
    // equals a set one.
    if (model.workspaceCloseSequenceActive() || (session && owner != session)) {
        ops_.presentCloseResults(CloseGuard::busyWorkspaceSequence);
        return;
    }
    model.set(state::workspaceCloseSequenceActive, true);
    auto journal = std::make_shared<WorkspaceCloseJournal>();
    journal->token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // An unset scope means every full-screen workspace, while an empty one means none, so the
    // scope is left unset only for a close of all.
    if (!allWorkspaces) {
        StringSet scope;
        for (const auto& entry : workspaces)
            if (!entry.isDesktopSpace)
                scope.insert(entry.id);
        journal->scope = scope;
    }
    journal->processIdentifiers = processFilter;
    journal->strictPostExitTargeting = strict;
    journal->popupCloseOwner = owner;
    journal->completion = std::move(completion);
    // From here the journal counts as the current run. active_ is a weak pointer, so the journal
    // lives only as long as something else, such as a waiting step, holds it.
    sequenceID_ = journal->token;
    active_ = journal;
    model.set(state::taskbarPopupDismissGeneration, model.taskbarPopupDismissGeneration() + 1);
    model.set(state::openGroupedLists, StringSet());
    continueWorkspaceCloseSequence(journal, false);
}

// Handles at most one workspace per call and then returns; the steps that follow the full-screen
// exit call it again for the next. The Spaces are read anew each time because every close changes
// them.
void WorkspaceCloseSequence::continueWorkspaceCloseSequence(const JournalPtr& journal, bool deferred)
{
    if (isSuperseded(journal))
        return;
    // The timer calls back with deferred false, so the wait happens once, and the token is checked
    // again after it.
    if (deferred) {
        deferred_.after(
            loopDelaySeconds, [this, journal] { continueWorkspaceCloseSequence(journal, false); });
        return;
    }
    const auto list = spaces_.readManagedWorkspaceTasks();
    // A failed scan ends the search but not the run: windows recorded by earlier passes are still
    // closed below.
    if (!list) {
        journal->errors.append(QStringLiteral("The workspace scan was unavailable."));
    } else {
        for (const auto& entry : *list) {
            if (entry.isDesktopSpace || journal->attempted.contains(entry.id))
                continue;
            if (journal->scope && !journal->scope->contains(entry.id))
                continue;
            // A workspace without a window of the wanted processes is passed over but not marked
            // as attempted, so a later pass tests it again.
            if (journal->processIdentifiers
                && !spaceWindows_.processIDsInWorkspace(entry).intersects(*journal->processIdentifiers))
                continue;
            // Marked before the switch, so a workspace that fails to close is not picked again and
            // the passes come to an end.
            journal->attempted.insert(entry.id);
            switcher_.switchToManagedWorkspace(entry);
            // The run may have been replaced during the switch.
            if (isSuperseded(journal))
                return;
            const auto next = [this, journal, entry] { ops_.closeFullScreenWorkspace(entry, journal); };
            if (tracking::currentWorkspaceID(spaces_.readManagedWorkspaceTasks()) == entry.id)
                next();
            else
                awaitWorkspaceCurrentForClose(entry.id, journal, currentChecks, next);
            return;
        }
    }
    // Reached when no workspace is left to try or the scan failed. The flag is set first because
    // the closer is handed the same journal.
    journal->scanningFinished = true;
    ops_.closeJournalWindow(journal, journal->windows.size());
}

// Checks every 0.05 s and runs the continuation when the workspace is current or the checks are
// used up. Starting from 20, the twentieth check arrives with checksLeft at 1 and continues
// regardless, so the continuation can't take the switch for granted.
void WorkspaceCloseSequence::awaitWorkspaceCurrentForClose(
    const QString& id, const JournalPtr& journal, int checksLeft, std::function<void()> continuation)
{
    deferred_.after(currentCheckSeconds, [this, id, journal, checksLeft, continuation] {
        if (isSuperseded(journal))
            return;
        if (tracking::currentWorkspaceID(spaces_.readManagedWorkspaceTasks()) == id || checksLeft <= 1) {
            continuation();
            return;
        }
        awaitWorkspaceCurrentForClose(id, journal, checksLeft - 1, continuation);
    });
}

void WorkspaceCloseSequence::finishWorkspaceCloseSequence(const JournalPtr& journal)
{
    auto& model = model_;
    // Errors and completion are moved out of the journal, so a second finish would neither report
    // nor call back twice.
    const auto errors = std::exchange(journal->errors, {});
    const auto completion = std::exchange(journal->completion, {});
    journal->windows.clear();
    journal->attempted.clear();
    list_.refreshManagedWorkspaceTasks();
    tracking_.scheduleActionRefresh();
    // Cleared before the completion runs, because the completion may start another sequence, which
    // a set flag would refuse.
    model.set(state::workspaceCloseSequenceActive, false);
    const auto& session = ops_.closeGuard().popupCloseSession();
    // Errors join the owner's session only while that same session is still running; otherwise
    // they are presented here, separated by blank lines.
    if (journal->popupCloseOwner && session == journal->popupCloseOwner) {
        for (const auto& line : errors)
            ops_.appendPopupCloseError(line);
    } else if (!errors.isEmpty()) {
        ops_.presentCloseResults(errors.join(QStringLiteral("\n\n")));
    }
    if (completion)
        completion();
}

void WorkspaceCloseSequence::renewWorkspaceCloseSequenceID()
{
    // The running sequence, if any, stops at its next step; it must not keep holding the guard or
    // the pop-up session that started it, or every later close would be refused.
    if (const auto journal = active_.lock(); journal && journal->token == sequenceID_) {
        model_.set(state::workspaceCloseSequenceActive, false);
        if (journal->popupCloseOwner && ops_.closeGuard().popupCloseSession() == journal->popupCloseOwner)
            ops_.finishPopupCloseSession();
    }
    active_.reset();
    // No existing journal carries the new token, so steps already waiting on a timer stop when
    // they fire.
    sequenceID_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool WorkspaceCloseSequence::isSuperseded(const JournalPtr& journal)
{
    return journal->token != sequenceID_;
}

} // namespace deze::workspaces
