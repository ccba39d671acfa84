/*
 * Checks the clock's texts and timing as pure functions over fixed moments and locales, then the
 * clock as it runs in a bar. ClockBar builds the status services and a view that uses them, and
 * moves the simulated clock by hand, so the minute ticks can be checked to a fraction of a second.
 * The bar tests read the two lines through the buttons of ClockView. Tests that depend on the
 * minute first go to 12:00:59 and then call make(), which itself uses up a tenth of a second.
 */
#include "model/AppModel.h"
#include "support/CountedRequests.h"
#include "support/SimFixture.h"
#include "taskbar/status/ClockTexts.h"
#include "taskbar/status/StatusServices.h"
#include "taskbar/status/views/ClockLineButton.h"
#include "taskbar/status/views/ClockView.h"
#include "taskbar/view/views/TaskbarView.h"

#include <gtest/gtest.h>

namespace deze::taskbar {
namespace {

using namespace Qt::StringLiterals;

// The zone is fixed to UTC, so the expected waits do not depend on the machine that runs the test.
QDateTime at(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

struct TimeLineCase {
    const char* name;
    QTime time;
    bool clock24Hour;
    const char* locale;
    ClockTimeLine expected;
};

TEST(ClockTexts, TimeLineMarksAndLocaleShortTimes)
{
    // The expected parts are the mark, the time and the AM or PM marker. The spaces belong to the
    // outer parts, so joining them gives "24hr 15:07 PM". With the 24-hour clock off both outer
    // parts are empty, because a locale that wants a marker has it inside its short time.
    const TimeLineCase cases[] = {
        { "afternoon, 24-hour", QTime(15, 7), true, "en_US", { u"24hr "_s, u"15:07"_s, u" PM"_s } },
        { "after midnight, 24-hour", QTime(0, 5), true, "en_US", { u"24hr "_s, u"00:05"_s, u" AM"_s } },
        { "noon, 24-hour", QTime(12, 0), true, "en_US", { u"24hr "_s, u"12:00"_s, u" PM"_s } },
        { "the marks ignore the locale", QTime(15, 7), true, "de_DE", { u"24hr "_s, u"15:07"_s, u" PM"_s } },
        { "German short time", QTime(15, 7), false, "de_DE", { {}, u"15:07"_s, {} } },
        { "no seconds in the POSIX locale's short time", QTime(15, 7, 42), false, "C",
            { {}, u"15:07"_s, {} } },
    };
    for (const auto& c : cases) {
        const QDateTime local(QDate(2024, 3, 5), c.time);
        EXPECT_EQ(clockTimeLine(local, c.clock24Hour, QLocale(QString::fromLatin1(c.locale))), c.expected)
            << c.name;
    }
    // The US short time: hour without a leading zero, then the marker (whatever space the
    // locale data puts between them).
    const ClockTimeLine us
        = clockTimeLine(QDateTime(QDate(2024, 3, 5), QTime(15, 7)), false, QLocale(u"en_US"_s));
    EXPECT_TRUE(us.time.startsWith(u"3:07"_s)) << us.time.toStdString();
    EXPECT_TRUE(us.time.endsWith(u"PM"_s)) << us.time.toStdString();
    EXPECT_TRUE(us.mark.isEmpty() && us.meridiem.isEmpty());
}

TEST(ClockTexts, DateLineIsTheShortDayNameAndTwoDigitFieldsInTheLocalesOrder)
{
    const QDateTime tuesday(QDate(2024, 3, 5), QTime(9, 0));
    const QDateTime lastOfYear(QDate(2026, 12, 31), QTime(23, 59));
    // The two dates show different things: 5 March has a one-digit day and month and so tests the
    // padding, while the 31 of 31 December cannot be a month and so shows the field order.
    const struct {
        const char* locale;
        QDateTime at;
        const char16_t* line;
    } cases[] = {
        { "en_US", tuesday, u"Tue 03/05/24" },
        // The POSIX locale spells its month: the US order, English names.
        { "C", lastOfYear, u"Thu 12/31/26" },
        { "de_DE", lastOfYear, u"Do. 31.12.26" },
        { "de_DE", tuesday, u"Di. 05.03.24" },
        // Four-digit years and one-digit fields become two digits.
        { "en_GB", lastOfYear, u"Thu 31/12/26" },
        { "ja_JP", tuesday, u"\u706B 24/03/05" },
        { "ko_KR", tuesday, u"\uD654 24. 03. 05." },
    };
    for (const auto& c : cases)
        EXPECT_EQ(clockDateLine(c.at, QLocale(QString::fromLatin1(c.locale))), QString::fromUtf16(c.line))
            << c.locale;
}

TEST(ClockTexts, RedrawsWaitForTheNextWholeMinute)
{
    // On a whole minute the wait is a full 60,000 ms and not 0, so a redraw that lands exactly on
    // the minute does not schedule another at once. The 1969 row lies 15 seconds before the epoch,
    // where a plain remainder is negative: 60,000 - (-15,000) would wait 75,000 ms instead of
    // 15,000.
    struct {
        QDateTime now;
        qint64 wait;
    } const cases[] = {
        { at(2024, 3, 5, 12, 0, 59), 1'000 },
        { at(2024, 3, 5, 12, 0, 0), 60'000 },
        { at(2024, 3, 5, 12, 0, 0).addMSecs(1), 59'999 },
        { at(2023, 12, 31, 23, 59, 30), 30'000 },
        { at(1969, 12, 31, 23, 59, 45), 15'000 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(msUntilNextClockMinute(c.now), c.wait) << c.now.toString(Qt::ISODateWithMs).toStdString();
    EXPECT_EQ(clockMinuteStart(at(2024, 3, 5, 12, 0, 59)), at(2024, 3, 5, 12, 0, 0));
}

TEST(ClockTexts, TheClockGrowsBySixtyPercentOfTheZoom)
{
    // 60 percent of the zoom's excess over 1 is kept: 1 + 0.5 * 0.6 = 1.3. At zoom 1 nothing
    // changes.
    EXPECT_DOUBLE_EQ(clockZoomScale(1.5), 1.3);
    EXPECT_DOUBLE_EQ(clockZoomScale(1.0), 1.0);
}

// The bar with the clock on, on the manual clock at 12:00:59 UTC.
class ClockBar : public test::SimFixture {
protected:
    test::CountedRequests requests;
    // Runs before a test can call make(), so the services and the view are created with UTC in
    // force and the texts can be compared with UTC times.
    ClockBar() : SimFixture() { qputenv("TZ", "UTC"); }
    AppModel model { platform() };
    // Declared before the view, which is given a plain pointer to it. Members are destroyed in
    // reverse order, so the view goes first.
    std::unique_ptr<StatusServices> services;
    std::unique_ptr<TaskbarView> view;

    void make(const QString& location = u"bottomL"_s)
    {
        // The old view still points at the old services. It has to go before they are replaced
        // below, or it would be left with a dangling pointer when make() is called a second time.
        view.reset();
        model.set(setting::showTimeAndDate, true);
        model.set(setting::taskbarLocation, location);
        services = std::make_unique<StatusServices>(model, platform(), [] {});
        TaskbarView::RowServices rows;
        rows.status = services.get();
        view = std::make_unique<TaskbarView>(model, platform(), requests, TaskbarView::Actions {}, rows);
        view->resize(1440, 39);
        view->show();
        // Lets work that is waiting on the simulated clock run. The tenth of a second counts: a
        // clock made at 12:00:59 is at 12:00:59.1 when make() returns.
        advance(0.1);
    }
    void toTwelveOhOhFiftyNine()
    {
        const auto now = sim.clock.wallNow();
        // Works only while the simulated time of day is not past 12:00:59; after that secsTo() is
        // negative.
        advance(double(now.secsTo(QDateTime(now.date(), QTime(12, 0, 59), Qt::UTC))));
    }
    ClockView* clock() const { return view->findChild<ClockView*>(); }
    QString timeText() const { return clock()->timeButton()->shownText(); }
};

TEST_F(ClockBar, TicksAtWholeMinutesAndHoldsStillWhilePaused)
{
    toTwelveOhOhFiftyNine();
    model.set(setting::taskbarClock24Hour, true);
    make();
    ASSERT_NE(clock(), nullptr);
    EXPECT_EQ(clock()->width(), 82);
    EXPECT_EQ(timeText(), u"24hr 12:00 PM"_s);
    // 59.1 + 0.85 is 59.95 seconds, still inside the minute. The 0.05 below reaches 12:01:00
    // exactly, so the tick follows the wall clock's minute and not sixty seconds after the
    // drawing.
    advance(0.85);
    EXPECT_EQ(timeText(), u"24hr 12:00 PM"_s);
    advance(0.05);
    EXPECT_EQ(timeText(), u"24hr 12:01 PM"_s) << "a clock drawn at 12:00:59 turns one second later";
    advance(60);
    EXPECT_EQ(timeText(), u"24hr 12:02 PM"_s);

    model.set(state::taskbarIsHidden, true);
    advance(0.1);
    EXPECT_TRUE(clock()->paused());
    advance(120);
    EXPECT_EQ(timeText(), u"24hr 12:02 PM"_s) << "paused: the moment it was drawn";
    // The ticks for 12:03 and 12:04 fell into the pause. On resuming, the clock draws the present
    // minute at once instead of waiting for the next tick or catching up one minute at a time.
    model.set(state::taskbarIsHidden, false);
    advance(0.1);
    EXPECT_FALSE(clock()->paused());
    EXPECT_EQ(timeText(), u"24hr 12:04 PM"_s);
}

TEST_F(ClockBar, TheDateIsTheUpperLineOnlyOnATopTaskbar)
{
    const std::pair<QString, bool> cases[]
        = { { u"bottomL"_s, false }, { u"topL"_s, true }, { u"bottomR"_s, false }, { u"topOnTopR"_s, true } };
    for (const auto& [location, dateOnTop] : cases) {
        // Builds a new bar for each location, so each case starts from a fresh layout.
        make(location);
        ASSERT_NE(clock(), nullptr) << location.toStdString();
        EXPECT_EQ(clock()->dateButton()->y() < clock()->timeButton()->y(), dateOnTop)
            << location.toStdString();
        EXPECT_EQ(clock()->dateButton()->shownText(), u"Mon 01/05/26"_s);
    }
}

TEST_F(ClockBar, ClicksOpenTheInstalledClockAndCalendarOrNothing)
{
    make();
    ASSERT_NE(clock(), nullptr);
    clock()->timeButton()->click();
    clock()->dateButton()->click();
    // The desktop keeps its actions as a list of texts. Filtering by the verb keeps other entries
    // out of the comparison.
    EXPECT_TRUE(sim.desktop.actions().filter(u"open-application"_s).isEmpty()) << "nothing installed";

    // Only a calendar is installed, so the two lines can be told apart: the time still opens
    // nothing and the date opens the calendar.
    sim.desktop.installApplication(u"/apps/org.gnome.Calendar.desktop"_s,
        { .bundleIdentifier = u"org.gnome.Calendar"_s, .name = u"Calendar"_s });
    clock()->timeButton()->click();
    EXPECT_TRUE(sim.desktop.actions().filter(u"open-application"_s).isEmpty()) << "no clock application";
    clock()->dateButton()->click();
    EXPECT_EQ(sim.desktop.actions().filter(u"open-application"_s),
        QStringList { u"open-application /apps/org.gnome.Calendar.desktop"_s });
}

TEST_F(ClockBar, IsAbsentWhileTheTimeAndDateAreOff)
{
    make();
    // make() switches the setting on, so it has to be switched off afterwards. findChild() finds
    // hidden widgets too, so the null below means that the clock was removed and not just hidden.
    model.set(setting::showTimeAndDate, false);
    advance(1.0);
    EXPECT_EQ(clock(), nullptr);
}

} // namespace
} // namespace deze::taskbar
