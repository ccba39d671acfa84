/*
 * Maps a range of doubles onto the integer positions of a Qt slider, with position 0 standing for
 * the minimum. Movement goes out as a double through valueMoved, while values set from code are
 * rounded to the nearest position and stay silent.
 */
#include "settings/views/DoubleSlider.h"

#include "settings/SettingsLog.h"
#include "shell/views/StatusPaintNote.h"

#include <algorithm>
#include <cmath>

namespace deze::settings {

using namespace Qt::StringLiterals;

namespace {
constexpr int continuousPositions = 10000;
}

DoubleSlider::DoubleSlider(double minimum, double maximum, double step, QWidget* parent)
    : QSlider(Qt::Horizontal, parent),
      minimum_(minimum),
      maximum_(maximum),
      step_(step > 0 ? step : (maximum - minimum) / continuousPositions)
{
    // With a range of 0 to 1, no step gives steps of 0.0001 and positions 0 to 10000; a step of
    // 0.25 gives positions 0 to 4.
    QSlider::setRange(0, static_cast<int>(std::lround((maximum_ - minimum_) / step_)));
    connect(this, &QSlider::valueChanged, this, [this] { emit valueMoved(value()); });
}

void DoubleSlider::paintEvent(QPaintEvent* event)
{
    QSlider::paintEvent(event);
    // Named after its row, which it lies in by its first painting; noted from the next one on.
    if (!noted_) {
        noted_ = true;
        shell::notePaintsOf(
            *this, lcSettings(), u"slider:"_s + (parentWidget() ? parentWidget()->objectName() : QString()));
        // One more paint is requested only when debug logging is on, so that there is a next
        // painting to note.
        if (lcSettings().isDebugEnabled())
            update();
    }
}

double DoubleSlider::value() const
{
    // The position count is rounded, so the last one can overshoot: 0 to 1 in steps of 0.4 has 3
    // positions, and 1.2 is cut to 1.
    return std::min(maximum_, minimum_ + QSlider::value() * step_);
}

void DoubleSlider::setValue(double value)
{
    // Blocks valueChanged too, and with it the valueMoved that the constructor's connection would
    // emit.
    const QSignalBlocker quiet(this);
    QSlider::setValue(
        static_cast<int>(std::lround((std::clamp(value, minimum_, maximum_) - minimum_) / step_)));
}

} // namespace deze::settings
