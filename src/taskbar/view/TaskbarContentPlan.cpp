/*
 * Turns the model's tabs and the caller's inputs into one TaskbarContentPlan: which entries show,
 * how wide each is, which fit the main row and how the rest split into overflow rows.
 * planTaskbarContent runs its steps in a fixed order because later ones build on earlier results:
 * area width, grouping, entries, overflow lock, widths, fit, rows and the stack's edges. Entries
 * before fitCount belong to the main row, those from it on to the overflow rows. Planning does
 * more than read: building the entries can store the settings tab's anchors in the model.
 */
#include "taskbar/view/TaskbarContentPlan.h"

#include "model/AppModel.h"
#include "shell/TaskbarLocation.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/view/TaskbarViewRoutines.h"
#include "taskbar/view/TitleMeasurer.h"
#include "tracking/spaces/CurrentWorkspace.h"
#include "tracking/spaces/WorkspaceTitles.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace deze::taskbar {

using namespace Qt::StringLiterals;

using namespace plan;

namespace {

TaskbarEntry entryFor(const RunningAppItem& item)
{
    return TaskbarEntry { item.id, item };
}

bool holdsWorkspaceGroup(const TaskbarEntry& entry)
{
    return std::holds_alternative<WorkspaceGroup>(entry.content);
}

} // namespace

LocationFlags locationFlags(const QString& location)
{
    return { shell::isTopStyleLocation(location), shell::isRightVariantLocation(location),
        shell::isSideTaskbarLocation(location) };
}

// A plan without entries, for the location alone. Both leading edges sit at the full screen width,
// as planTaskbarContent leaves them when nothing overflows.
TaskbarContentPlan TaskbarContentPlan::forLocation(
    const QString& location, double measuredWidth, double savedWidth)
{
    TaskbarContentPlan plan;
    const auto flags = locationFlags(location);
    plan.topStyle = flags.topStyle;
    plan.rightVariant = flags.rightVariant;
    plan.sideLocation = flags.sideLocation;
    plan.screenWidth = savedWidth > 0 ? savedWidth : measuredWidth;
    plan.layoutRowCount = 0;
    plan.overflowLeadingEdge = plan.screenWidth;
    plan.upperRowsLeading = plan.screenWidth;
    return plan;
}

TaskbarContentPlanner::TaskbarContentPlanner(AppModel& model, TaskCommands* entries, TitleMeasurer& measurer)
    : model_(model), entries_(entries), measurer_(measurer)
{ }

double TaskbarContentPlanner::taskLabelWidth(const QString& text, bool isGroup)
{
    // Rounding up keeps a fractional text width from being cut short; the clamp then bounds empty
    // and very long titles alike.
    const double measured = std::ceil(measurer_.textWidth(text));
    return std::clamp(
        measured + (isGroup ? groupTabPadding : plainTabPadding), smallestSpace, largestLabelWidth);
}

bool TaskbarContentPlanner::groupingActive(double taskAreaWidth)
{
    const QString& mode = model_.groupingMode();
    if (mode == u"always")
        return true;
    if (mode != u"asNeeded")
        return false;
    // Each item is measured as a plain tab. fitTaskWidths may squeeze in one last tab, so a small
    // excess doesn't start grouping; with no items, 0 < 0 is false and grouping stays off.
    const TaskList items = entries_ ? entries_->allTaskItems() : TaskList();
    QList<double> labels;
    labels.reserve(items.size());
    for (const auto& item : items)
        labels.append(taskLabelWidth(item.name, false));
    return fitTaskWidths(labels, std::nullopt, taskAreaWidth).count < items.size();
}

