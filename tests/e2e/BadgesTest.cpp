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
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <list>
#include <memory>

using namespace deze;
using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

// Four xterms of one desktop entry: the desktop's alpha, and beta, gamma and delta started here.
// delta rings its bell on demand and, told to by its resource, takes the urgency hint for it
// while another window has the focus, as any terminal does for a finished job.
class FourXterms {
public:
    FourXterms()
    {
        start({ u"-T"_s, u"beta"_s });
        start({ u"-T"_s, u"gamma"_s });
        // The ringer waits for its file, rings once and stays.
        start({ u"-T"_s, u"delta"_s, u"-xrm"_s, u"*bellIsUrgent: true"_s, u"-e"_s, u"sh"_s, u"-c"_s,
            u"while [ ! -e \"$0\" ]; do sleep 0.1; done; printf '\\a'; exec sleep 600"_s, bellFile() });
    }
    ~FourXterms()
    {
        for (auto& xterm : xterms_) {
            xterm.kill();
            xterm.waitForFinished(5000);
        }
    }
    static bool mapped()
    {
        return e2e::windowTitled(u"alpha"_s) && e2e::windowTitled(u"beta"_s) && e2e::windowTitled(u"gamma"_s)
            && e2e::windowTitled(u"delta"_s);
    }
    static bool urgent(const QString& title)
    {
        const auto window = e2e::windowTitled(title);
        return window
            && e2e::tool(u"xprop"_s, { u"-id"_s, QString::number(window->id), u"WM_HINTS"_s })
                   .contains(u"urgency hint"_s);
    }
    static void activate(const QString& title)
    {
        e2e::tool(u"xdotool"_s, { u"search"_s, u"--name"_s, u'^' + title + u'$', u"windowactivate"_s });
    }
    // delta rings while alpha has the focus; true once its window carries the hint.
    bool ring()
    {
        activate(u"alpha"_s);
        e2e::pause(300ms);
        QFile(bellFile()).open(QIODevice::WriteOnly);
        return e2e::waitUntil([] { return urgent(u"delta"_s); }, 10s);
    }

private:
    QString bellFile() const { return folder_.filePath(u"ring"_s); }
    void start(const QStringList& arguments)
    {
        auto& xterm = xterms_.emplace_back();
        xterm.start(u"xterm"_s, arguments);
        xterm.waitForStarted(10000);
    }

    QTemporaryDir folder_;
    std::list<QProcess> xterms_;
};

// What the badge mark at a tab's corner shows in a screenshot: its red pixels, and the columns of
// the light mark inside the dot ("!" is one stroke, a count is wider).
struct BadgeMark {
    int red = 0;
    int markColumns = 0;
};
BadgeMark badgeMarkIn(const QImage& screen, const QRect& dot)
{
    BadgeMark mark;
    for (int x = dot.left(); x <= dot.right(); ++x) {
        bool light = false;
        for (int y = dot.top(); y <= dot.bottom(); ++y) {
            const QColor c = screen.pixelColor(x, y);
            // The badge's #FF3B30, not the orange of an xterm's icon beneath it.
            if (c.red() > 200 && c.green() < 80 && c.blue() > 25 && c.blue() < 90)
                ++mark.red;
            const bool inside
                = x > dot.left() + 2 && x < dot.right() - 2 && y > dot.top() + 2 && y < dot.bottom() - 2;
            if (inside && c.red() > 200 && c.green() > 200 && c.blue() > 200)
                light = true;
        }
        mark.markColumns += light ? 1 : 0;
    }
    return mark;
}
// The dot's 13-point frame sits at the tab's left, pushed 2 points right, at its lower edge on a
// bar at the top of the screen and at its upper edge on one at the bottom: whichever holds it.
BadgeMark badgeMark(const QImage& screen, const QRect& tab)
{
    const BadgeMark top = badgeMarkIn(screen, QRect(tab.left() + 2, tab.top(), 13, 13));
    const BadgeMark bottom = badgeMarkIn(screen, QRect(tab.left() + 2, tab.bottom() - 12, 13, 13));
    return top.red >= bottom.red ? top : bottom;
}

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

