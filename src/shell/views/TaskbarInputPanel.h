#pragma once

#include "platform/InputEvents.h"
#include "platform/Scheduler.h"
#include "shell/InputRegionTracker.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace deze {
class NotificationCenter;
}
namespace deze::platform {
class InputEvents;
class PanelWindows;
class Scheduler;
} // namespace deze::platform

namespace deze::shell {

// A taskbar panel that lets clicks through everywhere except over the regions its content
// marks (TaskbarInputProbeView). On X11 the rule becomes the window's input shape: the
// interactive rectangles while the window ignores the mouse, the whole window while a press
// that began on a region is held, nothing while the owner asks it to ignore everything. The
// panel sees the pointer only where it takes input, so hover, clicks and blank clicks come from
// its own events. Main thread.
class TaskbarInputPanel : public QWidget, public InputSurface {
    Q_OBJECT
public:
    struct Services {
        platform::Scheduler& scheduler;
        platform::InputEvents& inputEvents;
        platform::PanelWindows& panelWindows;
        NotificationCenter& notifications;
    };

    explicit TaskbarInputPanel(Services services);
    ~TaskbarInputPanel() override;

    InputRegionTracker& tracker() { return tracker_; }
    // The one widget the panel shows; it fills the panel. The panel takes it.
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }
    std::function<void()>& onBlankClick() { return tracker_.onBlankClick; }

    // What the owner asks for; the window follows the regions unless this is true.
    void setIgnoresMouseEvents(bool ignore);
    bool ignoresMouseEvents() const { return ignores_; }
    bool requestedIgnore() const { return tracker_.requestedIgnore(); }
    // Re-evaluates with the current pointer.
    bool refreshMouseHandling();
    // Re-evaluates once on the next turn, however often asked before it: the rows built again
    // after many windows close move, hide and delete regions by the dozen.
    void scheduleMouseHandlingRefresh();
    bool mainTaskbarRegionIntersects(const QRectF& screenRect) const;
    // While the owner moves the window frame by frame, one reading of the pointer serves every
    // frame until an event of the window tells of it; the end of the last move reads it anew. A
    // move that takes over from another begins before the other ends.
    void beginMove();
    void endMove();
    bool moving() const { return moves_ > 0; }

    // The window level the layout rules gave it; X11 has only the dock layer, so it is kept for
    // ordering among the program's own panels.
    int level() const { return level_; }
    void setLevel(int level) { level_ = level; }
    bool hasShadow() const { return shadow_; }
    void setHasShadow(bool shadow) { shadow_ = shadow; }
    double alpha() const { return windowOpacity(); }

    // While the panel grows or shrinks the window can keep its larger frame and show only this
    // part of it (window coordinates); none: the whole window.
    void setRevealed(std::optional<QRect> part);
    const std::optional<QRect>& revealed() const { return revealed_; }
    // What shows of the panel on the screen: its frame, cut to the revealed part.
    QRect visibleFrame() const { return revealed_ ? revealed_->translated(pos()) : geometry(); }

    // InputSurface
    bool surfaceVisible() const override { return isVisible(); }
    double surfaceAlpha() const override { return windowOpacity(); }
    QRectF surfaceFrame() const override { return QRectF(visibleFrame()); }
    bool windowIgnoresMouse() const override { return ignores_; }
    void setWindowIgnoresMouse(bool ignores) override;

    // The input shape last handed to the window system (nothing: the whole window).
    const std::optional<QList<QRect>>& appliedInputRegion() const { return appliedRegion_; }
    void applyInputRegion();
    void applyVisibleShape();

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    platform::InputEvents::PointerState pointer();
    void monitored(MouseEventType type, const QPointF& global, Qt::MouseButtons buttons);
    void notePictureShape(const QRegion& shape);
    void trimPicture();

    Services services_;
    InputRegionTracker tracker_;
    bool ignores_ = true;
    int level_ = 0;
    bool shadow_ = false;
    std::optional<QList<QRect>> appliedRegion_;
    bool regionApplied_ = false;
    bool refreshScheduled_ = false;
    std::optional<QRect> revealed_;
    std::optional<platform::InputEvents::PointerState> pointerThisTurn_;
    bool watchingWindow_ = false;
    int moves_ = 0;
    // What the window's shape was last cut from.
    struct ShapeInputs {
        QList<QRect> rects;
        std::optional<QRect> cut;
    };
    std::optional<ShapeInputs> shapeFrom_;
    // The part of the window's picture drawn since it was last made anew.
    QRect pictureDrawn_;
    platform::ScopedTimer pictureTrim_;
    QPointer<QWidget> content_;
};

} // namespace deze::shell
