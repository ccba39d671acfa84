/*
 * Checks how runtime issues are logged, kept for the user and turned into automatic restarts.
 * Recording an issue writes to a log and, if its last flag is set, adds the message to a pending
 * report in the defaults. The report is handled later, when the simulated clock runs its due work:
 * either an alert shows it and it is forgotten, or a restart goes ahead and the report waits for
 * the next start. Tests therefore record first, then call runDue(), then look at alerts and
 * started processes.
 */
#include "app/RuntimeIssues.h"
#include "app/Restarter.h"
#include "support/Printers.h"
#include "support/ScriptedAlerts.h"
#include "support/SimFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace deze;

namespace {

class RuntimeIssuesTest : public test::SimFixture, private app::Restarter::Program {
protected:
    int quits = 0;
    test::ScriptedAlerts alerts;
    app::Restarter restarter { platform(), *this };
    void saveStateForRestart() override { }
    void quit() override { ++quits; }
    // Built from alerts and restarter, so it has to be declared after both: members are
    // initialized in the order of their declaration.
    app::RuntimeIssues issues { platform(), alerts, restarter };

    platform::DefaultsDomain& domain()
    {
        return sim.defaults.domain(QStringLiteral("com.dezesoftware.deze"));
    }
    QByteArray log() const
    {
        QFile file(issues.logPath());
        // A log that cannot be opened reads as empty, so the text checks fail with a message
        // instead of stopping the run.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Counts each detached start, not just restarts: a start that fails is included, and so is the
    // xdg-open that shows the log.
    std::size_t restarts() const { return sim.processes.detached().size(); }
};

TEST_F(RuntimeIssuesTest, EveryIssueIsAppendedToTheLogInAPrivateFolder)
{
    // The third argument asks for a restart, the fourth keeps the message for the user. With both
    // off, the log is the only place the issue goes.
    issues.recordRuntimeIssue(QStringLiteral("First"), QStringLiteral("one"), false, false);
    advance(1);
    issues.recordRuntimeIssue(QStringLiteral("Second"), QStringLiteral("two"), false, false);

    EXPECT_EQ(issues.logFolder(), sim.paths.state());
    EXPECT_EQ(QFileInfo(issues.logPath()).fileName(), QStringLiteral("runtime-errors.log"));
    const auto folder = QFile::permissions(issues.logFolder());
    // Masking with the group and other bits must leave nothing, so a single permission for anyone
    // but the owner fails the test.
    EXPECT_EQ(folder
            & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                | QFile::ExeOther),
        QFileDevice::Permissions {});
    // Without the execute bit the owner could not enter the folder to reach the log.
    EXPECT_EQ(folder & QFile::ExeOwner, QFile::ExeOwner);
    const QByteArray text = log();
    EXPECT_TRUE(text.startsWith("[2026-01-05T09:00:00Z] Deze v")) << text.toStdString();
    // The searched text runs from the end of the first entry into the header of the second, which
    // shows that entries are appended, parted by an empty line, and stamped with their own time.
    EXPECT_TRUE(text.contains("\nFirst\none\n\n[2026-01-05T09:00:01Z] Deze v")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("\nSecond\ntwo\n\n")) << text.toStdString();
    EXPECT_FALSE(issues.pendingReport().has_value()) << "nothing kept for the user";
}

TEST_F(RuntimeIssuesTest, KeptMessagesAccumulateAndTheRestartRequestIsOred)
{
    int recorded = 0;
    QObject::connect(&issues, &app::RuntimeIssues::runtimeIssueRecorded, [&] { ++recorded; });
    issues.recordRuntimeIssue(QStringLiteral("A"), QStringLiteral("first"), false, true);
    // Only this middle issue asks for a restart. The third one does not, so a report that just
    // kept the latest flag would end up false.
    issues.recordRuntimeIssue(QStringLiteral("B"), QStringLiteral("second"), true, true);
    issues.recordRuntimeIssue(QStringLiteral("C"), QStringLiteral("third"), false, true);
    EXPECT_EQ(recorded, 3);

    const auto report = issues.pendingReport();
    ASSERT_TRUE(report.has_value());
    EXPECT_TRUE(report->requestsRestart);
    const QString errorLog = QStringLiteral("\n\nError log: ") + issues.logPath();
    EXPECT_EQ(report->message,
        QStringLiteral("A\n\nfirst") + errorLog + QStringLiteral("\n\nB\n\nsecond") + errorLog
            + QStringLiteral("\n\nC\n\nthird") + errorLog);
}

TEST_F(RuntimeIssuesTest, AnUnwritableLogOnlyChangesTheKeptMessage)
{
    // A file where the private folder should be.
    QDir().mkpath(QFileInfo(issues.logFolder()).path());
    // A plain file at the folder's path makes its creation fail even for root, whom permission
    // bits would not stop.
    QFile blocker(issues.logFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    issues.recordRuntimeIssue(QStringLiteral("T"), QStringLiteral("m"), false, true);
    const auto report = issues.pendingReport();
    ASSERT_TRUE(report.has_value());
    EXPECT_TRUE(report->message.contains(QStringLiteral("\n\nThe log could not be written: ")))
        << report->message.toStdString();
}

TEST_F(RuntimeIssuesTest, AnIssueWithoutRestartIsShownOnTheNextTurnAndForgotten)
{
    alerts.answer(shell::alertFirstButton);
    issues.recordRuntimeIssue(
        QStringLiteral("Finder could not be restarted."), QStringLiteral("detail"), false, true);
    EXPECT_TRUE(alerts.shown.empty()) << "never inside the caller";
    // Runs the work that is already due without moving the time forward, which is enough for the
    // report to be handled.
    sim.clock.runDue();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_TRUE(alerts.shown.front().alert.informativeText.startsWith(
        QStringLiteral("Finder could not be restarted.")));
    EXPECT_EQ(alerts.shown.front().alert.buttons,
        (QStringList { QStringLiteral("OK"), QStringLiteral("Open Log") }));
    EXPECT_FALSE(issues.pendingReport().has_value());
    EXPECT_EQ(restarts(), 0u);
}

TEST_F(RuntimeIssuesTest, AutomaticRestartsAreAtLeastThirtySecondsApart)
{
    // The first restart fails to start, so this instance lives on to meet the next issues.
    sim.processes.setDetachedFails(true);
    issues.recordRuntimeIssue(QStringLiteral("Duplicate"), QStringLiteral("ids"), true, true);
    sim.clock.runDue();
    // The failed attempt counts as a restart here and also starts the 30 s wait.
    EXPECT_EQ(restarts(), 1u) << "the first request restarts";
    EXPECT_EQ(alerts.shown.size(), 1u) << "the failed restart shows the message instead";

    // The time since the first attempt is 29.9 s here, which is refused, and 30.0 s after the next
    // step, which is allowed. The refused request in between must not start the wait anew, or the
    // one at 30.0 s would be refused as well.
    advance(29.9);
    issues.recordRuntimeIssue(QStringLiteral("Duplicate"), QStringLiteral("again"), true, true);
    sim.clock.runDue();
    EXPECT_EQ(restarts(), 1u) << "too soon after the last automatic restart";
    EXPECT_EQ(alerts.shown.size(), 2u);

    advance(0.1);
    sim.processes.setDetachedFails(false);
    issues.recordRuntimeIssue(QStringLiteral("Duplicate"), QStringLiteral("later"), true, true);
    sim.clock.runDue();
    EXPECT_EQ(restarts(), 2u) << "30 s after the last one a restart is allowed again";
    EXPECT_EQ(quits, 1);
    const auto report = issues.pendingReport();
    ASSERT_TRUE(report.has_value()) << "the message waits for the next start";
    // The message survives the restart but its restart request is cleared, so the next start has a
    // report to show and no reason to restart again because of it.
    EXPECT_FALSE(report->requestsRestart);
}

TEST_F(RuntimeIssuesTest, AnInstanceStartedByARecentRestartDoesNotRestartAgain)
{
    // Tells this instance that it came from a restart 5 s ago, so the wait carries over between
    // processes. The 25 s added below bring the age to exactly 30 s, when restarts are allowed
    // again.
    issues.noteStartedAfterRestart(sim.clock.secondsSince1970() - 5);
    issues.recordRuntimeIssue(QStringLiteral("Duplicate"), QStringLiteral("ids"), true, true);
    sim.clock.runDue();
    EXPECT_EQ(restarts(), 0u);
    EXPECT_EQ(alerts.shown.size(), 1u);
    advance(25);
    EXPECT_TRUE(issues.automaticRestartAllowed());
}

TEST_F(RuntimeIssuesTest, TheNextStartReportsWithAChoiceToOpenTheLog)
{
    // The previous run kept a message and restarted.
    sim.processes.setDetachedFails(false);
    issues.recordRuntimeIssue(QStringLiteral("Duplicate task state was detected before refresh."),
        QStringLiteral("Duplicate window IDs: 7"), true, true);
    sim.clock.runDue();
    ASSERT_EQ(restarts(), 1u);
    EXPECT_TRUE(alerts.shown.empty());

    // The next start, on the same defaults.
    app::RuntimeIssues next { platform(), alerts, restarter };
    alerts.answer(shell::alertSecondButton);
    next.reportPendingIssueAtStartup();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_TRUE(
        alerts.shown.front().alert.informativeText.contains(QStringLiteral("Duplicate window IDs: 7")));
    // One start is the restart above, the other is the program that opens the log.
    ASSERT_EQ(restarts(), 2u);
    EXPECT_EQ(sim.processes.detached().back().program, QStringLiteral("xdg-open"));
    EXPECT_EQ(sim.processes.detached().back().arguments, QStringList { next.logPath() });
    EXPECT_FALSE(next.pendingReport().has_value());

    next.reportPendingIssueAtStartup();
    EXPECT_EQ(alerts.shown.size(), 1u) << "reported once";
}

TEST_F(RuntimeIssuesTest, OpeningTheLogMakesAnEmptyOneWhenMissing)
{
    ASSERT_TRUE(issues.openRuntimeIssueLog());
    EXPECT_TRUE(QFileInfo(issues.logPath()).isFile());
    EXPECT_EQ(QFileInfo(issues.logPath()).size(), 0);
}

TEST_F(RuntimeIssuesTest, ALinkedLogIsNotFollowed)
{
    // The folder has to exist before the link can be made, as nothing has been recorded yet that
    // would create it.
    ASSERT_TRUE(QDir().mkpath(issues.logFolder()));
    const QString target = home.writeFile(QStringLiteral("elsewhere.txt"), "keep");
    ASSERT_TRUE(QFile::link(target, issues.logPath()));
    issues.recordRuntimeIssue(QStringLiteral("T"), QStringLiteral("m"), false, false);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Had the write gone through the link, the issue's text would now stand in the target.
    EXPECT_EQ(file.readAll(), "keep");
}

} // namespace
