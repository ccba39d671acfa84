#include "taskbar/groups/GroupWindowOrder.h"

#include "model/AppModel.h"

#include <QLocale>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace deze {

QString taskTimeText(const QDateTime& when)
{
    const QTime time = when.toLocalTime().time();
    const int hour = time.hour();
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

QList<RunningAppItem> sortedGroupWindows(
    const QList<RunningAppItem>& windows, const DateMap& times, const QString& mode)
{
    if (mode == u"none"_s)
        return windows;
    // The distant past for an undated window: it sorts as the oldest.
    const auto key = [&times](const RunningAppItem& w) {
        const auto it = times.constFind(w.id);
        return it == times.constEnd() || !it->isValid() ? qint64(std::numeric_limits<qint64>::min())
                                                         : it->toMSecsSinceEpoch();
    };
    QList<std::pair<qint64, RunningAppItem>> keyed;
    keyed.reserve(windows.size());
    for (const RunningAppItem& w : windows)
        keyed.append({ key(w), w });
    const bool oldFirst = mode == u"oldToNew"_s;
    std::stable_sort(keyed.begin(), keyed.end(), [oldFirst](const auto& a, const auto& b) {
        return oldFirst ? a.first < b.first : a.first > b.first;
    });
    QList<RunningAppItem> sorted;
    sorted.reserve(keyed.size());
    for (auto& [_, w] : keyed)
        sorted.append(std::move(w));
    return sorted;
}

QList<RunningAppItem> sortedGroupWindows(const AppModel& model, const QList<RunningAppItem>& windows)
{
    return sortedGroupWindows(windows, model.tabCreationOrModificationTimes(), model.groupStackSorting());
}

} // namespace deze
