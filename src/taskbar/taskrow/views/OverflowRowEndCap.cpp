/*
 * Draws a small cell that keeps the display awake on a click or for a time picked from its menu,
 * or only fills its place when there is no session or the control is not wanted. holds() decides
 * between the two. The session owns the state: clicks and menu entries call it, and its changed
 * signal brings the tool tip, the description and the picture up to date. Hovering sets a target
 * scale, which paintEvent reads back while it eases.
 */
#include "taskbar/taskrow/views/OverflowRowEndCap.h"

#include "appearance/Glyphs.h"
#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "shell/views/BarMenu.h"
#include "taskbar/effects/views/MenuTitle.h"
#include "taskbar/status/DisplayAwakeSession.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace deze {

const OverflowRowEndCap::HoldTime OverflowRowEndCap::holdTimes[12] = {
    { "5Min", 5 },
    { "10Min", 10 },
    { "15Min", 15 },
    { "20Min", 20 },
    { "30Min", 30 },
    { "45Min", 45 },
    { "1Hr", 60 },
    { "1.5Hr", 90 },
    { "2Hr", 120 },
    { "3Hr", 180 },
    { "5Hr", 300 },
    { "8Hr", 480 },
};

OverflowRowEndCap::OverflowRowEndCap(
    taskbar::DisplayAwakeSession* session, Look look, QWidget* parent, std::optional<Motion> motion)
    : QAbstractButton(parent), session_(session), look_(look), motion_(motion)
{
    setObjectName(u"rowEndCap"_s);
    setFixedSize(int(width), int(height));
    setAccessibleName(u"Keep screen alive"_s);
    if (!holds()) {
        // Keeps its place only.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleName(QString());
        return;
    }
    // From here on the session is known to be set, so the slots below use it without a check.
    setMouseTracking(true);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Refreshed before it is asked, so the click toggles the state the session reports now.
        session_->refresh();
        if (!session_->isActive())
            session_->begin(std::nullopt);
        else
            session_->end();
    });
    connect(session_, &taskbar::DisplayAwakeSession::changed, this, &OverflowRowEndCap::sessionChanged);
    // Called once by hand, as no signal has come yet to set the texts.
    sessionChanged();
}

bool OverflowRowEndCap::holds() const
{
    return look_.showsScreenHold && session_;
}

void OverflowRowEndCap::sessionChanged()
{
    setToolTip(toolTipText());
    setAccessibleDescription(session_->isActive() ? u"On"_s : u"Off"_s);
    update();
}

QString OverflowRowEndCap::toolTipText() const
{
    if (!holds())
        return {};
    // An error takes the place of the on and off texts, whichever state the session is in.
    if (!session_->errorMessage().isEmpty())
        return session_->errorMessage();
    return session_->isActive() ? u"Turn off Deze's display-awake request"_s
                                : u"Keep screen alive until turned off or Deze quits"_s;
}

void OverflowRowEndCap::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(0, 0, width, height);
    QColor fill = look_.ink;
    // The ink's own alpha is scaled, not replaced: ink at 0.8 gives a fill of 0.08 and an edge of
    // 0.144.
    fill.setAlphaF(fill.alphaF() * 0.1f);
    QPainterPath plate;
    // Inset by a quarter point, so the half-point stroke centred on this path ends at the cell's
    // edge and is not cut.
    plate.addRoundedRect(frame.adjusted(0.25, 0.25, -0.25, -0.25), 2, 2);
    p.fillPath(plate, fill);
    QColor edge = look_.ink;
    edge.setAlphaF(edge.alphaF() * 0.18f);
    QPen pen(edge, 0.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    p.strokePath(plate, pen);
    if (look_.lockIndicator) {
        QColor yellow(Qt::yellow);
        yellow.setAlphaF(0.7f * float(look_.ink.alphaF()));
        // Centred on the top edge: (18 - 16) / 2 puts it from x = 1 to x = 17.
        p.fillRect(QRectF((width - 16) / 2.0, 0, 16, 2), yellow);
    }
    if (!holds())
        return;
    paintNote_.painted(*this);
    const bool active = session_->isActive();
    if (active) {
        QPainterPath tint;
        tint.addRoundedRect(frame, 3, 3);
        QColor cyan(Qt::cyan);
        cyan.setAlphaF(0.25f);
        p.fillPath(tint, cyan);
    }
    QColor glyph = active ? QColor(Qt::cyan) : look_.ink;
    if (!active)
        glyph.setAlphaF(glyph.alphaF() * 0.65f);
    const double scale = glyphScale();
    // Scales about the cell's centre; without the two translations the glyph would move away from
    // the top left corner as it grows.
    p.translate(frame.center());
    p.scale(scale, scale);
    p.translate(-frame.center());
    appearance::Glyphs::draw(p, frame, u"laptopcomputer", 11, appearance::GlyphWeight::Medium, glyph);
}

