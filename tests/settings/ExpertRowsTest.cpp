/*
 * Hosts the expert rows as a card over a simulated model and checks both directions: what a click,
 * pick or move stores, and what a stored value shows. Widgets are mostly found by object name, so
 * renaming one breaks its test. Some tests write the defaults directly and then have the model
 * apply them, which the hosted rows must follow. Rows that are disabled, dimmed or without a
 * matching entry must keep the stored value.
 */
#include "model/AppModel.h"
#include "settings/CardHost.h"
#include "settings/SettingsTabState.h"
#include "settings/views/DezeSpeedOverrideOptions.h"
#include "settings/views/DoubleSlider.h"
#include "settings/views/cards/DeveloperExpertContent.h"
#include "settings/views/cards/ExpertRowsInputs.h"
#include "shell/UnavailableReasons.h"
#include "support/CountedRequests.h"
#include "support/SimModelFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsEffect>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

class ExpertRows : public deze::test::SimModelFixture {
protected:
    // The expert stack, open, with these rows in their slots.
    CardContent rows(bool hasDock = true)
    {
        // Opened before the content is made from the state, as the tests look up the rows as soon
        // as the card is hosted.
        state.expertSettingsExpanded = true;
        return developerExpertContent(
            { model(), state, requests, {}, {}, expertRowSections({ model(), state, hasDock }) });
    }
    // An expert slider row's slider and value.
    static DoubleSlider* slider(const test::HostedCard& host, const QString& name)
    {
        // The slider rows share the inner names expertSlider and sliderValue, so the search has to
        // start in the row called name + "Row". Both helpers expect that row to exist.
        return host.find<QWidget>(name + u"Row"_s)->findChild<DoubleSlider*>(u"expertSlider"_s);
    }
    static QString shown(const test::HostedCard& host, const QString& name)
    {
        return host.find<QWidget>(name + u"Row"_s)->findChild<QLabel*>(u"sliderValue"_s)->text();
    }
    // Stands in for a user's pick. setCurrentIndex() does not send activated, so the signal is
    // emitted as well. A text that is not offered gives -1 and leaves this helper with a failure,
    // but the calling test goes on.
    static void choose(QComboBox& picker, const QString& text)
    {
        const int index = picker.findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        picker.setCurrentIndex(index);
        emit picker.activated(index);
    }
    // Writes the key without the model and then has the model apply it. Override switches that
    // should count are stored before this call.
    void setMachineSpeed(int level)
    {
        (void)defaults().setValue(u"machineSpeedLevel"_s, level);
        model().applyMachineSpeedChange();
    }
    // An effect that is kept on the row but switched off counts as not dimmed.
    static bool dimmed(const QWidget& control)
    {
        return control.graphicsEffect() && control.graphicsEffect()->isEnabled();
    }

    // Needs platform() from the base fixture, which is constructed before the members.
    SettingsTabState state { platform().loginItems };
    deze::test::CountedRequests requests;
};

