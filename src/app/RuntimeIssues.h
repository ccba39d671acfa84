#pragma once

#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/Platform.h"

#include <QObject>
#include <QString>

#include <expected>
#include <functional>
#include <optional>

namespace deze::shell {
class Alerts;
}

namespace deze::app {

class Restarter;

// Problems the program met while running: each goes to "runtime-errors.log" in the user's private
// temporary folder; the ones for the user are kept for the next start (or shown at once), and may
// ask for an automatic restart, at most one every 30 seconds.
class RuntimeIssues : public QObject {
    Q_OBJECT
public:
    static inline const QString pendingMessageKey = QStringLiteral("pendingRuntimeIssueMessage");
    static inline const QString pendingRestartKey = QStringLiteral("pendingRuntimeIssueRequestsRestart");
    static inline const QString logFileName = QStringLiteral("runtime-errors.log");
    static constexpr double automaticRestartSpacingSeconds = 30.0;

    RuntimeIssues(
        platform::Platform& platform, shell::Alerts& alerts, Restarter& restarter, QObject* parent = nullptr);

    // The folder the log lives in: "deze-<uid>" under the temporary folder, only ours.
    QString logFolder() const;
    QString logPath() const;

    // Never fails to the caller: a log that cannot be written only changes the kept message.
    void recordRuntimeIssue(
        const QString& title, const QString& message, bool requestsRestart, bool keepForUser);
    // A problem with the stored settings, kept for the user.
    void recordSettingsIssue(const QString& message);
    // Where a subsystem reports the problems of its own store under `title`: kept for the user,
    // no restart asked for.
    std::function<void(const QString& message)> reporter(const QString& title);

    struct PendingReport {
        QString message;
        bool requestsRestart = false;
    };
    std::optional<PendingReport> pendingReport();
    void clearPendingReport();

    // The answer to a recorded issue, run on the turn after it: restarts when one was asked for and
    // allowed (the message then waits for the next start), otherwise shows it now.
    void respondToRecordedIssue();
    // At start-up: shows the kept message with the choice to open the log, then forgets it.
    void reportPendingIssueAtStartup();

    // A start that followed a restart tells when that restart was recorded, so the new instance
    // does not restart again within the spacing.
    void noteStartedAfterRestart(std::optional<double> restartRecordedAt)
    {
        previousRestartAt_ = restartRecordedAt;
    }
    bool automaticRestartAllowed() const;

    // Makes the log (empty when missing) and opens it with the user's default application.
    std::expected<void, QString> openRuntimeIssueLog();
    // The same, and a warning that says why when it could not be opened.
    void showRuntimeIssueLog();

signals:
    void runtimeIssueRecorded();

private:
    std::expected<void, QString> appendToLog(const QByteArray& entry);
    void showReport(const QString& message);
    platform::DefaultsDomain& domain();

    platform::Platform& platform_;
    shell::Alerts& alerts_;
    Restarter& restarter_;
    std::optional<platform::MonotonicTime> lastAutomaticRestart_;
    std::optional<double> previousRestartAt_;
};

} // namespace deze::app
