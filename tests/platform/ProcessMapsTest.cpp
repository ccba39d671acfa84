/*
 * Checks how the runtimes inside an application are recognised from the files it has mapped.
 * mappedFiles turns a maps listing into a list of paths, and runtimesOf turns those paths into
 * flags, asking a callback whether a further path exists. Most tests feed these two steps from
 * stored listings or literal names; the last one calls read on the test process itself.
 */
#include "platform/linux/ProcessMaps.h"
#include "support/Printers.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <unistd.h>

using deze::native::ProcessMaps;
using deze::platform::ApplicationRuntimes;
using namespace Qt::Literals::StringLiterals;

namespace {

// EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value. A
// file that does not open is reported by name and yields empty bytes.
QByteArray fixture(const QString& name)
{
    QFile file(QStringLiteral(DEZE_MAPS_FIXTURES "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// Turns the flags into words so that a failed comparison names the runtimes. Chromium with Qt
// gives "chromium qt", and no flag at all gives "nothing".
std::string describe(const ApplicationRuntimes& r)
{
    std::string out;
    for (const auto& [on, name] : { std::pair { r.electron, "electron" }, { r.chromiumEmbedded, "cef" },
             { r.chromiumBrowser, "chromium" }, { r.java, "java" }, { r.qt, "qt" } })
        if (on)
            out += std::string(out.empty() ? "" : " ") + name;
    return out.empty() ? "nothing" : out;
}

TEST(ProcessMaps, FilesAreTakenOnceWithoutPseudoEntriesOrTheDeletedMark)
{
    EXPECT_EQ(ProcessMaps::mappedFiles(fixture(u"slack.maps"_s)),
        (QStringList { u"/usr/lib/slack/slack"_s, u"/usr/lib/slack/chrome_100_percent.pak"_s,
            u"/usr/lib/slack/resources.pak"_s, u"/usr/lib/slack/resources/app.asar"_s,
            u"/usr/lib/slack/libffmpeg.so"_s }));
    const auto kate = ProcessMaps::mappedFiles(fixture(u"kate.maps"_s));
    EXPECT_TRUE(kate.contains(u"/usr/lib/x86_64-linux-gnu/libQt6Core.so.6.4.2"_s));
    EXPECT_TRUE(kate.contains(u"/home/user/My Notes/draft notes.txt"_s)) << "spaces belong to the path";
    EXPECT_TRUE(ProcessMaps::mappedFiles("").isEmpty());
    // A mapping without a path, a line that is no mapping and an empty line each add nothing.
    EXPECT_TRUE(ProcessMaps::mappedFiles("7f00-7f01 r--p 00000000 00:00 0\ngarbage\n\n").isEmpty());
}

// Real listings, shortened, of the runtimes the window identity rules look for.
TEST(ProcessMaps, RuntimesFromListings)
{
    // Flags not named in a row stay off, so each row states the whole result and an extra runtime
    // fails it as well as a missing one.
    struct Case {
        const char* file;
        ApplicationRuntimes expected;
    };
    const Case cases[] = {
        { "slack.maps", { .electron = true } }, // its archive is mapped
        { "code.maps", { .electron = true } }, // an unpacked app folder beside the packs
        { "spotify.maps", { .chromiumEmbedded = true } },
        { "chromium.maps", { .chromiumBrowser = true, .qt = true } }, // the Qt shim loads Qt too
        { "idea.maps", { .java = true } }, { "kate.maps", { .qt = true } }, // updated under it: still Qt
        { "xterm.maps", {} }, // names that only look alike
    };
    // Stands in for the disk, so the result does not depend on what is installed on the machine.
    // The single entry is the unpacked app folder that the code.maps row needs.
    const QSet<QString> present { u"/usr/share/code/resources/app"_s };
    const auto exists = [&](const QString& path) { return present.contains(path); };
    for (const auto& c : cases) {
        const auto found
            = ProcessMaps::runtimesOf(ProcessMaps::mappedFiles(fixture(QString::fromLatin1(c.file))), exists);
        EXPECT_EQ(describe(found), describe(c.expected)) << c.file;
    }
}

TEST(ProcessMaps, QtIsKnownByItsCoreOrWidgetsLibraryOfAnyVersion)
{
    // Core or Widgets must be followed directly by .so, and that by a dot or the end of the name.
    // So libQt6CoreTools.so.6 fails at "Tools" and libQt6Core.so6 at the "6". Case counts, and the
    // 7 in libQt7Core is not accepted as a version.
    const std::pair<const char*, bool> cases[] = {
        { "/usr/lib/libQt6Core.so.6.4.2", true },
        { "/opt/qt/lib/libQt5Widgets.so.5", true },
        { "/usr/lib/libQtCore.so.4", true },
        { "/usr/lib/libQt6Core.so", true },
        { "/usr/lib/libQt6Gui.so.6", false },
        { "/usr/lib/libQt6Core.so6", false },
        { "/usr/lib/libQt6CoreTools.so.6", false },
        { "/usr/lib/libQt7Core.so.7", false },
        { "/usr/lib/libqt6core.so.6", false },
    };
    // The callback finds nothing on disk, so the file name alone decides.
    for (const auto& [file, qt] : cases)
        EXPECT_EQ(
            ProcessMaps::runtimesOf({ QString::fromLatin1(file) }, [](const QString&) { return false; }).qt,
            qt)
            << file;
}

TEST(ProcessMaps, ReadsALiveProcessAndNothingOfOneThatIsGone)
{
    const auto self = ProcessMaps::read(static_cast<std::int32_t>(::getpid()));
    ASSERT_TRUE(self);
    // The whole text is compared, so a second runtime found by mistake fails this too.
    EXPECT_EQ(describe(*self), "qt") << "this test runs on Qt";
    EXPECT_FALSE(ProcessMaps::read(0));
    EXPECT_FALSE(ProcessMaps::read(0x3ffffff0)) << "above any process id the kernel hands out";
}

} // namespace
