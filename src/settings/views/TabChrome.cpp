/*
 * Draws the frame around the settings pages: folder-shaped tab buttons, hairline dividers and the
 * header with its band. The colours are looked up through settingsPaletteOf during each paint, and
 * where that palette leaves one unset, the widget's or the application's palette fills in. The
 * selected tab paints over its own bottom edge in the tab colour, so that it runs into the ground
 * beneath it. The static colour functions and CombinedListGlyph::paint take what they need as
 * arguments and can be used without an instance.
 */
#include "settings/views/TabChrome.h"

#include "appearance/Glyphs.h"
#include "settings/SettingsLog.h"
#include "settings/views/SettingsPaletteScope.h"
#include "shell/views/FocusFrame.h"

#include <QApplication>

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

constexpr int labelHeight = 18;
constexpr int labelPadX = 16;
constexpr int labelPadY = 8;
constexpr double tabCorner = 8.0;
constexpr int glyphFrame = 18;
constexpr int glyphTitleGap = 6;

QColor primaryColor(const QWidget* widget)
{
    const SettingsPalette palette = settingsPaletteOf(widget);
    // The active colours also for a disabled tab, whose look is its faint ink: the disabled text
    // colour would tint its ground unlike the others'.
    return palette.text.value_or(widget->palette().color(QPalette::Active, QPalette::WindowText));
}

// Scales the alpha the colour already has instead of replacing it: a colour at 0.5 with a factor
// of 0.16 ends at 0.08.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(static_cast<float>(color.alphaF() * alpha));
    return color;
}

} // namespace

QColor builtInPageBackground()
{
    const QColor window = QApplication::palette().color(QPalette::Window);
    // A window colour with a lightness under 128 counts as dark and gives way to a fixed grey; a
    // lighter one is used as it is.
    return window.lightness() < 128 ? QColor(40, 40, 40) : window;
}

FolderTabButton::FolderTabButton(const QString& text, QWidget* parent)
    : QAbstractButton(parent), paintNote_(lcSettings(), u"settingsTab:"_s + text)
{
    setText(text);
    // A tab showing just its glyph has no visible title, so the tooltip and the accessible name
    // carry it.
    setToolTip(text);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    // Reached by the keyboard, not taken by a click: a clicked tab shows no focus frame.
    setFocusPolicy(Qt::TabFocus);
}

// Changes this tab alone: no signal is sent and no other tab is deselected.
void FolderTabButton::setSelected(bool selected)
{
    if (selected_ == selected)
        return;
    selected_ = selected;
    update();
}

void FolderTabButton::setLabel(Label label, const QString& symbol)
{
    label_ = label;
    symbol_ = symbol;
    // The label kind decides the width in sizeHint, so the layout has to ask again; a repaint
    // alone would leave the old width.
    updateGeometry();
    update();
}

QSize FolderTabButton::sizeHint() const
{
    int width = 0;
    switch (label_) {
    case Label::Title:
        width = fontMetrics().horizontalAdvance(text());
        break;
    case Label::Glyph:
    case Label::CombinedGlyph:
        width = glyphFrame;
        break;
    case Label::GlyphAndTitle:
        width = glyphFrame + glyphTitleGap + fontMetrics().horizontalAdvance(text());
        break;
    }
    // A glyph tab comes to 18 + 32 = 50 wide and 18 + 16 = 34 high. With glyph and a title 60
    // wide, it is 18 + 6 + 60 + 32 = 116.
    return { width + 2 * labelPadX, labelHeight + 2 * labelPadY };
}

QColor FolderTabButton::tabColor(const QWidget* within)
{
    const SettingsPalette palette = settingsPaletteOf(within);
    // The tab's own colour wins, then the page background, then the built-in one; the palette's
    // opacity is applied to whichever was found.
    return withAlpha(
        palette.tab.value_or(palette.background.value_or(builtInPageBackground())), palette.opacity);
}

