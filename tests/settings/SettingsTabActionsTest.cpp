/*
 * Exercises the functions behind the Settings tab's controls against a simulated platform, without
 * building a widget. Each test hands a function the fixture's model or simulated services, often
 * with scripted alerts and counting callbacks, then reads back the model, the stored defaults and
 * the alerts shown. Where the answer to an alert matters, it is queued before the call that asks.
 * Work put off to a later turn is seen once advance() moves the simulated clock. The login item
 * and package tests also check that the state ends up showing what the system took rather than
 * what was asked.
 */
#include "settings/SettingsTabActions.h"

#include "appearance/AppColorsHost.h"
#include "model/AppModel.h"
#include "model/NotificationCenter.h"
#include "packages/QPAKRegistration.h"
#include "platform/sim/SimLoginItems.h"
#include "settings/SettingsTabState.h"
#include "support/ScriptedAlerts.h"
#include "support/SimModelFixture.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

// Counts how often the taskbar state is reapplied. The other overrides do nothing or return an
// empty or false answer, so a test that passes this host sees no effect from them.
class CountingHost final : public appearance::AppColorsHost {
public:
    void reapplyTaskbarState() override { ++reapplied; }
    void setLiveTabColor(const std::optional<QString>&, const QString&) override { }
    std::optional<QString> workspaceApplicationBundleIdentifier(const ManagedWorkspaceTask&) override
    {
        return std::nullopt;
    }
    bool isCurrentWorkspaceNonDesktop() override { return false; }
    void reloadApplicationIcons() override { }
    QList<RunningAppGroup> automaticGroups() override { return {}; }
    void refreshLiveTabColors() override { }
    int reapplied = 0;
};

class SettingsTabActionsTest : public test::SimModelFixture {
protected:
    test::ScriptedAlerts alerts;
    sim::SimLoginItems loginItems;
    // Built from loginItems, so it has to be declared after it: members are initialised in the
    // order of their declaration.
    SettingsTabState state { loginItems };
    // Reduces the recorded alerts to their titles in the order shown, so one comparison checks
    // which alerts came, how many and in what order.
    QStringList shownMessages() const
    {
        QStringList messages;
        for (const auto& shown : alerts.shown)
            messages.append(shown.alert.messageText);
        return messages;
    }
};

// The stored name is trimmed first, and a name of spaces and newlines counts as none. Then the
// installed profile is used if it is one of those offered: "Bottom Glass" and "Top Classic" pass,
// while "Top MacOS" falls through to "App Defaults". A stored name wins over an installed one, as
// "  Blue Camo 1 " does.
TEST_F(SettingsTabActionsTest, LastUsedNamesTheStoredPresetElseAnOfferedProfileElseAppDefaults)
{
    struct Case {
        QString stored;
        std::optional<QString> installed;
        QString shown;
    };
    const Case cases[] = {
        { u""_s, std::nullopt, u"App Defaults"_s },
        { u"   \n"_s, std::nullopt, u"App Defaults"_s },
        { u""_s, u"Bottom Glass"_s, u"Bottom Glass"_s },
        { u" "_s, u"Top Classic"_s, u"Top Classic"_s },
        { u""_s, u"Top MacOS"_s, u"App Defaults"_s },
        { u"  Blue Camo 1 "_s, u"Bottom Glass"_s, u"Blue Camo 1"_s },
    };
    for (const Case& c : cases)
        EXPECT_EQ(lastUsedPresetDisplayName(c.stored, c.installed), c.shown) << c.stored.toStdString();
}

TEST_F(SettingsTabActionsTest, NoEdgeLineStoresItsKeyEvenUnchanged)
{
    auto binding = noEdgeLineBinding(model());
    // With the key gone the getter still reads false, so the set(false) below changes no value.
    // Finding the key stored afterwards shows that the setter writes even when the value stays the
    // same.
    defaults().remove(u"noOverflowSeparatorLine"_s);
    ASSERT_FALSE(binding.get());
    binding.set(false);
    EXPECT_EQ(defaults().boolValue(u"noOverflowSeparatorLine"_s), false);
    binding.set(true);
    EXPECT_TRUE(model().noOverflowSeparatorLine());
    EXPECT_EQ(defaults().boolValue(u"noOverflowSeparatorLine"_s), true);
}

