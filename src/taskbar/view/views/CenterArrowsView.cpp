/*
 * Plays a timed arrow animation after a reveal. fire opens a numbered run, play freezes what that
 * run needs in played_, and paintEvent draws from it by the time elapsed. run_ names the live run
 * and lastRun_ the one already played, so place, fire and resizeEvent can all call play while each
 * run starts at most once. One timer ends the run and another removes the arrows.
 */
#include "taskbar/view/views/CenterArrowsView.h"

#include "appearance/Glyphs.h"
#include "appearance/HexColors.h"
#include "model/AppModel.h"
#include "platform/Platform.h"
#include "shell/TaskbarNotifications.h"
#include "taskbar/TaskbarLog.h"
#include "taskbar/view/CenterArrowGlyphs.h"

#include <QPainter>

namespace deze::taskbar {

namespace {
constexpr double arrowSide = 14;
// A run's arrows stay this long after it ends, so the last frame is drawn.
constexpr double runTail = 0.05;
} // namespace

CenterArrowsView::CenterArrowsView(AppModel& model, platform::Platform& platform, QWidget* parent)
    : QWidget(parent), model_(model), clock_(platform.clock), scheduler_(platform.scheduler)
{
    setObjectName(QStringLiteral("centerArrows"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
    model.notificationCenter().observe(notification::taskbarRevealFinished, this, [this] { fire(); });
}

void CenterArrowsView::place(bool shown, const QRectF& frame)
{
    if (!shown) {
        // A repeated call to hide does nothing once the view is hidden and holds neither a run nor
        // arrows.
        if (!isHidden() || run_ || played_) {
            hide();
            finishTimer_.cancel();
            run_.reset();
            lastRun_.reset();
            removeArrows();
        }
        return;
    }
    // The frame is rounded outward to whole units: 10.4 to 110.6 becomes 10 to 111. A changed size
    // can already reach play through resizeEvent; the call below then finds the run played and
    // returns.
    setGeometry(frame.toAlignedRect());
    show();
    play();
}

void CenterArrowsView::fire()
{
    if (isHidden() || run_)
        return;
    // Numbers are not reused, even after hiding, so a finish meant for an earlier run cannot end a
    // later one.
    const quint64 r = ++nextRun_;
    run_ = r;
    const double d = centerArrowRunSeconds(model_.centerArrowAnimationMS());
    // This time counts from the reveal, while the removal timer counts from the moment play
    // succeeds. A run that gets its width late can thus show arrows after it has ended, and one
    // that gets none in time ends unplayed.
    finishTimer_ = scheduler_.singleShot(platform::seconds(d + runTail), [this, r] { finish(r); });
    play();
}

void CenterArrowsView::finish(quint64 run)
{
    if (run_ == run)
        run_.reset();
}

void CenterArrowsView::play()
{
    if (!run_ || run_ == lastRun_)
        return;
    // Not yet laid out, or a glyph without a picture: the run stays unplayed for a later look.
    if (width() <= 0)
        return;
    const auto picture = centerArrowGlyphLayerImage(model_.centerArrowGlyph(),
        appearance::nsColorFromHex(model_.centerArrowColor()),
        [](QStringView name) { return appearance::Glyphs::isAvailable(name); });
    if (!picture)
        return;
    // Marked as played only after the checks above, so an attempt that failed can be repeated.
    lastRun_ = run_;
    const double d = centerArrowRunSeconds(model_.centerArrowAnimationMS());
    // Width, copies and picture stay fixed for the whole run; a resize or a changed setting shows
    // from the next one. Only the height is read afresh when painting.
    played_ = Played { clock_.monotonicNow(), double(width()),
        centerArrowCopies(d, model_.centerArrowTrails(), model_.centerArrowOpacity()), *picture };
    qCDebug(lcTaskbar).noquote() << "centre arrows play" << played_->copies.size() << "pairs across"
                                 << width() << "for" << d << "s";
    removeTimer_ = scheduler_.singleShot(platform::seconds(d + runTail), [this] { removeArrows(); });
    frames_.keepTicking(
        scheduler_, [this] { update(); }, [this] { return played_.has_value(); });
}

void CenterArrowsView::removeArrows()
{
    removeTimer_.cancel();
    if (!played_)
        return;
    // Cleared before the repaint, so that paintEvent finds nothing to draw and the last arrows
    // vanish.
    played_.reset();
    update();
}

QList<CenterArrowsView::Arrow> CenterArrowsView::arrowsNow() const
{
    QList<Arrow> arrows;
    if (!played_)
        return arrows;
    const double elapsed = platform::toSeconds(clock_.monotonicNow() - played_->start);
    for (const CenterArrowCopy& copy : played_->copies) {
        // Each copy yields two arrows, the left one first: 3 copies give 6.
        for (const bool right : { false, true })
            arrows.append({ centerArrowFrame(copy, right, played_->width, elapsed), right });
    }
    return arrows;
}

void CenterArrowsView::paintEvent(QPaintEvent*)
{
    if (!played_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double y = height() / 2.0;
    const QRectF box(-arrowSide / 2, -arrowSide / 2, arrowSide, arrowSide);
    for (const Arrow& arrow : arrowsNow()) {
        if (arrow.frame.opacity <= 0)
            continue;
        painter.save();
        // The box runs from -7 to 7 around the origin, so moving first and scaling second makes
        // each arrow grow or shrink about its own centre.
        painter.translate(arrow.frame.x, y);
        painter.scale(arrow.frame.scaleX, arrow.frame.scaleY);
        painter.setOpacity(arrow.frame.opacity);
        painter.drawImage(box, played_->picture);
        painter.restore();
    }
}

void CenterArrowsView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    play();
}

} // namespace deze::taskbar
