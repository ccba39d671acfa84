#include "platform/linux/IconThemes.h"
#include "platform/linux/XdgIconFiles.h"
#include "support/HeldFifo.h"
#include "support/Printers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

#include <memory>

namespace deze::native {
struct XdgIconFilesHold {
    static std::unique_lock<std::mutex> hold(XdgIconFiles& files)
    {
        return std::unique_lock(files.storeMutex());
    }
};
} // namespace deze::native

using deze::native::IconThemes;
using deze::native::XdgIconFiles;
using namespace Qt::Literals::StringLiterals;

namespace {

// A home and a system data folder with a few icon themes: hicolor, Adwaita and a desktop's own
// theme "Desk", each holding an icon the others lack, and a pixmaps folder of unthemed icons.
class IconThemesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        theme(u"hicolor"_s, {}, u"only-hicolor"_s, Qt::red);
        theme(u"Adwaita"_s, u"hicolor"_s, u"only-adwaita"_s, Qt::green);
        theme(u"Desk"_s, u"hicolor"_s, u"only-desk"_s, Qt::blue);
        image(sys() + u"/pixmaps/unthemed.png"_s, Qt::yellow);
        environment.insert(u"HOME"_s, root.path() + u"/home"_s);
        environment.insert(u"XDG_CONFIG_HOME"_s, root.path() + u"/home/.config"_s);
        environment.insert(u"XDG_DATA_HOME"_s, root.path() + u"/home/.local/share"_s);
        environment.insert(u"XDG_DATA_DIRS"_s, sys());
    }

    QString sys() const { return root.path() + u"/sys"_s; }
    // A theme "Stuck" whose index nothing writes until the test lets it go, as on a disk that
    // does not answer.
    std::unique_ptr<deze::test::HeldFifo> stuckTheme() const
    {
        QDir().mkpath(sys() + u"/icons/Stuck"_s);
        return std::make_unique<deze::test::HeldFifo>(
            sys() + u"/icons/Stuck/index.theme"_s, "[Icon Theme]\nName=Stuck\nInherits=hicolor\n");
    }
    static void image(const QString& path, QColor colour)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage pixels(48, 48, QImage::Format_ARGB32);
        pixels.fill(colour);
        ASSERT_TRUE(pixels.save(path, "PNG"));
    }
    void theme(const QString& name, const QString& inherits, const QString& icon, QColor colour) const
    {
        const QString folder = sys() + u"/icons/"_s + name;
        image(folder + u"/48x48/apps/"_s + icon + u".png"_s, colour);
        QFile index(folder + u"/index.theme"_s);
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=" + name.toUtf8() + "\n");
        if (!inherits.isEmpty())
            index.write("Inherits=" + inherits.toUtf8() + "\n");
        index.write("Directories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
    }
    void config(const QString& relative, const QByteArray& text) const
    {
        const QString path = root.path() + u"/home/.config/"_s + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir root;
    QProcessEnvironment environment;
};

TEST_F(IconThemesTest, TheThemeIsTheDesktopsThenTheUsersChoiceThenAdwaitaThenHicolor)
{
    struct Case {
        const char* what;
        QString current; // what Qt's platform theme says
        QString file;
        QByteArray text;
        QString expected;
    };
    const Case cases[] = {
        { "nothing chosen", {}, {}, {}, u"Adwaita"_s },
        { "Qt knows only hicolor", u"hicolor"_s, {}, {}, u"Adwaita"_s },
        { "a desktop's platform theme", u"breeze"_s, u"gtk-3.0/settings.ini"_s,
            "[Settings]\ngtk-icon-theme-name=Desk\n", u"breeze"_s },
        { "GTK 3", {}, u"gtk-3.0/settings.ini"_s, "[Settings]\ngtk-icon-theme-name=Desk\n", u"Desk"_s },
        { "GTK 4", {}, u"gtk-4.0/settings.ini"_s, "[Settings]\ngtk-icon-theme-name = Desk\n", u"Desk"_s },
        { "KDE", {}, u"kdeglobals"_s, "[Icons]\nTheme=Desk\n", u"Desk"_s },
        { "a chosen theme that is not installed", {}, u"gtk-3.0/settings.ini"_s,
            "[Settings]\ngtk-icon-theme-name=Gone\n", u"Adwaita"_s },
        { "a chosen name that climbs out", {}, u"kdeglobals"_s, "[Icons]\nTheme=../sys/icons/Desk\n",
            u"Adwaita"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(root.path() + u"/home/.config"_s).removeRecursively();
        if (!c.file.isEmpty())
            config(c.file, c.text);
        const auto setup = IconThemes::setupFor(environment, c.current);
        EXPECT_EQ(setup.themeName, c.expected);
        EXPECT_EQ(setup.fallbackThemeName, u"hicolor"_s);
        EXPECT_EQ(setup.themeSearchPaths, QStringList { sys() + u"/icons"_s });
        EXPECT_EQ(setup.fallbackSearchPaths.value(0), sys() + u"/pixmaps"_s) << "the system's own come after";
    }
    QDir(sys() + u"/icons/Adwaita"_s).removeRecursively();
    EXPECT_EQ(IconThemes::setupFor(environment, {}).themeName, u"hicolor"_s) << "without Adwaita";

    config(u"kdeglobals"_s, "[Icons]\nTheme=Desk\n");
    IconThemes::apply(IconThemes::setupFor(environment, {}));
    EXPECT_EQ(QIcon::themeName(), u"Desk"_s) << "Qt's own loader walks the same theme";
    EXPECT_EQ(QIcon::fallbackSearchPaths().value(0), sys() + u"/pixmaps"_s);
}

// A user who picks another theme is read the new name, even when the file is rewritten within
// the same second at the same length; comments, spaces, quotes and other groups are passed over.
TEST_F(IconThemesTest, AChosenThemeIsReadAnewWhenTheFileChangesWithinOneSecondAtOneLength)
{
    theme(u"Dusk"_s, u"hicolor"_s, u"only-dusk"_s, Qt::darkBlue);
    const QString path = root.path() + u"/home/.config/gtk-3.0/settings.ini"_s;
    const QDateTime second = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 60);
    const auto rewrite = [&](const QByteArray& name) {
        config(u"gtk-3.0/settings.ini"_s,
            "# the user's choice\n[Other]\ngtk-icon-theme-name=Gone\n[Settings]\n"
            "gtk-icon-theme-name = \""
                + name + "\"\r\n");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(second, QFileDevice::FileModificationTime));
    };
    rewrite("Desk");
    EXPECT_EQ(IconThemes::setupFor(environment, {}).themeName, u"Desk"_s);
    rewrite("Dusk");
    ASSERT_EQ(QFileInfo(path).lastModified(), second);
    EXPECT_EQ(IconThemes::setupFor(environment, {}).themeName, u"Dusk"_s);
    rewrite("Desk");
    EXPECT_EQ(IconThemes::setupFor(environment, {}).themeName, u"Desk"_s);
}

