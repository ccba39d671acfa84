#pragma once

#include "platform/Defaults.h"
#include "platform/Platform.h"

#include <QString>

#include <expected>
#include <optional>

namespace deze::shell {
class Alerts;
}

namespace deze::app {


enum class RestartError {
    NoExecutable, // the program cannot find its own executable to start again
    StartFailed,
};

QString message(RestartError error);

// The program's restart: records the time, starts a new instance of its own executable and quits
// the ordinary way. The new instance finds the record (at most 15 s old), removes it and skips the
// single-instance check; it never ends this one.
class Restarter {
public:
    // What the restart asks of the program around it.
    class Program {
    public:
        virtual ~Program() = default;
        // The settings and the workspace backup, before the new copy starts.
        virtual void saveStateForRestart() = 0;
        // The ordinary quit path.
        virtual void quit() = 0;
    };

    static inline const QString restartTimestampKey = QStringLiteral("dezeIntentionalRestartTimestamp");
    static constexpr double restartWindowSeconds = 15.0;

    Restarter(platform::Platform& platform, Program& program);

    // Restarts the program when `restartProgram`; the Dock restart has nothing to act on here.
    std::expected<void, RestartError> restartDeze(bool restartProgram, bool restartDock);

    // "Restart Deze?" with its two check boxes; restarts on "OK". Answers whether it restarted.
    bool askToRestart(shell::Alerts& alerts);
    // Restarts the program alone; when the new copy cannot start, "Unable to Restart Deze" is
    // shown and this one stays running. Answers whether it restarted.
    bool relaunch(shell::Alerts& alerts);

    // Reads and removes the restart record (whatever it holds) and synchronises; the time when it
    // was a number.
    std::optional<double> consumeRestartRecord();
    // Whether a record of `recordedAt` exempts a start at `now` (0 to 15 s, both ends included).
    static bool isWithinRestartWindow(std::optional<double> recordedAt, double now);

private:
    platform::DefaultsDomain& domain();
    platform::Platform& platform_;
    Program& program_;
};

} // namespace deze::app
