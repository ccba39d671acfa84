#pragma once

#include "appearance/TaskbarPalette.h"
#include "model/AppModel.h"
#include "taskbar/effects/TaskbarRoutines.h"

namespace deze {

// The palette of every taskbar text and glyph, the one the Start Menu shares.
using TaskbarPalette = appearance::TaskbarPalette;

} // namespace deze