TEST_F(IconThemesTest, NamesResolveThroughTheChainThenTheUnthemedFolders)
{
    const QString icons = sys() + u"/icons/"_s;
    struct Case {
        QString name;
        QString expected; // empty: nothing has it
    };
    const Case cases[] = {
        { u"only-adwaita"_s, icons + u"Adwaita/48x48/apps/only-adwaita.png"_s },
        { u"only-hicolor"_s, icons + u"hicolor/48x48/apps/only-hicolor.png"_s }, // inherited
        { u"only-adwaita.png"_s,
            icons + u"Adwaita/48x48/apps/only-adwaita.png"_s }, // an extension some entries carry
        { u"unthemed"_s, sys() + u"/pixmaps/unthemed.png"_s },
        { u"unthemed.png"_s, sys() + u"/pixmaps/unthemed.png"_s },
        { icons + u"Desk/48x48/apps/only-desk.png"_s,
            icons + u"Desk/48x48/apps/only-desk.png"_s }, // a path is the file
        { u"only-desk"_s, {} }, // another theme's icon
        { u"linked"_s, icons + u"Adwaita/48x48/apps/linked.png"_s }, // a link to a file
        { u"dangling"_s, {} }, // a link to nothing
        { u"a-folder"_s, {} }, // a folder under an icon's name
        { sys() + u"/nowhere.png"_s, {} },
        { u"../sys/pixmaps/unthemed"_s, {} },
        { u".hidden"_s, {} },
        { u"  "_s, {} },
    };
    const QString apps = icons + u"Adwaita/48x48/apps/"_s;
    ASSERT_TRUE(QFile::link(apps + u"only-adwaita.png"_s, apps + u"linked.png"_s));
    ASSERT_TRUE(QFile::link(apps + u"gone.png"_s, apps + u"dangling.png"_s));
    ASSERT_TRUE(QDir().mkpath(apps + u"a-folder.png"_s));
    XdgIconFiles files { IconThemes::setupFor(environment, {}) };
    for (const auto& c : cases)
        EXPECT_EQ(files.iconFile(c.name, 48).value_or(QString()), c.expected) << c.name.toStdString();

    config(u"gtk-3.0/settings.ini"_s, "[Settings]\ngtk-icon-theme-name=Desk\n");
    XdgIconFiles desk { IconThemes::setupFor(environment, {}) };
    EXPECT_EQ(desk.iconFile(u"only-desk"_s, 48), icons + u"Desk/48x48/apps/only-desk.png"_s);
    EXPECT_EQ(desk.iconFile(u"only-hicolor"_s, 48), icons + u"hicolor/48x48/apps/only-hicolor.png"_s);
}