// The setter compares the new value with the model's. Off to off does nothing; off to on clears
// the icon cache, reapplies the taskbar and asks about a restart. The first button, "Not Now",
// leaves it there, and the second, "Restart Deze", also relaunches.
TEST_F(SettingsTabActionsTest, DarkIconsActsOnlyOnAChangeAndRestartsOnlyWhenAsked)
{
    struct Case {
        bool value;
        int answer;
        int cleared;
        int relaunched;
    };
    // Starting from off each time.
    const Case cases[] = {
        { false, shell::alertSecondButton, 0, 0 },
        { true, shell::alertFirstButton, 1, 0 },
        { true, shell::alertSecondButton, 1, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Each case must start from off, because the case before may have left the setting on and
        // a set to the same value would then do nothing.
        model().set(setting::useDarkIcons, false);
        alerts.shown.clear();
        // An answer is queued just for the cases that show an alert, so none is left over for the
        // next round.
        if (c.cleared)
            alerts.answer(c.answer);
        int cleared = 0;
        int reapplied = 0;
        int relaunched = 0;
        auto binding = darkIconsBinding({ .model = model(),
            .alerts = alerts,
            .clearApplicationIconCache = [&] { ++cleared; },
            .reapplyTaskbarState = [&] { ++reapplied; },
            .relaunchProgram = [&] { ++relaunched; } });
        binding.set(c.value);
        EXPECT_EQ(model().useDarkIcons(), c.value);
        EXPECT_EQ(cleared, c.cleared);
        // The taskbar is reapplied exactly when the cache is cleared, so one expected number
        // serves for both counts and for the number of alerts.
        EXPECT_EQ(reapplied, c.cleared);
        EXPECT_EQ(relaunched, c.relaunched);
        EXPECT_EQ(alerts.shown.size(), std::size_t(c.cleared));
        if (c.cleared) {
            EXPECT_EQ(alerts.shown[0].alert.messageText, u"Icon Settings Changed"_s);
            EXPECT_EQ(alerts.shown[0].alert.buttons, (QStringList { u"Not Now"_s, u"Restart Deze"_s }));
        }
    }
}

// The empty optional stands for a picker closed without a choice and must leave the model as it
// was. A picked "Custom:#336699" is split at the colon into the mode "Custom" and the colour
// "#336699"; it also turns the glass style to "Tinted" and stores a darker text box colour.
TEST_F(SettingsTabActionsTest, APickedColourBecomesTheBaseColourAndNoneChangesNothing)
{
    const QString before = model().interfaceBaseColor();
    applyPickedBaseColor(model(), std::nullopt);
    EXPECT_EQ(model().interfaceBaseColor(), before);
    applyPickedBaseColor(model(), u"Custom:#336699"_s);
    EXPECT_EQ(model().interfaceBaseColor(), u"#336699"_s);
    EXPECT_EQ(model().interfaceBaseColorMode(), u"Custom"_s);
    EXPECT_EQ(model().glassEffectStyle(), u"Tinted"_s);
    // Each channel times 0.7, fraction dropped: 0x33 → 35, 0x66 → 71, 0x99 → 107.
    EXPECT_EQ(defaults().stringValue(u"interfaceTextBoxColor"_s), u"#23476B"_s);
}

TEST_F(SettingsTabActionsTest, RestoringWithNothingRecordedAppliesAndRecordsBottomGlass)
{
    CountingHost host;
    const install::InstallRecord::Identity identity { platform().paths, u"com.dezesoftware.deze"_s, std::nullopt, {} };
    // Precondition of the test: with a profile already recorded, the fallback to "Bottom Glass"
    // would not be what is measured.
    ASSERT_EQ(install::InstallRecord::installedTaskbarProfile(identity), std::nullopt);
    // Moves one setting to a value the preset does not use, so that the later difference proves
    // the preset's values were applied and not merely its name stored.
    model().set(setting::taskbarLocation, u"top"_s);
    restoreInstalledTaskbarPreset({ .model = model(), .identity = identity, .host = host });
    EXPECT_EQ(model().lastUsedTaskbarPreset(), u"Bottom Glass"_s);
    EXPECT_EQ(install::InstallRecord::installedTaskbarProfile(identity), u"Bottom Glass"_s);
    EXPECT_NE(model().taskbarLocation(), u"top"_s) << "the preset's values were applied";
    EXPECT_EQ(host.reapplied, 1);
}

TEST_F(SettingsTabActionsTest, ARefusedLoginChangeSnapsBackWithOneAlert)
{
    // The accepted change comes first. It leaves the state on, so that the refusal below has
    // something to snap back from.
    changeOpenAtLogin(
        state, true, [](bool) { return std::expected<void, QString>(); }, loginItems, alerts);
    EXPECT_TRUE(state.launchAtLoginEnabled);
    EXPECT_TRUE(alerts.shown.empty());
    // The desktop refuses; what it reports is off.
    const auto refused = [](bool) -> std::expected<void, QString> {
        return std::unexpected(u"The login entry could not be written."_s);
    };
    changeOpenAtLogin(state, true, refused, loginItems, alerts);
    EXPECT_FALSE(state.launchAtLoginEnabled);
    EXPECT_EQ(shownMessages(), QStringList { u"Open at Login could not be changed."_s });
    EXPECT_EQ(alerts.shown[0].alert.informativeText, u"macOS did not accept the login item change."_s);
    // A desktop's autostart entry: the alert says what failed.
    changeOpenAtLogin(state, true, refused, loginItems, alerts, false);
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[1].alert.informativeText,
        u"The autostart entry was not changed: The login entry could not be written."_s);
}

