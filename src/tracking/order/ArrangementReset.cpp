/*
 * Clears the user's arrangement in the model, in a light and a full form that share one helper for
 * the order and the ungrouping marks. Both announce the change once their values are reset, so
 * listeners see the finished state.
 */
#include "tracking/order/ArrangementReset.h"

#include "model/AppModel.h"
#include "platform/Defaults.h"
#include "tracking/RefreshCycle.h"
#include "tracking/grouping/CustomGroups.h"
#include "tracking/icons/IconReloads.h"
#include "tracking/refresh/TaskbarRefreshes.h"

namespace deze::tracking {

namespace {
void forgetOrderAndUngrouping(AppModel& model)
{
    model.set(setting::taskOrder, QStringList());
    model.set(setting::forcedUngroupedWindows, StringSet());
    model.set(state::forcedParentGroupPIDs, PidSet());
    // The stored order is removed outright, while the ungrouping marks are persisted as they now
    // stand, so they must be emptied before this point.
    model.removeStoredValue(SettingId::taskOrder);
    model.persist(SettingId::forcedUngroupedWindows);
}
} // namespace

void ArrangementReset::resetTaskOrderAndGrouping()
{
    auto& model = model_;
    model.set(state::liveTabColors, StringMap());
    model.set(state::manualLiveColorIDs, StringSet());
    forgetOrderAndUngrouping(model);
    model.announceChange();
}

void ArrangementReset::rebuildTaskbar()
{
    auto& model = model_;
    model.set(state::taskWidthOverrides, DoubleMap());
    model.set(setting::customGroupNames, StringMap());
    model.set(setting::customGroupIcons, StringMap());
    model.set(setting::customGroupMembers, StringMap());
    model.set(state::taskbarOverflowReturnLocked, false);
    model.set(state::taskbarLockedMainWindowIDs, StringSet());
    model.set(state::liveTabColors, StringMap());
    model.set(state::manualLiveColorIDs, StringSet());
    model.set(state::pendingWorkspaceTaskbarRestoreID, std::nullopt);
    emit cycle_.forgetWorkspaceTaskbarStates();
    forgetOrderAndUngrouping(model);
    model.defaultsDomain().remove(QStringLiteral("restartWorkspaceBackup"));
    // Must stay below the three resets of the group names, icons and members, so that the save
    // comes after the old groups are gone.
    customGroups_.saveCustomGroups();
    model.announceChange();
    // Empties the icon caches and draws the task icons again before the taskbar state is
    // reapplied, so that last step starts from the new icons.
    icons_.reloadApplicationIcons();
    refreshes_.reapplyTaskbarState();
}

} // namespace deze::tracking
