#include "LaunchersFixture.h"

#include "appearance/IconCacheFiles.h"
#include "appearance/IconCaches.h"
#include "platform/sim/SimScreens.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/icons/IconReloads.h"

#include <QDir>
#include <QFile>
#include <QImage>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using Kind = QuicklyLaunchItem::Kind;

class QuicklyLaunchItemsTest : public LaunchersFixture {
protected:
    QString touch(const QString& relative) { return home.writeFile(relative, "x"); }
    QString addFolder(const QString& id, const QStringList& itemIDs = {})
    {
        auto list = model().quicklyLaunchFolders();
        list.append({ id, id.mid(9), itemIDs });
        model().set(setting::quicklyLaunchFolders, list);
        return id;
    }
    // Firefox and Files, playing the parts of Safari and the Finder.
    void installBrowserAndFileManager()
    {
        sim.desktop.installApplication(u"/apps/firefox.desktop"_s,
            sim::SimApplication { .bundleIdentifier = u"firefox"_s, .name = u"Firefox"_s });
        sim.desktop.installApplication(u"/apps/nautilus.desktop"_s,
            sim::SimApplication { .bundleIdentifier = u"org.gnome.Nautilus"_s, .name = u"Files"_s });
        sim.desktop.roles
            = { { u"com.apple.Safari"_s, u"firefox"_s }, { u"com.apple.finder"_s, u"org.gnome.Nautilus"_s } };
    }
};

TEST_F(QuicklyLaunchItemsTest, TheDefaultRowHoldsTheSwitchedOnEntriesInTheSavedOrder)
{
    EXPECT_EQ(row(),
        (QStringList { u"piVo"_s, u"safari"_s, u"finder"_s, u"textEdit"_s, u"screenshot"_s, u"desktop"_s }));
    const auto& first = items().cachedQuicklyLaunchItems().first();
    EXPECT_EQ(first.name, u"Pivo Switcher"_s);
    EXPECT_EQ(first.kind, Kind::piVo);
    EXPECT_FALSE(first.icon.isNull());
    // Every built-in entry is in the list of all entries, switched off or not.
    EXPECT_EQ(ids(items().allQuicklyLaunchItems()),
        (QStringList { u"piVo"_s, u"safari"_s, u"chrome"_s, u"finder"_s, u"textEdit"_s, u"screenshot"_s,
            u"desktop"_s, u"photos"_s, u"terminal"_s }));
    const auto chrome = items().quicklyLaunchItem(u"chrome"_s);
    ASSERT_TRUE(chrome);
    EXPECT_EQ(chrome->name, u"Google Chrome"_s);
    EXPECT_FALSE(chrome->path);
    EXPECT_FALSE(items().quicklyLaunchItem(u"Chrome"_s));
}

// Each built-in keeps its place and goes by the application that plays its part here; one whose
// part nothing plays keeps its name and says what is missing.
TEST_F(QuicklyLaunchItemsTest, EachBuiltInGoesByThisDesktopsApplicationOrSaysWhatIsMissing)
{
    installBrowserAndFileManager();
    EXPECT_EQ(ids(items().allQuicklyLaunchItems()),
        (QStringList { u"piVo"_s, u"safari"_s, u"chrome"_s, u"finder"_s, u"textEdit"_s, u"screenshot"_s,
            u"desktop"_s, u"photos"_s, u"terminal"_s }));
    struct Case {
        const char* id;
        QString name;
        QString unavailable;
    };
    const Case cases[] = {
        { "safari", u"Firefox"_s, {} },
        { "finder", u"Files"_s, {} },
        { "chrome", u"Google Chrome"_s, u"Neither Google Chrome nor Chromium is installed."_s },
        { "textEdit", u"TextEdit"_s, u"No text editor is installed or chosen for text files."_s },
        { "photos", u"Photos"_s, u"No image viewer is installed or chosen for images."_s },
        { "terminal", u"Terminal"_s, u"No terminal is installed."_s },
        { "screenshot", u"Screenshot"_s, u"No screenshot tool is installed."_s },
        { "piVo", u"Pivo Switcher"_s, {} },
        { "desktop", u"Show Desktop"_s, {} },
    };
    for (const auto& c : cases) {
        const auto item = items().quicklyLaunchItem(QString::fromLatin1(c.id));
        ASSERT_TRUE(item) << c.id;
        EXPECT_EQ(item->name, c.name) << c.id;
        EXPECT_EQ(items().unavailableReason(item->id), c.unavailable) << c.id;
        EXPECT_EQ(item->unavailable, c.unavailable) << c.id << ": the built entry says the same";
    }
}

