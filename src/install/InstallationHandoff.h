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

// The running copy as the hand-over sees it.
struct Environment {
    QString currentURL; // the running bundle, links resolved
    qint32 currentPID = 0;
    std::optional<QString> bundleID;
    QString build;
    QStringList arguments; // the executable first
    QString applicationsDirectory;
    // macOS's Launch Services start the copy (its failures are named after macOS); elsewhere the
    // program starts it itself.
    bool launchServices = true;
};

// What the hand-over asks of the system, so the logic can be driven by a script. It outlives the
// hand-over's waits.
class System {
public:
    using OpenCompletion = std::function<void(std::optional<Application>, std::optional<QString> error)>;

    virtual ~System() = default;

    // The running application with that identifier; nothing when gone or outside a bundle.
    virtual std::optional<Application> lookup(qint32 pid) = 0;
    virtual std::optional<QString> copiedBuild(const QString& bundle) = 0;
    // Starts a new instance of the bundle; the completion runs later, on the main thread.
    virtual void open(const QString& bundle, const QStringList& arguments, OpenCompletion completion) = 0;
    // Flushes the defaults and ends the process with status 0.
    virtual void quit() = 0;
    // The installation failure alert with the message as its detail.
    virtual void fail(const QString& message) = 0;
    // Seconds, monotonic.
    virtual double uptime() = 0;
    virtual void schedule(double delaySeconds, std::function<void()> block) = 0;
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
void launchInstalledCopy(const QString& target, const Environment& environment, System& system);

// False when there is no valid hand-over to wait for (the start-up then goes on at once); true
// when it waits for the installing copy to exit, then runs `continuation` once, or fails and
// quits after 10 s.
bool handleHandoff(const Environment& environment, System& system, std::function<void()> continuation);

} // namespace deze::install::DezeInstallationHandoff
