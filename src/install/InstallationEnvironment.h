#pragma once

#include "install/InstallationHandoff.h"

#include <functional>

namespace deze::platform {
struct Platform;
}

namespace deze::install {

class InstalledCopies;

// The hand-over's environment of the running process: a start is a detached run of the bundle's
// executable, a running copy is found by its /proc/<pid>/exe inside a bundle, time is the
// monotonic clock and waits are the scheduler's.
DezeInstallationHandoff::Environment currentInstallationEnvironment(platform::Platform& platform,
    const InstalledCopies& copies, const QStringList& arguments, std::function<void()> quit,
    std::function<void(const QString& message)> fail);

} // namespace deze::install