TEST_F(ExpertRows, AFreshInstallationShowsTheDefaults)
{
    // This test stores nothing first, so the card shows what the settings fall back to.
    test::HostedCard host(rows());
    const std::pair<const char*, bool> boxes[] {
        { "expertSmoothCPU", true },
        { "expertSmoothCPUAnimate", false },
        { "expertSMDontWaitOnTrash", true },
        { "taskbarShowBadgeScan", false },
        { "cacheNotificationBadges", true },
        { "taskbarShowPrimaryScan", true },
        { "displayFullWSMenuByQuicklyLaunch", true },
        { "workspaceChildAutoRefresh", true },
        { "expertAttemptCompleteScansWhenSwitchingToWS", true },
        { "expertAttemptResolveWorkspaceTitles", true },
        { "expertWorkspaceTitleBackgroundScan", true },
        { "expertRemoveDuplicateTabWhenWSDiscovered", true },
    };
    for (const auto& [name, checked] : boxes) {
        auto* box = host.find<QCheckBox>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        EXPECT_EQ(box->isChecked(), checked) << name;
    }
    // These are the shown texts, which can differ from the stored values: "Instant" is stored as
    // -1, and "(Recommended)" is not part of the stored mode.
    const std::pair<const char*, const char*> pickers[] {
        { "expertSmoothCPUReadings", "3" },
        { "taskbarShowPrimaryScanMode", "Full AX" },
        { "badgeScanScope", "Only Apps In Dock" },
        { "axBusyLimitMS", "250 ms (Default)" },
        { "axHungMisses", "5 misses (Default)" },
        { "taskbarShowConfirmRefreshMS", "Instant" },
        { "actionRefreshMode", "Scan & Publish" },
        { "backgroundTaskbarRefreshMode", "Scan Only" },
        { "work-scheduling-priority", "UI (User Interactive)" },
        { "workspaceTaskbarBehavior", "Always Show Desktop Tasks" },
        { "wsSelectionMode", "macOS 27 Dock Swipe (Recommended)" },
        { "expertWorkspaceTitleResolveInterval", "1 sec" },
    };
    for (const auto& [name, shown] : pickers) {
        auto* picker = host.find<QComboBox>(QString::fromLatin1(name));
        ASSERT_NE(picker, nullptr) << name;
        EXPECT_EQ(picker->currentText(), QString::fromUtf8(shown)) << name;
    }
    // Whole numbers are shown without decimals, as in "1 sec", but 0.5 keeps its fraction.
    const std::pair<const char*, const char*> values[] {
        { "taskbarRefreshSeconds", "0.5 sec" },
        { "windowCheckScanSeconds", "1 sec" },
        { "backgroundTaskbarRefreshSeconds", "0 sec" },
        { "expertBadgeScanSeconds", "4 sec" },
        { "actionRefreshDelayMS", "0 ms" },
        { "workspaceIconSize", "22 px" },
        { "workspaceChildAutoRefreshDelayMS", "300 ms" },
    };
    for (const auto& [name, text] : values)
        EXPECT_EQ(shown(host, QString::fromLatin1(name)), QString::fromUtf8(text)) << name;
    // Looked up by search target instead of object name; a target that no row carries gives null.
    for (const char* target :
        { "search.expertScan", "search.expertAction", "search.expertRates", "search.expertSpeedOverride",
            "search.expertPriority", "search.workspaceDisplayMenu", "search.workspace" })
        EXPECT_NE(host.row(QString::fromLatin1(target)), nullptr) << target;
}

TEST_F(ExpertRows, SmoothingOffDisablesTheReadingsRowWhichKeepsItsValues)
{
    // Both values differ from the defaults 3 and false, so a reset on disabling the row would show
    // up.
    model().set(setting::expertSmoothCPUReadings, 5);
    model().set(setting::expertSmoothCPUAnimate, true);
    test::HostedCard host(rows());
    auto* readings = host.find<QWidget>(u"smoothCPUReadingsRow"_s);
    EXPECT_TRUE(readings->isEnabled());
    host.find<QCheckBox>(u"expertSmoothCPU"_s)->click();
    EXPECT_FALSE(model().expertSmoothCPU());
    EXPECT_FALSE(readings->isEnabled());
    EXPECT_EQ(host.find<QComboBox>(u"expertSmoothCPUReadings"_s)->currentText(), u"5"_s);
    EXPECT_TRUE(host.find<QCheckBox>(u"expertSmoothCPUAnimate"_s)->isChecked());
    EXPECT_EQ(model().expertSmoothCPUReadings(), 5);
    EXPECT_TRUE(model().expertSmoothCPUAnimate());
}

