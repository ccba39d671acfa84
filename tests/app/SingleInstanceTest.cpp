/*
 * Checks what a starting copy does when another one already holds the instance channel. Two
 * channels on one simulated bus stand for the two copies, and the other copy's process is scripted
 * apart from its channel, so a test can let it leave the channel, end, or refuse to do either. The
 * answer comes through a callback, at once or after simulated waiting, so tests move the clock
 * until it arrives. A fresh restart record skips the question; otherwise an OK in the alert leads
 * to a quit request and then, if needed, to signals.
 */
#include "app/SingleInstance.h"
#include "BuildConfig.h"
#include "app/Restarter.h"
#include "install/InstalledCopies.h"
#include "platform/sim/SimInstanceChannel.h"
#include "support/CountedRequests.h"
#include "support/Printers.h"
#include "support/ScriptedAlerts.h"
#include "support/SimFixture.h"

#include <gtest/gtest.h>

#include <optional>

using namespace deze;
using platform::ProcessSignal;

namespace {

constexpr qint64 runningPid = 5151;

// This instance on the simulated desktop, with another one (process 5151) that may be running.
class SingleInstanceTest : public test::SimFixture, private app::Restarter::Program {
protected:
    test::ScriptedAlerts alerts;
    test::CountedRequests requests;
    void saveStateForRestart() override { }
    void quit() override { }
    app::Restarter restarter { platform(), *this };
    app::SingleInstance check { { platform(), alerts, restarter, requests } };
    // Uses the same bus as this copy's own channel, so while one of them is primary the other
    // cannot be. Its pid is also that of the scripted process, which ties the channel's holder to
    // the target of the signals.
    sim::SimInstanceChannel running { sim.instanceBus, QStringLiteral("com.dezesoftware.deze"), runningPid };
    // Has three states: empty while no answer has come, true to go on with the start, false to
    // give up.
    std::optional<bool> mayContinue;

