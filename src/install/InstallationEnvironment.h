#pragma once

#include "install/InstallationHandoff.h"
#include "platform/Scheduler.h"

#include <vector>

namespace deze::platform {
struct Platform;
}
namespace deze::shell {
class Alerts;
class Requests;
} // namespace deze::shell

namespace deze::install {

class InstalledCopies;

// The running process as the hand-over sees it: the running copy, its build and its arguments.
DezeInstallationHandoff::Environment currentInstallationEnvironment(
    platform::Platform& platform, const InstalledCopies& copies, const QStringList& arguments);

// The hand-over's system of the running process: a start is a detached run of the bundle's
// executable, a running copy is found by its /proc/<pid>/exe inside a bundle, time is the
// monotonic clock and waits are the scheduler's, kept no longer than this. It quits through the
// program's requests and tells of a failure with the installation failure alert.
class RunningInstallationSystem final : public DezeInstallationHandoff::System {
public:
    RunningInstallationSystem(platform::Platform& platform, shell::Alerts& alerts, shell::Requests& requests)
        : platform_(platform), alerts_(alerts), requests_(requests)
    { }

    std::optional<DezeInstallationHandoff::Application> lookup(qint32 pid) override;
    std::optional<QString> copiedBuild(const QString& bundle) override;
    void open(const QString& bundle, const QStringList& arguments, OpenCompletion completion) override;
    void quit() override;
    void fail(const QString& message) override;
    double uptime() override;
    void schedule(double delaySeconds, std::function<void()> block) override;

private:
    platform::Platform& platform_;
    shell::Alerts& alerts_;
    shell::Requests& requests_;
    std::vector<platform::ScopedTimer> waits_;
};

} // namespace deze::install
