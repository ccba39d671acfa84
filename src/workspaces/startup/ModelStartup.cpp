#include "workspaces/startup/ModelStartup.h"

#include "model/AppModel.h"
#include "platform/Accessibility.h"
#include "platform/Defaults.h"
#include "platform/Platform.h"
#include "platform/ProcessScheduling.h"
#include "platform/SessionEvents.h"
#include "platform/Workspace.h"
#include "tracking/Tracking.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/actions/Permissions.h"
#include "tracking/grouping/CustomGroups.h"
#include "tracking/order/DraggedEntries.h"
#include "tracking/refresh/RefreshStages.h"
#include "workspaces/Workspaces.h"

#include <QFileInfo>

namespace deze::workspaces {

namespace {
const QString grantRestartNotification = QStringLiteral("dezeAccessibilityGrantedRestartRequested");
const QString setupPendingKey = QStringLiteral("dezePermissionSetupPending");
const QString setupPresentedKey = QStringLiteral("dezePermissionSetupWasPresented");

// The permission onboarding's flags as the installation left them in the user defaults.
bool isPermissionSetupPending(const platform::DefaultsDomain& defaults, bool newOnboarding)
{
    return newOnboarding && defaults.boolValue(setupPendingKey).value_or(false);
}

// A pending set-up that was presented once and is no longer needed (the permission is there)
// is forgotten.
bool shouldPresentPermissionSetup(platform::DefaultsDomain& defaults, bool newOnboarding, bool trusted)
{
    if (!newOnboarding)
        return false;
    const bool pending = defaults.boolValue(setupPendingKey).value_or(false);
    if (pending && trusted && defaults.boolValue(setupPresentedKey).value_or(false)) {
        defaults.remove(setupPendingKey);
        defaults.remove(setupPresentedKey);
        (void)defaults.synchronize();
        return false;
    }
    return pending;
}
} // namespace

ModelStartup::~ModelStartup()
{
    disconnectObservers();
}

void ModelStartup::startModelObservers()
{
    auto& model = ws_.model();
    auto& platform = ws_.platform();
    migrateQuicklyLaunchLocalIcons();
    ws_.clearForcedUngroupedWindows();

    const bool trusted = platform.accessibility.isProcessTrusted();
    model.set(state::accessibilityTrusted, trusted);
    model.set(state::accessibilityWasMissingAtStartup, !trusted);
    auto& defaults = model.defaultsDomain();
    const bool newOnboarding = !usesOlderPermissionFlow();
    const bool setupPending = isPermissionSetupPending(defaults, newOnboarding)
        && shouldPresentPermissionSetup(defaults, ws_.tracking().permissions().usesNewPermissionOnboarding(),
            model.accessibilityTrusted());
    if (!model.accessibilityTrusted() || setupPending)
        requestAccessibilityAtStartup();

    // A second start replaces the observers instead of adding a second set.
    disconnectObservers();
    registerObservers();

    ws_.rescheduleRefreshTimers();

    model.set(state::runningApps, TaskList());
    ws_.tracking().refreshStages().refreshTabTimestamps();
    model.set(state::scannedRunningApps, std::nullopt);
    model.set(state::initialWindowListReady, false);

    startupRefreshTask_.cancel();
    startupRefreshTask_ = ws_.after(0, [this] { runStartupRefresh(); });
}

void ModelStartup::registerObservers()
{
    auto& workspace = ws_.platform().workspace;
    auto& session = ws_.platform().sessionEvents;
    using platform::RunningApplication;
    using platform::Workspace;
    // Each reaction runs on a later turn of the main loop, one after another.
    auto plain = [this](bool activated) {
        return [this, activated](const RunningApplication&) {
            ws_.later([this, activated] { handleWorkspaceApplicationNotification(activated, std::nullopt); });
        };
    };
    // A new process has never been scanned: it counts as changed, or the refresh that only looks
    // at changed processes would pass it by until something else marks it.
    observers_.push_back(QObject::connect(
        &workspace, &Workspace::applicationLaunched, &ws_, [this](const RunningApplication& app) {
            const qint32 pid = app.pid;
            ws_.later([this, pid] {
                if (pid > 0)
                    ws_.tracking().applicationObservers().markDirty({ pid });
                handleWorkspaceApplicationNotification(false, std::nullopt);
            });
        }));
    observers_.push_back(QObject::connect(
        &workspace, &Workspace::applicationTerminated, &ws_, [this](const RunningApplication& app) {
            const std::optional<qint32> pid = app.pid > 0 ? std::optional<qint32>(app.pid) : std::nullopt;
            ws_.later([this, pid] { handleWorkspaceApplicationNotification(false, pid); });
        }));
    observers_.push_back(QObject::connect(&workspace, &Workspace::applicationActivated, &ws_, plain(true)));
    observers_.push_back(QObject::connect(&workspace, &Workspace::applicationHidden, &ws_, plain(false)));
    observers_.push_back(QObject::connect(&workspace, &Workspace::applicationUnhidden, &ws_, plain(false)));

    ws_.refreshManagedWorkspaceTasks();

    observers_.push_back(QObject::connect(&workspace, &Workspace::activeSpaceChanged, &ws_,
        [this] { ws_.later([this] { handleActiveSpaceChange(); }); }));
    auto reason = [this](const char* name, bool inactive) {
        return [this, name, inactive] {
            ws_.later([this, name, inactive] { updateInactiveReason(QString::fromLatin1(name), inactive); });
        };
    };
    using platform::SessionEvents;
    observers_.push_back(
        QObject::connect(&session, &SessionEvents::screensDidSleep, &ws_, reason("display", true)));
    observers_.push_back(
        QObject::connect(&session, &SessionEvents::screensDidWake, &ws_, reason("display", false)));
    observers_.push_back(
        QObject::connect(&session, &SessionEvents::sessionDidResignActive, &ws_, reason("session", true)));
    observers_.push_back(
        QObject::connect(&session, &SessionEvents::sessionDidBecomeActive, &ws_, reason("session", false)));
    sessionObservers_.push_back(
        QObject::connect(&session, &SessionEvents::screenSaverStarted, &ws_, reason("screensaver", true)));
    sessionObservers_.push_back(
        QObject::connect(&session, &SessionEvents::screenSaverStopped, &ws_, reason("screensaver", false)));
}

void ModelStartup::disconnectObservers()
{
    for (auto& c : observers_)
        QObject::disconnect(c);
    for (auto& c : sessionObservers_)
        QObject::disconnect(c);
    observers_.clear();
    sessionObservers_.clear();
}

void ModelStartup::stop()
{
    disconnectObservers();
    startupRefreshTask_.cancel();
}

void ModelStartup::migrateQuicklyLaunchLocalIcons()
{
    auto& model = ws_.model();
    auto icons = model.quicklyLaunchLocalIcons();
    const auto keys = icons.keys();
    for (const auto& key : keys) {
        if (!key.startsWith(QStringLiteral("custom:")))
            continue;
        const auto newKey = tracking::DraggedEntries::customLauncherID(key.mid(7));
        const auto value = icons.take(key);
        if (!icons.contains(newKey))
            icons.insert(newKey, value);
        model.set(setting::quicklyLaunchLocalIcons, icons);
    }
    // The older icon paths (`customQuicklyLaunchIconPaths`) stay until the launchers' icon store
    // exists to take them.
}

bool ModelStartup::usesOlderPermissionFlow()
{
    return ws_.options().legacyPermissionReset || !ws_.tracking().permissions().usesNewPermissionOnboarding();
}

void ModelStartup::requestAccessibilityAtStartup()
{
    if (usesOlderPermissionFlow()) {
        ws_.tracking().checkAccessibilityTrust();
        return;
    }
    ws_.tracking().showPermissionSetup(false);
}

void ModelStartup::runStartupRefresh()
{
    auto& model = ws_.model();
    model.set(state::accessibilityTrusted, ws_.platform().accessibility.isProcessTrusted());
    if (!model.accessibilityTrusted()) {
        model.set(state::runningApps, TaskList());
        ws_.tracking().refreshStages().refreshTabTimestamps();
        startupRefreshTask_ = ws_.after(2.0, [this] { runStartupRefresh(); });
        return;
    }
    if (usesOlderPermissionFlow() && model.accessibilityWasMissingAtStartup()
        && !model.accessibilityGrantRestartRequested()) {
        model.set(state::accessibilityGrantRestartRequested, true);
        model.notificationCenter().post(grantRestartNotification);
        return;
    }
    startupRefreshTask_ = ws_.after(0.5, [this] {
        auto& m = ws_.model();
        if (m.hasCompletedInitialRefresh())
            return;
        m.set(state::initialWindowListReady, true);
        ws_.tracking().refreshRunningApps({ .forceBadgeScan = true, .publish = true });
    });
}

void ModelStartup::handleWorkspaceApplicationNotification(bool activated, std::optional<qint32> terminatedPid)
{
    auto& model = ws_.model();
    auto& platform = ws_.platform();
    if (activated && model.heavyLoadMethodTwoEnabled())
        platform.processScheduling.useForegroundRole();
    if (terminatedPid)
        removeTasksOfProcess(*terminatedPid);
    if (model.taskbarIsHidden() || (model.expertPauseWhenDisplaySleeps() && model.systemIsInactive()))
        return;
    if (platform.clock.monotonicNow() < model.actionRefreshScanBlockedUntil())
        return;
    ws_.tracking().refreshRunningApps({ .allowSkipUnchanged = true, .dirtyOnly = true });
}

void ModelStartup::removeTasksOfProcess(qint32 pid)
{
    auto& model = ws_.model();
    StringSet ids;
    for (const auto& item : model.runningApps())
        if (item.processIdentifier == pid)
            ids.insert(item.id);
    if (ids.isEmpty())
        return;
    auto without = [&ids](TaskList list) {
        list.removeIf([&ids](const RunningAppItem& item) { return ids.contains(item.id); });
        return list;
    };
    model.set(state::runningApps, without(model.runningApps()));
    ws_.tracking().refreshStages().refreshTabTimestamps();
    if (model.scannedRunningApps())
        model.set(state::scannedRunningApps, without(*model.scannedRunningApps()));
    auto order = model.taskOrder();
    order.removeIf([&ids](const QString& id) { return ids.contains(id); });
    model.set(setting::taskOrder, order);
    auto members = model.customGroupMembers();
    members.removeIf([&ids](const auto& entry) { return ids.contains(entry.key()); });
    model.set(setting::customGroupMembers, members);
    model.set(setting::forcedUngroupedWindows, model.forcedUngroupedWindows() - ids);
    model.modify(state::liveTabColors, [&ids](StringMap& colors) {
        for (const auto& id : ids)
            colors.remove(id);
    });
    model.modify(state::manualLiveColorIDs, [&ids](StringSet& manual) { manual -= ids; });
    ws_.tracking().customGroups().pruneEmptyCustomGroups();
    model.persist(SettingId::taskOrder);
    ws_.tracking().saveCustomGroups();
    ws_.saveCurrentWorkspaceTaskbarState();
}

void ModelStartup::handleActiveSpaceChange()
{
    auto& model = ws_.model();
    const bool completeScanWanted
        = model.expertAttemptCompleteScansWhenSwitchingToWS() && model.desktopScanCycleInProgress();
    ws_.refreshManagedWorkspaceTasks();
    if (const auto current = ws_.currentWorkspace(); current && !current->isDesktopSpace)
        ws_.resolveWorkspaceTitle(*current);
    if (completeScanWanted && ws_.isCurrentWorkspaceNonDesktop())
        restoreLastGoodDesktopTasks();
    ws_.tracking().refreshRunningApps({ .allowSkipUnchanged = true, .publish = true });
}

void ModelStartup::restoreLastGoodDesktopTasks()
{
    auto& model = ws_.model();
    if (!model.expertAttemptCompleteScansWhenSwitchingToWS() || model.lastGoodDesktopRunningApps().isEmpty())
        return;
    const auto good = model.lastGoodDesktopRunningApps();
    model.set(state::runningApps, good);
    ws_.tracking().refreshStages().refreshTabTimestamps();
    model.set(state::scannedRunningApps, good);
    model.set(state::desktopScanAwaitingRedraw, false);
    model.set(state::desktopScanCycleInProgress, false);
    model.set(state::pendingWorkspaceSwitchID, std::nullopt);
}

void ModelStartup::updateInactiveReason(const QString& reason, bool inactive)
{
    auto& model = ws_.model();
    const bool wasInactive = model.systemIsInactive();
    model.modify(state::inactiveReasons, [&](StringSet& reasons) {
        if (inactive)
            reasons.insert(reason);
        else
            reasons.remove(reason);
    });
    model.set(state::systemIsInactive, !model.inactiveReasons().isEmpty());
    if (wasInactive && !model.systemIsInactive())
        ws_.tracking().refreshRunningApps({ .forceBadgeScan = true, .publish = true });
}

} // namespace deze::workspaces