QList<TaskbarEntry> TaskbarContentPlanner::buildTaskbarEntries(
    const QList<TaskbarEntry>& workspaceGroupEntries, bool grouping, const TaskbarPlanInputs& inputs)
{
    QList<TaskbarEntry> groupEntries;
    for (const auto& entry : workspaceGroupEntries)
        if (holdsWorkspaceGroup(entry))
            groupEntries.append(entry);

    QList<TaskbarEntry> own;
    if (const auto& styles = inputs.stylesTab)
        own.append(entryFor(*styles));

    // Without accessibility trust, the settings tab stands alone or beside the styles tab:
    // workspace groups, the all-windows tab and tasks are left out.
    const auto& settings = inputs.settingsTab;
    if (!model_.accessibilityTrusted() && settings) {
        own.append(entryFor(*settings));
        return own;
    }

    auto tasks = entries_ ? entries_->taskbarEntries(grouping) : QList<TaskbarEntry>();
    if (model_.revealBlank()) {
        tasks.removeIf([](const TaskbarEntry& entry) {
            return !std::holds_alternative<ManagedWorkspaceTask>(entry.content)
                && !holdsWorkspaceGroup(entry);
        });
    }

    if (settings) {
        // The tasks present when no anchors are stored become the settings tab's anchors, so it
        // holds its place among them as other tasks come and go.
        if (!model_.settingsTabAnchorIDs()) {
            StringSet present;
            for (const auto& entry : tasks)
                present.insert(entry.id);
            model_.set(state::settingsTabAnchorIDs, present);
        }
        const StringSet anchors = model_.settingsTabAnchorIDs().value_or(StringSet());
        qsizetype first = -1;
        qsizetype last = -1;
        for (qsizetype i = 0; i < tasks.size(); ++i) {
            if (anchors.contains(tasks[i].id)) {
                if (first < 0)
                    first = i;
                last = i;
            }
        }
        // With anchors A and B and tasks A, B, C, the tab goes to index 2, before C; in "first"
        // mode with tasks C, A, B it goes to index 1, after C. When no anchor is left, it goes to
        // the end in "first" mode and to the front otherwise.
        const qsizetype index = model_.newWindowsGo() == u"first" ? (first >= 0 ? first : tasks.size())
                                                                  : (last >= 0 ? last + 1 : 0);
        tasks.insert(index, entryFor(*settings));
    }

    QList<TaskbarEntry> result = groupEntries;
    if (inputs.allWindowsTabEnabled && entries_)
        if (const auto all = entries_->allWindowsGroup())
            result.append(TaskbarEntry { all->id, *all });
    result.append(own);
    result.append(tasks);
    return result;
}

std::pair<QList<TaskbarEntry>, QList<TaskbarEntry>> TaskbarContentPlanner::partitionForOverflowLock(
    const QList<TaskbarEntry>& entries) const
{
    if (!model_.taskbarOverflowReturnLocked())
        return { entries, {} };
    const StringSet& locked = model_.taskbarLockedMainWindowIDs();
    QList<TaskbarEntry> kept;
    QList<TaskbarEntry> returned;
    for (const auto& entry : entries) {
        const auto ids = entryIdentifierSet(entry);
        // One locked identifier is enough to keep a whole entry, while the styles tab and
        // workspace groups stay whatever the set holds. Any other entry without identifiers is
        // returned.
        const bool keep = entry.id == entryid::styles || holdsWorkspaceGroup(entry)
            || (!ids.isEmpty() && ids.intersects(locked));
        (keep ? kept : returned).append(entry);
    }
    return { kept, returned };
}

bool TaskbarContentPlanner::showsTitle(const TaskbarEntry& entry) const
{
    // An override wins over the mode in either direction. With zudizovDovrinMode on, the only
    // other entries to keep a title are single items listed in forcedUngroupedWindows.
    const auto& overrides = model_.taskTitleVisibilityOverrides();
    if (const auto found = overrides.constFind(entry.id); found != overrides.constEnd())
        return *found;
    if (!model_.zudizovDovrinMode())
        return true;
    if (const auto* item = std::get_if<RunningAppItem>(&entry.content))
        return model_.forcedUngroupedWindows().contains(item->id);
    return false;
}

double TaskbarContentPlanner::preferredTaskWidth(const TaskbarEntry& entry)
{
    if (!showsTitle(entry) || holdsWorkspaceGroup(entry))
        return untitledTabWidth;
    const auto* workspace = std::get_if<ManagedWorkspaceTask>(&entry.content);
    const QString title
        = workspace ? tracking::workspaceDisplayTitle(model_, *workspace) : entry.displayTitle();
    const double width = taskLabelWidth(title, std::holds_alternative<RunningAppGroup>(entry.content));
    // taskLabelWidth capped the width before the extra was added, so the sum needs a cap of its
    // own.
    return workspace ? std::min(width + workspaceTabExtra, largestLabelWidth) : width;
}

