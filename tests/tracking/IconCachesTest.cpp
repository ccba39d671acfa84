#include "TrackingFixture.h"

#include "appearance/IconCacheFiles.h"
#include "appearance/IconCaches.h"
#include "platform/sim/SimScreens.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/icons/IconReloads.h"
#include "tracking/icons/WorkspaceIcons.h"

#include <QDir>
#include <QFile>

namespace deze::test {
namespace {

using appearance::IconCacheFiles;

class IconCachesTest : public TrackingFixture {
protected:
    QString folder() { return tracking().iconCaches().cacheFiles().folder(); }
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QDir().mkpath(folder());
        QFile file(QDir(folder()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    bool exists(const QString& name) { return QFile::exists(QDir(folder()).filePath(name)); }
    // A second tracking component on the same model and desktop: what a restart reads back.
    std::unique_ptr<tracking::Tracking> restarted()
    {
        return std::make_unique<tracking::Tracking>(
            model(), platform(), alerts, requests, [](const tracking::RuntimeIssue&) {});
    }
    static QByteArray pixels(int size, uchar alpha, uchar colour)
    {
        QByteArray bytes;
        for (int i = 0; i < size * size; ++i)
            bytes.append(char(colour)).append(char(colour)).append(char(colour)).append(char(alpha));
        return bytes;
    }
};

TEST_F(IconCachesTest, FileNamesRoundTripThroughTheUrlSafeAlphabet)
{
    EXPECT_EQ(IconCacheFiles::iconCacheFileName(QStringLiteral("abc"), 512), u"YWJj.rgba2-512");
    const QString awkward = QStringLiteral("?\?>?\?\?é");
    const auto name = IconCacheFiles::iconCacheFileName(awkward, 512);
    EXPECT_TRUE(name.contains(u'-') && name.contains(u'_')) << name.toStdString();
    EXPECT_FALSE(name.contains(u'='));
    const auto back = IconCacheFiles::parseIconCacheFileName(name);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->first, awkward);
    EXPECT_EQ(back->second, 512);
    EXPECT_FALSE(IconCacheFiles::parseIconCacheFileName(QStringLiteral("!!!.rgba2-512")));
    EXPECT_FALSE(IconCacheFiles::parseIconCacheFileName(QStringLiteral("YWJj.rgba2-256")));
    EXPECT_FALSE(IconCacheFiles::parseIconCacheFileName(QStringLiteral("YWJj.rgba2-5x2")));
}

TEST_F(IconCachesTest, StartUpLoadsOnlyWholeBitmapsOfOurOwnKeys)
{
    const auto good = IconCacheFiles::iconCacheFileName(QStringLiteral("good"), 512);
    const auto small = IconCacheFiles::iconCacheFileName(QStringLiteral("small"), 256);
    const auto cut = IconCacheFiles::iconCacheFileName(QStringLiteral("cut"), 512);
    const auto foreign = IconCacheFiles::iconCacheFileName(QStringLiteral("foreign"), 512);
    const auto app = IconCacheFiles::iconCacheFileName(QStringLiteral("bundle-native-v9-org.example.x"), 512);
    writeFile(good, pixels(512, 200, 100));
    writeFile(small, pixels(256, 200, 100));
    writeFile(cut, pixels(512, 200, 100).left(1000));
    writeFile(foreign, pixels(512, 10, 250)); // the right length, but no premultiplied bitmap
    writeFile(app, pixels(512, 200, 100));
    writeFile(QStringLiteral("YWJj.raw-512"), "old");

    auto second = restarted();
    auto& icons = second->appIcons();
    ASSERT_TRUE(icons.cached(QStringLiteral("good")));
    const auto loaded = *icons.cached(QStringLiteral("good"));
    EXPECT_EQ(loaded.format(), QImage::Format_RGBA8888_Premultiplied);
    EXPECT_EQ(loaded.constScanLine(3)[0], 100);
    EXPECT_EQ(loaded.constScanLine(3)[3], 200);
    EXPECT_FALSE(icons.cached(QStringLiteral("small")));
    EXPECT_FALSE(icons.cached(QStringLiteral("cut")));
    EXPECT_FALSE(icons.cached(QStringLiteral("foreign")));
    EXPECT_FALSE(icons.cached(QStringLiteral("bundle-native-v9-org.example.x")));
    EXPECT_FALSE(exists(app));
    EXPECT_FALSE(exists(QStringLiteral("YWJj.raw-512")));
    EXPECT_TRUE(exists(small));

    // A broken file is replaced whole by the next write.
    QImage image(512, 512, QImage::Format_RGBA8888_Premultiplied);
    image.fill(QColor(10, 20, 30, 255));
    EXPECT_TRUE(second->iconCaches().cacheFiles().writeIconCacheBitmap(QStringLiteral("cut"), image, 512));
    EXPECT_EQ(QFileInfo(QDir(folder()).filePath(cut)).size(), 512 * 512 * 4);
    EXPECT_FALSE(second->iconCaches().cacheFiles().writeIconCacheBitmap(
        QStringLiteral("odd"), QImage(100, 80, QImage::Format_ARGB32), 512));
}

// The files are read beside the start: an icon drawn anew before the read was taken in is the
// one kept, never the older picture from disk, and a key forgotten then stays forgotten.
TEST_F(IconCachesTest, AnIconDrawnOrForgottenWhileTheFilesAreReadOutlivesTheirPictures)
{
    writeFile(IconCacheFiles::iconCacheFileName(QStringLiteral("drawn"), 512), pixels(512, 200, 100));
    writeFile(IconCacheFiles::iconCacheFileName(QStringLiteral("forgotten"), 512), pixels(512, 200, 100));
    auto second = restarted();
    auto& icons = second->appIcons();
    QImage fresh(512, 512, QImage::Format_RGBA8888_Premultiplied);
    fresh.fill(QColor(10, 20, 30, 255));
    icons.store(QStringLiteral("drawn"), fresh);
    icons.remove(QStringLiteral("forgotten"));
    ASSERT_TRUE(icons.cached(QStringLiteral("drawn")));
    EXPECT_EQ(icons.cached(QStringLiteral("drawn"))->cacheKey(), fresh.cacheKey());
    EXPECT_FALSE(icons.cached(QStringLiteral("forgotten")));
}

TEST_F(IconCachesTest, TheWorkspaceSymbolIsKeptOnDiskInTheWhiteLookOnly)
{
    const auto white = tracking().workspaceIcons().workspaceIcon();
    EXPECT_EQ(white.size(), QSize(512, 512));
    const auto file
        = IconCacheFiles::iconCacheFileName(QStringLiteral("workspace:desktopcomputer:white:v3"), 512);
    // Written on the cache's own thread.
    IconCacheFiles::waitForBackgroundWrites();
    EXPECT_TRUE(exists(file));
    auto second = restarted();
    const auto cached = second->appIcons().cached(QStringLiteral("workspace:desktopcomputer:white:v3"));
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->convertToFormat(QImage::Format_RGBA8888_Premultiplied),
        white.convertToFormat(QImage::Format_RGBA8888_Premultiplied));

