/*
 * Exercises the session that keeps the display awake against a simulated system that counts the
 * holds created, lists the releases asked for, and can refuse either one at once or later. begin()
 * takes a duration in seconds, or nullopt for a hold without an end, and reuses the hold in force;
 * end(), or the expiry on the simulated clock, releases it. The tests compare the session's own
 * view with what the system was asked to do.
 */
#include "../TaskbarFixture.h"
#include "taskbar/status/DisplayAwakeSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace deze::taskbar {
namespace {

class DisplayAwakeTest : public test::TaskbarFixture {
protected:
    // The same object that the session works on, so a switch set here affects its next request.
    sim::SimDisplayAwake& system = sim.displayAwake;
    DisplayAwakeSession session { sim.displayAwake, sim.clock, sim.clock };
};

TEST_F(DisplayAwakeTest, InvalidDurationsChangeNothingButTheMessage)
{
    // The hold has no end, so a bad duration that was wrongly accepted would show up as an expiry
    // below.
    session.begin(std::nullopt);
    ASSERT_TRUE(session.isActive());
    // NaN is in the list because comparisons with it are false: a check for "zero or less" alone
    // would let it pass.
    for (const double bad : { 0.0, -5.0, std::numeric_limits<double>::infinity(), std::nan("") }) {
        session.begin(bad);
        EXPECT_EQ(session.errorMessage(), DisplayAwakeSession::invalidDurationMessage) << bad;
        EXPECT_TRUE(session.isActive()) << "the hold stays as it was";
        EXPECT_FALSE(session.expiresAt());
    }
    EXPECT_EQ(system.creates, 1);
}

TEST_F(DisplayAwakeTest, OneHoldIsReusedAndAReplacedExpiryIsVoid)
{
    session.begin(900.0);
    ASSERT_TRUE(session.isActive());
    ASSERT_TRUE(session.expiresAt());
    EXPECT_EQ(*session.expiresAt(), sim.clock.wallNow().addSecs(900));
    session.begin(std::nullopt);
    EXPECT_EQ(system.creates, 1) << "the hold in force is reused";
    EXPECT_FALSE(session.expiresAt());
    advance(1000);
    EXPECT_TRUE(session.isActive()) << "the 900 s expiry was cancelled";

    session.begin(60.0);
    session.begin(600.0);
    // 61 seconds pass the replaced 60-second expiry, and 61 + 540 = 601 pass the 600-second one.
    // Across both tests of the expiry a single hold is created and released once.
    advance(61);
    EXPECT_TRUE(session.isActive()) << "the first expiry does nothing";
    advance(540);
    EXPECT_FALSE(session.isActive());
    EXPECT_EQ(system.creates, 1);
    EXPECT_EQ(system.releases.size(), 1);
    EXPECT_TRUE(system.held.isEmpty());
}

TEST_F(DisplayAwakeTest, ARefusedHoldAndAFailedReleaseAreReported)
{
    system.refuseCreate = true;
    session.begin(std::nullopt);
    EXPECT_FALSE(session.isActive());
    EXPECT_EQ(session.errorMessage(), DisplayAwakeSession::createFailedMessage);

    system.refuseCreate = false;
    session.begin(30.0);
    ASSERT_TRUE(session.isActive());
    // A successful begin() also clears the message of the refusal before it.
    EXPECT_TRUE(session.errorMessage().isEmpty());
    // If the release fails, the session keeps the hold and stays active, so the next end() can try
    // the same one again instead of losing track of it.
    system.failRelease = true;
    session.end();
    EXPECT_TRUE(session.isActive());
    EXPECT_EQ(session.errorMessage(), DisplayAwakeSession::releaseFailedMessage);
    system.failRelease = false;
    session.end();
    EXPECT_FALSE(session.isActive());
    EXPECT_TRUE(session.errorMessage().isEmpty());
    EXPECT_EQ(system.releases.size(), 2) << "the same hold, tried again";
    EXPECT_EQ(system.releases[0], system.releases[1]);

    // A failed release of a hold the system no longer keeps counts as ended.
    session.begin(std::nullopt);
    system.failRelease = true;
    // The system no longer has the hold, so there is nothing left to retry; otherwise the session
    // would stay active for a hold that is gone.
    system.held.clear();
    session.end();
    EXPECT_FALSE(session.isActive());
    EXPECT_TRUE(session.errorMessage().isEmpty());
}

// The system answers later: a hold it refuses after begin, or a release it refuses after end, is
// told when it does; a late refusal of an older hold leaves the one in force alone.
TEST_F(DisplayAwakeTest, LateRefusalsAreReported)
{
    session.begin(300.0);
    ASSERT_TRUE(session.isActive());
    system.refuseLater(system.lastHold);
    EXPECT_FALSE(session.isActive());
    EXPECT_FALSE(session.expiresAt());
    EXPECT_EQ(session.errorMessage(), DisplayAwakeSession::createFailedMessage);
    // Goes past the 300 seconds of the refused hold, so an expiry that was still armed would have
    // asked for a release.
    advance(400);
    EXPECT_TRUE(system.releases.isEmpty()) << "its expiry went with it";

    session.begin(std::nullopt);
    // Noted now, because lastHold moves on with the next begin() and the late answers below are
    // matched by this number.
    const quint32 first = system.lastHold;
    session.end();
    EXPECT_FALSE(session.isActive());
    // The session was already idle. The late refusal makes it active again, since the system still
    // keeps the hold.
    system.refuseReleaseLater(first);
    EXPECT_TRUE(session.isActive()) << "kept for a later try";
    EXPECT_EQ(session.errorMessage(), DisplayAwakeSession::releaseFailedMessage);
    session.end();
    EXPECT_FALSE(session.isActive());
    EXPECT_EQ(system.releases.size(), 2);
    EXPECT_EQ(system.releases[1], first);

    session.begin(std::nullopt);
    system.refuseLater(first);
    EXPECT_TRUE(session.isActive()) << "an older hold's answer";
}

TEST_F(DisplayAwakeTest, AHoldTheSystemDroppedIsForgottenAndEndWhileIdleStaysIdle)
{
    session.end();
    EXPECT_FALSE(session.isActive());
    EXPECT_TRUE(system.releases.isEmpty());
    session.begin(120.0);
    // The system drops the hold without telling the session; refresh() is what finds out.
    system.held.clear();
    session.refresh();
    EXPECT_FALSE(session.isActive());
    EXPECT_FALSE(session.expiresAt());
    advance(200);
    EXPECT_TRUE(system.releases.isEmpty()) << "the voided expiry released nothing";
}

} // namespace
} // namespace deze::taskbar
