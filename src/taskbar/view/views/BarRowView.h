#pragma once

#include "taskbar/BarItem.h"
#include "taskbar/view/TaskbarContentPlan.h"

#include <QWidget>

namespace deze::taskbar {

struct TaskbarRowsContext;
class EndCapView;
class StatusAreaView;
class TaskRowAreaView;

// The bar's own row, 34 points high across the bar: its items (`barItems()`: the start button,
// the Quickly Launch row, the task area, the status area, the attention column, the clock and
// the end cap) on the bar's background layers inside its edge line, with the dividers the items
// ask for.
class BarRowView final : public QWidget {
    Q_OBJECT
public:
    BarRowView(TaskbarRowsContext& context, const TaskbarContentPlan& plan, QWidget* parent = nullptr);
    BarRowView(TaskbarRowsContext& context, const TaskbarContentPlan& plan, BarItemList items,
        QWidget* parent = nullptr);
    ~BarRowView() override;

    // The widget of the shown item of that name; none for a hidden item.
    QWidget* item(const QString& name) const;
    TaskRowAreaView* taskArea() const;
    EndCapView* endCap() const;
    // None while the row holds no status area.
    StatusAreaView* statusArea() const;
    // An item's width changed after the build: the row lays out again.
    void relayout();
    // A plan that differs from the row's only in its entries: the task area takes them and the
    // other items stay as built. False when the row must be built again for the plan.
    bool takeEntries(const TaskbarContentPlan& plan);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Built {
        BarItem* item;
        QWidget* widget;
    };

    void layoutRow();

    TaskbarRowsContext& context_;
    TaskbarContentPlan plan_;
    BarItemList items_;
    QList<Built> built_;
    QList<double> dividerXs_;
};

} // namespace deze::taskbar
