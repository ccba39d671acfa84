/*
 * Keeps the task row's arrangement as one stored id list and merges it with what is running on
 * demand. Moves start from that merged row, edit a local copy and store it, which refreshes only
 * for task moves. During a refresh the calls come in a fixed order: previous positions are noted,
 * new windows are folded into the stored order, the list is sorted by it, and the tables kept per
 * task are trimmed. Group entries are never in the list themselves; a member window stands for
 * them, so moves first translate their target to such an id.
 */
#include "tracking/order/TaskOrder.h"

#include "model/AppModel.h"
#include "model/EntryId.h"
#include "tracking/Refreshing.h"
#include "tracking/grouping/CustomGroups.h"
#include "tracking/grouping/TaskGroups.h"
#include "tracking/order/DraggedEntries.h"
#include "tracking/order/WorkspaceTaskItems.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace deze::tracking {

namespace {
// Ids whose colour entries updatePerTaskBookkeeping keeps whatever tasks a refresh lists.
const QString allWindowsID = QStringLiteral("deze-all-windows");
const QString workspaceGroupID = QStringLiteral("workspace-group");

void writeRecentWindows(AppModel& model, const QStringList& ids)
{
    model.set(setting::recentWindowIDs, ids);
    model.persist(SettingId::recentWindowIDs);
}
} // namespace

TaskOrder::TaskOrder(AppModel& model, const TaskGroups& groups, const DraggedEntries& dragged,
    const WorkspaceTaskItems& workspaceItems, CustomGroups& customGroups, Refreshing& refreshes)
    : model_(model),
      groups_(groups),
      dragged_(dragged),
      workspaceItems_(workspaceItems),
      customGroups_(customGroups),
      refreshes_(refreshes)
{ }

// Stored ids that neither run nor belong to the workspace scope are left out here but stay stored.
// With stored B, X, A, running A, B, C and a scope of w, the row is B, A, C, w, or w, B, A, C when
// new windows go first.
QStringList TaskOrder::orderedTaskEntryIDs() const
{
    QStringList running;
    for (const auto& task : model_.runningApps())
        running.append(task.id);
    const auto scope = workspaceItems_.currentWorkspaceScopeIDs();
    StringSet known(running.cbegin(), running.cend());
    known.unite(scope);
    QStringList kept;
    for (const auto& id : model_.taskOrder())
        if (known.contains(id))
            kept.append(id);
    const StringSet keptSet(kept.cbegin(), kept.cend());
    QStringList newTasks;
    for (const auto& id : running)
        if (!keptSet.contains(id))
            newTasks.append(id);
    QStringList newWorkspaces;
    for (const auto& id : scope)
        if (!keptSet.contains(id))
            newWorkspaces.append(id);
    // The scope is a hash set with no fixed order; sorting keeps the row the same from call to
    // call.
    std::sort(newWorkspaces.begin(), newWorkspaces.end());
    // Only the workspaces go to the front here. New tasks get there when
    // updateRecentWindowsAndTaskOrder stores them ahead of the rest. The sequence of the parts has
    // to match the one TaskEntryPlaces::place uses, or sorting by places and this list disagree.
    if (model_.newWindowsGo() == QStringLiteral("first"))
        return newWorkspaces + kept + newTasks;
    return kept + newTasks + newWorkspaces;
}

TaskEntryPlaces TaskOrder::taskEntryPlaces() const
{
    // The result keeps pointers to these two tables, so they are brought up to date before it is
    // built and it must not outlive this object. A later follow() on them, here or in
    // sortedByTaskOrder, can change its answers.
    orderRanks_.follow(model_.taskOrder());
    runningRanks_.follow(model_.runningApps());
    return TaskEntryPlaces(orderRanks_, runningRanks_, workspaceItems_.currentWorkspaceScopeIDs(),
        model_.newWindowsGo() == QStringLiteral("first"));
}

