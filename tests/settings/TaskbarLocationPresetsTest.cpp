/*
 * Exercises the taskbar location presets and the top menu bar settings against a simulated
 * desktop. A test queues the answers to the alerts first, calls a preset or a picker, and then
 * compares the model, the stored defaults, the alerts shown and the number of panel rebuilds. Two
 * schedulers are in play: preset steps wait in a hand-driven queue until runTurn(), while the menu
 * bar pickers post to the fixture's platform scheduler, which runDue() and advance() move. Both
 * kinds of test share one model, so a check can cover the live value and the saved one.
 */
#include "settings/TaskbarLocationPresets.h"
#include "model/NotificationCenter.h"
#include "settings/TopMenuBarSettings.h"
#include "settings/WriteGlobalDefaultsBool.h"
#include "settings/presets/PresetCatalogue.h"
#include "settings/presets/PresetWriters.h"
#include "tracking/TrackingFixture.h"

#include <gtest/gtest.h>

#include <deque>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

// Runs what was posted turn by turn: a step posted while a turn runs waits for the next one.
class TurnScheduler final : public platform::Scheduler {
public:
    platform::TimerHandle singleShot(
        platform::Duration delay, std::function<void()> callback, platform::Duration = {}) override
    {
        // Only a zero delay is accepted, because the queue keeps no times and runs steps purely in
        // posting order. The handle returned is a default one, not tied to the queued step.
        EXPECT_EQ(delay, platform::Duration::zero()) << "the presets defer by turns, not by time";
        queued_.push_back(std::move(callback));
        return {};
    }
    platform::TimerHandle repeating(
        platform::Duration, std::function<void()>, platform::Duration = {}) override
    {
        // Fails the test instead of dropping the callback silently.
        ADD_FAILURE() << "no repeating timer here";
        return {};
    }
    void runTurn()
    {
        // The queue is emptied before any step runs. A step that posts another then appends to the
        // fresh queue; appending to the deque being walked would invalidate the loop's iterators.
        auto turn = std::exchange(queued_, {});
        for (auto& step : turn)
            step();
    }
    bool idle() const { return queued_.empty(); }

private:
    std::deque<std::function<void()>> queued_;
};

// GoogleTest builds a new fixture for each test, so the counters start at zero and model changes
// do not carry over between tests. Within one test they accumulate over the rows of a table.
class TopOptionsTest : public test::TrackingFixture {
protected:
    TopOptionsTest()
    {
        // Counts rebuild requests through the notification, with no real panels involved. The
        // members declared below are already constructed when this body runs, so the observer and
        // the counter are ready.
        model().notificationCenter().observe(
            notification::macOSMenuBarSettingChanged, &observer, [this] { ++panelRebuilds; });
    }

    // The same simulated store is handed to topMenuBar, so a value set here is what its derivation
    // reads, and what it writes can be read back here.
    platform::DefaultsDomain& global() { return sim.defaults.domain(globalDefaultsDomain); }
    TaskbarLocationPresets makePresets(std::function<bool()> ask)
    {
        // These initialisers are positional and must follow the order of the struct's fields; the
        // preview test spells the names out. The callbacks capture the fixture, so the presets
        // must not outlive it. An empty ask stands for a host without the menu bar prompt.
        return TaskbarLocationPresets({ model(), alerts, turns, catalogue, topMenuBar,
            [this] { return installed; }, [this] { ++seeds; }, [this] { ++reapplies; }, std::move(ask),
            [this](const QString& target) { opened.append(target); } });
    }
    // What save-all writes, with the keys of the top detection beside it.
    QVariantMap stored()
    {
        // The revert test shows this dictionary staying equal while the last used preset and the
        // detection mode change, so a comparison of the dictionary alone would miss writes to
        // those keys.
        QVariantMap all = model().settingsDictionary();
        all.insert(u"lastUsedTaskbarPreset"_s, model().lastUsedTaskbarPreset());
        all.insert(u"topContextMenuDetectionMode"_s, model().topContextMenuDetectionMode());
        all.insert(u"topContextMenuManualMode"_s, model().topContextMenuManualMode());
        return all;
    }

