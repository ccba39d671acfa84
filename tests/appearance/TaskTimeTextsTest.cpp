/*
 * Checks the clock and day texts of tasks, first for given times and then for windows, whose times
 * are looked up by id in the model's record.
 */
#include "appearance/TaskTimeTexts.h"
#include "model/AppModel.h"
#include "support/SimModelFixture.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::appearance {
namespace {

// Year and month are fixed, so that the weekday of each day number is known.
QDateTime local(int day, int hour, int minute)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute));
}

TEST(TaskTimeTexts, TimeAndDayTexts)
{
    // Hours 0 and 12 both read as 12, and the minutes keep two digits while the hour is not
    // padded.
    const struct {
        int hour, minute;
        const char* text;
    } times[] = {
        { 0, 0, "12:00am" },
        { 0, 5, "12:05am" },
        { 9, 5, "9:05am" },
        { 11, 59, "11:59am" },
        { 12, 0, "12:00pm" },
        { 13, 7, "1:07pm" },
        { 23, 30, "11:30pm" },
    };
    for (const auto& t : times)
        EXPECT_EQ(taskTimeText(local(28, t.hour, t.minute)), QString::fromLatin1(t.text)) << t.text;
    // 7 December 2026 is a Monday; the day is never padded.
    EXPECT_EQ(taskDayText(local(7, 10, 0)), QLocale().dayName(1, QLocale::ShortFormat) + u" 7"_s);
    // Three weeks after the 7th, so a Monday again. The name comes from the locale, which lets the
    // test pass in any language.
    EXPECT_EQ(taskDayText(local(28, 10, 0)), QLocale().dayName(1, QLocale::ShortFormat) + u" 28"_s);
}

RunningAppItem window(const QString& id)
{
    RunningAppItem w;
    w.id = id;
    return w;
}

class WindowTimes : public test::SimModelFixture { };

TEST_F(WindowTimes, ReadTheModelsRecord)
{
    model().set(state::tabCreationOrModificationTimes,
        DateMap { { u"old"_s, local(2, 8, 0) }, { u"new"_s, local(3, 13, 7) } });
    EXPECT_EQ(taskTimeText(model(), window(u"new"_s)), u"1:07pm"_s);
    // A window without a record gives no text at all, not an empty one.
    EXPECT_EQ(taskTimeText(model(), window(u"none"_s)), std::nullopt);
    EXPECT_EQ(taskDayText(model(), window(u"none"_s)), std::nullopt);
    EXPECT_EQ(taskDayText(model(), window(u"new"_s)), taskDayText(local(3, 13, 7)));
}

} // namespace
} // namespace deze::appearance
