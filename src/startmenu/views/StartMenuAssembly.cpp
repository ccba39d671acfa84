#include "startmenu/views/StartMenuAssembly.h"

#include "appearance/Glyphs.h"
#include "appearance/IconCaches.h"
#include "launchers/Launchers.h"
#include "launchers/QuicklyLaunchItems.h"
#include "launchers/QuicklyLaunchLocalIcons.h"
#include "launchers/QuicklyLaunchRunner.h"
#include "launchers/RecentsList.h"
#include "launchers/RoleApplications.h"
#include "launchers/StartFavorites.h"
#include "model/AppModel.h"
#include "platform/PanelWindows.h"
#include "platform/Platform.h"
#include "platform/Workspace.h"
#include "shell/Requests.h"
#include "startmenu/StartMenuLocation.h"
#include "startmenu/StartMenuRunningApplications.h"
#include "startmenu/views/FavoritesTreeView.h"
#include "startmenu/views/FindAnythingField.h"
#include "startmenu/views/SearchFilesRow.h"
#include "startmenu/views/SearchResultsList.h"
#include "startmenu/views/StartMenuApplicationButtons.h"
#include "startmenu/views/StartMenuListColumn.h"
#include "startmenu/views/StartMenuPlacesColumn.h"
#include "startmenu/views/StartMenuRecentRows.h"
#include "startmenu/views/StartMenuRunningPanel.h"
#include "startmenu/views/StartMenuView.h"
#include "tracking/Tracking.h"
#include "tracking/actions/ApplicationOpening.h"
#include "tracking/actions/AttentionIndicators.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/refresh/NotificationBadges.h"
#include "tracking/utilities/Periphery.h"
#include "workspaces/WindowOperations.h"
#include "workspaces/Workspaces.h"
#include "workspaces/bulk/BulkClose.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLayout>
#include <QUrl>

#include <algorithm>

