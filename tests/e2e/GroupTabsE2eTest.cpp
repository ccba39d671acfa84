#include "e2e/X11Desktop.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRect>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The whole program with every application grouped, on a desktop with two xterms (alpha, beta)
// and one client of three windows in one process: the client shows as one group tab, each xterm
// as a group of one. Each tab says in the debug log where it painted and what it shows.
class GroupTabsE2e : public ::testing::Test {
protected:
    // Starts the client and the program, and waits for the three tabs.
    void start()
    {
        ASSERT_TRUE(writeSettings({
            { u"autoHideEnabled"_s, u"<false/>"_s },
            { u"groupingMode"_s, u"<string>always</string>"_s },
            { u"activeHighlightColor"_s, u"<string>Custom:#E0A000</string>"_s },
            { u"tiltIconsEnabled"_s, u"<true/>"_s },
            { u"tiltIconsDegrees"_s, u"<real>20</real>"_s },
        }));
        client_.setProcessChannelMode(QProcess::MergedChannels);
        client_.start(QStringLiteral(DEZE_GROUP_CLIENT), { u"one"_s, u"two"_s, u"three"_s });
        ASSERT_TRUE(client_.waitForReadyRead(10000));
        ASSERT_TRUE(waitUntil([] { return windowTitled(u"three"_s).has_value(); }, 10s));
        deze_ = std::make_unique<DezeProcess>(
            QStringList {}, QStringList { u"QT_LOGGING_RULES=deze.taskbar.debug=true"_s });
        ASSERT_TRUE(waitUntil(
            [&] {
                const auto t = tabs();
                return t.contains(u"alpha"_s) && t.contains(u"beta"_s) && groupTitle().has_value();
            },
            30s))
            << deze_->output().toStdString();
        pause(1500ms); // the windows' first changes rebuild the row
    }
    void TearDown() override
    {
        if (deze_) {
            EXPECT_EQ(deze_->terminate(10s), std::optional<int>(0));
        }
        if (client_.state() != QProcess::NotRunning) {
            client_.kill();
            client_.waitForFinished(5000);
        }
    }

    // Title to the screen rectangle of its newest tab.
    QMap<QString, QRect> tabs()
    {
        log_ = QString::fromUtf8(deze_->readOutput());
        return paintedButtons(log_);
    }
    // The tab that is neither an xterm's nor the All Windows tab: the client's group.
    std::optional<QString> groupTitle()
    {
        for (const QString& title : tabs().keys())
            if (title != u"alpha"_s && title != u"beta"_s && title != u"All Windows"_s)
                return title;
        return std::nullopt;
    }
    int visibleWindowsOfDeze()
    {
        return int(tool(u"xdotool"_s, { u"search"_s, u"--onlyvisible"_s, u"--pid"_s, QString::number(deze_->pid()) })
                .split(u'\n', Qt::SkipEmptyParts)
                .size());
    }
    static quint32 activeWindow()
    {
        const QString text = tool(u"xprop"_s, { u"-root"_s, u"_NET_ACTIVE_WINDOW"_s });
        return text.section(u'#', 1).trimmed().section(u',', 0, 0).toUInt(nullptr, 0);
    }
    // The mean of a colour channel over a tab's rectangle in a screenshot.
    static double mean(const QImage& screen, const QRect& r, int (QColor::*channel)() const)
    {
        double sum = 0;
        int n = 0;
        for (int y = r.top() + 3; y < r.bottom() - 3; ++y)
            for (int x = r.left() + 3; x < r.right() - 3; ++x, ++n)
                sum += (screen.pixelColor(x, y).*channel)();
        return n ? sum / n : 0;
    }

    std::unique_ptr<DezeProcess> deze_;
    QProcess client_;
    QString log_;
};

