/*
 * Shows a frameless bubble beside an anchor widget and takes it away on an outside press or
 * Escape. present sizes and places the window, starts the press monitor and shows it; hideEvent
 * stops the monitor again, whatever caused the hiding. place also records the edge and the
 * anchor's centre, from which paintEvent draws the arrow. A dismissal by the user hides the window
 * and then calls dismissed, whereas close stays silent.
 */
#include "taskbar/status/views/StatusPopover.h"

#include "appearance/Glyphs.h"
#include "shell/views/PanelWindow.h"
#include "taskbar/effects/views/PopupActivationView.h"
#include "taskbar/view/views/HoverZoomButton.h"

#include <QHideEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace deze::taskbar {

namespace {
constexpr int arrowDepth = 6;
constexpr int radius = 8;
} // namespace

// The anchor is held by a guarded pointer because, with a separate owner, it can be destroyed
// before the pop-over.
StatusPopover::StatusPopover(
    platform::EventMonitors& monitors, platform::Scheduler& scheduler, QWidget* anchor, QWidget* owner)
    : QWidget(owner ? owner : anchor, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      monitors_(monitors),
      anchor_(anchor)
{
    setObjectName(QStringLiteral("statusPopover"));
    setAttribute(Qt::WA_TranslucentBackground);
    shell::showHelpTagsUnfocused(*this);
    auto* activation = new PopupActivationView(scheduler, this);
    activation->lower();
    auto* outer = new QVBoxLayout(this);
    // Room for the arrow is kept on all four sides, so the size does not depend on the edge.
    // paintEvent insets the body by the same depth.
    outer->setContentsMargins(arrowDepth, arrowDepth, arrowDepth, arrowDepth);
    outer->setSpacing(0);
    content_ = new QVBoxLayout;
    content_->setContentsMargins(0, 0, 0, 0);
    content_->setSpacing(0);
    outer->addLayout(content_);
}

StatusPopover::~StatusPopover()
{
    // Needed for a pop-over deleted while open: when ~QWidget hides it, the hideEvent override can
    // no longer run.
    monitors_.removeMonitor(monitor_);
}

void StatusPopover::present(PopupArrowEdge edge)
{
    edge_ = edge;
    placedEdge_ = edge;
    // place works from size(), so the content has to be measured first.
    adjustSize();
    place();
    // present can run again while the pop-over is open, as setAnchor does. A second monitor would
    // overwrite the id of the first, which could then not be removed.
    if (!monitor_)
        monitor_ = monitors_.addMonitor(platform::inputs::mouseDown,
            [this](const platform::MonitoredEvent& event) { pressedAt(event.location); });
    show();
    raise();
}

void StatusPopover::place()
{
    // setGeometry can deliver a resizeEvent straight away, and that calls place again; the flag
    // ends the recursion.
    if (placing_)
        return;
    placing_ = true;
    if (QWidget* anchor = anchor_.data()) {
        const QRect anchorRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
        const QScreen* screen = anchor->screen();
        // Without a screen, a 4096 square starting at the anchor's corner serves as the area.
        const QRect area = screen ? screen->geometry() : QRect(anchorRect.topLeft(), QSize(4096, 4096));
        const QRect frame = statusPopupFrame(anchorRect, size(), edge_, area, 0);
        setGeometry(frame);
        placedEdge_ = statusPopupPlacedEdge(anchorRect, frame, edge_);
        // Screen to local coordinates: an anchor centred at (110, 210) with the frame at (60, 100)
        // gives (50, 110).
        anchorCentre_ = anchorRect.center() - frame.topLeft();
        update();
    }
    // This view is in no layout, so it is fitted by hand, even when the anchor is gone.
    for (QWidget* child : findChildren<PopupActivationView*>(Qt::FindDirectChildrenOnly))
        child->setGeometry(rect());
    placing_ = false;
}

void StatusPopover::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Content laid out after it was shown (a list rebuilt while open measures its new rows only
    // once they show) grows the pop-over: it stays beside its anchor rather than growing off it.
    if (isVisible())
        place();
}

void StatusPopover::setAnchor(QWidget* anchor)
{
    anchor_ = anchor;
    if (isVisible())
        present(edge_);
}

void StatusPopover::showWithoutTakingFocus()
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Changing a window flag makes Qt hide a visible window, so this belongs before present.
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
}

void StatusPopover::close()
{
    hide();
}

