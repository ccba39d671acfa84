/*
 * Paints the glyph the model names and repaints when that setting changes. The name is read again
 * at each paint, so the widget holds no copy that could go stale.
 */
#include "appearance/views/DezeAllWindowsGlyphView.h"

#include "appearance/Glyphs.h"
#include "model/AppModel.h"

#include <QPainter>

#include <algorithm>

namespace deze {

using appearance::Glyphs;
using appearance::GlyphWeight;

DezeAllWindowsGlyphView::DezeAllWindowsGlyphView(AppModel& model, QWidget* parent)
    : QWidget(parent), model_(model)
{
    model_.onChanges({ setting::allWindowsGlyph }, this, [this] { update(); });
}

bool DezeAllWindowsGlyphView::drawsGlyph() const
{
    const QString glyph = model_.allWindowsGlyph();
    return !glyph.isEmpty() && Glyphs::isAvailable(glyph);
}

void DezeAllWindowsGlyphView::paintEvent(QPaintEvent*)
{
    if (!drawsGlyph())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The shorter side decides: a 16 × 16 widget asks for a size of 12.8.
    const double size = std::min(width(), height()) * 0.8;
    Glyphs::draw(p, QRectF(rect()), model_.allWindowsGlyph(), size, GlyphWeight::Regular,
        palette().color(QPalette::WindowText));
}

} // namespace deze
