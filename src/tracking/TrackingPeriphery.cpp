// The tracking component's operations on applications, scripts and the Trash; the work is done
// by the objects of Periphery.
#include "tracking/Tracking.h"

#include "model/AppModel.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/order/WorkspaceTaskItems.h"
#include "tracking/utilities/MissingAppReport.h"
#include "tracking/utilities/Periphery.h"

namespace deze::tracking {

Periphery& Tracking::periphery()
{
    if (!periphery_) {
        periphery_ = std::make_unique<Periphery>(model_, platform_, alerts_);
        periphery_->hues.announceChange = [this] { model_.announceChange(); };
        periphery_->allWindows.makeWorkspaceTaskItem = [this](const ManagedWorkspaceTask& workspace) {
            return workspaceTaskItems().makeWorkspaceTaskItem(workspace);
        };
    }
    return *periphery_;
}

void Tracking::openApplicationAtURL(const QString& bundlePath, const std::optional<QString>& bundleIdentifier)
{
    periphery().opening.openApplicationAtURL(bundlePath, bundleIdentifier);
}

void Tracking::openApplicationWithBundleIdentifier(const QString& bundleIdentifier)
{
    periphery().opening.openApplicationWithBundleIdentifier(bundleIdentifier);
}

void Tracking::activateRunningApplication(const QString& bundleIdentifier)
{
    periphery().opening.activateRunningApplication(bundleIdentifier);
}

void Tracking::activateFinderSoon()
{
    periphery().opening.activateFinderSoon();
}

void Tracking::raiseFocusedWindowOfApplication(const QString& bundleIdentifier)
{
    periphery().opening.raiseFocusedWindowOfApplication(bundleIdentifier);
}

bool Tracking::axWindowHasSheet(const platform::AXElement& window)
{
    return periphery().opening.axWindowHasSheet(window);
}

bool Tracking::isSameNonFullScreenWindow(const platform::AXElement& candidate,
    const platform::AXElement& target, std::optional<std::uint32_t> windowNumber)
{
    return periphery().opening.isSameNonFullScreenWindow(candidate, target, windowNumber);
}

void Tracking::removeAllQuicklyLaunchLocalIcons()
{
    periphery().opening.removeAllQuicklyLaunchLocalIcons();
}

void Tracking::addGroupToFavorites(const RunningAppGroup& group)
{
    periphery().opening.addGroupToFavorites(group);
}

void Tracking::runAppleScriptForApplication(
    const QString& bundleIdentifier, const QString& commands, const QStringList& values)
{
    periphery().scripts.runAppleScriptForApplication(bundleIdentifier, commands, values);
}

void Tracking::openTrashFolder()
{
    periphery().scripts.openTrashFolder();
}

void Tracking::showTrashInfoWindow()
{
    periphery().scripts.showTrashInfoWindow();
}

void Tracking::confirmAndEmptyTrash()
{
    periphery().scripts.confirmAndEmptyTrash();
}

void Tracking::searchInFinder(const QString& query)
{
    periphery().scripts.searchInFinder(query);
}

void Tracking::checkTrashContents()
{
    periphery().scripts.checkTrashContents();
}

void Tracking::openNewWindowOfApplication(const std::optional<QString>& bundleIdentifier, qint32 pid)
{
    periphery().newWindows.openNewWindowOfApplication(bundleIdentifier, pid);
}

void Tracking::openNewTabOfApplication(const TaskList& tasks, qint32 pid)
{
    periphery().newWindows.openNewTabOfApplication(tasks, pid);
}

std::optional<QString> Tracking::writeMissingAppReport()
{
    return MissingAppReport(*this).writeMissingAppReport();
}

std::optional<RunningAppGroup> Tracking::allWindowsGroup()
{
    return periphery().allWindows.allWindowsGroup();
}

double Tracking::customGroupIconHue(const QString& groupIdentifier)
{
    return periphery().hues.customGroupIconHue(groupIdentifier);
}

void Tracking::advanceCustomGroupIconHue(const QString& groupIdentifier)
{
    periphery().hues.advanceCustomGroupIconHue(groupIdentifier);
}

void Tracking::openMacOSLauncher()
{
    periphery().appFolder.openMacOSLauncher();
}

void Tracking::performAppFolderBehavior()
{
    periphery().appFolder.performAppFolderBehavior();
}

void Tracking::openUserApplicationsFolder()
{
    periphery().appFolder.openUserApplicationsFolder();
}

void Tracking::openMissionControl()
{
    periphery().dock.openMissionControl();
}

} // namespace deze::tracking