// While the desktop's applications are still read at start, a built-in whose application is not
// known yet is left out of the row (never drawn as another); once they are in, the row is told
// once and holds it. A row that left nothing out is not told.
TEST_F(QuicklyLaunchItemsTest, ABuiltInWhoseApplicationIsNotKnownYetJoinsTheRowOnceItIs)
{
    installBrowserAndFileManager();
    auto& workspace = sim.desktop.workspace();
    workspace.unknownApplications = { u"com.apple.finder"_s, u"com.apple.TextEdit"_s };
    int told = 0;
    QObject context;
    launchers().onItemsChanged(&context, [&] { ++told; });

    EXPECT_EQ(row(), (QStringList { u"piVo"_s, u"safari"_s, u"screenshot"_s, u"desktop"_s }));
    EXPECT_EQ(items().quicklyLaunchItem(u"finder"_s)->name, u"Files"_s) << "the list of all waits";

    workspace.unknownApplications.clear();
    Q_EMIT workspace.roleApplicationsKnown();
    EXPECT_EQ(told, 1);
    const auto& full = items().cachedQuicklyLaunchItems();
    EXPECT_EQ(ids(full),
        (QStringList { u"piVo"_s, u"safari"_s, u"finder"_s, u"textEdit"_s, u"screenshot"_s, u"desktop"_s }));
    EXPECT_EQ(full[2].name, u"Files"_s);
    EXPECT_EQ(full[3].name, u"TextEdit"_s);
    EXPECT_EQ(
        items().unavailableReason(u"textEdit"_s), u"No text editor is installed or chosen for text files."_s);
    Q_EMIT workspace.roleApplicationsKnown();
    EXPECT_EQ(told, 1) << "told once";

    // Every application known from the start: the row is kept, and nobody is told.
    const auto* kept = &items().cachedQuicklyLaunchItems();
    Q_EMIT workspace.roleApplicationsKnown();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(&items().cachedQuicklyLaunchItems(), kept);
    EXPECT_TRUE(items().hasCachedItems());
}

TEST_F(QuicklyLaunchItemsTest, AnOrderWithoutScreenshotPutsItBeforeShowDesktopOrAfterEveryNamedEntry)
{
    struct Case {
        QStringList order;
        QStringList row;
    };
    const Case cases[] = {
        { { u"piVo"_s, u"safari"_s, u"desktop"_s },
            { u"piVo"_s, u"safari"_s, u"screenshot"_s, u"desktop"_s, u"finder"_s, u"textEdit"_s } },
        { { u"piVo"_s, u"safari"_s },
            { u"piVo"_s, u"safari"_s, u"screenshot"_s, u"finder"_s, u"textEdit"_s, u"desktop"_s } },
        // Names of entries that do not exist are passed over.
        { { u"gone"_s, u"desktop"_s, u"finder"_s },
            { u"screenshot"_s, u"desktop"_s, u"finder"_s, u"safari"_s, u"textEdit"_s, u"piVo"_s } },
    };
    for (const auto& c : cases) {
        model().set(setting::quicklyLaunchOrder, c.order);
        EXPECT_EQ(row(), c.row) << c.order.join(u',').toStdString();
        // The saved order itself is left as it is.
        EXPECT_EQ(model().quicklyLaunchOrder(), c.order);
    }
}

