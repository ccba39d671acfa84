/*
 * Tests task activation, full screen, task order and desktop membership against real windows.
 * Actions go through tracking or, to move a window, through wmctrl; the results are read from the
 * model and from what X itself reports. The window manager answers in its own time, so window
 * states are polled with a time limit, while what the model must show at once is checked directly
 * after the call. SetUp() leaves both xterms found and published, which the tests build on when
 * they look tasks up by title.
 */
#include "e2e/TrackingOnX11.h"
#include "e2e/X11Desktop.h"
#include "model/AppModel.h"
#include "platform/Workspace.h"
#include "platform/native/NativePlatform.h"
#include "platform/sim/MemoryDefaults.h"
#include "tracking/Tracking.h"

#include "BuildConfig.h"
#include "tracking/actions/TaskActivation.h"
#include "tracking/order/TaskOrder.h"
#include "tracking/spaces/SpaceWindows.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

using namespace deze;
using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

// Activation, the recent and previous windows, the task order and the windows of a desktop, on
// the test's own X desktop (openbox, xterms alpha and beta), with user defaults kept in memory.
class ActivationOnX11 : public e2e::TrackingOnX11Fixture {
protected:
    void SetUp() override
    {
        TrackingOnX11Fixture::SetUp();
        // A skip in the base class only ends that function, so without this check the waits below
        // would still run.
        if (IsSkipped())
            return;
        // The windows have to exist before a scan can find them. A failed ASSERT in SetUp() keeps
        // the test body from running, so the bodies may count on both windows.
        ASSERT_TRUE(e2e::waitUntil(
            [&] { return e2e::windowTitled(u"alpha"_s) && e2e::windowTitled(u"beta"_s); }, 15s));
        ASSERT_TRUE(e2e::waitUntil(
            [&] {
                // The refresh is inside the loop because each try needs a new scan; one made too
                // early could miss a window.
                tracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true });
                return model->runningApps().size() == 2;
            },
            15s));
    }
    // The published tasks' titles in their order.
    QStringList titlesInOrder() const
    {
        QStringList list;
        for (const auto& t : model->runningApps())
            list.append(t.name);
        return list;
    }
    static quint32 activeWindow()
    {
        const auto out = e2e::tool(u"xprop"_s, { u"-root"_s, u"_NET_ACTIVE_WINDOW"_s });
        // Takes the first id after the '#': "window id # 0x1400003, 0x0" becomes "0x1400003". Base
        // 16 accepts the 0x prefix. Without a readable number the result is 0, which is no window
        // in X.
        const auto hex = out.section(u'#', 1).trimmed().section(u',', 0, 0);
        bool ok = false;
        const auto id = hex.toUInt(&ok, 16);
        return ok ? id : 0;
    }
    static bool isHidden(const QString& title)
    {
        // Also false when no window has the title, so a check that a window is back should look at
        // more than this, as the activation test does with activeWindow().
        const auto w = e2e::windowTitled(title);
        return w && w->states.contains(u"_NET_WM_STATE_HIDDEN"_s);
    }
    // The refresh that follows an action, and the wait for the window manager to get there.
    bool settlesOn(const std::function<bool()>& condition)
    {
        return e2e::waitUntil(
            [&] {
                // Queued Qt events run first, then the refresh publishes, and only then is the
                // condition tested, so it sees the model as of this round.
                QCoreApplication::processEvents();
                tracking->refreshRunningApps({ .publish = true });
                return condition();
            },
            10s);
    }
};

TEST_F(ActivationOnX11, ActivatingATaskMakesItsXtermActiveAndFollowsTheRecords)
{
    ASSERT_TRUE(model->accessibilityTrusted());
    // Whichever xterm has the focus at the start is the second one to be activated.
    const bool alphaFirst = !task(u"alpha"_s).isActive;
    // If alpha is active, beta goes first, and the other way round. Both activations are therefore
    // real changes of focus, and a call that did nothing could not pass.
    const QString one = alphaFirst ? u"alpha"_s : u"beta"_s;
    const QString two = alphaFirst ? u"beta"_s : u"alpha"_s;
    // Relies on SetUp() having found both windows. The ids are kept so that the later comparisons
    // with the active window need no new search by title.
    const auto oneWindow = e2e::windowTitled(one)->id;
    const auto twoWindow = e2e::windowTitled(two)->id;
    // Emptied so that the lists checked below hold just the activations made here.
    model->set(setting::recentWindowIDs, {});

    tracking->activateTask(task(one), false);
    // X and the model must agree: the window has the focus and its task is published as active.
    EXPECT_TRUE(settlesOn([&] { return activeWindow() == oneWindow && task(one).isActive; }))
        << "active window " << activeWindow();
    EXPECT_EQ(model->recentWindowIDs(), QStringList { task(one).id });
    EXPECT_EQ(model->activeBlueStripWindowID(), task(one).id);

    tracking->activateTask(task(two), false);
    EXPECT_TRUE(settlesOn([&] { return activeWindow() == twoWindow && task(two).isActive; }));
    // The newest comes first: [one] after the first activation, [two, one] after the second.
    EXPECT_EQ(model->recentWindowIDs(), (QStringList { task(two).id, task(one).id }));
    EXPECT_EQ(model->activeBlueStripWindowID(), task(two).id);
    // Both xterms are one application: the window active before is now its previous one.
    EXPECT_EQ(model->previousWindowIDsByApplication().values(), QStringList { task(one).id });

    // The active task clicked again with minimizeIfActive: minimized; clicked once more: back and raised.
    const auto active = task(two);
    ASSERT_TRUE(active.isActive);
    tracking->activateTask(active, true);
    // Minimizing makes the window its application's previous one, so the entry changes from the
    // first xterm to the second.
    EXPECT_EQ(model->previousWindowIDsByApplication().values(), QStringList { active.id });
    // Checked before any refresh: the model must show the task as inactive as soon as the call
    // returns.
    EXPECT_FALSE(task(two).isActive);
    EXPECT_TRUE(settlesOn([&] { return isHidden(two); }));
    // The same flag as before, but the task looked up now is inactive, so the click restores the
    // window instead of minimizing it.
    tracking->activateTask(task(two), true);
    EXPECT_TRUE(settlesOn([&] { return !isHidden(two) && activeWindow() == twoWindow; }));
    e2e::screenshot(u"activation"_s);
}

