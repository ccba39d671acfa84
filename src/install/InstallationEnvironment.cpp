/*
 * Builds the set of values and callbacks through which the hand-over sees the running process.
 * Facts about this copy are read once, here, while lookups, launches, the clock and timers stay
 * callbacks into the platform. Those callbacks hold references, so the platform has to outlive the
 * environment and its copies.
 */
#include "install/InstallationEnvironment.h"

#include "install/InstallToApplications.h"
#include "install/InstalledCopies.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Processes.h"
#include "platform/Scheduler.h"
#include "platform/SystemInfo.h"

#include <chrono>

using namespace Qt::StringLiterals;

namespace deze::install {

DezeInstallationHandoff::Environment currentInstallationEnvironment(platform::Platform& platform,
    const InstalledCopies& copies, const QStringList& arguments, std::function<void()> quit,
    std::function<void(const QString& message)> fail)
{
    using DezeInstallationHandoff::Application;
    using DezeInstallationHandoff::resolvedPath;
    DezeInstallationHandoff::Environment environment;
    environment.currentURL = copies.runningCopyPath().value_or(QString());
    environment.currentPID = static_cast<qint32>(platform.processes.ownProcessId());
    // Without a bundle the path is empty and the identifier stays unset.
    if (!environment.currentURL.isEmpty())
        environment.bundleID = bundleIdentifierOfCopy(environment.currentURL);
    environment.build = copies.currentBuild();
    environment.arguments = arguments;
    environment.applicationsDirectory = platform.paths.applications();
    environment.launchServices = platform.systemInfo.hasFeature(platform::DesktopFeature::MacOSServices);

    // Goes from a process id to the bundle its executable lies in; a process that runs from no
    // bundle gives nothing. The path is resolved first, so that it can be compared with other
    // resolved paths, and the identifier is read from that bundle.
    auto lookup = [&processes = platform.processes](qint32 pid) -> std::optional<Application> {
        const auto bundle = bundleOfExecutable(processes.executableOf(pid));
        if (!bundle)
            return std::nullopt;
        const QString url = resolvedPath(*bundle);
        return Application { .pid = pid, .url = url, .bundleID = bundleIdentifierOfCopy(url) };
    };
    environment.lookup = lookup;
    environment.copiedBuild = [](const QString& bundle) { return readBundleBuild(bundle); };
    environment.open = [&platform, lookup](const QString& bundle, const QStringList& args,
                           DezeInstallationHandoff::Environment::OpenCompletion completion) {
        // Filled in by startDetached and used only when the start succeeded. If the new process
        // has already ended by the time of the lookup, `completion` may get neither an application
        // nor a message.
        qint64 pid = 0;
        const bool started = platform.processes.startDetached(executableOfCopy(bundle), args, {}, &pid);
        // The answer comes a turn later, as the platform's would.
        platform.scheduler.post([started, pid, bundle, lookup, completion = std::move(completion)] {
            if (!started)
                completion(std::nullopt, u"The installed copy at "_s + bundle + u" could not be started."_s);
            else
                completion(lookup(static_cast<qint32>(pid)), std::nullopt);
        });
    };
    environment.quit = std::move(quit);
    environment.fail = std::move(fail);
    // Seconds with a fraction, so 1500 ms reads as 1.5. The clock is monotonic: setting the system
    // time does not disturb intervals measured with it.
    environment.uptime = [&clock = platform.clock] {
        return std::chrono::duration<double>(clock.monotonicNow().time_since_epoch()).count();
    };
    environment.schedule = [&scheduler = platform.scheduler](double delay, std::function<void()> block) {
        (void)scheduler.singleShot(platform::seconds(delay), std::move(block));
    };
    return environment;
}

} // namespace deze::install