    model().set(setting::useLightColorMode, true);
    model().set(setting::lightModeTextColor, QStringLiteral("Custom:#a1b2c3"));
    appearance::IconCaches caches(platform().paths.applicationSupport(), platform().screens);
    tracking::WorkspaceIcons icons(
        model(), platform().workspace, tracking().appIcons(), caches, platform().scheduler);
    EXPECT_EQ(icons.workspaceIconKey(), u"workspace:desktopcomputer:light-v5:#A1B2C3");
    EXPECT_EQ(tracking::WorkspaceIcons::normalisedKeyColor(QStringLiteral("Blue")), u"#000000");
    EXPECT_EQ(tracking::WorkspaceIcons::normalisedKeyColor(QStringLiteral("#12345")), u"#000000");
    (void)tracking().workspaceIcons().workspaceIcon();
    IconCacheFiles::waitForBackgroundWrites();
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), 1);
}

TEST_F(IconCachesTest, TheWorkspaceSymbolLeavesMemoryOnceNoLongerAskedForAndComesBackTheSame)
{
    const QString key = QStringLiteral("workspace:desktopcomputer:white:v3");
    const double kept = std::chrono::duration<double>(tracking::WorkspaceIcons::keptUnasked).count();
    const auto unasked = [&] {
        for (int i = 0; i < 3; ++i) {
            advance(kept);
            runDue();
        }
    };
    auto& icons = tracking().workspaceIcons();
    const QImage drawn = icons.workspaceIcon();
    // Asked for on every refresh, it stays: one picture.
    for (int i = 0; i < 6; ++i) {
        advance(kept * 0.5);
        runDue();
        EXPECT_EQ(icons.workspaceIcon().cacheKey(), drawn.cacheKey()) << i;
    }
    unasked();
    EXPECT_FALSE(tracking().appIcons().cached(key)) << "what draws it keeps its own copies";

    // Before its file is written it is drawn again, after that read back: the same either way.
    const QImage again = icons.workspaceIcon();
    IconCacheFiles::waitForBackgroundWrites();
    unasked();
    ASSERT_FALSE(tracking().appIcons().cached(key));
    const QImage read = icons.workspaceIcon();
    for (const QImage& image : { again, read }) {
        EXPECT_EQ(image, drawn);
        EXPECT_EQ(image.format(), drawn.format());
        EXPECT_EQ(image.devicePixelRatio(), drawn.devicePixelRatio());
    }
    QFile file(QDir(folder()).filePath(IconCacheFiles::iconCacheFileName(key, 512)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(reinterpret_cast<const char*>(drawn.constBits()), 512 * 512 * 4));
    file.close();

    // A broken file is not read: the symbol is drawn again.
    unasked();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(100, '\0'));
    file.close();
    EXPECT_EQ(icons.workspaceIcon(), drawn);
    IconCacheFiles::waitForBackgroundWrites();
}

