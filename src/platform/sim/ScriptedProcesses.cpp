/*
 * Answers process requests from scripts set up beforehand and starts nothing real. start() and
 * stream() put their results on the scheduler, so callbacks arrive as the clock moves, while run()
 * answers at once. Scripts are looked up by the full program string first and then by its file
 * name. Requests are recorded before the lookup, so failed ones show up as well. A separate table
 * of other processes serves the existence, start time and signal calls.
 */
#include "platform/sim/ScriptedProcesses.h"

#include <QFileInfo>

namespace deze::sim {

using platform::Duration;
using platform::ProcessRequest;
using platform::ProcessResult;

class ScriptedProcesses::Run final : public platform::ProcessControl {
public:
    explicit Run(std::function<void(const ProcessResult&)> done) : done_(std::move(done)) { }

    bool isRunning() const override { return !finished_; }
    void terminate() override
    {
        if (finished_)
            return;
        ProcessResult result;
        result.status = ProcessResult::Status::Crashed;
        result.exitCode = 15;
        finish(result);
    }
    void finish(const ProcessResult& result)
    {
        if (finished_)
            return;
        // Set before done runs, so a terminate() from inside the callback finds the run finished
        // and done cannot be called twice.
        finished_ = true;
        timer_.cancel();
        if (auto done = std::move(done_))
            done(result);
    }