    // The other instance, and what it does when asked to quit.
    void startOther(bool quitsWhenAsked, sim::ScriptedProcesses::OtherProcess behaviour = {})
    {
        ASSERT_TRUE(running.becomePrimary());
        // However the process ends, its channel becomes free, as it would with a real process.
        // Without this a signalled copy would go on blocking the channel.
        behaviour.whenEnded = [this] { running.resign(); };
        sim.processes.addProcess(runningPid, behaviour);
        // Without this connection the quit request reaches nobody who acts on it, and only signals
        // can end the process.
        if (quitsWhenAsked) {
            QObject::connect(&running, &platform::InstanceChannel::quitRequested, &running, [this] {
                running.resign();
                sim.processes.endProcess(runningPid);
            });
        }
    }
    // Runs the check and the clock until it answers (at most 5 s).
    double ensure()
    {
        const auto started = sim.clock.monotonicNow();
        check.ensureSingleInstance([this](bool go) { mayContinue = go; });
        // An answer given within the call itself ends the loop before the first step, so the
        // measured time is 0. A later one is noticed up to 25 ms after it was given, which the 0.1
        // s wide ranges of the closing cases allow for.
        for (int i = 0; !mayContinue && i < 200; ++i)
            advance(0.025);
        return platform::toSeconds(sim.clock.monotonicNow() - started);
    }
    std::vector<ProcessSignal> signalsSent() const
    {
        std::vector<ProcessSignal> sent;
        for (const auto& s : sim.processes.signalsSent()) {
            // The pid is checked here since the returned list leaves it out, so a signal to a
            // wrong process fails each test that calls this. EXPECT is used because ASSERT cannot
            // stand in a function that returns a value.
            EXPECT_EQ(s.pid, runningPid);
            sent.push_back(s.signal);
        }
        return sent;
    }
    platform::DefaultsDomain& domain()
    {
        return sim.defaults.domain(QStringLiteral("com.dezesoftware.deze"));
    }
};

TEST_F(SingleInstanceTest, TheOnlyInstanceGoesOnAsThePrimaryWithoutAsking)
{
    ensure();
    // An empty optional equals neither true nor false, so this also proves that the callback ran.
    EXPECT_EQ(mayContinue, true);
    EXPECT_TRUE(platform().instanceChannel.isPrimary());
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(requests.quits, 0);
}

TEST_F(SingleInstanceTest, CancelQuitsThisCopyAndLeavesTheRunningOneAlone)
{
    // This copy would quit if asked, so finding it still primary at the end shows that Cancel sent
    // it nothing.
    startOther(true);
    alerts.answer(shell::alertSecondButton);
    ensure();
    EXPECT_EQ(mayContinue, false);
    EXPECT_EQ(requests.quits, 1);
    ASSERT_EQ(alerts.shown.size(), 1u);
    const auto& alert = alerts.shown[0].alert;
    EXPECT_EQ(alert.style, shell::AlertStyle::Warning);
    EXPECT_EQ(alert.messageText, QStringLiteral("🏃 Deze is already running."));
    EXPECT_TRUE(alert.informativeText.startsWith(QStringLiteral("Deze v")));
    // The build is the copy's build number, the same the install record keeps.
    EXPECT_TRUE(alert.informativeText.contains(
        QStringLiteral("  •  Build ") + install::buildOfExecutable(sim.processes.ownExecutable()) + u"\n\n"))
        << alert.informativeText.toStdString();
    // Guards against showing the version string where the build number belongs.
    EXPECT_FALSE(alert.informativeText.contains(QStringLiteral("Build ") + QString::fromLatin1(build::version)));
    EXPECT_TRUE(alert.informativeText.endsWith(QStringLiteral(
        "\n\nTo use this version instead, click OK to terminate existing process and restart Deze.")));
    EXPECT_EQ(alert.buttons, (QStringList { QStringLiteral("OK"), QStringLiteral("Cancel") }));
    EXPECT_EQ(alerts.shown[0].positionFraction, 0.5);
    EXPECT_TRUE(running.isPrimary());
    EXPECT_TRUE(sim.instanceBus.sent().empty()) << "no quit request";
    EXPECT_TRUE(signalsSent().empty());
}

// How the running instance answers "OK", and what it takes to close it.
struct ClosingCase {
    // Becomes part of the test's name, so it has to be unique in the suite and made of letters and
    // digits.
    const char* name;
    bool quitsWhenAsked;
    sim::ScriptedProcesses::OtherProcess behaviour;
    // Compared as a whole, so order and number count: Terminate has to come before Kill, and
    // neither may be repeated.
    std::vector<ProcessSignal> expectedSignals;
    // Settles most of the outcome: the callback's answer, which copy holds the channel, whether
    // this one quits, and whether a second alert appears.
    bool replaced;
    // Bounds in simulated seconds from the call to the answer, both inclusive.
    double atLeastSeconds;
    double atMostSeconds;
};

class ClosingTheRunningInstance : public SingleInstanceTest,
                                  public ::testing::WithParamInterface<ClosingCase> { };

TEST_P(ClosingTheRunningInstance, EscalatesFromTheQuitRequestToSignals)
{
    const auto& c = GetParam();
    startOther(c.quitsWhenAsked, c.behaviour);
    alerts.answer(shell::alertFirstButton);
    const double took = ensure();
    // Has to stop the test here, because reading an empty optional on the next line would be
    // undefined.
    ASSERT_TRUE(mayContinue.has_value()) << "no answer after " << took << " s";
    EXPECT_EQ(*mayContinue, c.replaced);
    EXPECT_EQ(signalsSent(), c.expectedSignals);
    ASSERT_FALSE(sim.instanceBus.sent().empty());
    EXPECT_EQ(sim.instanceBus.sent().front().name, QStringLiteral("quit")) << "the polite request first";
    EXPECT_GE(took, c.atLeastSeconds);
    EXPECT_LE(took, c.atMostSeconds);
    // This check and the next one together require exactly one primary, whichever way the attempt
    // ended.
    EXPECT_EQ(platform().instanceChannel.isPrimary(), c.replaced);
    EXPECT_EQ(running.isPrimary(), !c.replaced);
    EXPECT_EQ(requests.quits, c.replaced ? 0 : 1);
    if (c.replaced) {
        EXPECT_EQ(alerts.shown.size(), 1u);
    } else {
        ASSERT_EQ(alerts.shown.size(), 2u);
        const auto& alert = alerts.shown[1].alert;
        EXPECT_EQ(alert.style, shell::AlertStyle::Critical);
        EXPECT_EQ(alert.messageText, QStringLiteral("Unable to close the existing Deze process."));
        EXPECT_EQ(alert.informativeText,
            QStringLiteral(
                "The new copy will quit so two Deze instances are not allowed to run at the same time."));
        EXPECT_EQ(alert.buttons, QStringList { QStringLiteral("Quit") });
    }
}

// The ranges follow from the waits adding up: about 1.5 s after the quit request comes Terminate,
// about 1 s later Kill, and about 0.75 s after that the attempt is given up, at 3.25 s. A change
// to one wait shifts the ranges of all later cases.
INSTANTIATE_TEST_SUITE_P(SingleInstance, ClosingTheRunningInstance,
    ::testing::Values(ClosingCase { "QuitsWhenAsked", true, {}, {}, true, 0.0, 0.1 },
        ClosingCase { "EndsOnSigterm", false, {}, { ProcessSignal::Terminate }, true, 1.5, 1.6 },
        ClosingCase { "NeedsSigkill", false, { .endsOnTerminate = false },
            { ProcessSignal::Terminate, ProcessSignal::Kill }, true, 2.5, 2.6 },
        ClosingCase { "CannotBeClosed", false, { .endsOnTerminate = false, .unkillable = true },
            { ProcessSignal::Terminate, ProcessSignal::Kill }, false, 3.25, 3.35 }),
    [](const ::testing::TestParamInfo<ClosingCase>& param) { return std::string(param.param.name); });

// The running copy leaves the channel but its process lingers past the polite wait; before the
// signals its pid goes to a process of someone else's, which is never signalled.
TEST_F(SingleInstanceTest, APidGivenToANewProcessIsNeverSignalled)
{
    startOther(false, { .endsOnTerminate = false });
    QObject::connect(
        &running, &platform::InstanceChannel::quitRequested, &running, [this] { running.resign(); });
    // One second falls inside the polite wait of about 1.5 s, so the pid changes hands before a
    // signal would be due.
    const auto reuse = platform().scheduler.singleShot(platform::seconds(1.0), [this] {
        sim.processes.endProcess(runningPid);
        // The different start value is what tells this process from the earlier one under the same
        // pid.
        sim.processes.addProcess(runningPid, { .endsOnTerminate = false, .started = 2 });
    });
    alerts.answer(shell::alertFirstButton);
    const double took = ensure();
    EXPECT_EQ(mayContinue, true);
    EXPECT_TRUE(signalsSent().empty());
    EXPECT_LT(took, 1.5) << "the process asked to go is gone";
}

TEST_F(SingleInstanceTest, TheProgramsOwnRestartPassesOnceWithinFifteenSeconds)
{
    // The other copy holds the channel during the whole check, so going on without an alert can
    // only be due to the record, which is 10 s old.
    startOther(true);
    (void)domain().setValue(app::Restarter::restartTimestampKey, sim.clock.secondsSince1970() - 10.0);
    ensure();
    EXPECT_EQ(mayContinue, true);
    EXPECT_TRUE(alerts.shown.empty()) << "no look for other copies";
    EXPECT_FALSE(domain().contains(app::Restarter::restartTimestampKey)) << "the record is used up";

    // A second launch after the same restart is checked.
    mayContinue.reset();
    alerts.answer(shell::alertSecondButton);
    app::SingleInstance second { { platform(), alerts, restarter, requests } };
    second.ensureSingleInstance([this](bool go) { mayContinue = go; });
    // Cancel is answered within the call, so the clock need not be moved.
    EXPECT_EQ(mayContinue, false);
    EXPECT_EQ(alerts.shown.size(), 1u);
}

TEST_F(SingleInstanceTest, ARecordFromTheFutureOrOlderThanFifteenSecondsIsRemovedAndDoesNotExempt)
{
    startOther(true);
    // The ages are -5 s and 15.5 s, one on each side of the accepted 0 to 15 s, and the third
    // value is no number at all.
    for (const QVariant& record : { QVariant(sim.clock.secondsSince1970() + 5.0),
             QVariant(sim.clock.secondsSince1970() - 15.5), QVariant(QStringLiteral("soon")) }) {
        mayContinue.reset();
        // Cleared in each round so that the count below refers to this launch alone.
        alerts.shown.clear();
        (void)domain().setValue(app::Restarter::restartTimestampKey, record);
        alerts.answer(shell::alertSecondButton);
        app::SingleInstance launch { { platform(), alerts, restarter, requests } };
        launch.ensureSingleInstance([this](bool go) { mayContinue = go; });
        EXPECT_EQ(mayContinue, false) << record.toString().toStdString();
        EXPECT_EQ(alerts.shown.size(), 1u);
        EXPECT_FALSE(domain().contains(app::Restarter::restartTimestampKey));
    }
}

TEST_F(SingleInstanceTest, AStoppedWaitNeverContinuesTheStartUp)
{
    startOther(false);
    alerts.answer(shell::alertFirstButton);
    // Called directly, since ensure() would keep running the clock until an answer came.
    check.ensureSingleInstance([this](bool go) { mayContinue = go; });
    advance(0.5);
    check.cancel();
    // Goes well past the 3.25 s at which even the slowest closing case has answered, so a wait
    // that was still alive would show itself by a signal or a callback.
    advance(5.0);
    EXPECT_FALSE(mayContinue.has_value());
    EXPECT_TRUE(signalsSent().empty());
}

} // namespace

