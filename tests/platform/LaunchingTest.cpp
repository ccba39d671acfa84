// Starting applications from their desktop entries: the argument lists their Exec lines give, and
// what a start leaves the program and tells when it fails.
#include "platform/linux/DesktopEntries.h"
#include "platform/linux/IconThemes.h"
#include "platform/linux/QtScheduler.h"
#include "platform/linux/XdgIconFiles.h"
#include "platform/linux/XdgPaths.h"
#include "platform/x11/X11Clients.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Workspace.h"
#include "support/Printers.h"
#include "support/TempHome.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/mman.h>
#include <unistd.h>

using namespace deze;
using namespace deze::platform;
using namespace Qt::StringLiterals;

namespace {

// Each case fills a fresh entry with just an Exec line and a terminal flag and compares the whole
// list, so the order, number and splitting of the arguments all count. An empty expected list
// means there is nothing to start.
TEST(DesktopEntriesLaunchCommand, ExecLinesGiveTheirArgumentLists)
{
    const QStringList files { u"/tmp/a b.txt"_s, u"/tmp/c"_s };
    struct Case {
        const char* exec;
        bool terminal;
        QStringList arguments;
        QStringList expected;
    };
    // "%F" takes every file and "%u" a single one: with two files given, "viewer %u" is expected
    // to get files[0] alone.
    const Case cases[] = {
        { "editor --new %F", false, files, { u"editor"_s, u"--new"_s, files[0], files[1] } },
        { "viewer %u", false, files, { u"viewer"_s, files[0] } },
        { "viewer %u", false, {}, { u"viewer"_s } },
        // Codes with nothing to give vanish; quotes keep a path with spaces whole.
        { "\"/opt/My App/run\" %i %c --x=100%%", false, {}, { u"/opt/My App/run"_s, u"--x=100%"_s } },
        // A lone "%%" is a "%", and "%%f" the text "%f", not a place for files.
        { "printf %% %%f", false, {}, { u"printf"_s, u"%"_s, u"%f"_s } },
        { "printf %%f", false, files, { u"printf"_s, u"%f"_s, files[0], files[1] } },
        // Without a code for them the arguments follow the command.
        { "player --queue", false, files, { u"player"_s, u"--queue"_s, files[0], files[1] } },
        { "top -d 2", true, {}, { u"x-terminal-emulator"_s, u"-e"_s, u"top"_s, u"-d"_s, u"2"_s } },
        { "vi %F", true, files, { u"x-terminal-emulator"_s, u"-e"_s, u"vi"_s, files[0], files[1] } },
        // No program: nothing to start, in a terminal or not.
        { "", false, files, {} },
        { "", true, {}, {} },
        { "%f", false, {}, {} },
    };
    for (const Case& c : cases) {
        native::DesktopEntry entry;
        entry.exec = QString::fromUtf8(c.exec);
        entry.terminal = c.terminal;
        EXPECT_EQ(native::DesktopEntries::launchCommand(entry, c.arguments), c.expected)
            << c.exec << (c.terminal ? " in a terminal" : "");
    }
}

// The two entries differ in the key's value, so a parser that ignored the key, or took its mere
// presence for true, would fail one of the two checks.
TEST(DesktopEntriesLaunchCommand, TheTerminalKeyIsRead)
{
    test::TempHome home;
    const QString yes
        = home.writeFile(u"a/top.desktop"_s, "[Desktop Entry]\nType=Application\nExec=top\nTerminal=true\n");
    const QString no
        = home.writeFile(u"a/x.desktop"_s, "[Desktop Entry]\nType=Application\nExec=x\nTerminal=false\n");
    EXPECT_TRUE(native::DesktopEntries::parse(yes, u"top"_s)->terminal);
    EXPECT_FALSE(native::DesktopEntries::parse(no, u"x"_s)->terminal);
}

// The workspace of the X11 backend opens applications without a display too.
class X11WorkspaceOpening : public ::testing::Test {
protected:
    // What one call of open() brought: the pid stays empty when no program was started, and the
    // failures keep the order in which they were told.
    struct Opened {
        std::optional<std::int32_t> pid;
        std::vector<OpenFailure> failures;
    };

