#include "tracking/order/TaskEntryPlaces.h"

#include <algorithm>

namespace deze::tracking {

namespace {
// The row is the stored order's known ids, then the running tasks it lacks, then the scope's
// workspaces it lacks (those first when new windows go first); a rank orders within its part.
constexpr qint64 partSpan = qint64(1) << 60;
constexpr qint64 rankMiddle = qint64(1) << 59;

qint64 placeIn(int part, qint64 rank)
{
    return part * partSpan + rankMiddle + rank;
}
} // namespace

TaskEntryPlaces::TaskEntryPlaces(const QStringList& order)
{
    listed_.reserve(order.size());
    for (qsizetype i = 0; i < order.size(); ++i)
        if (!listed_.contains(order.at(i)))
            listed_.insert(order.at(i), i);
}

TaskEntryPlaces::TaskEntryPlaces(const TaskRanks<QStringList>& order, const TaskRanks<TaskList>& running,
    const StringSet& scope, bool newWindowsFirst)
    : order_(&order), running_(&running), scope_(scope), newWindowsFirst_(newWindowsFirst)
{
    QStringList missing;
    for (const auto& id : scope)
        if (!order.contains(id))
            missing.append(id);
    std::sort(missing.begin(), missing.end());
    for (qsizetype i = 0; i < missing.size(); ++i)
        listed_.insert(missing.at(i), i);
}

qint64 TaskEntryPlaces::place(const QString& id) const
{
    if (!order_)
        return listed_.value(id, none);
    // 0, 1, 2 for the stored ids, the new tasks and the new workspaces in that order.
    const auto partOf = [this](int part) {
        static constexpr int last[] = { 0, 1, 2 };
        static constexpr int first[] = { 1, 2, 0 };
        return newWindowsFirst_ ? first[part] : last[part];
    };
    if (const auto rank = order_->rank(id); rank && (running_->contains(id) || scope_.contains(id)))
        return placeIn(partOf(0), *rank);
    if (const auto rank = running_->rank(id))
        return placeIn(partOf(1), *rank);
    if (const auto it = listed_.constFind(id); it != listed_.cend())
        return placeIn(partOf(2), *it);
    return none;
}

} // namespace deze::tracking