// Four terminals share one desktop entry, and one of them rings: its urgency is its window's. Only
// its task carries "!", the attention list names that window, and a count sent for the desktop
// entry reaches all four, while the ringing window is listed beside it until it has the focus.
TEST_F(BadgesOnX11, TheUrgencyOfOneOfFourTerminalsIsItsWindowsAndACountIsTheDesktopEntrys)
{
    FourXterms xterms;
    ASSERT_TRUE(e2e::waitUntil(
        [&] {
            tracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true });
            return model->runningApps().size() == 4;
        },
        15s))
        << titles().join(u", "_s).toStdString();
    ASSERT_TRUE(xterms.ring());
    const auto marks = [&] {
        tracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true });
        QStringList out;
        for (const auto& title : { u"alpha"_s, u"beta"_s, u"gamma"_s, u"delta"_s })
            out.append(task(title).notificationBadgeLabel);
        return out;
    };
    const auto attention = [&] {
        QStringList out;
        for (const auto& item : model->attentionApps())
            out.append(item.name);
        return out;
    };
    ASSERT_TRUE(e2e::waitUntil(
        [&] {
            return marks() == QStringList { {}, {}, {}, u"!"_s };
        },
        10s))
        << marks().join(u'|').toStdString();
    EXPECT_TRUE(task(u"delta"_s).hasNotificationBadge);
    EXPECT_FALSE(task(u"alpha"_s).hasNotificationBadge);
    EXPECT_EQ(attention(), (QStringList { u"delta"_s })) << "the window, by its title";
    EXPECT_EQ(model->attentionApps().front().processIdentifier, task(u"delta"_s).processIdentifier);

    const QString entry = *task(u"alpha"_s).bundleIdentifier;
    ASSERT_TRUE(e2e::waitUntil(
        [&] {
            publish(entry, 5);
            return marks() == QStringList { u"5"_s, u"5"_s, u"5"_s, u"5"_s };
        },
        15s))
        << marks().join(u'|').toStdString();
    EXPECT_EQ(attention(), (QStringList { u"XTerm"_s, u"delta"_s }))
        << "the entry once, the window beside it";

    FourXterms::activate(u"delta"_s);
    ASSERT_TRUE(e2e::waitUntil([&] { return !FourXterms::urgent(u"delta"_s); }, 10s));
    EXPECT_TRUE(e2e::waitUntil(
        [&] {
            (void)marks();
            return attention() == QStringList { u"XTerm"_s };
        },
        10s))
        << attention().join(u'|').toStdString();
}

// The whole program over the four terminals, with the tabs as the user sees them.
class BadgesInTheBar : public ::testing::Test {
protected:
    void start(const QString& groupingMode)
    {
        ASSERT_TRUE(e2e::writeSettings({ { u"autoHideEnabled"_s, u"<false/>"_s },
            { u"groupingMode"_s, u"<string>%1</string>"_s.arg(groupingMode) } }));
        ASSERT_TRUE(e2e::waitUntil(&FourXterms::mapped, 15s));
        deze_ = std::make_unique<e2e::DezeProcess>(
            QStringList {}, QStringList { u"QT_LOGGING_RULES=deze.taskbar.debug=true"_s });
        ASSERT_TRUE(e2e::waitUntil(
            [&] {
                const auto shown = painted();
                return shown.contains(u"alpha"_s) && shown.contains(u"beta"_s) && shown.contains(u"gamma"_s)
                    && shown.contains(u"delta"_s);
            },
            30s))
            << log_.toStdString();
        e2e::pause(1500ms); // the windows' first changes rebuild the row
    }
    void TearDown() override
    {
        if (deze_) {
            EXPECT_EQ(deze_->terminate(10s), std::optional<int>(0));
        }
    }
    QMap<QString, QRect> painted()
    {
        log_ = QString::fromUtf8(deze_->readOutput());
        return e2e::paintedButtons(log_);
    }
    static quint32 activeWindow()
    {
        const QString text = e2e::tool(u"xprop"_s, { u"-root"_s, u"_NET_ACTIVE_WINDOW"_s });
        return text.section(u'#', 1).trimmed().section(u',', 0, 0).toUInt(nullptr, 0);
    }

