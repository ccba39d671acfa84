#pragma once

#include "model/AppModel.h"
#include "taskbar/effects/TaskbarRoutines.h"
#include "taskbar/view/TaskbarPalette.h"

namespace deze {

// The colour of every taskbar text and glyph (one palette for the whole taskbar).
using TaskbarPalette = taskbar::TaskbarPalette;

} // namespace deze