TEST_F(IconCachesTest, ClearingEmptiesTheCachesAndTheFolderAndMarksObservedApplications)
{
    auto& editor = app(QStringLiteral("Editor"), { QStringLiteral("Notes") });
    fullRefresh();
    (void)tracking().workspaceIcons().workspaceIcon();
    IconCacheFiles::waitForBackgroundWrites();
    QDir(folder()).mkdir(QStringLiteral("keep"));
    ASSERT_TRUE(tracking().applicationObservers().observedPIDs().contains(editor.pid));
    tracking().iconReloads().clearApplicationIconCache();
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(folder()).exists(QStringLiteral("keep")));
    EXPECT_TRUE(tracking().windowCache().isEmpty());
    EXPECT_TRUE(tracking().applicationObservers().dirtyPIDs().contains(editor.pid));
    EXPECT_FALSE(tracking().appIcons().cached(QStringLiteral("workspace:desktopcomputer:white:v3")));
}

TEST_F(IconCachesTest, ReloadRedrawsTaskIconsAndKeepsThoseOfQuitApplications)
{
    auto& editor = app(QStringLiteral("Editor"), { QStringLiteral("Notes") });
    editor.bundlePath = QStringLiteral("/apps/editor.desktop");
    fullRefresh();
    auto gone = model().runningApps().front();
    gone.id = QStringLiteral("ax:999:gone");
    gone.processIdentifier = 999;
    QImage marker(7, 7, QImage::Format_ARGB32);
    marker.fill(Qt::red);
    gone.icon = marker;
    model().set(state::runningApps, TaskList { model().runningApps().front(), gone });
    tracking().iconReloads().reloadApplicationIcons();
    const auto tasks = model().runningApps();
    ASSERT_EQ(tasks.size(), 2);
    EXPECT_EQ(tasks[0].icon.width(), tracking().appIcons().iconPixelSize());
    EXPECT_EQ(tasks[1].icon.size(), QSize(7, 7));
    EXPECT_TRUE(tracking().applicationObservers().dirtyPIDs().contains(editor.pid));
}

