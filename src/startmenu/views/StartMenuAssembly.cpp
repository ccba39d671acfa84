/*
 * Joins the Start Menu's widgets to the services the program passes in, mostly by forwarding
 * calls. build() makes the view and names the assembly as its content, which gives the view a way
 * back to fillListColumn() and placesColumn(). fillListColumn() installs the list column first and
 * then puts the search widgets into the areas that column has made. Two small host classes,
 * created anew for each menu, answer the favorites tree and the list column out of the same
 * Inputs. The search and the button behaviour are single members shared by the menus built here.
 * Hosts and widgets keep references to the assembly, so it has to outlive them.
 */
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
#include "startmenu/views/AppButtonsBehaviorView.h"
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

// What the favorites tree of one menu reaches: the launchers' favorites and icons, the badges,
// and the menu's own dismissal.
class StartMenuAssembly::Favorites final : public FavoritesTreeHost {
public:
    // The order of the members matters: editor_ is declared before dismiss_, so editFavorites()
    // copies `dismiss` before the last initializer moves it away. Swapping the two declarations
    // would hand the editor an emptied function, and the menu would stay open behind the Settings
    // window.
    Favorites(StartMenuAssembly& assembly, std::function<void()> dismiss)
        : in_(assembly.in_), editor_(assembly.editFavorites(dismiss)), dismiss_(std::move(dismiss))
    { }

    FavoritesTree::ChildIndex children() override
    {
        return in_.launchers.favorites().sortedChildrenByParent();
    }
    // Both tests go by the favorite's name, not its id, so two favorites of the same name get the
    // same answer.
    bool badged(const StartFavorite& favorite) override
    {
        return in_.tracking.notificationBadges().badgedNames().contains(favorite.name)
            && tracking::showsAttentionIndicator(in_.model, favorite.name);
    }
    // Works in two steps: the favorite yields a key, and the key yields the picture. Either step
    // may come up empty, and a favorite without a key never reaches the image lookup.
    std::optional<QImage> localIcon(const StartFavorite& favorite) override
    {
        auto& local = in_.launchers.localIcons();
        const auto key = local.quicklyLaunchItemIdentifier(favorite);
        return key ? local.quicklyLaunchLocalIconImage(*key) : std::nullopt;
    }
    std::optional<QImage> quicklyLaunchIcon(const QString& id) override
    {
        const auto item = in_.launchers.items().quicklyLaunchItem(id);
        return item ? std::optional(item->icon) : std::nullopt;
    }
    // The icon is looked up by location, so the identifier is resolved to a URL first; an
    // application the workspace can't find has no icon here.
    std::optional<QImage> applicationIcon(const QString& bundleIdentifier) override
    {
        const auto url = in_.platform.workspace.urlForApplication(bundleIdentifier);
        if (!url)
            return std::nullopt;
        return in_.tracking.appIcons().applicationIconForURL(*url, bundleIdentifier, std::nullopt);
    }
    QImage symbol(const QString& symbol) override
    {
        return appearance::Glyphs::image(symbol, 20, appearance::GlyphWeight::Regular, Qt::white, 2.0);
    }
    // The pair is the name to show and the text saying why the application can't be used. Quickly
    // Launch entries are looked up by the favorite's value, applications by bundle identifier. Any
    // other kind, an "app" without an identifier, or a Quickly Launch item that is gone gives
    // nullopt.
    std::optional<std::pair<QString, QString>> application(const StartFavorite& favorite) override
    {
        launchers::QuicklyLaunchItems& items = in_.launchers.items();
        if (favorite.kind == u"quicklyLaunch") {
            const auto item = items.quicklyLaunchItem(favorite.value);
            if (!item)
                return std::nullopt;
            return std::pair(item->name, items.unavailableReason(item->id));
        }
        if (favorite.kind != u"app" || !favorite.bundleIdentifier)
            return std::nullopt;
        const auto role = launchers::RoleApplication::resolve(
            in_.platform.workspace, *favorite.bundleIdentifier, favorite.name);
        return std::pair(role.name, role.unavailable);
    }
    void open(const StartFavorite& favorite) override { in_.launchers.runner().openStartFavorite(favorite); }
    bool hasFavorite(const QString& id) override
    {
        return std::ranges::any_of(
            in_.model.startFavorites(), [&](const StartFavorite& f) { return f.id == id; });
    }
    void moveBefore(const QString& dragged, const QString& before) override
    {
        in_.launchers.favorites().moveStartFavorite(dragged, before);
    }
    // The launchers' call takes a list of ids, so the single dragged one is wrapped in braces.
    void moveInto(const QString& dragged, const QString& folder) override
    {
        in_.launchers.favorites().moveFavorites({ dragged }, folder);
    }
    void dismiss() override
    {
        if (dismiss_)
            dismiss_();
    }
    launchers::LaunchListMoves* lists() override { return &in_.lists; }
    bool offersEditor() const override { return true; }
    void editFavorites() override { editor_(); }

private:
    Inputs& in_;
    std::function<void()> editor_;
    std::function<void()> dismiss_;
};

