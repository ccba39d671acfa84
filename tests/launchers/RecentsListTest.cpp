/*
 * Answers the confirmation alert with its second button and then its first, and checks the list in
 * the model, the stored key and what a second model reads from the same platform.
 */
#include "launchers/RecentsList.h"

#include "LaunchersFixture.h"

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

class RecentsListTest : public LaunchersFixture { };

TEST_F(RecentsListTest, CancelKeepsTheListAndClearForgetsItAcrossARestart)
{
    const QStringList recent { u"window:1"_s, u"window:2"_s };
    defaults().setValue(u"recentWindowIDs"_s, recent);
    EXPECT_EQ(model().recentWindowIDs(), recent);

    alerts.answer(shell::alertSecondButton);
    launchers().recents().clearRecents();
    ASSERT_EQ(alerts.shown.size(), 1u);
    const auto& alert = alerts.shown[0].alert;
    EXPECT_EQ(alert.messageText, u"Clear Recents?");
    EXPECT_EQ(alert.informativeText, u"Remove all items from the Recents list?");
    EXPECT_EQ(alert.buttons, (QStringList { u"Clear"_s, u"Cancel"_s }));
    EXPECT_EQ(model().recentWindowIDs(), recent);
    EXPECT_TRUE(defaults().contains(u"recentWindowIDs"_s));

    alerts.answer(shell::alertFirstButton);
    launchers().recents().clearRecents();
    EXPECT_TRUE(model().recentWindowIDs().isEmpty());
    // The list is already empty in memory here. Flushing carries out the waiting write, so the
    // missing key and the restarted model show the stored state.
    model().flushPendingWrites();
    EXPECT_FALSE(defaults().contains(u"recentWindowIDs"_s));
    AppModel restarted(platform());
    EXPECT_TRUE(restarted.recentWindowIDs().isEmpty());
}

} // namespace
} // namespace deze::test
