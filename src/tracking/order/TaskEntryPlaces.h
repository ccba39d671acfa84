#pragma once

#include "model/SettingTypes.h"
#include "tracking/order/TaskRanks.h"

#include <QHash>

#include <limits>

namespace deze::tracking {

// Where each id stands in the row's order (TaskOrder::orderedTaskEntryIDs) for sorting, without
// making that list: a smaller place comes first. The order's own tables, kept across plans,
// answer; valid until the model changes.
class TaskEntryPlaces {
public:
    static constexpr qint64 none = std::numeric_limits<qint64>::max();

    // The places of a list as it stands.
    explicit TaskEntryPlaces(const QStringList& order);
    TaskEntryPlaces(const TaskRanks<QStringList>& order, const TaskRanks<TaskList>& running,
        const StringSet& scope, bool newWindowsFirst);

    qint64 place(const QString& id) const;

private:
    const TaskRanks<QStringList>* order_ = nullptr;
    const TaskRanks<TaskList>* running_ = nullptr;
    StringSet scope_;
    // The workspaces of the scope the stored order lacks, sorted; or a whole list's places.
    QHash<QString, qint64> listed_;
    bool newWindowsFirst_ = false;
};

} // namespace deze::tracking