double TaskbarContentPlanner::entryWidth(const TaskbarEntry& entry)
{
    if (entry.id == entryid::allWindows)
        return allWindowsTabWidth;
    // Tested before the overrides, so a stored width has no effect while the title is hidden.
    if (!showsTitle(entry))
        return untitledTabWidth;
    const auto& overrides = model_.taskWidthOverrides();
    if (const auto found = overrides.constFind(entry.id); found != overrides.constEnd())
        return *found;
    return preferredTaskWidth(entry);
}

// Follows the order of tests in entryWidth, so a tab of fixed or overridden width gets a minimum
// equal to its width and fitTaskWidths finds nothing to cut from it. Custom groups are held the
// same way by returning the width passed in.
double TaskbarContentPlanner::minimumTaskWidth(const TaskbarEntry& entry, double width) const
{
    if (entry.id == entryid::allWindows)
        return allWindowsTabWidth;
    if (!showsTitle(entry))
        return untitledTabWidth;
    const auto& overrides = model_.taskWidthOverrides();
    if (const auto found = overrides.constFind(entry.id); found != overrides.constEnd())
        return *found;
    if (const auto* group = std::get_if<RunningAppGroup>(&entry.content); group && group->isCustom)
        return width;
    return fitting::defaultMinimumTabWidth;
}

// Fills rows greedily from the first entry that didn't fit, each row starting where the last one
// ended. k is at least 1, so the loop advances on every round.
QList<OverflowRow> TaskbarContentPlanner::overflowRowsFor(
    const QList<double>& entryWidths, int fitCount, double screenWidth, bool sideLocation)
{
    QList<OverflowRow> rows;
    int lower = fitCount;
    const int total = int(entryWidths.size());
    while (lower < total) {
        const int n = total - lower;
        const bool first = rows.isEmpty();
        const double reserve = first ? firstRowTrailingReserve : laterRowTrailingReserve;
        const double buffer = first ? firstRowBufferWidth : 0;
        // Later rows may not start before the first row's leading edge, so none reaches beyond it
        // on that side.
        const double leastLeading = first ? (sideLocation ? 0 : leadingReserve) : rows.front().leading;

        int k = n;
        if (n == 1) {
            k = 1;
        } else {
            const double space = std::max(smallestSpace, screenWidth - leastLeading - reserve);
            double sum = entryWidths[lower];
            for (int i = 1; i < n; ++i) {
                sum += fitting::tabSpacing + entryWidths[lower + i];
                if (sum > space) {
                    k = i;
                    break;
                }
            }
        }
        // The lower bound on entries can overfill a row; its leading then stays at leastLeading.
        k = std::min(std::max(k, fewestEntriesPerRow), n);

        const QList<double> widths = entryWidths.mid(lower, k);
        const double tabs = std::accumulate(widths.begin(), widths.end(), 0.0);
        // Rows line up at the trailing side: on a screen of 1000 with a reserve of 100, two tabs
        // of 200 give 1000 - 504 = 496, unless leastLeading is larger.
        const double leading
            = std::max(screenWidth - (reserve + fitting::tabSpacing * (k - 1) + tabs), leastLeading);
        const int made = int(rows.size());
        // Ids count up from 1 without gaps, which previousOverflowRow relies on when it looks for
        // id - 1.
        rows.append(OverflowRow { made + 1, lower, k, true, leading, widths,
            std::max(leastRowHeight, firstRowHeight - rowHeightStep * made), buffer });
        lower += k;
    }
    return rows;
}

// Stands in when nothing overflows, so that layoutRows has a first element to read. Its count of 0
// and empty widths mean it holds no tabs.
OverflowRow TaskbarContentPlanner::placeholderRow(int fitCount, double screenWidth, bool sideLocation)
{
    const double leading
        = std::max(screenWidth - placeholderTrailingReserve, sideLocation ? 0.0 : leadingReserve);
    return OverflowRow { 1, fitCount, 0, true, leading, {}, firstRowHeight, placeholderBufferWidth };
}

