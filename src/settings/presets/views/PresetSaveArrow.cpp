/*
 * Draws an arrow as a filled path and keeps it and a button lined up with a third widget. The
 * installer creates the arrow and a helper object, both as children of the container, so neither
 * needs to be kept or deleted by the caller. The helper places the arrow and the button once when
 * it is made, then again whenever an event filter sees the container resize or the aligned widget
 * move or resize. Each new arrow size leads to a repaint, in which the shape is worked out afresh
 * from the widget's bounds.
 */
#include "settings/presets/views/PresetSaveArrow.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace deze::settings {

using namespace Qt::Literals::StringLiterals;

PresetSaveArrowView::PresetSaveArrowView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(u"preset-save-arrow"_s);
}

// The whole shape follows from the bounds. At 100 × 28 the inset rectangle runs from (3, 2) to
// (97, 26), with its middle at y = 14; the shaft spans y = 8.5 to 19.5, the head starts at x = 75
// and its tip is at (97, 14).
void PresetSaveArrowView::paintEvent(QPaintEvent*)
{
    const QRectF bounds = rect();
    // The insets take 6 of the width and the head another 22, so a width of 40 would leave a shaft
    // of just 12.
    if (!std::isfinite(bounds.width()) || !std::isfinite(bounds.height()) || bounds.width() <= 40
        || bounds.height() <= 8)
        return;
    // Drawn in y-up coordinates, as the arrow was designed: the highlight runs inside the upper
    // edge of the shaft.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The order matters: the origin first moves to the bottom edge, then y is flipped. From here
    // on a larger y is higher on the screen, and `r.top()`, the smaller y, is the lower edge as
    // seen.
    p.translate(0, bounds.height());
    p.scale(1, -1);
    const QRectF r = bounds.adjusted(3, 2, -3, -2);
    const double midY = r.center().y();
    const double headX = r.right() - 22;
    QPainterPath path;
    path.moveTo(r.left(), midY - 5.5);
    path.lineTo(headX, midY - 5.5);
    path.lineTo(headX, r.top());
    path.lineTo(r.right(), midY);
    path.lineTo(headX, r.bottom());
    path.lineTo(headX, midY + 5.5);
    path.lineTo(r.left(), midY + 5.5);
    path.closeSubpath();

    // The shadow: black at 0.4, one point below, softened by drawing it twice wider.
    p.save();
    // With y flipped, −1 moves the shadow down on the screen. The save and restore around it keep
    // this offset, the pen and the brush away from the arrow itself.
    p.translate(0, -1);
    // Half of the 2-wide pen falls outside the path, so the shadow reaches one point past the
    // arrow's outline at a lower opacity than its body; 102 of 255 is the 0.4.
    p.setPen(QPen(QColor(0, 0, 0, 50), 2));
    p.setBrush(QColor(0, 0, 0, 102));
    p.drawPath(path);
    p.restore();

    p.fillPath(path, QColor::fromRgbF(0.12f, 0.24f, 0.39f, 1.0f));
    // Position 0 is at `r.top()`, the lower edge on the screen, so the dark colour lies at the
    // bottom and the light one at the top.
    QLinearGradient gradient(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    gradient.setColorAt(0.0, QColor::fromRgbF(0.10f, 0.22f, 0.37f));
    gradient.setColorAt(0.55, QColor::fromRgbF(0.23f, 0.43f, 0.65f));
    gradient.setColorAt(1.0, QColor::fromRgbF(0.39f, 0.63f, 0.85f));
    p.fillPath(path, gradient);

    QPen stroke(QColor::fromRgbF(0.48f, 0.71f, 0.91f, 0.9f), 1);
    stroke.setJoinStyle(Qt::RoundJoin);
    p.strokePath(path, stroke);

    p.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.25f), 1));
    // The line lies 2 inside the shaft's upper edge and stops short of both ends. At 100 × 28 it
    // runs from x = 8 to 72 at y = 17.5, which is 10.5 below the widget's top.
    p.drawLine(QPointF(r.left() + 5, midY + 5.5 - 2), QPointF(headX - 3, midY + 5.5 - 2));
}

namespace {

// Being a child of the container, it is deleted with it. It holds plain references, so the button,
// the aligned widget and the arrow must still exist whenever one of the watched events arrives.
class ArrowPlacement final : public QObject {
public:
    // The button's size is read once, here, and used for every later placement. The button must
    // therefore have its final size before this is made; a later change of size is undone by the
    // next placement.
    ArrowPlacement(
        QWidget& container, QAbstractButton& button, QWidget& alignWith, PresetSaveArrowView& arrow)
        : QObject(&container),
          container_(container),
          button_(button),
          alignWith_(alignWith),
          arrow_(arrow),
          size_(button.size())
    {
        container.installEventFilter(this);
        alignWith.installEventFilter(this);
        place();
    }

    // `geometry()` is in the coordinates of a widget's parent, so the three placed widgets have to
    // share the container's coordinates for the lines to match. In a container 640 wide the button
    // starts at 320 and the arrow ends at 308, which makes it 150 wide.
    void place()
    {
        const int centreY = alignWith_.geometry().center().y();
        const int left = container_.width() / 2;
        button_.setGeometry(left, centreY - size_.height() / 2, size_.width(), size_.height());
        const int arrowRight = left - 12;
        // In a narrow container the arrow's end would fall before its start: at 300 wide it ends
        // at 138, and the width becomes 0 instead of −20. The arrow then draws nothing.
        arrow_.setGeometry(
            presetSaveArrowStart, centreY - 14, std::max(0, arrowRight - presetSaveArrowStart), 28);
    }

protected:
    // Qt has already stored the new geometry when it sends these events, so the placement reads
    // current values. Returning false lets the watched widgets handle the events as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((watched == &container_ && event->type() == QEvent::Resize)
            || (watched == &alignWith_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)))
            place();
        return false;
    }

private:
    QWidget& container_;
    QAbstractButton& button_;
    QWidget& alignWith_;
    PresetSaveArrowView& arrow_;
    QSize size_;
};

} // namespace

PresetSaveArrowView* installPresetSaveArrow(QWidget& container, QAbstractButton& button, QWidget& alignWith)
{
    button.setObjectName(u"preset-save-button"_s);
    auto* arrow = new PresetSaveArrowView(&container);
    // The constructor registers the event filters and places both widgets, so the pointer can be
    // dropped: the container owns the object.
    new ArrowPlacement(container, button, alignWith, *arrow);
    // Needed when the container is already on the screen, since a child created then starts
    // hidden. The geometry is set by now, so the arrow first appears in its place.
    arrow->show();
    return arrow;
}

} // namespace deze::settings
