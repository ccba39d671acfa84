/*
 * Shows the time and date as two clickable lines and keeps them current. `tick` takes the time,
 * draws it and sets a timer for the next tick unless the clock is paused. Any model change
 * restyles and redraws the lines from the time already held in `shown_`, then checks whether to
 * pause or resume.
 */
#include "taskbar/status/views/ClockView.h"

#include "appearance/TaskbarPalette.h"
#include "appearance/views/AppearanceScope.h"
#include "model/AppModel.h"
#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "taskbar/status/ClockTexts.h"
#include "taskbar/status/StatusServices.h"
#include "taskbar/status/views/ClockLineButton.h"
#include "taskbar/view/TaskbarViewRoutines.h"
#include "taskbar/view/views/TaskbarRowsContext.h"

namespace deze::taskbar {

using namespace Qt::StringLiterals;

namespace {
constexpr int clockWidth = 82;
}

ClockView::ClockView(TaskbarRowsContext& context, bool topTaskbar, int height, QWidget* parent)
    : QWidget(parent), context_(context), time_(new ClockLineButton(this)), date_(new ClockLineButton(this))
{
    setObjectName(u"clock"_s);
    setFixedSize(clockWidth, height);
    time_->setObjectName(u"clockTime"_s);
    date_->setObjectName(u"clockDate"_s);
    // Two lines of the bar's height, the whole shifted a point to the left.
    const int line = height / 2;
    ClockLineButton* upper = topTaskbar ? date_ : time_;
    ClockLineButton* lower = topTaskbar ? time_ : date_;
    upper->setGeometry(-1, 0, clockWidth, line);
    // The lower line takes the rest, so an odd height loses nothing: 41 splits into 20 and 21.
    lower->setGeometry(-1, line, clockWidth, height - line);
    time_->setLabelOffset({ 0, 1 });
    date_->setLabelOffset({ 1, 0 });
    connect(time_, &QAbstractButton::clicked, this, [this] {
        // Without status services a click does nothing.
        if (context_.status)
            context_.status->openClockApplication(ClockApplication::Clock);
    });
    connect(date_, &QAbstractButton::clicked, this, [this] {
        if (context_.status)
            context_.status->openClockApplication(ClockApplication::Calendar);
    });
    applyStyle();
    // Set before the first `tick`, which reads it to decide whether to start the timer. That tick
    // draws even when paused, so the lines are not blank at the start.
    paused_ = wantsPause();
    tick();
    connect(&context.model, &AppModel::changed, this, [this] {
        applyStyle();
        drawLines();
        updatePause();
    });
}

bool ClockView::wantsPause() const
{
    return context_.armedResizeID ? true : context_.model.taskbarIsHidden();
}

void ClockView::updatePause()
{
    const bool paused = wantsPause();
    // Model changes of any kind lead here. Without this return, each of them would cancel the
    // timer again or run another `tick`.
    if (paused == paused_)
        return;
    paused_ = paused;
    // Pausing drops the pending tick. Resuming ticks at once, which replaces the old time and
    // starts the timer again.
    if (paused_)
        next_.cancel();
    else
        tick();
}

void ClockView::applyStyle()
{
    const AppModel& model = context_.model;
    const HoverZoomButton::Style style {
        appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(this)).color(),
        context_.settings.hoverHighlights, taskbarMagnificationIsActive(model),
        clockZoomScale(context_.zoomScale), 1.0
    };
    time_->setStyle(style);
    date_->setStyle(style);
}

void ClockView::tick()
{
    const QDateTime now = context_.clock.wallNow();
    shown_ = now;
    drawLines();
    if (paused_)
        return;
    // Each wait is worked out anew from the wall clock, so a late tick does not delay the ones
    // after it. The handle stays in `next_` so that `updatePause` can cancel it.
    next_ = context_.scheduler.singleShot(
        std::chrono::milliseconds(msUntilNextClockMinute(now)), [this] { tick(); });
}

// Works from `shown_` and not from the present time, so a settings change during a pause redraws
// the same minute in the new format.
void ClockView::drawLines()
{
    const QDateTime local = shown_.toLocalTime();
    const ClockTimeLine line = clockTimeLine(local, context_.model.taskbarClock24Hour());
    // An empty mark means the time stands alone as one run. Otherwise it is set at 11 between a
    // mark and a meridiem at 6, and ClockLineButton puts all three on one baseline.
    if (line.mark.isEmpty())
        time_->setRuns({ { line.time, 11 } });
    else
        time_->setRuns({ { line.mark, 6 }, { line.time, 11 }, { line.meridiem, 6 } });
    date_->setRuns({ { clockDateLine(local), 11 } });
    // The whole date on hover, as the locale writes it ("Thursday, 31 December 2026").
    const QString full = clockFullDate(local);
    setToolTip(full);
    time_->setToolTip(full);
    date_->setToolTip(full);
}

} // namespace deze::taskbar
