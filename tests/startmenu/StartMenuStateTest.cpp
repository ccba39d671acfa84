/*
 * Drives the Start Menu's state on a simulated clock and checks which list is selected, which
 * pop-ups are open and when the highlights blink. Blinks are scheduled, so a setter's direct
 * effects can be read at once, while a highlight needs a turn of the clock first. The tests sample
 * a highlight at fixed steps and compare the samples with one expected pattern.
 */
#include "startmenu/StartMenuState.h"

#include "platform/Platform.h"
#include "support/SimFixture.h"

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

class StartMenuStateTest : public SimFixture {
protected:
    // Built on the simulation's scheduler, so its blinks move only when a test runs the clock;
    // each test gets a fresh one.
    startmenu::StartMenuState state { platform().scheduler };

    // The highlight every 0.25 s from now on, for `steps` steps (the first after the next turn).
    template<typename Read> QList<bool> timeline(Read read, int steps)
    {
        // The first sample is at 0 s, so 9 steps end at 8 × 0.25 = 2 s.
        QList<bool> seen;
        sim.clock.runDue();
        seen.append(read());
        for (int i = 1; i < steps; ++i) {
            advance(0.25);
            seen.append(read());
        }
        return seen;
    }
    QList<bool> searchTab(int steps = 9)
    {
        return timeline([&] { return state.searchedTabHighlighted(); }, steps);
    }
};

// Lit at 0, 0.5, 1 and 1.5 s, dark at the quarters between; the last false, at 2 s, rules out a
// fifth light.
const QList<bool> fourLights { true, false, true, false, true, false, true, false, false };

TEST_F(StartMenuStateTest, ALetterSelectsSearchAndItsTabLightsFourTimesHalfASecondApart)
{
    state.setApplicationSearch(u"s"_s);
    EXPECT_EQ(state.selectedList(), u"Search"_s);
    EXPECT_FALSE(state.searchedTabHighlighted());
    EXPECT_EQ(searchTab(), fourLights);
}

TEST_F(StartMenuStateTest, ASecondLetterRestartsTheBlinkAndSpacesNeverSwitch)
{
    state.setApplicationSearch(u"  \n"_s);
    EXPECT_EQ(state.selectedList(), u"Favorites"_s);
    EXPECT_EQ(searchTab(3), (QList<bool> { false, false, false }));

    state.setApplicationSearch(u"s"_s);
    sim.clock.runDue();
    advance(0.5); // lit again at its third step
    ASSERT_TRUE(state.searchedTabHighlighted());
    state.setApplicationSearch(u"sa"_s);
    // The new letter puts the light out at once, and the full pattern after it shows that no step
    // of the old blink is left over.
    EXPECT_FALSE(state.searchedTabHighlighted());
    EXPECT_EQ(searchTab(), fourLights);

    // Clearing the text stops the blink and keeps the list.
    state.setApplicationSearch(u"x"_s);
    // Lets the blink begin, so that clearing has a running one to stop.
    sim.clock.runDue();
    state.setApplicationSearch(QString());
    EXPECT_EQ(searchTab(4), (QList<bool> { false, false, false, false }));
    EXPECT_EQ(state.selectedList(), u"Search"_s);
}

TEST_F(StartMenuStateTest, TheRunningOptionsClearTheSearchAndBlinkTheirControl)
{
    int refreshes = 0;
    QObject::connect(
        &state, &startmenu::StartMenuState::runningApplicationsRefreshRequested, [&] { ++refreshes; });
    state.setApplicationSearch(u"term"_s);
    state.setApplicationSearchFocused(true);
    state.setShowingApplicationsList(true);
    state.showRunningApplicationsOptions();
    EXPECT_TRUE(state.applicationSearch().isEmpty());
    EXPECT_FALSE(state.applicationSearchFocused());
    EXPECT_FALSE(state.showingApplicationsList());
    EXPECT_EQ(state.selectedList(), u"Running"_s);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(timeline([&] { return state.runningOptionsHighlighted(); }, 9), fourLights);
    EXPECT_FALSE(state.searchedTabHighlighted());

    // Opening the menu asks for a refresh only while "Running" is selected: the count goes to 2
    // here and stays there under "Favorites".
    state.startMenuDidOpen();
    EXPECT_EQ(refreshes, 2);
    state.setSelectedList(u"Favorites"_s);
    state.startMenuDidOpen();
    EXPECT_EQ(refreshes, 2);
}

TEST_F(StartMenuStateTest, PopUpsCloseOnRequestAndNothingBlinksAfterTheMenuIsGone)
{
    state.setShowingCustomCommands(true);
    state.popupDismissGenerationChanged();
    EXPECT_FALSE(state.showingCustomCommands());
    state.setShowingCustomCommands(true);
    state.setShowingApplicationsList(true);
    state.hideTaskbarPopups();
    EXPECT_FALSE(state.showingCustomCommands());
    EXPECT_FALSE(state.showingApplicationsList());

    state.setApplicationSearch(u"s"_s);
    // No turn has run since the letter, so the blink's pending start must be dropped too;
    // otherwise the samples at 0 and 0.5 s would be lit.
    state.stopStartMenuTasks();
    EXPECT_EQ(searchTab(4), (QList<bool> { false, false, false, false }));
}

} // namespace
} // namespace deze::test