// What the list column of one menu reaches: the running applications, the recents, the
// favorites' tree and editor, and the Running and Recents lists.
class StartMenuAssembly::ListColumn final : public StartMenuListColumnHost {
public:
    ListColumn(StartMenuAssembly& assembly, std::function<void()> dismiss)
        : assembly_(assembly), editor_(assembly.editFavorites(dismiss))
    { }

    QList<RunningApplicationTicks::Application> runningApplications() override
    {
        return assembly_.in_.workspaces.windowOperations().bulkClose().startMenuRunningApplications();
    }
    void clearRecents() override { assembly_.in_.launchers.recents().clearRecents(); }
    bool offersEditor() const override { return true; }
    void editFavorites() override { editor_(); }
    // Each tree gets a Favorites host of its own and owns it through the unique_ptr. The dismissal
    // comes from the owning view's actions, so choosing a favorite closes the menu the tree stands
    // in and no other.
    QWidget* favoritesTree(StartMenuView& owner, QWidget* parent) override
    {
        return new FavoritesTreeView(
            assembly_.in_.model, std::make_unique<Favorites>(assembly_, owner.actions().dismiss), parent);
    }
    // Called from the list column's constructor once its areas exist. The assembly passes itself
    // as the running panel's host; that base is private, and the conversion compiles here only
    // because a nested class has access to it.
    void fillLists(StartMenuListColumn& lists, StartMenuView& owner) override
    {
        Inputs& in = assembly_.in_;
        StartMenuRunningPanel::install(
            in.model, owner, lists, { .running = &in.running, .host = &assembly_ });
        StartMenuRecentRows::install(in.model, owner, lists.recentRows(), &in.running);
    }

private:
    StartMenuAssembly& assembly_;
    std::function<void()> editor_;
};

// The later members are built from in_, not from `inputs`, which has been moved from by then. This
// needs in_ to stay the first data member in the header.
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
        // Compares whole paths and takes the first match, so the same application written with
        // another spelling of its path falls through to the file name below.
        for (const auto& app : search_.catalogue().searchableApplications())
            if (app.path == path)
                return app.name;
        // Only the last suffix is cut: "/Tools/My.Editor.app" becomes "My.Editor", where
        // baseName() would give just "My".
        return QFileInfo(path).completeBaseName();
    };
    QObject::connect(&in_.tracking.iconCaches(), &appearance::IconCaches::cleared, &search_.catalogue(),
        [this] { search_.dropRowIcons(); });
}

// May be called repeatedly: the version text is copied, and the services are passed as references
// or pointers. Whether compositing is available is asked once per menu, here. `dismiss` ends up in
// the view's actions, from where fillListColumn() copies it for the hosts.
QWidget* StartMenuAssembly::build(std::function<void()> dismiss, QWidget* parent)
{
    StartMenuViewServices view { .scheduler = in_.platform.scheduler,
        .clock = in_.platform.clock,
        .requests = in_.requests,
        .versionText = in_.versionText,
        .compositing = in_.platform.panelWindows.compositingAvailable(),
        .startButtonFaces = in_.startButtonFaces,
        .search = &search_,
        .content = this };
    return new StartMenuView(in_.model, std::move(view), { .dismiss = std::move(dismiss) }, parent);
}

std::optional<QImage> StartMenuAssembly::themeImage(const QString& key) const
{
    return in_.tracking.appIcons().customIcons().themeIconImage(key);
}

// The callback is optional. Without one the menu is left as it came, since calling an empty
// std::function would throw.
void StartMenuAssembly::fillBulkCloseMenu(QMenu& menu, const PidSet& processes)
{
    if (in_.fillBulkCloseMenu)
        in_.fillBulkCloseMenu(menu, processes);
}

void StartMenuAssembly::openActivityMonitor()
{
    places_.openApplication(PlacesActions::activityMonitorIdentifier);
}

