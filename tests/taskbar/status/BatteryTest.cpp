/*
 * Checks the battery code from the bottom up: the pure rules that turn power sources into a
 * reading, a symbol, a colour and a bar offset, then the monitor, the pop-up state and last the
 * control inside a bar. The rule tests are tables of literal inputs and expected results. The
 * stateful tests script sim.power, move time by hand with advance(), and look at what the object
 * reports afterwards. In the bar tests make() has to run before battery() can find the control.
 */
#include "StatusBarFixture.h"
#include "appearance/ColorValues.h"
#include "model/AppModel.h"
#include "model/NotificationCenter.h"
#include "support/CountedRequests.h"
#include "support/SimFixture.h"
#include "taskbar/status/BatteryPopupState.h"
#include "taskbar/status/BatteryRules.h"
#include "taskbar/status/BatteryStatus.h"
#include "taskbar/status/BatteryStatusMonitor.h"
#include "taskbar/status/StatusServices.h"
#include "taskbar/status/views/BatteryIndicatorView.h"
#include "taskbar/status/views/StatusPopover.h"
#include "taskbar/view/views/TaskbarView.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QLabel>

#include <gtest/gtest.h>

namespace deze::taskbar {
namespace {

using namespace Qt::StringLiterals;
using platform::PowerSource;

// Passing {} leaves a value unreported, which is not the same as zero: a row can describe a source
// with no current at all. The charging flag and the state are unreported unless a row gives them.
PowerSource source(std::optional<double> current, std::optional<double> maximum,
    std::optional<bool> charging = {}, std::optional<QString> state = {})
{
    return { current, maximum, charging, state };
}

TEST(BatteryReading, RoundsClampsAndTakesTheFirstUsableSource)
{
    struct Row {
        const char* what;
        QList<PowerSource> sources;
        std::optional<BatteryStatus> expected;
    };
    // The expected fields are the percentage, charging, and on mains. 2 of 3 is 66.67 and becomes
    // 67; 1 of 8 is 12.5 and becomes 13, where rounding half to even would give 12. The row for a
    // full battery on mains passes false as the charging flag and still expects charging, so mains
    // power overrides the flag.
    const Row rows[] = {
        { "45 of 100", { source(45, 100) }, BatteryStatus { 45, false, false } },
        { "2 of 3 rounds up", { source(2, 3) }, BatteryStatus { 67, false, false } },
        { "12.5 rounds half away from zero", { source(1, 8) }, BatteryStatus { 13, false, false } },
        { "over full is full", { source(105, 100) }, BatteryStatus { 100, false, false } },
        { "a zero maximum is skipped", { source(5, 0) }, std::nullopt },
        { "no sources", {}, std::nullopt },
        { "a source without a current is skipped", { source({}, 100), source(30, 60) },
            BatteryStatus { 50, false, false } },
        { "the first of two", { source(10, 100), source(90, 100) }, BatteryStatus { 10, false, false } },
        { "full on mains counts as charging", { source(100, 100, false, platform::acPowerState) },
            BatteryStatus { 100, true, true } },
        { "charging on battery", { source(50, 100, true, platform::batteryPowerState) },
            BatteryStatus { 50, true, false } },
        { "mains is the exact text only", { source(50, 100, {}, u"ac power"_s) },
            BatteryStatus { 50, false, false } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Both sides are optionals, so "no usable source" and a reading of 0 percent cannot be
        // mistaken for each other.
        EXPECT_EQ(readBatteryStatus(row.sources), row.expected);
    }
}

TEST(BatteryRules, SymbolBands)
{
    // The rows come in pairs on either side of an edge. The edges lie halfway between two symbols,
    // so the nearest one is chosen: 12 is closer to 0 and 13 is closer to 25, with the edge at
    // 12.5; the others are at 37.5, 62.5 and 87.5.
    const std::pair<int, const char*> rows[] = { { 0, "battery.0percent" }, { 12, "battery.0percent" },
        { 13, "battery.25percent" }, { 37, "battery.25percent" }, { 38, "battery.50percent" },
        { 62, "battery.50percent" }, { 63, "battery.75percent" }, { 87, "battery.75percent" },
        { 88, "battery.100percent" }, { 100, "battery.100percent" } };
    for (const auto& [p, symbol] : rows)
        EXPECT_EQ(batterySymbol(p), QString::fromLatin1(symbol)) << p;
}

TEST(BatteryRules, ColourSettingsReadOnlyNamesCustomAndSixHexDigits)
{
    struct Row {
        const char* text;
        std::optional<QRgb> rgb;
    };
    // "+ABCDE", "-12345" and "0x1234" are each six characters long, and an ordinary number parser
    // accepts a sign or a 0x prefix, so checking the length and then parsing would let them
    // through. Each character has to be a hex digit. A colour that is read gets full alpha, hence
    // the leading FF in the expected values.
    const Row rows[] = {
        { "#33FF59", 0xFF33FF59 }, { "33ff59", 0xFF33FF59 }, { "##33FF59#", 0xFF33FF59 },
        { "Custom:#112233", 0xFF112233 }, { "+ABCDE", std::nullopt }, // a sign is no digit
        { "-12345", std::nullopt }, { "0x1234", std::nullopt }, { " 123456", std::nullopt },
        { "ABC", std::nullopt }, { "Default", std::nullopt }, { "", std::nullopt },
        { "green", std::nullopt }, // names are exact
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const auto c = statusColorFromSetting(QString::fromLatin1(row.text));
        // An assertion rather than an expectation, because the lines below read both optionals and
        // need them to agree on having a value.
        ASSERT_EQ(c.has_value(), row.rgb.has_value());
        if (c) {
            EXPECT_EQ(c->rgba(), *row.rgb);
        }
    }
    EXPECT_EQ(statusColorFromSetting(u"Green"_s), appearance::color(appearance::LiveTabColor::green));
}

TEST(BatteryRules, LevelColourBandsAndFallbacks)
{
    const BatteryLevelColors defaults;
    struct Row {
        int p;
        QRgb rgb;
        double alpha;
    };
    // With the default settings the low band ends at 20 and the high band starts at 60; what lies
    // between is the middle band. The low and middle colours are partly transparent and the high
    // one is opaque.
    const Row rows[] = { { 0, 0xFF0000, 0.72 }, { 20, 0xFF0000, 0.72 }, { 21, 0xFFFF00, 0.72 },
        { 59, 0xFFFF00, 0.72 }, { 60, 0x33FF59, 1.0 }, { 100, 0x33FF59, 1.0 } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.p);
        const QColor c = batteryLevelColor(row.p, defaults);
        // rgb() puts an opaque alpha byte on top, so it is masked off here and the real alpha is
        // compared separately below, with a tolerance for the rounding of a stored colour
        // component.
        EXPECT_EQ(c.rgb() & 0xFFFFFF, row.rgb);
        EXPECT_NEAR(c.alphaF(), row.alpha, 0.005);
    }
    // The fields are the high, middle and low colour texts, then the high and low thresholds. None
    // of the three texts can be read as a colour, and each band falls back to its own default, so
    // 10, 40 and 80 still give three different colours.
    BatteryLevelColors broken { u"nothing"_s, u"Default"_s, u"#12"_s, 60, 20 };
    EXPECT_EQ(batteryLevelColor(10, broken).rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(batteryLevelColor(40, broken).rgb(), QColor(Qt::yellow).rgb());
    EXPECT_EQ(batteryLevelColor(80, broken), QColor::fromRgbF(0.2f, 1.0f, 0.35f));
    // The low test comes first when the thresholds cross.
    BatteryLevelColors crossed { u"#00FF00"_s, u"#FFFF00"_s, u"#FF0000"_s, 30, 50 };
    // Here 40 is both at most 50 (low) and at least 30 (high), and the low colour wins. 51 is past
    // the low threshold and goes straight to the high colour; with these thresholds no percentage
    // is left for the middle one.
    EXPECT_EQ(batteryLevelColor(40, crossed).rgb() & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(batteryLevelColor(51, crossed).rgb() & 0xFFFFFF, 0x00FF00u);
}

TEST(BatteryRules, LevelBarOffsetByLocation)
{
    EXPECT_EQ(batteryLevelBarOffset(u"bottomL"_s), 0);
    EXPECT_EQ(batteryLevelBarOffset(u"topOnTop"_s), 0);
    EXPECT_EQ(batteryLevelBarOffset(u"bottomR"_s), -2);
    EXPECT_EQ(batteryLevelBarOffset(u"topOnTopR"_s), -2);
    EXPECT_EQ(batteryLevelBarOffset(u"leftSide"_s), -1);
}

class BatteryMonitorTest : public test::SimFixture { };

TEST_F(BatteryMonitorTest, ReadsAtOnceAndPublishesEveryNotificationEvenAnEqualReading)
{
    // Set before the monitor exists, so no notification can deliver it: the status checked below
    // must come from a read in the constructor. The source says it is not charging, but mains
    // power makes the status charging.
    sim.power.setSources({ source(45, 100, false, platform::acPowerState) });
    BatteryStatusMonitor monitor(sim.power);
    EXPECT_EQ(monitor.status(), (BatteryStatus { 45, true, true }));
    int published = 0;
    QObject::connect(&monitor, &BatteryStatusMonitor::statusChanged, [&] { ++published; });
    // A notification with unchanged sources still publishes. The monitor does not compare with the
    // last reading, so a listener must cope with repeats.
    sim.power.notify();
    EXPECT_EQ(published, 1);
    // setSources() notifies by itself, so the count rises without another notify(). An empty list
    // clears the status instead of keeping the last one.
    sim.power.setSources({});
    EXPECT_EQ(published, 2);
    EXPECT_FALSE(monitor.status());
}

class BatteryPopupStateTest : public test::SimFixture {
protected:
    BatteryPopupState popup { platform().scheduler, {} };
};

TEST_F(BatteryPopupStateTest, HoverOpensLeavingClosesUnlessPinned)
{
    popup.hoverChanged(true);
    // The delay before a hovered pop-up opens lies between 0.7 and 0.8 seconds; leaving, in
    // contrast, takes effect without any time passing.
    advance(0.7);
    EXPECT_FALSE(popup.showing());
    advance(0.1);
    EXPECT_TRUE(popup.showing());
    popup.hoverChanged(false);
    EXPECT_FALSE(popup.showing());

    // A click pins; leaving keeps it; a click while hovering unpins but keeps it shown.
    popup.hoverChanged(true);
    // No time has passed since the pointer came back, so it is the click that opens the pop-up and
    // not the hover check.
    popup.click();
    EXPECT_TRUE(popup.pinned());
    popup.hoverChanged(false);
    EXPECT_TRUE(popup.showing());
    popup.hoverChanged(true);
    popup.click();
    EXPECT_FALSE(popup.pinned());
    EXPECT_TRUE(popup.showing());
    popup.hoverChanged(false);
    EXPECT_FALSE(popup.showing());
}

TEST_F(BatteryPopupStateTest, ClosingAnyWayReleasesThePinAndTheFirstHoverCheckDecides)
{
    popup.click();
    popup.close(); // the glyph, a right-click or the dismissal
    EXPECT_FALSE(popup.pinned());
    EXPECT_FALSE(popup.showing());

    // The first entry starts the only check that matters. After 0.5 + 0.3 seconds it is due,
    // though the second entry is just 0.3 seconds old; leaving in between neither cancels nor
    // restarts it.
    popup.hoverChanged(true);
    advance(0.5);
    popup.hoverChanged(false);
    popup.hoverChanged(true);
    advance(0.3); // the first entry's check finds the pointer there
    EXPECT_TRUE(popup.showing());

    popup.click();
    // A hide request also forgets the hover, so a pointer still resting there does not count as
    // hovering until it enters again.
    popup.hidePopupsRequested();
    EXPECT_FALSE(popup.showing());
    EXPECT_FALSE(popup.pinned());
    EXPECT_FALSE(popup.hovering());
}

// The bar's battery control.
class BatteryBar : public StatusBarFixture {
protected:
    BatteryIndicatorView* battery() const { return view->findChild<BatteryIndicatorView*>(); }
    void hover()
    {
        // The event goes straight to the control, so the position of the real pointer plays no
        // part.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(battery(), &enter);
    }
};

TEST_F(BatteryBar, RestingOnTheGlyphShowsTheLevelAndTheCharge)
{
    sim.power.setSources({ source(45, 100, false, platform::acPowerState) });
    make();
    ASSERT_NE(battery(), nullptr);
    EXPECT_TRUE(battery()->drawn());
    EXPECT_EQ(battery()->width(), 14);
    hover();
    advance(0.8);
    // Asserted before use, because popover() is null while nothing is open and the next lines look
    // up its labels.
    ASSERT_NE(battery()->popover(), nullptr);
    EXPECT_EQ(battery()->popover()->findChild<QLabel*>(u"batteryLabel"_s)->text(), u"Charging:"_s);
    EXPECT_EQ(battery()->popover()->findChild<QLabel*>(u"batteryPercent"_s)->text(), u"45%"_s);

    // Takes effect on an open pop-up as well: without any advance() the glyph, its width and the
    // pop-up are gone.
    model.set(setting::simulateNoBatteryInformation, true);
    EXPECT_FALSE(battery()->drawn());
    EXPECT_EQ(battery()->popover(), nullptr);
    EXPECT_EQ(battery()->width(), 0);
}

TEST_F(BatteryBar, WithoutABatteryTheControlTakesNoSpace)
{
    // No power source is scripted here. The control still exists in the bar, and a width of 0 is
    // what keeps it from taking space.
    make();
    ASSERT_NE(battery(), nullptr);
    EXPECT_FALSE(battery()->drawn());
    EXPECT_EQ(battery()->width(), 0);
}

} // namespace
} // namespace deze::taskbar