TaskbarContentPlan TaskbarContentPlanner::planTaskbarContent(const TaskbarPlanInputs& in)
{
    TaskbarContentPlan p;
    const auto flags = locationFlags(model_.taskbarLocation());
    p.topStyle = flags.topStyle;
    p.rightVariant = flags.rightVariant;
    p.sideLocation = flags.sideLocation;

    p.screenWidth = in.savedTaskbarScreenWidth > 0 ? in.savedTaskbarScreenWidth : in.geometryWidth;
    if (in.savedTaskAreaWidth > 0)
        p.taskAreaWidth = in.savedTaskAreaWidth;
    else
        p.taskAreaWidth = std::max(smallestSpace, in.geometryWidth - (p.sideLocation ? 0 : leadingReserve));

    p.groupingActive = groupingActive(p.taskAreaWidth);
    const auto entries = buildTaskbarEntries(
        entries_ ? entries_->workspaceGroupEntries() : QList<TaskbarEntry>(), p.groupingActive, in);

    auto [kept, returned] = partitionForOverflowLock(entries);
    const bool locked = model_.taskbarOverflowReturnLocked();
    if (locked) {
        p.displayEntries = kept + returned;
        p.lockedCount = int(kept.size());
    } else {
        p.displayEntries = entries;
        p.lockedCount = 0;
    }
    p.keptEntries = std::move(kept);

    p.entryWidths.reserve(p.displayEntries.size());
    p.minimumWidths.reserve(p.displayEntries.size());
    for (const auto& entry : std::as_const(p.displayEntries)) {
        const double width = entryWidth(entry);
        p.entryWidths.append(width);
        p.minimumWidths.append(minimumTaskWidth(entry, width));
    }

    // Under the lock only kept entries compete for the main row, and returned ones overflow even
    // when there is room: with three kept and two returned, fitCount is at most 3.
    const double available = std::min(p.screenWidth, p.taskAreaWidth);
    const FittedWidths fitted = locked
        ? fitTaskWidths(p.entryWidths.mid(0, p.lockedCount), p.minimumWidths.mid(0, p.lockedCount), available)
        : fitTaskWidths(p.entryWidths, p.minimumWidths, available);
    p.fitCount = fitted.count;
    // Only main-row tabs take the squeezed widths; the others enter the overflow rows at their
    // own.
    for (int i = 0; i < p.fitCount; ++i)
        p.entryWidths[i] = fitted.widths[i];

    p.overflowRows = overflowRowsFor(p.entryWidths, p.fitCount, p.screenWidth, p.sideLocation);
    p.hasOverflowRows = !p.overflowRows.isEmpty();
    p.layoutRows = p.hasOverflowRows
        ? p.overflowRows
        : QList<OverflowRow> { placeholderRow(p.fitCount, p.screenWidth, p.sideLocation) };
    p.layoutRowCount = int(p.layoutRows.size());

    p.overflowOpen = model_.initialSetupForceOverflowOpen() || in.overflowLatchedOpen
        || in.overflowHeldByGroupPopup || in.overflowDragReveal || in.overflowArrowHovered
        || in.anyOverflowRowHovered;

    // The inner max keeps the upper bound from falling below 0, since std::clamp needs ordered
    // bounds.
    p.overflowLeadingEdge = p.hasOverflowRows
        ? std::clamp(p.layoutRows.front().leading, 0.0, std::max(0.0, p.screenWidth))
        : p.screenWidth;

    if (p.overflowRows.size() >= 2) {
        double smallest = p.overflowRows[1].leading;
        double heights = 0;
        for (qsizetype i = 0; i < p.overflowRows.size(); ++i) {
            heights += p.overflowRows[i].height;
            if (i >= 1)
                smallest = std::min(smallest, p.overflowRows[i].leading);
        }
        const double overlap = model_.overflowCardOverlapPixels();
        p.upperRowsLeading = std::max(0.0, smallest);
        const double total = std::max(0.0, heights - overlap * (p.layoutRowCount - 1));
        // Takes off the part of the last row that lies beyond the overlap: rows of 40 and 36
        // overlapping by 6 stand 70 high, d is 30 and the extra height is 40. If the overlap
        // exceeds the last row's height, d is negative and nothing is taken off.
        const double d = p.overflowRows.back().height - overlap;
        p.stackExtraHeight = d < 0 ? total : std::max(0.0, total - d);
    } else {
        p.upperRowsLeading = p.screenWidth;
        p.stackExtraHeight = 0;
    }

    // The notice and the glyph that acknowledges it follow the same test, so the end cap's
    // buttons are never dimmed without a glyph to clear them.
    p.snapshotNoticeHidden = !tracking::isCurrentWorkspaceNonDesktop(model_)
        || in.snapshotBulkControlsAcknowledged || in.suppressSnapshotModeInfo;
    return p;
}

} // namespace deze::taskbar
