/*
 * Orders a group's windows by their recorded times. Each window is paired with its time once, the
 * pairs are sorted, and the windows are moved back out; the model overload feeds in the stored
 * times and the chosen mode.
 */
#include "taskbar/groups/GroupWindowOrder.h"

#include "model/AppModel.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace deze {

QList<RunningAppItem> sortedGroupWindows(
    const QList<RunningAppItem>& windows, const DateMap& times, const QString& mode)
{
    if (mode == u"none"_s)
        return windows;
    // The distant past for an undated window: it sorts as the oldest.
    const auto key = [&times](const RunningAppItem& w) {
        // A missing entry and an invalid date both take the smallest key, so undated windows come
        // first in "oldToNew" and last in the other sorted modes.
        const auto it = times.constFind(w.id);
        return it == times.constEnd() || !it->isValid() ? qint64(std::numeric_limits<qint64>::min())
                                                        : it->toMSecsSinceEpoch();
    };
    QList<std::pair<qint64, RunningAppItem>> keyed;
    keyed.reserve(windows.size());
    for (const RunningAppItem& w : windows)
        keyed.append({ key(w), w });
    const bool oldFirst = mode == u"oldToNew"_s;
    // Each direction has its own strict comparison. Sorting one way and reversing the result would
    // also reverse windows with equal times.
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
