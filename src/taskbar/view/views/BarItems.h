#pragma once

#include "taskbar/BarItem.h"

namespace deze::taskbar {

// The items of the bar's own row, in row order.
BarItemList barItems();

} // namespace deze::taskbar
