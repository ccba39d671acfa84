/*
 * Follows the requests that reach the Settings tab as growing numbers in the model. A test raises
 * a number, SettingsTabRequests answers by changing the shared SettingsTabState, and the scroll or
 * the presets chooser follows on the simulated clock. A chooser request raised before appeared()
 * waits for that call, and a number once answered is not answered again. Most delays are checked
 * by stopping the clock shortly before and shortly after the moment they end.
 */
#include "settings/SettingsTabRequests.h"

#include "model/AppModel.h"
#include "platform/sim/SimLoginItems.h"
#include "settings/SettingsTabState.h"
#include "support/SimModelFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

class SettingsTabRequestsTest : public test::SimModelFixture {
protected:
    // Built here and not as a plain member, because the inputs need the model and scheduler of the
    // fixture. The scroll signal is collected in a list, so tests can check both the target and
    // that it came once.
    void SetUp() override
    {
        requests = std::make_unique<SettingsTabRequests>(SettingsTabRequests::Inputs {
            .state = state, .model = model(), .scheduler = platform().scheduler, .showPresetsChooser = [this] {
                ++choosersShown;
            } });
        QObject::connect(requests.get(), &SettingsTabRequests::scrollRequested, requests.get(),
            [this](const QString& target) { scrolls.append(target); });
    }
    // A request is nothing but a higher number, so two in a row stay distinguishable even though
    // they ask for the same row.
    void raiseMedia() { model().set(state::mediaSettingsHighlightRequestID, model().mediaSettingsHighlightRequestID() + 1); }
    void raiseContext(const QString& target)
    {
        // The target goes in before the number. The raised number is what gets answered, at once,
        // and the answer reads the target; the other way round it would light the previous one.
        model().set(state::settingsContextHighlightTarget, target);
        model().set(state::settingsContextHighlightRequestID, model().settingsContextHighlightRequestID() + 1);
    }
    void raiseChooser() { model().set(state::presetChooserRequestID, model().presetChooserRequestID() + 1); }

    sim::SimLoginItems loginItems;
    // Declared before requests, which refers to it, so it is destroyed after it.
    SettingsTabState state { loginItems };
    std::unique_ptr<SettingsTabRequests> requests;
    int choosersShown = 0;
    QStringList scrolls;
};

// On the clock: the first request comes at 0 and would end at 2.0, the second at 1.5 and ends at
// 3.5. The row is therefore still lit at 2.1 and 3.4, and out at 3.6.
TEST_F(SettingsTabRequestsTest, TwoMediaRequestsKeepTheRowLitUntilTwoSecondsAfterTheSecond)
{
    requests->appeared();
    raiseMedia();
    EXPECT_TRUE(state.highlightMediaAreaRow);
    EXPECT_TRUE(state.taskbarOptionsExpanded) << "its card opens";
    EXPECT_TRUE(scrolls.isEmpty()) << "the scroll waits a turn, for the card to lay out";
    advance(0);
    EXPECT_EQ(scrolls, QStringList { u"mediaAreaSettingsRow"_s });
    advance(1.5);
    raiseMedia();
    advance(0.6);
    EXPECT_TRUE(state.highlightMediaAreaRow) << "the first request's end does not put out the second";
    advance(1.3);
    EXPECT_TRUE(state.highlightMediaAreaRow);
    advance(0.2);
    EXPECT_FALSE(state.highlightMediaAreaRow);
}

TEST_F(SettingsTabRequestsTest, AWithdrawnOrRepeatedRequestLightsNothing)
{
    // Raised while the tab was away, then withdrawn by a plain opening of the window.
    raiseMedia();
    raiseMedia();
    // Withdraws by number: everything up to the current one, here 2, counts as cleared, which
    // covers both requests raised above.
    model().set(state::mediaSettingsHighlightClearedThroughID, model().mediaSettingsHighlightRequestID());
    requests->appeared();
    advance(0);
    EXPECT_FALSE(state.highlightMediaAreaRow);
    EXPECT_FALSE(state.taskbarOptionsExpanded);
    EXPECT_TRUE(scrolls.isEmpty());

    // An answered number shown again does nothing.
    raiseContext(u"search.autoHide"_s);
    advance(0);
    scrolls.clear();
    // The light is put out by hand while the number stays. If the same number were answered again,
    // the target would reappear and the check below would notice.
    state.highlightedSettingsSearchTarget.reset();
    requests->appeared();
    requests->answerContextHighlight();
    advance(0);
    EXPECT_EQ(state.highlightedSettingsSearchTarget, std::nullopt);
    EXPECT_TRUE(scrolls.isEmpty());
}