TEST_F(SettingsTabActionsTest, TheQPAKTickRunsOneChangeAtATimeAndShowsTheRealState)
{
    packages::QPAKRegistration registration(sim.fileTypes, sim.paths, alerts, u"com.dezesoftware.deze"_s);
    auto& types = sim.fileTypes;
    // Adds the program's own entry as a handler of the package type, so the simulated system has
    // something to switch to.
    types.add(types.own.path, types.own.identifier, types.own.executable, { packages::QPAKRegistration::qpakContentType });
    int changes = 0;
    changeQPAKRegistration(state, true, registration, [&] { ++changes; });
    EXPECT_TRUE(state.qpakRegistrationBusy);
    // This call arrives while the first is still running. It must not start a switch of its own,
    // or the tick could end up off although on was asked first.
    changeQPAKRegistration(state, false, registration, [&] { ++changes; });
    // The switch finishes on a later turn; until the clock moves, the busy flag stays set.
    advance(0.01);
    EXPECT_FALSE(state.qpakRegistrationBusy);
    EXPECT_TRUE(state.qpakIsRegistered);
    EXPECT_EQ(types.switches.size(), 1u) << "the second tick came while busy";
    EXPECT_EQ(changes, 2);

    // Nobody else opens packages: handing them back fails, says why, and the tick stays on.
    changeQPAKRegistration(state, false, registration, {});
    advance(0.01);
    EXPECT_TRUE(state.qpakIsRegistered);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_TRUE(alerts.shown[0].alert.informativeText.contains(u"No alternate .QPAK handler"_s)
        || alerts.shown[0].alert.messageText.contains(u"No alternate .QPAK handler"_s));
}

// Adds a recording writer for the global defaults to the fixture, so the menu bar question can be
// asked repeatedly with writes that succeed or fail.
class MenuBarPromptTest : public SettingsTabActionsTest {
protected:
    bool ask()
    {
        return askHideMacOSMenuBar({ .model = model(),
            .alerts = alerts,
            .systemInfo = sim.systemInfo,
            .writeGlobalBool = [this](const QString& key, bool value) {
                // The attempt is recorded before the result is returned, so a write that fails
                // still shows up in the list.
                writes.append(key + u'=' + (value ? u"true"_s : u"false"_s));
                return writesSucceed;
            } });
    }
    QStringList writes;
    bool writesSucceed = true;
};

TEST_F(MenuBarPromptTest, CancelWritesNothing)
{
    alerts.answer(shell::alertSecondButton);
    EXPECT_FALSE(ask());
    EXPECT_TRUE(writes.isEmpty());
    EXPECT_EQ(model().macOSTopContextMenuMode(), u"Never"_s);
    EXPECT_EQ(shownMessages(), QStringList { u"MacOS Top Menu Bar"_s });
}

