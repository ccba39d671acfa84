#include "taskbar/status/ClockTexts.h"

#include <QRegularExpression>

namespace deze::taskbar {

using namespace Qt::StringLiterals;

ClockTimeLine clockTimeLine(const QDateTime& local, bool clock24Hour, const QLocale& locale)
{
    const QTime time = local.time();
    if (!clock24Hour) {
        // The clock turns once a minute: a short style with seconds (the POSIX locale's) loses them.
        static const QRegularExpression seconds(u"[:.]?s+"_s);
        QString format = locale.timeFormat(QLocale::ShortFormat);
        format.remove(seconds);
        return { {}, locale.toString(time, format), {} };
    }
    // Both marks in the POSIX locale, whatever the user's.
    const QLocale posix = QLocale::c();
    return { u"24hr "_s, posix.toString(time, u"HH:mm"_s), u" "_s + posix.toString(time, u"AP"_s) };
}

QString clockDateLine(const QDateTime& local, const QLocale& locale)
{
    return locale.toString(local.date(), u"ddd MM/dd/yy"_s);
}

QDateTime clockMinuteStart(const QDateTime& now)
{
    const qint64 ms = now.toMSecsSinceEpoch();
    const qint64 minute = 60'000;
    // Floor, also before 1970.
    const qint64 start = ms >= 0 ? ms - ms % minute : ms - ((ms % minute) + minute) % minute;
    return now.addMSecs(start - ms);
}

qint64 msUntilNextClockMinute(const QDateTime& now)
{
    return clockMinuteStart(now).toMSecsSinceEpoch() + 60'000 - now.toMSecsSinceEpoch();
}

double clockZoomScale(double taskbarZoomScale)
{
    return 1 + (taskbarZoomScale - 1) * 0.6;
}

} // namespace deze::taskbar
