/*
 * Draws one window as a list row and turns mouse input on it into selecting, opening or a menu.
 * Painting shows window_ and look_, which the constructor and setLook fill. Clicks go through
 * performClick to the two stored callbacks, while the menu calls SwitcherViewActions directly. The
 * time column, selection marker, click rule and window menu are static, so that window tiles and
 * workspace entries can use them without a row.
 */
#include "switcher/views/SwitcherWindowRow.h"

#include "appearance/Glyphs.h"
#include "switcher/SwitcherViewActions.h"
#include "switcher/views/SwitcherWindowTile.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <cmath>

namespace deze::switcher {

using namespace Qt::StringLiterals;

SwitcherWindowRow::SwitcherWindowRow(RunningAppItem window, Look look, std::function<void()> select,
    std::function<void()> open, SwitcherViewActions& actions, QWidget* parent)
    : QWidget(parent),
      window_(std::move(window)),
      look_(std::move(look)),
      select_(std::move(select)),
      open_(std::move(open)),
      actions_(actions)
{
    // The height is fixed here and setLook leaves it alone, so a row whose inSection changes has
    // to be built again.
    setFixedHeight(look_.inSection ? 36 : 34);
    setToolTip(window_.name);
}

// An equal window and look return early without a repaint; otherwise both are replaced and an
// update is queued. The select_ and open_ callbacks stay those given at construction, so the row
// has to keep standing for the same window.
void SwitcherWindowRow::setLook(RunningAppItem window, Look look)
{
    showWindowAnew(*this, window_, look_, std::move(window), std::move(look));
}

namespace {

QFont timeFont(const QFont& base)
{
    QFont font = base;
    font.setPointSizeF(9);
    return font;
}

} // namespace

// Measures in the same small font that drawTimeColumn uses, so a column of this width fits both
// lines. The wider line wins: 28.3 for the time and 31.2 for the day give 32. A day without a time
// counts for nothing, as drawTimeColumn then draws nothing either.
double SwitcherWindowRow::timeColumnWidth(
    const QFont& base, const std::optional<QString>& time, const std::optional<QString>& day)
{
    if (!time)
        return 0;
    const QFontMetricsF metrics(timeFont(base));
    double width = metrics.horizontalAdvance(*time);
    if (day)
        width = std::max(width, metrics.horizontalAdvance(*day));
    return std::ceil(width);
}

double SwitcherWindowRow::timeColumnWidth() const
{
    return timeColumnWidth(font(), look_.time, look_.day);
}

void SwitcherWindowRow::drawTimeColumn(QPainter& p, const QFont& base, const QRectF& column,
    const std::optional<QString>& time, const std::optional<QString>& day, const QColor& ink)
{
    if (!time)
        return;
    // Trailing-aligned, the day under the time, centred on the column and never cut.
    const QFont small = timeFont(base);
    const QFontMetricsF metrics(small);
    // Half of the text block goes above the centre. With 12-pixel lines in a 36-pixel row, a lone
    // time starts at 12, while a time with a day starts at 6 and the day at 18.
    const double top = column.center().y() - metrics.height() * (day ? 2 : 1) / 2;
    p.save();
    p.setFont(small);
    p.setPen(ink);
    p.drawText(QRectF(column.left(), top, column.width(), metrics.height()), Qt::AlignRight | Qt::AlignVCenter,
        *time);
    if (day)
        p.drawText(QRectF(column.left(), top + metrics.height(), column.width(), metrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, *day);
    p.restore();
}

// An empty callback is skipped, and a double click without an open callback does not fall back to
// select. Both callbacks have the same type, so the compiler will not notice if a caller swaps
// them.
void SwitcherWindowRow::performClick(
    int clickCount, const std::function<void()>& open, const std::function<void()>& select)
{
    if (clickCount >= 2) {
        if (open)
            open();
    } else if (select) {
        select();
    }
}

void SwitcherWindowRow::drawSelectionMarker(QPainter& p, const QRectF& rect, bool selected, const QColor& ink)
{
    const QStringView symbol = selected ? u"arrowtriangle.right.fill" : u"rectangle";
    if (appearance::Glyphs::isAvailable(symbol)) {
        appearance::Glyphs::draw(p, rect, symbol, 9, appearance::GlyphWeight::Semibold, ink);
        return;
    }
    // The glyph font lacks it: the same shape drawn by hand.
    const QPointF c = rect.center();
    p.save();
    if (selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPolygon(QPolygonF { c + QPointF(-3, -4), c + QPointF(4, 0), c + QPointF(-3, 4) });
    } else {
        p.setPen(QPen(ink, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(c.x() - 4, c.y() - 3, 8, 6), 1, 1);
    }
    p.restore();
}

// A click counts on release and only while the pointer is still over the row, so dragging off
// before letting go cancels it. Qt delivers the first release of a double click before the
// double-click event, so select_ runs before open_.
void SwitcherWindowRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        performClick(1, open_, select_);
}

void SwitcherWindowRow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        performClick(2, open_, select_);
}

QStringList SwitcherWindowRow::menuTitles() const
{
    return menuTitles(window_);
}

// Positions matter here: showWindowMenu pairs each title with the symbol and the action at the
// same index and turns the empty title at index 2 into the divider. A title added or moved here
// needs the same change in both arrays there.
QStringList SwitcherWindowRow::menuTitles(const RunningAppItem& window)
{
    return { u"Open"_s, u"Minimize"_s, QString(), u"Quit "_s + window.appName, u"Close"_s };
}

void SwitcherWindowRow::contextMenuEvent(QContextMenuEvent* event)
{
    showWindowMenu(this, window_, actions_, event->globalPos());
}

void SwitcherWindowRow::showWindowMenu(
    QWidget* owner, const RunningAppItem& window, SwitcherViewActions& actions, const QPoint& at)
{
    QMenu menu(owner);
    const QStringList titles = menuTitles(window);
    const char* symbols[] = { "arrow.up.forward.app", "minus.rectangle", "", "power", "xmark" };
    // Each entry runs on a later turn, after the menu has closed. It holds copies, not the row (a
    // new list may replace it), and goes with the switcher's window, which the actions outlive.
    QWidget* panel = owner->window();
    const std::function<void()> runs[] = {
        [&actions, window] { actions.openWindow(window.id); },
        [&actions, window] { actions.minimizeWindow(window); },
        {},
        [&actions, window] { actions.quitWindow(window); },
        [&actions, window] { actions.closeWindow(window); },
    };
    for (int i = 0; i < titles.size(); ++i) {
        if (titles[i].isEmpty()) {
            menu.addSeparator();
            continue;
        }
        QAction* entry
            = menu.addAction(appearance::Glyphs::icon(QString::fromLatin1(symbols[i]), 13,
                                 appearance::GlyphWeight::Regular, owner->palette().color(QPalette::Text)),
                titles[i]);
        // The timer's context is the panel, so the action is dropped if the panel is destroyed
        // before the timer fires. The function is copied into the connection.
        QObject::connect(
            entry, &QAction::triggered, owner, [panel, run = runs[i]] { QTimer::singleShot(0, panel, run); });
    }
    // exec runs its own event loop until the menu closes, which lets the menu live on the stack.
    menu.exec(at);
}

void SwitcherWindowRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QPainterPath shape;
    shape.addRoundedRect(r, 6, 6);
    const QColor accent = palette().color(QPalette::Highlight);
    if (look_.selected) {
        QColor fill = accent;
        fill.setAlphaF(0.34f);
        p.fillPath(shape, fill);
    } else if (look_.inSection) {
        p.fillPath(shape, QColor(255, 255, 255, qRound(0.025 * 255)));
    }
    const QColor ink(255, 255, 255);
    QColor secondary = ink;
    secondary.setAlphaF(0.6f);
    double x = 13;
    drawSelectionMarker(p, QRectF(x, 0, 14, r.height()), look_.selected, secondary);
    // From here x moves right past each column: the icon starts at 13 + 14 + 9 = 36 and whatever
    // follows it at 65.
    x += 14 + 9;
    // The window icon, its closed mark and badge.
    const QRectF icon(x, (r.height() - 20) / 2, 20, 20);
    if (!window_.icon.isNull())
        p.drawImage(icon, window_.icon);
    if (look_.closed)
        appearance::Glyphs::draw(
            p, icon, u"xmark", 19, appearance::GlyphWeight::Black, QColor::fromRgbF(1, 0.18f, 0.18f));
    if (look_.badge)
        look_.badge->draw(p, icon);
    x += 20 + 9;
    // Without a time the column takes no space, not even its gap. With a column 32 wide the title
    // starts at 65 + 32 + 9 = 106.
    if (const double column = timeColumnWidth(); column > 0) {
        drawTimeColumn(p, font(), QRectF(x, 0, column, r.height()), look_.time, look_.day, secondary);
        x += column + 9;
    }
    const double textWidth = r.width() - x - 13;
    QFont body = font();
    p.setFont(body);
    p.setPen(ink);
    const QFontMetricsF metrics(body);
    if (!look_.inSection) {
        p.drawText(QRectF(x, 0, textWidth, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
            metrics.elidedText(window_.name, Qt::ElideRight, textWidth));
    } else {
        QFont caption2 = body;
        caption2.setPointSizeF(body.pointSizeF() * 0.8);
        const QFontMetricsF small(caption2);
        // Title, a gap of 1 and the smaller application name are centred as one block. Line
        // heights of 16 and 13 in a 36-pixel row give (36 - 16 - 1 - 13) / 2 = 3, so the name
        // starts at 20.
        const double top = (r.height() - metrics.height() - 1 - small.height()) / 2;
        p.drawText(QRectF(x, top, textWidth, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(window_.name, Qt::ElideRight, textWidth));
        p.setFont(caption2);
        p.setPen(secondary);
        p.drawText(QRectF(x, top + metrics.height() + 1, textWidth, small.height()),
            Qt::AlignLeft | Qt::AlignVCenter, small.elidedText(window_.appName, Qt::ElideRight, textWidth));
    }
    SwitcherWindowTile::drawStrip(p, r, look_.strip);
}

} // namespace deze::switcher