TEST_F(IconCachesTest, AnApplicationsNewIconReachesItsTasksAtOnceAndNoOthers)
{
    const auto solid = [](QColor colour) {
        QImage image(48, 48, QImage::Format_ARGB32);
        image.fill(colour);
        return QIcon(QPixmap::fromImage(image));
    };
    const auto centre
        = [](const RunningAppItem& task) { return task.icon.pixelColor(task.icon.rect().center()); };
    // A window's own icon (no bundle), an application with a bundle, and one with no icon at all.
    sim::SimApplication painter;
    painter.name = QStringLiteral("Painter");
    painter.icon = solid(Qt::red);
    const auto painterPid = desktop().addApplication(painter).pid;
    desktop().addWindow(painterPid, QStringLiteral("Canvas"));
    auto& editor = app(QStringLiteral("Editor"), { QStringLiteral("Notes") });
    editor.bundlePath = QStringLiteral("/apps/editor.desktop");
    editor.icon = solid(Qt::green);
    app(QStringLiteral("Bare"), { QStringLiteral("Plain") });
    fullRefresh();
    ASSERT_EQ(centre(publishedTask(QStringLiteral("Canvas"))), QColor(Qt::red));
    ASSERT_EQ(centre(publishedTask(QStringLiteral("Notes"))), QColor(Qt::green));
    const QImage plain = publishedTask(QStringLiteral("Plain")).icon;
    EXPECT_FALSE(plain.isNull());
    int drawn = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            drawn += plain.pixelColor(x, y).alpha() > 0 ? 1 : 0;
    EXPECT_GT(drawn, plain.width() * 2) << "the app symbol, not a blank slot";
    setDirty({});
    // The new icon is told as the task list: a view that reads something else (a setting, and
    // what is announced without an id) is not woken for it.
    int taskListTurns = 0, otherTurns = 0;
    QObject context;
    model().onChanges({ state::runningApps }, &context, [&] { ++taskListTurns; });
    model().onChanges({ setting::barOpacity }, &context, [&] { ++otherTurns; });

    desktop().setApplicationIcon(painterPid, solid(Qt::blue));
    desktop().setApplicationIcon(painterPid, solid(Qt::yellow)); // a burst draws once, the last
    runDue();
    EXPECT_GT(taskListTurns, 0);
    EXPECT_EQ(otherTurns, 0) << "every view of the program drew again";
    EXPECT_EQ(centre(publishedTask(QStringLiteral("Canvas"))), QColor(Qt::yellow)) << "without a refresh";
    EXPECT_EQ(centre(model().scannedRunningApps()->front().processIdentifier == painterPid
                      ? model().scannedRunningApps()->front()
                      : model().scannedRunningApps()->back()),
        QColor(Qt::yellow));
    EXPECT_EQ(centre(publishedTask(QStringLiteral("Notes"))), QColor(Qt::green));
    EXPECT_EQ(tracking().applicationObservers().dirtyPIDs(), PidSet { painterPid }) << "scanned again";
    // The next scan keeps the new icon.
    dirtyScan();
    fullRefresh();
    EXPECT_EQ(centre(publishedTask(QStringLiteral("Canvas"))), QColor(Qt::yellow));

    // A bundle's application that shows another icon.
    desktop().setApplicationIcon(editor.pid, solid(Qt::magenta));
    runDue();
    EXPECT_EQ(centre(publishedTask(QStringLiteral("Notes"))), QColor(Qt::magenta));
    EXPECT_EQ(centre(publishedTask(QStringLiteral("Canvas"))), QColor(Qt::yellow));
}