    QObject observer;
    int panelRebuilds = 0;
    TurnScheduler turns;
    // The lookup returns no list for any argument, so nothing the tests expect comes from it.
    PresetCatalogue catalogue { [](const QString&) { return std::optional<QStringList>(); } };
    // Takes the platform scheduler and not turns, so runTurn() has no effect on steps posted by
    // the pickers.
    TopMenuBarSettings topMenuBar { { model(), sim.defaults, sim.systemInfo, platform().scheduler, alerts } };
    // Read through a callback when a preset runs, so a test can change it between calls; nullopt
    // means no profile is recorded.
    std::optional<QString> installed;
    int seeds = 0;
    int reapplies = 0;
    QStringList opened;
};

TEST_F(TopOptionsTest, RevertToStandardAppliesTheInstalledProfileOrNothing)
{
    // The recorded name, the name shown and the values written can all differ. "Top Classic" keeps
    // its name but writes the values of "Top MacOS", while a missing record and a recorded "Top
    // Glass" both end as "App Defaults", which writes no preset values.
    const struct {
        std::optional<const char*> recorded;
        const char* profile;
        std::optional<const char*> values; // the built-in preset whose values it writes
    } cases[] = {
        { "Top Classic", "Top Classic", "Top MacOS" },
        { "Bottom Glass", "Bottom Glass", "Bottom Glass" },
        { std::nullopt, "App Defaults", std::nullopt },
        { "Top Glass", "App Defaults", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        installed = c.recorded ? std::optional(QString::fromUtf8(*c.recorded)) : std::nullopt;
        // Starts from a location and a detection mode that differ from the expected results. The
        // location must change for a real profile and survive for "App Defaults"; the mode must
        // return to "Auto Detect" in each row.
        model().set(setting::taskbarLocation, u"rightSide"_s);
        model().set(setting::topContextMenuDetectionMode, u"Manual"_s);
        const QVariantMap before = model().settingsDictionary();
        // The counter runs on through the rows, so each row is measured against its own starting
        // count.
        const int rebuilds = panelRebuilds;
        alerts.shown.clear();
        // Queued before the call, because the revert asks, gets its answer and finishes before it
        // returns.
        alerts.answer(shell::alertFirstButton);
        auto presets = makePresets({});
        presets.revertToStandardPreset();

        // Fatal on failure, since the next line indexes the list.
        ASSERT_EQ(alerts.shown.size(), 1u);
        const shell::Alert& asked = alerts.shown[0].alert;
        const QString title = u"Revert to Standard \u2014 "_s + QString::fromUtf8(c.profile);
        EXPECT_EQ(asked.messageText, u"Apply "_s + title + u"?"_s);
        EXPECT_TRUE(
            asked.informativeText.startsWith(u"Revert to Standard: Restores the standard installed Deze "
                                             u"taskbar preset and its normal layout choices."_s));
        EXPECT_EQ(asked.informativeText.contains(u"Changes:"_s), c.values.has_value());
        EXPECT_EQ(asked.buttons, (QStringList { u"Apply"_s, u"Cancel"_s }));

        if (c.values) {
            // The preset's values are in: writing them once more changes nothing.
            const QVariantMap after = model().settingsDictionary();
            // Shows that the apply really changed something. Without it, the comparison below
            // would also hold if the model had started with the preset's values.
            EXPECT_NE(after, before);
            applyTaskbarPresetValues(model(), QString::fromUtf8(*c.values));
            EXPECT_EQ(model().settingsDictionary(), after);
        } else {
            EXPECT_EQ(model().settingsDictionary(), before) << "no preset values";
        }
        EXPECT_EQ(model().lastUsedTaskbarPreset(), QString::fromUtf8(c.profile));
        EXPECT_EQ(model().topContextMenuDetectionMode(), u"Auto Detect"_s);
        EXPECT_EQ(defaults().stringValue(u"topContextMenuDetectionMode"_s), u"Auto Detect"_s);
        EXPECT_EQ(panelRebuilds, rebuilds + 1);
        EXPECT_TRUE(turns.idle()) << "it finishes before it returns";
    }
    // One call per row: both callbacks also run for the two "App Defaults" rows, where no preset
    // values are written.
    EXPECT_EQ(seeds, 4);
    EXPECT_EQ(reapplies, 4);
}

// With a preview maker, the question carries the drawn preview of the profile's changes.
TEST_F(TopOptionsTest, TheQuestionShowsThePreviewOfTheChangesWhenOneIsMade)
{
    installed = u"Bottom Glass"_s;
    QStringList asked;
    auto presets = TaskbarLocationPresets({ .model = model(),
        .alerts = alerts,
        .scheduler = turns,
        .catalogue = catalogue,
        .topMenuBar = topMenuBar,
        .installedTaskbarProfile = [this] { return installed; },
        .seedAppearanceDefaults = {},
        .reapplyTaskbarState = {},
        .askHideMacOSMenuBar = {},
        .openSearchResult = {},
        .preview = [&](const QStringList&, const QString& name) -> PresetPreviewFiller {
            // Records which profile the preview was requested for. The filler draws nothing, as
            // only the accessory's presence and size are checked.
            asked.append(name);
            return [](QWidget&) { };
        } });
    // The second button is Cancel. The question is built in full before the answer counts, and the
    // empty seed and reapply callbacks above are not needed on this path.
    alerts.answer(shell::alertSecondButton);
    presets.revertToStandardPreset();
    EXPECT_EQ(asked, QStringList { u"Bottom Glass"_s });
    ASSERT_EQ(alerts.shown.size(), 1u);
    ASSERT_TRUE(alerts.shown[0].alert.accessory);
    EXPECT_EQ(alerts.shown[0].alert.accessory->size, presetConfirmationPreviewSize);
}

TEST_F(TopOptionsTest, CancelAtAnyQuestionWritesNothing)
{
    installed = u"Top Classic"_s;
    model().set(setting::taskbarLocation, u"rightSide"_s);
    // The first row reverts, the other two put both taskbars at the top. In the last row the alert
    // is accepted and the menu bar prompt then declines, so that prompt has to come before the
    // first write.
    const struct {
        const char* what;
        bool both;
        std::vector<int> answers;
        bool menuBarAsked;
    } cases[] = {
        { "Buffer, then Cancel", false, { shell::alertSecondButton }, false },
        { "No Buffer, then Cancel", true, { shell::alertSecondButton }, false },
        { "No Buffer, Apply, then Cancel at the menu bar", true, { shell::alertFirstButton }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QVariantMap before = stored();
        for (const int answer : c.answers)
            alerts.answer(answer);
        int asks = 0;
        auto presets = makePresets([&asks] {
            ++asks;
            return false;
        });
        if (c.both)
            presets.bothTaskbarsAtTopPreset();
        else
            presets.revertToStandardPreset();
        // Two turns are run because an accepted preset needs two to finish: one for the manual
        // buffer, one for the lock. A step posted in spite of the cancel would show up here.
        turns.runTurn();
        turns.runTurn();
        EXPECT_EQ(asks, c.menuBarAsked ? 1 : 0);
        EXPECT_EQ(stored(), before);
        EXPECT_FALSE(model().lockApplicationsContainerToTaskbar());
        EXPECT_EQ(panelRebuilds, 0);
    }
    EXPECT_EQ(seeds, 0);
    EXPECT_EQ(reapplies, 0);
}

TEST_F(TopOptionsTest, BothTaskbarsAtTopCommitsTheManualBufferAndThenTheLockOnLaterTurns)
{
    alerts.answer(shell::alertFirstButton);
    auto presets = makePresets([] { return true; });
    presets.bothTaskbarsAtTopPreset();

    ASSERT_EQ(alerts.shown.size(), 1u);
    const shell::Alert& asked = alerts.shown[0].alert;
    EXPECT_EQ(asked.messageText, u"Apply Both Taskbars @ Top?"_s);
    EXPECT_TRUE(asked.informativeText.startsWith(
        u"Both Taskbars @ Top: Experimental layout that places both Deze taskbars at the top of the screen."_s));
    const QStringList lines = presets.bothTaskbarsAtTopLines();
    // The last three lines announce what is committed on the later turns, beyond the values of the
    // preset itself.
    EXPECT_EQ(lines.mid(lines.size() - 3),
        (QStringList { u"Top Context Menu Detection: Manual"_s, u"Top Context Menu Buffer: No Buffer"_s,
            u"Applications Container Locked to Taskbar: On (default Off)"_s }));
    // "Top Glass" is what it writes; the name it remembers is its own.
    const QVariantMap values = model().settingsDictionary();
    applyTaskbarPresetValues(model(), u"Top Glass"_s);
    EXPECT_EQ(model().settingsDictionary(), values);
    EXPECT_EQ(model().lastUsedTaskbarPreset(), u"Both Taskbars @ Top"_s);
    // The preset values and the name are in when the call returns, but the manual detection still
    // waits for a turn.
    EXPECT_EQ(model().topContextMenuDetectionMode(), u"Auto Detect"_s);
    EXPECT_EQ(panelRebuilds, 0);
    // Neither counter ever decreases, so a sum of zero means that both are zero.
    EXPECT_EQ(seeds + reapplies, 0) << "neither runs for this preset";

    turns.runTurn();
    EXPECT_EQ(model().topContextMenuDetectionMode(), u"Manual"_s);
    EXPECT_EQ(model().topContextMenuManualMode(), u"No Buffer"_s);
    EXPECT_EQ(defaults().stringValue(u"topContextMenuManualMode"_s), u"No Buffer"_s);
    EXPECT_EQ(panelRebuilds, 1);
    // runTurn() runs everything queued at its start, so a lock still off here must have been
    // posted by the first turn's step.
    EXPECT_FALSE(model().lockApplicationsContainerToTaskbar());

    turns.runTurn();
    EXPECT_TRUE(model().lockApplicationsContainerToTaskbar());
    EXPECT_TRUE(turns.idle());
}

// A profile is whole: what its lines leave out is the default, a top profile's location among it,
// so a top profile applied over a bottom bar with a clock gives a top bar without one.
TEST_F(TopOptionsTest, ATopProfileOverABottomBarPutsTheBarAtTheTop)
{
    const struct {
        const char* preset;
        const char* location;
        bool clock;
    } cases[] = {
        { "Top Glass", "topL", false },
        { "Top MacOS", "topL", false },
        { "Top Modern", "topL", false },
        { "Bottom Classic", "bottomL", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preset);
        // Each row starts again from the same bottom bar with a clock. "Bottom Classic" is the
        // contrast: it keeps the clock on and moves the location from "bottomR" to "bottomL", so
        // neither result is simply forced.
        model().set(setting::taskbarLocation, u"bottomR"_s);
        model().set(setting::showTimeAndDate, true);
        model().set(setting::glassEffectEnabled, false);
        applyTaskbarPresetValues(model(), QString::fromUtf8(c.preset));
        EXPECT_EQ(model().taskbarLocation(), QString::fromUtf8(c.location));
        EXPECT_EQ(model().showTimeAndDate(), c.clock);
        EXPECT_EQ(defaults().stringValue(u"taskbarLocation"_s), QString::fromUtf8(c.location)) << "saved";
    }
    // A name that is no profile changes nothing.
    model().set(setting::taskbarLocation, u"bottomR"_s);
    applyTaskbarPresetValues(model(), u"App Defaults"_s);
    EXPECT_EQ(model().taskbarLocation(), u"bottomR"_s);

    // Both Taskbars @ Top from a bottom bar ends at the top.
    alerts.answer(shell::alertFirstButton);
    auto presets = makePresets([] { return true; });
    presets.bothTaskbarsAtTopPreset();
    turns.runTurn();
    turns.runTurn();
    EXPECT_EQ(model().taskbarLocation(), u"topL"_s);
    EXPECT_TRUE(model().lockApplicationsContainerToTaskbar());
}

TEST_F(TopOptionsTest, WithoutTheMenuBarPromptNoBufferIsUnavailableAndSettingsOpensTheTopPresets)
{
    // The empty prompt makes the preset unavailable, and calling it anyway returns without showing
    // an alert. Opening the presets in the settings does not depend on the prompt.
    auto presets = makePresets({});
    EXPECT_FALSE(presets.canPutBothTaskbarsAtTop());
    presets.bothTaskbarsAtTopPreset();
    EXPECT_TRUE(alerts.shown.empty());
    presets.openAdditionalTopPresets();
    EXPECT_EQ(opened, QStringList { u"search.topPresets"_s });
}

TEST(TopMenuBarSettingsRules, TheHidingModeIsDerivedFromTheSystemPreferences)
{
    // An unset hidden counts as false and an unset visible as true. So false with unset reads as
    // false and true, giving "Never", while unset with false reads as false and false, which
    // matches no mode and gives an empty string. Only true with false gives "Always".
    const struct {
        std::optional<bool> hidden;
        std::optional<bool> visible;
        const char* mode;
    } cases[] = {
        { true, false, "Always" },
        { false, true, "Never" },
        { true, true, "" },
        { false, false, "" },
        { false, std::nullopt, "Never" },
        { std::nullopt, std::nullopt, "Never" },
        { true, std::nullopt, "" },
        { std::nullopt, false, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TopMenuBarSettings::derivedMacOSTopContextMenuMode(c.hidden, c.visible),
            QString::fromUtf8(c.mode))
            << c.hidden.value_or(false) << c.visible.has_value();
    EXPECT_EQ(TopMenuBarSettings::backgroundCaption(u"Hide"_s), u"(Glass for the top menu)"_s);
    EXPECT_EQ(TopMenuBarSettings::backgroundCaption(u"Show"_s), u"(Solid color behind menu)"_s);
    EXPECT_EQ(TopMenuBarSettings::backgroundCaption(QString()), u"(Select top menu transparency)"_s);
}

TEST_F(TopOptionsTest, AStoredHidingChoiceStandsInPlaceOfTheDerivedOne)
{
    global().setValue(u"_HIHideMenuBar"_s, true);
    global().setValue(u"AppleMenuBarVisibleInFullscreen"_s, false);
    EXPECT_EQ(topMenuBar.macOSTopContextMenuMode(), u"Always"_s);
    // With nothing stored, the mode is derived afresh on each read: false and false match neither
    // mode.
    global().setValue(u"_HIHideMenuBar"_s, false);
    EXPECT_EQ(topMenuBar.macOSTopContextMenuMode(), QString());
    // "Never" is also the stored default: choosing it still stores it.
    topMenuBar.chooseMacOSTopContextMenuMode(u"Never"_s);
    EXPECT_EQ(defaults().stringValue(u"macOSTopContextMenuMode"_s), u"Never"_s);
    // The posted write has not run, so the globals are still false and false and would derive an
    // empty mode. "Never" can therefore only come from the stored choice.
    EXPECT_EQ(topMenuBar.macOSTopContextMenuMode(), u"Never"_s);
}

TEST_F(TopOptionsTest, TheHidingPickerWritesBothGlobalsOnTheNextTurnAndSaysWhetherItApplied)
{
    topMenuBar.chooseMacOSTopContextMenuMode(QString());
    runDue();
    EXPECT_TRUE(alerts.shown.empty()) << "\u2014 changes nothing in the system";
    EXPECT_FALSE(global().contains(u"_HIHideMenuBar"_s));
    EXPECT_EQ(defaults().stringValue(u"macOSTopContextMenuMode"_s), QString());

    topMenuBar.chooseMacOSTopContextMenuMode(u"Always"_s);
    EXPECT_FALSE(global().contains(u"_HIHideMenuBar"_s)) << "not before the next turn";
    runDue();
    EXPECT_EQ(global().boolValue(u"_HIHideMenuBar"_s), true);
    EXPECT_EQ(global().boolValue(u"AppleMenuBarVisibleInFullscreen"_s), false);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"macOS Setting Changed"_s);
    EXPECT_EQ(alerts.shown[0].alert.style, shell::AlertStyle::Informational);

    // A store that refuses the write, and a desktop without a menu bar: no "changed" notice.
    const struct {
        const char* what;
        bool failWrites;
        bool menuBar;
    } refusals[] = { { "refused", true, true }, { "no menu bar", false, false } };
    // The missing menu bar is not restored after its row, so that row has to stay last. Refused
    // writes are switched off again at the end of each pass.
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        alerts.shown.clear();
        sim.defaults.domain(globalDefaultsDomain).setFailWrites(r.failWrites);
        if (!r.menuBar)
            sim.systemInfo.missing.insert(platform::DesktopFeature::MenuBar);
        topMenuBar.chooseMacOSTopContextMenuMode(u"Never"_s);
        runDue();
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].alert.messageText, u"Unable to Change macOS Setting"_s);
        EXPECT_EQ(alerts.shown[0].alert.style, shell::AlertStyle::Warning);
        EXPECT_EQ(model().macOSTopContextMenuMode(), u"Never"_s) << "the choice stays stored";
        sim.defaults.domain(globalDefaultsDomain).setFailWrites(false);
    }
    // Still true from the "Always" choice above. "Never" would have written false, so neither
    // refused attempt reached the store.
    EXPECT_EQ(sim.defaults.domain(globalDefaultsDomain).stored().value(u"_HIHideMenuBar"_s), QVariant(true));
}

