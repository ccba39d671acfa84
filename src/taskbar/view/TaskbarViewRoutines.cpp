/*
 * Derives taskbar switches from model settings, turns entries into identifier sets, and keeps the
 * stored tab widths and main-row locks in step with the tasks that exist. Both prunes first
 * collect the identifiers that still count, from live entries, running tasks and settings, then
 * drop the rest from the model in one `modify`. The lock routines return at once while the
 * overflow return lock is off. `OverflowArrowHover` stands apart: it delays hovering on and
 * reports changes through `onChange`.
 */
#include "taskbar/view/TaskbarViewRoutines.h"

#include "appearance/TaskbarPalette.h"
#include "model/AppModel.h"
#include "model/EntryId.h"

namespace deze::taskbar {

using namespace Qt::StringLiterals;

std::optional<QString> settingsWindowTaskID(const AppModel& model)
{
    if (model.settingsWindowVisible())
        return settingsTaskID;
    return std::nullopt;
}

bool overflowSeparatorLineHidden(const AppModel& model)
{
    return appearance::glassIsActive(model) || model.noOverflowSeparatorLine();
}

bool stretchToFitIsActive(const AppModel& model)
{
    if (!model.zudizovDovrinMode())
        return false;
    // The stored setting goes in as the value that may be overridden, so the result can differ
    // from `taskbarStretchToFit()`.
    return model.speedOverriddenBool(u"stretchToFit", model.taskbarStretchToFit());
}

// Names what `taskbarMagnificationIsActive` depends on; a setting added to that test belongs here
// too.
ModelReads taskbarMagnificationReads()
{
    return { setting::zoomMediaOverflowClock, setting::taskbarMagnificationMode, state::taskbarIsHidden,
        state::machineSpeedRevision };
}

bool taskbarMagnificationIsActive(const AppModel& model)
{
    if (!model.zoomMediaOverflowClock())
        return false;
    if (model.speedOverriddenString(u"magnification", model.taskbarMagnificationMode()) == "None"_L1)
        return false;
    return !model.taskbarIsHidden();
}

// A nudge of one point at most, and only while the media slider is in the overflow: "topR" gives
// (1, 0), "leftSide" gives (0, -1). Locations not named here get no offset.
QPointF overflowControlOffset(const AppModel& model)
{
    if (model.mediaSliderDisplay() != "Overflow"_L1)
        return { 0, 0 };
    const QString& loc = model.taskbarLocation();
    if (loc == "topL"_L1 || loc == "topOnTop"_L1 || loc == "bottomL"_L1)
        return { -1, 0 };
    if (loc == "topR"_L1 || loc == "topOnTopR"_L1 || loc == "bottomR"_L1)
        return { 1, 0 };
    if (loc == "rightSide"_L1)
        return { 0, 1 };
    if (loc == "leftSide"_L1)
        return { 0, -1 };
    return { 0, 0 };
}

// A group yields its windows' identifiers but not its own, so a lock on its windows still holds
// once they stand alone. Other kinds of content yield an empty set.
StringSet entryIdentifierSet(const TaskbarEntry& entry)
{
    StringSet ids;
    if (const auto* window = std::get_if<RunningAppItem>(&entry.content))
        ids.insert(window->id);
    else if (const auto* group = std::get_if<RunningAppGroup>(&entry.content))
        for (const RunningAppItem& w : group->windows)
            ids.insert(w.id);
    else if (std::holds_alternative<ManagedWorkspaceTask>(entry.content))
        ids.insert(entry.id);
    return ids;
}

StringSet taskIdentifierSet(std::span<const TaskbarEntry> entries)
{
    StringSet ids;
    for (const TaskbarEntry& e : entries)
        ids.unite(entryIdentifierSet(e));
    return ids;
}

namespace {

// The identifiers of the live entries that no running window stands for: groups, workspaces and
// the program's own tabs. Window entries stay valid only through the running tasks.
StringSet liveEntryIdentifiers(std::span<const TaskbarEntry> entries)
{
    StringSet ids;
    for (const TaskbarEntry& entry : entries)
        if (!std::holds_alternative<RunningAppItem>(entry.content) || entry.id == u"deze-styles"_s)
            ids.insert(entry.id);
    return ids;
}

} // namespace

void pruneTaskWidthOverrides(AppModel& model, std::span<const TaskbarEntry> liveEntries)
{
    StringSet valid = liveEntryIdentifiers(liveEntries);
    for (const RunningAppItem& task : model.runningApps()) {
        valid.insert(task.id);
        // Added for every running process, grouped at the moment or not, so a group tab's width
        // outlasts a time without that group.
        valid.insert(EntryId::automaticGroup(task.processIdentifier).text());
    }
    for (const QString& group : model.customGroupMembers())
        valid.insert(EntryId::customGroup(group).text());
    if (const auto settings = settingsWindowTaskID(model))
        valid.insert(*settings);
    valid.insert(allWindowsTaskID);
    if (model.managedWorkspaceTasks().size() >= 2)
        valid.insert(workspaceGroupID);
    for (const QString& e : model.forcedDesktopWorkspaceIDs())
        valid.insert(EntryId::workspace(e).text());
    model.modify(state::taskWidthOverrides, [&valid](DoubleMap& widths) {
        // `erase` already returns the next element, so only a kept entry advances the iterator
        // itself.
        for (auto it = widths.begin(); it != widths.end();)
            it = valid.contains(it.key()) ? std::next(it) : widths.erase(it);
    });
}

void pruneLockedMainWindowIDs(AppModel& model, std::span<const TaskbarEntry> liveEntries)
{
    if (!model.taskbarOverflowReturnLocked())
        return;
    StringSet valid;
    // A live workspace entry is locked by its own identifier.
    for (const TaskbarEntry& entry : liveEntries)
        if (std::holds_alternative<ManagedWorkspaceTask>(entry.content))
            valid.insert(entry.id);
    for (const RunningAppItem& task : model.runningApps())
        valid.insert(task.id);
    for (const QString& e : model.forcedDesktopWorkspaceIDs())
        valid.insert(EntryId::workspace(e).text());
    if (const auto settings = settingsWindowTaskID(model))
        valid.insert(*settings);
    // Intersecting can only remove locks: with a, b and c locked and a, c and d valid, a and c
    // stay and d is not added.
    model.modify(state::taskbarLockedMainWindowIDs, [&valid](StringSet& ids) { ids.intersect(valid); });
}

// Locks the windows inside group entries; single windows and workspaces among the entries are
// passed over, and existing locks stay.
void lockGroupEntryIdentifiers(AppModel& model, std::span<const TaskbarEntry> entries)
{
    if (!model.taskbarOverflowReturnLocked())
        return;
    StringSet add;
    for (const TaskbarEntry& e : entries)
        if (std::holds_alternative<RunningAppGroup>(e.content))
            add.unite(entryIdentifierSet(e));
    model.modify(state::taskbarLockedMainWindowIDs, [&add](StringSet& ids) { ids.unite(add); });
}

void unlockOverflowingEntries(AppModel& model, std::span<const TaskbarEntry> entries, int fitCount)
{
    // `fitCount` is the index of the first overflowing entry. With 5 entries and a count of 3,
    // entries 3 and 4 lose their locks; a count of 5 means nothing overflows. The range is checked
    // before `subspan`, which needs an offset within the span.
    if (!model.taskbarOverflowReturnLocked() || fitCount < 0
        || static_cast<std::size_t>(fitCount) >= entries.size())
        return;
    const StringSet leaving = taskIdentifierSet(entries.subspan(static_cast<std::size_t>(fitCount)));
    model.modify(state::taskbarLockedMainWindowIDs, [&leaving](StringSet& ids) { ids.subtract(leaving); });
}

void OverflowArrowHover::setHover(bool hovering)
{
    // Every call takes a new token, which outdates a commit still waiting: entering takes 1,
    // leaving takes 2, and a late `commit(1)` then does nothing.
    const quint64 token = ++token_;
    if (!hovering) {
        pending_.cancel();
        // Leaving before the delay ends never set `hovered_`, so `onChange` stays silent.
        if (hovered_) {
            hovered_ = false;
            if (onChange)
                onChange();
        }
        return;
    }
    pending_ = scheduler_.singleShot(platform::seconds(0.6), [this, token] { commit(token); });
}

void OverflowArrowHover::commit(quint64 token)
{
    if (token != token_ || hovered_)
        return;
    hovered_ = true;
    if (onChange)
        onChange();
}

} // namespace deze::taskbar
