#pragma once

#include "taskbar/view/TaskbarContentPlan.h"

#include <QWidget>

namespace deze::taskbar {

struct TaskbarRowsContext;
class EndCapView;
class TaskRowAreaView;

// The bar's own row, 34 points high across the bar: the start button, the Quickly Launch row,
// the task area, the status area, the attention column, the clock and the end cap, on the bar's
// background layers inside its edge line. Controls built elsewhere get their slot here (empty
// until they exist).
class BarRowView final : public QWidget {
    Q_OBJECT
public:
    BarRowView(TaskbarRowsContext& context, const TaskbarContentPlan& plan, QWidget* parent = nullptr);

    TaskRowAreaView* taskArea() const { return taskArea_; }
    EndCapView* endCap() const { return endCap_; }
    QWidget* slot(const QString& name) const;
    // Whether the status area (its divider and stack) is part of the row.
    bool showsStatusArea() const { return statusShown_; }
    QStringList statusItems() const { return statusItems_; }
    // The status area's rectangle; a task dropped there goes after the row's last draggable entry.
    QRectF statusArea() const { return statusArea_; }
    bool dropOnStatusArea();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void layoutRow();
    QWidget* addSlot(const QString& name, int width);

    TaskbarRowsContext& context_;
    bool topStyle_ = false;
    bool sideLocation_ = false;
    bool rightToLeft_ = false;
    bool statusShown_ = false;
    bool clockShown_ = false;
    QStringList statusItems_;
    QList<QWidget*> slots_;
    QList<double> dividerXs_;
    QRectF statusArea_;
    QList<TaskbarEntry> displayEntries_;
    int fitCount_ = 0;
    TaskRowAreaView* taskArea_ = nullptr;
    EndCapView* endCap_ = nullptr;
};

} // namespace deze::taskbar