// Translates what the user dropped on into an id that can be found in the row. Workspaces and
// tasks stand for themselves, a group for its first member in the order of allTaskItems(), which
// need not be its leftmost one in the stored order. No value means there is nothing to move next
// to, and the callers then leave the order alone.
std::optional<QString> TaskOrder::taskOrderKey(const QString& entry) const
{
    if (EntryId::kindOf(entry) == EntryId::Kind::Workspace)
        return entry;
    const auto all = groups_.allTaskItems();
    if (std::any_of(all.cbegin(), all.cend(), [&](const auto& t) { return t.id == entry; }))
        return entry;
    const auto& members = model_.customGroupMembers();
    const EntryId id = EntryId::fromText(entry);
    if (id.is(EntryId::Kind::AutomaticGroup)) {
        const auto pid = parsePid(id.rest());
        if (!pid)
            return std::nullopt;
        const auto& ungrouped = model_.forcedUngroupedWindows();
        // The same membership test as in groupAnchor: a window counts toward its process's
        // automatic group only if it is in no custom group and has not been forced out.
        for (const auto& t : all)
            if (t.processIdentifier == *pid && !members.contains(t.id) && !ungrouped.contains(t.id))
                return t.id;
        return std::nullopt;
    }
    if (id.is(EntryId::Kind::CustomGroup)) {
        const auto key = id.rest();
        for (const auto& t : all)
            if (const auto it = members.constFind(t.id); it != members.cend() && *it == key)
                return t.id;
    }
    return std::nullopt;
}

void TaskOrder::store(const QStringList& order, bool refresh)
{
    // The model has to hold the new order before the refresh runs, since the refresh sorts by it.
    // Callers that are themselves part of a refresh pass false, so that storing does not start
    // another one.
    model_.set(setting::taskOrder, order);
    model_.persist(SettingId::taskOrder);
    if (refresh)
        refreshes_.refreshRunningApps({ .publish = true });
}

// A drop names no side, so the direction of travel decides it: an entry dragged rightwards lands
// after the target, one dragged leftwards before it. In A, B, C, dropping A on C gives 0 < 2 and
// B, C, A; dropping C on A gives C, A, B.
void TaskOrder::dropTaskEntry(const QString& dragged, const QString& target)
{
    const auto items = dragged_.draggedTaskItems(dragged);
    if (items.isEmpty())
        return;
    const auto order = orderedTaskEntryIDs();
    const auto i = order.indexOf(items.first().id);
    if (i < 0)
        return;
    const auto key = taskOrderKey(target);
    if (!key)
        return;
    const auto j = order.indexOf(*key);
    if (j < 0)
        return;
    moveTaskEntry(dragged, target, i < j);
}

// Finds the window that should inherit a group's place when its leading window is dragged out. For
// a group W1, W2, W3, dragging W1 yields W2, while dragging W2 yields nothing, as does a group of
// one. It reads the current membership, so it has to run before takeOutOfGroups.
std::optional<QString> TaskOrder::groupAnchor(const RunningAppItem& first, bool automaticFromAllItems) const
{
    const auto& members = model_.customGroupMembers();
    const auto& ungrouped = model_.forcedUngroupedWindows();
    TaskList group;
    if (const auto it = members.constFind(first.id); it != members.cend()) {
        for (const auto& t : groups_.allTaskItems())
            if (const auto m = members.constFind(t.id); m != members.cend() && *m == *it)
                group.append(t);
    } else {
        // The flag picks which list decides who leads an automatic group: all task items, or just
        // the running apps in the model. Custom groups are looked up in all task items either way.
        const auto source = automaticFromAllItems ? groups_.allTaskItems() : model_.runningApps();
        for (const auto& t : source)
            if (t.processIdentifier == first.processIdentifier && !members.contains(t.id)
                && !ungrouped.contains(t.id))
                group.append(t);
    }
    if (group.size() >= 2 && group.first().id == first.id)
        return group.at(1).id;
    return std::nullopt;
}

void TaskOrder::takeOutOfGroups(const TaskList& items)
{
    auto members = model_.customGroupMembers();
    auto ungrouped = model_.forcedUngroupedWindows();
    for (const auto& item : items) {
        members.remove(item.id);
        // Leaving the custom group is not enough: a task in none counts toward its process's
        // automatic group unless it is listed here.
        ungrouped.insert(item.id);
    }
    // Both tables are back in the model before the custom groups are pruned and saved, so the
    // membership is current when those calls run.
    model_.set(setting::customGroupMembers, members);
    model_.set(setting::forcedUngroupedWindows, ungrouped);
    customGroups_.pruneEmptyCustomGroups();
    customGroups_.saveCustomGroups();
}