TEST_F(TopOptionsTest, TheBackgroundPickerRebuildsThePanelsAndEndsInTheFailureAlertOnlyForAChoice)
{
    topMenuBar.chooseMacOSContextMenuBackgroundMode(QString());
    EXPECT_EQ(defaults().stringValue(u"macOSContextMenuBackgroundMode"_s), QString());
    EXPECT_EQ(panelRebuilds, 1);
    // Runs well past the 1.2 after which a real choice ends in the alert, so a late one would be
    // caught.
    advance(2.0);
    EXPECT_TRUE(alerts.shown.empty()) << "System Settings is not opened for \u2014";

    topMenuBar.chooseMacOSContextMenuBackgroundMode(u"Hide"_s);
    EXPECT_EQ(panelRebuilds, 2);
    // Brackets the delay: at 1.19 there is no alert yet, and the further 0.01 brings it to 1.2,
    // when it appears.
    advance(1.19);
    EXPECT_TRUE(alerts.shown.empty());
    advance(0.01);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"Unable to Change macOS Setting"_s);
    // The failure does not roll the choice back.
    EXPECT_EQ(model().macOSContextMenuBackgroundMode(), u"Hide"_s);
}

TEST_F(TopOptionsTest, ApplyWritesBothDetectionKeysAndRebuildsThePanelsEvenUnchanged)
{
    // Neither key has been set beforehand, so the model holds its initial values. They must still
    // reach the store, and the panels must still be rebuilt once.
    topMenuBar.setTopContextMenuDetectionMode();
    EXPECT_EQ(panelRebuilds, 1);
    EXPECT_EQ(defaults().stringValue(u"topContextMenuDetectionMode"_s), u"Auto Detect"_s);
    EXPECT_EQ(defaults().stringValue(u"topContextMenuManualMode"_s), u"Use Buffer"_s);
}

} // namespace
} // namespace deze::settings
