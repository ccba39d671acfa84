/*
 * Makes the fonts, tinted icons and labels that the panes share, measured from the font and
 * palette of the widget passed in.
 */
#include "packages/editor/views/EditorPaneParts.h"

#include "appearance/Glyphs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

#include <algorithm>

namespace deze::packages::editorparts {

QIcon symbolIcon(QStringView symbol, const QWidget& within, double pointSize)
{
    return appearance::Glyphs::icon(symbol, pointSize, appearance::GlyphWeight::Regular,
        within.palette().color(QPalette::ButtonText), 2.0);
}

QFont sizedFont(const QWidget& within, double points, bool bold)
{
    QFont font = within.font();
    // Sizes are given as if the body font had 13 points: with a widget font of 26, a request for
    // 10 gives 20. The floor of 1 catches a font sized in pixels, which reports -1.
    font.setPointSizeF(std::max(1.0, font.pointSizeF() * points / 13.0));
    font.setBold(bold);
    return font;
}

QFont headlineFont(const QWidget& within)
{
    return sizedFont(within, 13, true);
}

QFont captionFont(const QWidget& within, bool bold)
{
    return sizedFont(within, 10, bold);
}

QFont smallCaptionFont(const QWidget& within)
{
    return sizedFont(within, 9);
}

QLabel* secondaryLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Set before the text, so a name that looks like markup is shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// The parent must not be null: its font and palette are read here.
QWidget* symbolHeadline(const QString& text, QStringView symbol, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* icon = new QLabel(box);
    icon->setPixmap(symbolIcon(symbol, *parent, 13).pixmap(16, 16));
    auto* title = new QLabel(text, box);
    title->setTextFormat(Qt::PlainText);
    title->setFont(headlineFont(*parent));
    row->addWidget(icon);
    row->addWidget(title);
    row->addStretch(1);
    return box;
}

} // namespace deze::packages::editorparts