TEST_F(QuicklyLaunchItemsTest, UnnamedEntriesFollowInTheOrderTheyAreBuilt)
{
    const QString file = touch(u"Documents/Report.final.txt"_s);
    // An application's desktop entry goes by the entry's name, not its file's.
    const QString entry = touch(u"apps/org.example.Writer.desktop"_s);
    sim.desktop.installApplication(
        entry, sim::SimApplication { .bundleIdentifier = u"org.example.Writer"_s, .name = u"Writer"_s });
    model().set(
        setting::customQuicklyLaunchPaths, QStringList { file, home.path() + u"/missing.txt"_s, entry });
    model().set(setting::customWebLaunchers,
        QList<CustomWebLauncher> { { u"w1"_s, u"News"_s, u"https://e.org"_s, u"N"_s } });
    const QString app = touch(u"apps/editor.desktop"_s);
    CustomNewWindowLauncher present;
    present.id = u"n1"_s;
    present.name = u"Editor Window"_s;
    present.applicationPath = app;
    CustomNewWindowLauncher absent = present;
    absent.id = u"n2"_s;
    absent.applicationPath = home.path() + u"/apps/gone.desktop"_s;
    model().set(setting::customNewWindowLaunchers, QList<CustomNewWindowLauncher> { present, absent });
    const auto folder = addFolder(u"qlfolder:work"_s);
    items().setBuiltInQuicklyLaunchItemEnabled(Kind::terminal, true);
    items().setBuiltInQuicklyLaunchItemEnabled(Kind::photos, true);

    EXPECT_EQ(row(),
        (QStringList { u"piVo"_s, u"safari"_s, u"finder"_s, u"textEdit"_s, u"screenshot"_s, u"desktop"_s,
            u"photos"_s, u"terminal"_s, u"custom:"_s + file, u"custom:"_s + entry, u"web:w1"_s,
            u"customNewWindow:n1"_s, folder }));
    const auto custom = items().quicklyLaunchItem(u"custom:"_s + file);
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->name, u"Report.final"_s);
    EXPECT_EQ(items().quicklyLaunchItem(u"custom:"_s + entry)->name, u"Writer"_s);
    EXPECT_EQ(custom->path, file);
    const auto web = items().quicklyLaunchItem(u"web:w1"_s);
    ASSERT_TRUE(web);
    EXPECT_EQ(web->path, u"https://e.org"_s);
    EXPECT_EQ(web->icon.deviceIndependentSize(), QSizeF(64, 64));

    // A file that goes away leaves the next list; the kept path stays.
    QFile::remove(file);
    items().invalidateQuicklyLaunchCaches();
    EXPECT_FALSE(row().contains(u"custom:"_s + file));
    EXPECT_EQ(model().customQuicklyLaunchPaths().size(), 3);
}

// A desktop entry whose program is not installed keeps its place, shown unavailable with the
// reason, instead of looking like a launcher that works.
TEST_F(QuicklyLaunchItemsTest, AnEntryWhoseProgramIsNotInstalledSaysSo)
{
    const QString ghost = touch(u"apps/ghost.desktop"_s);
    const QString writer = touch(u"apps/writer.desktop"_s);
    for (const auto& [path, name] :
        { std::pair { ghost, u"Ghost Tool"_s }, std::pair { writer, u"Writer"_s } })
        sim.desktop.installApplication(path, sim::SimApplication { .bundleIdentifier = name, .name = name });
    sim.desktop.workspace().unstartable[ghost] = platform::OpenError::ProgramNotFound;
    model().set(setting::customQuicklyLaunchPaths, QStringList { ghost, writer });

    EXPECT_TRUE(row().contains(u"custom:"_s + ghost));
    const auto missing = items().quicklyLaunchItem(u"custom:"_s + ghost);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->name, u"Ghost Tool"_s);
    EXPECT_EQ(missing->unavailable, u"The program “ghost” was not found."_s);
    EXPECT_EQ(items().unavailableReason(missing->id), missing->unavailable) << "a click is refused alike";
    const auto present = items().quicklyLaunchItem(u"custom:"_s + writer);
    ASSERT_TRUE(present);
    EXPECT_TRUE(present->unavailable.isEmpty());
    EXPECT_TRUE(items().unavailableReason(present->id).isEmpty());
}

TEST_F(QuicklyLaunchItemsTest, HiddenAndFolderedEntriesLeaveTheRowButNotTheListOfAll)
{
    const auto work = addFolder(u"qlfolder:work"_s, { u"finder"_s });
    const auto tools = addFolder(u"qlfolder:tools"_s, { u"safari"_s });
    items().setQuicklyLaunchItemHidden(u"textEdit"_s, true);
    items().setQuicklyLaunchItemHidden(tools, true);

    EXPECT_EQ(row(), (QStringList { u"piVo"_s, u"screenshot"_s, u"desktop"_s, work }));
    EXPECT_TRUE(items().quicklyLaunchItem(u"finder"_s));
    EXPECT_TRUE(items().quicklyLaunchItem(u"textEdit"_s));
    EXPECT_TRUE(items().quicklyLaunchItem(tools));
    // The hidden set is stored as a sorted list under its own key.
    EXPECT_EQ(defaults().value(u"quicklyLaunchHiddenIDs"_s).value_or(QVariant()).toStringList(),
        (QStringList { tools, u"textEdit"_s }));

    items().setQuicklyLaunchItemHidden(u"textEdit"_s, false);
    EXPECT_TRUE(row().contains(u"textEdit"_s));
}