// Before the installer replaces the installed copy it closes only the copy that holds our
// channel: a process merely named like the program is never asked or signalled.
TEST_F(SingleInstanceTest, TheInstallerClosesOnlyTheCopyOfOurIdentifier)
{
    sim.processes.addProcess(7777); // "deze-helper", of another identifier
    int done = 0;
    check.quitOtherRunningCopies([&] { ++done; });
    // The callback has already run when the call returns, although process 7777 exists: the
    // channel decides, not the process list.
    EXPECT_EQ(done, 1) << "nobody holds the channel: nothing to wait for";
    EXPECT_TRUE(sim.instanceBus.sent().empty());

    // This copy ignores the quit request but ends on Terminate, so the second call has to wait and
    // go through both steps.
    startOther(false, { .endsOnTerminate = true });
    check.quitOtherRunningCopies([&] { ++done; });
    for (int i = 0; done < 2 && i < 200; ++i)
        advance(0.025);
    EXPECT_EQ(done, 2);
    ASSERT_FALSE(sim.instanceBus.sent().empty());
    EXPECT_EQ(sim.instanceBus.sent().front().name, QStringLiteral("quit"));
    // signalsSent() also checks the pid of each signal, so this covers process 7777 as well.
    EXPECT_EQ(signalsSent(), std::vector<ProcessSignal> { ProcessSignal::Terminate });
    EXPECT_TRUE(sim.processes.processExists(7777));
    EXPECT_EQ(requests.quits, 0) << "the installer goes on";
}
