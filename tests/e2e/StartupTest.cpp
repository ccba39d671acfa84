#include "e2e/X11Desktop.h"
#include "platform/linux/QtScheduler.h"
#include "platform/x11/X11HotKeys.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

using namespace deze;
using namespace deze::e2e;
using namespace std::chrono_literals;

namespace {

// The taskbar panels that a process shows.
int taskbarPanelsOf(qint64 pid)
{
    int panels = 0;
    for (const auto& w : clientWindows())
        panels += w.pid == pid && w.types.contains(QStringLiteral("_NET_WM_WINDOW_TYPE_DOCK"));
    return panels;
}

// Whether some client holds Control+Escape: a grab of our own is refused then.
bool controlEscapeIsTaken()
{
    native::QtScheduler scheduler;
    x11::X11HotKeys keys(scheduler);
    const auto id = keys.registerHotKey({ Qt::Key_Escape, Qt::ControlModifier }, [] {});
    if (id)
        keys.unregisterHotKey(*id);
    return !id && id.error() == platform::HotKeyError::AlreadyTaken;
}

// Answers the second instance's question with a key once it shows.
bool answerAlreadyRunning(const QString& key)
{
    QString window;
    const bool shown = waitUntil(
        [&] {
            window = tool(QStringLiteral("xdotool"),
                { QStringLiteral("search"), QStringLiteral("--name"),
                    QStringLiteral("Deze is already running") })
                         .section(u'\n', 0, 0)
                         .trimmed();
            return !window.isEmpty();
        },
        15s);
    if (!shown)
        return false;
    screenshot(QStringLiteral("second-instance-question"));
    tool(QStringLiteral("xdotool"), { QStringLiteral("windowactivate"), QStringLiteral("--sync"), window });
    tool(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("--clearmodifiers"), key });
    return true;
}

// An instance that tells its launch steps. The probe of Control+Escape grabs the key itself for a
// moment: it waits for the step after the instance's own grab, which it would otherwise take from
// a start still under way.
const QStringList tellingSteps { QStringLiteral("QT_LOGGING_RULES=deze.app.debug=true") };
constexpr const char* stepAfterHotKeys = "launch step: reportPendingRuntimeIssue";

// The first instance with its taskbar up and its hot keys held.
void startFirst(DezeProcess& first)
{
    ASSERT_TRUE(first.waitForOutput("running on xcb", 15s)) << first.output().toStdString();
    ASSERT_TRUE(waitUntil([&] { return taskbarPanelsOf(first.pid()) > 0; }, 15s))
        << first.output().toStdString();
    ASSERT_TRUE(first.waitForOutput(stepAfterHotKeys, 15s)) << first.output().toStdString();
    ASSERT_TRUE(waitUntil([] { return controlEscapeIsTaken(); }, 10s))
        << "the first instance holds Control+Escape";
}

TEST(Startup, ACancelledSecondInstanceQuitsAndTheFirstKeepsItsTaskbarAndHotKeys)
{
    // The panels are counted while shown: an auto-hiding one leaves the client list.
    keepTaskbarShown();
    DezeProcess first({}, tellingSteps);
    ASSERT_NO_FATAL_FAILURE(startFirst(first));
    const int panels = taskbarPanelsOf(first.pid());

    DezeProcess second;
    ASSERT_TRUE(answerAlreadyRunning(QStringLiteral("Escape"))) << second.readOutput().toStdString();
    const auto status = second.waitForExit(15s);
    ASSERT_TRUE(status.has_value()) << "the second instance did not quit:\n"
                                    << second.readOutput().toStdString();
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(second.output().contains("another instance is running")) << second.output().toStdString();
    screenshot(QStringLiteral("second-instance-cancelled"));

    EXPECT_TRUE(first.isRunning());
    EXPECT_EQ(taskbarPanelsOf(first.pid()), panels) << "one taskbar, the first one's";
    EXPECT_EQ(taskbarPanelsOf(second.pid()), 0);
    EXPECT_TRUE(controlEscapeIsTaken()) << "the first instance still holds Control+Escape";
    EXPECT_FALSE(first.readOutput().contains("stopped"));
}