// An application that changes its icon many times a second has its tasks drawn once for each
// batch of the changes; its first change, and another application's, is drawn at once.
TEST_F(IconCachesTest, AnIconThatKeepsChangingIsDrawnOnceABatchAndItsFirstChangeAtOnce)
{
    const auto solid = [](QColor colour) {
        QImage image(48, 48, QImage::Format_ARGB32);
        image.fill(colour);
        return QIcon(QPixmap::fromImage(image));
    };
    const auto centre = [this](const QString& title) {
        const QImage icon = publishedTask(title).icon;
        return icon.pixelColor(icon.rect().center());
    };
    sim::SimApplication flipper;
    flipper.name = QStringLiteral("Flipper");
    flipper.icon = solid(Qt::red);
    const auto pid = desktop().addApplication(flipper).pid;
    desktop().addWindow(pid, QStringLiteral("Flips"));
    sim::SimApplication other;
    other.name = QStringLiteral("Other");
    other.icon = solid(Qt::red);
    const auto otherPid = desktop().addApplication(other).pid;
    desktop().addWindow(otherPid, QStringLiteral("Still"));
    fullRefresh();
    ASSERT_EQ(centre(QStringLiteral("Flips")), QColor(Qt::red));
    int published = 0;
    QObject context;
    model().onChange(state::runningApps, &context, [&] { ++published; });

    desktop().setApplicationIcon(pid, solid(Qt::blue));
    runDue();
    EXPECT_EQ(centre(QStringLiteral("Flips")), QColor(Qt::blue)) << "the first change at once";
    EXPECT_EQ(published, 1);

    // Three more within the batch: none drawn yet, then the last one once as the batch ends.
    for (const QColor colour : { QColor(Qt::green), QColor(Qt::yellow), QColor(Qt::cyan) }) {
        advance(0.01);
        desktop().setApplicationIcon(pid, solid(colour));
        runDue();
    }
    EXPECT_EQ(centre(QStringLiteral("Flips")), QColor(Qt::blue));
    // Another application's change meanwhile is its own first.
    desktop().setApplicationIcon(otherPid, solid(Qt::magenta));
    runDue();
    EXPECT_EQ(centre(QStringLiteral("Still")), QColor(Qt::magenta));
    EXPECT_EQ(published, 2);
    advance(0.03);
    EXPECT_EQ(centre(QStringLiteral("Flips")), QColor(Qt::cyan)) << "the batch's last icon";
    EXPECT_EQ(published, 3);

    // Quiet for a batch: the next change is drawn at once again.
    advance(0.2);
    EXPECT_EQ(published, 3) << "an empty batch draws nothing";
    desktop().setApplicationIcon(pid, solid(Qt::white));
    runDue();
    EXPECT_EQ(centre(QStringLiteral("Flips")), QColor(Qt::white));
    EXPECT_EQ(published, 4);
}

// A process told with a new icon as another application (on Linux its desktop entry found once
// every entry is read): its tasks take that application's name and bundle too, at once and after
// the scans that follow, though a scan never publishes a task for them alone.
TEST_F(IconCachesTest, AnApplicationToldAsAnotherGivesItsTasksItsNameAndBundle)
{
    sim::SimApplication term;
    term.name = QStringLiteral("XTerm");
    term.icon = QIcon(QPixmap::fromImage(QImage(48, 48, QImage::Format_ARGB32)));
    auto& told = desktop().addApplication(term);
    const auto pid = told.pid;
    desktop().addWindow(pid, QStringLiteral("alpha"));
    app(QStringLiteral("Editor"), { QStringLiteral("Notes") });
    fullRefresh();
    ASSERT_EQ(publishedTask(QStringLiteral("alpha")).bundleIdentifier, std::nullopt);
    setDirty({});

    told.bundleIdentifier = QStringLiteral("debian-xterm");
    told.bundlePath = QStringLiteral("/apps/debian-xterm.desktop");
    told.name = QStringLiteral("Terminal");
    desktop().setApplicationIcon(pid, told.icon);
    runDue();
    for (int scan = 0; scan < 2; ++scan) {
        const auto task = publishedTask(QStringLiteral("alpha"));
        EXPECT_EQ(task.bundleIdentifier, std::optional<QString>(QStringLiteral("debian-xterm"))) << scan;
        EXPECT_EQ(task.appName, QStringLiteral("Terminal")) << scan;
        EXPECT_EQ(publishedTask(QStringLiteral("Notes")).appName, QStringLiteral("Editor")) << scan;
        dirtyScan();
        fullRefresh();
    }
}

