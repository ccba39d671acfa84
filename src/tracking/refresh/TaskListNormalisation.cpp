/*
 * Removes repeated identifiers and blacklisted titles from task lists, and compares lists to tell
 * whether a refresh changed anything. Both normalise functions build on normalizedTaskList() and
 * return early when it finds no repeat. The functions keep no state between calls: the model, the
 * set of reported identifiers and the recorder all come from the caller.
 */
#include "tracking/refresh/TaskListNormalisation.h"

#include "model/AppModel.h"

#include <QSet>

#include <algorithm>

namespace deze::tracking {

NormalizedTasks normalizedTaskList(const TaskList& items)
{
    // The list is shared as it is while no id repeats (as nearly always): no task is copied.
    NormalizedTasks result;
    QSet<QString> seen;
    seen.reserve(items.size());
    qsizetype firstRepeat = -1;
    for (qsizetype i = 0; i < items.size(); ++i) {
        // QSet::insert() does not say whether the value was new, so an unchanged size is what
        // reveals a repeat, without a second lookup.
        const auto before = seen.size();
        seen.insert(items.at(i).id);
        if (seen.size() == before) {
            firstRepeat = i;
            break;
        }
    }
    if (firstRepeat < 0) {
        result.kept = items;
        return result;
    }
    // For the identifiers A, B, A, C, B, A the first repeat is at position 2, so kept starts as A,
    // B and the loop goes on from the second A. It then appends C, and duplicates ends as A, B:
    // the third A is already in repeated.
    result.kept = items.first(firstRepeat);
    QSet<QString> repeated;
    for (qsizetype i = firstRepeat; i < items.size(); ++i) {
        const auto& item = items.at(i);
        const auto before = seen.size();
        seen.insert(item.id);
        if (seen.size() != before) {
            result.kept.append(item);
        } else if (!repeated.contains(item.id)) {
            repeated.insert(item.id);
            result.duplicates.append(item.id);
        }
    }
    return result;
}

QStringList unreportedDuplicateWindowIDs(StringSet& reported, const QStringList& ids)
{
    QStringList fresh;
    for (const auto& id : ids) {
        if (!reported.contains(id)) {
            reported.insert(id);
            fresh.append(id);
        }
    }
    return fresh;
}

bool isBlacklisted(const AppModel& model, const QString& title)
{
    // The whole title has to match: the entry "mail" covers the title "Mail" but not "Mail -
    // Inbox".
    return std::ranges::any_of(model.blacklist(),
        [&title](const QString& entry) { return entry.compare(title, Qt::CaseInsensitive) == 0; });
}

TaskList removingBlacklistedTasks(const AppModel& model, const TaskList& items)
{
    if (model.blacklist().isEmpty())
        return items;
    TaskList kept;
    kept.reserve(items.size());
    for (const auto& item : items)
        if (!isBlacklisted(model, item.name))
            kept.append(item);
    return kept;
}

bool isTaskUnchanged(const RunningAppItem& item, const QHash<QString, RunningAppItem>& previous)
{
    const auto it = previous.constFind(item.id);
    return it != previous.constEnd() && *it == item;
}

bool isListUnchanged(const TaskList& ordered, const TaskList& base)
{
    // The tasks looked up where they are, not copied into the table.
    QHash<QString, const RunningAppItem*> previous;
    previous.reserve(base.size());
    // The first task of an identifier wins, as in normalizedTaskList(). The pointers refer to
    // elements of base, which must stay unmodified while the table is in use.
    for (const auto& item : base)
        if (!previous.contains(item.id))
            previous.insert(item.id, &item);
    // The check below looks only at the tasks in ordered, so a removed task shows up here: base A,
    // B, C against ordered A, B compares 3 with 2.
    if (previous.size() != ordered.size())
        return false;
    // Position plays no part: base A, B and ordered B, A count as unchanged when the tasks are
    // equal.
    return std::ranges::all_of(ordered, [&previous](const RunningAppItem& item) {
        const auto it = previous.constFind(item.id);
        return it != previous.constEnd() && **it == item;
    });
}

TaskList normaliseBaseList(AppModel& model, const TaskList& base, bool publish,
    const RuntimeIssueRecorder& record, const std::function<void()>& publishedListChanged)
{
    auto [kept, duplicates] = normalizedTaskList(base);
    if (duplicates.isEmpty())
        return kept;
    // The repaired list is in the model before the callback runs, so the callback can read it
    // there.
    if (publish) {
        model.set(state::runningApps, kept);
        if (publishedListChanged)
            publishedListChanged();
    } else {
        model.set(state::scannedRunningApps, kept);
    }
    if (record)
        record(QStringLiteral("Duplicate task state was detected before refresh."),
            QStringLiteral("Duplicate window IDs: ") + duplicates.join(QStringLiteral(", "))
                + QStringLiteral(
                    ". The task list was normalized before Deze requested a controlled restart."),
            true, true);
    return kept;
}

TaskList normaliseScannedItems(
    StringSet& reported, const TaskList& items, const RuntimeIssueRecorder& record, const QString& windowList)
{
    auto [kept, duplicates] = normalizedTaskList(items);
    if (duplicates.isEmpty())
        return kept;
    // Repeats are removed on every call, and only the report is limited to new identifiers. If W1
    // was reported earlier and both W1 and W2 repeat now, the message names W2 alone.
    const auto fresh = unreportedDuplicateWindowIDs(reported, duplicates);
    if (!fresh.isEmpty() && record)
        record(QStringLiteral("A duplicate window was returned by ") + windowList + QStringLiteral("."),
            QStringLiteral("Duplicate window IDs: ") + fresh.join(QStringLiteral(", "))
                + QStringLiteral(". The duplicate was removed before it could become a second tab."),
            false, false);
    return kept;
}

} // namespace deze::tracking