    platform::TimerHandle timer_;

private:
    std::function<void(const ProcessResult&)> done_;
    bool finished_ = false;
};

class ScriptedProcesses::Stream final : public platform::StreamControl {
public:
    Stream(ScriptedProcesses& owner, std::function<void(const QByteArray&)> output,
        std::function<void(const platform::StreamEnd&)> ended)
        : owner_(owner), output_(std::move(output)), ended_(std::move(ended))
    { }
    ~Stream() override
    {
        // The timer callbacks hold a plain this pointer, so none may stay scheduled once the
        // stream is gone.
        for (auto& timer : timers_)
            timer.cancel();
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    void play(const StreamScript& script)
    {
        // Delays add up: chunks after 2 s and 3 s with endsAfter 1 s arrive at 2 s and 5 s, and
        // the end comes at 6 s.
        Duration at = Duration::zero();
        for (const auto& chunk : script.chunks) {
            at += chunk.after;
            timers_.push_back(owner_.scheduler_.singleShot(at, [this, bytes = chunk.bytes] {
                if (output_)
                    output_(bytes);
            }));
        }
        if (!script.waitsForStop)
            timers_.push_back(owner_.scheduler_.singleShot(
                at + script.endsAfter, [this, end = script.end] { finish(end); }));
    }

    bool isRunning() const override { return !finished_; }
    void stop() override
    {
        if (finished_ || stopping_)
            return;
        // A second stop() before the end arrives is neither counted nor scheduled again.
        stopping_ = true;
        ++owner_.stopsSent_;
        for (auto& timer : timers_)
            timer.cancel();
        // The end is scheduled with no delay instead of being reported from inside stop(), so the
        // caller gets control back first. Chunks still waiting were cancelled above and are never
        // delivered.
        timers_.push_back(owner_.scheduler_.singleShot(Duration::zero(), [this] { finish({ 15, true }); }));
    }

private:
    void finish(platform::StreamEnd end)
    {
        if (finished_)
            return;
        finished_ = true;
        output_ = nullptr;
        for (auto& timer : timers_)
            timer.cancel();
        auto ended = std::move(ended_);
        // Leaving streams_ may drop the last other owner, so self keeps the object alive until
        // this method returns. The list no longer holds the stream when ended runs.
        auto self = shared_from(owner_.streams_);
        if (ended)
            ended(end);
    }
    std::shared_ptr<Stream> shared_from(std::vector<std::shared_ptr<Stream>>& streams)
    {
        std::shared_ptr<Stream> self;
        std::erase_if(streams, [&](const auto& s) {
            if (s.get() != this)
                return false;
            self = s;
            return true;
        });
        return self;
    }

    ScriptedProcesses& owner_;
    std::function<void(const QByteArray&)> output_;
    std::function<void(const platform::StreamEnd&)> ended_;
    std::vector<platform::TimerHandle> timers_;
    bool finished_ = false;
    bool stopping_ = false;
};

std::expected<platform::StreamHandle, QString> ScriptedProcesses::stream(platform::StreamRequest request,
    std::function<void(const QByteArray&)> output, std::function<void(const platform::StreamEnd&)> ended)
{
    streamRequests_.push_back(request);
    auto it = streamScripts_.find(request.program);
    if (it == streamScripts_.end())
        it = streamScripts_.find(QFileInfo(request.program).fileName());
    if (it == streamScripts_.end())
        return std::unexpected(QStringLiteral("No such file or directory"));
    if (!it->second.failsToStart.isEmpty())
        return std::unexpected(it->second.failsToStart);
    // From here streams_ shares ownership until the stream finishes. A start that fails returns
    // earlier, and neither callback is ever called.
    auto stream = std::make_shared<Stream>(*this, std::move(output), std::move(ended));
    streams_.push_back(stream);
    stream->play(it->second);
    return platform::StreamHandle(stream);
}

ScriptedProcesses::Handler ScriptedProcesses::exits(int code, QByteArray output, Duration takes)
{
    return [=](const ProcessRequest&) {
        Reply reply;
        reply.result.status = ProcessResult::Status::Exited;
        reply.result.exitCode = code;
        reply.result.standardOutput = output;
        reply.takes = takes;
        return reply;
    };
}

ScriptedProcesses::Reply ScriptedProcesses::answer(const ProcessRequest& request) const
{
    auto it = handlers_.find(request.program);
    if (it == handlers_.end())
        it = handlers_.find(QFileInfo(request.program).fileName());
    if (it == handlers_.end())
        return Reply {};
    Reply reply = it->second(request);
    // A reply that takes 5 s under a 3 s time-out is reported as TimedOut after 3 s, with its
    // scripted output kept. Taking exactly the time-out still counts as in time, and a time-out of
    // zero means no limit.
    if (request.timeout > Duration::zero() && reply.takes > request.timeout) {
        reply.takes = request.timeout;
        reply.result.status = ProcessResult::Status::TimedOut;
    }
    return reply;
}

platform::ProcessHandle ScriptedProcesses::start(
    ProcessRequest request, std::function<void(const ProcessResult&)> done)
{
    requests_.push_back(request);
    // The handler runs now, when the process starts; only the delivery of its result waits for the
    // clock.
    const Reply reply = answer(request);
    auto run = std::make_shared<Run>(std::move(done));
    runs_.push_back(run);
    // The run owns its timer, so a strong pointer in the timer's callback could make the two keep
    // each other alive. The share in runs_ is what lets lock() succeed.
    std::weak_ptr<Run> weak = run;
    run->timer_ = scheduler_.singleShot(reply.takes, [this, weak, result = reply.result] {
        if (auto r = weak.lock()) {
            r->finish(result);
            // Removed by value after done has run, since done may start further processes and so
            // change runs_.
            std::erase(runs_, r);
        }
    });
    return platform::ProcessHandle(run);
}

ProcessResult ScriptedProcesses::run(const ProcessRequest& request)
{
    requests_.push_back(request);
    // The scripted time does not pass here: the clock stays put, and takes matters only for the
    // time-out check.
    return answer(request).result;
}

bool ScriptedProcesses::startDetached(
    const QString& program, const QStringList& arguments, const QString& workingDirectory, qint64* processId)
{
    // Recorded even when the start then fails. The identifier is written only on success and if
    // the caller passed a pointer; the new process is not added to others_, so processExists()
    // does not know it by itself.
    detached_.push_back({ program, arguments, workingDirectory });
    const bool started = !detachedFails_ && !missing_.contains(program);
    if (started && processId)
        *processId = nextDetachedPid_++;
    return started;
}

QString ScriptedProcesses::executableOf(qint64 pid) const
{
    if (!processExists(pid))
        return {};
    const auto it = executables_.find(pid);
    // An executable set for the identifier wins, even for the program's own process. A live
    // process with none set gives an empty string.
    return it == executables_.end() ? (pid == ownProcessId() ? ownExecutable() : QString()) : it->second;
}

bool ScriptedProcesses::processExists(qint64 pid) const
{
    return pid >= 1 && (pid == ownProcessId() || others_.contains(pid));
}

std::optional<qint64> ScriptedProcesses::processStartTime(qint64 pid) const
{
    if (pid == ownProcessId())
        return 0;
    const auto it = others_.find(pid);
    if (it == others_.end())
        return std::nullopt;
    return it->second.started;
}

bool ScriptedProcesses::sendSignal(qint64 pid, platform::ProcessSignal signal)
{
    const auto it = others_.find(pid);
    // Signals to the program itself or to an unknown process are refused and not recorded.
    if (pid == ownProcessId() || it == others_.end())
        return false;
    signalsSent_.push_back({ pid, signal });
    const bool ends
        = signal == platform::ProcessSignal::Kill ? !it->second.unkillable : it->second.endsOnTerminate;
    if (ends) {
        // Moved out first because erasing destroys the entry. The callback then runs with the
        // process already gone, so it may check processExists() or add the same identifier again.
        auto whenEnded = std::move(it->second.whenEnded);
        others_.erase(it);
        if (whenEnded)
            whenEnded();
    }
    // True means the signal was delivered, not that the process ended: one with endsOnTerminate
    // off stays listed after Terminate.
    return true;
}

} // namespace deze::sim