TEST(Startup, ASecondInstanceToldToReplaceTheFirstClosesItAndShowsTheOnlyTaskbar)
{
    // The panels are counted while shown: an auto-hiding one leaves the client list.
    keepTaskbarShown();
    DezeProcess first({}, tellingSteps);
    ASSERT_NO_FATAL_FAILURE(startFirst(first));
    const int panels = taskbarPanelsOf(first.pid());

    DezeProcess second({}, tellingSteps);
    ASSERT_TRUE(answerAlreadyRunning(QStringLiteral("Return"))) << second.readOutput().toStdString();
    const auto firstStatus = first.waitForExit(15s);
    ASSERT_TRUE(firstStatus.has_value()) << "the first instance did not quit:\n"
                                         << first.output().toStdString();
    EXPECT_EQ(*firstStatus, 0) << "it quit the ordinary way";
    EXPECT_TRUE(first.output().contains("stopped")) << first.output().toStdString();

    ASSERT_TRUE(waitUntil([&] { return taskbarPanelsOf(second.pid()) == panels; }, 15s))
        << second.readOutput().toStdString();
    EXPECT_TRUE(second.isRunning());
    EXPECT_TRUE(second.readOutput().contains("replaced the instance that ran"))
        << second.output().toStdString();
    ASSERT_TRUE(second.waitForOutput(stepAfterHotKeys, 15s)) << second.output().toStdString();
    EXPECT_TRUE(waitUntil([] { return controlEscapeIsTaken(); }, 10s))
        << "the new instance holds Control+Escape";
    screenshot(QStringLiteral("second-instance-replaced"));
    const auto status = second.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
}

TEST(Startup, HelpAndVersionPrintAndExitWithoutADisplay)
{
    for (const auto& [flag, expected] :
        { std::pair { "--help", "Usage: deze" }, std::pair { "--version", "Deze " } }) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(DEZE_BINARY), { QString::fromLatin1(flag) });
        ASSERT_TRUE(process.waitForFinished(10000)) << flag;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << flag;
        EXPECT_EQ(process.exitCode(), 0) << flag;
        const QByteArray output = process.readAllStandardOutput();
        EXPECT_TRUE(output.startsWith(expected)) << flag << ": " << output.toStdString();
    }
}

// A test that ends a program which already ended by itself gets its exit code; no signal goes
// anywhere else (a stray one to pid 0 would end this test and the run around it).
TEST(Startup, TerminatingAProgramThatHasEndedAnswersItsExitCode)
{
    DezeProcess deze({ QStringLiteral("--version") });
    ASSERT_EQ(deze.waitForExit(10s), std::optional<int>(0)) << deze.output().toStdString();
    EXPECT_EQ(deze.terminate(1s), std::optional<int>(0));
    EXPECT_FALSE(deze.isRunning());
}

TEST(Startup, RunsWithoutANormalWindowAndEndsCleanlyOnSigterm)
{
    ASSERT_TRUE(windowTitled(QStringLiteral("alpha"))) << "the virtual desktop has its xterm windows";

    DezeProcess deze;
    ASSERT_TRUE(deze.waitForOutput("running on xcb", 15s)) << deze.output().toStdString();
    EXPECT_TRUE(deze.isRunning());

    // None of its windows that the window manager lists is a normal window or a task. A window can
    // be listed for a moment while its type and states are still being set: the check takes the
    // first listing in which they hold, within five seconds.
    std::vector<X11Window> own;
    waitUntil(
        [&] {
            own.clear();
            for (const auto& w : clientWindows())
                if (w.pid == deze.pid())
                    own.push_back(w);
            return std::ranges::all_of(own, [](const auto& w) {
                return !w.types.isEmpty() && !w.types.contains(QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL"))
                    && w.states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"));
            });
        },
        5s);
    for (const auto& w : own) {
        EXPECT_FALSE(w.types.isEmpty() || w.types.contains(QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL")))
            << "window " << w.title.toStdString() << " is a normal window";
        EXPECT_TRUE(w.states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"))) << w.title.toStdString();
    }
    screenshot(QStringLiteral("startup"));

    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value()) << "did not end on SIGTERM:\n" << deze.output().toStdString();
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(deze.output().contains("stopped")) << deze.output().toStdString();
}

// A termination signal ends the program whatever it waits on: here the start-up's own alert about
// a settings file that could not be read, shown before the event loop runs.
TEST(Startup, SigtermEndsTheProgramWhileTheStartUpAlertIsOpen)
{
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"))
        + QStringLiteral("/deze");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile settings(folder + QStringLiteral("/com.dezesoftware.deze.plist"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("not a property list");
    settings.close();

    DezeProcess deze;
    ASSERT_TRUE(waitUntil(
        [] {
            return !tool(QStringLiteral("xdotool"),
                { QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("Deze Runtime Issue") })
                        .trimmed()
                        .isEmpty();
        },
        15s))
        << deze.readOutput().toStdString();
    screenshot(QStringLiteral("sigterm-during-start-up-alert"));

    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value()) << "did not end on SIGTERM:\n" << deze.output().toStdString();
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(deze.output().contains("stopped")) << deze.output().toStdString();
}

} // namespace
