/*
 * Builds the helper objects that act on other applications' windows and forwards each operation to
 * the helper that owns it. Many helpers get this object back as their link to the others, so a
 * step in one can reach a step in another without the two knowing each other. The desktop-first
 * wrappers pack an operation into a lambda and hand it to DesktopFirst, which runs it. Workspace
 * closes pass a shared journal between the sequence, the full-screen exit and the journal closer.
 * What little logic sits here is the order of steps inside a wrapper and the choice of which
 * session takes a pop-up close report.
 */
#include "workspaces/WindowOperations.h"

#include "model/AppModel.h"
#include "platform/Platform.h"
#include "tracking/RuntimeIssue.h"
#include "tracking/Tracking.h"
#include "tracking/accessibility/AccessibilityAccess.h"
#include "tracking/accessibility/AlternateIdentifiers.h"
#include "tracking/accessibility/WindowScanner.h"
#include "workspaces/CloseResultsPresenter.h"
#include "workspaces/actions/DesktopFirst.h"
#include "workspaces/actions/HideActions.h"
#include "workspaces/actions/WindowAppActions.h"
#include "workspaces/blacklist/TaskbarBlacklist.h"
#include "workspaces/bulk/BulkClose.h"
#include "workspaces/bulk/FinderRestart.h"
#include "workspaces/closing/CloseGuard.h"
#include "workspaces/closing/CloseVerification.h"
#include "workspaces/closing/FullScreenExit.h"
#include "workspaces/closing/JournalWindowCloser.h"
#include "workspaces/closing/PopupSelectionClose.h"
#include "workspaces/closing/TaskCloser.h"