// The folder whose size matches wins, in the order the index lists its folders; without one the
// closest size does; every format the rules name counts.
TEST_F(IconThemesTest, TheMatchingSizeWinsThenTheClosest)
{
    const QString folder = sys() + u"/icons/Sized"_s;
    image(folder + u"/16x16/apps/app.png"_s, Qt::red);
    image(folder + u"/48x48/apps/app.png"_s, Qt::green);
    image(folder + u"/128x128/apps/app.xpm"_s, Qt::blue);
    image(folder + u"/scalable/apps/vector.png"_s, Qt::blue); // the name says svg; a picture does
    image(folder + u"/32x32/apps/near.png"_s, Qt::red);
    QFile index(folder + u"/index.theme"_s);
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Sized\nInherits=Sized,Loop\n"
                "Directories=16x16/apps,48x48/apps,128x128/apps,scalable/apps,32x32/apps,missing/apps\n"
                "[16x16/apps]\nSize=16\nType=Fixed\n"
                "[48x48/apps]\nSize=48\n" // Threshold by default, 2 either way
                "[128x128/apps]\nSize=128\nType=Fixed\n"
                "[scalable/apps]\nSize=64\nMinSize=60\nMaxSize=80\nType=Scalable\n"
                "[32x32/apps]\nSize=32\nType=Fixed\n"
                "[missing/apps]\nSize=24\nType=Fixed\n");
    index.close();
    // A theme that inherits itself and one that comes back to the first end the walk.
    QDir().mkpath(sys() + u"/icons/Loop"_s);
    QFile loop(sys() + u"/icons/Loop/index.theme"_s);
    ASSERT_TRUE(loop.open(QIODevice::WriteOnly));
    loop.write("[Icon Theme]\nName=Loop\nInherits=Sized\nDirectories=\n");
    loop.close();
    config(u"gtk-3.0/settings.ini"_s, "[Settings]\ngtk-icon-theme-name=Sized\n");
    XdgIconFiles files { IconThemes::setupFor(environment, {}) };

    struct Case {
        const char* name;
        int pixels;
        const char* expected; // under the theme's folder
    };
    const Case cases[] = {
        { "app", 16, "/16x16/apps/app.png" },
        { "app", 50, "/48x48/apps/app.png" }, // within the threshold
        { "app", 128, "/128x128/apps/app.xpm" },
        { "app", 20, "/16x16/apps/app.png" }, // closest
        { "app", 100, "/128x128/apps/app.xpm" }, // 28 from 128, 50 past 50
        { "app", 512, "/128x128/apps/app.xpm" },
        { "near", 64, "/32x32/apps/near.png" }, // the only one, however far
        { "vector", 70, "/scalable/apps/vector.png" },
        { "vector", 16, "/scalable/apps/vector.png" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(files.iconFile(QString::fromUtf8(c.name), c.pixels), folder + QString::fromUtf8(c.expected))
            << c.name << " at " << c.pixels;
    EXPECT_EQ(files.iconFile(u"only-hicolor"_s, 48), sys() + u"/icons/hicolor/48x48/apps/only-hicolor.png"_s)
        << "hicolor after a chain that loops";
}

TEST(XdgIconFiles, AnIndexIsReadAsTheRulesReadIt)
{
    const auto theme
        = XdgIconFiles::parseIndex("# comment\n[Icon Theme]\nName=T\nInherits= A , B\n"
                                   "Directories=a,b,c,a\nScaledDirectories=d\n"
                                   "[a]\r\nSize=16\nSize=48\nScale=2\n[b]\nType=Fixed\n[c]\nSize=x\n"
                                   "[]\nSize=3\n[d]\nSize=64\nType=Scalable");
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->inherits, (QStringList { u"A"_s, u"B"_s }));
    ASSERT_EQ(theme->directories.size(), 2u) << "a folder without a usable Size is left out, a repeat once";
    const auto& scaled = theme->directories[0];
    EXPECT_EQ(scaled.path, u"a"_s);
    EXPECT_EQ(scaled.size, 48) << "a key given twice is the later one";
    EXPECT_EQ(scaled.scale, 2);
    EXPECT_FALSE(scaled.matchesSize(48)) << "folders for another scale never match";
    EXPECT_EQ(scaled.sizeDistance(48), 46 * 2 - 48) << "but are the closest at twice their size";
    EXPECT_EQ(theme->directories[1].path, u"d"_s);
    EXPECT_EQ(theme->directories[1].minSize, 64) << "the last line needs no line end";
    EXPECT_EQ(theme->directories[1].type, XdgIconFiles::Directory::Type::Scalable);
    EXPECT_FALSE(XdgIconFiles::parseIndex("[Other]\nDirectories=a\n[a]\nSize=1\n"));
}

