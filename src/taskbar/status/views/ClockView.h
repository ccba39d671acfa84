#pragma once

#include "platform/Scheduler.h"

#include <QDateTime>
#include <QWidget>

namespace deze::taskbar {

struct TaskbarRowsContext;
class ClockLineButton;

// The clock of the bar's row: the time and the date as two small lines flush right, the date on
// top on a top taskbar. It redraws at each whole minute while it is not paused (a resize handle
// armed, or the taskbar hidden); a click on the time opens the clock application, on the date
// the calendar.
class ClockView final : public QWidget {
    Q_OBJECT
public:
    ClockView(TaskbarRowsContext& context, bool topTaskbar, int height, QWidget* parent = nullptr);

    ClockLineButton* timeButton() const { return time_; }
    ClockLineButton* dateButton() const { return date_; }
    bool paused() const { return paused_; }

private:
    bool wantsPause() const;
    void updatePause();
    // Draws the lines for now and, unless paused, waits for the next whole minute.
    void tick();
    void drawLines();
    void applyStyle();

    TaskbarRowsContext& context_;
    ClockLineButton* time_;
    ClockLineButton* date_;
    bool paused_ = false;
    QDateTime shown_;
    platform::ScopedTimer next_;
};

} // namespace deze::taskbar
