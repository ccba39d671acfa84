#pragma once

#include "platform/Clock.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <expected>
#include <functional>
#include <memory>
#include <optional>

namespace deze::platform {

// One program run with an argument list. There is no shell: an argument is never re-parsed.
struct ProcessRequest {
    QString program;
    QStringList arguments;
    QString workingDirectory; // empty: the program's own
    QMap<QString, QString> environmentOverrides; // added to (or replacing in) the inherited environment
    QByteArray standardInput;
    Duration timeout = Duration::zero(); // zero: no limit
    Duration terminateGrace = seconds(0.25); // after SIGTERM at the time-out, SIGKILL follows this late
    bool captureStandardError = false; // otherwise it goes to the null device
};

struct ProcessResult {
    enum class Status {
        Exited, // ran to its end; see exitCode
        FailedToStart, // not found, not executable
        TimedOut, // stopped by us at the time-out
        Crashed, // ended by a signal we did not send
    };

    Status status = Status::FailedToStart;
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;

    bool succeeded() const { return status == Status::Exited && exitCode == 0; }
};

enum class ProcessSignal {
    Terminate, // SIGTERM: the process may still tidy up
    Kill, // SIGKILL
};

class ProcessControl {
public:
    virtual ~ProcessControl() = default;
    virtual bool isRunning() const = 0;
    // SIGTERM now, SIGKILL after the request's grace.
    virtual void terminate() = 0;
};

class ProcessHandle {
public:
    ProcessHandle() = default;
    explicit ProcessHandle(std::weak_ptr<ProcessControl> control) : control_(std::move(control)) { }
    bool isRunning() const
    {
        auto c = control_.lock();
        return c && c->isRunning();
    }
    void terminate()
    {
        if (auto c = control_.lock())
            c->terminate();
    }

private:
    std::weak_ptr<ProcessControl> control_;
};

// A run whose output is read while it runs: the child gets exactly this environment, and its
// standard output and error share one channel, so the two arrive interleaved as written.
struct StreamRequest {
    QString program;
    QStringList arguments;
    QMap<QString, QString> environment;
    QString workingDirectory; // empty: the program's own
};

struct StreamEnd {
    // The exit code, or the number of the signal that ended the run.
    int status = 0;
    bool signalled = false;
};

class StreamControl {
public:
    virtual ~StreamControl() = default;
    virtual bool isRunning() const = 0;
    // SIGTERM to the run's whole process group (the child leads one), so its children stop too.
    virtual void stop() = 0;
};

class StreamHandle {
public:
    StreamHandle() = default;
    explicit StreamHandle(std::weak_ptr<StreamControl> control) : control_(std::move(control)) { }
    bool isRunning() const
    {
        auto c = control_.lock();
        return c && c->isRunning();
    }
    void stop()
    {
        if (auto c = control_.lock())
            c->stop();
    }

private:
    std::weak_ptr<StreamControl> control_;
};

class Processes {
public:
    virtual ~Processes() = default;

    // Starts the run; `done` gets the result on the main thread, always exactly once.
    virtual ProcessHandle start(ProcessRequest request, std::function<void(const ProcessResult&)> done) = 0;

    // Runs to the end or the time-out, blocking the calling thread. For short tools only: never on
    // the main thread without a time-out.
    virtual ProcessResult run(const ProcessRequest& request) = 0;

    // Starts a run whose output reaches `output` on the main thread chunk by chunk as it arrives;
    // `ended` follows once, after the last chunk. A program that cannot be started fails here, with
    // the reason, and neither callback is ever called.
    virtual std::expected<StreamHandle, QString> stream(StreamRequest request,
        std::function<void(const QByteArray&)> output, std::function<void(const StreamEnd&)> ended)
        = 0;
    // The environment this program was started with.
    virtual QMap<QString, QString> environment() const = 0;

    // Starts a program that outlives us (a new instance of the program, a file opener).
    // `processId`, when given, gets the new process's identifier.
    virtual bool startDetached(const QString& program, const QStringList& arguments,
        const QString& workingDirectory = {}, qint64* processId = nullptr)
        = 0;
    // The file a process of this user runs, links resolved; empty when it is gone or not ours.
    virtual QString executableOf(qint64 pid) const = 0;

    // This process's own executable and identifier.
    virtual QString ownExecutable() const = 0;
    virtual qint64 ownProcessId() const = 0;

    // Whether a process exists, also one we may not signal; an identifier below 1 never does.
    virtual bool processExists(qint64 pid) const = 0;
    // When a process started, comparable only with another answer for the same pid: a pid that
    // ended and was given to a new process answers differently. Nothing when it does not exist.
    virtual std::optional<qint64> processStartTime(qint64 pid) const = 0;
    // Sends the signal to a process of this user other than this one; false when it was not sent.
    virtual bool sendSignal(qint64 pid, ProcessSignal signal) = 0;
};

} // namespace deze::platform
