#pragma once

#include "model/TaskRecords.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

namespace deze::taskbar {

// The widths of a row stretched across the available width (the stretch-to-fit mode).
using StretchTaskWidths = std::function<QList<double>(
    const QList<double>& widths, const QList<TaskbarEntry>& entries, double available)>;

struct TaskRowPlacementInputs {
    QList<TaskbarEntry> entries; // the main row's entries
    QList<double> widths; // one per entry
    double taskAreaWidth = 0;
    QString tabLocation = QStringLiteral("Classic");
    bool centerAutoShift = true;
    bool centerArrowsEnabled = false; // after the machine-speed lookup
    bool sideLocation = false;
    bool rightVariant = false;
    bool hasOverflowRows = false;
    bool stretchToFitActive = false;
    // Horizontal frames of the bar and of the task area in global coordinates.
    QRectF barFrame;
    QRectF taskAreaFrame;
    std::optional<QString> armedResizeID;
    std::optional<double> tabShiftDuringResize;
    StretchTaskWidths stretch; // none: widths are never stretched
};

struct TaskRowPlacement {
    QList<double> widths;
    bool stretched = false;
    double totalWidth = 0;
    double shift = 0;
    bool showsCenterArrows = false;
    double centerArrowsWidth = 0;
    double centerArrowsOffset = 0; // moves the arrows to span the bar in the auto-shift case
    // The empty part of the row behind the last tab, a drop zone during a drag.
    double trailingZoneX = 0;
    double trailingZoneWidth = 0;
};

TaskRowPlacement placeTaskRow(const TaskRowPlacementInputs& in);

// The captured widths that keep the main-row fit still while items resize.
struct LayoutCapture {
    double savedTaskbarScreenWidth = 0;
    double savedTaskAreaWidth = 0;
    bool pending = true;
};
// Stores both widths when a capture is pending or either saved width is not yet positive, and
// both given widths are positive. True when it stored them.
bool captureLayoutWidths(LayoutCapture& capture, double barWidth, double areaWidth);

} // namespace deze::taskbar