TEST_F(ExpertRows, TheConfirmRefreshOptionsStoreTheirNumbersAndTheCacheBoxStoresNothing)
{
    test::HostedCard host(rows());
    auto* confirm = host.find<QComboBox>(u"taskbarShowConfirmRefreshMS"_s);
    QStringList shown;
    for (int i = 0; i < confirm->count(); ++i)
        shown.append(confirm->itemText(i));
    EXPECT_EQ(shown,
        (QStringList { u"Off"_s, u"Instant"_s, u"50 ms"_s, u"100 ms"_s, u"200 ms"_s, u"300 ms"_s, u"400 ms"_s,
            u"500 ms"_s, u"600 ms"_s, u"700 ms"_s, u"800 ms"_s, u"900 ms"_s, u"1000 ms"_s, u"1500 ms"_s,
            u"2000 ms"_s }));
    // 0 is taken by "Off", so "Instant" needs a number that is no duration, -1. The other entries
    // store the milliseconds they show.
    const std::pair<const char*, int> picks[] { { "Off", 0 }, { "Instant", -1 }, { "700 ms", 700 },
        { "2000 ms", 2000 } };
    for (const auto& [text, stored] : picks) {
        choose(*confirm, QString::fromLatin1(text));
        EXPECT_EQ(model().taskbarShowConfirmRefreshMS(), stored) << text;
    }

    auto* cache = host.find<QCheckBox>(u"cacheNotificationBadges"_s);
    // click() does nothing on a disabled button, so the box stays ticked. The whole dictionary is
    // compared, which catches a write under any key.
    EXPECT_FALSE(cache->isEnabled());
    const auto revision = model().revision();
    const auto stored = defaults().dictionary();
    cache->click();
    EXPECT_TRUE(cache->isChecked());
    EXPECT_EQ(model().revision(), revision);
    EXPECT_EQ(defaults().dictionary(), stored);
}

TEST_F(ExpertRows, TheSpeedMarkDimsOnlyBelowHighWhileTheItemsSwitchIsOn)
{
    // An empty switch removes its key from the defaults. An empty help means that the rows are
    // neither dimmed nor given a tool tip.
    struct Case {
        int level;
        std::optional<bool> mediumSwitch;
        std::optional<bool> lowSwitch;
        std::optional<QString> help;
    } cases[] {
        { 2, true, true, std::nullopt },
        { 1, false, true, std::nullopt },
        { 1, std::nullopt, true, std::nullopt }, // absent: the catalogue leaves it off
        { 1, true, false,
            u"Overridden by Machine speed (Medium). See Speed Override Options in Developer & Expert Settings."_s },
        { 0, true, true,
            u"Overridden by Machine speed (Low). See Speed Override Options in Developer & Expert Settings."_s },
        { 0, true, false, std::nullopt },
    };
    test::HostedCard host(rows());
    auto* priority = host.find<QWidget>(u"workPrioritySetting"_s);
    auto* refresh = host.find<QWidget>(u"taskbarRefreshSecondsRow"_s);
    // The medium switch decides at level 1, the low switch at level 0, and neither at level 2.
    // With medium on and low off, the rows are therefore dimmed at level 1 but not at level 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        // Both levels are written in every round, even the one that does not count, because all
        // cases share the same defaults and a switch left from the case before could decide the
        // next one.
        for (const auto& [level, on] : { std::pair { 1, c.mediumSwitch }, std::pair { 0, c.lowSwitch } }) {
            for (const char* item : { "priority", "taskbarRefresh" }) {
                const QString key = speedOverrideSwitchKey(QString::fromLatin1(item), level);
                if (on)
                    (void)defaults().setValue(key, *on);
                else
                    defaults().remove(key);
            }
        }
        // Comes after the switches are stored. The card is not built again between cases, so the
        // existing rows have to update themselves.
        setMachineSpeed(c.level);
        for (QWidget* row : { priority, refresh }) {
            EXPECT_EQ(dimmed(*row), c.help.has_value()) << row->objectName().toStdString();
            EXPECT_EQ(row->toolTip(), c.help.value_or(QString()));
            // Dimming is a graphics effect only and must not disable the row.
            EXPECT_TRUE(row->isEnabled());
        }
    }
    // Dimmed, the priority still takes the user's own choice.
    choose(*host.find<QComboBox>(u"work-scheduling-priority"_s), u"Utility (Low)"_s);
    // The text in brackets is for display; only "Utility" is stored.
    EXPECT_EQ(model().workSchedulingPriority(), u"Utility"_s);
}

