/*
 * Covers the conversion between colours and hex texts, the actions behind the setting rows, and
 * the flashing of the label mode. The actions write to the fixture's model and the tests read the
 * results back from there, including settings that change as a side effect, such as the text box
 * colour derived from the base colour. Bindings are pairs of get and set over those settings, so
 * the tests change the model behind a binding as well as writing through it.
 */
#include "settings/SettingRowActions.h"
#include "platform/Defaults.h"
#include "settings/LabelModeFlash.h"
#include "settings/SettingColors.h"
#include "settings/SettingsTabState.h"
#include "tracking/TrackingFixture.h"
#include "workspaces/blacklist/TaskbarBlacklist.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

const QColor fallback = QColor::fromRgbF(0.1f, 0.11f, 0.13f);

TEST(SettingColors, HexTextsRoundTripAndAnythingElseGivesTheFallback)
{
    EXPECT_EQ(colorFromHexText(u"#909196"_s), QColor(0x90, 0x91, 0x96));
    EXPECT_EQ(colorFromHexText(u"909196"_s), colorFromHexText(u"#909196"_s));
    EXPECT_EQ(hexTextFromColor(colorFromHexText(u"#909196"_s)), u"#909196"_s);
    // Length alone does not decide: the second and the last text have six characters after the
    // sign, but G is no hex digit and neither is a minus, which a number parser might let through.
    for (const QString& broken : { u"#90919"_s, u"#90919G"_s, u""_s, u"#-90919"_s })
        EXPECT_EQ(colorFromHexText(broken), fallback) << broken.toStdString();

    // Truncated, not rounded: 0.5 of a step down stays down.
    EXPECT_EQ(hexTextFromColor(QColor::fromRgbF(0.999f, 0.5f, 0.0f)), u"#FE7F00"_s);
    // An invalid colour is written as the hex text of the fallback, so the result is a readable
    // colour text all the same.
    EXPECT_EQ(hexTextFromColor(QColor()), u"#1A1C21"_s);
    // Each channel is cut to seven tenths and truncated: 0x90 is 144, which gives 100.8 and so
    // 0x64, and 0x55 is 85, which gives 59.5 and so 0x3B.
    EXPECT_EQ(textBoxColorText(u"#909196"_s), u"#646569"_s);
    EXPECT_EQ(textBoxColorText(u"#555555"_s), u"#3B3B3B"_s);
    // An unreadable base gives no text at all, which lets the caller leave the stored text box
    // colour alone.
    EXPECT_FALSE(textBoxColorText(u"#12345"_s));
}

// The blacklist is declared before the actions because members are constructed in that order and
// the actions receive it in their constructor.
class SettingRowActionsTest : public test::TrackingFixture {
protected:
    workspaces::TaskbarBlacklist blacklist { model(), tracking() };
    SettingRowActions actions { model(), blacklist, tracking().arrangementReset() };

    QString textBoxColor() { return model().interfaceTextBoxColor(); }
};

TEST_F(SettingRowActionsTest, BaseColourModesWriteTheirColourTheDerivedTextBoxAndTintedGlass)
{
    // With the bar at the bottom, the glass tuning that belongs to a top bar stays out of this
    // test.
    model().set(setting::taskbarLocation, u"bottom"_s);
    // Modern stores #424242 as the base but #3B3B3B for the text boxes, the value that #555555
    // gives when derived.
    actions.setInterfaceBaseColorMode(u"Modern"_s);
    EXPECT_EQ(model().interfaceBaseColor(), u"#424242"_s);
    EXPECT_EQ(textBoxColor(), u"#3B3B3B"_s);
    EXPECT_EQ(model().glassEffectStyle(), u"Tinted"_s);

    model().set(setting::interfaceBaseColor, u"#909196"_s);
    // Custom brings no colour of its own: it keeps the stored base and derives the text boxes from
    // it.
    actions.setInterfaceBaseColorMode(u"Custom"_s);
    EXPECT_EQ(model().interfaceBaseColorMode(), u"Custom"_s);
    EXPECT_EQ(model().interfaceBaseColor(), u"#909196"_s);
    EXPECT_EQ(textBoxColor(), u"#646569"_s);

    // A base colour that is no colour leaves the text boxes as they were.
    model().set(setting::interfaceBaseColor, u"#12345"_s);
    actions.setInterfaceBaseColorMode(u"Custom"_s);
    EXPECT_EQ(textBoxColor(), u"#646569"_s);
    EXPECT_EQ(model().interfaceBaseColor(), u"#12345"_s);

    // The picked text carries a Custom: prefix, which is not stored in the base colour. A pick
    // without a value, as further down, changes nothing.
    actions.applyPickedInterfaceBaseColor(u"Custom:#204060"_s);
    EXPECT_EQ(model().interfaceBaseColor(), u"#204060"_s);
    EXPECT_EQ(model().interfaceBaseColorMode(), u"Custom"_s);
    EXPECT_EQ(textBoxColor(), u"#162C43"_s);
    actions.applyPickedInterfaceBaseColor(std::nullopt);
    EXPECT_EQ(model().interfaceBaseColor(), u"#204060"_s);

    // What the well shows and writes back is the stored text.
    model().set(setting::interfaceBaseColor, u"#909196"_s);
    const auto base = actions.baseColorBinding();
    // Hex texts are truncated when written, so a channel that came back slightly too low would
    // lose a step at each round trip.
    base.set(base.get());
    EXPECT_EQ(model().interfaceBaseColor(), u"#909196"_s);
}

