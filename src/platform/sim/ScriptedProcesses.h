#pragma once

#include "platform/Processes.h"
#include "platform/Scheduler.h"

#include <map>
#include <vector>

namespace deze::sim {

// Processes that never run: each program answers from a script, after a scripted time on the
// manual clock. Every request is recorded for tests to inspect.
class ScriptedProcesses final : public platform::Processes {
public:
    struct Reply {
        platform::ProcessResult result;
        platform::Duration takes = platform::Duration::zero(); // past the request's time-out: TimedOut
    };
    using Handler = std::function<Reply(const platform::ProcessRequest&)>;

    struct Detached {
        QString program;
        QStringList arguments;
        QString workingDirectory;
    };

    // A streamed run, told on the manual clock: each chunk after its delay (from the one before),
    // then the end. A run told to wait for a stop runs until it gets one.
    struct StreamScript {
        struct Chunk {
            platform::Duration after = platform::Duration::zero();
            QByteArray bytes;
        };
        std::vector<Chunk> chunks;
        platform::Duration endsAfter = platform::Duration::zero(); // after the last chunk
        platform::StreamEnd end;
        bool waitsForStop = false;
        QString failsToStart; // not empty: the reason the start fails
    };

    explicit ScriptedProcesses(platform::Scheduler& scheduler) : scheduler_(scheduler) { }

    // Answers for a program, matched by its full path or its file name. Unscripted programs fail
    // to start.
    void on(const QString& program, Handler handler) { handlers_[program] = std::move(handler); }
    static Handler exits(int code, QByteArray output = {}, platform::Duration takes = {});

    // Scripts a streamed program, matched like on(); an unscripted one fails to start.
    void onStream(const QString& program, StreamScript script)
    {
        streamScripts_[program] = std::move(script);
    }
    const std::vector<platform::StreamRequest>& streamRequests() const { return streamRequests_; }
    // How many stops reached a run that was still going.
    int stopsSent() const { return stopsSent_; }
    void setEnvironment(QMap<QString, QString> environment) { environment_ = std::move(environment); }

    const std::vector<platform::ProcessRequest>& requests() const { return requests_; }
    const std::vector<Detached>& detached() const { return detached_; }
    void setDetachedFails(bool fails) { detachedFails_ = fails; }
    // A program that is not installed: starting it detached fails.
    void setMissing(const QString& program) { missing_.push_back(program); }

    platform::ProcessHandle start(
        platform::ProcessRequest request, std::function<void(const platform::ProcessResult&)> done) override;
    platform::ProcessResult run(const platform::ProcessRequest& request) override;
    std::expected<platform::StreamHandle, QString> stream(platform::StreamRequest request,
        std::function<void(const QByteArray&)> output,
        std::function<void(const platform::StreamEnd&)> ended) override;
    QMap<QString, QString> environment() const override { return environment_; }
    bool startDetached(const QString& program, const QStringList& arguments, const QString& workingDirectory,
        qint64* processId) override;
    QString executableOf(qint64 pid) const override;
    // Each detached start that succeeds gets the next identifier from this one on.
    void setNextDetachedProcessId(qint64 pid) { nextDetachedPid_ = pid; }
    // What a process runs, for executableOf.
    void setExecutable(qint64 pid, const QString& executable) { executables_[pid] = executable; }
    QString ownExecutable() const override { return QStringLiteral("/opt/deze/bin/deze"); }
    qint64 ownProcessId() const override { return 4242; }

    // Other processes of the desktop, for the signals a test expects to be sent.
    struct OtherProcess {
        bool endsOnTerminate = true; // SIGTERM ends it; SIGKILL always does unless `unkillable`
        bool unkillable = false;
        qint64 started = 1; // its start time; a reused pid gets another
        std::function<void()> whenEnded; // runs when a signal ends it
    };
    void addProcess(qint64 pid) { others_[pid] = OtherProcess(); }
    void addProcess(qint64 pid, OtherProcess behaviour) { others_[pid] = behaviour; }
    // The process ended by itself.
    void endProcess(qint64 pid) { others_.erase(pid); }
    struct Signalled {
        qint64 pid = 0;
        platform::ProcessSignal signal = platform::ProcessSignal::Terminate;
    };
    const std::vector<Signalled>& signalsSent() const { return signalsSent_; }

    bool processExists(qint64 pid) const override;
    std::optional<qint64> processStartTime(qint64 pid) const override;
    bool sendSignal(qint64 pid, platform::ProcessSignal signal) override;

private:
    class Run;
    class Stream;
    Reply answer(const platform::ProcessRequest& request) const;

    platform::Scheduler& scheduler_;
    std::map<QString, Handler> handlers_;
    std::vector<platform::ProcessRequest> requests_;
    std::vector<Detached> detached_;
    std::vector<std::shared_ptr<Run>> runs_;
    bool detachedFails_ = false;
    QStringList missing_;
    std::map<qint64, OtherProcess> others_;
    std::vector<Signalled> signalsSent_;
    std::map<QString, StreamScript> streamScripts_;
    std::vector<platform::StreamRequest> streamRequests_;
    std::vector<std::shared_ptr<Stream>> streams_;
    int stopsSent_ = 0;
    qint64 nextDetachedPid_ = 5000;
    std::map<qint64, QString> executables_;
    QMap<QString, QString> environment_ { { QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin") },
        { QStringLiteral("HOME"), QStringLiteral("/home/sim") } };
};

} // namespace deze::sim
