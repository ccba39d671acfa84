/*
 * Lets the tracking component minimize, hide, maximize and clear away real xterm windows, then
 * reads the result back from the X server with outside tools, so the component's own view is not
 * its only witness. The window manager acts in its own time, so effects are polled for with a
 * limit. The second test has an icon written to the cache folder, replaces the tracking object and
 * expects the same pixels from the new one. Both rely on the setup, which redirects the data
 * folder and stores a default before tracking starts.
 */
#include "tracking/actions/WindowActions.h"
#include "appearance/IconCacheFiles.h"
#include "BuildConfig.h"
#include "e2e/TrackingOnX11.h"
#include "e2e/X11Desktop.h"
#include "model/AppModel.h"
#include "platform/Accessibility.h"
#include "platform/Screens.h"
#include "platform/Workspace.h"
#include "platform/native/NativePlatform.h"
#include "platform/sim/MemoryDefaults.h"
#include "tracking/Tracking.h"
#include "tracking/icons/AppIcons.h"
#include "appearance/IconCaches.h"
#include "tracking/icons/WorkspaceIcons.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace deze;
using namespace std::chrono_literals;

namespace {

// Window actions and the icon cache on the test's own X desktop (openbox, xterms alpha, beta and
// gamma), checked with xprop and xwininfo.
class WindowActionsOnX11 : public e2e::TrackingOnX11Fixture {
protected:
    void SetUp() override
    {
        // The skip leaves SetUp here and the test body does not run, so nothing below may be taken
        // as set up in that case.
        if (!onX11())
            GTEST_SKIP() << "needs an X display";
        // Has to come before tracking starts, so that the icon cache lands in this folder. Each
        // test has its own fixture and so a fresh folder, and no icon file can be left from an
        // earlier run.
        qputenv("XDG_DATA_HOME", scratch.path().toUtf8());
        // With this setting on, window lists are read in the background and a refresh can publish
        // before the answers are in.
        domain().setValue(QStringLiteral("expertHeavyLoadMethodTwo"), false);
        startTracking();
        model->set(setting::artificialTabActivation, true);
        ASSERT_TRUE(e2e::waitUntil(
            [&] {
                // Refreshed anew on each try, because the xterms come up at their own pace and one
                // early scan could miss some.
                tracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true });
                return model->runningApps().size() >= 3;
            },
            15s));
    }

    // Tracking started anew on the same model.
    std::unique_ptr<tracking::Tracking> makeTracking()
    {
        // The new object works on the fixture's model and platform bundle, which must outlive it.
        // Runtime issues are dropped by the empty callback.
        return std::make_unique<tracking::Tracking>(
            *model, *bundle, alerts, requests, [](const tracking::RuntimeIssue&) {});
    }
    RunningAppItem task(const QString& title) const
    {
        // Matches the whole title and returns a copy, which stays usable after the list changes. A
        // missing title marks the test as failed but does not stop it: the caller goes on with an
        // empty item.
        for (const auto& t : model->runningApps())
            if (t.name == title)
                return t;
        ADD_FAILURE() << "no task " << title.toStdString();
        return {};
    }
    static QStringList states(const QString& title)
    {
        // The list is empty both for a window without states and for a title that no window has,
        // so iconic() answers false in either case.
        const auto window = e2e::windowTitled(title);
        return window ? window->states : QStringList();
    }
    static bool iconic(const QString& title)
    {
        return states(title).contains(QStringLiteral("_NET_WM_STATE_HIDDEN"));
    }
    // The client area in root coordinates, as xwininfo reports it.
    static QRect geometry(const QString& title)
    {
        const auto window = e2e::windowTitled(title);
        if (!window)
            return {};
        const auto text
            = e2e::tool(QStringLiteral("xwininfo"), { QStringLiteral("-id"), QString::number(window->id) });
        const auto number = [&](const char* label) {
            // Takes the first number after the label, so "Width: 484" gives 484; the minus sign
            // admits windows partly off the screen. The match minds case, which keeps "Border
            // width" out. A label that is not found gives 0.
            const QRegularExpression re(QString::fromLatin1(label) + QStringLiteral(":\\s*(-?\\d+)"));
            return re.match(text).captured(1).toInt();
        };
        return { number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
            number("Height") };
    }

    QTemporaryDir scratch;
};

