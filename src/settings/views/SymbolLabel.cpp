/*
 * Builds a small row widget from a symbol drawn into a pixmap and an optional text label; the
 * parts carry the object names "symbol" and "title", and the holder belongs to the given parent.
 */
#include "settings/views/SymbolLabel.h"

#include "appearance/Glyphs.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

QWidget* glyphTextLabel(const QString& symbol, const QString& text, bool secondary, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* glyph = new QLabel(holder);
    glyph->setObjectName(u"symbol"_s);
    // The tint is fixed into the pixmap here, so a later palette change doesn't recolour the
    // symbol, while the text label keeps following its palette role.
    const QColor tint = holder->palette().color(secondary ? QPalette::PlaceholderText : QPalette::WindowText);
    glyph->setPixmap(QPixmap::fromImage(appearance::Glyphs::image(
        symbol, holder->font().pointSizeF(), appearance::GlyphWeight::Regular, tint, 2.0)));
    row->addWidget(glyph);
    if (!text.isEmpty()) {
        auto* title = new QLabel(text, holder);
        title->setObjectName(u"title"_s);
        if (secondary)
            title->setForegroundRole(QPalette::PlaceholderText);
        row->addWidget(title);
    }
    // A label given more width keeps its text beside the symbol.
    row->addStretch(1);
    return holder;
}

} // namespace deze::settings