QPainterPath FolderTabButton::shape() const
{
    // The half-point inset on the left, top and right keeps the 1-point outline inside the widget,
    // where it would otherwise be cut in half. The bottom stays at the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, 0);
    QPainterPath path;
    path.moveTo(r.bottomLeft());
    path.lineTo(r.left(), r.top() + tabCorner);
    // Qt measures angles counter-clockwise from three o'clock, so 180 with a sweep of -90 goes
    // clockwise from the left side to the top. The second arc goes on from 90 down to the right
    // side.
    path.arcTo(QRectF(r.left(), r.top(), 2 * tabCorner, 2 * tabCorner), 180, -90);
    path.lineTo(r.right() - tabCorner, r.top());
    path.arcTo(QRectF(r.right() - 2 * tabCorner, r.top(), 2 * tabCorner, 2 * tabCorner), 90, -90);
    path.lineTo(r.bottomRight());
    path.closeSubpath();
    return path;
}

bool FolderTabButton::hitButton(const QPoint& pos) const
{
    // Uses the painted outline, so a press in the cut-away corner beside a rounded edge doesn't
    // count as a hit.
    return shape().contains(pos);
}

void FolderTabButton::paintEvent(QPaintEvent*)
{
    paintNote_.painted(*this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = primaryColor(this);
    const QColor tab = tabColor(this);
    const QPainterPath path = shape();
    painter.fillPath(path, selected_ ? tab : withAlpha(primary, isDown() ? 0.16 : 0.08));
    QPen outline(withAlpha(primary, selected_ ? 0.25 : 0.12), 1.0);
    outline.setMiterLimit(10);
    painter.strokePath(path, outline);
    // Covers the outline along the bottom. At a height of 34 the strip starts at 32.5 and is
    // clipped at the widget's edge; starting at 1 and ending 1 short of the width, it leaves the
    // side lines standing.
    if (selected_)
        painter.fillRect(QRectF(1, height() - 3 + 1.5, width() - 2, 3), tab);

    QColor ink = selected_ ? primary : withAlpha(primary, 0.6);
    // Checked after the selection, so a disabled tab gets the faint ink even when it is selected.
    if (!isEnabled())
        ink = withAlpha(primary, 0.25);
    // Takes off the same padding that sizeHint added; the two have to change together or the label
    // no longer fits.
    const QRect labelRect = rect().adjusted(labelPadX, labelPadY, -labelPadX, -labelPadY);
    const QRectF glyphRect(labelRect.left(), labelRect.top(), glyphFrame, labelRect.height());
    // The glyphs at the size of the window's body text, whatever the button's font.
    constexpr double glyphSize = 13.0;
    painter.setPen(ink);
    switch (label_) {
    case Label::Title:
        painter.drawText(labelRect, Qt::AlignCenter, text());
        break;
    case Label::Glyph:
        appearance::Glyphs::draw(
            painter, QRectF(labelRect), symbol_, glyphSize, appearance::GlyphWeight::Regular, ink);
        break;
    case Label::CombinedGlyph:
        // The star reaches up to 6 above this rectangle, which stays within the padding of 8.
        CombinedListGlyph::paint(painter, QRectF(labelRect), glyphSize, ink);
        break;
    case Label::GlyphAndTitle:
        appearance::Glyphs::draw(
            painter, glyphRect, symbol_, glyphSize, appearance::GlyphWeight::Regular, ink);
        painter.drawText(labelRect.adjusted(glyphFrame + glyphTitleGap, 0, 0, 0),
            Qt::AlignLeft | Qt::AlignVCenter, text());
        break;
    }
    shell::paintFocusFrame(painter, *this, rect().adjusted(3, 3, -3, -3));
}

CombinedListGlyph::CombinedListGlyph(QWidget* parent) : QWidget(parent)
{
    // Only decoration: the tab's own title names it.
    setAccessibleName(QString());
}

QSize CombinedListGlyph::sizeHint() const
{
    // The extra 6 makes room for the star that paint sets beyond the bolt. With a glyph side of 20
    // the widget is 26, the bolt fills 20 by 20 at the bottom left, and the star ends exactly at
    // the top and right edges.
    const int side = static_cast<int>(appearance::Glyphs::glyphSide(font().pointSizeF())) + 6;
    return { side, side };
}

void CombinedListGlyph::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, QRectF(rect()), font().pointSizeF(), primaryColor(this));
}

