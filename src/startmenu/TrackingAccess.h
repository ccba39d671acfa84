#pragma once

#include <functional>

namespace deze::tracking {
class Tracking;
}

namespace deze::startmenu {

// Window tracking comes after the Start Menu in start-up: the access gives it once it exists and
// nothing before (an action that needs it then does nothing).
using TrackingAccess = std::function<tracking::Tracking*()>;

} // namespace deze::startmenu
