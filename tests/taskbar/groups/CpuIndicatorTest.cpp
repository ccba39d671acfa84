/*
 * Checks the CPU indicator from its rules up to the widget: label, level height and colour for a
 * percentage, the object that spreads a reading over four steps of 0.1 s, and the view that
 * listens to a meter. Time is the fixture's simulated clock, moved by advance(), and machine()
 * makes readings by raising the tick counters of the simulated statistics. makeMeter() has to run
 * before machine() or the building of a view, since both dereference the meter.
 */
#include "../TaskbarFixture.h"
#include "platform/Defaults.h"
#include "platform/sim/SimCpuStatistics.h"
#include "taskbar/groups/CpuIndicatorRules.h"
#include "taskbar/groups/views/CpuIndicatorView.h"
#include "taskbar/status/CpuMeter.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

class CpuIndicatorTest : public test::TaskbarFixture {
protected:
    void SetUp() override { model().set(setting::mediaShowCPU, true); }

    // What the steps show after each 0.1 s, from the reading `from` (already shown) to `to`.
    QList<int> stepsShown(CpuIndicatorSteps& steps, int to)
    {
        QList<int> out;
        // One reading is given and the shown value is then sampled four times; -1 marks "nothing
        // shown", which no percentage can equal.
        steps.reading(to, true);
        for (int k = 0; k < 4; ++k) {
            advance(0.1);
            out << steps.shown().value_or(-1);
        }
        return out;
    }
    // A machine-wide reading of `busy` out of 100 ticks since the last.
    void machine(int busy)
    {
        // The counters are cumulative. Each call adds 100 ticks, so machine(42) adds 42 to slot 0
        // and 58 to slot 2, a share of 42% since the last sample. `busy` must stay within 0 to
        // 100, or the unsigned casts wrap.
        platform::CpuTicks next = statistics.ticks.value_or(platform::CpuTicks { 0, 0, 0, 0 });
        next[0] += std::uint32_t(busy);
        next[2] += std::uint32_t(100 - busy);
        statistics.ticks = next;
        statistics.now += 1000;
        meter->sampleCPUUsage();
    }
    void makeMeter() { meter = std::make_unique<taskbar::CpuMeter>(model(), statistics); }

    // Declared before the meter that is built on it, so the meter is destroyed first.
    sim::SimCpuStatistics statistics;
    std::unique_ptr<taskbar::CpuMeter> meter;
};

TEST_F(CpuIndicatorTest, AReadingIsReachedInFourTruncatedStepsFromWhatIsShown)
{
    int changes = 0;
    CpuIndicatorSteps steps(sim.clock, [&changes] { ++changes; });
    EXPECT_EQ(stepsShown(steps, 10), (QList<int> { 10, 10, 10, 10 })) << "the first reading jumps";
    // A quarter of the distance per step: (50 - 10) / 4 = 10.
    EXPECT_EQ(stepsShown(steps, 50), (QList<int> { 20, 30, 40, 50 }));
    // These values fit an offset truncated toward zero: -0.75, -1.5, -2.25 and -3 become 0, -1, -2
    // and -3.
    EXPECT_EQ(stepsShown(steps, 47), (QList<int> { 50, 49, 48, 47 })) << "50 - 0.75 truncates to 50";
    // The shown number changes only eight times (once, then four times, then three), so the
    // callback also runs for steps that leave the number as it was.
    EXPECT_EQ(changes, 12);

    // A newer reading drops the older one's steps and goes on from what shows.
    steps.reading(87, true);
    advance(0.1); // 47 + 40 / 4 = 57
    // The start is 57, not 47 or 87, so a step is (17 - 57) / 4 = -10.
    EXPECT_EQ(stepsShown(steps, 17), (QList<int> { 47, 37, 27, 17 }));
    // A full second is time enough for the three steps still due towards 87, had they been kept.
    advance(1);
    EXPECT_EQ(steps.shown(), 17) << "no step of the older reading comes late";

    steps.reading(60, false);
    EXPECT_FALSE(steps.shown()) << "without stepping the meter shows as it is";
    EXPECT_EQ(steps.displayed(60), 60);
    advance(1);
    EXPECT_FALSE(steps.shown());
}

TEST_F(CpuIndicatorTest, LabelAndLevelForAReading)
{
    struct Case {
        int percent;
        QString label;
        double level;
    };
    // U+2007 is a space as wide as a digit, so one-digit labels line up with two-digit ones. The
    // height is 14 times the share with a floor of 2: 20% gives 2.8, while 10% would give 1.4 and
    // is lifted to 2.
    const Case cases[] = {
        { 0, u"\u20070%"_s, 2 },
        { 5, u"\u20075%"_s, 2 }, // the level never goes below 2
        { 9, u"\u20079%"_s, 2 },
        { 10, u"10%"_s, 2 },
        { 20, u"20%"_s, 2.8 },
        { 50, u"50%"_s, 7 },
        { 100, u"100%"_s, 14 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cpuIndicatorLabel(c.percent), c.label) << c.percent;
        EXPECT_DOUBLE_EQ(cpuIndicatorLevelHeight(c.percent), c.level) << c.percent;
    }
}

