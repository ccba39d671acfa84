/*
 * Draws one icon tab of the list column and tracks whether the pointer is over it. Painting takes
 * the fill and stroke from tabLook(), which passes the menu's state and the palette's colours to
 * StartMenuListTabs::look(), then lays the hover overlay and the glyph on top. The enter and leave
 * handlers keep a flag and ask for a repaint, so the drawing itself stays in paintEvent().
 */
#include "startmenu/views/StartMenuListTabButton.h"

#include "appearance/Glyphs.h"
#include "appearance/TaskbarPalette.h"
#include "appearance/views/AppearanceScope.h"
#include "model/AppModel.h"
#include "startmenu/StartMenuLog.h"
#include "startmenu/StartMenuRowStyles.h"
#include "startmenu/StartMenuState.h"
#include "startmenu/views/StartMenuView.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace deze::startmenu {

// The parameter is moved into tab_, so its title must be read from tab_ from then on. paintNote_
// relies on tab_ being declared before it, since members are initialised in the order of
// declaration.
StartMenuListTabButton::StartMenuListTabButton(
    AppModel& model, const StartMenuState& state, StartMenuListTabs::Tab tab, QWidget* parent)
    : QAbstractButton(parent),
      model_(model),
      state_(state),
      tab_(std::move(tab)),
      paintNote_(lcStartMenu(), QStringLiteral("listTab:") + tab_.title)
{
    setObjectName(QStringLiteral("startMenuListTab") + tab_.title);
    setAccessibleName(tab_.title);
    setAttribute(Qt::WA_Hover);
    setFixedSize(sizeHint());
}

QSize StartMenuListTabButton::sizeHint() const
{
    return { static_cast<int>(std::floor(StartMenuListTabs::tabWidth)),
        static_cast<int>(StartMenuListTabs::tabHeight) };
}

StartMenuListTabs::TabLook StartMenuListTabButton::tabLook() const
{
    const QColor ink = appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(this)).color();
    QColor secondary = ink;
    // The factor applies to the ink's own alpha: ink at 0.8 gives a secondary colour at 0.44.
    secondary.setAlphaF(ink.alphaF() * 0.55f);
    return StartMenuListTabs::look(tab_.title,
        { .selectedList = state_.selectedList(),
            .runningOptionsHighlighted = state_.runningOptionsHighlighted(),
            .searchedTabHighlighted = state_.searchedTabHighlighted(),
            .accent = palette().color(QPalette::Highlight),
            .secondary = secondary });
}

void StartMenuListTabButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    hovered_ = true;
    update();
}

void StartMenuListTabButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    hovered_ = false;
    update();
}

void StartMenuListTabButton::paintEvent(QPaintEvent*)
{
    paintNote_.painted(*this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a unit in on each side keeps the 1-wide stroke inside the widget: from 0.5 its outer
    // edge falls at 0.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor ink = appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(this)).color();
    const StartMenuListTabs::TabLook look = tabLook();
    QPainterPath shape;
    shape.addRoundedRect(bounds, StartMenuListTabs::cornerRadius, StartMenuListTabs::cornerRadius);
    painter.fillPath(shape, look.fill);
    painter.setPen(QPen(look.stroke, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(shape);

    const StartMenuRowStyles::RowState row { .pressed = isDown(),
        .hovered = hovered_,
        .trackHover = true,
        .highlightsEnabled = model_.dezeHoverHighlights() };
    // Painted after the look's fill and stroke, so the hover or pressed tint lies over both.
    painter.fillPath(shape, StartMenuRowStyles::fill(StartMenuRowStyles::Style::hoverOnly, row, ink));
    const StartMenuZoom zoom = StartMenuView::zoomFor(this).value_or(StartMenuZoom {});
    const double k = StartMenuRowStyles::iconScale(
        StartMenuRowStyles::passesHoverToIcon(StartMenuRowStyles::Style::hoverOnly, row, zoom), zoom);
    // Scales about the centre: the centre stays put, and at k = 1.2 a point 10 to its right moves
    // to 12. Nothing restores the transform, so anything drawn after this would be zoomed too.
    painter.translate(bounds.center());
    painter.scale(k, k);
    painter.translate(-bounds.center());
    appearance::Glyphs::draw(painter, bounds, tab_.symbol, 15, appearance::GlyphWeight::Semibold, ink);
}

} // namespace deze::startmenu
