#pragma once

#include "model/StateTypes.h"
#include "tracking/order/TaskEntryPlaces.h"
#include "tracking/order/TaskRanks.h"
#include "tracking/refresh/RefreshLists.h"

#include <QHash>

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::tracking {

class TaskGroups;
class DraggedEntries;
class WorkspaceTaskItems;
class CustomGroups;
class Refreshing;

// The user's arrangement of the task row as one list of task identifiers, the moves that change
// it, and how each refresh fits its list into it (sort, new windows, per-task tables).
class TaskOrder {
public:
    TaskOrder(AppModel& model, const TaskGroups& groups, const DraggedEntries& dragged,
        const WorkspaceTaskItems& workspaceItems, CustomGroups& customGroups, Refreshing& refreshes);

    QStringList orderedTaskEntryIDs() const;
    // The places of that list, from tables kept across calls: a plan after one new window
    // updates them by one.
    TaskEntryPlaces taskEntryPlaces() const;
    std::optional<QString> taskOrderKey(const QString& entry) const;
    void dropTaskEntry(const QString& dragged, const QString& target);
    void moveTaskEntry(const QString& dragged, const QString& target, bool after);
    void moveTaskEntryToEnd(const QString& dragged, bool toFront);
    QList<TaskbarEntry> sortTaskbarEntriesByTaskOrder(const QList<TaskbarEntry>& entries) const;

    // The refresh's share. As a refresh that gets as far as a list starts, the previous positions
    // (the sort's second key) from the list it starts from; the sort of that refresh uses them.
    void notePreviousPositions(bool publish);
    TaskList sortedForRefresh(const TaskList& ordered);
    bool taskSortPrecedes(
        const RunningAppItem& a, const RunningAppItem& b, const QHash<QString, int>& previousIndex) const;
    TaskList sortedByTaskOrder(const TaskList& ordered, const QHash<QString, int>& previousIndex) const;
    void updateRecentWindowsAndTaskOrder(const RefreshLists& lists);
    // Trims the per-task tables to the tasks listed and their groups.
    void updatePerTaskBookkeeping(const TaskList& sorted);

private:
    void moveTaskEntries(const QStringList& ids, const QString& target, bool after);
    void placeTaskEntryAfter(const QString& id, const QString& target, const std::optional<QString>& anchor);
    void placeTaskEntryBefore(const QString& id, const QString& target, const std::optional<QString>& anchor);
    static void keepGroupPlace(const std::optional<QString>& anchor, const QString& id, QStringList& order);
    // The second member of the dragged window's group when the window leads it.
    std::optional<QString> groupAnchor(const RunningAppItem& first, bool automaticFromAllItems) const;
    void takeOutOfGroups(const TaskList& items);
    void store(const QStringList& order, bool refresh);
    // With new windows going last: the row's order as shown, stored.
    void storeShownOrder(const RefreshLists& lists, const StringSet& newIDs);

    AppModel& model_;
    const TaskGroups& groups_;
    const DraggedEntries& dragged_;
    const WorkspaceTaskItems& workspaceItems_;
    CustomGroups& customGroups_;
    // A change of the order is published at once.
    Refreshing& refreshes_;
    // Each stored id's first place, and each running task's: every refresh sorts by the first,
    // every plan by both, and between them the lists change by a window or two.
    mutable TaskRanks<QStringList> orderRanks_;
    mutable TaskRanks<TaskList> runningRanks_;
    // The previous positions, with the list they were taken from: a refresh that starts from the
    // same list as the last one finds them made.
    QHash<QString, int> previousIndex_;
    TaskList indexedBase_;
    // Whether a refresh is under way: a sort outside one knows no previous positions.
    bool indexed_ = false;
};

} // namespace deze::tracking
