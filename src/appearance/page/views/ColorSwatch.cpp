/*
 * Paints a small colour chip from a Look value, with a cross and caption or a slash where the look
 * asks for them. The constructor and setLook store the look and set the accessible name from it,
 * and paintEvent reads it afresh, so a new look needs just an update. The fill is resolved against
 * the palette while painting.
 */
#include "appearance/page/views/ColorSwatch.h"

#include "appearance/Glyphs.h"
#include "appearance/TabColors.h"
#include "appearance/views/TaskbarColorSurface.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::Literals::StringLiterals;

namespace deze::appearance {

namespace {
constexpr int spacing = 6;
const QColor crossRed = QColor::fromRgbF(1.0f, 0.18f, 0.18f);
} // namespace

ColorSwatch::ColorSwatch(Look look, QWidget* parent) : QWidget(parent), look_(std::move(look))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(look_.none ? u"None"_s : look_.colorName.value_or(QString()));
}

void ColorSwatch::setLook(const Look& look)
{
    // An equal look ends here, so setting the same one again costs no repaint.
    if (look_ == look)
        return;
    look_ = look;
    setAccessibleName(look_.none ? u"None"_s : look_.colorName.value_or(QString()));
    update();
}

QColor ColorSwatch::swatchColor(const std::optional<QString>& name, const QPalette& palette)
{
    return tabDisplayColor(name, palette.color(QPalette::Base));
}

QSize ColorSwatch::sizeHint() const
{
    // The label's width is reserved even without a caption, so swatches keep one width: 34 + 6 +
    // 44 = 84.
    return { chipSize.width() + spacing + labelWidth, std::max(chipSize.height(), fontMetrics().height()) };
}

void ColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixel puts the 1-pixel outline on pixel centres.
    const QRectF chip(
        0.5, (height() - chipSize.height()) / 2.0 + 0.5, chipSize.width() - 1, chipSize.height() - 1);
    QColor outline = palette().color(QPalette::PlaceholderText);
    outline.setAlphaF(0.6f);
    p.setPen(QPen(outline, 1));
    p.setBrush(swatchColor(look_.colorName, palette()));
    p.drawRoundedRect(chip, 4, 4);

    if (look_.none) {
        const double side = Glyphs::glyphSide(14);
        const QRectF cross(chip.center().x() - side / 2, chip.center().y() - side / 2, side, side);
        Glyphs::draw(p, cross, u"xmark", 14, GlyphWeight::Black, crossRed);
    }
    if (look_.untintedGlass) {
        const QPainterPath slash = untintedColorPreviewSlash(chip);
        QColor shadow(Qt::black);
        shadow.setAlphaF(0.7f);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(shadow, 3, Qt::SolidLine, Qt::RoundCap));
        // The wider dark line goes first, one pixel lower, so that the white slash stands out on
        // light colours too.
        p.drawPath(slash.translated(0, 1));
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(slash);
    }

    QFont caption = font();
    // Qt refuses point sizes of zero or less, hence the floor of 1.
    caption.setPointSizeF(std::max(1.0, caption.pointSizeF() - 2));
    p.setFont(caption);
    p.setPen(palette().color(QPalette::PlaceholderText));
    const QRect label(chipSize.width() + spacing, 0, labelWidth, height());
    p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, look_.none ? u"None"_s : QString());
}

} // namespace deze::appearance
