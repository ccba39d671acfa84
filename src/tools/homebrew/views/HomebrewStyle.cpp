/*
 * Derives fonts and a muted colour from the widget it is given, and builds the small widgets that
 * pair a glyph with text. A SymbolLabel keeps its glyph name and colour, and a change to either
 * draws the glyph again at the text's size, because a pixmap follows neither font nor palette by
 * itself. Another helper detaches a list's row widgets ahead of a clear.
 */
#include "tools/homebrew/views/HomebrewStyle.h"

#include "appearance/Glyphs.h"
#include "tools/console/views/ConsoleGlyphs.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPixmap>

using namespace Qt::Literals::StringLiterals;

namespace deze::tools {

QFont styledFont(const QWidget& widget, TextStyle style, bool semibold)
{
    QFont font = widget.font();
    // pointSizeF() is -1 for a font sized in pixels, so scaling then starts from 10. A 13 pt
    // widget gives a 17 pt Title2 and a 10 pt Caption.
    const double body = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
    switch (style) {
    case TextStyle::Body:
        break;
    case TextStyle::Title2:
        font.setPointSizeF(body * 17.0 / 13.0);
        break;
    case TextStyle::Headline:
        font.setWeight(QFont::DemiBold);
        break;
    case TextStyle::Callout:
        font.setPointSizeF(body * 12.0 / 13.0);
        break;
    case TextStyle::Caption:
        font.setPointSizeF(body * 10.0 / 13.0);
        break;
    }
    if (semibold)
        font.setWeight(QFont::DemiBold);
    return font;
}

QFont monospacedBody(const QWidget& widget)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(widget.font().pointSizeF() > 0 ? widget.font().pointSizeF() : 10.0);
    return font;
}

QColor secondaryColor(const QWidget& widget)
{
    QColor color = widget.palette().color(QPalette::WindowText);
    color.setAlphaF(0.6f);
    return color;
}

SymbolLabel::SymbolLabel(const QString& glyph, const QString& text, TextStyle style, QWidget* parent)
    : QWidget(parent), style_(style)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    symbol_ = new QLabel(this);
    text_ = new QLabel(this);
    text_->setFont(styledFont(*this, style));
    row->addWidget(symbol_, 0, Qt::AlignVCenter);
    row->addWidget(text_, 1);
    // Must be set before the first paint, which set() triggers and which draws the glyph in this
    // colour.
    color_ = palette().color(QPalette::WindowText);
    set(glyph, text);
}

void SymbolLabel::set(const QString& glyph, const QString& text)
{
    glyph_ = glyph;
    text_->setText(text);
    paintSymbol();
}

void SymbolLabel::setColor(const QColor& color)
{
    color_ = color;
    QPalette p = text_->palette();
    p.setColor(QPalette::WindowText, color);
    text_->setPalette(p);
    symbol_->setPalette(p);
    paintSymbol();
}

void SymbolLabel::setWrapping(bool wrap)
{
    text_->setWordWrap(wrap);
    // A wrapped text keeps its symbol by its first line.
    layout()->setAlignment(symbol_, wrap ? Qt::AlignTop : Qt::AlignVCenter);
}

void SymbolLabel::setSemibold()
{
    // Starts again from the widget's own font, not the label's, so the style's scaling is not
    // applied twice.
    text_->setFont(styledFont(*this, style_, true));
}

void SymbolLabel::paintSymbol()
{
    // QFontInfo reports points even for a font that was set in pixels.
    const double size = QFontInfo(text_->font()).pointSizeF();
    QPixmap pixmap = QPixmap::fromImage(appearance::Glyphs::image(
        glyph_, size, appearance::GlyphWeight::Regular, color_, devicePixelRatioF()));
    symbol_->setPixmap(pixmap);
}

void takeRowWidgets(QListWidget& list)
{
    // The list would delete them later; until then they would still be found among its children.
    for (int i = 0; i < list.count(); ++i)
        if (QWidget* row = list.itemWidget(list.item(i))) {
            // Hidden before it loses its parent, since a parentless widget is a window of its own.
            // deleteLater() keeps the row alive until control is back in the event loop, so a row
            // whose own signal led here survives the call.
            row->hide();
            row->setParent(nullptr);
            row->deleteLater();
        }
}

QPushButton* symbolButton(const QString& glyph, const QString& title, QWidget* parent)
{
    auto* button = new QPushButton(title, parent);
    button->setIcon(consoleGlyph(glyph, *button));
    return button;
}

} // namespace deze::tools