    FourXterms xterms_;
    std::unique_ptr<e2e::DezeProcess> deze_;
    QString log_;
};

// delta rings: its tab alone shows the red dot with "!", the attention control lists it, and its
// row brings that very window forward.
TEST_F(BadgesInTheBar, ARingingTerminalMarksItsOwnTabAndItsRowActivatesIt)
{
    ASSERT_NO_FATAL_FAILURE(start(u"always"_s));
    ASSERT_TRUE(xterms_.ring());
    ASSERT_TRUE(e2e::waitUntil([&] { return painted().contains(u"[attention]"_s); }, 20s))
        << log_.toStdString();
    e2e::pause(1s);
    const auto tabs = painted();
    const QImage screen(e2e::screenshot(u"badges-urgent-window"_s));
    ASSERT_FALSE(screen.isNull());
    for (const auto& title : { u"alpha"_s, u"beta"_s, u"gamma"_s, u"delta"_s }) {
        SCOPED_TRACE(title.toStdString());
        const BadgeMark mark = badgeMark(screen, tabs[title]);
        if (title == u"delta"_s) {
            EXPECT_GT(mark.red, 40) << "the dot";
            EXPECT_GE(mark.markColumns, 1);
            EXPECT_LE(mark.markColumns, 2) << "with \"!\"";
        } else {
            // A few pixels of the xterm icon's red may fall in the frame; a dot fills it.
            EXPECT_LT(mark.red, 15) << "no dot on a window that did not ring";
        }
    }

    // The list of the attention control: its first (and only) row is delta.
    const QRect control = tabs[u"[attention]"_s];
    e2e::clickAt(control.center(), 1);
    ASSERT_TRUE(e2e::waitUntil([&] { return painted().contains(u"[popup]"_s); }, 5s)) << log_.toStdString();
    e2e::pause(500ms);
    const QRect popup = painted()[u"[popup]"_s];
    e2e::screenshot(u"badges-attention-list"_s);
    const auto delta = e2e::windowTitled(u"delta"_s);
    ASSERT_TRUE(delta.has_value());
    ASSERT_NE(activeWindow(), delta->id);
    e2e::clickAt(QPoint(popup.left() + 40, popup.top() + 56), 1);
    EXPECT_TRUE(e2e::waitUntil([&] { return activeWindow() == delta->id; }, 5s))
        << activeWindow() << " popup " << popup.x() << "," << popup.y();
    e2e::pause(500ms);
    e2e::screenshot(u"badges-attention-activated"_s);
}

// A count sent for the terminals' desktop entry: every tab draws it, a group tab as a window tab.
TEST_F(BadgesInTheBar, ACountForTheDesktopEntryIsDrawnOnEveryTabGroupedOrNot)
{
    for (const auto* mode : { "always", "never" }) {
        SCOPED_TRACE(mode);
        ASSERT_NO_FATAL_FAILURE(start(QString::fromLatin1(mode)));
        ASSERT_TRUE(e2e::waitUntil(
            [&] {
                e2e::publishXtermBadge(5);
                return painted().contains(u"[attention]"_s);
            },
            30s))
            << log_.toStdString();
        e2e::pause(1s);
        const auto tabs = painted();
        const QImage screen(e2e::screenshot(u"badges-count-"_s + QString::fromLatin1(mode)));
        ASSERT_FALSE(screen.isNull());
        for (const auto& title : { u"alpha"_s, u"beta"_s, u"gamma"_s, u"delta"_s }) {
            SCOPED_TRACE(title.toStdString());
            const BadgeMark mark = badgeMark(screen, tabs[title]);
            EXPECT_GT(mark.red, 40) << "the dot";
            EXPECT_GE(mark.markColumns, 3) << "with \"5\", wider than \"!\"";
        }
        EXPECT_EQ(deze_->terminate(10s), std::optional<int>(0));
        deze_.reset();
    }
}

} // namespace
