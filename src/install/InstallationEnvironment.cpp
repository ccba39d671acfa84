#include "install/InstallationEnvironment.h"

#include "install/InstallToApplications.h"
#include "install/InstalledCopies.h"
#include "install/InstallerPrompts.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Processes.h"
#include "platform/SystemInfo.h"
#include "shell/Requests.h"

#include <chrono>

using namespace Qt::StringLiterals;

namespace deze::install {

using DezeInstallationHandoff::Application;
using DezeInstallationHandoff::resolvedPath;

DezeInstallationHandoff::Environment currentInstallationEnvironment(
    platform::Platform& platform, const InstalledCopies& copies, const QStringList& arguments)
{
    DezeInstallationHandoff::Environment environment;
    environment.currentURL = copies.runningCopyPath().value_or(QString());
    environment.currentPID = static_cast<qint32>(platform.processes.ownProcessId());
    if (!environment.currentURL.isEmpty())
        environment.bundleID = bundleIdentifierOfCopy(environment.currentURL);
    environment.build = copies.currentBuild();
    environment.arguments = arguments;
    environment.applicationsDirectory = platform.paths.applications();
    environment.launchServices = platform.systemInfo.hasFeature(platform::DesktopFeature::MacOSServices);
    return environment;
}

std::optional<Application> RunningInstallationSystem::lookup(qint32 pid)
{
    const auto bundle = bundleOfExecutable(platform_.processes.executableOf(pid));
    if (!bundle)
        return std::nullopt;
    const QString url = resolvedPath(*bundle);
    return Application { .pid = pid, .url = url, .bundleID = bundleIdentifierOfCopy(url) };
}

std::optional<QString> RunningInstallationSystem::copiedBuild(const QString& bundle)
{
    return readBundleBuild(bundle);
}

void RunningInstallationSystem::open(
    const QString& bundle, const QStringList& arguments, OpenCompletion completion)
{
    qint64 pid = 0;
    const bool started = platform_.processes.startDetached(executableOfCopy(bundle), arguments, {}, &pid);
    // The answer comes a turn later, as the platform's would.
    schedule(0.0, [this, started, pid, bundle, completion = std::move(completion)] {
        if (!started)
            completion(std::nullopt, u"The installed copy at "_s + bundle + u" could not be started."_s);
        else
            completion(lookup(static_cast<qint32>(pid)), std::nullopt);
    });
}

void RunningInstallationSystem::quit()
{
    requests_.quit();
}

void RunningInstallationSystem::fail(const QString& message)
{
    InstallerPrompts::showInstallFailure(alerts_, requests_, message);
}

double RunningInstallationSystem::uptime()
{
    return std::chrono::duration<double>(platform_.clock.monotonicNow().time_since_epoch()).count();
}

void RunningInstallationSystem::schedule(double delaySeconds, std::function<void()> block)
{
    waits_.push_back(platform_.scheduler.singleShot(platform::seconds(delaySeconds), std::move(block)));
}

} // namespace deze::install
