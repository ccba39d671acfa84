#include "e2e/X11Desktop.h"
#include "support/HostilePropertyLists.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace deze::e2e;
using namespace std::chrono_literals;

namespace {

QString dataHome()
{
    return qEnvironmentVariable("XDG_DATA_HOME");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void makePipe(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

void makeLink(const QString& target, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0);
}

QByteArray selfReferencingSvg(const QString& path)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           "width=\"16\" "
           "height=\"16\"><image xlink:href=\""
        + QFile::encodeName(path) + "\" width=\"16\" height=\"16\"/></svg>";
}

// The program comes up with its taskbar, stays up a while reading what is stored, and ends on
// SIGTERM: nothing it read blocked its main thread or crashed it.
void comesUpAndEnds(DezeProcess& deze, const char* what)
{
    ASSERT_TRUE(deze.waitForOutput("running on xcb", 20s)) << deze.output().toStdString();
    const auto panel = [&] {
        for (const auto& w : clientWindows())
            if (w.pid == deze.pid() && w.types.contains(QStringLiteral("_NET_WM_WINDOW_TYPE_DOCK")))
                return true;
        return false;
    };
    EXPECT_TRUE(waitUntil(panel, 20s)) << deze.output().toStdString();
    pause(3s);
    EXPECT_TRUE(deze.isRunning()) << deze.output().toStdString();
    screenshot(QStringLiteral("hostile-files-") + QString::fromLatin1(what));
    EXPECT_EQ(deze.terminate(10s), 0) << deze.output().right(3000).toStdString();
}

void startsAndEnds(const char* what)
{
    SCOPED_TRACE(what);
    DezeProcess deze;
    comesUpAndEnds(deze, what);
}

// Each file that hung or crashed the program at start, stored where the program reads it: a
// named pipe as the custom-icon manifest, as a pack image and as a desktop entry on the Quickly
// Launch row; an SVG that names itself under a pack image's name and as an entry's icon; a link to
// /dev/zero and a loop of links. The program is started again with each and comes up every time.
TEST(HostileFiles, AStartWithEachStoredFileComesUpAndEnds)
{
    const QString support = dataHome() + QStringLiteral("/deze");
    const QString pack = support + QStringLiteral("/IconCache/pack");
    const QString drops = dataHome() + QStringLiteral("/drops");
    const QString selfSvg = drops + QStringLiteral("/self.svg");
    writeFile(selfSvg, selfReferencingSvg(selfSvg));
    writeFile(drops + QStringLiteral("/self-icon.desktop"),
        "[Desktop Entry]\nType=Application\nName=Self Icon\nExec=true\nIcon=" + QFile::encodeName(selfSvg)
            + "\n");
    makePipe(drops + QStringLiteral("/pipe.desktop"));
    makeLink(drops + QStringLiteral("/loop-b.desktop"), drops + QStringLiteral("/loop-a.desktop"));
    makeLink(drops + QStringLiteral("/loop-a.desktop"), drops + QStringLiteral("/loop-b.desktop"));
    // The same in the user's applications, which the Start Menu and Find Anything read.
    makePipe(dataHome() + QStringLiteral("/applications/pipe.desktop"));
    writeFile(dataHome() + QStringLiteral("/applications/self-icon.desktop"),
        "[Desktop Entry]\nType=Application\nName=Self Icon\nExec=true\nIcon=" + QFile::encodeName(selfSvg)
            + "\n");
    QByteArray paths;
    for (const char* name : { "pipe.desktop", "loop-a.desktop", "self-icon.desktop" })
        paths += "<string>" + QFile::encodeName(drops) + '/' + name + "</string>";
    keepTaskbarShown("<key>customQuickLaunchPaths</key><array>" + paths + "</array>");

    makePipe(support + QStringLiteral("/custom_app_icons.json"));
    ASSERT_NO_FATAL_FAILURE(startsAndEnds("manifest-pipe"));

    makeLink(QStringLiteral("/dev/zero"), support + QStringLiteral("/custom_app_icons.json"));
    ASSERT_NO_FATAL_FAILURE(startsAndEnds("manifest-dev-zero"));

    makePipe(pack + QStringLiteral("/pipe.png"));
    makeLink(QStringLiteral("/dev/zero"), pack + QStringLiteral("/zero.png"));
    writeFile(pack + QStringLiteral("/self.png"), selfReferencingSvg(pack + QStringLiteral("/self.png")));
    writeFile(support + QStringLiteral("/custom_app_icons.json"),
        R"({"folder":"pack","applications":{)"
        R"("xterm":{"appName":"xterm","iconName":"self.png","bundleIdentifier":"xterm"},)"
        R"("Pipe":{"appName":"Pipe","iconName":"pipe.png"},)"
        R"("Zero":{"appName":"Zero","iconName":"zero.png"}},)"
        R"("themeIcons":{"startButtonIcon":"pipe.png","taskbarBackgroundImage":"self.png"}})");
    ASSERT_NO_FATAL_FAILURE(startsAndEnds("pack"));
    // And once more with all of it: a stored item keeps failing the same way at every start.
    ASSERT_NO_FATAL_FAILURE(startsAndEnds("pack-again"));
}

// A settings file that crashed every start (nested 175,000 deep) or grew to gigabytes once read
// (objects naming the one before twice): each is set aside and reported, and the program comes up
// with its default settings.
TEST(HostileFiles, AnUnreadableSettingsFileIsSetAsideAndTheProgramComesUp)
{
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/deze");
    const QString settings = folder + QStringLiteral("/com.dezesoftware.deze.plist");
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } files[] = {
        { "settings-deep", deze::test::deeplyNestedXml(175'000), "nested too deeply" },
        { "settings-shared", deze::test::sharedReferencesBinary(40), "it unfolds into too many values" },
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        QDir(folder).removeRecursively();
        writeFile(settings, file.bytes);
        DezeProcess deze;
        EXPECT_TRUE(deze.waitForOutput(file.reason, 20s)) << deze.output().toStdString();
        const QStringList aside = QDir(folder).entryList({ QStringLiteral("*.unreadable-*") }, QDir::Files);
        ASSERT_EQ(aside.size(), 1) << QDir(folder).entryList().join(u' ').toStdString();
        QFile kept(folder + u'/' + aside.constFirst());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), file.bytes) << "the file set aside is the one that was there";
        // With its default settings it asks where it is installed first: it comes up with that window.
        const auto window = [&] {
            for (const auto& w : clientWindows())
                if (w.pid == deze.pid())
                    return true;
            return false;
        };
        EXPECT_TRUE(waitUntil(window, 20s)) << deze.output().toStdString();
        pause(2s);
        EXPECT_TRUE(deze.isRunning()) << deze.output().toStdString();
        screenshot(QStringLiteral("hostile-files-") + QString::fromLatin1(file.name));
        EXPECT_EQ(deze.terminate(10s), 0) << deze.output().right(3000).toStdString();
    }
}

} // namespace
