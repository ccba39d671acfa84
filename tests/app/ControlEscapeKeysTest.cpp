/*
 * Checks which key combinations are registered with the simulated hot keys and what a press of
 * each leads to. The fixture passes itself in as the panels object, so a reveal of the taskbar is
 * a plain counter, while program starts are read from the simulated processes and failures from
 * the scripted alerts. Tests that look at the effect of a press run the clock's due work between
 * the press and the check.
 */
#include "app/ControlEscapeKeys.h"
#include "model/AppModel.h"
#include "support/Printers.h"
#include "support/ScriptedAlerts.h"
#include "support/SimFixture.h"

#include <gtest/gtest.h>

using namespace deze;

namespace {

const platform::KeyCombination controlEscape { Qt::Key_Escape, Qt::ControlModifier };
const platform::KeyCombination controlShiftEscape { Qt::Key_Escape, Qt::ControlModifier | Qt::ShiftModifier };

class ControlEscapeKeysTest : public test::SimFixture, public app::ControlEscapeKeys::Panels {
protected:
    void revealTaskbar() override { ++reveals; }
    bool dismissVisibleSwitcher() override { return false; }

    // Declared before `keys`: members are destroyed in reverse order, so the model and the alerts
    // outlive the object that was given them.
    AppModel model { platform() };
    test::ScriptedAlerts alerts;
    int reveals = 0;
    std::unique_ptr<app::ControlEscapeKeys> keys;

    // Called by each test rather than in a set-up step, so a test can prepare the hot keys first,
    // such as refusing a combination.
    void make() { keys = std::make_unique<app::ControlEscapeKeys>(model, platform(), alerts, *this); }
    platform::DefaultsDomain& domain()
    {
        return sim.defaults.domain(QStringLiteral("com.dezesoftware.deze"));
    }
};

struct EscapeCase {
    const char* actions;
    int reveals;
};

TEST_F(ControlEscapeKeysTest, ControlEscapeDoesWhatItsSettingSays)
{
    // Only the Dock-only choice expects no reveal. The last text matches no listed choice and
    // still expects one, so an unknown stored value must act like a taskbar choice.
    const std::vector<EscapeCase> cases {
        { "Taskbar + Start Menu", 1 },
        { "Taskbar + Menu + Dock", 1 },
        { "Deze Taskbar Only", 1 },
        { "MacOS Dock Only", 0 },
        { "Taskbar + Dock Only", 1 },
        { "something older", 1 },
    };
    make();
    for (const auto& c : cases) {
        model.set(setting::controlEscapeActions, QString::fromLatin1(c.actions));
        // One fixture serves all the cases, so the counter starts again for each; otherwise the
        // second case would read 2 instead of 1.
        reveals = 0;
        ASSERT_TRUE(sim.hotKeys.press(controlEscape));
        sim.clock.runDue();
        EXPECT_EQ(reveals, c.reveals) << c.actions;
    }
}

TEST_F(ControlEscapeKeysTest, TheKeysFollowTheirSwitchAndGoWithTheirOwner)
{
    make();
    EXPECT_TRUE(keys->registered());
    model.set(setting::controlEscapeHotKeysEnabled, false);
    EXPECT_TRUE(sim.hotKeys.registered().empty());
    EXPECT_FALSE(sim.hotKeys.press(controlEscape));
    model.set(setting::controlEscapeHotKeysEnabled, true);
    EXPECT_TRUE(sim.hotKeys.isRegistered(controlEscape));
    EXPECT_TRUE(sim.hotKeys.isRegistered(controlShiftEscape));

    // Destroying the object must release both combinations. The setting is then turned off and on
    // again because it is already true, and setting true alone might count as no change.
    keys.reset();
    EXPECT_TRUE(sim.hotKeys.registered().empty());
    model.set(setting::controlEscapeHotKeysEnabled, false);
    model.set(setting::controlEscapeHotKeysEnabled, true);
    EXPECT_TRUE(sim.hotKeys.registered().empty()) << "the switch is no longer watched";
}

TEST_F(ControlEscapeKeysTest, TheKeysStayOffWhenSwitchedOffBeforeTheStart)
{
    // Stored before `switchedOff` is built, so that model starts with the value; the fixture's own
    // model existed already.
    ASSERT_TRUE(domain().setValue(QStringLiteral("controlEscapeHotKeysEnabled"), false));
    AppModel switchedOff(platform());
    app::ControlEscapeKeys off(switchedOff, platform(), alerts, *this);
    EXPECT_TRUE(sim.hotKeys.registered().empty());
    EXPECT_FALSE(off.registered());
}

TEST_F(ControlEscapeKeysTest, AKeyAnotherProgramHoldsIsTriedAgainAtTheNextRegistration)
{
    // Refused before make(), so the very first registration meets the refusal. One combination out
    // of two is enough for registered() to be true.
    sim.hotKeys.refuse(controlEscape);
    make();
    EXPECT_FALSE(sim.hotKeys.isRegistered(controlEscape));
    EXPECT_TRUE(sim.hotKeys.isRegistered(controlShiftEscape));
    EXPECT_TRUE(keys->registered());
}

TEST_F(ControlEscapeKeysTest, ControlShiftEscapeStartsTheFirstSystemMonitorThatStarts)
{
    make();
    sim.processes.setMissing(QStringLiteral("gnome-system-monitor"));
    sim.hotKeys.press(controlShiftEscape);
    sim.clock.runDue();
    // A failed start is listed as well: entry 0 is the attempt that failed, entry 1 the program
    // that started.
    ASSERT_EQ(sim.processes.detached().size(), 2u);
    EXPECT_EQ(sim.processes.detached()[1].program, QStringLiteral("xfce4-taskmanager"));
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(reveals, 0);
}

TEST_F(ControlEscapeKeysTest, ControlShiftEscapeRunsACommandWithItsArgumentsAndReportsWhenNoneStarts)
{
    make();
    model.set(
        setting::systemMonitorCommands, QStringList { "htop-missing", "\"/opt/my tools/term\" -e top" });
    sim.processes.setMissing(QStringLiteral("htop-missing"));
    sim.hotKeys.press(controlShiftEscape);
    sim.clock.runDue();
    ASSERT_FALSE(sim.processes.detached().empty());
    EXPECT_EQ(sim.processes.detached().back().program, QStringLiteral("/opt/my tools/term"));
    EXPECT_EQ(sim.processes.detached().back().arguments, (QStringList { "-e", "top" }));

    // Now neither command can start, so the press ends in exactly one alert, not one for each
    // command.
    sim.processes.setMissing(QStringLiteral("/opt/my tools/term"));
    sim.hotKeys.press(controlShiftEscape);
    sim.clock.runDue();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, QStringLiteral("Unable to Open a System Monitor"));
}

TEST(SplitCommandLine, BlanksSeparateQuotesKeepTogether)
{
    EXPECT_EQ(app::splitCommandLine("  a  b "), (QStringList { "a", "b" }));
    EXPECT_EQ(app::splitCommandLine("\"x y\" z"), (QStringList { "x y", "z" }));
    // An empty pair of quotes still makes an argument, whereas blanks alone make none.
    EXPECT_EQ(app::splitCommandLine("a \"\""), (QStringList { "a", "" }));
    EXPECT_TRUE(app::splitCommandLine("   ").isEmpty());
}

} // namespace