// The prefix of the dragged text selects the kind of move: a workspace entry, a whole group as a
// block, a window pulled out of its group, or otherwise a single task.
void TaskOrder::moveTaskEntry(const QString& dragged, const QString& target, bool after)
{
    if (dragged.startsWith(EntryId::workspaceDragPrefix)) {
        const QString entry = EntryId::workspace(dragged.mid(EntryId::workspaceDragPrefix.size())).text();
        const auto key = taskOrderKey(target);
        if (!key || *key == entry)
            return;
        auto order = orderedTaskEntryIDs();
        if (!order.contains(entry) || !order.contains(*key))
            return;
        // Removed before the target is looked up, so the index already fits the shortened list.
        // Moving w after B in A, w, B leaves A, B with B at 1, and inserting at 2 gives A, B, w.
        order.removeAll(entry);
        const auto j = order.indexOf(*key);
        if (j < 0)
            return;
        order.insert(j + (after ? 1 : 0), entry);
        store(order, false);
        return;
    }
    const auto items = dragged_.draggedTaskItems(dragged);
    if (items.isEmpty())
        return;
    if (dragged.startsWith(EntryId::groupDragPrefix)) {
        QStringList ids;
        for (const auto& item : items)
            ids.append(item.id);
        moveTaskEntries(ids, target, after);
        return;
    }
    std::optional<QString> anchor;
    if (dragged.startsWith(EntryId::groupWindowDragPrefix)) {
        // The anchor depends on the membership that the next call removes, so these two lines
        // cannot be swapped.
        anchor = groupAnchor(items.first(), false);
        takeOutOfGroups(items);
    }
    if (after)
        placeTaskEntryAfter(items.first().id, target, anchor);
    else
        placeTaskEntryBefore(items.first().id, target, anchor);
}

// Puts the anchor directly in front of the window about to leave, so that it holds the group's old
// place once the window is gone. For A, B, C, D with A leaving and C as anchor, the order becomes
// C, A, B, D, and C leads after A has moved on. Without an anchor, or with either id absent from
// the row, nothing changes.
void TaskOrder::keepGroupPlace(const std::optional<QString>& anchor, const QString& id, QStringList& order)
{
    if (!anchor || !order.contains(*anchor) || !order.contains(id))
        return;
    order.removeOne(*anchor);
    order.insert(order.indexOf(id), *anchor);
}

void TaskOrder::placeTaskEntryAfter(
    const QString& id, const QString& target, const std::optional<QString>& anchor)
{
    auto order = orderedTaskEntryIDs();
    keepGroupPlace(anchor, id, order);
    // Looked up after the dragged window has left its group, so a target group resolves to one of
    // its other members and not to the window being moved.
    const auto key = taskOrderKey(target);
    if (!key || *key == id)
        return;
    const auto i = order.indexOf(id);
    if (i < 0)
        return;
    order.removeAt(i);
    // Searched again after the removal, because every id behind the old position has moved up by
    // one.
    const auto j = order.indexOf(*key);
    if (j < 0)
        return;
    order.insert(j + 1, id);
    store(order, true);
}

void TaskOrder::placeTaskEntryBefore(
    const QString& id, const QString& target, const std::optional<QString>& anchor)
{
    auto order = orderedTaskEntryIDs();
    keepGroupPlace(anchor, id, order);
    const auto key = taskOrderKey(target);
    if (!key)
        return;
    const auto i = order.indexOf(id);
    const auto j = order.indexOf(*key);
    // Equal indexes mean the target resolves to the moved task itself, so there is nothing to
    // store.
    if (i < 0 || j < 0 || i == j)
        return;
    order.removeAt(i);
    // Taking the task out shifts a target further right down by one. Moving A before C in A, B, C
    // has i = 0 and j = 2; after the removal C is at 1, and inserting there gives B, A, C. A
    // target to the left keeps its index.
    order.insert(i < j ? j - 1 : j, id);
    store(order, true);
}

// Moves several tasks as one block, closing any gaps between them. With A and C moved after D in
// A, B, C, D, the others are B, D, the insertion starts at 2, and the result is B, D, A, C.
void TaskOrder::moveTaskEntries(const QStringList& ids, const QString& target, bool after)
{
    if (ids.contains(target))
        return;
    auto order = orderedTaskEntryIDs();
    const StringSet idSet(ids.cbegin(), ids.cend());
    QStringList moving;
    QStringList others;
    // Splitting the row, rather than using the ids as passed in, keeps the moving tasks in their
    // present relative order and ignores ids the row does not contain.
    for (const auto& id : order)
        (idSet.contains(id) ? moving : others).append(id);
    if (moving.isEmpty())
        return;
    const auto key = taskOrderKey(target);
    if (!key)
        return;
    // A group dropped on itself can resolve to one of the moving ids. That id is not among the
    // others, so the move ends here with the order untouched.
    const auto j = others.indexOf(*key);
    if (j < 0)
        return;
    auto at = j + (after ? 1 : 0);
    for (const auto& id : moving)
        others.insert(at++, id);
    store(others, true);
}

