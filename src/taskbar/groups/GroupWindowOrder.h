#pragma once

#include "model/StateTypes.h"
#include "model/TaskRecords.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace deze {

class AppModel;

// "1:07pm": the local time of day on a 12-hour clock, no padding of the hour, no space.
QString taskTimeText(const QDateTime& when);
// "Mon 7": the locale's short weekday name and the unpadded day of the month.
QString taskDayText(const QDateTime& when);

// The same texts for a window, from the time its tab appeared or was last retitled; none for a
// window without a recorded time.
std::optional<QString> taskTimeText(const AppModel& model, const RunningAppItem& window);
std::optional<QString> taskDayText(const AppModel& model, const RunningAppItem& window);

// The windows in the order `mode` names: "none" leaves them; "oldToNew" puts the earliest
// recorded time first; any other mode the latest. Windows without a time count as the oldest;
// ties keep the given order.
QList<RunningAppItem> sortedGroupWindows(
    const QList<RunningAppItem>& windows, const DateMap& times, const QString& mode);
// In the order of the "groupStackSorting" setting.
QList<RunningAppItem> sortedGroupWindows(const AppModel& model, const QList<RunningAppItem>& windows);

} // namespace deze
