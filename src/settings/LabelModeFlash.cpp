/*
 * Plans a whole flash at once as single-shot timers at 0 to 1750 ms, each carrying the token of
 * its start.
 */
#include "settings/LabelModeFlash.h"

#include "settings/SettingsTabState.h"

#include <chrono>

namespace deze::settings {

void LabelModeFlash::start()
{
    const QUuid token = QUuid::createUuid();
    state_.labelModeHighlightToken = token;
    // Drops only timers that are done; pending ones of an older flash stay and end at the token
    // test.
    std::erase_if(steps_, [](const platform::ScopedTimer& step) { return !step.isActive(); });
    for (int index = 0; index < 8; ++index)
        steps_.emplace_back(scheduler_.singleShot(std::chrono::milliseconds(250 * index),
            [this, token, index] { labelModeHighlightStep(token, index); }));
}

void LabelModeFlash::labelModeHighlightStep(const QUuid& token, int index)
{
    if (state_.labelModeHighlightToken != token)
        return;
    // Step 7 is odd, so a completed flash ends unlit.
    const bool lit = index % 2 == 0;
    if (state_.labelModeHighlighted == lit)
        return;
    state_.labelModeHighlighted = lit;
    if (changed_)
        changed_();
}

} // namespace deze::settings