TEST_F(SettingRowActionsTest, ATopBarWithGlassGetsItsGlassTunedFirst)
{
    // Tuning needs both a top location and glass switched on; the second and third case each lack
    // one of the two.
    const struct {
        const char* location;
        bool glass;
        bool tuned;
    } cases[] = { { "topL", true, true }, { "topL", false, false }, { "bottom", true, false } };
    for (const auto& c : cases) {
        model().set(setting::taskbarLocation, QString::fromLatin1(c.location));
        model().set(setting::glassEffectEnabled, c.glass);
        // The starting values differ from the tuned ones, so an applied tuning and a skipped one
        // can be told apart. In the first case barOpacity goes from 0.9 to 0.55.
        model().set(setting::barOpacity, 0.9);
        model().set(setting::menuGlassTintStrength, 0.1);
        model().set(setting::glassEffectStrength, 0.1);
        model().set(setting::taskGlassTintStrength, 0.1);
        actions.setInterfaceBaseColor(QColor(0x10, 0x20, 0x30));
        EXPECT_EQ(model().barOpacity(), c.tuned ? 0.55 : 0.9) << c.location << c.glass;
        EXPECT_EQ(model().menuGlassTintStrength(), c.tuned ? 0.35 : 0.1);
        EXPECT_EQ(model().glassEffectStrength(), c.tuned ? 0.55 : 0.1);
        EXPECT_EQ(model().taskGlassTintStrength(), c.tuned ? 0.95 : 0.1);
    }
}

