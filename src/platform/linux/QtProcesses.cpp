#include "platform/linux/QtProcesses.h"

#include "platform/linux/DetachedProcess.h"
#include "platform/linux/ProcFs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <limits>

#include <csignal>
#include <unistd.h>

namespace deze::native {

using platform::ProcessRequest;
using platform::ProcessResult;

namespace {

void configure(QProcess& process, const ProcessRequest& request)
{
    process.setProgram(request.program);
    process.setArguments(request.arguments);
    // Our descriptors (a library's memfd, sockets) are not the tool's.
    process.setChildProcessModifier(&DetachedProcess::closeInheritedDescriptorsOnExec);
    if (!request.workingDirectory.isEmpty())
        process.setWorkingDirectory(request.workingDirectory);
    if (!request.environmentOverrides.isEmpty()) {
        auto env = QProcessEnvironment::systemEnvironment();
        for (auto it = request.environmentOverrides.begin(); it != request.environmentOverrides.end(); ++it)
            env.insert(it.key(), it.value());
        process.setProcessEnvironment(env);
    }
    if (!request.captureStandardError)
        process.setStandardErrorFile(QProcess::nullDevice());
    if (request.standardInput.isEmpty())
        process.setStandardInputFile(QProcess::nullDevice());
}

int milliseconds(platform::Duration d)
{
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(d).count();
    return static_cast<int>(std::clamp<long long>(ms, 0, std::numeric_limits<int>::max()));
}

} // namespace

class QtProcesses::Run final : public platform::ProcessControl {
public:
    Run(QtProcesses* owner, ProcessRequest request, std::function<void(const ProcessResult&)> done)
        : owner_(owner), request_(std::move(request)), done_(std::move(done))
    { }

    void begin()
    {
        configure(process_, request_);
        QObject::connect(&process_, &QProcess::readyReadStandardOutput, owner_,
            [this] { result_.standardOutput += process_.readAllStandardOutput(); });
        if (request_.captureStandardError)
            QObject::connect(&process_, &QProcess::readyReadStandardError, owner_,
                [this] { result_.standardError += process_.readAllStandardError(); });
        QObject::connect(&process_, &QProcess::errorOccurred, owner_, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) {
                result_.status = ProcessResult::Status::FailedToStart;
                complete();
            }
        });
        QObject::connect(
            &process_, &QProcess::finished, owner_, [this](int code, QProcess::ExitStatus status) {
                result_.standardOutput += process_.readAllStandardOutput();
                if (request_.captureStandardError)
                    result_.standardError += process_.readAllStandardError();
                result_.exitCode = code;
                if (timedOut_)
                    result_.status = ProcessResult::Status::TimedOut;
                else if (status == QProcess::CrashExit || terminated_)
                    result_.status = ProcessResult::Status::Crashed;
                else
                    result_.status = ProcessResult::Status::Exited;
                complete();
            });
        process_.start();
        if (!request_.standardInput.isEmpty()) {
            process_.write(request_.standardInput);
            process_.closeWriteChannel();
        }
        if (request_.timeout > platform::Duration::zero()) {
            deadline_.setSingleShot(true);
            QObject::connect(&deadline_, &QTimer::timeout, owner_, [this] {
                timedOut_ = true;
                stop();
            });
            deadline_.start(milliseconds(request_.timeout));
        }
    }

    bool isRunning() const override { return !completed_ && process_.state() != QProcess::NotRunning; }

    void terminate() override
    {
        if (isRunning()) {
            terminated_ = true;
            stop();
        }
    }

