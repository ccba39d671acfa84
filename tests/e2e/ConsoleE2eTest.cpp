// The command console on a real desktop: real shells, a real terminal window, the views in a
// window of their own.
#include "e2e/X11Desktop.h"
#include "platform/linux/QtProcesses.h"
#include "platform/linux/XdgPaths.h"
#include "tools/console/DezeCommandConsole.h"
#include "tools/console/views/DezeConsoleOutput.h"
#include "tools/console/views/DezeConsolePendingBar.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace deze;
using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

tools::DezeConsoleCommand command(const QString& title, const QString& script)
{
    return tools::DezeConsoleCommand { .title = title, .glyph = u"terminal"_s, .script = script };
}

// The live members of a process group (zombies have ended).
QList<int> groupMembers(int group)
{
    QList<int> members;
    for (const QString& entry : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
        bool number = false;
        const int pid = entry.toInt(&number);
        if (!number)
            continue;
        QFile stat(u"/proc/%1/stat"_s.arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // The name in the second field may itself hold spaces and parentheses, so the split starts
        // after the last ')'. From "12 (a b) S 1 12 ..." it leaves "S", "1", "12": state, parent,
        // process group.
        const auto fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 2 && fields[0] != "Z" && fields[2].toInt() == group)
            members << pid;
    }
    return members;
}

// Each test gets a fresh console shown by two views in a real window. Member order matters: the
// console is built from processes and paths, and the window, declared last, is destroyed first and
// takes its child views with it while the console still exists.
class ConsoleOnTheDesktop : public ::testing::Test {
protected:
    native::QtProcesses processes;
    native::XdgPaths paths;
    tools::DezeCommandConsole console { processes, paths, tools::DezeCommandConsole::defaultShell() };
    QWidget window;

    void SetUp() override
    {
        ASSERT_TRUE(qobject_cast<QApplication*>(QCoreApplication::instance()));
        window.setWindowTitle(u"Deze Console Test"_s);
        auto* column = new QVBoxLayout(&window);
        column->addWidget(new tools::DezeConsolePendingBar(console, &window));
        column->addWidget(new tools::DezeConsoleOutput(console, &window), 1);
        window.resize(720, 520);
        window.show();
        ASSERT_TRUE(waitUntil([] { return windowTitled(u"Deze Console Test"_s).has_value(); }, 10s));
    }
};

TEST_F(ConsoleOnTheDesktop, OutputStreamsInWhileTheScriptRuns)
{
    console.setPending(command(u"Count"_s,
        u"for i in $(seq 1 2000); do echo \"line $i\"; [ $((i % 200)) -eq 0 ] && sleep 0.1; done; true"_s));
    // False runs the script inside the console; true, as in the terminal test below, hands it to a
    // terminal window.
    console.runPending(false);
    ASSERT_TRUE(console.isRunning());
    ASSERT_TRUE(waitUntil([&] { return console.output().contains(u"line 1000\n"_s); }, 30s));
    EXPECT_TRUE(console.isRunning()) << "the output came only at the end";
    EXPECT_FALSE(console.output().contains(u"[Done]"_s));
    screenshot(u"console-e2e-running"_s);
    ASSERT_TRUE(waitUntil([&] { return !console.isRunning(); }, 30s));
    EXPECT_TRUE(console.output().endsWith(u"line 2000\n[Done]\n"_s));
    // Captured text holds the script's own 2000 lines, without the [Done] line that output() adds.
    EXPECT_EQ(console.captured().count(u'\n'), 2000);
    screenshot(u"console-e2e-done"_s);
}

TEST_F(ConsoleOnTheDesktop, StopLeavesNoProcessOfItsGroup)
{
    // The shell prints its own process id, which the test then uses as the group id, so the shell
    // has to lead its group. With the two sleeps the group has three members.
    console.runInProgram(command(u"Sleepers"_s, u"echo $$; sleep 100 & sleep 100; wait"_s));
    ASSERT_TRUE(waitUntil([&] { return console.captured().contains(u'\n'); }, 10s));
    const int group = console.captured().trimmed().toInt();
    ASSERT_GT(group, 0);
    ASSERT_TRUE(waitUntil([&] { return groupMembers(group).size() >= 3; }, 10s))
        << groupMembers(group).size();
    console.stopProcess();
    // The [Stopped] line is expected as soon as stopProcess() returns; the exit line follows once
    // the process has ended. Its code 15 is the number of SIGTERM.
    EXPECT_TRUE(console.output().endsWith(u"[Stopped]\n"_s));
    ASSERT_TRUE(waitUntil([&] { return !console.isRunning(); }, 10s));
    EXPECT_TRUE(console.output().endsWith(u"[Stopped]\n[Finished with exit code 15]\n"_s))
        << console.output().toStdString();
    // The shell's end does not prove that its background sleep ended, so the group is checked
    // separately.
    EXPECT_TRUE(waitUntil([&] { return groupMembers(group).isEmpty(); }, 10s)) << groupMembers(group).size();
}

TEST_F(ConsoleOnTheDesktop, RunInTerminalOpensATerminalThatRunsTheFile)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(u"ran in terminal"_s);
    // The quotes keep the marker's path, which has spaces, as one argument, and the sleep holds
    // the terminal open for the screenshot.
    console.setPending(command(u"Touch"_s, u"touch '"_s + marker + u"'; sleep 3"_s));
    console.runPending(true);
    EXPECT_TRUE(console.output().endsWith(u"[Opened in Terminal]\n"_s)) << console.output().toStdString();
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(marker); }, 20s));
    screenshot(u"console-e2e-terminal"_s);
    EXPECT_FALSE(console.isRunning());
}

} // namespace

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (!qEnvironmentVariableIsSet("DISPLAY"))
        return RUN_ALL_TESTS();
    // Qt picks its platform plugin while QApplication is constructed, so this has to be set before
    // that.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