void TaskOrder::moveTaskEntryToEnd(const QString& dragged, bool toFront)
{
    // A workspace may arrive as drag text with its prefix or as a plain entry id; both end up as
    // the same entry id.
    std::optional<QString> workspaceEntry;
    if (dragged.startsWith(EntryId::workspaceDragPrefix))
        workspaceEntry = EntryId::workspace(dragged.mid(EntryId::workspaceDragPrefix.size())).text();
    else if (EntryId::kindOf(dragged) == EntryId::Kind::Workspace)
        workspaceEntry = dragged;
    if (workspaceEntry) {
        auto order = orderedTaskEntryIDs();
        if (!order.contains(*workspaceEntry))
            return;
        order.removeAll(*workspaceEntry);
        if (toFront)
            order.prepend(*workspaceEntry);
        else
            order.append(*workspaceEntry);
        store(order, false);
        return;
    }
    const auto items = dragged_.draggedTaskItems(dragged);
    if (items.isEmpty())
        return;
    std::optional<QString> anchor;
    if (dragged.startsWith(EntryId::groupWindowDragPrefix)) {
        anchor = groupAnchor(items.first(), true);
        takeOutOfGroups(items);
    } else if (!dragged.startsWith(EntryId::groupDragPrefix)) {
        // A single task moved to an end stays out of automatic grouping from then on.
        takeOutOfGroups(items);
    }
    auto order = orderedTaskEntryIDs();
    // Done before the split below, so the anchor remains among the others at the place the window
    // gives up.
    keepGroupPlace(anchor, items.first().id, order);
    StringSet ids;
    for (const auto& item : items)
        ids.insert(item.id);
    QStringList moving;
    QStringList others;
    for (const auto& id : order)
        (ids.contains(id) ? moving : others).append(id);
    if (moving.isEmpty())
        return;
    store(toFront ? moving + others : others + moving, true);
}

// Orders finished row entries, groups included, by the merged row. A group stands where its
// foremost window does: with the order A, B, C, a group of C and B gets min(2, 1) = 1. An entry
// with no known id gets the list's size, here 3, and goes last; the stable sort keeps such entries
// as they were given.
QList<TaskbarEntry> TaskOrder::sortTaskbarEntriesByTaskOrder(const QList<TaskbarEntry>& entries) const
{
    const auto order = orderedTaskEntryIDs();
    QHash<QString, int> position;
    for (int i = 0; i < order.size(); ++i)
        position.insert(order.at(i), i);
    auto positionOf = [&](const TaskbarEntry& entry) {
        int best = int(order.size());
        auto consider
            = [&](const QString& id) { best = std::min(best, int(position.value(id, int(order.size())))); };
        if (const auto* task = std::get_if<RunningAppItem>(&entry.content))
            consider(task->id);
        else if (const auto* group = std::get_if<RunningAppGroup>(&entry.content))
            for (const auto& window : group->windows)
                consider(window.id);
        else if (const auto* workspace = std::get_if<ManagedWorkspaceTask>(&entry.content))
            consider(EntryId::workspace(workspace->id).text());
        else
            consider(entry.id);
        return best;
    };
    auto sorted = entries;
    std::stable_sort(sorted.begin(), sorted.end(),
        [&](const TaskbarEntry& a, const TaskbarEntry& b) { return positionOf(a) < positionOf(b); });
    return sorted;
}

namespace {

// The order of two tasks at the same place in the stored task order.
bool precedesAtTheSamePlace(
    const RunningAppItem& a, const RunningAppItem& b, const QHash<QString, int>& previousIndex)
{
    const auto ia = previousIndex.constFind(a.id);
    const auto ib = previousIndex.constFind(b.id);
    // Two known positions that are equal decide nothing and fall through to the process and window
    // comparison.
    if (ia != previousIndex.cend() && ib != previousIndex.cend() && *ia != *ib)
        return *ia < *ib;
    if (ia != previousIndex.cend() && ib == previousIndex.cend())
        return true;
    if (ia == previousIndex.cend() && ib != previousIndex.cend())
        return false;
    if (a.processIdentifier != b.processIdentifier)
        return QString::compare(a.appName, b.appName, Qt::CaseSensitive) < 0;
    return a.windowIndex < b.windowIndex;
}

} // namespace