TEST_F(QuicklyLaunchItemsTest, TheBuiltListsAreKeptUntilWhatTheyAreBuiltFromChanges)
{
    const auto* first = &items().cachedQuicklyLaunchItems();
    EXPECT_EQ(&items().cachedQuicklyLaunchItems(), first);
    const auto before = items().cachedQuicklyLaunchItems();
    items().allQuicklyLaunchItems();

    // Switching a kind that has no switch changes and drops nothing.
    items().setBuiltInQuicklyLaunchItemEnabled(Kind::web, true);
    EXPECT_TRUE(items().hasCachedItems());
    EXPECT_EQ(items().cachedQuicklyLaunchItems(), before);

    model().set(setting::quicklyLaunchOrder, QStringList { u"desktop"_s });
    EXPECT_FALSE(items().hasCachedItems());
    EXPECT_EQ(row().first(), u"screenshot"_s);

    // Emptying the icon caches drops both lists and the icons the row kept of its files.
    const QString file = touch(u"notes.txt"_s);
    model().set(setting::customQuicklyLaunchPaths, QStringList { file });
    const qint64 icon = items().quicklyLaunchItem(u"custom:"_s + file)->icon.cacheKey();
    items().dropItemCaches();
    EXPECT_EQ(items().quicklyLaunchItem(u"custom:"_s + file)->icon.cacheKey(), icon);
    tracking().iconReloads().clearApplicationIconCache();
    EXPECT_FALSE(items().hasCachedItems());
    EXPECT_NE(items().quicklyLaunchItem(u"custom:"_s + file)->icon.cacheKey(), icon);
}

TEST_F(QuicklyLaunchItemsTest, ShowDesktopIsDrawnOncePerRoundedIconSize)
{
    struct Case {
        double iconSize;
        double points;
        int pixels;
    };
    const Case cases[] = { { 11.4, 12, 64 }, { 40, 40, 80 }, { 22.5, 23, 64 }, { 31.6, 32, 64 } };
    for (const auto& c : cases) {
        model().set(setting::quicklyLaunchIconSize, c.iconSize);
        const QImage icon = items().showDesktopIconImage();
        EXPECT_EQ(icon.width(), c.pixels) << c.iconSize;
        EXPECT_EQ(icon.deviceIndependentSize(), QSizeF(c.points, c.points)) << c.iconSize;
    }
    model().set(setting::quicklyLaunchIconSize, 22.0);
    const qint64 drawn = items().showDesktopIconImage().cacheKey();
    model().set(setting::quicklyLaunchIconSize, 22.4);
    EXPECT_EQ(items().showDesktopIconImage().cacheKey(), drawn);
    model().set(setting::quicklyLaunchIconSize, 23.0);
    EXPECT_NE(items().showDesktopIconImage().cacheKey(), drawn);
}

TEST_F(QuicklyLaunchItemsTest, ThePivoIconIsDarkenedOnceAndKeptOnDisk)
{
    // In memory as the bar shows it (the sim's screen has a scale of 2), in points as drawn.
    const QImage icon = items().pivoSwitcherIconImage();
    EXPECT_EQ(icon.width(), 256);
    EXPECT_EQ(icon.deviceIndependentSize(), QSizeF(512, 512));
    EXPECT_EQ(items().pivoSwitcherIconImage().cacheKey(), icon.cacheKey());
    EXPECT_EQ(tracking().appIcons().cached(u"pivo:taskbar:dark:v5"_s)->cacheKey(), icon.cacheKey());
    EXPECT_FALSE(tracking().appIcons().cached(u"symbol-square.grid.2x2-q512"_s))
        << "the full-size symbol it is drawn from is not kept beside it";
    const auto& files = tracking().iconCaches().cacheFiles();
    // Written on a thread of the pool, whole.
    appearance::IconCacheFiles::waitForBackgroundWrites();
    const auto written = files.readIconCacheBitmap(u"pivo:taskbar:dark:v5"_s, 512);
    ASSERT_TRUE(written);
    EXPECT_EQ(appearance::IconCaches::shownCopy(*written, 256).convertToFormat(QImage::Format_ARGB32),
        icon.convertToFormat(QImage::Format_ARGB32));
    // The darkening touches drawn pixels only: the corners stay clear.
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);

    // The file read at start takes the memory cache's place no longer than the first ask; the
    // next ask is answered from it at the bar's size, not drawn again.
    items().dropDrawnIcons();
    tracking().appIcons().store(u"pivo:taskbar:dark:v5"_s, *written);
    const QImage fromFile = items().pivoSwitcherIconImage();
    EXPECT_EQ(fromFile.width(), 256);
    EXPECT_EQ(tracking().appIcons().cached(u"pivo:taskbar:dark:v5"_s)->width(), 256);
    EXPECT_EQ(fromFile.convertToFormat(QImage::Format_ARGB32), icon.convertToFormat(QImage::Format_ARGB32));

    // What shows it larger than the bar (the package editor's preview) has the file's whole
    // picture, while the bar's copy stays what is kept.
    const QImage whole = items().pivoSwitcherIconPicture();
    EXPECT_EQ(whole.width(), 512);
    EXPECT_EQ(whole.convertToFormat(QImage::Format_ARGB32), written->convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(tracking().appIcons().cached(u"pivo:taskbar:dark:v5"_s)->width(), 256);

    // A sharper screen needs a larger step: read back from the file, not blown up.
    static_cast<sim::SimScreens&>(sim.desktop.screens())
        .setScreens({ { u"a"_s, { 0, 0, 1440, 900 }, { 0, 0, 1440, 900 }, 3.0, { 4320, 2700 } } });
    EXPECT_EQ(items().pivoSwitcherIconImage().width(), 512);

    // A theme image wins over the drawn one.
    QImage theme(8, 8, QImage::Format_ARGB32);
    theme.fill(Qt::red);
    tracking().appIcons().customIcons().setCustomThemeIconImages({ { u"piVoIcon"_s, theme } });
    items().dropDrawnIcons();
    EXPECT_EQ(items().pivoSwitcherIconImage().cacheKey(), theme.cacheKey());
    EXPECT_EQ(items().cachedQuicklyLaunchItems().first().icon.cacheKey(), theme.cacheKey());
}

