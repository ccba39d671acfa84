/*
 * Exercises how the model slows work down on weaker machines, through settings written straight
 * into the fixture's domain and read back through the model. An override answers only when the
 * machine level is below High, the item's switch for that level is on and the catalogue holds the
 * item; otherwise the reader hands back the own value passed to it. Later tests follow the same
 * overrides into work priority and icon quality, and cover the separate heavy-load switches. Tests
 * that depend on the level store their switches first and then apply the level.
 */
#include "ModelFixture.h"

#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace deze;
using namespace Qt::Literals::StringLiterals;

namespace {

class SpeedOverridesTest : public test::ModelFixture {
protected:
    // Levels are 0 for Low, 1 for Medium and 2 for High. The level goes into the domain first,
    // because applyMachineSpeedChange() takes no argument and has to find the new value there.
    void setLevel(int level)
    {
        (void)domain().setValue(u"machineSpeedLevel"_s, qlonglong(level));
        model().applyMachineSpeedChange();
    }
    // Writes the switch without telling the model. isSpeedOverrideOn() sees it at once, so no
    // apply step is needed for the switch itself.
    void turnOn(const char* item, int level, bool on = true)
    {
        (void)domain().setValue(speedOverrideSwitchKey(QString::fromLatin1(item), level), on);
    }
};

TEST_F(SpeedOverridesTest, CatalogueHoldsEveryItemOnceWithSwitchesOff)
{
    const QStringList expected { u"taskbarRefresh"_s, u"windowScan"_s, u"badgeScan"_s, u"priority"_s,
        u"showConfirmRefresh"_s, u"glass"_s, u"glassGroupPopups"_s, u"iconQuality"_s, u"attentionList"_s,
        u"badgeStyle"_s, u"animation"_s, u"magnification"_s, u"centerArrows"_s, u"stretchToFit"_s,
        u"autoHide"_s, u"cpuDisplay"_s, u"dockRock"_s, u"appColorsGlass"_s, u"taskbarImage"_s };
    QSet<QString> seen;
    for (const auto& item : speedOverrideCatalogue()) {
        SCOPED_TRACE(item.id.data());
        // The set swallows duplicates, so a repeated id has to be caught here, before the insert;
        // the comparison after the loop could not notice it.
        EXPECT_FALSE(seen.contains(QString(item.id)));
        seen.insert(QString(item.id));
        EXPECT_FALSE(item.mediumOnByDefault);
        EXPECT_FALSE(item.lowOnByDefault);
        // One typed reader serves both levels, so an item whose two values differed in type would
        // fall back to the own value at one of them.
        EXPECT_EQ(item.medium.typeId(), item.low.typeId());
        // A choice item's built-in values must be among its own choices, at both levels.
        if (item.kind == SpeedOverrideKind::Choice) {
            EXPECT_TRUE(item.choices.contains(item.medium.toString()));
            EXPECT_TRUE(item.choices.contains(item.low.toString()));
        }
    }
    // Set equality works both ways: an item added to the catalogue fails here until it is listed
    // above, just as a removed one does.
    EXPECT_EQ(seen, QSet<QString>(expected.begin(), expected.end()));
    // These texts are the keys under which switches are stored. If the pattern changes, switches
    // saved under the old keys are no longer found.
    EXPECT_EQ(speedOverrideSwitchKey(u"glass", 0), u"speedOverride.glass.low.on"_s);
    EXPECT_EQ(speedOverrideSwitchKey(u"glass", 1), u"speedOverride.glass.medium.on"_s);
}

// Both glass switches are on, and the Medium value would be false, yet the own value true comes
// back. The level check belongs to the value readers, since isSpeedOverrideOn() itself reads level
// 2 as Medium.
TEST_F(SpeedOverridesTest, HighLevelAlwaysGivesTheOwnValue)
{
    turnOn("glass", 0);
    turnOn("glass", 1);
    setLevel(2);
    EXPECT_TRUE(model().speedOverriddenBool(u"glass", true));
    EXPECT_DOUBLE_EQ(model().speedOverriddenDouble(u"windowScan", 0.5), 0.5);
}

TEST_F(SpeedOverridesTest, LowerLevelsUseTheTickedValues)
{
    turnOn("glass", 1);
    turnOn("windowScan", 0);
    turnOn("iconQuality", 0);
    turnOn("badgeStyle", 0);
    setLevel(1);
    EXPECT_FALSE(model().speedOverriddenBool(u"glass", true));
    EXPECT_DOUBLE_EQ(model().speedOverriddenDouble(u"windowScan", 0.5), 0.5); // off at Medium
    setLevel(0);
    EXPECT_TRUE(model().speedOverriddenBool(u"glass", true)); // off at Low
    EXPECT_DOUBLE_EQ(model().speedOverriddenDouble(u"windowScan", 0.5), 3.0);
    EXPECT_EQ(model().speedOverriddenInt(u"iconQuality", 512), 64);
    EXPECT_EQ(model().speedOverriddenString(u"badgeStyle", u"free"_s), u"none"_s);
    // Asked with another type, or for an item the catalogue does not hold: the own value.
    EXPECT_EQ(model().speedOverriddenString(u"windowScan", u"x"_s), u"x"_s);
    EXPECT_TRUE(model().speedOverriddenBool(u"noSuchItem", true));
}

// A stored value replaces the catalogue's only if it is acceptable for the item. The 5.0 is taken
// over 3.0, but the unknown animation name gives the catalogue's "Instant Hide", neither the
// stored text nor the own "Ease Fade".
TEST_F(SpeedOverridesTest, StoredOverrideValuesWinWhenTheyHaveTheItemsType)
{
    turnOn("windowScan", 0);
    turnOn("animation", 0);
    (void)domain().setValue(speedOverrideValueKey(u"windowScan", 0), 5.0);
    (void)domain().setValue(speedOverrideValueKey(u"animation", 0), u"Not An Animation"_s);
    setLevel(0);
    EXPECT_DOUBLE_EQ(model().speedOverriddenDouble(u"windowScan", 0.5), 5.0);
    EXPECT_EQ(model().speedOverriddenString(u"animation", u"Ease Fade"_s), u"Instant Hide"_s);
}

TEST_F(SpeedOverridesTest, SwitchesReadStoredOrCatalogueDefault)
{
    EXPECT_FALSE(model().isSpeedOverrideOn(u"priority", 1));
    turnOn("priority", 1);
    EXPECT_TRUE(model().isSpeedOverrideOn(u"priority", 1));
    EXPECT_TRUE(model().isSpeedOverrideOn(u"priority", 2)); // any level but 0 reads "medium"
    EXPECT_FALSE(model().isSpeedOverrideOn(u"priority", 0));
    // A stored switch is not enough: the item must be in the catalogue too, so a leftover key for
    // an unknown item has no effect.
    turnOn("unknownItem", 1);
    EXPECT_FALSE(model().isSpeedOverrideOn(u"unknownItem", 1));
}

TEST_F(SpeedOverridesTest, ApplyingASpeedChangeBumpsTheRevision)
{
    QSignalSpy states(&model(), &AppModel::stateChanged);
    const int before = model().machineSpeedRevision();
    setLevel(1);
    EXPECT_EQ(model().machineSpeedLevel(), 1);
    EXPECT_EQ(model().machineSpeedRevision(), before + 1);
    // Applying the same level again still raises the revision, so the number counts applied
    // changes, not differing levels.
    setLevel(1);
    EXPECT_EQ(model().machineSpeedRevision(), before + 2);
    // A lower bound, so further stateChanged signals along the way do not fail the test.
    EXPECT_GE(states.count(), 2);
}

TEST_F(SpeedOverridesTest, RestoringOverrideDefaultsForgetsEverySwitchAndValue)
{
    turnOn("glass", 0);
    (void)domain().setValue(speedOverrideValueKey(u"glass", 0), true);
    (void)domain().setValue(u"speedChangeBanner"_s, true);
    setLevel(0);
    model().restoreSpeedOverrideDefaults();
    EXPECT_FALSE(domain().contains(speedOverrideSwitchKey(u"glass", 0)));
    EXPECT_FALSE(domain().contains(speedOverrideValueKey(u"glass", 0)));
    EXPECT_FALSE(domain().contains(u"speedChangeBanner"_s));
    // The level is still Low here, so the own value returns because the switch is gone, not
    // because of High.
    EXPECT_TRUE(model().speedOverriddenBool(u"glass", true));
}

// The result is the lower of the setting and the override, in the order ui, normal, utility,
// background. At Medium the override lowers normal to utility, but a setting of Background is
// already below that and stays. An unknown setting text counts as ui.
TEST_F(SpeedOverridesTest, WorkPriorityIsOnlyEverLowered)
{
    EXPECT_EQ(model().effectiveWorkPriority(), DezeWorkPriority::ui);
    model().set(setting::workSchedulingPriority, u"Nonsense"_s);
    EXPECT_EQ(model().effectiveWorkPriority(), DezeWorkPriority::ui);
    model().set(setting::workSchedulingPriority, u"Default"_s);
    EXPECT_EQ(model().effectiveWorkPriority(), DezeWorkPriority::normal);
    turnOn("priority", 1);
    setLevel(1);
    EXPECT_EQ(model().effectiveWorkPriority(), DezeWorkPriority::utility);
    model().set(setting::workSchedulingPriority, u"Background"_s);
    EXPECT_EQ(model().effectiveWorkPriority(), DezeWorkPriority::background);
}

TEST_F(SpeedOverridesTest, BackgroundWorkRunsOffTheMainThread)
{
    std::atomic<bool> ranElsewhere = false;
    const auto* mainThread = QThread::currentThread();
    model().dispatchBackgroundWork(
        DezeWorkPriority::utility, [&] { ranElsewhere = QThread::currentThread() != mainThread; });
    // The task holds references to locals of this test, so it must finish before they go out of
    // scope. Waiting also puts its write before the check below; a task that never ran leaves the
    // flag false and fails.
    model().backgroundWork().waitForDone();
    EXPECT_TRUE(ranElsewhere);
}

TEST_F(SpeedOverridesTest, EffectiveIconQuality)
{
    EXPECT_EQ(model().effectiveIconQuality(), 128);
    EXPECT_FALSE(model().applyStoredForm(SettingId::iconQuality, u"big"_s)) << "not a number";
    EXPECT_EQ(model().effectiveIconQuality(), 128);
    model().set(setting::iconQuality, 512);
    EXPECT_EQ(model().effectiveIconQuality(), 512);
    turnOn("iconQuality", 1);
    setLevel(1);
    // The own value is 512 by now, so this 128 comes from the Medium override and not from the
    // default.
    EXPECT_EQ(model().effectiveIconQuality(), 128);
}

// Stored switches → what the heavy-load readers say.
struct HeavyLoadCase {
    // Becomes the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    // An empty optional leaves the key unstored, which differs from storing false.
    std::optional<bool> optimize, methodTwo, revealFresh, skipAnimations, rememberKinds;
    bool expectOptimize, expectMethodTwo, expectRevealFresh, expectSkipAnimations, expectRememberKinds;
};

class HeavyLoadTest : public test::ModelFixture, public ::testing::WithParamInterface<HeavyLoadCase> { };

TEST_P(HeavyLoadTest, SwitchesAreGatedByTheirMethod)
{
    const auto& c = GetParam();
    auto store = [this](const QString& key, std::optional<bool> v) {
        // Asks whether a value is given, not whether it is true; a given false is stored as well.
        if (v)
            (void)domain().setValue(key, *v);
    };
    store(u"expertOptimizeHeavyLoads"_s, c.optimize);
    store(u"expertHeavyLoadMethodTwo"_s, c.methodTwo);
    store(u"expertHeavyLoadRevealFresh"_s, c.revealFresh);
    store(u"expertHeavyLoadSkipAnimations"_s, c.skipAnimations);
    store(u"expertHeavyLoadRememberAppKinds"_s, c.rememberKinds);
    EXPECT_EQ(model().heavyLoadOptimizationEnabled(), c.expectOptimize);
    EXPECT_EQ(model().heavyLoadMethodTwoEnabled(), c.expectMethodTwo);
    EXPECT_EQ(model().heavyLoadRevealFreshEnabled(), c.expectRevealFresh);
    EXPECT_EQ(model().heavyLoadSkipAnimationsEnabled(), c.expectSkipAnimations);
    EXPECT_EQ(model().rememberAppKindsEnabled(), c.expectRememberKinds);
}

// Unstored, optimize is off and the other four are on. Optimize shuts out method two, even one
// stored as on. Reveal-fresh counts only under optimize, skip-animations and remember-kinds only
// under method two: "MethodTwoOff" stores all three as on and still expects five times false.
INSTANTIATE_TEST_SUITE_P(Table, HeavyLoadTest,
    ::testing::Values(HeavyLoadCase { "NothingStored", {}, {}, {}, {}, {}, false, true, false, true, true },
        HeavyLoadCase { "OptimizeOn", true, {}, {}, {}, {}, true, false, true, false, false },
        HeavyLoadCase {
            "OptimizeOnRevealOff", true, true, false, true, true, true, false, false, false, false },
        HeavyLoadCase { "MethodTwoOff", false, false, true, true, true, false, false, false, false, false },
        HeavyLoadCase {
            "MethodTwoSubSwitchesOff", false, true, true, false, false, false, true, false, false, false }),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