// Asks about the same identifier that openActivityMonitor() opens, so the reason shown and the
// application opened can't drift apart.
QString StartMenuAssembly::activityMonitorUnavailable()
{
    return places_.unavailableReason(PlacesActions::activityMonitorIdentifier);
}

QWidget* StartMenuAssembly::placesColumn(StartMenuView& menu, QWidget* column)
{
    return new StartMenuPlacesColumn(in_.model, menu, places_, column, &in_.commands);
}

// install() has to come first, because the search widgets go into the search and results areas of
// the column it returns. The host passed in belongs to that column from then on.
void StartMenuAssembly::fillListColumn(StartMenuView& menu, QWidget& column)
{
    auto& listColumn = StartMenuListColumn::install(
        in_.model, menu, column, std::make_unique<ListColumn>(*this, menu.actions().dismiss));
    hostApplicationSearch(menu, listColumn);
}

void StartMenuAssembly::openApplication(const QString& path)
{
    in_.tracking.periphery().opening.openApplicationAtURL(path, std::nullopt);
}

void StartMenuAssembly::openMacOSLauncher()
{
    in_.tracking.periphery().appFolder.openMacOSLauncher();
}

void StartMenuAssembly::openUserApplicationsFolder()
{
    if (!openFolder(appButtons_.userApplicationsFolder()))
        QApplication::beep();
}

// Opens the first built-in folder that exists and isn't the user's own, then stops. With folders
// A, the user's and B, where A is missing, A fails in openFolder(), the user's is skipped and B
// opens. When none is left nothing happens, without the beep the user's folder gives.
void StartMenuAssembly::openApplicationsFolder()
{
    for (const auto& folder : appButtons_.builtInFolders())
        if (folder != appButtons_.userApplicationsFolder() && openFolder(folder))
            return;
}

QImage StartMenuAssembly::icon(const QString& path)
{
    return in_.tracking.appIcons().applicationIconForURL(path, std::nullopt, std::nullopt);
}

// False means the path doesn't exist and nothing was asked of the system; both callers rely on
// that to beep or to try the next folder. True says only that an open was requested.
bool StartMenuAssembly::openFolder(const QString& path)
{
    if (!QFileInfo::exists(path))
        return false;
    // fromLocalFile() keeps characters such as "#" or "?" as part of the path; a QUrl parsed from
    // the plain string would read them as the start of a fragment or query.
    in_.platform.workspace.openUrl(QUrl::fromLocalFile(path));
    in_.tracking.periphery().opening.activateFinderSoon();
    return true;
}

// Relies on the layouts that emptyArea() gives the column's search and results areas; with an area
// lacking a layout, the addWidget() calls would go through a null pointer.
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
    auto* buttons = new StartMenuApplicationButtons(in_.model, menu, appButtons_, *this, row);
    const bool fieldFirst = StartMenuLocation { in_.model.taskbarLocation() }.startAtRightSide();
    // The stretch goes with the field, not with the position: the field always has 1 and takes the
    // spare width, the buttons have 0 and keep their own. With the start button at the right the
    // row is field (1), buttons (0); otherwise buttons (0), field (1). The casts give both
    // branches of the conditional one common pointer type.
    rowLayout->addWidget(fieldFirst ? static_cast<QWidget*>(field) : buttons, fieldFirst ? 1 : 0);
    rowLayout->addWidget(fieldFirst ? static_cast<QWidget*>(buttons) : field, fieldFirst ? 0 : 1);
    area->addWidget(row);
    list.searchResults().layout()->addWidget(
        new SearchResultsList(in_.model, menu, search_, &list.searchResults()));
}

// The returned function holds the Requests object by reference and its own copy of `dismiss`, not
// `this`. An empty `dismiss` is allowed and only skips the closing step.
std::function<void()> StartMenuAssembly::editFavorites(std::function<void()> dismiss)
{
    // The menu goes at once, not with its close animation, before the editor shows.
    return [&requests = in_.requests, dismiss = std::move(dismiss)] {
        if (dismiss)
            dismiss();
        requests.showSettingsTab(shell::LaunchListTab::favorites);
    };
}

// The sheet works on the same appButtons_ that the menus' buttons are given, not on a copy.
QWidget* StartMenuAssembly::appButtonsBehaviorSheet(std::function<void()> close, QWidget* parent)
{
    return new AppButtonsBehaviorView(appButtons_, std::move(close), parent);
}

} // namespace deze::startmenu
