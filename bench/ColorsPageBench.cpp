/*
 * Measures the colours page at three levels: the row lists computed from the model, the whole view
 * built and painted, and the menus of its icon picker. Page assembles the page's objects over a
 * simulated platform and fills the model with windows, colours and workspaces, while PageHost and
 * MemoryImages answer from memory. Page is constructed before each timing loop, and views are
 * created inside the loops, so building and destroying a view counts but preparing the data does
 * not. A view must be gone before the Page it draws on.
 */
#include "QuietServices.h"
#include "appearance/AppColors.h"
#include "appearance/AppColorsHost.h"
#include "appearance/CustomIcons.h"
#include "appearance/IconCacheFiles.h"
#include "appearance/IconPacks.h"
#include "appearance/ImageCache.h"
#include "appearance/OwnApplicationIcon.h"
#include "appearance/StartButtonFaces.h"
#include "appearance/StartMenuCustomImage.h"
#include "appearance/page/ColorsPageRows.h"
#include "appearance/page/views/ApplicationWindowColorsView.h"
#include "appearance/views/CroppedImageChooser.h"
#include "appearance/views/NotificationBadgeIconPicker.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "appearance/views/TaskbarBackgroundImageManager.h"
#include "model/AppModel.h"
#include "platform/Paths.h"
#include "platform/sim/SimPlatform.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace deze;
using namespace Qt::StringLiterals;

namespace {

// An image cache held in a hash with no limit and no eviction: an image stays until it is removed
// or stored again under the same key.
class MemoryImages final : public appearance::ImageCache {
public:
    std::optional<QImage> cached(const QString& key) override
    {
        const auto it = images.constFind(key);
        // A missing key gives nullopt, so it stays distinct from a stored image that is null.
        return it == images.cend() ? std::nullopt : std::optional(*it);
    }
    void store(const QString& key, const QImage& image) override { images.insert(key, image); }
    void remove(const QString& key) override { images.remove(key); }
    QHash<QString, QImage> images;
};

// 300 desktop entries (a tenth of them twice, from a second folder), 100 windows of 50
// applications, 50 saved colours and 20 workspaces.
class PageHost final : public appearance::ColorsPageHost {
public:
    // Prepares the icon and the application list once, so the queries made during the timing only
    // hand out ready values.
    PageHost()
    {
        icon = QImage(64, 64, QImage::Format_ARGB32);
        icon.fill(Qt::darkCyan);
        for (int i = 0; i < 300; ++i)
            installed.append({ u"app%1.desktop"_s.arg(i), u"Application %1"_s.arg(i),
                u"/usr/share/applications/app%1.desktop"_s.arg(i) });
        // These 30 repeat identifiers from the first loop under another name and path: i = 3 gives
        // app30.desktop, "Old 3" and /opt/app3.desktop. The list then has 330 entries but 300
        // distinct identifiers, which gives the row code duplicates to deal with.
        for (int i = 0; i < 30; ++i)
            installed.append(
                { u"app%1.desktop"_s.arg(i * 10), u"Old %1"_s.arg(i), u"/opt/app%1.desktop"_s.arg(i) });
    }
    void setLiveTabColor(const std::optional<QString>&, const QString&, bool) override { }
    QImage genericApplicationIcon() override { return icon; }
    QImage applicationIcon(const QString&) override { return icon; }
    QImage allWindowsGlyphImage() override { return icon; }
    QString workspaceDisplayTitle(const ManagedWorkspaceTask& workspace) override { return workspace.name; }
    std::optional<std::pair<QString, QImage>> workspaceApplication(const ManagedWorkspaceTask&) override
    {
        return {};
    }
    QImage workspaceIcon() override { return icon; }
    QImage pivoSwitcherIconImage() override { return icon; }
    QImage showDesktopIconImage() override { return icon; }
    QImage screenshotIconImage() override { return icon; }
    std::optional<QImage> customButtonIconImage() override { return {}; }
    QList<appearance::InstalledApplicationEntry> installedApplications() override { return installed; }
    void watchInstalledApplications(const QObject*, std::function<void()>) override { }
    QList<appearance::LaunchEntryRow> launchEntries() override { return {}; }
    void saveQuicklyLaunchLocalIcon(const QImage&, const QString&) override { }
    void removeQuicklyLaunchLocalIcon(const QString&) override { }
    bool confirmApplyPackageColors(const QString&) override { return false; }
    void importPackageOrPreset(std::function<void()>) override { }
    bool exportIconPackage() override { return false; }
    bool packageEditorAvailable() override { return false; }
    void openPackageEditor() override { }