TEST_F(SettingsTabRequestsTest, ContextRequestsOpenTheirCardsAndAnEmptyOneClearsEveryLight)
{
    requests->appeared();
    struct Case {
        QString target;
        bool developer;
        bool expert;
        bool taskbar;
    };
    const Case cases[] = {
        { u"search.workspaceIcons"_s, true, true, false },
        { u"search.autoHide"_s, false, false, true },
        { u"search.startIcon"_s, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        // Assigned in place, so the reference held by requests stays good while the cards and
        // lights go back to their starting values.
        state = SettingsTabState(loginItems);
        scrolls.clear();
        raiseContext(c.target);
        EXPECT_EQ(state.developerOptionsExpanded, c.developer);
        EXPECT_EQ(state.expertSettingsExpanded, c.expert);
        EXPECT_EQ(state.taskbarOptionsExpanded, c.taskbar);
        EXPECT_EQ(state.highlightedSettingsSearchTarget, c.target);
        advance(0);
        EXPECT_EQ(scrolls, QStringList { c.target });
        // The light goes out exactly two seconds after the request was raised, even though the
        // scroll took a turn of its own in between.
        advance(2.0);
        EXPECT_EQ(state.highlightedSettingsSearchTarget, std::nullopt);
    }

    // A search left a row lit; the Start Menu's Settings button asks for no target.
    state.highlightedSettingsSearchTarget = u"search.labels"_s;
    state.highlightMediaAreaRow = true;
    // An empty target is still a request with a new number. It clears both kinds of light, the
    // searched row's and the media row's.
    raiseContext(QString());
    EXPECT_EQ(state.highlightedSettingsSearchTarget, std::nullopt);
    EXPECT_FALSE(state.highlightMediaAreaRow);
}

TEST_F(SettingsTabRequestsTest, ALaterSearchKeepsItsLightPastAnEarlierRequestsEnd)
{
    requests->appeared();
    raiseContext(u"search.autoHide"_s);
    advance(1.0);
    // A search navigation lights another row under the same request number.
    state.highlightedSettingsSearchTarget = u"search.labels"_s;
    // Now 2.5 seconds after the request, past its end at 2.0. The end puts out the light only if
    // it is still the request's own target, so the other row stays lit.
    advance(1.5);
    EXPECT_EQ(state.highlightedSettingsSearchTarget, u"search.labels"_s);
    scrolls.clear();
    // Scrolls to whatever row the state names as lit, without a new request number.
    requests->answerSearchNavigation();
    advance(0);
    EXPECT_EQ(scrolls, QStringList { u"search.labels"_s });
}

// The wait is 0.3 seconds from the tab's showing, not from the raising: nothing after 0.29, the
// chooser after 0.31. The answered number is kept in the model as the handled ID, which is why
// showing the tab again does not open it twice.
TEST_F(SettingsTabRequestsTest, AChooserRequestIsAnsweredOnceAMomentAfterTheTabShows)
{
    raiseChooser();
    advance(1.0);
    EXPECT_EQ(choosersShown, 0) << "the tab is not shown yet";
    requests->appeared();
    advance(0.29);
    EXPECT_EQ(choosersShown, 0);
    advance(0.02);
    EXPECT_EQ(choosersShown, 1);
    requests->appeared();
    requests->answerPresetChooser();
    advance(1.0);
    EXPECT_EQ(choosersShown, 1) << "the same number is never answered twice";
    EXPECT_EQ(model().presetChooserHandledID(), 1);
    raiseChooser();
    advance(0.3);
    EXPECT_EQ(choosersShown, 2);
}

// No call to appeared() is needed: the notification is heard from construction on. The second post
// finds the sheet already asked for, so changed() is not emitted again.
TEST_F(SettingsTabRequestsTest, TheAppButtonsNotificationOpensItsSheetOnce)
{
    QSignalSpy changed(requests.get(), &SettingsTabRequests::changed);
    model().notificationCenter().post(SettingsTabRequests::configureAppButtons);
    model().notificationCenter().post(SettingsTabRequests::configureAppButtons);
    EXPECT_TRUE(state.showingAppFolderBehavior);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(SettingsTabRequestsTest, MissingAppsOpensTheDeveloperSectionThenAsksForTheAlternateAXRow)
{
    requests->appeared();
    const int before = model().settingsContextHighlightRequestID();
    requests->askForMissingApps();
    // The sections open at once and the row is asked for 0.35 seconds later, so the row exists by
    // the time it is to be lit. The number is unchanged at 0.34 and raised by one at 0.36.
    EXPECT_TRUE(state.developerOptionsExpanded);
    EXPECT_TRUE(state.expertSettingsExpanded);
    EXPECT_EQ(model().settingsContextHighlightRequestID(), before);
    advance(0.34);
    EXPECT_EQ(model().settingsContextHighlightRequestID(), before);
    advance(0.02);
    EXPECT_EQ(model().settingsContextHighlightTarget(), u"search.expertAX"_s);
    EXPECT_EQ(model().settingsContextHighlightRequestID(), before + 1);
    EXPECT_EQ(state.highlightedSettingsSearchTarget, u"search.expertAX"_s);
    requests->askForMissingApps();
    advance(0.35);
    EXPECT_EQ(model().settingsContextHighlightRequestID(), before + 2) << "asking twice is two requests";
}

} // namespace
} // namespace deze::settings