// Compares one pair by the same keys as sortedByTaskOrder: stored place, previous position, then
// app name between processes or window index within one. A change to the keys has to be made in
// both. This one scans the stored order for each task on each call.
bool TaskOrder::taskSortPrecedes(
    const RunningAppItem& a, const RunningAppItem& b, const QHash<QString, int>& previousIndex) const
{
    const auto& order = model_.taskOrder();
    auto position = [&](const QString& id) {
        const auto i = order.indexOf(id);
        // An id that is not stored counts as one past the end, so it follows every stored one, and
        // two such tasks tie and are decided by their previous positions.
        return i < 0 ? order.size() : i;
    };
    const auto pa = position(a.id);
    const auto pb = position(b.id);
    if (pa != pb)
        return pa < pb;
    return precedesAtTheSamePlace(a, b, previousIndex);
}

void TaskOrder::notePreviousPositions(bool publish)
{
    // Taken just before the refresh takes its base list from the same state.
    const auto& scanned = model_.scannedRunningApps();
    // A publishing refresh, or one before anything has been scanned, starts from the published
    // list; others start from the last scan.
    const TaskList& base = publish || !scanned ? model_.runningApps() : *scanned;
    // indexedBase_ holds a reference to the list's storage, and implicit sharing makes a later
    // change to the model's list detach from it. Shared storage of the same size therefore still
    // has the same contents, and the index can be reused.
    if (!indexedBase_.isSharedWith(base) || indexedBase_.size() != base.size()) {
        indexedBase_ = base;
        previousIndex_.clear();
        previousIndex_.reserve(base.size());
        // Backwards, so that each identifier ends with its first position.
        for (qsizetype i = base.size() - 1; i >= 0; --i)
            previousIndex_.insert(base.at(i).id, int(i));
    }
    indexed_ = true;
}

TaskList TaskOrder::sortedForRefresh(const TaskList& ordered)
{
    static const QHash<QString, int> none;
    const auto sorted = sortedByTaskOrder(ordered, indexed_ ? previousIndex_ : none);
    // The note serves one sort. The flag is cleared but the table stays, so the next
    // notePreviousPositions can reuse it; a sort without a new note gets no previous positions.
    indexed_ = false;
    return sorted;
}

TaskList TaskOrder::sortedByTaskOrder(const TaskList& ordered, const QHash<QString, int>& previousIndex) const
{
    // Positions looked up once, so a sort costs no scan of the stored order per comparison.
    orderRanks_.follow(model_.taskOrder());
    // The previous places too (after every known one, a task that had none): a comparison then
    // looks nothing up.
    struct Keyed {
        qsizetype place;
        qsizetype previous;
        // Points into the list passed in, which stays unchanged until the sorted copy is made.
        const RunningAppItem* task;
    };
    // The largest value puts a task without a stored place, or without a previous one, behind all
    // that have one. With stored A, B and the list C, B, A, the places are unknown, 1 and 0, and
    // the result is A, B, C.
    constexpr auto unknown = std::numeric_limits<qsizetype>::max();
    QList<Keyed> keyed;
    keyed.reserve(ordered.size());
    for (const auto& task : ordered) {
        const auto previous = previousIndex.constFind(task.id);
        keyed.append({ orderRanks_.rank(task.id).value_or(unknown),
            previous == previousIndex.cend() ? unknown : qsizetype(*previous), &task });
    }
    const auto precedes = [](const Keyed& a, const Keyed& b) {
        if (a.place != b.place)
            return a.place < b.place;
        if (a.previous != b.previous)
            return a.previous < b.previous;
        if (a.task->processIdentifier != b.task->processIdentifier)
            return QString::compare(a.task->appName, b.task->appName, Qt::CaseSensitive) < 0;
        return a.task->windowIndex < b.task->windowIndex;
    };
    // Mostly the tasks are in order already: the list is shared then, no task copied.
    if (std::is_sorted(keyed.cbegin(), keyed.cend(), precedes))
        return ordered;
    // Stable, so tasks that no key tells apart keep the order of the incoming list.
    std::stable_sort(keyed.begin(), keyed.end(), precedes);
    TaskList sorted;
    sorted.reserve(ordered.size());
    for (const Keyed& k : std::as_const(keyed))
        sorted.append(*k.task);
    return sorted;
}

