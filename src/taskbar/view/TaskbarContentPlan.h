#pragma once

#include "model/TaskRecords.h"

#include <QList>
#include <QString>

namespace deze::taskbar {

// The values each build of the taskbar's content works from. The location flags and the bar's
// width are set here; the entries, their widths and the overflow rows come from the entry list
// (until it is built, the plan holds no entries and no overflow rows).
struct TaskbarContentPlan {
    bool topStyle = false;
    bool rightVariant = false;
    bool sideLocation = false;
    double screenWidth = 0;
    QList<TaskbarEntry> displayEntries;
    QList<TaskbarEntry> keptEntries;
    int lockedCount = 0;
    QList<double> entryWidths;
    int fitCount = 0;
    QList<QList<TaskbarEntry>> overflowRows;
    int layoutRowCount = 0;
    bool hasOverflowRows = false;
    bool overflowOpen = false;
    double overflowLeadingEdge = 0;
    double upperRowsLeading = 0;
    double stackExtraHeight = 0;
    bool snapshotNoticeHidden = true;

    // The location flags and the width; `savedWidth` wins while above 0.
    static TaskbarContentPlan forLocation(const QString& location, double measuredWidth, double savedWidth);
};

} // namespace deze::taskbar
