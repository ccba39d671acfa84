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

// The date line, "EEE MM/dd/yy" with the day's short name in `locale` ("Tue 03/05/24").
QString clockDateLine(const QDateTime& local, const QLocale& locale = QLocale());

// The start of the minute that holds `now`: whole minutes count from the reference date, whose
// seconds are a multiple of 60 from 1970 as well.
QDateTime clockMinuteStart(const QDateTime& now);
// How long until the clock's next redraw, at the next whole minute.
qint64 msUntilNextClockMinute(const QDateTime& now);

// The clock grows by 60 % of the taskbar's zoom amount.
double clockZoomScale(double taskbarZoomScale);

} // namespace deze::taskbar
