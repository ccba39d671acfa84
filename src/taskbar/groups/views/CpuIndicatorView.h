#pragma once

#include "shell/views/StatusPaintNote.h"
#include "taskbar/TaskbarLog.h"
#include "taskbar/groups/CpuIndicatorRules.h"

#include <QWidget>

#include <functional>

namespace deze {

class AppModel;
namespace taskbar {
class CpuMeter;
}

// The status area's CPU load: a thin bar that fills with the load, coloured by the battery's
// thresholds, and the load as a percentage beside it; a click opens the system monitor.
class CpuIndicatorView final : public QWidget {
    Q_OBJECT
public:
    CpuIndicatorView(AppModel& model, taskbar::CpuMeter& meter, platform::Scheduler& scheduler,
        std::function<void()> openSystemMonitor, QWidget* parent = nullptr);

    // The percentage drawn now (between readings while it steps).
    int displayedPercent() const;
    QString labelText() const { return cpuIndicatorLabel(displayedPercent()); }
    // The level's rectangle and colour as drawn.
    QRectF levelRect() const;
    QColor levelColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool stepped() const;
    void readingChanged(int percent);
    QRectF barRect() const;

    AppModel& model_;
    taskbar::CpuMeter& meter_;
    std::function<void()> openSystemMonitor_;
    CpuIndicatorSteps steps_;
    bool pressed_ = false;
    shell::StatusPaintNote paintNote_ { lcTaskbar(), QStringLiteral("cpu") };
    int loggedPercent_ = -1;
};

} // namespace deze