// An icon file installed while the program runs (on Linux into an icon theme's folder) reaches the
// tasks of the entries that name it, without a refresh.
// Processes of one program that show their icon again, alike to the pixel (as a terminal tells
// its window's icon once it is up), keep sharing one bitmap: a copy for each held as much as its
// tab. An icon that is not alike still reaches the tasks of its process alone.
TEST_F(IconCachesTest, ProcessesOfOneProgramShowingTheirIconAgainShareOneBitmap)
{
    const auto solid = [](QColor colour) {
        QImage image(48, 48, QImage::Format_ARGB32);
        image.fill(colour);
        return QIcon(QPixmap::fromImage(image));
    };
    auto& first = app(QStringLiteral("Term"), { QStringLiteral("one") });
    auto& second = app(QStringLiteral("Term"), { QStringLiteral("two") });
    for (auto* process : { &first, &second }) {
        process->bundlePath = QStringLiteral("/apps/term.desktop");
        process->icon = solid(Qt::green);
    }
    const auto firstPid = first.pid, secondPid = second.pid;
    fullRefresh();
    const auto icon = [this](const char* title) { return publishedTask(QString::fromLatin1(title)).icon; };
    ASSERT_EQ(icon("one").pixelColor(icon("one").rect().center()), QColor(Qt::green));

    // Each change outlasts the batch that gathers the changes of a process.
    const auto show = [&](std::int32_t pid, QColor colour) {
        desktop().setApplicationIcon(pid, solid(colour));
        runDue();
        advance(0.2);
        runDue();
    };
    show(firstPid, Qt::green);
    show(secondPid, Qt::green);
    EXPECT_EQ(icon("one").cacheKey(), icon("two").cacheKey());

    show(firstPid, Qt::magenta);
    EXPECT_EQ(icon("one").pixelColor(icon("one").rect().center()), QColor(Qt::magenta));
    EXPECT_EQ(icon("two").pixelColor(icon("two").rect().center()), QColor(Qt::green));
    show(secondPid, Qt::green);
    EXPECT_EQ(icon("two").pixelColor(icon("two").rect().center()), QColor(Qt::green));
    EXPECT_EQ(icon("one").pixelColor(icon("one").rect().center()), QColor(Qt::magenta));
}

TEST_F(IconCachesTest, AnIconFileInstalledWhileRunningReachesTheTasksOfItsEntry)
{
    const auto solid = [](QColor colour) {
        QImage image(48, 48, QImage::Format_ARGB32);
        image.fill(colour);
        return image;
    };
    auto& editor = app(QStringLiteral("Editor"), { QStringLiteral("Notes") });
    editor.bundlePath = QStringLiteral("/apps/editor.desktop");
    editor.icon = QIcon(QPixmap::fromImage(solid(Qt::green)));
    sim.iconFiles.setBundleIconNames(editor.bundlePath, { QStringLiteral("editor") });
    fullRefresh();
    const auto centre = [this] {
        const QImage icon = publishedTask(QStringLiteral("Notes")).icon;
        return icon.pixelColor(icon.rect().center());
    };
    ASSERT_EQ(centre(), QColor(Qt::green)) << "no file yet: the icon the application shows";

    const QString file = home.path() + QStringLiteral("/editor.png");
    ASSERT_TRUE(solid(Qt::blue).save(file, "PNG"));
    sim.iconFiles.installIconFile(QStringLiteral("editor"), file);
    runDue();
    EXPECT_EQ(centre(), QColor(Qt::blue));
}

TEST_F(IconCachesTest, AFullScreenWorkspaceBelongsToTheApplicationOfItsName)
{
    auto& player = app(QStringLiteral("Player"));
    app(QStringLiteral("PLAYER"));
    ManagedWorkspaceTask full { QStringLiteral("f"), 9, {}, QStringLiteral("player"), false, false, false };
    const auto found = tracking().workspaceIcons().runningApplicationForWorkspace(full);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->pid, player.pid);
    full.name = QStringLiteral("Player + Other");
    EXPECT_FALSE(tracking().workspaceIcons().runningApplicationForWorkspace(full));
    full.name = QStringLiteral("Player");
    full.isDesktopSpace = true;
    EXPECT_FALSE(tracking().workspaceIcons().runningApplicationForWorkspace(full));
}

} // namespace
} // namespace deze::test
