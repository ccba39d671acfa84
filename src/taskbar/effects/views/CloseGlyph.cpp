/*
 * Provides the close glyph in two forms that share one painting function: a button widget of its
 * own, and a press tracker for tabs that draw the glyph themselves. The tracker takes a left press
 * on the glyph, then claims moves until the left button is released or the press is cancelled.
 */
#include "taskbar/effects/views/CloseGlyph.h"

#include "appearance/Glyphs.h"
#include "shell/views/BarMenu.h"
#include "taskbar/effects/views/BulkCloseMenuBuilder.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace deze {

CloseGlyph::CloseGlyph(appearance::TaskbarPalette ink, taskbar::TaskCommands& actions,
    std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), ink_(std::move(ink)), actions_(actions)
{
    setFixedSize(11, 11);
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
}

void CloseGlyph::setInk(appearance::TaskbarPalette ink)
{
    if (ink_ == ink)
        return;
    ink_ = std::move(ink);
    update();
}

void paintCloseGlyph(QPainter& painter, const QRect& rect, const appearance::TaskbarPalette& ink)
{
    QColor c = ink.color();
    // Scales the ink's own alpha, so an ink that is already translucent gets fainter still.
    c.setAlphaF(c.alphaF() * 0.55f);
    appearance::Glyphs::draw(painter, QRectF(rect), u"xmark", 5, appearance::GlyphWeight::Bold, c);
}

void CloseGlyph::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintCloseGlyph(painter, rect(), ink_);
}

void CloseGlyph::contextMenuEvent(QContextMenuEvent* event)
{
    // No process set is passed, and `false` picks the full form with the divider and "Quit
    // Everything".
    shell::execBarMenu(*this, event->globalPos(),
        [this](QMenu& menu) { addBulkCloseMenu(menu, actions_, std::nullopt, false); });
}

bool CloseGlyphPress::press(QMouseEvent& event, bool onGlyph)
{
    if (event.button() != Qt::LeftButton || !onGlyph)
        return false;
    pressed_ = true;
    event.accept();
    return true;
}

bool CloseGlyphPress::move(QMouseEvent& event) const
{
    if (pressed_)
        event.accept();
    return pressed_;
}

bool CloseGlyphPress::release(QMouseEvent& event, bool onGlyph, const std::function<void()>& close)
{
    if (!pressed_ || event.button() != Qt::LeftButton)
        return false;
    // Cleared before close() runs, so the press is over whatever the callback does.
    pressed_ = false;
    event.accept();
    if (onGlyph)
        close();
    // A release away from the glyph is still taken, so the tab does not treat it as its own click.
    return true;
}

} // namespace deze