namespace deze::startmenu {

StartMenuAssembly::StartMenuAssembly(Inputs inputs)
    : in_(std::move(inputs)),
      places_(in_.model, in_.platform, in_.alerts, in_.tracking.periphery()),
      search_(in_.platform, in_.tracking.appIcons(), in_.tracking.periphery(), in_.catalogue),
      appButtons_(in_.model, in_.platform)
{
    appButtons_.displayName = [this](const QString& path) {
        // The name the catalogue knows the application by; a file elsewhere, or one asked for
        // before the catalogue is read, goes by its own.
        search_.catalogue().prepare();
        for (const auto& app : search_.catalogue().searchableApplications())
            if (app.path == path)
                return app.name;
        return QFileInfo(path).completeBaseName();
    };
    QObject::connect(&in_.tracking.iconCaches(), &appearance::IconCaches::cleared, &search_.catalogue(),
        [this] { search_.dropRowIcons(); });
}

QWidget* StartMenuAssembly::build(std::function<void()> dismiss, QWidget* parent)
{
    StartMenuViewServices view { .scheduler = in_.platform.scheduler,
        .clock = in_.platform.clock,
        .requests = in_.requests,
        .versionText = in_.versionText,
        .compositing = in_.platform.panelWindows.compositingAvailable(),
        .themeImage = [this](const QString& key) -> std::optional<QImage> {
            return in_.tracking.appIcons().customIcons().themeIconImage(key);
        },
        .startButtonFaces = in_.startButtonFaces,
        .fillListColumn = [this](StartMenuView& menu, QWidget& column) { fillListColumn(menu, column); },
        .search = &search_,
        .placesColumn = [this](StartMenuView& menu, QWidget* column) -> QWidget* {
            return new StartMenuPlacesColumn(in_.model, menu, places_, column, &in_.commands);
        } };
    return new StartMenuView(in_.model, std::move(view), { .dismiss = std::move(dismiss) }, parent);
}

void StartMenuAssembly::fillListColumn(StartMenuView& menu, QWidget& column)
{
    auto& listColumn = StartMenuListColumn::install(in_.model, menu, column,
        { .runningApplications
            = [this] { return in_.workspaces.windowOperations().bulkClose().startMenuRunningApplications(); },
            .clearRecents = [this] { in_.launchers.recents().clearRecents(); },
            .editFavorites = editFavorites(menu.actions().dismiss),
            .favoritesTree = [this](StartMenuView& owner, QWidget* list) -> QWidget* {
                return new FavoritesTreeView(in_.model, favoritesTreeServices(owner.actions().dismiss), list);
            },
            .fillLists =
                [this](StartMenuListColumn& lists, StartMenuView& owner) {
                    auto running = [this] { return &in_.running; };
                    StartMenuRunningPanel::install(in_.model, owner, lists,
                        { .actions = running,
                            .fillBulkCloseMenu = in_.fillBulkCloseMenu,
                            .openActivityMonitor = [this] {
                                places_.openApplication(PlacesActions::activityMonitorIdentifier);
                            } });
                    StartMenuRecentRows::install(in_.model, owner, lists.recentRows(), running);
                } });
    hostApplicationSearch(menu, listColumn);
}

bool StartMenuAssembly::openFolder(const QString& path)
{
    if (!QFileInfo::exists(path))
        return false;
    in_.platform.workspace.openUrl(QUrl::fromLocalFile(path));
    in_.tracking.periphery().opening.activateFinderSoon();
    return true;
}

void StartMenuAssembly::hostApplicationSearch(StartMenuView& menu, StartMenuListColumn& list)
{
    // The files row stands above the field; the application buttons stand beside it on the start
    // button's side.
    auto* area = list.searchArea().layout();
    area->addWidget(new SearchFilesRow(in_.model, menu, search_, &list.searchArea()));
    auto* row = new QWidget(&list.searchArea());
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(5);
    auto* field = new FindAnythingField(in_.model, menu, search_, row);
    auto* buttons = new StartMenuApplicationButtons(in_.model, menu, appButtons_,
        { .openApplication =
                [this](const QString& path) {
                    in_.tracking.periphery().opening.openApplicationAtURL(path, std::nullopt);
                },
            .openMacOSLauncher = [this] { in_.tracking.periphery().appFolder.openMacOSLauncher(); },
            .openUserApplicationsFolder =
                [this] {
                    if (!openFolder(appButtons_.userApplicationsFolder()))
                        QApplication::beep();
                },
            .openApplicationsFolder =
                [this] {
                    for (const auto& folder : appButtons_.builtInFolders())
                        if (folder != appButtons_.userApplicationsFolder() && openFolder(folder))
                            return;
                },
            .icon =
                [this](const QString& path) {
                    return in_.tracking.appIcons().applicationIconForURL(path, std::nullopt, std::nullopt);
                } },
        row);
    const bool fieldFirst = StartMenuLocation { in_.model.taskbarLocation() }.startAtRightSide();
    rowLayout->addWidget(fieldFirst ? static_cast<QWidget*>(field) : buttons, fieldFirst ? 1 : 0);
    rowLayout->addWidget(fieldFirst ? static_cast<QWidget*>(buttons) : field, fieldFirst ? 0 : 1);
    area->addWidget(row);
    list.searchResults().layout()->addWidget(
        new SearchResultsList(in_.model, menu, search_, &list.searchResults()));
}

FavoritesTreeServices StartMenuAssembly::favoritesTreeServices(std::function<void()> dismiss)
{
    launchers::Launchers& launchers = in_.launchers;
    FavoritesTreeServices services;
    services.children = [&launchers] { return launchers.favorites().sortedChildrenByParent(); };
    services.badged = [this](const StartFavorite& favorite) {
        return in_.tracking.notificationBadges().badgedNames().contains(favorite.name)
            && tracking::showsAttentionIndicator(in_.model, favorite.name);
    };
    services.icons.localIcon = [&launchers](const StartFavorite& favorite) -> std::optional<QImage> {
        auto& local = launchers.localIcons();
        const auto key = local.quicklyLaunchItemIdentifier(favorite);
        return key ? local.quicklyLaunchLocalIconImage(*key) : std::nullopt;
    };
    services.icons.quicklyLaunchIcon = [&launchers](const QString& id) -> std::optional<QImage> {
        const auto item = launchers.items().quicklyLaunchItem(id);
        return item ? std::optional(item->icon) : std::nullopt;
    };
    services.icons.applicationIcon = [this](const QString& bundleIdentifier) -> std::optional<QImage> {
        const auto url = in_.platform.workspace.urlForApplication(bundleIdentifier);
        if (!url)
            return std::nullopt;
        return in_.tracking.appIcons().applicationIconForURL(*url, bundleIdentifier, std::nullopt);
    };
    services.application
        = [this, &launchers](const StartFavorite& favorite) -> std::optional<std::pair<QString, QString>> {
        if (favorite.kind == u"quicklyLaunch") {
            const auto item = launchers.items().quicklyLaunchItem(favorite.value);
            if (!item)
                return std::nullopt;
            return std::pair(item->name, launchers.items().unavailableReason(item->id));
        }
        if (favorite.kind != u"app" || !favorite.bundleIdentifier)
            return std::nullopt;
        const auto role = launchers::RoleApplication::resolve(
            in_.platform.workspace, *favorite.bundleIdentifier, favorite.name);
        return std::pair(role.name, role.unavailable);
    };
    services.icons.symbol = [](const QString& symbol) {
        return appearance::Glyphs::image(symbol, 20, appearance::GlyphWeight::Regular, Qt::white, 2.0);
    };
    services.open
        = [&launchers](const StartFavorite& favorite) { launchers.runner().openStartFavorite(favorite); };
    services.hasFavorite = [this](const QString& id) {
        return std::ranges::any_of(
            in_.model.startFavorites(), [&](const StartFavorite& f) { return f.id == id; });
    };
    services.moveBefore = [&launchers](const QString& dragged, const QString& before) {
        launchers.favorites().moveStartFavorite(dragged, before);
    };
    services.moveInto = [&launchers](const QString& dragged, const QString& folder) {
        launchers.favorites().moveFavorites({ dragged }, folder);
    };
    services.lists = &in_.lists;
    services.editFavorites = editFavorites(dismiss);
    services.dismiss = std::move(dismiss);
    return services;
}

std::function<void()> StartMenuAssembly::editFavorites(std::function<void()> dismiss)
{
    // The menu goes at once, not with its close animation, before the editor shows.
    return [&requests = in_.requests, dismiss = std::move(dismiss)] {
        if (dismiss)
            dismiss();
        requests.showSettingsTab(shell::LaunchListTab::favorites);
    };
}

} // namespace deze::startmenu