TEST_F(CpuIndicatorTest, ColourBandsFollowTheThresholdsWithTheirFallbacks)
{
    const taskbar::BatteryLevelColors defaults;
    const QColor green = QColor(0x33, 0xFF, 0x59);
    struct Case {
        const char* what;
        taskbar::BatteryLevelColors colors;
        int percent;
        QColor rgb;
        double alpha;
    };
    taskbar::BatteryLevelColors broken;
    // Two strings that name no colour and one null string: both kinds of bad value must lead to
    // the fallback.
    broken.high = u"green-ish"_s;
    broken.mid = u"nope"_s;
    broken.low = QString();
    const Case cases[] = {
        { "19 is low usage", defaults, 19, green, 1.0 },
        { "20 is medium", defaults, 20, QColor(0xFF, 0xFF, 0x00), 0.72 },
        { "59 is medium", defaults, 59, QColor(0xFF, 0xFF, 0x00), 0.72 },
        { "60 is high", defaults, 60, QColor(0xFF, 0x00, 0x00), 0.72 },
        { "unreadable low-usage colour", broken, 3, QColor::fromRgbF(0.2f, 1.0f, 0.35f), 1.0 },
        { "unreadable medium colour", broken, 30, QColor(Qt::yellow), 0.72 },
        { "unreadable high colour", broken, 90, QColor(Qt::red), 0.72 },
    };
    for (const Case& c : cases) {
        const QColor got = cpuUsageColor(c.percent, c.colors);
        // rgb() always reports full opacity, so the alpha needs a check of its own.
        EXPECT_EQ(got.rgb(), c.rgb.rgb()) << c.what;
        EXPECT_NEAR(got.alphaF(), c.alpha, 0.01) << c.what;
    }
}

TEST_F(CpuIndicatorTest, TheViewFollowsTheMeterUnlessBothStepSettingsAreOn)
{
    model().set(setting::expertSmoothCPU, false); // the meter's raw readings
    makeMeter();
    int opened = 0;
    CpuIndicatorView view(model(), *meter, sim.clock, [&opened] { ++opened; });
    machine(0); // the first reading has nothing to compare with
    machine(5);
    EXPECT_EQ(view.labelText(), u"\u20075%"_s);
    EXPECT_DOUBLE_EQ(view.levelRect().height(), 2);
    machine(42);
    EXPECT_EQ(view.labelText(), u"42%"_s) << "animation is off by default";

    // Stepping needs the smoothing too: on its own the step setting changes nothing.
    model().set(setting::expertSmoothCPUAnimate, true);
    machine(80);
    EXPECT_EQ(view.displayedPercent(), 80);

    // The readings as the meter publishes them (its averaging is its own).
    model().set(setting::expertSmoothCPU, true);
    emit meter->percentChanged(10);
    // Lets the four steps run out, so that the next reading starts from a settled 10.
    advance(0.4);
    EXPECT_EQ(view.displayedPercent(), 10);
    emit meter->percentChanged(50);
    QList<int> shown;
    for (int k = 0; k < 4; ++k) {
        advance(0.1);
        shown << view.displayedPercent();
    }
    EXPECT_EQ(shown, (QList<int> { 20, 30, 40, 50 }));
    EXPECT_EQ(view.labelText(), u"50%"_s);
    EXPECT_EQ(view.levelColor().rgb(), QColor(0xFF, 0xFF, 0x00).rgb()) << "the medium band";

    model().set(setting::expertSmoothCPUAnimate, false);
    // Compared with the meter and not with 50, because the figures emitted by hand above did not
    // come from the meter's own sampling.
    EXPECT_EQ(view.displayedPercent(), meter->percent()) << "turned off, the meter shows at once";
}

TEST_F(CpuIndicatorTest, AClickOpensTheSystemMonitor)
{
    makeMeter();
    int opened = 0;
    CpuIndicatorView view(model(), *meter, sim.clock, [&opened] { ++opened; });
    view.resize(view.size());
    // The press is at (10, 10) in both rounds and only the release moves. The counter is not
    // reset, so a count still at 1 after the second round means that release opened nothing.
    for (const auto& [at, count] : { std::pair { QPoint(10, 10), 1 }, std::pair { QPoint(200, 10), 1 } }) {
        QMouseEvent press(
            QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&view, &press);
        QMouseEvent release(
            QEvent::MouseButtonRelease, QPointF(at), QPointF(at), Qt::LeftButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(&view, &release);
        EXPECT_EQ(opened, count) << "a release outside is no click";
    }
}

} // namespace
} // namespace deze