private:
    void stop()
    {
        process_.terminate();
        grace_.setSingleShot(true);
        QObject::connect(&grace_, &QTimer::timeout, owner_, [this] {
            if (process_.state() != QProcess::NotRunning)
                process_.kill();
        });
        grace_.start(milliseconds(request_.terminateGrace));
    }

    void complete()
    {
        if (completed_)
            return;
        completed_ = true;
        deadline_.stop();
        grace_.stop();
        // Leave the signal handler before the QProcess goes away.
        QTimer::singleShot(0, owner_, [owner = owner_, this] {
            auto done = std::move(done_);
            auto result = std::move(result_);
            owner->finish(this);
            if (done)
                done(result);
        });
    }

    QtProcesses* owner_;
    ProcessRequest request_;
    std::function<void(const ProcessResult&)> done_;
    QProcess process_;
    QTimer deadline_;
    QTimer grace_;
    ProcessResult result_;
    bool timedOut_ = false;
    bool terminated_ = false;
    bool completed_ = false;
};

class QtProcesses::Stream final : public platform::StreamControl {
public:
    Stream(QtProcesses* owner, std::function<void(const QByteArray&)> output,
        std::function<void(const platform::StreamEnd&)> ended)
        : owner_(owner), output_(std::move(output)), ended_(std::move(ended))
    { }

    std::expected<void, QString> begin(const platform::StreamRequest& request)
    {
        process_.setProgram(request.program);
        process_.setArguments(request.arguments);
        QProcessEnvironment env;
        for (auto it = request.environment.begin(); it != request.environment.end(); ++it)
            env.insert(it.key(), it.value());
        process_.setProcessEnvironment(env);
        if (!request.workingDirectory.isEmpty())
            process_.setWorkingDirectory(request.workingDirectory);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.setInputChannelMode(QProcess::ForwardedInputChannel);
        // Its own process group, so that a stop reaches what it started too.
        process_.setChildProcessModifier([] {
            ::setpgid(0, 0);
            DetachedProcess::closeInheritedDescriptorsOnExec();
        });
        QObject::connect(&process_, &QProcess::readyReadStandardOutput, owner_, [this] { forward(); });
        QObject::connect(
            &process_, &QProcess::finished, owner_, [this](int code, QProcess::ExitStatus status) {
                // What it wrote just before it ended comes before the end.
                forward();
                end({ code, status == QProcess::CrashExit });
            });
        process_.start();
        if (!process_.waitForStarted(-1))
            return std::unexpected(process_.errorString());
        group_ = process_.processId();
        return {};
    }

    bool isRunning() const override { return !finished_ && process_.state() != QProcess::NotRunning; }

    void stop() override
    {
        if (isRunning() && group_ > 0)
            ::kill(-static_cast<pid_t>(group_), SIGTERM);
    }

    // The program quits: nothing it reports reaches a caller any more.
    void abandon() { QObject::disconnect(&process_, nullptr, owner_, nullptr); }

private:
    void forward()
    {
        const QByteArray bytes = process_.readAllStandardOutput();
        if (!bytes.isEmpty() && output_)
            output_(bytes);
    }

    void end(platform::StreamEnd result)
    {
        if (finished_)
            return;
        finished_ = true;
        // Leave the signal handler before the QProcess goes away.
        QTimer::singleShot(0, owner_, [owner = owner_, this, result] {
            auto tell = std::move(ended_);
            output_ = nullptr;
            owner->finish(this);
            if (tell)
                tell(result);
        });
    }

    QtProcesses* owner_;
    std::function<void(const QByteArray&)> output_;
    std::function<void(const platform::StreamEnd&)> ended_;
    QProcess process_;
    qint64 group_ = 0;
    bool finished_ = false;
};

QtProcesses::QtProcesses(QObject* parent) : QObject(parent)
{ }

QtProcesses::~QtProcesses()
{
    for (auto& [raw, run] : runs_)
        run->terminate();
    for (auto& [raw, stream] : streams_)
        stream->abandon();
}

platform::ProcessHandle QtProcesses::start(
    ProcessRequest request, std::function<void(const ProcessResult&)> done)
{
    auto run = std::make_shared<Run>(this, std::move(request), std::move(done));
    runs_.emplace(run.get(), run);
    run->begin();
    return platform::ProcessHandle(run);
}

