/*
 * Writes recorded problems to a log file and keeps the ones meant for the user in the program's
 * stored defaults until they are shown. recordRuntimeIssue() is the way in: it logs, merges the
 * issue into the pending message and restart flag, then posts respondToRecordedIssue(). That step
 * either restarts the program, leaving the message stored for reportPendingIssueAtStartup() in the
 * next instance, or clears the report and shows it now. A log that cannot be written does not stop
 * this path.
 */
#include "app/RuntimeIssues.h"

#include "BuildConfig.h"
#include "app/AppLog.h"
#include "app/Restarter.h"
#include "app/VersionText.h"
#include "platform/Defaults.h"
#include "platform/Paths.h"
#include "platform/PrivateFolder.h"
#include "platform/Processes.h"
#include "platform/Scheduler.h"
#include "platform/SystemInfo.h"
#include "shell/Alerts.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>

namespace deze::app {

RuntimeIssues::RuntimeIssues(
    platform::Platform& platform, shell::Alerts& alerts, Restarter& restarter, QObject* parent)
    : QObject(parent), platform_(platform), alerts_(alerts), restarter_(restarter)
{ }

platform::DefaultsDomain& RuntimeIssues::domain()
{
    return platform_.defaults.domain(QString::fromLatin1(build::bundleIdentifier));
}

QString RuntimeIssues::logFolder() const
{
    // Kept across reboots, in a folder only this user can enter.
    return platform_.paths.state();
}

QString RuntimeIssues::logPath() const
{
    return logFolder() + u'/' + logFileName;
}

std::expected<void, QString> RuntimeIssues::appendToLog(const QByteArray& entry)
{
    // Opening for append creates a missing file but not a missing folder, so the folder comes
    // first.
    if (auto ok = platform::ensurePrivateFolder(logFolder()); !ok)
        return std::unexpected(platform::message(ok.error()));
    QFile file(logPath());
    if (QFileInfo(logPath()).isSymLink())
        return std::unexpected(QStringLiteral("The log is a symbolic link."));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return std::unexpected(file.errorString());
    // Applied on every write, so a log that already existed with wider permissions is narrowed as
    // well.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // QFile buffers what it is given, so a full disk may show only at the flush. A short write
    // counts as a failure too.
    if (file.write(entry) != entry.size() || !file.flush())
        return std::unexpected(file.errorString());
    return {};
}

void RuntimeIssues::recordSettingsIssue(const QString& message)
{
    recordRuntimeIssue(QStringLiteral("Deze Settings Issue"), message, false, true);
}

std::function<void(const QString& message)> RuntimeIssues::reporter(const QString& title)
{
    // The returned function holds a plain pointer to this object, so it must not be called once
    // the object is gone.
    return [this, title](const QString& message) { recordRuntimeIssue(title, message, false, true); };
}

void RuntimeIssues::recordRuntimeIssue(
    const QString& title, const QString& message, bool requestsRestart, bool keepForUser)
{
    const QString time = platform_.clock.wallNow().toString(Qt::ISODate);
    const QString entry = u'[' + time + QStringLiteral("] ") + nameAndVersionText() + u'\n' + title + u'\n'
        + message + QStringLiteral("\n\n");
    // The result is kept, because the reason for a failure is also added to the user's text below.
    const auto written = appendToLog(entry.toUtf8());
    if (!written)
        qCWarning(lcApp).noquote() << "runtime-issue log not written:" << written.error();
    if (!keepForUser)
        return;

    QString text = title + QStringLiteral("\n\n") + message + QStringLiteral("\n\nError log: ") + logPath();
    if (!written)
        text += QStringLiteral("\n\nThe log could not be written: ") + written.error();
    auto& defaults = domain();
    // A report not yet shown is extended, not replaced: issue A followed by issue B is stored as
    // A, a blank line, then B.
    const QString pending = defaults.stringValue(pendingMessageKey).value_or(QString());
    (void)defaults.setValue(
        pendingMessageKey, pending.isEmpty() ? text : pending + QStringLiteral("\n\n") + text);
    // A request survives later issues that do not ask for one: true followed by false stays true.
    const bool restartBefore = defaults.boolValue(pendingRestartKey).value_or(false);
    (void)defaults.setValue(pendingRestartKey, restartBefore || requestsRestart);
    (void)defaults.synchronize();
    // Directly connected listeners run here, after the report is stored, so pendingReport()
    // already includes this issue for them.
    emit runtimeIssueRecorded();
    // The answer comes on a later turn, never inside the caller's work.
    platform_.scheduler.post([self = QPointer<RuntimeIssues>(this)] {
        // Null when the object was destroyed before the posted turn came.
        if (self)
            self->respondToRecordedIssue();
    });
}

std::optional<RuntimeIssues::PendingReport> RuntimeIssues::pendingReport()
{
    auto& defaults = domain();
    const auto message = defaults.stringValue(pendingMessageKey);
    // The message alone decides whether there is a report. A restart flag with no text, or with
    // only blanks, counts as none.
    if (!message || message->trimmed().isEmpty())
        return std::nullopt;
    return PendingReport { *message, defaults.boolValue(pendingRestartKey).value_or(false) };
}

void RuntimeIssues::clearPendingReport()
{
    auto& defaults = domain();
    defaults.remove(pendingMessageKey);
    defaults.remove(pendingRestartKey);
    (void)defaults.synchronize();
}

bool RuntimeIssues::automaticRestartAllowed() const
{
    const auto spacing = platform::seconds(automaticRestartSpacingSeconds);
    // Covers restarts tried by this process. The monotonic clock does not move when the system
    // time is changed.
    if (lastAutomaticRestart_ && platform_.clock.monotonicNow() - *lastAutomaticRestart_ < spacing)
        return false;
    // The earlier restart is known only by its wall-clock time. If it was recorded at 1000, a
    // check at 1012 gives an age of 12 and refuses, and one at 1030 gives 30 and allows. A
    // negative age, after the clock was set back, does not block.
    if (previousRestartAt_) {
        const double age = platform_.clock.secondsSince1970() - *previousRestartAt_;
        if (age >= 0.0 && age < automaticRestartSpacingSeconds)
            return false;
    }
    return true;
}

void RuntimeIssues::respondToRecordedIssue()
{
    // Two issues recorded in one turn post two answers. Once one of them has shown and cleared the
    // merged report, the other finds nothing and returns.
    const auto report = pendingReport();
    if (!report)
        return;
    if (report->requestsRestart && automaticRestartAllowed()) {
        // Noted before the attempt, so a restart that fails uses up the spacing too.
        lastAutomaticRestart_ = platform_.clock.monotonicNow();
        // The restart flag is spent; the message waits for the next start.
        domain().remove(pendingRestartKey);
        (void)domain().synchronize();
        // When the restart fails, control falls through and the message is shown now.
        if (restarter_.restartDeze(true, false))
            return;
    }
    // Cleared before the alert opens, so an issue recorded while it is showing starts a new report
    // and is not wiped with this one.
    clearPendingReport();
    showReport(report->message);
}

void RuntimeIssues::reportPendingIssueAtStartup()
{
    const auto report = pendingReport();
    if (!report)
        return;
    clearPendingReport();
    showReport(report->message);
}

void RuntimeIssues::showReport(const QString& message)
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = QStringLiteral("Deze Runtime Issue");
    alert.informativeText = message;
    alert.buttons = { QStringLiteral("OK"), QStringLiteral("Open Log") };
    if (alerts_.presentTaskbarAlert(alert, 0.5).response == shell::alertSecondButton)
        showRuntimeIssueLog();
}

void RuntimeIssues::showRuntimeIssueLog()
{
    if (auto opened = openRuntimeIssueLog(); !opened) {
        shell::Alert failure;
        failure.style = shell::AlertStyle::Warning;
        failure.messageText = QStringLiteral("Unable to open the Debug / Crash Log");
        failure.informativeText = opened.error();
        failure.buttons = { QStringLiteral("OK") };
        alerts_.presentTaskbarAlert(failure, 0.5);
    }
}

std::expected<void, QString> RuntimeIssues::openRuntimeIssueLog()
{
    if (auto ok = platform::ensurePrivateFolder(logFolder()); !ok)
        return std::unexpected(platform::message(ok.error()));
    // A missing log is created empty so that there is a file to open. QSaveFile puts it in place
    // only at commit().
    if (!QFileInfo::exists(logPath())) {
        QSaveFile file(logPath());
        if (!file.open(QIODevice::WriteOnly) || !file.commit())
            return std::unexpected(file.errorString());
    }
    if (!platform_.processes.startDetached(QStringLiteral("xdg-open"), { logPath() }))
        return std::unexpected(QStringLiteral("No application could open the log."));
    return {};
}

} // namespace deze::app
