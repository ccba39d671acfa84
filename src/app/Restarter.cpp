/*
 * Restarts the program by starting a second copy of its executable and then quitting this one. The
 * two copies share a timestamp in the user defaults: restartDeze writes it before the start, and
 * consumeRestartRecord and isWithinRestartWindow let the new copy judge it. The order of steps
 * matters, because a failed start must leave this copy running as before. askToRestart and
 * relaunch wrap restartDeze and turn its errors into an alert.
 */
#include "app/Restarter.h"

#include "BuildConfig.h"
#include "app/AppLog.h"
#include "app/VersionText.h"
#include "install/InstalledCopies.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/Dock.h"
#include "platform/InstanceChannel.h"
#include "platform/Processes.h"
#include "platform/SystemInfo.h"
#include "shell/Alerts.h"

namespace deze::app {

QString message(RestartError error)
{
    switch (error) {
    case RestartError::NoExecutable:
        return QStringLiteral("The current executable is not running from an application bundle.");
    case RestartError::StartFailed:
        return QStringLiteral("The new instance of Deze could not be started.");
    }
    // Reached just for a value outside the enumerators; without a default case, compilers can warn
    // when a new error has no text.
    return {};
}

Restarter::Restarter(platform::Platform& platform, Program& program) : platform_(platform), program_(program)
{ }

platform::DefaultsDomain& Restarter::domain()
{
    return platform_.defaults.domain(QString::fromLatin1(build::bundleIdentifier));
}

std::expected<void, RestartError> Restarter::restartDeze(bool restartProgram, bool restartDock)
{
    // A Dock that does not restart is logged and no more, so the program's own restart still goes
    // ahead.
    if (restartDock && !platform_.dock.restart())
        qCInfo(lcApp) << "no Dock to restart on this desktop";
    if (!restartProgram)
        return {};
    const QString executable = platform_.processes.ownExecutable();
    // Checked before anything is saved or recorded, so this failure leaves nothing to undo.
    if (executable.isEmpty())
        return std::unexpected(RestartError::NoExecutable);

    program_.saveStateForRestart();
    // The record is written and synchronised before the start, since the new process may read it
    // at once.
    auto& defaults = domain();
    (void)defaults.setValue(restartTimestampKey, platform_.clock.secondsSince1970());
    (void)defaults.synchronize();
    // The new instance must find the channel free.
    const bool wasPrimary = platform_.instanceChannel.isPrimary();
    platform_.instanceChannel.resign();
    if (!platform_.processes.startDetached(executable, {})) {
        qCWarning(lcApp).noquote() << "could not start" << executable;
        // A record left behind would exempt an unrelated start within the next 15 seconds.
        defaults.remove(restartTimestampKey);
        (void)defaults.synchronize();
        // The channel is taken back only if this copy held it before; a copy that was not primary
        // must not become so through a failed restart.
        if (wasPrimary)
            (void)platform_.instanceChannel.becomePrimary();
        return std::unexpected(RestartError::StartFailed);
    }
    // Quitting comes last, once the new copy has started, so a failure never leaves the user with
    // none.
    program_.quit();
    return {};
}

namespace {

void reportRestartFailure(RestartError error, shell::Alerts& alerts)
{
    shell::Alert failure;
    failure.style = shell::AlertStyle::Warning;
    failure.messageText = QStringLiteral("Unable to Restart Deze");
    failure.informativeText = message(error);
    failure.buttons = { QStringLiteral("OK") };
    alerts.presentTaskbarAlert(failure, 0.5);
}

} // namespace

bool Restarter::askToRestart(shell::Alerts& alerts)
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Informational;
    alert.messageText = QStringLiteral("Restart Deze?");
    alert.informativeText = QStringLiteral("Deze ") + displayVersionText() + QStringLiteral("  •  Build ")
        + install::buildOfExecutable(platform_.processes.ownExecutable()) + QStringLiteral("\n\nDo you want to restart Deze?");
    alert.buttons = { QStringLiteral("OK"), QStringLiteral("Cancel") };
    // Where there is no Dock its box stays, unticked and disabled.
    const bool hasDock = platform_.systemInfo.hasFeature(platform::DesktopFeature::DockRestart);
    alert.checkBoxes = { { QStringLiteral("Restart Deze"), true },
        { QStringLiteral("Restart MacOS Dock"), hasDock, hasDock } };
    const shell::AlertAnswer answer = alerts.presentTaskbarAlert(alert, 0.5);
    if (answer.response != shell::alertFirstButton)
        return false;
    // A missing answer counts as ticked: with no check box values returned, the program restarts,
    // and the Dock too where there is one.
    const bool program = answer.checkBoxes.size() > 0 ? answer.checkBoxes[0] : true;
    const bool dock = hasDock && (answer.checkBoxes.size() > 1 ? answer.checkBoxes[1] : true);
    auto done = restartDeze(program, dock);
    if (!done) {
        reportRestartFailure(done.error(), alerts);
        return false;
    }
    // Restarting the Dock alone succeeds but answers false, because this program keeps running.
    return program;
}

bool Restarter::relaunch(shell::Alerts& alerts)
{
    auto done = restartDeze(true, false);
    if (!done)
        reportRestartFailure(done.error(), alerts);
    return done.has_value();
}

std::optional<double> Restarter::consumeRestartRecord()
{
    auto& defaults = domain();
    if (!defaults.contains(restartTimestampKey))
        return std::nullopt;
    const auto recorded = defaults.doubleValue(restartTimestampKey);
    // Removed whatever it held, so one record serves one start and an unreadable value does not
    // linger.
    defaults.remove(restartTimestampKey);
    (void)defaults.synchronize();
    return recorded;
}

bool Restarter::isWithinRestartWindow(std::optional<double> recordedAt, double now)
{
    if (!recordedAt)
        return false;
    const double age = now - *recordedAt;
    // With a record at 100, a start at 115 passes (age 15) and one at 115.5 does not. A start at
    // 99 gives age -1, as after the clock was set back, and is refused too.
    return age >= 0.0 && age <= restartWindowSeconds;
}

} // namespace deze::app