    // QImage shares its pixels between copies, so returning this from the icon queries copies no
    // picture data.
    QImage icon;
    QList<appearance::InstalledApplicationEntry> installed;
};

// The members depend on one another from top to bottom, and declaration order is also construction
// order. For example, faces needs own, which needs memory and files, and iconPicker needs chooser,
// which needs dialogs. Destruction runs the other way, so each object goes before those it was
// given.
struct Page {
    QTemporaryDir dir;
    sim::SimPlatform sim { dir.path() };
    AppModel model { sim.platform() };
    bench::ClosedAlerts alerts;
    bench::QuietRequests requests;
    bench::QuietColorsHost colorsHost;
    PageHost host;
    MemoryImages memory;
    // Has to stand above icons, files and startMenuImage, whose initialisers read it.
    QString support = sim.platform().paths.applicationSupport();
    appearance::CustomIcons icons { { model, alerts, support, {} } };
    appearance::IconCacheFiles files { support + u"/IconCache"_s };
    appearance::StartMenuCustomImage startMenuImage { support };
    appearance::OwnApplicationIcon own { memory, files, sim.platform().screens };
    appearance::StartButtonFaces faces { { model, icons, memory, files, startMenuImage, own,
        sim.iconFiles } };
    appearance::AppColors colors { model, icons, colorsHost };
    appearance::IconPacks packs {
        { .model = model, .customIcons = icons, .host = colorsHost, .clock = sim.platform().clock }
    };
    appearance::ColorsPageRows rows { { model, icons, colors, faces, sim.platform().workspace, host } };
    appearance::TabSystemColorPicker picker;
    bench::NoFileDialogs dialogs;
    appearance::CroppedImageChooser chooser { dialogs, QString() };
    appearance::DezeNotificationBadgeIconPicker iconPicker { alerts, chooser };
    appearance::TaskbarBackgroundImageManager backgrounds { alerts, dialogs };

