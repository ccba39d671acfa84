#include "BusMock.h"
#include "platform/linux/LinuxScripting.h"
#include "platform/sim/ManualClock.h"
#include "platform/sim/ScriptedProcesses.h"
#include "support/TempHome.h"

#include <QDir>
#include <QThread>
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
    ASSERT_TRUE(eventually([&] { return processes.detached().size() == 2u; }))
        << "no file manager on the bus: xdg-open";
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
    // Scripts may run on a worker thread; the file manager is asked from the main thread's loop.
    std::unique_ptr<QThread> worker(QThread::create([&] { EXPECT_TRUE(window(folder).succeeded); }));
    worker->start();
    ASSERT_TRUE(worker->wait(5000));
    EXPECT_TRUE(scripting.revealItem(folder + u"/app.desktop"_s));
    const QString uri = QUrl::fromLocalFile(folder).toString();
    QStringList calls = manager.calls(2);
    calls.sort(); // the worker's call reaches the main thread's loop after the direct one
    EXPECT_EQ(calls,
        (QStringList { u"ShowFolders("_s + uri + u",)"_s, u"ShowItems("_s + uri + u"/app.desktop,)"_s }));
    test::spin(200);
    EXPECT_EQ(processes.detached().size(), 2u) << "no xdg-open once the file manager answers";
}

// Show Data's folders go to the file manager in one call with every folder, in order; without one
// each opens with xdg-open, in the same order.
TEST(LinuxScriptingFileManager, SeveralFoldersGoInOneCallElseEachToXdgOpen)
{
    TempHome home;
    sim::ManualClock clock;
    sim::ScriptedProcesses processes(clock);
    native::LinuxScripting scripting(home.path(), {}, processes);
    const QStringList folders { home.path() + u"/b \"quoted\""_s, home.path() + u"/a\\slash"_s };
    EXPECT_FALSE(scripting.showFolders({})) << "nothing to show asks nothing";

    EXPECT_TRUE(scripting.showFolders(folders));
    ASSERT_TRUE(eventually([&] { return processes.detached().size() == 2u; })) << "no file manager: xdg-open";
    EXPECT_EQ(processes.detached()[0].arguments, QStringList { folders[0] });
    EXPECT_EQ(processes.detached()[1].arguments, QStringList { folders[1] });

    BusMock manager(
        QDBusConnection::sessionBus(), u"org.freedesktop.FileManager1"_s, u"/org/freedesktop/FileManager1"_s);
    if (!manager.start({ u"org.freedesktop.FileManager1"_s, u"/org/freedesktop/FileManager1"_s,
            u"org.freedesktop.FileManager1"_s }))
        GTEST_SKIP() << "python3-dbusmock is not installed";
    ASSERT_TRUE(manager.addMethod(u"org.freedesktop.FileManager1"_s, u"ShowFolders"_s, u"ass"_s));
    EXPECT_TRUE(scripting.showFolders(folders));
    EXPECT_EQ(manager.calls(1),
        QStringList { u"ShowFolders("_s + QUrl::fromLocalFile(folders[0]).toString() + u','
            + QUrl::fromLocalFile(folders[1]).toString() + u",)"_s });
    test::spin(200);
    EXPECT_EQ(processes.detached().size(), 2u) << "no xdg-open once the file manager answers";
}

// A file manager that does not answer holds nothing up: the window counts as shown at once, and
// xdg-open shows it once the time-out passes. An answer after the backend is gone finds nothing.
TEST(LinuxScriptingFileManager, AFileManagerThatDoesNotAnswerIsNotWaitedFor)
{
    TempHome home;
    sim::ManualClock clock;
    sim::ScriptedProcesses processes(clock);
    BusMock manager(
        QDBusConnection::sessionBus(), u"org.freedesktop.FileManager1"_s, u"/org/freedesktop/FileManager1"_s);
    if (!manager.start({ u"org.freedesktop.FileManager1"_s, u"/org/freedesktop/FileManager1"_s,
            u"org.freedesktop.FileManager1"_s }))
        GTEST_SKIP() << "python3-dbusmock is not installed";
    ASSERT_TRUE(manager.addMethod(u"org.freedesktop.FileManager1"_s, u"ShowItems"_s, u"ass"_s));
    const QString item = home.path() + u"/notes.txt"_s;
    {
        Stopped stopped(manager.processId());
        native::LinuxScripting scripting(home.path(), {}, processes, {}, std::chrono::milliseconds(500));
        EXPECT_TRUE(scripting.revealItem(item));
        EXPECT_TRUE(processes.detached().empty()) << "nothing waited for the answer";
        ASSERT_TRUE(eventually([&] { return processes.detached().size() == 1u; }))
            << "not answered in time: xdg-open";
        EXPECT_EQ(processes.detached()[0].arguments, QStringList { home.path() });

        auto gone = std::make_unique<native::LinuxScripting>(home.path(), QStringList {}, processes);
        EXPECT_TRUE(gone->revealItem(item));
        gone.reset();
    }
    spin(300);
    EXPECT_EQ(processes.detached().size(), 1u);
}

} // namespace
} // namespace deze::test
