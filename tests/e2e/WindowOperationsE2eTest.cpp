/*
 * Runs the close, quit, hide and show-desktop operations on real xterms and checks the outcome
 * from two sides: the model's task list and what the X session itself reports. The fixture starts
 * tracking, builds the workspaces component on top of it and waits for three titles, so a test
 * body begins with a filled list. Messages about close results land in a recording presenter,
 * where an empty list means that no failure was reported. Effects on the X side are polled, since
 * the window manager carries them out some time after the request.
 */
#include "e2e/TrackingOnX11.h"
#include "e2e/X11Desktop.h"
#include "model/AppModel.h"
#include "platform/Platform.h"
#include "platform/Workspace.h"
#include "platform/native/NativePlatform.h"
#include "platform/sim/MemoryDefaults.h"
#include "support/ScriptedAlerts.h"
#include "tracking/Tracking.h"
#include "workspaces/CloseResultsPresenter.h"
#include "workspaces/WindowOperations.h"
#include "workspaces/Workspaces.h"
#include "workspaces/closing/CloseGuard.h"

#include "BuildConfig.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

using namespace deze;
using namespace std::chrono_literals;

namespace {

class RecordingPresenter final : public workspaces::CloseResultsPresenter {
public:
    // Messages in the order they came; tests check it for emptiness or for the exact text
    // expected.
    QStringList shown;
    void showCloseResults(const QString& message) override { shown.append(message); }
};

// The close and hide operations on the test's own X desktop (openbox, xterms alpha, beta and
// gamma), with window tracking attached and user defaults in memory.
class WindowOperationsOnX11 : public e2e::TrackingOnX11Fixture {
protected:
    void SetUp() override
    {
        // The skip returns from SetUp at once, but TearDown still runs; workspaces is null then
        // and its reset does nothing.
        if (!onX11())
            GTEST_SKIP() << "needs an X display";
        startTracking();
        // Needs startTracking() to have run, because it is handed *tracking.
        workspaces = std::make_unique<workspaces::Workspaces>(*model, *bundle, *tracking, alerts, presenter);
        workspaces->refreshManagedWorkspaceTasks();
        // Each poll asks for a refresh before it reads the titles. The assertion is fatal, so no
        // test body runs on a half-filled list.
        ASSERT_TRUE(wait([&] {
            refresh();
            return titles().size() == 3;
        })) << titles().join(u',').toStdString();
    }
    void TearDown() override
    {
        // This object was built with *tracking, so it has to go while tracking still exists.
        workspaces.reset();
        tracking.reset();
    }

    workspaces::WindowOperations& ops() { return workspaces->windowOperations(); }
    void refresh() { tracking->refreshRunningApps({ .publish = true }); }
    // False also when no window has the title, so a negated call does not show that the window
    // exists.
    static bool hasState(const QString& title, const QString& state)
    {
        const auto w = e2e::windowTitled(title);
        return w && w->states.contains(state);
    }
    // Lets the verification's timers run for a while.
    void settle(std::chrono::milliseconds time)
    {
        // The condition never holds, so the full time passes while waitUntil processes Qt events;
        // a plain sleep would hold the timers back.
        e2e::waitUntil([] { return false; }, time);
    }