// Handles windows that were not in the refresh's base list: they lead the recent windows and get a
// place in the stored order. It has to run before the refresh sorts, since that sort reads the
// order stored here. Without new windows both lists stay as they are.
void TaskOrder::updateRecentWindowsAndTaskOrder(const RefreshLists& lists)
{
    QStringList newIDs;
    for (const auto& task : lists.ordered)
        if (!lists.basePositions.contains(task.id) && !newIDs.contains(task.id))
            newIDs.append(task.id);
    if (newIDs.isEmpty())
        return;
    const StringSet newSet(newIDs.cbegin(), newIDs.cend());

    QStringList recent = newIDs;
    for (const auto& id : model_.recentWindowIDs())
        if (!newSet.contains(id))
            recent.append(id);
    // The newest come first and the list ends at eight. Three new ids ahead of eight older,
    // different ones leave the three and the first five of the old.
    writeRecentWindows(model_, recent.mid(0, 8));

    if (model_.newWindowsGo() != QStringLiteral("first"))
        return storeShownOrder(lists, newSet);
    StringSet forced;
    for (const auto& id : model_.forcedDesktopWorkspaceIDs())
        forced.insert(EntryId::workspace(id).text());
    QStringList kept;
    // Ids that are neither in the base list nor forced workspaces are dropped from the stored
    // order. With N new, stored B, G, A, base A, B, C and forced workspace w, the result is N, B,
    // A, C, w: G is gone, and C and w are added because they had no stored place.
    for (const auto& id : model_.taskOrder())
        if ((lists.basePositions.contains(id) || forced.contains(id)) && !newSet.contains(id))
            kept.append(id);
    const StringSet keptSet(kept.cbegin(), kept.cend());
    QStringList rest;
    for (const auto& task : lists.base)
        if (!newSet.contains(task.id) && !keptSet.contains(task.id) && !rest.contains(task.id))
            rest.append(task.id);
    QStringList tail;
    for (const auto& id : forced)
        if (!keptSet.contains(id))
            tail.append(id);
    // These come out of a hash set, so they are sorted to give the same stored order each time.
    std::sort(tail.begin(), tail.end());
    store(newIDs + kept + rest + tail, false);
}

void TaskOrder::storeShownOrder(const RefreshLists& lists, const StringSet& newIDs)
{
    // New windows join the end of the row: the stored order takes the row as it stands, so the
    // next start shows it the same. Stored places stay for every task of a process that runs
    // (a window scanned late keeps its place); those of processes that are gone are dropped.
    PidSet running = lists.livePIDs;
    for (const auto& task : lists.ordered)
        running.insert(task.processIdentifier);
    // Decides whether a stored id survives. Listed and new tasks do, and so does any id that is
    // not a window's, such as a workspace entry. Other windows depend on whether their process
    // still runs.
    const auto stays = [&](const QString& id) {
        if (lists.basePositions.contains(id) || newIDs.contains(id))
            return true;
        const EntryId entry = EntryId::fromText(id);
        if (!entry.is(EntryId::Kind::Window) && !entry.is(EntryId::Kind::ListedWindow))
            return true;
        bool number = false;
        const QStringView rest = entry.rest();
        // The process id is the part before the first colon, so a rest of 412:7 gives 412. Without
        // a colon indexOf returns -1 and left() yields the whole text. If that part is no number,
        // the id is dropped.
        const qint32 pid = rest.left(rest.indexOf(u':')).toInt(&number);
        return number && running.contains(pid);
    };
    QStringList order;
    StringSet placed;
    for (const auto& id : model_.taskOrder())
        if (!placed.contains(id) && stays(id)) {
            // The first occurrence wins; marking the id as placed drops later repeats and keeps
            // the two loops below from adding it again.
            order.append(id);
            placed.insert(id);
        }
    // Tasks that were already shown but never stored come next, ahead of the new windows, in the
    // order of the base list.
    for (const auto& task : lists.base)
        if (!placed.contains(task.id) && !newIDs.contains(task.id)) {
            order.append(task.id);
            placed.insert(task.id);
        }
    TaskList fresh;
    for (const auto& task : lists.ordered)
        if (!placed.contains(task.id)) {
            fresh.append(task);
            placed.insert(task.id);
        }
    // None of these is in the stored order, because a stored id of a listed task has already been
    // placed above. With no previous positions passed either, app name and window index decide
    // among them.
    for (const auto& task : sortedByTaskOrder(fresh, {}))
        order.append(task.id);
    // Compared first, so an unchanged order is not written again.
    if (order != model_.taskOrder())
        store(order, false);
}

