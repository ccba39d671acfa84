#pragma once

#include <optional>

namespace deze::platform {
class SystemInfo;
}

namespace deze::shell {
class Alerts;
}

namespace deze::app {


enum class VersionCheckOutcome {
    Matches,
    Differs, // the user is told; the start goes on
    Unknown, // the system names no version: nothing to compare
};

VersionCheckOutcome compareMajorVersions(std::optional<int> running, int builtFor);

// The start-up's check of the system's major version against the one the build was made for.
VersionCheckOutcome runVersionCheck(const platform::SystemInfo& system, shell::Alerts& alerts, int builtFor);

} // namespace deze::app
