/*
 * Runs the macOS privacy tool once per service, gathers which resets failed, and turns that result
 * into a line of text for the user.
 */
#include "install/DezePermissionReset.h"

#include "platform/Processes.h"

namespace deze::install {

bool runTCCUtil(platform::Processes& processes, const QStringList& arguments)
{
    platform::ProcessRequest request;
    request.program = QStringLiteral("/usr/bin/tccutil");
    request.arguments = arguments;
    request.timeout = platform::seconds(3.0);
    request.terminateGrace = platform::seconds(0.5);
    return processes.run(request).succeeded();
}

DezePermissionResetResult resetPermissions(
    platform::Processes& processes, const std::optional<QString>& bundleID)
{
    // Without a bundle identifier tccutil resets a service for every application, so a missing or
    // empty one ends here before a process is started.
    if (!bundleID || bundleID->isEmpty())
        return { { QStringLiteral("The running application's bundle identifier is missing.") }, false };
    DezePermissionResetResult result;
    for (const QString& service : { QStringLiteral("Accessibility"), QStringLiteral("ScreenCapture") }) {
        // One failure does not stop the other: if just ScreenCapture fails, changedAny is true and
        // failures holds that one name.
        if (runTCCUtil(processes, { QStringLiteral("reset"), service, *bundleID }))
            result.changedAny = true;
        else
            result.failures.append(service);
    }
    return result;
}

QString resetFailureMessage(const DezePermissionResetResult& result)
{
    return QStringLiteral("Could not reset: ") + result.failures.join(QStringLiteral(", "))
        + QStringLiteral(". No success is assumed.")
        + (result.changedAny ? QStringLiteral(" Restart Deze to refresh the permission state.")
                             : QStringLiteral(" You can retry or cancel."));
}

} // namespace deze::install
