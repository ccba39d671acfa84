/*
 * Runs the restart logic against simulated processes, defaults and a simulated clock, so no real
 * program is started or ended. The fixture is itself the Program that the Restarter calls back,
 * counting saves and quits; started processes, the stored timestamp and the instance channel are
 * read back from the simulation. A restart leaves a timestamp in the defaults, and a later consume
 * call takes it out again. Where a restart is asked for first, the answer is queued in the
 * scripted alerts before the call.
 */
#include "app/Restarter.h"
#include "support/Printers.h"
#include "support/ScriptedAlerts.h"
#include "support/SimFixture.h"

#include <gtest/gtest.h>

using namespace deze;

namespace {

class RestarterTest : public test::SimFixture, private app::Restarter::Program {
protected:
    int saved = 0;
    int quits = 0;
    test::ScriptedAlerts alerts;
    // Passing *this works although Program is a private base, because the initializer stands
    // inside the class.
    app::Restarter restarter { platform(), *this };
    void saveStateForRestart() override { ++saved; }
    void quit() override { ++quits; }
    platform::DefaultsDomain& domain()
    {
        return sim.defaults.domain(QStringLiteral("com.dezesoftware.deze"));
    }
};

TEST_F(RestarterTest, RecordsTheTimeStartsANewInstanceAndQuits)
{
    // Taking the channel first gives the last check its meaning: without it, isPrimary() would be
    // false from the start.
    ASSERT_TRUE(platform().instanceChannel.becomePrimary());
    ASSERT_TRUE(restarter.restartDeze(true, false));
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(quits, 1);
    ASSERT_EQ(sim.processes.detached().size(), 1u);
    EXPECT_EQ(sim.processes.detached().front().program, sim.processes.ownExecutable());
    // Exact equality holds because the test does not advance the simulated clock after the
    // restart.
    EXPECT_EQ(domain().doubleValue(app::Restarter::restartTimestampKey), sim.clock.secondsSince1970());
    EXPECT_FALSE(platform().instanceChannel.isPrimary()) << "the channel is left free for the new instance";
}

TEST_F(RestarterTest, AFailedStartForgetsTheRecordAndKeepsRunning)
{
    ASSERT_TRUE(platform().instanceChannel.becomePrimary());
    sim.processes.setDetachedFails(true);
    const auto result = restarter.restartDeze(true, true);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), app::RestartError::StartFailed);
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(domain().contains(app::Restarter::restartTimestampKey));
    // Only the end state is checked: the channel may have been kept throughout or taken back after
    // the failed start.
    EXPECT_TRUE(platform().instanceChannel.isPrimary());
}

TEST_F(RestarterTest, TheNewInstanceConsumesTheRecordOnce)
{
    ASSERT_TRUE(restarter.restartDeze(true, false));
    // Read before the clock moves on, since the record must hold the time of the restart and not
    // that of its consumption.
    const double recorded = sim.clock.secondsSince1970();
    advance(10);
    const auto found = restarter.consumeRestartRecord();
    EXPECT_EQ(found, recorded);
    EXPECT_TRUE(app::Restarter::isWithinRestartWindow(found, sim.clock.secondsSince1970()));
    EXPECT_FALSE(restarter.consumeRestartRecord().has_value()) << "a second start is checked normally";
}

TEST_F(RestarterTest, ARecordThatIsNotANumberIsRemovedAndIgnored)
{
    ASSERT_TRUE(domain().setValue(app::Restarter::restartTimestampKey, QStringLiteral("yesterday")));
    EXPECT_FALSE(restarter.consumeRestartRecord().has_value());
    EXPECT_FALSE(domain().contains(app::Restarter::restartTimestampKey));
}

TEST(RestartWindow, CountsZeroToFifteenSecondsInclusive)
{
    const double now = 1000.0;
    EXPECT_TRUE(app::Restarter::isWithinRestartWindow(now, now));
    // With now at 1000, a record of 985 is 15 s old and still counts, 984.999 is just too old, and
    // 1001 gives a negative age.
    EXPECT_TRUE(app::Restarter::isWithinRestartWindow(now - 15.0, now));
    EXPECT_FALSE(app::Restarter::isWithinRestartWindow(now - 15.001, now));
    EXPECT_FALSE(app::Restarter::isWithinRestartWindow(now + 1.0, now)) << "a record from the future";
    EXPECT_FALSE(app::Restarter::isWithinRestartWindow(std::nullopt, now));
}

TEST_F(RestarterTest, AskingFirstRestartsOnlyOnOkWithTheProgramBoxOn)
{
    alerts.answer(shell::alertSecondButton);
    EXPECT_FALSE(restarter.askToRestart(alerts));
    ASSERT_EQ(alerts.shown.size(), 1u);
    const auto& asked = alerts.shown.front().alert;
    EXPECT_EQ(asked.messageText, QStringLiteral("Restart Deze?"));
    EXPECT_TRUE(asked.informativeText.endsWith(QStringLiteral("\n\nDo you want to restart Deze?")));
    ASSERT_EQ(asked.checkBoxes.size(), 2u);
    EXPECT_EQ(asked.checkBoxes[0].title, QStringLiteral("Restart Deze"));
    EXPECT_TRUE(sim.processes.detached().empty());

    // The flags are the box states in the order shown: the program's off, the Dock's on. OK alone
    // is therefore not enough for a restart.
    alerts.answer({ shell::alertFirstButton, { false, true }, {} });
    EXPECT_FALSE(restarter.askToRestart(alerts));
    EXPECT_TRUE(sim.processes.detached().empty()) << "the program box was off";

    alerts.answer(shell::alertFirstButton);
    EXPECT_TRUE(restarter.askToRestart(alerts));
    EXPECT_EQ(sim.processes.detached().size(), 1u);
}

TEST_F(RestarterTest, WithoutADockItsBoxIsShownUntickedAndDisabled)
{
    sim.systemInfo.missing.insert(platform::DesktopFeature::DockRestart);
    // The answer ticks both boxes, even the disabled one, and the program's restart must still go
    // through.
    alerts.answer(shell::AlertAnswer { shell::alertFirstButton, { true, true }, {} });
    EXPECT_TRUE(restarter.askToRestart(alerts));
    ASSERT_EQ(alerts.shown.size(), 1u);
    const auto& boxes = alerts.shown[0].alert.checkBoxes;
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0].enabled);
    EXPECT_EQ(boxes[1].title, QStringLiteral("Restart MacOS Dock"));
    EXPECT_FALSE(boxes[1].enabled);
    EXPECT_FALSE(boxes[1].checked);
    EXPECT_EQ(quits, 1) << "the program still restarts";
}

} // namespace

TEST_F(RestarterTest, ARelaunchThatCannotStartSaysSoAndKeepsRunning)
{
    ASSERT_TRUE(platform().instanceChannel.becomePrimary());
    sim.processes.setDetachedFails(true);
    EXPECT_FALSE(restarter.relaunch(alerts));
    EXPECT_EQ(quits, 0);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, QStringLiteral("Unable to Restart Deze"));

    // The same restarter is used again, so a failed start must not leave it in a state that blocks
    // the next try.
    sim.processes.setDetachedFails(false);
    EXPECT_TRUE(restarter.relaunch(alerts));
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(alerts.shown.size(), 1u) << "a relaunch asks nothing first";
}
