/*
 * Each step sets the light from its number and schedules the next through one shared timer member.
 */
#include "startmenu/StartMenuBlink.h"

namespace deze::startmenu {

void StartMenuBlink::start()
{
    timer_ = scheduler_.singleShot(platform::Duration::zero(), [this] { step(0); });
}

void StartMenuBlink::step(int k)
{
    // Even steps light, so step 7, the last, unlights.
    light_(k % 2 == 0);
    if (k + 1 < steps)
        timer_ = scheduler_.singleShot(stepInterval, [this, k] { step(k + 1); });
}

} // namespace deze::startmenu