    // `windowCount` windows of half as many applications.
    explicit Page(int windowCount = 100)
    {
        // The constructor body runs after all members exist; it creates the cache folder and then
        // fills the model.
        QDir().mkpath(support + u"/IconCache"_s);
        TaskList windows;
        StringMap live;
        StringSet manual;
        for (int i = 0; i < windowCount; ++i) {
            RunningAppItem w;
            w.id = u"w%1"_s.arg(i);
            w.name = u"Window %1"_s.arg(i);
            w.appName = u"Application %1"_s.arg(i / 2);
            // Integer division puts two neighbouring windows in one application: windows 4 and 5
            // both belong to app2.desktop, so 100 windows give 50 applications. An odd count
            // leaves the last application with one window.
            w.bundleIdentifier = u"app%1.desktop"_s.arg(i / 2);
            w.icon = host.icon;
            windows.append(w);
            // Every third window has a live colour and is also listed as manually coloured, under
            // the same identifier in both collections. With 100 windows that is 34 of them, w0 to
            // w99.
            if (i % 3 == 0) {
                live.insert(w.id, u"Custom:#3366FF"_s);
                manual.insert(w.id);
            }
        }
        // The collections are completed first and set once each, so the model never holds a
        // half-filled list.
        model.set(state::runningApps, windows);
        model.set(state::liveTabColors, live);
        model.set(state::manualLiveColorIDs, manual);
        StringMap saved;
        // Steps of 6 run from app0.desktop to app294.desktop, all within the 300 installed
        // identifiers. With 100 windows, nine of them (0 to 48) also belong to open applications;
        // the others are saved colours without a window.
        for (int i = 0; i < 50; ++i)
            saved.insert(u"app%1.desktop"_s.arg(i * 6), u"Green"_s);
        // A theme key kept in the same map as the application colours, which brings the map to 51
        // entries.
        saved.insert(u"deze.theme.screenshotIcon"_s, u"Red"_s);
        model.set(setting::defaultAppColors, saved);
        WorkspaceList spaces;
        // Space identifiers start at 1 while names start at "Desktop 0"; the even ten are desktop
        // spaces and the odd ten are not.
        for (int i = 0; i < 20; ++i)
            spaces.append({ .id = u"s%1"_s.arg(i),
                .spaceID = std::uint64_t(i + 1),
                .displayIdentifier = {},
                .name = u"Desktop %1"_s.arg(i),
                .isDesktopSpace = i % 2 == 0 });
        model.set(state::managedWorkspaceTasks, spaces);
    }
};

// One iteration computes all eight lists, so the time is their sum, without any widget work.
void ColorsPageLists(benchmark::State& state)
{
    Page page;
    for (auto _ : state) {
        benchmark::DoNotOptimize(page.rows.themeRows());
        benchmark::DoNotOptimize(page.rows.savedColorRows());
        benchmark::DoNotOptimize(page.rows.windowColorRows());
        benchmark::DoNotOptimize(page.rows.openApplicationRows());
        benchmark::DoNotOptimize(page.rows.customIconRows());
        benchmark::DoNotOptimize(page.rows.installedApplicationRows());
        benchmark::DoNotOptimize(page.rows.allWindowRows());
        benchmark::DoNotOptimize(page.rows.workspaceRows());
    }
}
BENCHMARK(ColorsPageLists)->Unit(benchmark::kMillisecond);

// Times one of the eight lists alone, so its share of the sum can be judged; it works through the
// 330 entries with their repeated identifiers.
void ColorsPageInstalledApplications(benchmark::State& state)
{
    Page page;
    for (auto _ : state)
        benchmark::DoNotOptimize(page.rows.installedApplicationRows());
}
BENCHMARK(ColorsPageInstalledApplications)->Unit(benchmark::kMillisecond);

// Collects the services from an existing Page and creates nothing of its own besides an empty
// cancel action. The Page must therefore outlive a view made from the result.
appearance::ApplicationWindowColorsView::Services viewServices(Page& page)
{
    return { .model = page.model,
        .page = { .model = page.model,
            .customIcons = page.icons,
            .iconPacks = page.packs,
            .colors = page.colors,
            .alerts = page.alerts,
            .host = page.host },
        .rows = page.rows,
        .requests = page.requests,
        .colorPicker = page.picker,
        .cancel = [] {},
        .scheduler = page.sim.platform().scheduler,
        .iconPicker = page.iconPicker,
        .backgroundImages = page.backgrounds };
}

// The page made, laid out at 1080 × 720 and painted once.
void ColorsPageFirstPaint(benchmark::State& state)
{
    Page page;
    for (auto _ : state) {
        appearance::ApplicationWindowColorsView view(viewServices(page));
        view.resize(1080, 720);
        // Grabbing renders the widget into a pixmap without a window being shown.
        benchmark::DoNotOptimize(view.grab());
    }
}
BENCHMARK(ColorsPageFirstPaint)->Unit(benchmark::kMillisecond);

// The whole column of about 200 rows (62 windows of 31 applications, the saved colours, the
// workspaces, the theme rows): every row made by scrolling to the end, then painted.
void ColorsPageWholeColumn(benchmark::State& state)
{
    Page page(62);
    int rows = 0;
    for (auto _ : state) {
        appearance::ApplicationWindowColorsView view(viewServices(page));
        view.resize(1080, 720);
        view.show();
        QScrollBar* bar = view.scrollArea()->verticalScrollBar();
        // Starting at -1 guarantees a first pass, and the loop ends when a pass adds no rows. With
        // counts of 20, 45 and 45, it runs for 20, runs for 45, then stops. The maximum is read
        // anew in each pass because the scroll range can grow as rows are added.
        for (int made = -1; made != view.builtRowCount();) {
            made = view.builtRowCount();
            QCoreApplication::processEvents();
            bar->setValue(bar->maximum());
        }
        // Taken on every iteration, so the counter reports the last view's rows and shows whether
        // the whole column was really built.
        rows = view.builtRowCount();
        benchmark::DoNotOptimize(view.grab());
    }
    state.counters["rows"] = rows;
}
BENCHMARK(ColorsPageWholeColumn)->Unit(benchmark::kMillisecond);

// The icon picker's menu: 404 emoji in their categories, the glyph catalogue and the entries.
void ColorsPageIconPickerMenu(benchmark::State& state)
{
    Page page;
    for (auto _ : state) {
        QMenu* menu = page.iconPicker.buildMenu([](const QImage&) {}, QColor(142, 142, 147));
        benchmark::DoNotOptimize(menu);
        // The caller owns the menu. Deleting it here keeps menus from piling up across iterations,
        // and its cost is part of the time.
        delete menu;
    }
}
BENCHMARK(ColorsPageIconPickerMenu)->Unit(benchmark::kMillisecond);

// One emoji category's menu shown and painted, as the pointer opens it.
void ColorsPageEmojiCategoryPaint(benchmark::State& state)
{
    Page page;
    QMenu* menu = page.iconPicker.buildMenu([](const QImage&) {}, std::nullopt);
    auto* emoji = menu->findChild<QMenu*>(u"badgeEmojiMenu"_s);
    QMenu* first = emoji ? emoji->actions().value(0)->menu() : nullptr;
    // Without a category menu there is nothing to paint, so the run is marked as an error and the
    // menu is released before the early return.
    if (!first) {
        state.SkipWithError("no emoji category");
        delete menu;
        return;
    }
    for (auto _ : state) {
        // The menu is never popped up, so it has to be given its fitting size before it is
        // painted.
        first->adjustSize();
        benchmark::DoNotOptimize(first->grab());
    }
    state.counters["items"] = static_cast<double>(first->actions().size());
    // The emoji menu was found among this menu's children, so it is deleted with it and needs no
    // deletion of its own.
    delete menu;
}
BENCHMARK(ColorsPageEmojiCategoryPaint)->Unit(benchmark::kMillisecond);

} // namespace
