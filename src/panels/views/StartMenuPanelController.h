#pragma once

#include "panels/views/StartMenuContent.h"
#include "platform/Clock.h"
#include "platform/EventMonitors.h"
#include "platform/Scheduler.h"

#include <QEasingCurve>
#include <QObject>
#include <QRect>

#include <functional>
#include <memory>

class QWidget;

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}

namespace deze::panels {

// Owns the one Start Menu window, its content built on the first opening and reused: places it
// beside the start button for the taskbar's location, opens and closes it in the chosen animation
// style, follows the taskbar's fade, stays while the settings window holds it, and closes on a
// press elsewhere or Escape. Frames are window coordinates (origin top left). Main thread.
class StartMenuPanelController final : public QObject {
    Q_OBJECT
public:
    struct Services {
        // Looks whether the trash holds anything, for the menu to show.
        std::function<void()> checkTrashContents;
        // Builds the menu's content; unset, the panel holds an empty content area.
        StartMenuContentBuilder content;
    };

    StartMenuPanelController(AppModel& model, platform::Platform& platform, Services services);
    ~StartMenuPanelController() override;

    // Opens the menu beside the start button at `buttonFrame`; nothing more when it is open.
    void showStartMenu(const QRect& buttonFrame);
    // Closes it with the close animation.
    void hideStartMenu();
    // The start button's click: opens the menu beside `buttonFrame`, or puts an open one away.
    // True when the taskbar is to go instead, taking the menu along: an auto-hiding bar goes with
    // its menu, a shown one stays.
    bool toggleStartMenu(const QRect& buttonFrame);
    // Puts the menu away at once: no fade, no click monitors.
    void closeAtOnce();
    // Follows the taskbar's fade; at 0.01 or less the menu goes at once.
    void setOpacity(double alpha);
    void removeClickMonitors();
    // A press anywhere on the desktop while the menu is open, at `location`.
    void handlePress(platform::MonitoredInput kind, QPointF location);

    QWidget& panel() const { return *panel_; }
    bool isVisible() const;
    bool containsPointer(QPointF location) const;
    double alpha() const { return alpha_; }
    bool isFadingOut() const { return isFadingOut_; }
    bool animating() const { return animation_ != nullptr; }
    QRect startButtonFrame() const { return startButtonFrame_; }
    // The level it stands at: 1000 over a full-screen workspace, else 25.
    int level() const { return level_; }
    bool clickMonitorInstalled() const { return clickMonitor_ != 0; }

    // After the menu closed, before what it used is handed back to the system.
    static constexpr double releaseDelaySeconds = 1.0;

protected:
    // Escape in the menu closes it as a press elsewhere does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Animation;
    void ensureContent();
    void orderOut();
    void writeAlpha(double alpha);
    void showWindow();
    void addClickMonitors();
    void animate(double duration, const QEasingCurve& curve, double toAlpha, std::optional<QRect> toFrame,
        std::function<void()> done);
    void stepAnimation();
    bool heldOpen() const;
    QString style() const;
    double referenceHeight() const;
    QRect toWindowRect(const QRectF& bottomLeft) const;
    QRectF toBottomLeft(const QRect& window) const;

    AppModel& model_;
    platform::Platform& platform_;
    Services services_;
    std::unique_ptr<QWidget> panel_;
    platform::EventMonitorId clickMonitor_ = 0;
    QRect startButtonFrame_;
    bool contentBuilt_ = false;
    bool isFadingOut_ = false;
    double alpha_ = 0;
    int level_ = 25;
    std::shared_ptr<Animation> animation_;
    platform::ScopedTimer heapRelease_;
};

} // namespace deze::panels
