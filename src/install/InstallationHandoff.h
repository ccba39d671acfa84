#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace deze::install::DezeInstallationHandoff {

// A running copy of the program as the hand-over sees it.
struct Application {
    qint32 pid = 0;
    QString url; // its bundle, links resolved
    std::optional<QString> bundleID;
};

// Everything the hand-over asks of the system, so the logic can be driven by a script.
struct Environment {
    using OpenCompletion = std::function<void(std::optional<Application>, std::optional<QString> error)>;

    QString currentURL; // the running bundle, links resolved
    qint32 currentPID = 0;
    std::optional<QString> bundleID;
    QString build;
    QStringList arguments; // the executable first
    QString applicationsDirectory;
    // macOS's Launch Services start the copy (its failures are named after macOS); elsewhere the
    // program starts it itself.
    bool launchServices = true;
    // The running application with that identifier; nothing when gone or outside a bundle.
    std::function<std::optional<Application>(qint32 pid)> lookup;
    std::function<std::optional<QString>(const QString& bundle)> copiedBuild;
    // Starts a new instance of the bundle; the completion runs later, on the main thread.
    std::function<void(const QString& bundle, const QStringList& arguments, OpenCompletion completion)> open;
    // Flushes the defaults and ends the process with status 0.
    std::function<void()> quit;
    // The installation failure alert with the message as its detail.
    std::function<void(const QString& message)> fail;
    std::function<double()> uptime; // seconds, monotonic
    std::function<void(double delaySeconds, std::function<void()> block)> schedule;
};

inline const QString handoffFlag = QStringLiteral("--deze-install-handoff");
inline constexpr double launchConfirmationSeconds = 30.0;
inline constexpr double waitForInstallerSeconds = 10.0;
inline constexpr double waitStepSeconds = 0.1;

// A decimal 32-bit process identifier of at least 1: an optional sign, digits only, no overflow.
std::optional<qint32> parseProcessId(const QString& text);

// Links resolved where the path exists, else the path cleaned.
QString resolvedPath(const QString& path);

// Starts the installed copy at `target` with the hand-over flag and quits this one, once the
// start is confirmed, refused or not answered within 30 s.
void launchInstalledCopy(const QString& target, const Environment& environment);

// False when there is no valid hand-over to wait for (the start-up then goes on at once); true
// when it waits for the installing copy to exit, then runs `continuation` once, or fails and
// quits after 10 s.
bool handleHandoff(const Environment& environment, std::function<void()> continuation);

} // namespace deze::install::DezeInstallationHandoff