TEST_F(ExpertRows, RestoreOverrideDefaultsRemovesEverySwitchValueAndTheBannerAndRebuildsTheTable)
{
    // Opened before hosting, since the boxes of the table are looked up right after it.
    state.speedOverridesExpanded = true;
    (void)defaults().setValue(u"speedChangeBanner"_s, true);
    (void)defaults().setValue(speedOverrideSwitchKey(u"glass", 1), true);
    (void)defaults().setValue(speedOverrideValueKey(u"taskbarRefresh", 0), 5.0);
    (void)defaults().setValue(speedOverrideSwitchKey(u"taskbarRefresh", 0), true);
    // At level 0 the low switch and its value 5.0 count. The assertion makes sure that the
    // override is in force before its removal is tested.
    setMachineSpeed(0);
    ASSERT_EQ(model().speedOverrides().doubleValue(u"taskbarRefresh"), 5.0);
    test::HostedCard host(rows());
    auto* options = host.find<DezeSpeedOverrideOptions>(u"speedOverrideOptions"_s);
    auto* lowRefresh = host.find<QCheckBox>(u"override.taskbarRefresh.low"_s);
    ASSERT_NE(lowRefresh, nullptr);
    EXPECT_TRUE(lowRefresh->isChecked());
    EXPECT_TRUE(host.find<QCheckBox>(u"speedChangeBanner"_s)->isChecked());
    // The number must rise with the rebuild. After the restore the boxes are looked up by name
    // again, as pointers into the old table may no longer be valid.
    const int revision = options->revision();

    host.find<QPushButton>(u"restoreOverrideDefaults"_s)->click();
    // Goes through all the keys that are left, so switches and values of both levels must be gone,
    // including the glass switch for level 1, which does not count at level 0.
    for (const auto& key : defaults().dictionary().keys())
        EXPECT_FALSE(key.startsWith(u"speedOverride."_s)) << key.toStdString();
    // The key is removed, not stored as false; the box then shows unticked.
    EXPECT_FALSE(defaults().value(u"speedChangeBanner"_s).has_value());
    EXPECT_EQ(model().speedOverrides().doubleValue(u"taskbarRefresh"), std::nullopt);
    EXPECT_GT(options->revision(), revision);
    EXPECT_FALSE(host.find<QCheckBox>(u"override.taskbarRefresh.low"_s)->isChecked());
    // A value field can be used only while its switch is ticked.
    EXPECT_FALSE(host.find<QWidget>(u"override.taskbarRefresh.low.value"_s)->isEnabled());
    EXPECT_FALSE(host.find<QCheckBox>(u"speedChangeBanner"_s)->isChecked());

    // A switch of the table applies at once.
    host.find<QCheckBox>(u"override.glass.low"_s)->click();
    // The level is still 0, so the low switch counts. No glass value is stored any more, and
    // turning on the switch alone gives false as the override.
    EXPECT_EQ(model().speedOverrides().boolValue(u"glass"), false);
    EXPECT_TRUE(host.find<QWidget>(u"override.glass.low.value"_s)->isEnabled());
    host.find<QToolButton>(u"speedOverrideHeader"_s)->click();
    EXPECT_FALSE(state.speedOverridesExpanded);
    // Closing the header takes the table out of the card instead of only hiding it, so the lookup
    // finds nothing.
    EXPECT_EQ(host.find<QWidget>(u"speedOverrideTable"_s), nullptr);
}

TEST_F(ExpertRows, WithoutADockTheRestartBoxShowsUntickedAndDisabledAndKeepsItsValue)
{
    // The card is built anew for each case, because the presence of a Dock is passed in when the
    // rows are made.
    for (bool dock : { true, false }) {
        test::HostedCard host(rows(dock));
        QCheckBox* restart = nullptr;
        // Found by its label, so a change of that text fails at the assertion below.
        for (auto* box : host.card.findChildren<QCheckBox*>())
            if (box->text() == u"Restart macOS Dock when Deze starts"_s)
                restart = box;
        ASSERT_NE(restart, nullptr);
        EXPECT_EQ(restart->isEnabled(), dock);
        EXPECT_EQ(restart->isChecked(), dock);
        EXPECT_EQ(restart->toolTip(), dock ? QString() : shell::unavailable::dock);
    }
    // The unticked box is display only: the stored setting is still on after the round without a
    // Dock.
    EXPECT_TRUE(model().restartDockOnStartup());
}