// Runs the loop until the files tell of a change (the kernel's notice comes at once; the bound
// only keeps a broken watch from hanging the test) and hands over the names told.
QStringList nextChange(XdgIconFiles& files)
{
    QStringList told;
    const auto connection = QObject::connect(
        &files, &XdgIconFiles::filesChanged, [&](const QStringList& names) { told += names; });
    QElapsedTimer waited;
    waited.start();
    do {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    } while (told.isEmpty() && waited.elapsed() < 5000);
    QObject::disconnect(connection);
    return told;
}

// Each answer is kept, a missing icon too, until the folders are heard to change; then only the
// names whose file changed are told, and a theme cache rewritten tells nothing.
TEST_F(IconThemesTest, AnIconInstalledWhileRunningIsToldAndFound)
{
    XdgIconFiles files { IconThemes::setupFor(environment, {}) };
    EXPECT_EQ(files.iconFile(u"late"_s, 48), std::nullopt);
    EXPECT_EQ(files.iconFile(u"only-adwaita"_s, 64), sys() + u"/icons/Adwaita/48x48/apps/only-adwaita.png"_s);
    EXPECT_EQ(files.iconFile(u"only-hicolor"_s, 48), sys() + u"/icons/hicolor/48x48/apps/only-hicolor.png"_s);
    QCoreApplication::processEvents(); // the folders are watched from the next turn

    // Into the user's own hicolor, whose folders do not exist yet.
    const QString late = root.path() + u"/home/.local/share/icons/hicolor/48x48/apps/late.png"_s;
    image(late, Qt::red);
    EXPECT_EQ(files.iconFile(u"late"_s, 48), std::nullopt) << "the kept answer, until the change is heard";
    EXPECT_EQ(nextChange(files), QStringList { u"late"_s });
    EXPECT_EQ(files.iconFile(u"late"_s, 48), late);
    image(late, Qt::blue);
    EXPECT_EQ(nextChange(files), QStringList { u"late"_s })
        << "rewritten in place: the same file, new pixels";

    QFile(sys() + u"/icons/Adwaita/icon-theme.cache"_s).open(QIODevice::WriteOnly);
    image(sys() + u"/icons/hicolor/48x48/apps/never-asked.png"_s, Qt::red);
    ASSERT_TRUE(QFile::remove(late));
    EXPECT_EQ(nextChange(files), QStringList { u"late"_s })
        << "removed; the cache and the unasked icon tell nothing";
    EXPECT_EQ(files.iconFile(u"late"_s, 48), std::nullopt);

    // A theme's index that names a new folder starts every answer afresh.
    image(sys() + u"/icons/Adwaita/64x64/apps/only-adwaita.png"_s, Qt::green);
    QFile index(sys() + u"/icons/Adwaita/index.theme"_s);
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Adwaita\nInherits=hicolor\nDirectories=48x48/apps,64x64/apps\n\n"
                "[48x48/apps]\nSize=48\nType=Fixed\n[64x64/apps]\nSize=64\nType=Fixed\n");
    index.close();
    EXPECT_EQ(nextChange(files), QStringList { u"only-adwaita"_s });
    EXPECT_EQ(files.iconFile(u"only-adwaita"_s, 64), sys() + u"/icons/Adwaita/64x64/apps/only-adwaita.png"_s);
    EXPECT_EQ(files.iconFile(u"only-hicolor"_s, 48), sys() + u"/icons/hicolor/48x48/apps/only-hicolor.png"_s);
}

