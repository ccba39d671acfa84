#pragma once

#include "shell/views/StatusPaintNote.h"
#include "taskbar/TaskbarLog.h"
#include "taskbar/status/BatteryPopupState.h"
#include "taskbar/status/BatteryRules.h"

#include <QWidget>

namespace deze::taskbar {

class BatteryStatusMonitor;
class StatusPopover;
class StatusServices;
struct TaskbarRowsContext;

// The battery control: the level glyph, a pop-up with the level after resting the pointer 0.8 s
// (pinned by a click), the desktop's power settings on a right-click. It takes no space while
// the machine reports no battery.
class BatteryIndicatorView final : public QWidget {
    Q_OBJECT
public:
    BatteryIndicatorView(TaskbarRowsContext& context, StatusServices& services, bool showOverflowIndicator,
        QWidget* parent = nullptr);
    ~BatteryIndicatorView() override;

    // A reading is there and not hidden by the setting.
    bool drawn() const;
    const BatteryPopupState& popupState() const { return popup_; }
    StatusPopover* popover() const;

Q_SIGNALS:
    // The control came or went (a battery was reported or is gone): the area lays out again.
    void widthChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void readingChanged();
    void shownChanged(bool shown);
    void buildPopover();
    BatteryLevelColors colors() const;

    TaskbarRowsContext& context_;
    StatusServices& services_;
    BatteryStatusMonitor& monitor_;
    bool showOverflowIndicator_;
    BatteryPopupState popup_;
    StatusPopover* popover_ = nullptr; // a window of its own, child of this control
    shell::StatusPaintNote paintNote_ { lcTaskbar(), QStringLiteral("battery") };
};

} // namespace deze::taskbar