namespace {

// Whether any key of a table or member of a set fails the test.
template<class Key, class T, class Keep> bool dropsAny(const QMap<Key, T>& table, const Keep& keep)
{
    return std::any_of(table.keyBegin(), table.keyEnd(), [&](const Key& key) { return !keep(key); });
}
template<class Key, class T, class Keep> bool dropsAny(const QHash<Key, T>& table, const Keep& keep)
{
    return std::any_of(table.keyBegin(), table.keyEnd(), [&](const Key& key) { return !keep(key); });
}
template<class Key, class Keep> bool dropsAny(const QSet<Key>& set, const Keep& keep)
{
    return std::any_of(set.cbegin(), set.cend(), [&](const Key& key) { return !keep(key); });
}

// Drops what the test rejects, touching the model only when something goes: a change in place
// copies the whole table and compares it with the old one, on every refresh.
template<StateId I, class Keep> void keepOnly(AppModel& model, StateKey<I> key, const Keep& keep)
{
    if (!dropsAny(model.get(key), keep))
        return;
    model.modify(key, [&](auto& table) {
        table.removeIf([&](const auto& entry) {
            // removeIf hands over an iterator with a key() for maps and hashes, but the element
            // itself for sets. The check picks the matching form at compile time, so one function
            // serves all three.
            if constexpr (requires { entry.key(); })
                return !keep(entry.key());
            else
                return !keep(entry);
        });
    });
}

} // namespace

// Builds the set of ids still in use, then drops everything else from the tables. An id that is
// missing from these sets loses its entry in this very refresh, so a new kind of coloured entry
// has to be added to them.
void TaskOrder::updatePerTaskBookkeeping(const TaskList& sorted)
{
    StringSet current;
    current.reserve(sorted.size());
    PidSet pids;
    for (const auto& task : sorted) {
        current.insert(task.id);
        pids.insert(task.processIdentifier);
    }
    // Tasks of one process share its group: one id per process, not per task.
    StringSet autoIDs;
    autoIDs.reserve(pids.size());
    for (const qint32 pid : std::as_const(pids))
        autoIDs.insert(EntryId::automaticGroup(pid).text());
    StringSet customIDs;
    const auto& members = model_.customGroupMembers();
    // A custom group counts only while at least one of its members is in the sorted list.
    for (auto it = members.cbegin(); it != members.cend(); ++it)
        if (current.contains(it.key()))
            customIDs.insert(EntryId::customGroup(it.value()).text());

    // The published list is looked at only for an id the scan no longer has.
    std::optional<StringSet> published;
    keepOnly(model_, state::knownWindowIDByTaskID, [&](const QString& id) {
        if (current.contains(id))
            return true;
        // With this setting off, an entry goes as soon as the scan lacks its task. With it on, the
        // entry stays while the published list still has the task.
        if (!model_.expertRemoveDuplicateTabWhenWSDiscovered())
            return false;
        if (!published) {
            published.emplace();
            for (const auto& task : model_.runningApps())
                published->insert(task.id);
        }
        return published->contains(id);
    });

    StringSet kept { workspaceGroupID, allWindowsID };
    for (const auto& workspace : model_.managedWorkspaceTasks())
        kept.insert(EntryId::workspace(workspace.id).text());
    const auto keepsColour = [&](const QString& id) {
        return current.contains(id) || autoIDs.contains(id) || customIDs.contains(id) || kept.contains(id);
    };
    keepOnly(model_, state::liveTabColors, keepsColour);
    keepOnly(model_, state::manualLiveColorIDs, keepsColour);

    // Narrower than the colour test: workspace entries and the two fixed ids do not keep an entry
    // here.
    keepOnly(model_, state::piVoPriorityIDs, [&](const QString& id) {
        return current.contains(id) || autoIDs.contains(id) || customIDs.contains(id);
    });
}

} // namespace deze::tracking
