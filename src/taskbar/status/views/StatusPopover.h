#pragma once

#include "platform/EventMonitors.h"
#include "shell/views/StatusPaintNote.h"
#include "taskbar/TaskbarLog.h"
#include "taskbar/status/StatusPopupEdge.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;
class QPainterPath;
class QVBoxLayout;

namespace deze::platform {
class Scheduler;
}

namespace deze::taskbar {

// The pop-over of a status control (and the group pop-ups): a frameless window beside its anchor,
// transient for the anchor's panel, with its arrow on the given edge. It takes no pointer grab,
// so the anchor still sees the pointer leave; a press anywhere outside it and the anchor, seen by
// the desktop-wide monitor, dismisses it, and so does Escape while it has the keyboard.
class StatusPopover final : public QWidget {
    Q_OBJECT
public:
    // Owned by `owner`, by the anchor when none is given.
    StatusPopover(platform::EventMonitors& monitors, platform::Scheduler& scheduler, QWidget* anchor,
        QWidget* owner = nullptr);
    ~StatusPopover() override;

    // Where the content goes; it is laid out again on every `present`.
    QVBoxLayout* content() const { return content_; }
    void present(PopupArrowEdge edge);
    // The edge it stands on once shown: the one asked for, or the opposite one when that side
    // of the anchor had no room.
    PopupArrowEdge placedEdge() const { return placedEdge_; }
    // For a pop-up that opens on hover and holds nothing to type into: the window manager
    // activating it would take the hover from the control under the pointer, closing it at once.
    void showWithoutTakingFocus();
    // Hides it without a dismissal report.
    void close();
    // A press outside or Escape dismissed it.
    std::function<void()> dismissed;
    // Another anchor (one that took the place of the last); the shown pop-over moves beside it.
    void setAnchor(QWidget* anchor);
    // Fills the bubble instead of the plain dark fill.
    std::function<void(QPainter&, const QPainterPath& bubble)> paintBubble;

    // The small close glyph of the pop-ups' corners.
    static QWidget* closeGlyph(const QColor& ink, std::function<void()> action, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Beside the anchor, on the arrow's edge, at the pop-over's present size.
    void place();
    void pressedAt(QPointF location);

    platform::EventMonitors& monitors_;
    QPointer<QWidget> anchor_;
    QVBoxLayout* content_ = nullptr;
    // The edge asked for, and the one the pop-over stands on after placing.
    PopupArrowEdge edge_ = PopupArrowEdge::Top;
    PopupArrowEdge placedEdge_ = PopupArrowEdge::Top;
    // The anchor's centre, in the pop-over's coordinates: where the arrow points.
    std::optional<QPoint> anchorCentre_;
    platform::EventMonitorId monitor_ = 0;
    bool placing_ = false;
    shell::StatusPaintNote paintNote_ { lcTaskbar(), QStringLiteral("popup") };
};

} // namespace deze::taskbar