TEST_F(ExpertRows, WorkspacePickersStoreTheirValuesAndAnOddIntervalSelectsNothing)
{
    test::HostedCard host(rows());
    auto* mode = host.find<QComboBox>(u"wsSelectionMode"_s);
    // Leaves the default mode first, so that picking it again below is a real change. It is then
    // stored without its "(Recommended)" suffix.
    choose(*mode, u"Window Activation"_s);
    EXPECT_EQ(model().wsSelectionMode(), u"Window Activation"_s);
    choose(*mode, u"macOS 27 Dock Swipe (Recommended)"_s);
    EXPECT_EQ(model().wsSelectionMode(), u"macOS 27 Dock Swipe"_s);
    choose(*host.find<QComboBox>(u"workspaceTaskbarBehavior"_s), u"Always Separate Workspaces"_s);
    // The stored word is a short key, not the text of the entry.
    EXPECT_EQ(model().workspaceTaskbarBehavior(), u"separate"_s);

    auto* interval = host.find<QComboBox>(u"expertWorkspaceTitleResolveInterval"_s);
    // No entry stands for these values, so the selection empties while the value stays. 1.5, for
    // example, must not be cut to the "1 sec" entry.
    for (double odd : { 4.0, 1.5, 0.0 }) {
        model().set(setting::expertWorkspaceTitleResolveInterval, odd);
        EXPECT_EQ(interval->currentIndex(), -1) << odd;
        EXPECT_DOUBLE_EQ(model().expertWorkspaceTitleResolveInterval(), odd);
    }
    choose(*interval, u"10 sec"_s);
    EXPECT_DOUBLE_EQ(model().expertWorkspaceTitleResolveInterval(), 10.0);

    // The interval stays usable with resolving off.
    host.find<QCheckBox>(u"expertAttemptResolveWorkspaceTitles"_s)->click();
    // Resolving is on by default, so one click turns it off.
    EXPECT_FALSE(model().expertAttemptResolveWorkspaceTitles());
    EXPECT_TRUE(interval->isEnabled());
    EXPECT_TRUE(host.find<QCheckBox>(u"expertWorkspaceTitleBackgroundScan"_s)->isEnabled());
}

TEST_F(ExpertRows, RateSlidersStoreWhatTheyAreSetToAndWholeMillisecondsRoundHalvesAway)
{
    test::HostedCard host(rows());
    auto* refresh = slider(host, u"taskbarRefreshSeconds"_s);
    // The qualified call sets the integer position of the underlying QSlider. Its two ends must
    // map to 0 and 10 seconds, whatever number of steps lies between them.
    refresh->QSlider::setValue(refresh->minimum());
    EXPECT_DOUBLE_EQ(model().taskbarRefreshSeconds(), 0.0);
    EXPECT_EQ(shown(host, u"taskbarRefreshSeconds"_s), u"0 sec"_s);
    refresh->QSlider::setValue(refresh->maximum());
    EXPECT_DOUBLE_EQ(model().taskbarRefreshSeconds(), 10.0);
    auto* scan = slider(host, u"windowCheckScanSeconds"_s);
    // Emitting the signal hands the row an exact value without depending on the slider's steps.
    emit scan->valueMoved(0.2);
    EXPECT_DOUBLE_EQ(model().windowCheckScanSeconds(), 0.2);
    // This range starts at 1 second, while the taskbar refresh above goes down to 0.
    EXPECT_EQ(slider(host, u"expertBadgeScanSeconds"_s)->minimumValue(), 1.0);

    auto* delay = slider(host, u"actionRefreshDelayMS"_s);
    // Rounding halves to the even neighbour would give 1234 for 1234.5 and 0 for 0.5, so these two
    // moves tell the rules apart. 1234.4 goes down to 1234.
    const std::pair<double, int> moves[] { { 1234.5, 1235 }, { 1234.4, 1234 }, { 0.5, 1 }, { 2000, 2000 } };
    for (const auto& [moved, stored] : moves) {
        emit delay->valueMoved(moved);
        EXPECT_EQ(model().actionRefreshDelayMS(), stored) << moved;
        // The label shows the rounded number that was stored, not the position that was sent.
        EXPECT_EQ(shown(host, u"actionRefreshDelayMS"_s), QString::number(stored) + u" ms"_s);
    }
    emit slider(host, u"workspaceIconSize"_s)->valueMoved(30.5);
    // The size is a double but holds whole pixels: 30.5 is stored as 31.0.
    EXPECT_DOUBLE_EQ(model().workspaceIconSize(), 31.0);
}

} // namespace
} // namespace deze::settings
