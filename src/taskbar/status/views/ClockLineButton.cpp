/*
 * Draws a line of differently sized texts against the right edge, with a plate and zoom while
 * hovered. Setters and hover events store state and request a repaint; `paintEvent` does all
 * measuring, so no cached metrics can go stale.
 */
#include "taskbar/status/views/ClockLineButton.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace deze::taskbar {

ClockLineButton::ClockLineButton(QWidget* parent) : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
}

void ClockLineButton::setRuns(QList<Run> runs)
{
    // The sizes are compared first because this form of std::equal reads as many elements from the
    // second list as the first one has. Equal runs return without a repaint, which matters as
    // ClockView sets them again after each model change.
    if (runs.size() == runs_.size()
        && std::equal(runs.begin(), runs.end(), runs_.begin(),
            [](const Run& a, const Run& b) { return a.text == b.text && a.pointSize == b.pointSize; }))
        return;
    runs_ = std::move(runs);
    update();
}

QString ClockLineButton::shownText() const
{
    QString text;
    for (const Run& run : runs_)
        text += run.text;
    return text;
}

void ClockLineButton::setStyle(const HoverZoomButton::Style& style)
{
    style_ = style;
    update();
}

void ClockLineButton::setLabelOffset(QPointF offset)
{
    labelOffset_ = offset;
    update();
}

void ClockLineButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ClockLineButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ClockLineButton::paintEvent(QPaintEvent*)
{
    paintNote_.painted(*this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    // Painted before the origin moves, as the plate covers the whole widget and neither shifts nor
    // zooms with the text.
    if (hovered_ && style_.highlightsEnabled) {
        QColor plate = style_.ink;
        plate.setAlphaF(float(0.05 * style_.paletteOpacity));
        QPainterPath path;
        path.addRoundedRect(area, 4, 4);
        painter.fillPath(path, plate);
    }
    // From here on coordinates count from the widget's centre plus the label offset, so the zoom
    // grows about that point.
    painter.translate(area.center() + labelOffset_);
    if (hovered_ && style_.zoomEnabled)
        painter.scale(style_.zoomScale, style_.zoomScale);
    if (runs_.isEmpty())
        return;

    // Two passes are needed: the start of the first run depends on the width of them all. The
    // fonts are kept so that drawing uses the ones that were measured.
    std::vector<QFont> fonts;
    double width = 0;
    double ascent = 0;
    double descent = 0;
    for (const Run& run : runs_) {
        QFont font = this->font();
        // QFont needs a pixel size above zero, so a size of 0.4, which rounds to 0, becomes 1.
        font.setPixelSize(std::max(1, int(std::lround(run.pointSize))));
        const QFontMetricsF metrics(font);
        width += metrics.horizontalAdvance(run.text);
        ascent = std::max(ascent, metrics.ascent());
        descent = std::max(descent, metrics.descent());
        fonts.push_back(font);
    }
    // Flush right, the tallest run centred; the small marks share its baseline.
    double x = area.width() / 2 - width;
    // With an ascent of 10 and a descent of 3 the baseline is 3.5 below the centre, and the text
    // reaches 6.5 to either side. Horizontally, 30 points of text in a width of 82 run from 11 to
    // 41, the right edge.
    const double baseline = (ascent - descent) / 2;
    painter.setPen(style_.ink);
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        painter.setFont(fonts[i]);
        painter.drawText(QPointF(x, baseline), runs_[qsizetype(i)].text);
        x += QFontMetricsF(fonts[i]).horizontalAdvance(runs_[qsizetype(i)].text);
    }
}

} // namespace deze::taskbar
