#include "BusMock.h"
#include "platform/linux/LinuxScripting.h"
#include "platform/sim/ManualClock.h"
#include "platform/sim/ScriptedProcesses.h"
#include "support/TempHome.h"

#include <QDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace deze::test {
namespace {

// The places' new windows and a result's "Open Location" reach the file manager on the session
// bus (a fake one on the test's private bus), or xdg-open without one.
TEST(LinuxScriptingFileManager, FoldersAndRevealsGoToTheFileManagerElseToXdgOpen)
{
    TempHome home;
    const QString folder = home.path() + u"/Docs \"quoted\""_s;
    ASSERT_TRUE(QDir().mkpath(folder));
    sim::ManualClock clock;
    sim::ScriptedProcesses processes(clock);
    native::LinuxScripting scripting(home.path(), {}, processes);
    const auto window = [&](const QString& path) {
        return scripting.run({ .target = {},
            .text = u"tell application \"Finder\" to make new Finder window to POSIX file \"x\""_s,
            .values = { path } });
    };

    EXPECT_TRUE(window(folder).succeeded);
    EXPECT_TRUE(scripting.revealItem(folder + u"/app.desktop"_s));
    ASSERT_EQ(processes.detached().size(), 2u) << "no file manager on the bus: xdg-open";
    EXPECT_EQ(processes.detached()[0].arguments, QStringList { folder });
    EXPECT_EQ(processes.detached()[1].arguments, QStringList { folder }) << "the folder that holds it";
    EXPECT_FALSE(window(home.path() + u"/Library/Mobile Documents/com~apple~CloudDocs"_s).succeeded)
        << "a missing folder is not shown";
    EXPECT_EQ(processes.detached().size(), 2u);

    BusMock manager(
        QDBusConnection::sessionBus(), u"org.freedesktop.FileManager1"_s, u"/org/freedesktop/FileManager1"_s);
    if (!manager.start({ u"org.freedesktop.FileManager1"_s, u"/org/freedesktop/FileManager1"_s,
            u"org.freedesktop.FileManager1"_s }))
        GTEST_SKIP() << "python3-dbusmock is not installed";
    ASSERT_TRUE(manager.addMethod(u"org.freedesktop.FileManager1"_s, u"ShowFolders"_s, u"ass"_s));
    ASSERT_TRUE(manager.addMethod(u"org.freedesktop.FileManager1"_s, u"ShowItems"_s, u"ass"_s));
    EXPECT_TRUE(window(folder).succeeded);
    EXPECT_TRUE(scripting.revealItem(folder + u"/app.desktop"_s));
    const QString uri = QUrl::fromLocalFile(folder).toString();
    EXPECT_EQ(manager.calls(2),
        (QStringList { u"ShowFolders("_s + uri + u",)"_s, u"ShowItems("_s + uri + u"/app.desktop,)"_s }));
    EXPECT_EQ(processes.detached().size(), 2u) << "no xdg-open once the file manager answers";
}

} // namespace
} // namespace deze::test