    test::ScriptedAlerts alerts;
    RecordingPresenter presenter;
    std::unique_ptr<workspaces::Workspaces> workspaces;
};

TEST_F(WindowOperationsOnX11, ClosingATaskClosesItsXtermAndTheVerificationSeesItGone)
{
    const auto alpha = task(QStringLiteral("alpha"));
    ASSERT_FALSE(alpha.id.isEmpty());
    ops().closeWindowItem(alpha);
    EXPECT_FALSE(titles().contains(QStringLiteral("alpha"))) << "the task leaves the row at once";
    ASSERT_TRUE(wait([] { return !listed(QStringLiteral("alpha")); }));
    // The window has gone already; the wait gives a late failure message time to arrive before the
    // presenter is checked.
    settle(2s);
    EXPECT_TRUE(presenter.shown.isEmpty()) << presenter.shown.join(u'|').toStdString();
    // The targets come from the task as it was before the close, since the model no longer lists
    // it.
    const auto targets = ops().makeCloseVerificationTargets({ alpha });
    EXPECT_TRUE(ops().stillOpenCloseTargets(targets).isEmpty());
    EXPECT_TRUE(listed(QStringLiteral("beta")));
}

TEST_F(WindowOperationsOnX11, ClosingAGroupClosesAllItsWindows)
{
    RunningAppGroup group;
    group.id = QStringLiteral("auto:xterm");
    group.windows = model->runningApps();
    ops().closeGroupWindows(group, false);
    EXPECT_TRUE(model->runningApps().isEmpty());
    ASSERT_TRUE(wait([] {
        return !listed(QStringLiteral("alpha")) && !listed(QStringLiteral("beta"))
            && !listed(QStringLiteral("gamma"));
    }));
    settle(2s);
    EXPECT_TRUE(presenter.shown.isEmpty()) << presenter.shown.join(u'|').toStdString();
}

TEST_F(WindowOperationsOnX11, QuittingAnApplicationEndsItsProcess)
{
    const auto beta = task(QStringLiteral("beta"));
    const auto pid = beta.processIdentifier;
    // kill() takes 0 or a negative pid as a process group, so the pid must be positive before it
    // is used below.
    ASSERT_GT(pid, 0);
    ops().terminateTaskGroup(beta);
    // Signal 0 delivers nothing and only asks whether the process exists. One that has ended but
    // is not yet reaped still counts, hence the polling.
    ASSERT_TRUE(wait([&] { return ::kill(pid, 0) != 0; })) << "xterm " << pid << " still runs";
    EXPECT_TRUE(wait([] { return !listed(QStringLiteral("beta")); }));
    EXPECT_TRUE(listed(QStringLiteral("gamma")));
}

TEST_F(WindowOperationsOnX11, HideAndShowDesktopActOnRealWindows)
{
    ops().hideAllApplications();
    EXPECT_TRUE(wait([] {
        return hasState(QStringLiteral("alpha"), QStringLiteral("_NET_WM_STATE_HIDDEN"))
            && hasState(QStringLiteral("gamma"), QStringLiteral("_NET_WM_STATE_HIDDEN"));
    }));
    // Hidden states left from the first half would satisfy the Show Desktop check by themselves,
    // so the windows are brought back first.
    for (const auto& t : model->runningApps())
        bundle->workspace.unhide(t.processIdentifier);
    ASSERT_TRUE(
        wait([] { return !hasState(QStringLiteral("alpha"), QStringLiteral("_NET_WM_STATE_HIDDEN")); }));

    // Show Desktop with the default method minimizes every window.
    ops().hideAllWindows();
    EXPECT_TRUE(wait([] {
        return hasState(QStringLiteral("alpha"), QStringLiteral("_NET_WM_STATE_HIDDEN"))
            && hasState(QStringLiteral("beta"), QStringLiteral("_NET_WM_STATE_HIDDEN"))
            && hasState(QStringLiteral("gamma"), QStringLiteral("_NET_WM_STATE_HIDDEN"));
    }));

    // The Show Desktop key sets the desktop's showing-desktop mode.
    ops().pressShowDesktopKey();
    EXPECT_TRUE(wait([] {
        return e2e::tool(
            QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_SHOWING_DESKTOP") })
            .contains(QStringLiteral("= 1"));
    }));
}

TEST_F(WindowOperationsOnX11, ASecondCloseWhileOneRunsIsRefused)
{
    // A pop-up selection close holds the guard until its own finish step.
    ops().closeGuard().setPopupCloseSession(QStringLiteral("running"));
    ops().closeWindowItem(task(QStringLiteral("gamma")));
    EXPECT_EQ(presenter.shown, QStringList { workspaces::CloseGuard::busySelectedOperation });
    // Gives a close that slipped past the guard time to take effect before the window is looked
    // for.
    settle(1s);
    EXPECT_TRUE(listed(QStringLiteral("gamma")));
    EXPECT_TRUE(titles().contains(QStringLiteral("gamma")));
}

} // namespace
