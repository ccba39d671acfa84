#pragma once

#include "platform/Scheduler.h"
#include "taskbar/effects/TaskbarPalette.h"
#include "taskbar/taskrow/TaskRowRules.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace deze::platform {
struct Platform;
}

namespace deze {

// The resize handle of an armed tab: a blinking guide at the tab's right edge with a grab area
// around it; dragging the area sideways sets the tab's width. It lives in the tab's window, above
// the row, so that the guide stays visible past the tab's own edge; it follows the tab and goes
// with it.
class TaskResizeHandle final : public QWidget {
    Q_OBJECT
public:
    TaskResizeHandle(platform::Platform& platform, QWidget* tab, TaskbarPalette ink, double currentWidth,
        std::unique_ptr<TaskResizeTarget> target);

    // The tab's colours and width as they now stand (a rebuilt row hands its tab a new width).
    void setTab(TaskbarPalette ink, double currentWidth);
    QWidget* tab() const { return tab_; }
    // Shown while armed or resizing; the blinking starts visible at every change.
    void setArmed(bool armed);
    bool resizing() const { return drag_.resizing(); }
    bool guideVisible() const { return guideVisible_; }
    // The guide's centre in the tab's coordinates.
    QPointF guideCentre() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Starts the blinking anew, visible, whenever armed-or-resizing changes.
    void restartBlinking();
    void follow();

    platform::Platform& platform_;
    QPointer<QWidget> tab_;
    TaskbarPalette ink_;
    double currentWidth_;
    std::unique_ptr<TaskResizeTarget> target_;
    TaskResizeDrag drag_;
    bool armed_ = false;
    bool guideVisible_ = true;
    bool blinkingFor_ = false; // armed or resizing, as the blinking last started for it
    double pressX_ = 0;
    platform::ScopedTimer blink_;
};

} // namespace deze