void StatusPopover::hideEvent(QHideEvent* event)
{
    monitors_.removeMonitor(monitor_);
    // Zero lets the next present add a monitor again.
    monitor_ = 0;
    QWidget::hideEvent(event);
}

void StatusPopover::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    hide();
    if (dismissed)
        dismissed();
}

void StatusPopover::moveEvent(QMoveEvent* event)
{
    // A move alone repaints nothing; the content logs where it painted, and a reader of the log
    // must see where it went (the window manager may place it after it first painted).
    update();
    QWidget::moveEvent(event);
}

void StatusPopover::pressedAt(QPointF location)
{
    if (!isVisible())
        return;
    const QPoint at = location.toPoint();
    if (frameGeometry().contains(at))
        return;
    // Dismissing on a press on the anchor would close the pop-up before the release, and the
    // anchor's click could then open it again.
    if (QWidget* anchor = anchor_.data();
        anchor && QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()).contains(at))
        return; // the anchor's own click decides
    hide();
    if (dismissed)
        dismissed();
}

void StatusPopover::paintEvent(QPaintEvent*)
{
    paintNote_.painted(*this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).adjusted(arrowDepth, arrowDepth, -arrowDepth, -arrowDepth);
    QPainterPath path;
    path.addRoundedRect(body, radius, radius);
    // The arrow points back at the anchor, from the pop-up's side that faces it, across from the
    // anchor's centre as far as the rounded corners allow.
    QPainterPath arrow;
    // The corner radius plus half the arrow's base: 8 + 6 = 14. In a body from x = 6 to 206 the
    // arrow stays between 20 and 192, so an anchor centre at 5 puts it at 20. A body no larger
    // than 28 either way uses its own centre, since the clamp needs its lower bound below its
    // upper one.
    const double inset = radius + arrowDepth;
    QPointF c = body.center();
    if (anchorCentre_ && body.width() > 2 * inset && body.height() > 2 * inset)
        c = QPointF(std::clamp<double>(anchorCentre_->x(), body.left() + inset, body.right() - inset),
            std::clamp<double>(anchorCentre_->y(), body.top() + inset, body.bottom() - inset));
    switch (placedEdge_) {
    case PopupArrowEdge::Top: // the pop-up stands above: the arrow hangs from its bottom
        arrow.moveTo(c.x() - arrowDepth, body.bottom());
        arrow.lineTo(c.x(), body.bottom() + arrowDepth);
        arrow.lineTo(c.x() + arrowDepth, body.bottom());
        break;
    case PopupArrowEdge::Bottom:
        arrow.moveTo(c.x() - arrowDepth, body.top());
        arrow.lineTo(c.x(), body.top() - arrowDepth);
        arrow.lineTo(c.x() + arrowDepth, body.top());
        break;
    case PopupArrowEdge::Leading:
        arrow.moveTo(body.right(), c.y() - arrowDepth);
        arrow.lineTo(body.right() + arrowDepth, c.y());
        arrow.lineTo(body.right(), c.y() + arrowDepth);
        break;
    case PopupArrowEdge::Trailing:
        arrow.moveTo(body.left(), c.y() - arrowDepth);
        arrow.lineTo(body.left() - arrowDepth, c.y());
        arrow.lineTo(body.left(), c.y() + arrowDepth);
        break;
    }
    arrow.closeSubpath();
    // Merged into one outline, so the border draws no line between body and arrow.
    path = path.united(arrow);
    if (paintBubble) {
        // Keeps the clip and any painter changes of the callback away from the border drawn
        // afterwards.
        painter.save();
        painter.setClipPath(path);
        paintBubble(painter, path);
        painter.restore();
    } else {
        painter.fillPath(path, QColor(40, 40, 44, 245));
    }
    painter.setPen(QPen(QColor(255, 255, 255, 40), 1));
    painter.drawPath(path);
}

QWidget* StatusPopover::closeGlyph(const QColor& ink, std::function<void()> action, QWidget* parent)
{
    auto* button = new HoverZoomButton(QStringLiteral("xmark"), 10, appearance::GlyphWeight::Bold, parent);
    button->setObjectName(QStringLiteral("popupClose"));
    button->setFixedSize(20, 20);
    button->setLabelColor(ink);
    QObject::connect(button, &QAbstractButton::clicked, button, [action = std::move(action)] {
        if (action)
            action();
    });
    return button;
}

} // namespace deze::taskbar
