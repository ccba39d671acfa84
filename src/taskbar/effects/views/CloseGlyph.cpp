#include "taskbar/effects/views/CloseGlyph.h"

#include "appearance/Glyphs.h"
#include "shell/views/BarMenu.h"
#include "taskbar/effects/views/BulkCloseMenuBuilder.h"

#include <QContextMenuEvent>
#include <QMenu>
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
    shell::execBarMenu(*this, event->globalPos(),
        [this](QMenu& menu) { addBulkCloseMenu(menu, actions_, std::nullopt, false); });
}

} // namespace deze
