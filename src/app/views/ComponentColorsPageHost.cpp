/*
 * Serves the component colours page by passing its requests to the tracking, launcher, package and
 * catalogue services behind it. Most methods hand a call straight on; a few reshape the result
 * into the row types the page uses. The state it keeps itself is a cache of bundle identifiers by
 * application path, filled while the application list is built and emptied whenever the
 * catalogue's index changes.
 */
#include "app/views/ComponentColorsPageHost.h"

#include "launchers/QuicklyLaunchLocalIcons.h"
#include "settings/launchlist/LaunchEntries.h"
#include "tracking/actions/ApplicationOpening.h"

#include "appearance/LiveTabColors.h"
#include "launchers/Launchers.h"
#include "launchers/QuicklyLaunchItems.h"
#include "packages/IconPackImport.h"
#include "packages/PackageImportCommands.h"
#include "packages/views/IconPackExportSheet.h"
#include "platform/Workspace.h"
#include "shell/Requests.h"
#include "startmenu/ApplicationCatalogue.h"
#include "startmenu/commands/CustomButton.h"
#include "startmenu/commands/CustomCommands.h"
#include "tracking/Tracking.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/icons/WorkspaceIcons.h"
#include "tracking/refresh/TaskbarRefreshes.h"
#include "tracking/spaces/WorkspaceTitles.h"
#include "tracking/utilities/Periphery.h"

using namespace Qt::Literals::StringLiterals;

namespace deze::app {

namespace {
constexpr int iconPixels = 64;
}

ComponentColorsPageHost::ComponentColorsPageHost(Services services) : s_(services)
{
    // A new index may have moved or changed entries.
    QObject::connect(&s_.catalogue, &startmenu::ApplicationCatalogue::indexChanged, &s_.catalogue,
        [this] { ids_.clear(); });
}

void ComponentColorsPageHost::setLiveTabColor(
    const std::optional<QString>& color, const QString& taskID, bool reapply)
{
    // The colour is set in either case. With `reapply` false the taskbar is not refreshed here, so
    // a caller changing several colours can ask for it on the last one only.
    s_.tracking.liveTabColors().setLiveTabColor(color, taskID);
    if (reapply)
        s_.tracking.taskbarRefreshes().reapplyTaskbarState();
}

QImage ComponentColorsPageHost::genericApplicationIcon()
{
    return s_.tracking.appIcons().systemSymbol(u"app"_s, iconPixels);
}

QImage ComponentColorsPageHost::applicationIcon(const QString& path)
{
    return s_.tracking.appIcons().applicationIconForURL(path, std::nullopt, std::nullopt);
}

QImage ComponentColorsPageHost::allWindowsGlyphImage()
{
    return s_.tracking.periphery().allWindows.allWindowsGlyphImage();
}

QString ComponentColorsPageHost::workspaceDisplayTitle(const ManagedWorkspaceTask& workspace)
{
    return tracking::workspaceDisplayTitle(s_.model, workspace);
}

std::optional<std::pair<QString, QImage>> ComponentColorsPageHost::workspaceApplication(
    const ManagedWorkspaceTask& workspace)
{
    auto& icons = s_.tracking.workspaceIcons();
    const auto app = icons.runningApplicationForWorkspace(workspace);
    // No value means that no running application was found for the workspace. An application
    // without an icon still gives its name, with a null image, so callers must check the image
    // separately.
    if (!app)
        return std::nullopt;
    return std::pair { app->localizedName, icons.workspaceApplicationIcon(workspace).value_or(QImage()) };
}

QImage ComponentColorsPageHost::workspaceIcon()
{
    return s_.tracking.workspaceIcons().workspaceIcon();
}

QImage ComponentColorsPageHost::pivoSwitcherIconImage()
{
    return s_.launchers.items().pivoSwitcherIconImage();
}

QImage ComponentColorsPageHost::showDesktopIconImage()
{
    return s_.launchers.items().showDesktopIconImage();
}

QImage ComponentColorsPageHost::screenshotIconImage()
{
    return s_.launchers.items().screenshotIconImage();
}

std::optional<QImage> ComponentColorsPageHost::customButtonIconImage()
{
    return s_.commands.button().customButtonIconImage();
}

QList<appearance::InstalledApplicationEntry> ComponentColorsPageHost::installedApplications()
{
    // The first ask starts the scan off the main thread; the list fills when it ends.
    s_.catalogue.prepare();
    QList<appearance::InstalledApplicationEntry> entries;
    // Lists what the catalogue has at this moment, which may be nothing while the first scan runs.
    // watchInstalledApplications() tells the page when to ask again.
    for (const auto& app : s_.catalogue.searchableApplications()) {
        // The identifier is looked up once per path. A failed lookup is stored as an empty string,
        // so it is not repeated for each listing but only after the index has changed.
        auto id = ids_.constFind(app.path);
        if (id == ids_.constEnd())
            id = ids_.insert(app.path, s_.workspace.bundleIdentifierAt(app.path).value_or(QString()));
        entries.append({ .id = *id, .name = app.name, .path = app.path });
    }
    return entries;
}

void ComponentColorsPageHost::watchInstalledApplications(
    const QObject* context, std::function<void()> changed)
{
    // The connection ends when `context` is destroyed, so `changed` may use what lives as long as
    // that object. Qt calls slots in the order they were connected, so the constructor's clearing
    // of the identifiers comes first and a list rebuilt from `changed` looks them up anew.
    QObject::connect(&s_.catalogue, &startmenu::ApplicationCatalogue::indexChanged, context,
        [changed = std::move(changed)] {
            // An empty function is accepted and ignored; calling it would throw.
            if (changed)
                changed();
        });
}

bool ComponentColorsPageHost::confirmApplyPackageColors(const QString& packName)
{
    return s_.iconPackImport.confirmApplyPackageColors(packName);
}

void ComponentColorsPageHost::importPackageOrPreset(std::function<void()> completion)
{
    // The choice is made in the import commands, and `completion` is passed on to them, not called
    // here.
    s_.imports.choosePackageOrPresetFile(std::nullopt, completion);
}

void ComponentColorsPageHost::openPackageEditor()
{
    s_.requests.showSettingsTab(shell::LaunchListTab::packager);
}

bool ComponentColorsPageHost::exportIconPackage()
{
    return s_.exportSheet.present();
}

QList<appearance::LaunchEntryRow> ComponentColorsPageHost::launchEntries()
{
    // Copies the fields the page needs into its own row type, so the rows are a snapshot: later
    // changes to the entries show only after another call.
    QList<appearance::LaunchEntryRow> rows;
    for (const settings::LaunchEntry& entry : s_.launchEntries.launchEntries())
        rows.append({ .id = entry.id,
            .name = entry.name,
            .iconLoader = entry.iconLoader,
            .favoriteIDs = entry.favoriteIDs,
            .inQuicklyLaunch = entry.inQuicklyLaunch });
    return rows;
}

void ComponentColorsPageHost::saveQuicklyLaunchLocalIcon(const QImage& image, const QString& key)
{
    // Saving goes through the application-opening service, while removal below goes directly to
    // the local icon store. The same key must be used for both.
    s_.opening.saveQuicklyLaunchLocalIcon(image, key);
}

void ComponentColorsPageHost::removeQuicklyLaunchLocalIcon(const QString& key)
{
    s_.launchers.localIcons().removeQuicklyLaunchLocalIcon(key);
}

} // namespace deze::app