namespace deze::workspaces {

// Members are built in the order the header declares them, whatever the order written here. Two
// are dereferenced on the way: hide_ needs appActions_, and verification_ needs guard_, so those
// declarations must stay in that order. Helpers that receive *this get it while later members are
// still null; their constructors may keep the reference but must not call an operation that lands
// on a later member.
WindowOperations::WindowOperations(const WindowOperationsContext& c)
    : tracking_(c.tracking),
      platform_(c.platform),
      closeResults_(c.closeResults),
      deferred_(c.platform.scheduler),
      appActions_(std::make_unique<WindowAppActions>(c.model, c.platform.accessibility,
          c.platform.workspace, c.platform.inputEvents, c.platform.scheduler,
          c.tracking, c.switcher, c.windowActions,
          c.legacyPermissionReset)),
      desktopFirst_(std::make_unique<DesktopFirst>(
          c.model, c.platform.scheduler, c.switcher)),
      hide_(std::make_unique<HideActions>(c.model, c.platform.accessibility,
          c.platform.workspace, c.tracking, *appActions_)),
      guard_(
          std::make_unique<CloseGuard>(c.model, c.alerts, c.closeResults)),
      verification_(std::make_unique<CloseVerification>(c.platform.accessibility,
          c.platform.windowServer, c.platform.scheduler, c.tracking,
          c.spaces, *guard_,
          [this](const WorkspaceList& toClose, std::function<void()> completion) {
              // Lets the verification start another close without knowing the sequence. It passes
              // no process filter, no pop-up owner and false for both flags, so the new run is an
              // ordinary one over the given workspaces. sequence_ is built after verification_, so
              // this callback can only be used once construction is over.
              startWorkspaceCloseSequence(
                  toClose, std::nullopt, false, false, std::nullopt, std::move(completion));
          })),
      closer_(std::make_unique<TaskCloser>(*this, c.model, c.platform.accessibility,
          c.platform.workspace, c.alerts, c.tracking)),
      sequence_(
          std::make_unique<WorkspaceCloseSequence>(*this, c.model, c.platform.scheduler,
              c.alerts, c.tracking, c.spaces,
              c.spaceWindows, c.switcher, c.taskList)),
      exit_(std::make_unique<FullScreenExit>(*this, c.model, c.platform,
          c.tracking, c.spaces, c.windowActions)),
      journalCloser_(std::make_unique<JournalWindowCloser>(*this, c.platform.accessibility,
          c.platform.workspace, c.platform.scheduler)),
      blacklist_(std::make_unique<TaskbarBlacklist>(c.model, c.tracking)),
      finder_(std::make_unique<FinderRestart>(c.model, c.platform.workspace,
          c.platform.scheduler, c.tracking, c.startup)),
      bulk_(std::make_unique<BulkClose>(*this, c.model, c.platform, c.alerts,
          c.tracking, c.spaceWindows, c.taskList)),
      popup_(std::make_unique<PopupSelectionClose>(
          *this, c.model, c.platform, c.tracking, c.spaces, c.spaceWindows, c.switcher))
{
    // Done in the body because sequence_ must exist first; the id is renewed before a caller can
    // start a close.
    sequence_->renewWorkspaceCloseSequenceID();
}

// Defined here and not in the header because deleting through a unique_ptr needs the complete
// class, and the header only forward-declares most of the helpers. Members go in reverse order of
// declaration, so hide_ is gone before the appActions_ it refers to, and verification_ before
// guard_.
WindowOperations::~WindowOperations() = default;

// --- shared ----------------------------------------------------------------------------------------

tracking::AccessibilityAccess& WindowOperations::accessibilityAccess()
{
    return tracking_.accessibilityAccess();
}

std::optional<platform::AXElementList> WindowOperations::copyAXWindows(qint32 pid)
{
    return accessibilityAccess().copyAXWindows(pid);
}

std::optional<platform::AXElement> WindowOperations::axWindowForItem(const RunningAppItem& item)
{
    // The list is read afresh on each call, so the match is against the windows as they are now.
    // An unreadable list and an empty one both end in no window; a caller that must tell them
    // apart has to use copyAXWindows itself.
    const auto windows = copyAXWindows(item.processIdentifier);
    if (!windows || windows->isEmpty())
        return std::nullopt;
    return accessibilityAccess().axWindowForItem(item, *windows);
}

bool WindowOperations::usesAlternateAXIdentifiers(const std::optional<QString>& bundleIdentifier)
{
    return tracking_.alternateIdentifiers().usesAlternateAXIdentifiers(bundleIdentifier);
}

bool WindowOperations::axWindowHasSheet(const platform::AXElement& window)
{
    const auto sheets = platform_.accessibility.copyAttributeValue(window, platform::ax::Sheets);
    const auto* list = platform::axAs<platform::AXElementList>(sheets);
    // A value that does not yield an element list counts the same as an empty list. False
    // therefore means that no sheet was found, not that the attribute was read successfully.
    return list && !list->isEmpty();
}

TaskList WindowOperations::scanApplicationWindows(const platform::RunningApplication& app)
{
    return tracking_.windowScanner().scanApplicationWindows(app, false, false);
}

void WindowOperations::showCloseResults(const QString& message)
{
    closeResults_.showCloseResults(message);
}

// --- window and application actions ---------------------------------------------------------------

bool WindowOperations::requireAccessibilityTrust()
{
    return appActions_->requireAccessibilityTrust();
}
void WindowOperations::minimizeGroupWindows(const RunningAppGroup& group)
{
    appActions_->minimizeGroupWindows(group);
}
void WindowOperations::minimizeGroup(const RunningAppGroup& group)
{
    appActions_->minimizeGroup(group);
}
void WindowOperations::setGroupedListOpen(bool open, const QString& id)
{
    appActions_->setGroupedListOpen(open, id);
}
void WindowOperations::unfullscreenWorkspace(const ManagedWorkspaceTask& workspace)
{
    appActions_->unfullscreenWorkspace(workspace);
}
void WindowOperations::activateApplicationForTask(const AttentionAppItem& item)
{
    appActions_->activateApplicationForTask(item);
}
void WindowOperations::pressShowDesktopKey()
{
    appActions_->pressShowDesktopKey();
}
void WindowOperations::runLauncherActionThenRaise(
    const std::function<void()>& action, const QString& bundleIdentifier)
{
    appActions_->runLauncherActionThenRaise(action, bundleIdentifier);
}

// --- desktop-first wrappers ------------------------------------------------------------------------

void WindowOperations::activateRunningAppItem(const RunningAppItem& item, bool keepActive)
{
    // The flag is turned round on the way: keepActive true reaches activateTask as false. The item
    // is captured by value so that the action does not depend on the caller's object still being
    // there when it runs.
    desktopFirst_->runOnDesktop([this, item, keepActive] { tracking_.activateTask(item, !keepActive); });
}
void WindowOperations::closeWindowItemOnDesktopSpace(
    const RunningAppItem& item, const QList<CloseVerificationTarget>& targets)
{
    // Both steps sit in one action so that the check starts after the close, not while the detour
    // to the desktop may still be going on. The targets come from the caller, made before the
    // window is closed, and 0 marks the first attempt.
    desktopFirst_->runOnDesktop([this, item, targets] {
        performCloseWindowItem(item);
        scheduleCloseVerification(targets, 0);
    });
}
void WindowOperations::closeCustomGroupOnDesktopSpace(const RunningAppGroup& group)
{
    desktopFirst_->runOnDesktop([this, group] { performCloseCustomGroup(group); });
}
void WindowOperations::closeGroupWindowsOnDesktopSpace(const RunningAppGroup& group, bool strict)
{
    desktopFirst_->runOnDesktop([this, group, strict] { performCloseGroupWindows(group, strict); });
}
void WindowOperations::activateWorkspaceApplicationItem(const RunningAppItem& item)
{
    // Passes the same false that activateRunningAppItem passes for keepActive true, so the two
    // calls match in that case.
    desktopFirst_->runOnDesktop([this, item] { tracking_.activateTask(item, false); });
}
void WindowOperations::hideOrMinimizeApplicationItem(const RunningAppItem& item)
{
    desktopFirst_->runOnDesktop([this, item] { tracking_.hideTaskWindow(item); });
}
void WindowOperations::minimizeGroupOnDesktopSpace(const RunningAppGroup& group)
{
    desktopFirst_->runOnDesktop([this, group] { minimizeGroup(group); });
}
void WindowOperations::performOnDesktopSpace()
{
    // Uses the second entry of DesktopFirst, where the wrappers above use runOnDesktop; the
    // launcher wrapper below does the same.
    desktopFirst_->runOnDesktopWhateverBehaviour([this] { pressShowDesktopKey(); });
}
void WindowOperations::performLauncherOnDesktopSpace(
    double delay, std::function<void()> action, const QString& bundleIdentifier)
{
    // The delay starts inside the action, after the key press. With a delay of 0.5, that 0.5
    // counts from the press and not from this call, so time spent on reaching the desktop does not
    // eat into it.
    desktopFirst_->runOnDesktopWhateverBehaviour([this, delay, action, bundleIdentifier] {
        pressShowDesktopKey();
        performAfterDelay(delay, action, bundleIdentifier);
    });
}
void WindowOperations::performAfterDelay(
    double delay, std::function<void()> action, const QString& bundleIdentifier)
{
    // The lambda owns copies of the action and the identifier but only points at this object, so
    // it must not run after the object is gone.
    deferred_.after(
        delay, [this, action, bundleIdentifier] { runLauncherActionThenRaise(action, bundleIdentifier); });
}

// --- hiding and Show Desktop -----------------------------------------------------------------------

void WindowOperations::hideApplications(const PidSet& processIdentifiers)
{
    // The three hiding operations go straight to HideActions, with no DesktopFirst step here,
    // unlike hideOrMinimizeApplicationItem.
    hide_->hideApplications(processIdentifiers);
}
void WindowOperations::hideAllApplications()
{
    hide_->hideAllApplications();
}
void WindowOperations::hideAllWindows()
{
    hide_->hideAllWindows();
}

// --- the close guard -------------------------------------------------------------------------------

void WindowOperations::presentCloseResults(const QString& message)
{
    guard_->presentCloseResults(message);
}
bool WindowOperations::isCloseOperationRunning() const
{
    return guard_->isCloseOperationRunning();
}
bool WindowOperations::popupCloseSessionRunning() const
{
    return guard_->popupCloseSessionRunning();
}
bool WindowOperations::requestAccessibilityForClose()
{
    // The same check as requireAccessibilityTrust under a second name for the close entries, so a
    // change to that check affects both.
    return appActions_->requireAccessibilityTrust();
}
void WindowOperations::appendPopupCloseError(const QString& line)
{
    // A current pop-up session takes the line into its own error list; without one the guard keeps
    // it. finishPopupCloseSession makes the same choice, and the two must agree, or lines would be
    // collected in one place and the other one finished.
    if (const auto& session = popup_->current())
        session->errors.append(line);
    else
        guard_->appendPopupCloseError(line);
}
void WindowOperations::finishPopupCloseSession()
{
    // Copied, where the function above binds a reference, so that the argument stays the same
    // session even if finishing it changes what popup_ holds as current.
    if (const auto session = popup_->current())
        popup_->finishPopupCloseSession(session);
    else
        guard_->finishPopupCloseSession();
}
std::function<void()> WindowOperations::closeSelectedPopupWindows(const TaskList& items)
{
    // Nothing is started by this call itself: the caller gets the action and runs it when ready. A
    // refused close gives an empty function, and calling an empty std::function throws, so it has
    // to be tested first.
    return popup_->closeSelectedPopupWindows(items);
}

// --- close verification ----------------------------------------------------------------------------

QList<CloseVerificationTarget> WindowOperations::makeCloseVerificationTargets(const TaskList& items)
{
    return verification_->makeCloseVerificationTargets(items);
}
void WindowOperations::scheduleCloseVerification(const QList<CloseVerificationTarget>& targets, int attempt)
{
    verification_->scheduleCloseVerification(targets, attempt);
}
QList<CloseVerificationTarget> WindowOperations::stillOpenCloseTargets(
    const QList<CloseVerificationTarget>& targets)
{
    return verification_->stillOpenCloseTargets(targets);
}
// A separate lookup from axWindowForItem: this one is the verification's own, while the other
// matches through the accessibility access. Do not assume that they agree on an item.
std::optional<platform::AXElement> WindowOperations::axWindowMatchingTaskID(const RunningAppItem& item)
{
    return verification_->axWindowMatchingTaskID(item);
}

// --- task and group close operations ---------------------------------------------------------------

void WindowOperations::closeWindowItem(const RunningAppItem& item)
{
    closer_->closeWindowItem(item);
}
void WindowOperations::performCloseWindowItem(const RunningAppItem& item)
{
    closer_->performCloseWindowItem(item);
}
bool WindowOperations::confirmCloseTaskGroup(const RunningAppItem& item)
{
    return closer_->confirmCloseTaskGroup(item);
}
void WindowOperations::terminateTaskGroup(const RunningAppItem& item)
{
    closer_->terminateTaskGroup(item);
}
void WindowOperations::closeCustomGroup(const RunningAppGroup& group)
{
    closer_->closeCustomGroup(group);
}
void WindowOperations::performCloseCustomGroup(const RunningAppGroup& group)
{
    closer_->performCloseCustomGroup(group);
}
void WindowOperations::closeGroupWindows(const RunningAppGroup& group, bool strict)
{
    closer_->closeGroupWindows(group, strict);
}
void WindowOperations::performCloseGroupWindows(const RunningAppGroup& group, bool strict)
{
    closer_->performCloseGroupWindows(group, strict);
}

// --- the workspace close sequence ------------------------------------------------------------------

void WindowOperations::confirmCloseFullScreenWorkspace(const ManagedWorkspaceTask& workspace)
{
    sequence_->confirmCloseFullScreenWorkspace(workspace);
}
void WindowOperations::closeWorkspace(const ManagedWorkspaceTask& workspace)
{
    sequence_->closeWorkspace(workspace);
}
// The parameters strict and owner are the header's strictPostExitTargeting and popupCloseOwner.
// The completion is moved on, so it must not be used here after the call.
void WindowOperations::startWorkspaceCloseSequence(const WorkspaceList& workspaces,
    const std::optional<PidSet>& processFilter, bool allWorkspaces, bool strict,
    const std::optional<QString>& owner, std::function<void()> completion)
{
    sequence_->startWorkspaceCloseSequence(
        workspaces, processFilter, allWorkspaces, strict, owner, std::move(completion));
}
// The journal is the state that the steps of one close share. The sequence continues and finishes
// it, closeFullScreenWorkspace hands it to exit_, and closeJournalWindow hands it to
// journalCloser_ with an index; each must get the same journal for the steps to belong to one run.
void WindowOperations::continueWorkspaceCloseSequence(const JournalPtr& journal, bool deferred)
{
    sequence_->continueWorkspaceCloseSequence(journal, deferred);
}
void WindowOperations::finishWorkspaceCloseSequence(const JournalPtr& journal)
{
    sequence_->finishWorkspaceCloseSequence(journal);
}
void WindowOperations::closeFullScreenWorkspace(
    const ManagedWorkspaceTask& workspace, const JournalPtr& journal)
{
    exit_->closeFullScreenWorkspace(workspace, journal);
}
void WindowOperations::closeJournalWindow(const JournalPtr& journal, qsizetype index)
{
    journalCloser_->closeJournalWindow(journal, index);
}
bool WindowOperations::isSuperseded(const JournalPtr& journal)
{
    return sequence_->isSuperseded(journal);
}
void WindowOperations::renewWorkspaceCloseSequenceID()
{
    sequence_->renewWorkspaceCloseSequenceID();
}

// --- bulk close and the file manager restart -------------------------------------------------------

void WindowOperations::confirmBulkCloseOperation(BulkCloseScope scope, const std::optional<PidSet>& filter)
{
    // An absent filter and an empty set are different values, and both are passed on as they are.
    // Keep them apart when calling: no filter is not the same request as a filter naming no
    // process.
    bulk_->confirmBulkCloseOperation(scope, filter);
}
void WindowOperations::performBulkCloseOperation(BulkCloseScope scope, const std::optional<PidSet>& filter)
{
    bulk_->performBulkCloseOperation(scope, filter);
}
void WindowOperations::closeTabsOfProcesses(const PidSet& processes)
{
    bulk_->closeTabsOfProcesses(processes);
}
void WindowOperations::closeAllTabs()
{
    bulk_->closeAllTabs();
}
void WindowOperations::restartFinder()
{
    finder_->restartFinder();
}
void WindowOperations::recordRuntimeIssue(const QString& title, const QString& detail)
{
    // Filled by position, so this relies on the field order of tracking::RuntimeIssue. The
    // Workspaces constructor gives only title and detail and leaves the two flags at their
    // defaults.
    tracking_.recordIssue({ title, detail, false, true });
}

// --- taskbar blacklist ----------------------------------------------------------------------------

void WindowOperations::addToTaskbarBlacklist(const QString& name)
{
    // Rules about names belong in TaskbarBlacklist, not here: taskbarBlacklist() hands out the
    // same object, and edits made through it do not pass this method.
    blacklist_->addToTaskbarBlacklist(name);
}
void WindowOperations::removeFromTaskbarBlacklist(const QString& name)
{
    blacklist_->removeFromTaskbarBlacklist(name);
}

} // namespace deze::workspaces
