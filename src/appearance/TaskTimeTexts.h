#pragma once

#include "model/TaskRecords.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::appearance {

// "1:07pm": the local time of day on a 12-hour clock, no padding of the hour, no space.
QString taskTimeText(const QDateTime& when);
// "Mon 7": the locale's short weekday name and the unpadded day of the month.
QString taskDayText(const QDateTime& when);

// The same texts for a window, from the time its tab appeared or was last retitled; none for a
// window without a recorded time.
std::optional<QString> taskTimeText(const AppModel& model, const RunningAppItem& window);
std::optional<QString> taskDayText(const AppModel& model, const RunningAppItem& window);

} // namespace deze::appearance