TEST_F(GroupTabsE2e, ThreeWindowsOfOneProcessShowAsOneTabThatClosesThemAllAfterTheQuestion)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const auto shown = tabs();
    // One tab for the client, none for its windows one by one.
    EXPECT_FALSE(shown.contains(u"one"_s) || shown.contains(u"two"_s) || shown.contains(u"three"_s)) << log_.toStdString();
    const QString group = *groupTitle();
    const QRect groupTab = shown[group];

    // A click on an xterm's tab makes it the active window.
    const auto alpha = windowTitled(u"alpha"_s);
    ASSERT_TRUE(alpha.has_value());
    clickAt(tabs()[u"alpha"_s].center(), 1);
    EXPECT_TRUE(waitUntil([&] { return activeWindow() == alpha->id; }, 5s)) << activeWindow();

    // The active tab takes the stored highlight colour; the pointer's tab the hover wash.
    movePointerTo(tabs()[u"beta"_s].center());
    pause(800ms);
    const QImage hovered(screenshot(u"group-tabs-e2e"_s));
    ASSERT_FALSE(hovered.isNull());
    movePointerTo(QPoint(groupTab.center().x(), groupTab.top() - 200));
    pause(800ms);
    const QImage resting(screenshot(u"group-tabs-e2e-resting"_s));
    const QRect alphaTab = tabs()[u"alpha"_s], betaTab = tabs()[u"beta"_s];
    const double alphaWarmth = mean(resting, alphaTab, &QColor::red) - mean(resting, alphaTab, &QColor::blue);
    const double betaWarmth = mean(resting, betaTab, &QColor::red) - mean(resting, betaTab, &QColor::blue);
    EXPECT_GT(alphaWarmth, betaWarmth + 20) << alphaWarmth << " " << betaWarmth;
    EXPECT_GT(mean(hovered, betaTab, &QColor::lightness), mean(resting, betaTab, &QColor::lightness) + 2);

    // The group's close glyph asks first; "Continue" (the default button) closes its three windows.
    const int before = visibleWindowsOfDeze();
    clickAt(QPoint(groupTab.right() - 5, groupTab.top() + 5), 1);
    const bool asked = waitUntil([&] { return visibleWindowsOfDeze() > before; }, 5s);
    screenshot(u"group-tabs-e2e-question"_s);
    ASSERT_TRUE(asked) << group.toStdString();
    const auto question = windowTitled(u"All windows in this group will be closed. Continue?"_s);
    EXPECT_TRUE(question.has_value());
    pause(300ms);
    tool(u"xdotool"_s, { u"key"_s, u"Return"_s });
    EXPECT_TRUE(waitUntil(
        [] { return !windowTitled(u"one"_s) && !windowTitled(u"two"_s) && !windowTitled(u"three"_s); }, 10s));
    EXPECT_TRUE(endsWithin(client_, 5s));
    // The xterms stay.
    EXPECT_TRUE(windowTitled(u"alpha"_s).has_value());
    EXPECT_TRUE(windowTitled(u"beta"_s).has_value());
}

// A client that maps three windows in one turn while the bar already shows (as a browser that
// restores its windows does): each window gets its tab, ungrouped, without a click first.
TEST_F(GroupTabsE2e, ThreeWindowsMappedTogetherAfterTheStartAllJoinTheBar)
{
    ASSERT_TRUE(writeSettings({
        { u"autoHideEnabled"_s, u"<false/>"_s },
        { u"groupingMode"_s, u"<string>never</string>"_s },
    }));
    deze_ = std::make_unique<DezeProcess>(
        QStringList {}, QStringList { u"QT_LOGGING_RULES=deze.taskbar.debug=true"_s });
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto t = tabs();
            return t.contains(u"alpha"_s) && t.contains(u"beta"_s);
        },
        30s))
        << deze_->output().toStdString();
    pause(1500ms); // the bar at rest, its answers of the xterms older than the client
    client_.setProcessChannelMode(QProcess::MergedChannels);
    client_.start(QStringLiteral(DEZE_GROUP_CLIENT), { u"one"_s, u"two"_s, u"three"_s });
    ASSERT_TRUE(client_.waitForReadyRead(10000));
    const bool all = waitUntil(
        [&] {
            const auto t = tabs();
            return t.contains(u"one"_s) && t.contains(u"two"_s) && t.contains(u"three"_s);
        },
        10s);
    screenshot(u"group-tabs-e2e-mapped-together"_s);
    EXPECT_TRUE(all) << log_.toStdString();
}

} // namespace