// The steps build on one another: alpha is minimized and beta hidden, which leaves gamma as the
// one xterm still showing when the desktop is asked for at the end.
TEST_F(WindowActionsOnX11, MinimizeHideMaximizeAndShowDesktopActOnXterms)
{
    // Minimize: one window iconified.
    tracking->windowActions().minimizeTaskWindow(task(QStringLiteral("alpha")));
    ASSERT_TRUE(e2e::waitUntil([] { return iconic(QStringLiteral("alpha")); }, 10s));
    EXPECT_FALSE(iconic(QStringLiteral("beta")));

    // Hide: the application's windows iconified, with the hidden flag.
    model->set(setting::hideAllUsing, QStringLiteral("Hide"));
    // Taken before the hiding, so the process lookup below does not depend on beta still being
    // listed.
    const auto beta = task(QStringLiteral("beta"));
    tracking->hideTaskWindow(beta);
    ASSERT_TRUE(e2e::waitUntil([] { return iconic(QStringLiteral("beta")); }, 10s));
    const auto app = bundle->workspace.runningApplication(beta.processIdentifier);
    ASSERT_TRUE(app);
    EXPECT_TRUE(app->isHidden);

    // Maximize: the window manager's maximized state in the work area of gamma's own monitor;
    // un-maximize: the frame gamma had before.
    const auto screen = bundle->screens.mainScreen();
    ASSERT_TRUE(screen);
    // The main screen's area is the measure for all that follows, so gamma has to be on that
    // screen.
    const QRect work = screen->visibleFrame.toRect();
    // Must be read before maximizing; the restored window is compared with it exactly, in place
    // and size.
    const QRect before = geometry(QStringLiteral("gamma"));
    tracking->windowActions().maximizeTaskWindow(task(QStringLiteral("gamma")));
    ASSERT_TRUE(e2e::waitUntil(
        [&] {
            const auto g = geometry(QStringLiteral("gamma"));
            // The client area leaves out the title bar, so it cannot fill the work area. In one of
            // 1280 by 800, gamma must be more than 1152 wide and 640 high.
            return g.width() > work.width() * 0.9 && g.height() > work.height() * 0.8;
        },
        10s))
        << "gamma is " << geometry(QStringLiteral("gamma")).width() << " wide in " << work.width();
    // One pixel of overhang is allowed on each side.
    EXPECT_TRUE(work.adjusted(-1, -1, 1, 1).contains(geometry(QStringLiteral("gamma"))));
    EXPECT_TRUE(states(QStringLiteral("gamma")).contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT")));
    EXPECT_TRUE(states(QStringLiteral("gamma")).contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ")));
    tracking->windowActions().unmaximizeTaskWindow(task(QStringLiteral("gamma")));
    ASSERT_TRUE(e2e::waitUntil([&] { return geometry(QStringLiteral("gamma")) == before; }, 10s))
        << "gamma is " << geometry(QStringLiteral("gamma")).width() << "x"
        << geometry(QStringLiteral("gamma")).height() << ", was " << before.width() << "x" << before.height();
    EXPECT_FALSE(states(QStringLiteral("gamma")).contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT")));

    // Show desktop from a workspace listed as not a desktop: its applications' windows go.
    model->set(setting::hideAllUsing, QStringLiteral("Minimize"));
    model->set(setting::workspaceTaskbarBehavior, QStringLiteral("desktop"));
    // The workspace list is put straight into the model, so no second X desktop is needed: the
    // first entry carries the current space's id, or 1 if there is none, and the second a made-up
    // 999.
    const auto spaces = bundle->windowServer.currentSpaceId();
    ManagedWorkspaceTask current { QStringLiteral("w1"), spaces.value_or(1), {}, QStringLiteral("One"), false,
        true, false };
    ManagedWorkspaceTask desktop { QStringLiteral("w2"), 999, {}, QStringLiteral("Two"), true, false, false };
    model->set(state::managedWorkspaceTasks, WorkspaceList { current, desktop });
    EXPECT_TRUE(tracking->showDesktopWorkspace({}));
    // Gamma was last seen restored, so its being hidden now comes from this call.
    ASSERT_TRUE(e2e::waitUntil([] { return iconic(QStringLiteral("gamma")); }, 10s));
    e2e::screenshot(QStringLiteral("window-actions"));
}

TEST_F(WindowActionsOnX11, TheIconCacheFolderIsReadBackAfterARestart)
{
    // Asking for the icon is what brings its file about, so this comes before the wait. The image
    // is kept for the comparison after the restart.
    const auto symbol = tracking->workspaceIcons().workspaceIcon();
    // Written on the cache's own thread.
    appearance::IconCacheFiles::waitForBackgroundWrites();
    const QString key = QStringLiteral("workspace:desktopcomputer:white:v3");
    const QFileInfo file(QDir(tracking->iconCaches().cacheFiles().folder())
                             .filePath(appearance::IconCacheFiles::iconCacheFileName(key, 512)));
    ASSERT_TRUE(file.exists()) << file.filePath().toStdString();
    // Equal only if the name made from the key holds no folder separator, as fileName() gives just
    // the last part of a path.
    EXPECT_EQ(file.fileName(), appearance::IconCacheFiles::iconCacheFileName(key, 512));
    EXPECT_TRUE(file.fileName().endsWith(QStringLiteral(".rgba2-512")));
    // Four bytes for each pixel and nothing else, 1,048,576 in all: the file has no header.
    EXPECT_EQ(file.size(), 512 * 512 * 4);
    EXPECT_TRUE(file.absolutePath().startsWith(scratch.path()));

    // The old object goes first; assigning alone would build the new one while the old one still
    // lived.
    tracking.reset();
    tracking = makeTracking();
    const auto back = tracking->appIcons().cached(key);
    ASSERT_TRUE(back);
    // Images in different formats compare as unequal, so both are brought to the same one and only
    // the pixels decide.
    EXPECT_EQ(back->convertToFormat(QImage::Format_RGBA8888_Premultiplied),
        symbol.convertToFormat(QImage::Format_RGBA8888_Premultiplied));
}

} // namespace
