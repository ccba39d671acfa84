#pragma once

#include "model/StateTypes.h"
#include "model/TaskRecords.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace deze {

class AppModel;

// The windows in the order `mode` names: "none" leaves them; "oldToNew" puts the earliest
// recorded time first; any other mode the latest. Windows without a time count as the oldest;
// ties keep the given order.
QList<RunningAppItem> sortedGroupWindows(
    const QList<RunningAppItem>& windows, const DateMap& times, const QString& mode);
// In the order of the "groupStackSorting" setting.
QList<RunningAppItem> sortedGroupWindows(const AppModel& model, const QList<RunningAppItem>& windows);

} // namespace deze
