#pragma once

#include "platform/InstalledApplications.h"

#include <atomic>

namespace deze::sim {

// The applications a test installs; each scan is counted.
class SimInstalledApplications final : public platform::InstalledApplications {
public:
    QList<platform::InstalledApplication> scan() override
    {
        ++scans;
        return applications;
    }

    QList<platform::InstalledApplication> applications;
    std::atomic<int> scans = 0;
};

} // namespace deze::sim