void QtProcesses::finish(Run* run)
{
    runs_.erase(run);
}

std::expected<platform::StreamHandle, QString> QtProcesses::stream(platform::StreamRequest request,
    std::function<void(const QByteArray&)> output, std::function<void(const platform::StreamEnd&)> ended)
{
    auto stream = std::make_shared<Stream>(this, std::move(output), std::move(ended));
    if (auto started = stream->begin(request); !started)
        return std::unexpected(started.error());
    streams_.emplace(stream.get(), stream);
    return platform::StreamHandle(stream);
}

void QtProcesses::finish(Stream* stream)
{
    streams_.erase(stream);
}

QMap<QString, QString> QtProcesses::environment() const
{
    QMap<QString, QString> map;
    const auto env = QProcessEnvironment::systemEnvironment();
    for (const QString& key : env.keys())
        map.insert(key, env.value(key));
    return map;
}

ProcessResult QtProcesses::run(const ProcessRequest& request)
{
    QProcess process;
    configure(process, request);
    ProcessResult result;
    process.start();
    if (!process.waitForStarted(-1)) {
        result.status = ProcessResult::Status::FailedToStart;
        return result;
    }
    if (!request.standardInput.isEmpty()) {
        process.write(request.standardInput);
        process.closeWriteChannel();
    }
    const int limit = request.timeout > platform::Duration::zero() ? milliseconds(request.timeout) : -1;
    bool timedOut = false;
    if (!process.waitForFinished(limit)) {
        timedOut = true;
        process.terminate();
        if (!process.waitForFinished(milliseconds(request.terminateGrace))) {
            process.kill();
            process.waitForFinished(-1);
        }
    }
    result.standardOutput = process.readAllStandardOutput();
    if (request.captureStandardError)
        result.standardError = process.readAllStandardError();
    result.exitCode = process.exitCode();
    if (timedOut)
        result.status = ProcessResult::Status::TimedOut;
    else if (process.exitStatus() == QProcess::CrashExit)
        result.status = ProcessResult::Status::Crashed;
    else
        result.status = ProcessResult::Status::Exited;
    return result;
}

bool QtProcesses::startDetached(
    const QString& program, const QStringList& arguments, const QString& workingDirectory, qint64* processId)
{
    const auto started = DetachedProcess::start(program, arguments, workingDirectory);
    if (started && processId)
        *processId = *started;
    return started.has_value();
}

QString QtProcesses::executableOf(qint64 pid) const
{
    if (pid < 1 || pid > std::numeric_limits<std::int32_t>::max())
        return {};
    return procfs::executable(static_cast<std::int32_t>(pid));
}

QString QtProcesses::ownExecutable() const
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

qint64 QtProcesses::ownProcessId() const
{
    return static_cast<qint64>(::getpid());
}

bool QtProcesses::processExists(qint64 pid) const
{
    if (pid < 1 || pid > std::numeric_limits<std::int32_t>::max())
        return false;
    return procfs::exists(static_cast<std::int32_t>(pid));
}

std::optional<qint64> QtProcesses::processStartTime(qint64 pid) const
{
    if (pid < 1 || pid > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    const QDateTime started = procfs::startTime(static_cast<std::int32_t>(pid));
    if (!started.isValid())
        return std::nullopt;
    return started.toMSecsSinceEpoch();
}

bool QtProcesses::sendSignal(qint64 pid, platform::ProcessSignal signal)
{
    if (pid < 1 || pid > std::numeric_limits<std::int32_t>::max() || pid == ownProcessId())
        return false;
    const auto id = static_cast<std::int32_t>(pid);
    if (!procfs::ownedByCurrentUser(id))
        return false;
    return ::kill(id, signal == platform::ProcessSignal::Kill ? SIGKILL : SIGTERM) == 0;
}

} // namespace deze::native
