/*
 * Checks the rocking of a dock icon as a function of time: a start, a period, a repeat count and
 * an angle give a value for any moment, with zero before the start and after the end. A second
 * kind of motion returns from a given angle to zero.
 */
#include "taskbar/magnification/DockRock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace deze {
namespace {

using platform::seconds;

TEST(DockRock, RepeatsForAboutThreeSeconds)
{
    // Three seconds divided by the period, rounded down, but at least one: 3 / 0.8 = 3.75 gives 3,
    // and 3 / 4 gives 1.
    const struct {
        double period;
        int repeats;
    } cases[] = { { 0.1, 30 }, { 0.8, 3 }, { 1.0, 3 }, { 0.35, 8 }, { 4.0, 1 } };
    for (const auto& c : cases)
        EXPECT_EQ(rockRepeatCount(c.period), c.repeats) << c.period;
}

TEST(DockRock, TurnsToOneSideAndTheOtherAndEnds)
{
    const platform::MonotonicTime t0 {};
    const double a = 0.2;
    const DockRock rock = DockRock::rocking(t0 + seconds(0.02), 0.8, 3, a);
    EXPECT_EQ(rock.value(t0), 0.0) << "nothing before it begins";
    const auto at = [&](double s) { return rock.value(t0 + seconds(0.02 + s)); };
    EXPECT_NEAR(at(0.2), a, 1e-9);
    EXPECT_NEAR(at(0.4), 0.0, 1e-9);
    EXPECT_NEAR(at(0.6), -a, 1e-9);
    EXPECT_NEAR(at(0.8 + 0.2), a, 1e-9) << "the second period";
    EXPECT_GT(at(0.1), 0.0);
    EXPECT_LT(at(0.1), a);
    EXPECT_LT(at(0.5), 0.0);
    // Three periods of 0.8 s after a start at 0.02 s end at 2.42 s, between these two checks.
    EXPECT_FALSE(rock.hasEnded(t0 + seconds(2.4)));
    EXPECT_TRUE(rock.hasEnded(t0 + seconds(2.43)));
    EXPECT_EQ(at(2.5), 0.0);
}

TEST(DockRock, SwingsBackFromWhereItStoppedEasingOut)
{
    const platform::MonotonicTime t0 {};
    const DockRock swing = DockRock::swingBack(t0, -0.15, 0.2);
    EXPECT_NEAR(swing.value(t0), -0.15, 1e-9);
    const double half = swing.value(t0 + seconds(0.1));
    EXPECT_GT(half, -0.15 / 2) << "ease-out covers more than half the way in half the time";
    EXPECT_LT(half, 0.0);
    EXPECT_TRUE(swing.hasEnded(t0 + seconds(0.2)));
    EXPECT_EQ(swing.value(t0 + seconds(0.2)), 0.0);
}

} // namespace
} // namespace deze
