/*
 * Compares the system's major version with the one the build was made for and warns the user when
 * they differ. The comparison is a separate function without side effects; the other one asks the
 * system, logs or alerts, and returns the outcome.
 */
#include "app/VersionCheck.h"

#include "app/AppLog.h"
#include "platform/SystemInfo.h"
#include "shell/Alerts.h"

namespace deze::app {

VersionCheckOutcome compareMajorVersions(std::optional<int> running, int builtFor)
{
    // A missing version is not a mismatch: no value gives Unknown, while 12 against a build for 13
    // gives Differs.
    if (!running)
        return VersionCheckOutcome::Unknown;
    return *running == builtFor ? VersionCheckOutcome::Matches : VersionCheckOutcome::Differs;
}

VersionCheckOutcome runVersionCheck(const platform::SystemInfo& system, shell::Alerts& alerts, int builtFor)
{
    const auto running = system.platformMajorVersion();
    const auto outcome = compareMajorVersions(running, builtFor);
    if (outcome == VersionCheckOutcome::Unknown)
        qCInfo(lcApp) << "the system names no major version; version check skipped";
    // Past this point `running` has a value, because Differs comes only from comparing one. The
    // text below relies on that.
    if (outcome != VersionCheckOutcome::Differs)
        return outcome;
    const QString name
        = system.platformName().isEmpty() ? QStringLiteral("this system") : system.platformName();
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = QStringLiteral("System Version Mismatch");
    alert.informativeText
        = QStringLiteral("This copy of Deze was built for major version %1, but %2 is major "
                         "version %3. Some features may not work as expected.")
              .arg(builtFor)
              .arg(name)
              .arg(*running);
    alert.buttons = { QStringLiteral("OK") };
    alerts.presentTaskbarAlert(alert, 0.5);
    return outcome;
}

} // namespace deze::app
