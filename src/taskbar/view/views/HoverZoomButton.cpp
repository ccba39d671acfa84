/*
 * A custom-drawn button whose look lives entirely in its fields. The setters store a value and
 * request a repaint only when it differs, the enter and leave events flip hovered_, and paintEvent
 * turns the fields into a plate and a label. sizeHint and paintEvent share labelFont and
 * glyphWidth, so the room asked for matches what is drawn.
 */
#include "taskbar/view/views/HoverZoomButton.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace deze::taskbar {

HoverZoomButton::HoverZoomButton(
    QString symbol, double pointSize, appearance::GlyphWeight weight, QWidget* parent)
    : QAbstractButton(parent), symbol_(std::move(symbol)), pointSize_(pointSize), weight_(weight)
{
    setAttribute(Qt::WA_Hover);
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

void HoverZoomButton::setStyle(const Style& style)
{
    // Its owners hand it their style on every change of the model: only a new one draws.
    if (style_ == style)
        return;
    style_ = style;
    update();
}

void HoverZoomButton::setSymbol(const QString& symbol)
{
    if (symbol_ == symbol)
        return;
    symbol_ = symbol;
    update();
}

void HoverZoomButton::setLabelText(const QString& text)
{
    if (text_ == text)
        return;
    text_ = text;
    update();
}

void HoverZoomButton::setLabelColor(const QColor& color)
{
    // labelColor_ starts empty, and an empty optional never equals a colour, so the first call
    // always stores. From then on the label ignores the style's ink.
    if (labelColor_ == color)
        return;
    labelColor_ = color;
    update();
}

void HoverZoomButton::setLabelOpacity(double opacity)
{
    if (labelOpacity_ == opacity)
        return;
    labelOpacity_ = opacity;
    update();
}

void HoverZoomButton::setLabelOffset(QPointF offset)
{
    if (labelOffset_ == offset)
        return;
    labelOffset_ = offset;
    update();
}

namespace {
constexpr double glyphGap = 5;
constexpr int sidePadding = 4;
} // namespace

QFont HoverZoomButton::labelFont() const
{
    QFont font = this->font();
    // The size is cut to a whole number of pixels: 12.5 becomes 12.
    font.setPixelSize(int(pointSize_));
    font.setWeight(QFont::DemiBold);
    return font;
}

double HoverZoomButton::glyphWidth() const
{
    // The space the glyph takes in front of the text, gap included: 19 for a size of 10. A result
    // of 0 means there are not both a glyph and a text, and paintEvent then centres a single
    // label.
    return symbol_.isEmpty() || text_.isEmpty() ? 0 : pointSize_ + 4 + glyphGap;
}

QSize HoverZoomButton::sizeHint() const
{
    if (text_.isEmpty())
        return QAbstractButton::sizeHint();
    const QFontMetricsF metrics(labelFont());
    // Rounded up so the text is not cut: a size of 12 with text 40.3 wide needs 21 + 40.3 = 61.3,
    // so 62, and with both paddings 70.
    return { int(std::ceil(glyphWidth() + metrics.horizontalAdvance(text_))) + 2 * sidePadding,
        int(std::ceil(std::max(metrics.height(), pointSize_ + 4))) + 2 };
}

void HoverZoomButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void HoverZoomButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void HoverZoomButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    if (hovered_ && style_.highlightsEnabled) {
        QColor plate = style_.ink;
        // This replaces the ink's own alpha. The plate is painted before the opacity and transform
        // below, so it is neither dimmed with the label nor zoomed.
        plate.setAlphaF(float(0.05 * style_.paletteOpacity));
        QPainterPath path;
        path.addRoundedRect(area, 4, 4);
        painter.fillPath(path, plate);
    }
    painter.setOpacity(labelOpacity_);
    // The origin moves to the centre of the button, so the zoom grows the label about that point.
    // The offset is applied before scaling and is therefore not enlarged by it.
    painter.translate(area.center() + labelOffset_);
    if (hovered_ && style_.zoomEnabled)
        painter.scale(style_.zoomScale, style_.zoomScale);
    const QRectF label(-area.width() / 2, -area.height() / 2, area.width(), area.height());
    const QColor color = labelColor_.value_or(style_.ink);
    if (!text_.isEmpty()) {
        const QFont font = labelFont();
        painter.setFont(font);
        painter.setPen(color);
        // The glyph and the text side by side, centred together.
        const double glyph = glyphWidth();
        const double width = glyph + QFontMetricsF(font).horizontalAdvance(text_);
        QRectF text = label;
        if (glyph > 0) {
            // In a button 100 wide with a glyph space of 19 and text 41 wide, the pair is 60 wide
            // and starts at -30. The glyph gets -30 to -16, and the text starts at -11 with room
            // up to the right edge at 50.
            const double left = -width / 2;
            appearance::Glyphs::draw(painter, QRectF(left, label.top(), glyph - glyphGap, label.height()),
                symbol_, pointSize_, weight_, color);
            text = QRectF(left + glyph, label.top(), label.right() - left - glyph, label.height());
            painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, text_);
            return;
        }
        painter.drawText(text, Qt::AlignCenter, text_);
        return;
    }
    appearance::Glyphs::draw(painter, label, symbol_, pointSize_, weight_, color);
}

} // namespace deze::taskbar
