#pragma once

#include "taskbar/view/TaskRowPlacement.h"
#include "taskbar/view/TaskbarContentPlan.h"

#include <QWidget>

namespace deze::taskbar {

struct TaskbarRowsContext;

// The task area of the bar's own row: the row's tabs at their widths, moved by the tab
// location's shift, clipped to the area. Measures itself for the layout capture.
class TaskRowAreaView final : public QWidget {
    Q_OBJECT
public:
    TaskRowAreaView(TaskbarRowsContext& context, const TaskbarContentPlan& plan, QWidget* parent = nullptr);

    const TaskRowPlacement& placement() const { return placement_; }
    // The entries of a newer plan: kept widgets stay where they are, new ones are made; the
    // tabs are laid out again by the row.
    void setPlan(const TaskbarContentPlan& plan);
    // Lays the tabs out for the area's current frame; the bar's frame is in the same (global)
    // coordinates.
    void layoutTabs(const QRectF& barFrame, const QRectF& areaFrame);

    // While a task is dragged: a drop on the tabs goes beside the row's first draggable entry
    // (its last one when the row runs right to left); on the empty rest, after the last one.
    bool dropAt(QPointF point);
    // The empty part of the row behind the last tab, in this widget's coordinates.
    QRectF trailingZone() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void capture();
    void buildFaces();

    TaskbarRowsContext& context_;
    QList<TaskbarEntry> entries_;
    QList<TaskbarEntry> displayEntries_;
    int fitCount_ = 0;
    QList<double> widths_;
    bool hasOverflowRows_ = false;
    bool sideLocation_ = false;
    bool rightToLeft_ = false;
    double barWidth_ = 0;
    TaskRowPlacement placement_;
    QList<QWidget*> faces_;
};

} // namespace deze::taskbar