void CombinedListGlyph::paint(QPainter& painter, const QRectF& rect, double pointSize, const QColor& ink)
{
    const double size = pointSize;
    // A small rectangle shrinks the bolt's box, but the star's size follows the point size alone.
    const double side = std::min(appearance::Glyphs::glyphSide(size), std::min(rect.width(), rect.height()));
    const QRectF bolt(rect.left(), rect.bottom() - side, side, side);
    appearance::Glyphs::draw(painter, bolt, u"bolt.horizontal", size, appearance::GlyphWeight::Regular, ink);
    // The star at the small scale, at three quarters of that, over the bolt's top right corner
    // and 6 points beyond it.
    const double starSize = size * 0.6 * 0.75;
    const double starSide = appearance::Glyphs::glyphSide(starSize);
    const QRectF star(bolt.right() - starSide + 6, bolt.top() - 6, starSide, starSide);
    appearance::Glyphs::draw(painter, star, u"star.fill", starSize, appearance::GlyphWeight::Regular, ink);
}

ThinDivider::ThinDivider(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QColor ThinDivider::lineColor(const QWidget* within)
{
    const SettingsPalette palette = settingsPaletteOf(within);
    return palette.lines.value_or(withAlpha(primaryColor(within), 0.14));
}

void ThinDivider::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), lineColor(this));
}

HeaderBandFill::HeaderBandFill(QWidget* parent) : QWidget(parent)
{ }

void HeaderBandFill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const SettingsPalette palette = settingsPaletteOf(this);
    // Glass has no blur behind it on X11: the band is only drawn at the layer opacity.
    painter.setOpacity(palette.glass ? palette.layerOpacity : 1.0);
    // A header colour in the palette replaces both default fills below, not just the upper one.
    if (palette.header) {
        painter.fillRect(rect(), *palette.header);
        return;
    }
    painter.fillRect(rect(), QColor::fromRgbF(0.22f, 0.22f, 0.22f));
    // Laid over the dark grey, so the band is a mix: grey 56 under an opaque button colour of 200
    // gives about 56 * 0.55 + 200 * 0.45 = 121.
    painter.fillRect(rect(), withAlpha(this->palette().color(QPalette::Button), 0.45));
}

// Both widgets are taken over: adding them to the layouts makes them children of the title row and
// the band row, which delete them. With the two dividers the header is at least 64 + 1 + 56 + 1 =
// 122 high.
TabHeader::TabHeader(QWidget* title, QWidget* band, QWidget* parent) : QWidget(parent)
{
    setObjectName(u"tabHeader"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* titleRow = new QWidget(this);
    titleRow->setMinimumHeight(64);
    auto* titleLayout = new QHBoxLayout(titleRow);
    titleLayout->setContentsMargins(18, 0, 18, 0);
    titleLayout->setSpacing(12);
    // The whole width: what a title row puts at its end lies at the header's trailing edge.
    titleLayout->addWidget(title, 1, Qt::AlignVCenter);
    column->addWidget(titleRow);
    column->addWidget(new ThinDivider(this));

    auto* bandRow = new HeaderBandFill(this);
    bandRow->setObjectName(u"tabHeaderBand"_s);
    bandRow->setMinimumHeight(56);
    auto* bandLayout = new QHBoxLayout(bandRow);
    bandLayout->setContentsMargins(18, 6, 18, 6);
    bandLayout->setSpacing(12);
    bandLayout->addWidget(band, 1, Qt::AlignVCenter);
    column->addWidget(bandRow);
    column->addWidget(new ThinDivider(this));
}

void applySettingsTextColor(QWidget& widget, const std::optional<QColor>& color)
{
    // No colour means no change, so a colour applied earlier stays in place and isn't reset by
    // this call.
    if (!color)
        return;
    QPalette palette = widget.palette();
    // Setting a role without a group sets it for active, inactive and disabled alike, so disabled
    // text gets this colour too.
    for (const auto role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(role, *color);
    widget.setPalette(palette);
}

} // namespace deze::settings
