#include "BuildConfig.h"
#include "e2e/TrackingOnX11.h"
#include "e2e/X11Desktop.h"
#include "model/AppModel.h"
#include "platform/Accessibility.h"
#include "platform/linux/LauncherEntryBadges.h"
#include "platform/native/NativePlatform.h"
#include "platform/sim/MemoryDefaults.h"
#include "tracking/Tracking.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

using namespace deze;
using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

// The badges of the real program: an xterm on a virtual desktop and a LauncherEntry signal on
// the session bus of that desktop, as a badge-publishing application sends it.
class BadgesOnX11 : public e2e::TrackingOnX11Fixture {
protected:
    void SetUp() override
    {
        if (!onX11())
            GTEST_SKIP() << "needs an X display";
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "needs a session bus";
        domain().setValue(u"expertHeavyLoadMethodTwo"_s, false);
        startTracking();
        sender = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"badge-sender"_s));
    }
    void TearDown() override
    {
        sender.reset();
        QDBusConnection::disconnectFromBus(u"badge-sender"_s);
    }

    void publish(const QString& desktopId, qlonglong count, bool urgent = false)
    {
        auto message = QDBusMessage::createSignal(u"/com/canonical/unity/launcherentry/7"_s,
            native::LauncherEntryBadges::interfaceName, native::LauncherEntryBadges::signalName);
        message << QString(u"application://"_s + desktopId + u".desktop"_s)
                << QVariantMap { { u"count"_s, count }, { u"count-visible"_s, count > 0 },
                       { u"urgent"_s, urgent } };
        sender->send(message);
    }
    QString label() { return model->runningApps().front().notificationBadgeLabel; }
    bool badged()
    {
        tracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true });
        return !model->runningApps().isEmpty() && model->runningApps().front().hasNotificationBadge;
    }

    std::unique_ptr<QDBusConnection> sender;
};

TEST_F(BadgesOnX11, LauncherEntryCountMarksTheTaskAndListsTheApplication)
{
    ASSERT_TRUE(e2e::waitUntil(
        [&] {
            tracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true });
            return model->runningApps().size() == 1;
        },
        15s));
    const auto task = model->runningApps().front();
    ASSERT_TRUE(task.bundleIdentifier) << "xterm's desktop entry is known";
    EXPECT_FALSE(task.hasNotificationBadge);

    // Sent until heard: the listener's match rule reaches the bus a moment after it starts.
    ASSERT_TRUE(e2e::waitUntil(
        [&] {
            publish(*task.bundleIdentifier, 5);
            return badged();
        },
        15s));
    EXPECT_EQ(label(), u"5"_s) << "the task carries the count";
    ASSERT_EQ(model->attentionApps().size(), 1);
    EXPECT_EQ(model->attentionApps().front().id, *task.bundleIdentifier);
    EXPECT_EQ(model->attentionApps().front().processIdentifier, task.processIdentifier);

    // Urgent without a count: the bare request for attention.
    ASSERT_TRUE(e2e::waitUntil(
        [&] {
            publish(*task.bundleIdentifier, 0, true);
            return badged() && label() == u"!"_s;
        },
        15s))
        << label().toStdString();
    ASSERT_TRUE(e2e::waitUntil(
        [&] {
            publish(*task.bundleIdentifier, 0);
            return !badged();
        },
        15s));
    EXPECT_TRUE(model->attentionApps().isEmpty());
}

} // namespace