double OverflowRowEndCap::glyphScale() const
{
    if (!motion_)
        return zoomed() ? look_.zoomScale : 1.0;
    return scale_.value(motion_->clock.monotonicNow());
}

void OverflowRowEndCap::zoomTo(double scale)
{
    if (!motion_) {
        update();
        return;
    }
    // A repeated call for the same target must not start the curve over.
    if (scale_.target() == scale)
        return;
    platform::Clock& clock = motion_->clock;
    scale_.animate(scale, clock.monotonicNow(), look_.zoomDuration, shell::AnimatedValue::Curve::easeInOut);
    // The second function asks whether the scale is still moving, so animate has to come first.
    repaint_.keepTicking(
        motion_->scheduler, [this] { update(); },
        [this, &clock] { return scale_.isAnimating(clock.monotonicNow()); });
}

void OverflowRowEndCap::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    // Set before zoomTo is called, as zoomed() reads it; with zoom switched off the target stays
    // 1.0.
    hovering_ = true;
    zoomTo(zoomed() ? look_.zoomScale : 1.0);
    if (holds())
        session_->refresh();
    update();
}

void OverflowRowEndCap::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    hovering_ = false;
    zoomTo(1.0);
}

void OverflowRowEndCap::showEvent(QShowEvent* event)
{
    QAbstractButton::showEvent(event);
    if (holds())
        session_->refresh();
}

void OverflowRowEndCap::fillMenu(QMenu& menu)
{
    if (!holds())
        return;
    taskbar::DisplayAwakeSession* s = session_;
    const auto add = [](QMenu& into, const QString& title, const QString& symbol, std::function<void()> run) {
        QObject::connect(into.addAction(menuGlyphIcon(into, symbol), menuTitle(title)), &QAction::triggered,
            &into, std::move(run));
    };
    add(menu, u"Screen Hold On"_s, u"display"_s, [s] { s->begin(std::nullopt); });
    add(menu, u"Cancel Screen Hold"_s, u"xmark.circle"_s, [s] { s->end(); });
    menu.addSeparator();
    QMenu* times = menu.addMenu(menuGlyphIcon(menu, u"timer"_s), menuTitle(u"Hold Screen For"_s));
    // Minutes become seconds here: 1.5Hr is 90 in the table and calls begin(5400).
    for (const HoldTime& t : holdTimes)
        add(*times, QString::fromLatin1(t.title), u"clock"_s,
            [s, seconds = t.minutes * 60] { s->begin(seconds); });
    // The same call as Screen Hold On: no seconds means no end time.
    add(*times, u"Always"_s, u"infinity"_s, [s] { s->begin(std::nullopt); });
}

void OverflowRowEndCap::contextMenuEvent(QContextMenuEvent* event)
{
    if (!holds())
        return;
    shell::execBarMenu(*this, event->globalPos(), [this](QMenu& menu) { fillMenu(menu); });
}

} // namespace deze
