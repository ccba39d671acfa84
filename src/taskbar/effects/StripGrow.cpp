/*
 * Each reveal tick drives one progress value from 0 to 1 and, by a timer, back to 0. Height and
 * side padding are both computed from that value at the current time, so they stay in step, and a
 * ticker emits the change signal while it moves.
 */
#include "taskbar/effects/StripGrow.h"

#include "model/AppModel.h"
#include "platform/Platform.h"
#include "taskbar/effects/RevealPulse.h"

using namespace Qt::StringLiterals;

namespace deze {

StripGrow::StripGrow(
    double height, RevealPulse& pulse, AppModel& model, platform::Platform& platform, QObject* parent)
    : QObject(parent), height_(height), model_(model), clock_(platform.clock), scheduler_(platform.scheduler)
{
    connect(&pulse, &RevealPulse::ticked, this, &StripGrow::grow);
    // Such a strip was not yet connected when the tick was emitted, so it catches up from the
    // stored time.
    if (pulse.at() && platform::toSeconds(clock_.monotonicNow() - *pulse.at()) < 0.5)
        grow();
}

bool StripGrow::effectsSetting(const AppModel& model)
{
    return model.stripVisualEffects();
}

void StripGrow::grow()
{
    if (!effectsSetting(model_) || model_.stripVisualEffect() != u"grow"_s)
        return;
    setGrown(true, 0.18, shell::AnimatedValue::Curve::easeOut);
    // Owned, so a strip that goes away never shrinks afterwards.
    shrink_ = scheduler_.singleShot(
        platform::seconds(0.22), [this] { setGrown(false, 0.38, shell::AnimatedValue::Curve::easeInOut); });
}

void StripGrow::setGrown(bool grown, double seconds, shell::AnimatedValue::Curve curve)
{
    grown_ = grown;
    progress_.animate(grown ? 1.0 : 0.0, clock_.monotonicNow(), seconds, curve);
    keepRepainting();
}

double StripGrow::height() const
{
    // At progress 1 a resting height of 4 becomes 12, while the side padding falls from 7 to 1.
    return height_ * (1.0 + 2.0 * progress_.value(clock_.monotonicNow()));
}

double StripGrow::sidePadding() const
{
    return 7.0 - 6.0 * progress_.value(clock_.monotonicNow());
}

bool StripGrow::isAnimating() const
{
    return progress_.isAnimating(clock_.monotonicNow());
}

void StripGrow::keepRepainting()
{
    repaint_.keepTicking(
        scheduler_, [this] { emit changed(); }, [this] { return isAnimating(); });
}

} // namespace deze
