#pragma once

#include "platform/Processes.h"

#include <QObject>

#include <memory>
#include <unordered_map>

namespace deze::native {

// Child processes through QProcess: explicit program and arguments, never a shell.
class QtProcesses final : public QObject, public platform::Processes {
    Q_OBJECT
public:
    explicit QtProcesses(QObject* parent = nullptr);
    ~QtProcesses() override;

    platform::ProcessHandle start(
        platform::ProcessRequest request, std::function<void(const platform::ProcessResult&)> done) override;
    platform::ProcessResult run(const platform::ProcessRequest& request) override;
    std::expected<platform::StreamHandle, QString> stream(platform::StreamRequest request,
        std::function<void(const QByteArray&)> output,
        std::function<void(const platform::StreamEnd&)> ended) override;
    QMap<QString, QString> environment() const override;
    bool startDetached(const QString& program, const QStringList& arguments, const QString& workingDirectory,
        qint64* processId) override;
    QString executableOf(qint64 pid) const override;
    QString ownExecutable() const override;
    qint64 ownProcessId() const override;
    bool processExists(qint64 pid) const override;
    std::optional<qint64> processStartTime(qint64 pid) const override;
    bool sendSignal(qint64 pid, platform::ProcessSignal signal) override;

private:
    class Run;
    class Stream;
    void finish(Run* run);
    void finish(Stream* stream);

    std::unordered_map<Run*, std::shared_ptr<Run>> runs_;
    std::unordered_map<Stream*, std::shared_ptr<Stream>> streams_;
};

} // namespace deze::native
