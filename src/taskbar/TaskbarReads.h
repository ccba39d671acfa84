#pragma once

#include "model/ModelReads.h"

namespace deze::taskbar {

// What the bar reads of the model: its row settings and plan, its rows and tabs, the reads of
// every item of its row (`BarItem::reads`) and its own drawing. The bar plans again for these and
// for nothing else; the magnifier's copies, drawn from the bar's items, follow them too.
// Made where the items are listed (view/views/BarItems.cpp).
const ModelReads& taskbarReads();

} // namespace deze::taskbar
