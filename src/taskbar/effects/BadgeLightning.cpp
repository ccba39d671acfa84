/*
 * Two triggers, a badge turning on and the end of a taskbar reveal, meet in one gate that checks
 * the style, the all-windows setting and the time since the last strike. A strike that passes
 * starts animations on scale, flash and bounce offset, and queues its later steps on the
 * scheduler. The getters sample these values at the current clock time, while a ticker emits the
 * change signal for as long as one of them still moves.
 */
#include "taskbar/effects/BadgeLightning.h"

#include "model/AppModel.h"
#include "platform/Platform.h"
#include "shell/TaskbarNotifications.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace deze {

using Curve = shell::AnimatedValue::Curve;

BadgeLightning::BadgeLightning(
    AppModel& model, platform::Platform& platform, bool badged, bool allWindows, QObject* parent)
    : QObject(parent),
      model_(model),
      clock_(platform.clock),
      scheduler_(platform.scheduler),
      badged_(badged),
      allWindows_(allWindows)
{
    model_.notificationCenter().observe(
        notification::taskbarRevealFinished, this, [this] { revealTrigger(); });
}

bool BadgeLightning::indicationEnabledSetting(const AppModel& model)
{
    return model.badgeIndicationEnabled();
}

void BadgeLightning::setBadged(bool badged)
{
    if (badged == badged_)
        return;
    badged_ = badged;
    // The new state is already stored here, so a badge that appears while the taskbar is hidden
    // does not strike now, but the next reveal finds it set and can.
    if (!badged || !model_.badgeIndicationNotify() || model_.taskbarIsHidden()
        || !indicationEnabledSetting(model_))
        return;
    strikeFromStyleCheck();
}

void BadgeLightning::revealTrigger()
{
    if (!badged_ || !indicationEnabledSetting(model_))
        return;
    strikeFromStyleCheck();
}

void BadgeLightning::strikeFromStyleCheck()
{
    const QString& style = model_.badgeIndicationStyle();
    if (style != u"lightning"_s && style != u"burst"_s && style != u"bounce"_s)
        return;
    if (allWindows_ && !model_.badgeIndicationAllWindows())
        return;
    const auto now = clock_.monotonicNow();
    // Both triggers share this time, so a badge and a reveal within one second give a single
    // strike. The style and all-windows refusals return earlier and do not use up that second.
    if (lastStrike_ && platform::toSeconds(now - *lastStrike_) <= 1.0)
        return;
    lastStrike_ = now;
    run(style);
}

void BadgeLightning::after(double seconds, std::function<void()> step)
{
    // Steps are never cancelled, but must not outlive the button.
    scheduler_.singleShot(platform::seconds(seconds), [self = QPointer(this), step = std::move(step)] {
        if (self) {
            step();
            // A step starts new animations, perhaps after the earlier ones have ended, so the
            // ticker has to be asked again.
            self->keepRepainting();
        }
    });
}

void BadgeLightning::run(const QString& style)
{
    const auto now = clock_.monotonicNow();
    if (style == u"bounce"_s) {
        const bool top = model_.taskbarLocation().startsWith(u"top"_s);
        bounce_.animate(top ? 8.0 : -8.0, now, 0.12, Curve::easeOut);
        after(0.12, [this] { bounce_.animate(0.0, clock_.monotonicNow(), 0, Curve::spring); });
    } else if (style == u"burst"_s) {
        flash_.animate(1.0, now, 0.09, Curve::easeOut);
        after(0.09, [this] { flash_.animate(0.0, clock_.monotonicNow(), 0.35, Curve::easeIn); });
    } else {
        scale_.set(0.92);
        struct Step {
            double delay, scale, flash, seconds;
        };
        // The steps swell and settle twice: the first pair ends at 0.20 s, the second starts at
        // 0.22 s and ends at 0.45 s.
        static constexpr Step steps[] = { { 0.00, 1.18, 0.45, 0.08 }, { 0.08, 1.00, 0.00, 0.12 },
            { 0.22, 1.12, 0.35, 0.07 }, { 0.29, 1.00, 0.00, 0.16 } };
        for (const Step& s : steps) {
            auto apply = [this, s] {
                const auto at = clock_.monotonicNow();
                scale_.animate(s.scale, at, s.seconds, Curve::easeOut);
                flash_.animate(s.flash, at, s.seconds, Curve::easeOut);
            };
            // The first step runs within this call, so the jump to 0.92 leads straight into the
            // swell to 1.18.
            if (s.delay == 0.0)
                apply();
            else
                after(s.delay, apply);
        }
    }
    keepRepainting();
}

void BadgeLightning::keepRepainting()
{
    repaint_.keepTicking(
        scheduler_, [this] { emit changed(); }, [this] { return isAnimating(); });
}

double BadgeLightning::scale() const
{
    return scale_.value(clock_.monotonicNow());
}

double BadgeLightning::flash() const
{
    return flash_.value(clock_.monotonicNow());
}

double BadgeLightning::bounceOffset() const
{
    return bounce_.value(clock_.monotonicNow());
}

bool BadgeLightning::isAnimating() const
{
    const auto now = clock_.monotonicNow();
    return scale_.isAnimating(now) || flash_.isAnimating(now) || bounce_.isAnimating(now);
}

} // namespace deze