TEST_F(ActivationOnX11, FullScreenReachesTheTargetWindowItself)
{
    auto fullScreen = [](const QString& title) {
        const auto w = e2e::windowTitled(title);
        return w && w->states.contains(u"_NET_WM_STATE_FULLSCREEN"_s);
    };
    // beta is activated first so that the target is not the window with the focus. A toggle sent
    // to the active window would put beta in full screen and fail below.
    tracking->activateTask(task(u"beta"_s), false);
    tracking->taskActivation().toggleTaskFullScreen(task(u"alpha"_s));
    EXPECT_TRUE(e2e::waitUntil([&] { return fullScreen(u"alpha"_s); }, 10s));
    EXPECT_FALSE(fullScreen(u"beta"_s));
    // The task is looked up again, so the second toggle does not work from the copy used for the
    // first.
    tracking->taskActivation().toggleTaskFullScreen(task(u"alpha"_s));
    EXPECT_TRUE(e2e::waitUntil([&] { return !fullScreen(u"alpha"_s); }, 10s));
}

TEST_F(ActivationOnX11, TheTaskOrderSurvivesRefreshesAndARestart)
{
    // The start order has to be known, or the move below would prove nothing.
    ASSERT_EQ(titlesInOrder(), (QStringList { u"alpha"_s, u"beta"_s }));
    tracking->taskOrder().moveTaskEntryToEnd(task(u"alpha"_s).id, false);
    EXPECT_EQ(titlesInOrder(), (QStringList { u"beta"_s, u"alpha"_s }));
    // Several rounds of a full refresh, one limited to changes and the one after a desktop scan:
    // none of them may put the tasks back in their old order.
    for (int i = 0; i < 3; ++i) {
        tracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true });
        tracking->refreshRunningApps({ .allowSkipUnchanged = true, .dirtyOnly = true });
        tracking->desktopScanDidRefresh();
    }
    EXPECT_EQ(titlesInOrder(), (QStringList { u"beta"_s, u"alpha"_s }));

    // Must come before the restart, which reads the order from the user defaults; a write still
    // pending would not be there yet.
    model->flushPendingWrites();
    startTracking(); // a start of the program on the same user defaults
    ASSERT_TRUE(e2e::waitUntil(
        [&] {
            tracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true });
            return model->runningApps().size() == 2;
        },
        15s));
    EXPECT_EQ(titlesInOrder(), (QStringList { u"beta"_s, u"alpha"_s }));
}

TEST_F(ActivationOnX11, WindowsOnAnotherDesktopBelongToIt)
{
    // wmctrl prints one line per desktop. Without trimmed() the last line break would add an empty
    // part and count one desktop too many.
    const auto desktops = e2e::tool(u"wmctrl"_s, { u"-d"_s }).trimmed().split(u'\n').size();
    ASSERT_GE(desktops, 2) << "openbox gives the session more than one desktop";
    const auto beta = e2e::windowTitled(u"beta"_s);
    ASSERT_TRUE(beta);
    // EWMH desktops are the Spaces; desktop index 1 is Space 2.
    const ManagedWorkspaceTask second {
        .id = u"desktop-2"_s, .spaceID = 2, .name = u"Two"_s, .isDesktopSpace = true
    };
    const ManagedWorkspaceTask first {
        .id = u"desktop-1"_s, .spaceID = 1, .name = u"One"_s, .isDesktopSpace = true
    };
    e2e::tool(u"wmctrl"_s, { u"-r"_s, u"beta"_s, u"-t"_s, u"1"_s });
    EXPECT_TRUE(e2e::waitUntil(
        [&] {
            // A query without an answer counts as an empty set here, so the loop just tries again.
            return tracking->spaceWindows()
                .windowNumbersInSpace(second)
                .value_or(QSet<quint32>())
                .contains(beta->id);
        },
        5s));
    // No wait is needed: the window has already been seen on the second desktop, and it may not be
    // listed on both.
    EXPECT_FALSE(
        tracking->spaceWindows().windowNumbersInSpace(first).value_or(QSet<quint32>()).contains(beta->id));
    // Compares the whole set, so any further process counted on that desktop would fail the test
    // too.
    EXPECT_EQ(
        tracking->spaceWindows().processIDsInWorkspace(second), PidSet { task(u"beta"_s).processIdentifier });
    // Back to index 0, which is Space 1, to show that membership follows a window in both
    // directions.
    e2e::tool(u"wmctrl"_s, { u"-r"_s, u"beta"_s, u"-t"_s, u"0"_s });
    EXPECT_TRUE(e2e::waitUntil(
        [&] {
            return tracking->spaceWindows()
                .windowNumbersInSpace(first)
                .value_or(QSet<quint32>())
                .contains(beta->id);
        },
        5s));
}

} // namespace