    // Members are built in this order and destroyed in reverse. The workspace takes the clients,
    // paths, scheduler and icon files, and the clients take the connection, so each has to stand
    // above what uses it.
    test::TempHome home;
    native::QtScheduler scheduler;
    native::XdgPaths paths;
    x11::X11Connection connection;
    x11::X11Clients clients { connection };
    native::XdgIconFiles iconFiles { native::IconThemes::setupFor(
        QProcessEnvironment::systemEnvironment(), {}) };
    x11::X11Workspace workspace { clients, paths, scheduler, iconFiles };

    // Writes an entry under the test home and returns its path. The keys are appended as they are,
    // so each of them has to bring its own newline; the name is also the file's name, so two
    // entries of one test need different names.
    QString entry(const QString& name, const QByteArray& keys)
    {
        return home.writeFile(u"applications/"_s + name + u".desktop"_s,
            "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + '\n' + keys);
    }

    // Opens the entry and waits for the answer; a failure is told before it.
    Opened open(const QString& path)
    {
        Opened opened;
        QEventLoop loop;
        // The slot writes to a local of this call while the workspace lives on, which is why the
        // connection is cut before the function returns.
        const auto told = QObject::connect(&workspace, &Workspace::applicationOpenFailed,
            [&](const OpenFailure& failure) { opened.failures.push_back(failure); });
        // Both the answer and the time-out end the loop; this flag tells them apart afterwards.
        bool answered = false;
        workspace.openApplication(path, OpenConfiguration {}, [&](std::optional<std::int32_t> pid) {
            opened.pid = pid;
            answered = true;
            loop.quit();
        });
        // Without an answer the loop ends after ten seconds, and the check below fails instead of
        // the test hanging. With the loop as its context, the timer does nothing once the loop is
        // gone.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_TRUE(answered);
        QObject::disconnect(told);
        return opened;
    }
};

TEST_F(X11WorkspaceOpening, ALaunchedProgramHoldsNoneOfOurDescriptors)
{
    // As libpulse's shared-memory pool is: open without close-on-exec.
    const int leak = ::memfd_create("deze-launch-leak", 0);
    ASSERT_GE(leak, 0);
    // The descriptor has to be open during the start, or there would be nothing to inherit. The
    // program sleeps far longer than the polling below takes, so its /proc folder can be read in
    // peace.
    const Opened opened = open(entry(u"Sleeper"_s, "Exec=/bin/sleep 30\n"));
    ::close(leak);
    ASSERT_TRUE(opened.pid.has_value());
    EXPECT_TRUE(opened.failures.empty());
    const QString fds = u"/proc/%1/fd"_s.arg(*opened.pid);
    const auto heldNow = [&] {
        // The System filter matters: the links in this folder may point to pipes, devices or
        // memory files, which QDir would otherwise leave out of the list.
        QStringList held
            = QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        std::ranges::sort(held);
        return held;
    };
    // Right after its exec the program's loader still opens its libraries, each for a moment;
    // what we left it would stay.
    QStringList held = heldNow();
    // At most 200 looks, 10 ms apart, make about two seconds. The loop ends early once just the
    // three standard streams are left.
    for (int i = 0; i < 200 && held != QStringList { u"0"_s, u"1"_s, u"2"_s }; ++i) {
        QThread::msleep(10);
        held = heldNow();
    }
    EXPECT_EQ(held, (QStringList { u"0"_s, u"1"_s, u"2"_s }));
    // The numbers alone do not show what stands behind them, so each link's target is checked for
    // the name given to memfd_create.
    for (const QString& fd : held)
        EXPECT_FALSE(QFile::symLinkTarget(fds + u'/' + fd).contains(u"deze-launch-leak"_s))
            << fd.toStdString();
    ::kill(*opened.pid, SIGKILL);
}

TEST_F(X11WorkspaceOpening, AFailedOpenIsToldWithItsReason)
{
    const QString plain = home.writeFile(u"plain.txt"_s, "not a program\n");
    // As the search path, a folder that exists but holds nothing hides whatever terminal the
    // machine running the test has installed.
    const QString emptyPath = home.path() + u"/empty-path"_s;
    ASSERT_TRUE(QDir().mkpath(emptyPath));
    struct Case {
        const char* what;
        QString path;
        OpenError error;
        QString program;
        // Cases that name no search path keep the one in force when the table is built, before the
        // loop changes the variable.
        QByteArray searchPath = qgetenv("PATH");
    };
    const Case cases[] = {
        { "a missing program", entry(u"Missing"_s, "Exec=deze-no-such-program --flag\n"),
            OpenError::ProgramNotFound, u"deze-no-such-program"_s },
        { "an empty Exec", entry(u"Empty"_s, "Exec=\n"), OpenError::NoCommand, {} },
        { "an entry without Exec", entry(u"None"_s, "Icon=none\n"), OpenError::NoCommand, {} },
        { "a file that is not a program", entry(u"Plain"_s, "Exec=" + plain.toUtf8() + '\n'),
            OpenError::ProgramNotExecutable, plain },
        { "no entry at the path", home.path() + u"/applications/gone.desktop"_s,
            OpenError::ApplicationNotFound, {} },
        { "a missing program in a terminal",
            entry(u"TermMissing"_s, "Exec=deze-no-such-program\nTerminal=true\n"), OpenError::ProgramNotFound,
            u"deze-no-such-program"_s },
        { "a desktop without a terminal", entry(u"NoTerm"_s, "Exec=/bin/sleep 30\nTerminal=true\n"),
            OpenError::TerminalNotFound, u"x-terminal-emulator"_s, emptyPath.toUtf8() },
    };
    const QByteArray searchPath = qgetenv("PATH");
    for (const Case& c : cases) {
        qputenv("PATH", c.searchPath);
        // A look at the entry tells the same before anything is started; a missing entry is no
        // application to judge.
        const auto looked = workspace.openFailureAt(c.path);
        const Opened opened = open(c.path);
        // PATH belongs to the whole process. It is put back before the checks, since a failing
        // ASSERT leaves the test at once and would carry the case's value into later tests.
        qputenv("PATH", searchPath);
        if (c.error == OpenError::ApplicationNotFound) {
            EXPECT_FALSE(looked) << c.what;
        } else {
            EXPECT_TRUE(looked) << c.what;
            if (looked) {
                EXPECT_EQ(looked->error, c.error) << c.what;
                EXPECT_EQ(looked->program, c.program) << c.what;
                // The look ahead and the real attempt have to give the same name. The size is
                // tested first because front() on an empty vector is undefined.
                EXPECT_EQ(looked->name, opened.failures.empty() ? QString() : opened.failures.front().name)
                    << c.what;
            }
        }
        EXPECT_FALSE(opened.pid.has_value()) << c.what;
        // Exactly one failure for each attempt, neither lost nor told twice; front() below relies
        // on it.
        ASSERT_EQ(opened.failures.size(), 1u) << c.what;
        const OpenFailure& failure = opened.failures.front();
        EXPECT_EQ(failure.error, c.error) << c.what;
        EXPECT_EQ(failure.program, c.program) << c.what;
        // The path comes back as it was asked for, and a name is given even where no entry exists,
        // as for gone.desktop.
        EXPECT_EQ(failure.bundlePath, c.path) << c.what;
        EXPECT_FALSE(failure.name.isEmpty()) << c.what;
    }
    // These give no failure: a program named by its full path, one found through the restored
    // PATH, and a file that is no entry at all.
    EXPECT_FALSE(workspace.openFailureAt(entry(u"Sleeper"_s, "Exec=/bin/sleep 30\n")));
    EXPECT_FALSE(workspace.openFailureAt(entry(u"Shell"_s, "Exec=sh -c true\n")));
    EXPECT_FALSE(workspace.openFailureAt(plain)) << "not an application's entry";
}

} // namespace
