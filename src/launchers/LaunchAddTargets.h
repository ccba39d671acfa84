#pragma once

namespace deze::launchers {

// Where newly added items go: the Quickly Launch row, the favorites, or both.
struct LaunchAddTargets {
    bool quicklyLaunch = true;
    bool favorites = true;
    friend bool operator==(const LaunchAddTargets&, const LaunchAddTargets&) = default;
};

} // namespace deze::launchers
