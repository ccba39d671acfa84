/*
 * Formats a moment as a short time or day text, always in local time. The window overloads look
 * the moment up in the model by window id and pass it to the plain ones.
 */
#include "appearance/TaskTimeTexts.h"

#include "model/AppModel.h"

#include <QLocale>

namespace deze::appearance {

QString taskTimeText(const QDateTime& when)
{
    const QTime time = when.toLocalTime().time();
    const int hour = time.hour();
    // Hours 0 and 12 both show as 12: 00:05 gives "12:05am", 12:05 gives "12:05pm" and 13:07 gives
    // "1:07pm".
    const int shown = hour % 12 == 0 ? 12 : hour % 12;
    return QString::asprintf("%d:%02d%s", shown, time.minute(), hour < 12 ? "am" : "pm");
}

QString taskDayText(const QDateTime& when)
{
    const QDate date = when.toLocalTime().date();
    return QLocale().dayName(date.dayOfWeek(), QLocale::ShortFormat) + u' ' + QString::number(date.day());
}

namespace {

std::optional<QDateTime> recordedTime(const AppModel& model, const RunningAppItem& window)
{
    const DateMap& times = model.tabCreationOrModificationTimes();
    const auto it = times.constFind(window.id);
    // An invalid stored date counts as no record, so the formatters above never get one from here.
    if (it == times.constEnd() || !it->isValid())
        return std::nullopt;
    return *it;
}

} // namespace

std::optional<QString> taskTimeText(const AppModel& model, const RunningAppItem& window)
{
    if (const auto when = recordedTime(model, window))
        return taskTimeText(*when);
    return std::nullopt;
}

std::optional<QString> taskDayText(const AppModel& model, const RunningAppItem& window)
{
    if (const auto when = recordedTime(model, window))
        return taskDayText(*when);
    return std::nullopt;
}

} // namespace deze::appearance