// The watch knows a folder by its place in a theme: a folder the index lists that was not there
// at start, and the folder of unthemed icons, are heard too.
TEST_F(IconThemesTest, AnIconInAListedFolderMadeLaterOrAmongTheUnthemedIsFound)
{
    QFile index(sys() + u"/icons/hicolor/index.theme"_s);
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=hicolor\nDirectories=48x48/apps,32x32/apps\n\n"
                "[48x48/apps]\nSize=48\nType=Fixed\n[32x32/apps]\nSize=32\nType=Fixed\n");
    index.close();
    XdgIconFiles files { IconThemes::setupFor(environment, {}) };
    EXPECT_EQ(files.iconFile(u"later"_s, 32), std::nullopt);
    EXPECT_EQ(files.iconFile(u"unthemed-later"_s, 32), std::nullopt);
    QCoreApplication::processEvents(); // the folders are watched from the next turn

    const QString later = sys() + u"/icons/hicolor/32x32/apps/later.png"_s;
    image(later, Qt::red);
    EXPECT_EQ(nextChange(files), QStringList { u"later"_s });
    EXPECT_EQ(files.iconFile(u"later"_s, 32), later);
    const QString unthemed = sys() + u"/pixmaps/unthemed-later.png"_s;
    image(unthemed, Qt::red);
    EXPECT_EQ(nextChange(files), QStringList { u"unthemed-later"_s });
    EXPECT_EQ(files.iconFile(u"unthemed-later"_s, 32), unthemed);
    image(sys() + u"/icons/hicolor/32x32/apps/unthemed-later.png"_s, Qt::blue);
    EXPECT_EQ(nextChange(files), QStringList { u"unthemed-later"_s }) << "now in the new folder as well";
    EXPECT_EQ(
        files.iconFile(u"unthemed-later"_s, 32), sys() + u"/icons/hicolor/32x32/apps/unthemed-later.png"_s);
}

// A catalogue read names its icons on a worker: the answers, a miss too, are kept for the main
// thread, which does not look again until a change is heard; an icon put into a folder whose
// files the worker read is found once the change is heard.
TEST_F(IconThemesTest, NamesLookedUpOnAWorkerAreKeptForTheMainThreadAndHeardWhenTheyChange)
{
    XdgIconFiles files { IconThemes::setupFor(environment, {}) };
    const QString apps = sys() + u"/icons/hicolor/48x48/apps/"_s;
    auto onWorker = QtConcurrent::run([&files] {
        return QList { files.iconFile(u"only-hicolor"_s, 48), files.iconFile(u"late"_s, 48),
            files.iconFile(u"missing"_s, 48) };
    });
    EXPECT_EQ(onWorker.result(), (QList<std::optional<QString>> { apps + u"only-hicolor.png"_s, {}, {} }));
    QCoreApplication::processEvents(); // the folders the worker read are watched from the main thread

    image(apps + u"late.png"_s, Qt::blue);
    EXPECT_EQ(files.iconFile(u"late"_s, 48), std::nullopt)
        << "the worker's miss, kept until the change is heard";
    EXPECT_EQ(nextChange(files), QStringList { u"late"_s });
    EXPECT_EQ(files.iconFile(u"late"_s, 48), apps + u"late.png"_s);
    EXPECT_EQ(files.iconFile(u"missing"_s, 48), std::nullopt);
    EXPECT_EQ(files.iconFile(u"only-hicolor"_s, 48), apps + u"only-hicolor.png"_s);
}

