/*
 * Paints one of two looks, chosen for good at construction: a bare translucent glyph, or a white
 * glyph on a gradient disc with a ring.
 */
#include "install/onboarding/views/DezePermissionSymbol.h"

#include "appearance/Glyphs.h"

#include <QLinearGradient>
#include <QPainter>

namespace deze::install {

DezePermissionSymbol::DezePermissionSymbol(QString symbol, bool accessibility, QWidget* parent)
    : QWidget(parent),
      symbol_(std::move(symbol)),
      accessibility_(accessibility)
{
    // Clicks pass through to the widget underneath.
    setFixedSize(58, 58);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DezePermissionSymbol::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF square(rect());
    // The plain look ends here, before any disc is painted; 0.55 gives an alpha of 140.
    if (!accessibility_) {
        appearance::Glyphs::draw(painter, square, symbol_, 38, appearance::GlyphWeight::Medium,
            QColor(255, 255, 255, qRound(255 * 0.55)));
        return;
    }
    QLinearGradient fill(square.topLeft(), square.bottomLeft());
    fill.setColorAt(0, QColor(50, 173, 230));
    fill.setColorAt(1, QColor(0, 122, 255));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(square);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, qRound(255 * 0.9)), 2));
    // Inset by 3 and 2 wide, the ring covers 2 to 4 from the edge, leaving a blue rim outside it.
    painter.drawEllipse(square.adjusted(3, 3, -3, -3));
    appearance::Glyphs::draw(painter, square, symbol_, 33, appearance::GlyphWeight::Medium, Qt::white);
}

} // namespace deze::install
