#pragma once

#include "model/StateTypes.h"
#include "platform/Accessibility.h"

namespace deze::platform {
class DockBadges;
} // namespace deze::platform

namespace deze::tracking {

// The badged applications of the Dock, read through Accessibility. Every read that fails or gives
// another kind of value only skips that element; nothing is reported.

// The whole-tree walk: the element and its children down to depth 4, collecting application
// items with a non-blank status label (one entry per title, the first in walk order).
void scanDockItemBadges(platform::Accessibility& accessibility, const platform::AXElement& element,
    DockBadgeList& result, int depth);

// The Dock's lists only: the items of the "AXList" children of the Dock's element.
void scanDockListBadges(
    platform::Accessibility& accessibility, const platform::AXElement& dock, DockBadgeList& result);

// The scan the refresh runs: the whole tree (the setting "badgeScanScope" is "all") or the lists;
// empty when no Dock runs.
DockBadgeList scanDockBadges(platform::DockBadges& dock, bool wholeTree);

} // namespace deze::tracking
