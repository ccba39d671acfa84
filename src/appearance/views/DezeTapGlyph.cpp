/*
 * Keeps a small painted disc at the corner of another widget by watching that widget's events.
 * attach() makes the mark a sibling of its target and installs the event filter; from then on a
 * move, resize or show of the target runs place(), and a hide hides the mark. The paddings are
 * unscaled: sizeHint() multiplies by the scale for the widget's size, the painter for its content.
 */
#include "appearance/views/DezeTapGlyph.h"

#include "appearance/Glyphs.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace deze::appearance {

namespace {
constexpr double glyphPoints = 10;
constexpr double discPadding = 3;
constexpr double outerPadding = 4;
} // namespace

DezeTapGlyph::DezeTapGlyph(double scale, QWidget* parent) : QWidget(parent), scale_(scale)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    // A decoration: nothing for assistive technology to announce.
    setAccessibleName(QString());
    setAccessibleDescription(QString());
    resize(sizeHint());
}

QSize DezeTapGlyph::sizeHint() const
{
    // Padding counts on both sides, so 2 * (3 + 4) adds 14 to the glyph's side before scaling.
    // Rounding up keeps a fraction from being cut off.
    const double side = (Glyphs::glyphSide(glyphPoints) + 2 * (discPadding + outerPadding)) * scale_;
    const int s = static_cast<int>(std::ceil(side));
    return { s, s };
}

void DezeTapGlyph::attach(QWidget& target, QPoint offset)
{
    if (target_)
        target_->removeEventFilter(this);
    target_ = &target;
    offset_ = offset;
    // As siblings the two share one coordinate system, so place() can use the target's geometry()
    // unconverted.
    setParent(target.parentWidget());
    target.installEventFilter(this);
    place();
    show();
}

bool DezeTapGlyph::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == target_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
            place();
            break;
        case QEvent::Hide:
            hide();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DezeTapGlyph::place()
{
    QWidget* target = target_.data();
    if (!target)
        return;
    resize(sizeHint());
    const QRect r = target->geometry();
    // QRect::right() is left + width - 1, hence the + 1: a target at x 10 and 100 wide ends at
    // 110, and a mark 30 wide starts at 80 before the offset.
    move(r.right() + 1 - width() + offset_.x(), r.top() + offset_.y());
    setVisible(!target->isHidden());
    raise();
}

void DezeTapGlyph::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale_, scale_);
    const double glyph = Glyphs::glyphSide(glyphPoints);
    const QRectF disc(outerPadding, outerPadding, glyph + 2 * discPadding, glyph + 2 * discPadding);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgbF(0, 0, 0, 0.55f));
    p.drawEllipse(disc);
    Glyphs::draw(p, disc.adjusted(discPadding, discPadding, -discPadding, -discPadding), u"hand.tap.fill", glyphPoints,
        GlyphWeight::Semibold, Qt::white);
}

} // namespace deze::appearance