// A lookup held up (as by another thread's walk through folders that read slowly) does not hold
// the main thread: it goes on without the icon, asks no second time while the first is out, and
// is told once the answer is in, which is kept.
TEST_F(IconThemesTest, TheMainThreadGoesOnWithoutALookupHeldUpAndIsToldOnceItIsIn)
{
    XdgIconFiles files { IconThemes::setupFor(environment, {}) };
    const QString apps = sys() + u"/icons/hicolor/48x48/apps/"_s;
    {
        const auto held = deze::native::XdgIconFilesHold::hold(files);
        EXPECT_EQ(files.iconFile(u"only-hicolor"_s, 48), std::nullopt);
        EXPECT_EQ(files.iconFile(u"only-hicolor"_s, 48), std::nullopt);
    }
    EXPECT_EQ(nextChange(files), QStringList { u"only-hicolor"_s });
    EXPECT_EQ(files.iconFile(u"only-hicolor"_s, 48), apps + u"only-hicolor.png"_s);
}

// A lookup aside stuck in a read (a theme's index that nothing writes yet, as on a disk that does
// not answer) holds not the object's end, and when it is let go it finds nothing of the object.
TEST_F(IconThemesTest, ALookupStuckInAReadHoldsNotTheEndOfTheObject)
{
    const auto index = stuckTheme();
    ASSERT_TRUE(index->isValid());
    {
        XdgIconFiles files { IconThemes::setupFor(environment, u"Stuck"_s) };
        EXPECT_EQ(files.iconFile(u"only-hicolor"_s, 48), std::nullopt);
        ASSERT_TRUE(index->readerCame());
    }
    EXPECT_FALSE(index->written()) << "the object was gone before its lookup was let go";
    index->letGo();
    EXPECT_TRUE(index->readerLeft());
}

// A change in the folders heard while a lookup aside is stuck in a read holds not the main
// thread: what the change asks is looked at aside, after that lookup, and told once it is in.
TEST_F(IconThemesTest, AChangeHeardWhileALookupIsStuckInAReadHoldsNotTheMainThread)
{
    const auto index = stuckTheme();
    ASSERT_TRUE(index->isValid());
    XdgIconFiles files { IconThemes::setupFor(environment, u"Stuck"_s) };
    QCoreApplication::processEvents(); // the folders of unthemed icons are watched from the next turn
    EXPECT_EQ(files.iconFile(u"late"_s, 48), std::nullopt);
    ASSERT_TRUE(index->readerCame());

    QStringList told;
    QObject::connect(&files, &XdgIconFiles::filesChanged, [&](const QStringList& names) { told += names; });
    image(sys() + u"/pixmaps/late.png"_s, Qt::red);
    QElapsedTimer pumped;
    pumped.start();
    while (pumped.elapsed() < 3 * deze::native::PathWatch::longestMs) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    EXPECT_FALSE(index->written()) << "the main thread went on while the lookup was stuck";
    index->letGo();
    EXPECT_TRUE(index->readerLeft());
    for (pumped.restart(); !told.contains(u"late"_s) && pumped.elapsed() < 5000;) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    EXPECT_TRUE(told.contains(u"late"_s)) << told.join(u' ').toStdString();
    EXPECT_EQ(files.iconFile(u"late"_s, 48), sys() + u"/pixmaps/late.png"_s);
}

// The real xterm entry on this machine (bootstrap installs xterm): its Icon= name carries a dot
// that is no extension.
TEST(XdgIconFiles, XtermsOwnEntryOnThisMachineNamesItsHicolorIcon)
{
    const QString entry = u"/usr/share/applications/debian-xterm.desktop"_s;
    if (!QFileInfo::exists(entry))
        GTEST_SKIP() << "xterm is not installed";
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_DATA_DIRS"_s, u"/usr/share"_s);
    XdgIconFiles files { IconThemes::setupFor(environment, {}) };
    const QStringList names = files.bundleIconNames(entry);
    ASSERT_EQ(names, QStringList { u"mini.xterm"_s });
    EXPECT_EQ(files.iconFile(names[0], 128), u"/usr/share/icons/hicolor/scalable/apps/mini.xterm.svg"_s);
    EXPECT_TRUE(files.bundleIconNames(u"/usr/bin/xterm"_s).isEmpty()) << "not a desktop entry";
}

} // namespace
