#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace deze::taskbar {

// The clock's time line: with the 24-hour switch a small "24hr " mark, the time as "HH:mm" and a
// small " AM"/" PM" mark; without it only the locale's short time (marks empty).
struct ClockTimeLine {
    QString mark;
    QString time;
    QString meridiem;

    friend bool operator==(const ClockTimeLine&, const ClockTimeLine&) = default;
};
ClockTimeLine clockTimeLine(const QDateTime& local, bool clock24Hour, const QLocale& locale = QLocale());

// The date line: the day's short name in `locale`, then the date in the locale's order with two
// digits a field ("Tue 03/05/24" in the US, "Di. 05.03.24" in Germany, "Tue 05/03/24" in Britain).
QString clockDateLine(const QDateTime& local, const QLocale& locale = QLocale());
// The day in full, as the locale writes it: the clock's tool tip.
QString clockFullDate(const QDateTime& local, const QLocale& locale = QLocale());
// That date's format: the locale's short one, each field two digits; "MM/dd/yy" where the
// locale spells the month.
QString clockNumericDateFormat(const QLocale& locale);

// The start of the minute that holds `now`: whole minutes count from the reference date, whose
// seconds are a multiple of 60 from 1970 as well.
QDateTime clockMinuteStart(const QDateTime& now);
// How long until the clock's next redraw, at the next whole minute.
qint64 msUntilNextClockMinute(const QDateTime& now);

// The clock grows by 60 % of the taskbar's zoom amount.
double clockZoomScale(double taskbarZoomScale);

} // namespace deze::taskbar
