/*
 * Drives BadgeLightning on simulated time and checks the flash, scale and bounce offset it
 * exposes. Each test creates the effect first, triggers it with reveal() or setBadged(), and then
 * moves the clock with advance() before reading. Settings changed while an effect is alive count
 * at its next trigger, so one object can be refused first and strike later.
 */
#include "TaskbarFixture.h"
#include "taskbar/effects/BadgeLightning.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

class LightningTest : public test::TaskbarFixture {
protected:
    std::unique_ptr<BadgeLightning> lightning(bool badged = true, bool allWindows = false)
    {
        return std::make_unique<BadgeLightning>(model(), platform(), badged, allWindows);
    }
};

TEST_F(LightningTest, BurstFlashesAndReturnsToRest)
{
    auto l = lightning();
    reveal();
    // The readings fall at 0.09, 0.29 and 0.49 s after the reveal: full flash, part-way through
    // the fade, then exactly at rest.
    advance(0.09);
    EXPECT_DOUBLE_EQ(l->flash(), 1.0);
    advance(0.2);
    EXPECT_GT(l->flash(), 0.0);
    EXPECT_LT(l->flash(), 1.0);
    advance(0.2);
    EXPECT_EQ(l->flash(), 0.0);
    EXPECT_EQ(l->scale(), 1.0);
    EXPECT_FALSE(l->isAnimating());
}

TEST_F(LightningTest, OneStrikePerSecond)
{
    auto l = lightning();
    reveal();
    // The first burst is over by now, so a later non-zero flash can only come from a new strike.
    advance(0.6);
    EXPECT_EQ(l->flash(), 0.0);
    reveal(); // 0.6 s later: guarded
    advance(0.05);
    EXPECT_EQ(l->flash(), 0.0);
    // The refused reveal must not restart the guard: counted from it, only 0.55 s would have
    // passed and the next strike would be refused too.
    advance(0.5); // 1.15 s after the first
    reveal();
    advance(0.05);
    EXPECT_GT(l->flash(), 0.0);
}

TEST_F(LightningTest, GuardsBeforeStriking)
{
    {
        auto l = lightning(false);
        reveal();
        advance(0.05);
        EXPECT_EQ(l->flash(), 0.0) << "not badged";
    }
    {
        setDefault(u"badgeIndicationStyle"_s, u"sparkle"_s);
        auto l = lightning();
        reveal();
        advance(0.05);
        EXPECT_EQ(l->flash(), 0.0) << "unknown style";
        // Settings outlive the block, so the style is put back for the blocks below.
        setDefault(u"badgeIndicationStyle"_s, u"burst"_s);
    }
    {
        auto l = lightning(true, true);
        reveal();
        advance(0.05);
        EXPECT_EQ(l->flash(), 0.0) << "All Windows without its switch";
        setDefault(u"badgeIndicationAllWindows"_s, true);
        // This comes 0.05 s after a refused reveal and still strikes: a trigger that is turned
        // down does not use up the one-second guard.
        reveal();
        advance(0.05);
        EXPECT_GT(l->flash(), 0.0);
    }
    {
        setDefault(u"badgeIndicationEnabled"_s, false);
        // The guard belongs to the object: the previous block's effect struck 0.05 s ago, yet this
        // new one can strike below.
        auto l = lightning();
        reveal();
        advance(0.05);
        EXPECT_EQ(l->flash(), 0.0) << "switched off";
        setDefault(u"badgeIndicationEnabled"_s, u"yes"_s); // not a Bool: on
        reveal();
        advance(0.05);
        EXPECT_GT(l->flash(), 0.0);
    }
}

TEST_F(LightningTest, ABadgeArrivingStrikesOnlyWhenAskedAndShown)
{
    auto l = lightning(false);
    l->setBadged(true);
    advance(0.05);
    EXPECT_EQ(l->flash(), 0.0) << "notify off";

    setDefault(u"badgeIndicationNotify"_s, true);
    l->setBadged(false);
    advance(0.05);
    EXPECT_EQ(l->flash(), 0.0) << "a badge going away";
    model().set(state::taskbarIsHidden, true);
    l->setBadged(true);
    advance(0.05);
    EXPECT_EQ(l->flash(), 0.0) << "taskbar hidden";
    model().set(state::taskbarIsHidden, false);
    // The badge was already set while the taskbar was hidden, so it is dropped first to make the
    // next call an arrival.
    l->setBadged(false);
    l->setBadged(true);
    advance(0.05);
    EXPECT_GT(l->flash(), 0.0);

    // A reveal then a badge 1.5 s later strikes twice.
    advance(2.0);
    reveal();
    advance(1.5);
    l->setBadged(false);
    l->setBadged(true);
    advance(0.05);
    EXPECT_GT(l->flash(), 0.0);
}

TEST_F(LightningTest, BounceGoesDownOnTopTaskbarsAndUpElsewhere)
{
    setDefault(u"badgeIndicationStyle"_s, u"bounce"_s);
    for (const auto& [location, expected] :
        { std::pair { u"topOnTop"_s, 8.0 }, std::pair { u"bottomL"_s, -8.0 } }) {
        model().set(setting::taskbarLocation, location);
        auto l = lightning();
        reveal();
        advance(0.12);
        EXPECT_DOUBLE_EQ(l->bounceOffset(), expected) << location.toStdString();
        // The spring is read just past its settle time, when the offset must be exactly 0.
        advance(shell::AnimatedValue::springSettleSeconds() + 0.01);
        EXPECT_EQ(l->bounceOffset(), 0.0);
        advance(1.0);
    }
}

TEST_F(LightningTest, LightningSteps)
{
    setDefault(u"badgeIndicationStyle"_s, u"lightning"_s);
    auto l = lightning();
    reveal();
    // Read without advancing the clock: the first step applies at the reveal itself. The later
    // readings fall at 0.08, 0.29 and 0.45 s.
    EXPECT_DOUBLE_EQ(l->scale(), 0.92);
    advance(0.08);
    EXPECT_DOUBLE_EQ(l->scale(), 1.18);
    EXPECT_DOUBLE_EQ(l->flash(), 0.45);
    advance(0.21);
    EXPECT_DOUBLE_EQ(l->scale(), 1.12);
    EXPECT_DOUBLE_EQ(l->flash(), 0.35);
    advance(0.16);
    EXPECT_DOUBLE_EQ(l->scale(), 1.0);
    EXPECT_DOUBLE_EQ(l->flash(), 0.0);
}

} // namespace
} // namespace deze
