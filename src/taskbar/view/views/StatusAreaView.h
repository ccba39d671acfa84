#pragma once

#include "model/TaskRecords.h"

#include <QStringList>
#include <QWidget>

namespace deze::taskbar {

struct TaskbarContentPlan;
struct TaskbarRowsContext;

// The bar row's status area: the stack of status controls (CPU meter, battery, screen
// brightness, sound volume), each an empty slot until its control exists, and the target for a
// dragged task, which goes after the row's last draggable entry. While the stack is empty the
// target is the gap before it, `dropGap` wide, where the view begins.
class StatusAreaView final : public QWidget {
    Q_OBJECT
public:
    static constexpr double dropGap = 5;

    StatusAreaView(TaskbarRowsContext& context, const TaskbarContentPlan& plan, QWidget* parent = nullptr);

    // The controls the settings ask for, in order ("cpu", "battery", "brightness", "volume").
    QStringList items() const { return items_; }
    // What the stack takes in the row; the view itself may reach a little further.
    int layoutWidth() const { return layoutWidth_; }
    bool dropTask();
    // The entries of a newer plan, for where a dropped task goes.
    void setEntries(const TaskbarContentPlan& plan);

Q_SIGNALS:
    // A control came or went after the build: the row lays out again.
    void widthChanged();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void layoutControls();

    TaskbarRowsContext& context_;
    QStringList items_;
    QList<QWidget*> controls_;
    QList<TaskbarEntry> displayEntries_;
    int fitCount_ = 0;
    int layoutWidth_ = 0;
};

} // namespace deze::taskbar
