#pragma once

#include "model/TaskRecords.h"
#include "taskbar/view/OverflowRow.h"
#include "taskbar/view/TaskWidthFitting.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>

namespace deze {
class AppModel;
}

namespace deze::taskbar {

class TaskCommands;
class TitleMeasurer;

namespace plan {
inline constexpr double leadingReserve = 400;
inline constexpr double smallestSpace = 64;
inline constexpr double firstRowTrailingReserve = 131;
inline constexpr double laterRowTrailingReserve = 35;
inline constexpr double firstRowBufferWidth = 96;
inline constexpr double placeholderBufferWidth = 94;
inline constexpr double placeholderTrailingReserve = 129;
inline constexpr int fewestEntriesPerRow = 2;
inline constexpr double firstRowHeight = 34;
inline constexpr double leastRowHeight = 28;
inline constexpr double rowHeightStep = 2;
inline constexpr double allWindowsTabWidth = 16;
inline constexpr double untitledTabWidth = 48;
inline constexpr double plainTabPadding = 46;
inline constexpr double groupTabPadding = 66;
inline constexpr double largestLabelWidth = 280;
inline constexpr double workspaceTabExtra = 32;
} // namespace plan

namespace entryid {
inline const QString allWindows = QStringLiteral("deze-all-windows");
inline const QString styles = QStringLiteral("deze-styles");
inline const QString settings = QStringLiteral("deze-settings");
} // namespace entryid

// What the plan reads of the taskbar view: its measured width, saved widths, switches and the
// overflow rows' open state.
struct TaskbarPlanInputs {
    double geometryWidth = 0;
    double savedTaskbarScreenWidth = 0;
    double savedTaskAreaWidth = 0;
    bool allWindowsTabEnabled = true;
    // The tabs of the program's own windows ("deze-styles", "deze-settings") while they are open.
    std::optional<RunningAppItem> stylesTab;
    std::optional<RunningAppItem> settingsTab;
    bool overflowLatchedOpen = false;
    bool overflowHeldByGroupPopup = false;
    bool overflowDragReveal = false;
    bool overflowArrowHovered = false;
    bool anyOverflowRowHovered = false;
    bool snapshotBulkControlsAcknowledged = false;
    bool suppressSnapshotModeInfo = false;
};

// The values computed for one build of the taskbar's content.
struct TaskbarContentPlan {
    bool topStyle = false;
    bool rightVariant = false;
    bool sideLocation = false;
    double screenWidth = 0;
    double taskAreaWidth = 0;
    bool groupingActive = false;
    QList<TaskbarEntry> displayEntries;
    QList<TaskbarEntry> keptEntries;
    int lockedCount = 0;
    QList<double> entryWidths;
    QList<double> minimumWidths;
    int fitCount = 0;
    QList<OverflowRow> overflowRows;
    QList<OverflowRow> layoutRows;
    int layoutRowCount = 1;
    bool hasOverflowRows = false;
    bool overflowOpen = false;
    double overflowLeadingEdge = 0;
    double upperRowsLeading = 0;
    double stackExtraHeight = 0;
    bool snapshotNoticeHidden = true;

    // The location flags and the width alone, for a view that builds no entries yet (no rows);
    // `savedWidth` wins while above 0.
    static TaskbarContentPlan forLocation(const QString& location, double measuredWidth, double savedWidth);

    friend bool operator==(const TaskbarContentPlan&, const TaskbarContentPlan&) = default;
};

struct LocationFlags {
    bool topStyle = false;
    bool rightVariant = false;
    bool sideLocation = false;
};
LocationFlags locationFlags(const QString& taskbarLocation);

// Computes the content plan from the entries of window tracking and the workspaces; without
// them (a bar that only lays out) there are none. Pure apart from the settings-tab anchors,
// which it records in the model the first time the settings tab appears.
class TaskbarContentPlanner {
public:
    TaskbarContentPlanner(AppModel& model, TaskCommands* entries, TitleMeasurer& measurer);

    TaskbarContentPlan planTaskbarContent(const TaskbarPlanInputs& inputs);

    QList<TaskbarEntry> buildTaskbarEntries(const QList<TaskbarEntry>& workspaceGroupEntries,
        bool groupingActive, const TaskbarPlanInputs& inputs);
    std::pair<QList<TaskbarEntry>, QList<TaskbarEntry>> partitionForOverflowLock(
        const QList<TaskbarEntry>& entries) const;
    double taskLabelWidth(const QString& text, bool isGroup);
    double preferredTaskWidth(const TaskbarEntry& entry);
    double minimumTaskWidth(const TaskbarEntry& entry, double width) const;
    double entryWidth(const TaskbarEntry& entry);
    bool showsTitle(const TaskbarEntry& entry) const;
    bool groupingActive(double taskAreaWidth);

    // The overflow rows for the entries from `fitCount` on.
    static QList<OverflowRow> overflowRowsFor(
        const QList<double>& entryWidths, int fitCount, double screenWidth, bool sideLocation);
    static OverflowRow placeholderRow(int fitCount, double screenWidth, bool sideLocation);

private:
    AppModel& model_;
    TaskCommands* entries_;
    TitleMeasurer& measurer_;
};

} // namespace deze::taskbar