TEST_F(QuicklyLaunchItemsTest, OneApplicationUnderTwoPathsSharesItsLocalIcon)
{
    const QString first = touch(u"apps/editor.desktop"_s);
    const QString second = touch(u"other/editor.desktop"_s);
    const QString note = touch(u"notes.txt"_s);
    model().set(setting::customQuicklyLaunchPaths, QStringList { first, second, note });
    QImage chosen(20, 20, QImage::Format_ARGB32);
    chosen.fill(Qt::blue);
    QDir().mkpath(items().localIconsFolder());
    ASSERT_TRUE(chosen.save(items().localIconsFolder() + u"/editor.png"_s));
    model().set(setting::quicklyLaunchLocalIcons,
        StringMap { { u"bundle:editor"_s, u"editor.png"_s }, { u"path:"_s + note, u"../escape.png"_s } });

    const auto a = items().quicklyLaunchItem(u"custom:"_s + first);
    const auto b = items().quicklyLaunchItem(u"custom:"_s + second);
    const auto c = items().quicklyLaunchItem(u"custom:"_s + note);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->icon.size(), QSize(20, 20));
    EXPECT_EQ(b->icon.size(), QSize(20, 20));
    // A name that leaves the folder is never opened.
    EXPECT_NE(c->icon.size(), QSize(20, 20));
}

// A local icon drawn as a grey glyph takes the light-mode colour; the row keeps its icons until
// the prepared images are dropped, and then shows the new colour.
TEST_F(QuicklyLaunchItemsTest, LocalGlyphIconsTakeTheLightModeColourOnceThePreparedImagesGo)
{
    const QString editor = touch(u"apps/editor.desktop"_s);
    model().set(setting::customQuicklyLaunchPaths, QStringList { editor });
    QImage glyph(20, 20, QImage::Format_ARGB32);
    glyph.fill(QColor(150, 150, 155));
    QDir().mkpath(items().localIconsFolder());
    ASSERT_TRUE(glyph.save(items().localIconsFolder() + u"/editor.png"_s));
    model().set(setting::quicklyLaunchLocalIcons, StringMap { { u"bundle:editor"_s, u"editor.png"_s } });
    const auto iconOf = [&] {
        for (const auto& item : items().cachedQuicklyLaunchItems())
            if (item.id == u"custom:"_s + editor)
                return item.icon.pixelColor(10, 10);
        return QColor();
    };
    EXPECT_EQ(iconOf(), QColor(150, 150, 155));

    model().set(setting::useLightColorMode, true);
    model().set(setting::lightModeTextColor, u"#FF0000"_s);
    items().dropPreparedImages();
    EXPECT_EQ(iconOf(), QColor(Qt::red));
    model().set(setting::lightModeTextColor, u"#0000FF"_s);
    EXPECT_EQ(iconOf(), QColor(Qt::red)) << "the row is kept";
    items().dropPreparedImages();
    EXPECT_EQ(iconOf(), QColor(Qt::blue));
    EXPECT_EQ(launchers().localIcons().quicklyLaunchLocalIconImage(u"bundle:editor"_s)->pixelColor(10, 10),
        QColor(Qt::blue));
}

} // namespace
} // namespace deze::test
