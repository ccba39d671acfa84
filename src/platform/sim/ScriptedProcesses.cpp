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
    const Reply reply = answer(request);
    auto run = std::make_shared<Run>(std::move(done));
    runs_.push_back(run);
    std::weak_ptr<Run> weak = run;
    run->timer_ = scheduler_.singleShot(reply.takes, [this, weak, result = reply.result] {
        if (auto r = weak.lock()) {
            r->finish(result);
            std::erase(runs_, r);
        }
    });
    return platform::ProcessHandle(run);
}

ProcessResult ScriptedProcesses::run(const ProcessRequest& request)
{
    requests_.push_back(request);
    return answer(request).result;
}

bool ScriptedProcesses::startDetached(
    const QString& program, const QStringList& arguments, const QString& workingDirectory)
{
    detached_.push_back({ program, arguments, workingDirectory });
    return !detachedFails_ && !missing_.contains(program);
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
    if (pid == ownProcessId() || it == others_.end())
        return false;
    signalsSent_.push_back({ pid, signal });
    const bool ends
        = signal == platform::ProcessSignal::Kill ? !it->second.unkillable : it->second.endsOnTerminate;
    if (ends) {
        auto whenEnded = std::move(it->second.whenEnded);
        others_.erase(it);
        if (whenEnded)
            whenEnded();
    }
    return true;
}

} // namespace deze::sim
