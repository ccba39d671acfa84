#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace deze::platform {
class Processes;
}

namespace deze::install {

// What a reset of the program's own privacy grants did.
struct DezePermissionResetResult {
    // The services that could not be reset, in the order tried ("Accessibility", "ScreenCapture"),
    // or the one line saying the bundle identifier is missing.
    QStringList failures;
    bool changedAny = false;

    friend bool operator==(const DezePermissionResetResult&, const DezePermissionResetResult&) = default;
};

// "/usr/bin/tccutil" with `arguments`: true only when it ran to its end with status 0 within
// 3.0 s; past that it is asked to end, and killed 0.5 s later. Blocks the calling thread.
bool runTCCUtil(platform::Processes& processes, const QStringList& arguments);

// Resets Accessibility, then Screen Recording, for `bundleID`. Blocks; runs on any thread.
DezePermissionResetResult resetPermissions(
    platform::Processes& processes, const std::optional<QString>& bundleID);

// The window's line for a finished reset that did not reset everything.
QString resetFailureMessage(const DezePermissionResetResult& result);

} // namespace deze::install
