#include "tracking/Tracking.h"
#include "e2e/TrackingOnX11.h"
#include "e2e/X11Desktop.h"
#include "model/AppModel.h"
#include "platform/Accessibility.h"
#include "platform/Workspace.h"
#include "platform/native/NativePlatform.h"
#include "platform/sim/MemoryDefaults.h"
#include "tracking/accessibility/AccessibilityAccess.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/icons/AppIcons.h"

#include "BuildConfig.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

using namespace deze;
using namespace std::chrono_literals;

namespace {

// The tracking component on the test's own X desktop (openbox, three xterms alpha, beta and
// gamma), with the real window layer and user defaults kept in memory.
class TrackingOnX11 : public e2e::TrackingOnX11Fixture {
protected:
    void TearDown() override
    {
        for (auto& p : xterms) {
            if (const auto pid = static_cast<pid_t>(p->processId()); pid > 0)
                ::kill(pid, SIGCONT);
            p->kill();
            p->waitForFinished(3000);
        }
    }

    // The window-scan tick and the publishing pass of the refresh cycle.
    void scanTickAndPublish()
    {
        tracking->refreshRunningApps({ .allowSkipUnchanged = true, .dirtyOnly = true });
        tracking->desktopScanDidRefresh();
    }

    QTemporaryDir scratch;
    std::vector<std::unique_ptr<QProcess>> xterms;
};

TEST_F(TrackingOnX11, XtermWindowsBecomeTasksThatFollowTheirWindows)
{
    ASSERT_TRUE(wait([&] {
        return listed(QStringLiteral("alpha")) && listed(QStringLiteral("beta"))
            && listed(QStringLiteral("gamma"));
    }));
    ASSERT_TRUE(model->accessibilityTrusted());
    ASSERT_TRUE(wait([&] {
        tracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true });
        return titles().size() == 3;
    }));
    EXPECT_EQ(
        titles(), (QStringList { QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma") }));
    QStringList firstIds;
    for (const auto& t : model->runningApps()) {
        EXPECT_TRUE(t.id.startsWith(QStringLiteral("ax:%1:").arg(t.processIdentifier))) << t.id.toStdString();
        EXPECT_EQ(t.appName.toLower(), QStringLiteral("xterm"));
        firstIds.append(t.id);
        // The application's icon as the window layer found it (icon theme or the window's own).
        const auto app = bundle->workspace.runningApplication(t.processIdentifier);
        ASSERT_TRUE(app);
        ASSERT_FALSE(app->icon.isNull()) << "the window layer gives xterm an icon";
        EXPECT_FALSE(t.icon.isNull());
        EXPECT_EQ(t.icon, tracking::AppIcons::renderImageBitmap(app->icon, 128));
    }
    tracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true });
    QStringList againIds;
    for (const auto& t : model->runningApps())
        againIds.append(t.id);
    EXPECT_EQ(againIds, firstIds) << "identifiers are stable from one scan to the next";

    // A fourth window. Its process is new and has no observer yet: the dirty-only tick asks
    // nobody until an observed application reports a change, here alpha getting the focus back.
    const QString trigger = scratch.filePath(QStringLiteral("retitle"));
    auto delta = std::make_unique<QProcess>();
    delta->start(QStringLiteral("xterm"),
        { QStringLiteral("-T"), QStringLiteral("delta"), QStringLiteral("-e"), QStringLiteral("sh"),
            QStringLiteral("-c"),
            QStringLiteral(
                "while [ ! -e '%1' ]; do sleep 0.1; done; printf '\\033]0;delta renamed\\007'; sleep 120")
                .arg(trigger) });
    ASSERT_TRUE(delta->waitForStarted(5000));
    xterms.push_back(std::move(delta));
    ASSERT_TRUE(wait([&] {
        return listed(QStringLiteral("delta"))
            && bundle->workspace.runningApplication(static_cast<std::int32_t>(xterms.back()->processId()));
    }));
    const RunningAppItem alpha = task(QStringLiteral("alpha"));
    const auto windows = tracking->accessibilityAccess().copyAXWindows(alpha.processIdentifier);
    ASSERT_TRUE(windows && !windows->isEmpty());
    bundle->accessibility.performAction(windows->first(), platform::ax::RaiseAction);
    ASSERT_TRUE(wait([&] {
        return tracking->applicationObservers().dirtyPIDs().contains(alpha.processIdentifier);
    })) << "the focus change reached alpha's observer";
    ASSERT_TRUE(wait([&] {
        scanTickAndPublish();
        return titles().contains(QStringLiteral("delta"));
    }));
    EXPECT_EQ(titles().size(), 4);
    const QString deltaId = task(QStringLiteral("delta")).id;

    // The retitled window keeps its identity and changes its task.
    QFile(trigger).open(QIODevice::WriteOnly);
    ASSERT_TRUE(wait([&] {
        scanTickAndPublish();
        return titles().contains(QStringLiteral("delta renamed"));
    }));
    EXPECT_EQ(task(QStringLiteral("delta renamed")).id, deltaId);
    EXPECT_FALSE(titles().contains(QStringLiteral("delta")));

    // The closed window's task disappears.
    const auto deltaWindows = tracking->accessibilityAccess().copyAXWindows(
        task(QStringLiteral("delta renamed")).processIdentifier);
    ASSERT_TRUE(deltaWindows && !deltaWindows->isEmpty());
    const auto button
        = bundle->accessibility.copyAttributeValue(deltaWindows->first(), platform::ax::CloseButton);
    ASSERT_TRUE(platform::axAs<platform::AXElement>(button));
    bundle->accessibility.performAction(
        *platform::axAs<platform::AXElement>(button), platform::ax::PressAction);
    ASSERT_TRUE(wait([&] {
        scanTickAndPublish();
        return !titles().contains(QStringLiteral("delta renamed"));
    }));
    EXPECT_EQ(
        titles(), (QStringList { QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma") }));
    e2e::screenshot(QStringLiteral("tracking"));
}

// The default heavy-load path: window lists read off the main thread, answers marked dirty and
// published by the next pass, without a single main-thread wait on an xterm.
TEST_F(TrackingOnX11, BackgroundReadsOfRealWindowsReachTheTaskList)
{
    model->applyStoredForm(SettingId::expertHeavyLoadMethodTwo,
        AppModel::defaultStoredForm(SettingId::expertHeavyLoadMethodTwo));
    ASSERT_TRUE(model->heavyLoadMethodTwoEnabled());
    ASSERT_TRUE(wait([&] {
        return listed(QStringLiteral("alpha")) && listed(QStringLiteral("beta"))
            && listed(QStringLiteral("gamma"));
    }));
    tracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true });
    EXPECT_TRUE(titles().isEmpty()) << "the first answers are still being read";
    ASSERT_TRUE(wait([&] { return titles().size() == 3; }));
    EXPECT_EQ(
        titles(), (QStringList { QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma") }));
    model->backgroundWork().waitForDone();
}

} // namespace