TEST_F(SettingRowActionsTest, EdgeModesStripsAndTheBadgeColour)
{
    actions.setEdgeColorMode(u"Dark Gray"_s);
    EXPECT_EQ(model().edgeColor(), u"#303030"_s);
    // Changes the mode only, so the dark gray from the line before stays as the starting colour.
    actions.setEdgeColorMode(u"Custom"_s);
    EXPECT_EQ(model().edgeColorMode(), u"Custom"_s);
    EXPECT_EQ(model().edgeColor(), u"#303030"_s);
    actions.setEdgeColorMode(u"Black"_s);
    // Choosing a colour moves the mode from Black to Custom, because the colour no longer belongs
    // to the named mode.
    actions.setEdgeColor(QColor(0xAB, 0xCD, 0xEF));
    EXPECT_EQ(model().edgeColor(), u"#ABCDEF"_s);
    EXPECT_EQ(model().edgeColorMode(), u"Custom"_s);

    model().set(setting::activeWindowStripColor, u"Custom:#FF0000"_s);
    model().set(setting::lastWindowStripColor, u"Custom:#00FF00"_s);
    // Switching the strips off also replaces both strip colours with fixed ones, whatever had been
    // chosen.
    actions.setBlueStripsEnabled(false);
    EXPECT_FALSE(model().blueStripsEnabled());
    EXPECT_EQ(model().activeWindowStripColor(), u"Custom:#093D91"_s);
    EXPECT_EQ(model().lastWindowStripColor(), u"Custom:#76115C"_s);

    // The binding reads the model at each get, so this one object serves all the checks that
    // follow.
    const auto active = customPrefixedColorBinding(model(), setting::activeWindowStripColor);
    model().set(setting::activeWindowStripColor, u"#FF0000"_s);
    EXPECT_EQ(active.get(), QColor(0x09, 0x3D, 0x91)) << "no Custom:# prefix reads as the blue";
    model().set(setting::activeWindowStripColor, u"Custom:#FF0000"_s);
    EXPECT_EQ(active.get(), QColor(0xFF, 0x00, 0x00));
    active.set(QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(model().activeWindowStripColor(), u"Custom:#123456"_s);

    const auto badge = notificationBadgeColorBinding(model());
    model().set(setting::notificationBadgeColor, u"SystemRed"_s);
    EXPECT_EQ(badge.get(), QColor(0xFF, 0x3B, 0x30));
    // Writing replaces the name SystemRed with a plain hex text, without the Custom: prefix the
    // strip colours carry.
    badge.set(QColor(0x00, 0xFF, 0x00));
    EXPECT_EQ(model().notificationBadgeColor(), u"#00FF00"_s);

    // The edge well writes its colour and the mode.
    actions.setEdgeColorMode(u"White"_s);
    actions.edgeColorBinding().set(QColor(0x01, 0x02, 0x03));
    EXPECT_EQ(model().edgeColor(), u"#010203"_s);
    EXPECT_EQ(model().edgeColorMode(), u"Custom"_s);
}

TEST_F(SettingRowActionsTest, TheFinderSwitchReadsAnyLetterCaseAndRemovesEveryMatch)
{
    const auto finderTask = actions.finderDesktopTaskBinding();
    model().set(setting::blacklist, QStringList { u"finder"_s, u"Safari"_s });
    EXPECT_TRUE(finderTask.get());
    // Two spellings at once: removing just the first match would leave the switch on.
    model().set(setting::blacklist, QStringList { u"finder"_s, u"FINDER"_s, u"Safari"_s });
    finderTask.set(false);
    EXPECT_EQ(model().blacklist(), QStringList { u"Safari"_s });
    EXPECT_FALSE(actions.finderDesktopTask());
    actions.setFinderDesktopTask(true);
    EXPECT_TRUE(model().blacklist().contains(u"Finder"_s));
}

TEST_F(SettingRowActionsTest, OnlyANewGroupingModeForgetsTheTaskOrder)
{
    model().set(setting::groupingMode, u"always"_s);
    model().set(setting::taskOrder, QStringList { u"a"_s, u"b"_s });
    model().set(setting::forcedUngroupedWindows, StringSet { u"w"_s });
    // Choosing the mode already in force must keep the order, since only a real change makes it
    // meaningless.
    actions.setGroupingMode(u"always"_s);
    EXPECT_EQ(model().taskOrder(), (QStringList { u"a"_s, u"b"_s }));

    actions.setGroupingMode(u"never"_s);
    EXPECT_EQ(model().groupingMode(), u"never"_s);
    EXPECT_TRUE(model().taskOrder().isEmpty());
    EXPECT_TRUE(model().forcedUngroupedWindows().empty());
    // The fallback holds one element, so a value missing from the defaults would not equal the
    // empty list. The check therefore proves that an empty list was written.
    EXPECT_EQ(defaults().value(u"forcedUngroupedWindows"_s).value_or(QVariant(QVariantList { 1 })).toList(),
        QVariantList());
}

TEST_F(SettingRowActionsTest, ASecondFlashSilencesTheFirst)
{
    SettingsTabState state(platform().loginItems);
    std::vector<bool> seen;
    LabelModeFlash flash(state, platform().scheduler, [&] { seen.push_back(state.labelModeHighlighted); });
    flash.start();
    advance(0.3); // steps 0 and 1 of the first
    EXPECT_EQ(seen, (std::vector<bool> { true, false }));

    // This run starts at 0.3, so the window from 0.4 to 0.6 covers its own step 1 and the time at
    // which the first run's step 2 is due. A first run still alive would add a fifth entry there.
    flash.start();
    advance(0.1); // the second's step 0; the first's step 2 is due at 0.5 and must do nothing
    advance(0.2);
    EXPECT_EQ(seen, (std::vector<bool> { true, false, true, false }));
    // Long enough for the second run to finish: two entries from the first run and eight from the
    // second make ten.
    advance(2.0);
    // Eight steps of the second alone: it ends dark.
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_FALSE(state.labelModeHighlighted);
}

} // namespace
} // namespace deze::settings
