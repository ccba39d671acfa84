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

QString clockNumericDateFormat(const QLocale& locale)
{
    // The locale's short date with each field as two digits; one that spells the month (the
    // POSIX locale's "d MMM yyyy") keeps the US order.
    const QString fallback = u"MM/dd/yy"_s;
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    QString numeric;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            quoted = !quoted;
            numeric += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        i += run;
        if (quoted || (c != u'y' && c != u'M' && c != u'd')) {
            numeric += QString(run, c);
            continue;
        }
        if (run > 2 && c != u'y')
            return fallback;
        numeric += QString(2, c);
    }
    const bool whole = numeric.contains(u"yy"_s) && numeric.contains(u"MM"_s) && numeric.contains(u"dd"_s);
    return whole ? numeric : fallback;
}

QString clockFullDate(const QDateTime& local, const QLocale& locale)
{
    return locale.toString(local.date(), QLocale::LongFormat);
}

QString clockDateLine(const QDateTime& local, const QLocale& locale)
{
    return locale.toString(local.date(), u"ddd "_s + clockNumericDateFormat(locale));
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