// Runs through three situations in a row on one model: writes that take, writes that fail, and a
// desktop without a menu bar. The recorded writes and alerts are cleared between them, so each
// part counts its own.
TEST_F(MenuBarPromptTest, ContinueWritesInOrderThenSaysWhetherItTook)
{
    alerts.answer(shell::alertFirstButton);
    EXPECT_TRUE(ask());
    EXPECT_EQ(model().macOSTopContextMenuMode(), u"Always"_s);
    EXPECT_EQ(writes, (QStringList { u"_HIHideMenuBar=true"_s, u"AppleMenuBarVisibleInFullscreen=false"_s }));
    EXPECT_EQ(shownMessages(), (QStringList { u"MacOS Top Menu Bar"_s, u"macOS Setting Changed"_s }));

    // A write that does not take is told as such, and the preset still goes on.
    writes.clear();
    alerts.shown.clear();
    writesSucceed = false;
    alerts.answer(shell::alertFirstButton);
    EXPECT_TRUE(ask());
    // Both keys are attempted even when the first write fails.
    EXPECT_EQ(writes.size(), 2);
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_NE(alerts.shown[1].alert.messageText, u"macOS Setting Changed"_s);
    EXPECT_TRUE(alerts.shown[1].alert.informativeText.contains(u"could not be changed"_s));

    // Without a menu bar there is nothing to ask or to write, and the preset goes on.
    writes.clear();
    alerts.shown.clear();
    // The earlier parts left the mode at "Always". Putting it back to "Never" lets the last check
    // show that the question was skipped without touching the mode.
    model().set(setting::macOSTopContextMenuMode, u"Never"_s);
    sim.systemInfo.missing.insert(platform::DesktopFeature::MenuBar);
    EXPECT_TRUE(ask());
    EXPECT_TRUE(writes.isEmpty());
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(model().macOSTopContextMenuMode(), u"Never"_s);
}

TEST_F(SettingsTabActionsTest, TheGlobalDomainWriteReportsWhetherItWasStored)
{
    EXPECT_TRUE(writeGlobalDefaultsBool(sim.defaults, sim.systemInfo, u"_HIHideMenuBar"_s, true));
    EXPECT_EQ(sim.defaults.domain(u"NSGlobalDomain"_s).boolValue(u"_HIHideMenuBar"_s), true);
    // From here the simulated domain refuses writes, and the function has to pass that on as
    // false. askHideMacOSMenuBar chooses its second alert by such a result.
    sim.defaults.domain(u"NSGlobalDomain"_s).setFailWrites(true);
    EXPECT_FALSE(writeGlobalDefaultsBool(sim.defaults, sim.systemInfo, u"AppleMenuBarVisibleInFullscreen"_s, false));
}

TEST_F(SettingsTabActionsTest, NoBufferDetectionIsManualAtOnceAndLocksTheContainerATurnLater)
{
    int posted = 0;
    // The observer is registered before the call, since the notification is posted during it. Two
    // settings change, yet just one notification may go out.
    model().notificationCenter().observe(notification::macOSMenuBarSettingChanged, &model(), [&] { ++posted; });
    applyNoBufferTopDetection(model(), platform().scheduler);
    EXPECT_EQ(model().topContextMenuDetectionMode(), u"Manual"_s);
    EXPECT_EQ(model().topContextMenuManualMode(), u"No Buffer"_s);
    EXPECT_EQ(defaults().stringValue(u"topContextMenuDetectionMode"_s), u"Manual"_s);
    EXPECT_EQ(defaults().stringValue(u"topContextMenuManualMode"_s), u"No Buffer"_s);
    EXPECT_EQ(posted, 1);
    EXPECT_FALSE(model().lockApplicationsContainerToTaskbar());
    // Zero seconds is enough: the lock is queued for the next turn, and advancing the clock runs
    // what is due.
    advance(0);
    EXPECT_TRUE(model().lockApplicationsContainerToTaskbar());
}

} // namespace
} // namespace deze::settings
