/*
 * Checks the power dialog from both sides: the alert it shows, and the session action that follows
 * from each answer. ScriptedAlerts records alerts and gives the answers, while the simulated
 * session actions record requests, can lack an action and can hold back their answers.
 * showPowerOptions() goes through the dialog; perform() takes a button's tag directly, so the
 * recorded alerts then hold just what the user was told afterwards.
 */
#include "startmenu/PowerOptions.h"

#include "support/ScriptedAlerts.h"
#include "support/SimModelFixture.h"

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using platform::SessionAction;
using Request = sim::SimSessionActions::Request;
using startmenu::PowerOptions;

class PowerOptionsTest : public SimModelFixture {
protected:
    ScriptedAlerts alerts;
    // Made on first use and then kept, so a test can prepare the simulation first and every later
    // call reaches the same object.
    PowerOptions& power()
    {
        if (!power_)
            power_ = std::make_unique<PowerOptions>(model(), sim.sessionActions, alerts);
        return *power_;
    }
    // Declared after the alerts, so it is destroyed before them. One test resets it early to end
    // it while a request is still open.
    std::unique_ptr<PowerOptions> power_;
};

TEST_F(PowerOptionsTest, TheAlertHoldsTheFiveButtonsAboveCancelAndIsPlacedAtAQuarter)
{
    power().showPowerOptions();
    ASSERT_EQ(alerts.shown.size(), 1u);
    const auto& shown = alerts.shown.front();
    EXPECT_EQ(shown.positionFraction, 0.25);
    EXPECT_EQ(shown.alert.messageText, u"Power Options"_s);
    EXPECT_EQ(shown.alert.buttons, QStringList { u"Cancel"_s });
    EXPECT_EQ(shown.alert.choicesWidth, 240);
    // Flattens the rows to text, so that order, grouping and tags are compared in one go: the
    // fifth row reads "Log Out=4 | Switch Users=5". A row without choices becomes an empty string.
    // The tags are written as numbers here, so a changed constant shows up.
    QStringList rows;
    for (const auto& row : shown.alert.choiceRows) {
        QStringList titles;
        for (const auto& choice : row)
            titles << choice.title + u'=' + QString::number(choice.response);
        rows << titles.join(u" | "_s);
    }
    EXPECT_EQ(rows,
        (QStringList { u"Sleep=1"_s, u"Restart=2"_s, u"Shut Down=3"_s, QString(),
            u"Log Out=4 | Switch Users=5"_s, QString() }));
    EXPECT_TRUE(sim.sessionActions.requests.empty()) << "closed without a choice: nothing runs";
}

// Each button per mode: the tag is the answer, and only the chosen action is asked for.
TEST_F(PowerOptionsTest, EachButtonAsksForItsActionInEachMode)
{
    struct Case {
        std::optional<QString> mode; // none: never stored
        int response;
        std::vector<Request> expected;
    };
    // The mode matters for Log Out alone: its flag is true under Hotkeys or with nothing stored,
    // and false under Direct. The cases without a mode have to come first, because a stored mode
    // stays in the model for the cases after it.
    const Case cases[] = {
        { std::nullopt, PowerOptions::sleepTag, { { SessionAction::Sleep, false } } },
        { std::nullopt, PowerOptions::restartTag, { { SessionAction::Restart, false } } },
        { std::nullopt, PowerOptions::shutDownTag, { { SessionAction::ShutDown, false } } },
        { std::nullopt, PowerOptions::logOutTag, { { SessionAction::LogOut, true } } },
        { u"Hotkeys"_s, PowerOptions::logOutTag, { { SessionAction::LogOut, true } } },
        { u"Direct"_s, PowerOptions::logOutTag, { { SessionAction::LogOut, false } } },
        { u"Hotkeys"_s, PowerOptions::switchUsersTag, { { SessionAction::SwitchUser, false } } },
        { u"Direct"_s, PowerOptions::switchUsersTag, { { SessionAction::SwitchUser, false } } },
        { u"Direct"_s, PowerOptions::sleepTag, { { SessionAction::Sleep, false } } },
        { u"Hotkeys"_s, shell::alertFirstButton, {} }, // Cancel
        { u"Hotkeys"_s, shell::alertClosed, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode.value_or(u"(absent)"_s).toStdString() << " " << c.response);
        // One simulation serves the whole loop. Without this, the cases that expect no request
        // would find those of earlier ones.
        sim.sessionActions.requests.clear();
        if (c.mode)
            model().set(setting::logoffSwitchUserCommandMode, *c.mode);
        // The answer is set before the dialog is shown, because showPowerOptions() gets it while
        // running.
        alerts.answer(c.response);
        power().showPowerOptions();
        EXPECT_EQ(sim.sessionActions.requests, c.expected);
    }
    EXPECT_TRUE(alerts.banners.empty());
}

// Without a session manager, logind or a display manager to take it, each action tells the user
// in a warning, in either mode; an action that is taken tells nothing.
TEST_F(PowerOptionsTest, AnActionNothingTakesIsTold)
{
    const struct {
        SessionAction action;
        int response;
        const char* message;
    } cases[] = {
        { SessionAction::Sleep, PowerOptions::sleepTag, "Unable to Sleep" },
        { SessionAction::Restart, PowerOptions::restartTag, "Unable to Restart" },
        { SessionAction::ShutDown, PowerOptions::shutDownTag, "Unable to Shut Down" },
        { SessionAction::LogOut, PowerOptions::logOutTag, "Unable to Log Out" },
        { SessionAction::SwitchUser, PowerOptions::switchUsersTag, "Unable to Switch User" },
    };
    for (const QString& mode : { u"Hotkeys"_s, u"Direct"_s }) {
        model().set(setting::logoffSwitchUserCommandMode, mode);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << mode.toStdString() << " " << c.message);
            alerts.shown.clear();
            // Replaces the whole set, so exactly one action is lacking in each round.
            sim.sessionActions.missing = { c.action };
            power().perform(c.response);
            ASSERT_EQ(alerts.shown.size(), 1u);
            const auto& alert = alerts.shown.front().alert;
            EXPECT_EQ(alert.style, shell::AlertStyle::Warning);
            EXPECT_EQ(alert.messageText, QString::fromLatin1(c.message));
            EXPECT_FALSE(alert.informativeText.isEmpty());
            EXPECT_EQ(alert.buttons, QStringList { u"OK"_s });

            alerts.shown.clear();
            // The same tag again, with the action available: the earlier failure must not linger
            // in the object, which is the same one throughout.
            sim.sessionActions.missing = {};
            power().perform(c.response);
            EXPECT_TRUE(alerts.shown.empty()) << "taken: nothing to tell";
        }
    }
}

// The service's answer comes later: a refusal or no answer is told when it comes, with why; an
// answer after the power dialog's owner is gone tells nothing.
TEST_F(PowerOptionsTest, ARefusalOrNoAnswerIsToldWhenTheAnswerComes)
{
    // Answers now wait for answerAll(), which lets the test look at the alerts before and after
    // they arrive.
    sim.sessionActions.answerLater = true;
    // The text depends on the action as well as on the outcome: NoAnswer reads differently for
    // ShutDown and for SwitchUser.
    const struct {
        SessionAction action;
        int response;
        platform::SessionRequestOutcome outcome;
        const char* message;
        const char* text;
    } cases[] = {
        { SessionAction::Sleep, PowerOptions::sleepTag, platform::SessionRequestOutcome::Refused,
            "Unable to Sleep", "The system refused the request." },
        { SessionAction::ShutDown, PowerOptions::shutDownTag, platform::SessionRequestOutcome::NoAnswer,
            "Unable to Shut Down", "The system did not answer the request." },
        { SessionAction::SwitchUser, PowerOptions::switchUsersTag, platform::SessionRequestOutcome::NoAnswer,
            "Unable to Switch User", "The system could not open the login screen." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        alerts.shown.clear();
        sim.sessionActions.answers = { { c.action, c.outcome } };
        power().perform(c.response);
        EXPECT_TRUE(alerts.shown.empty()) << "nothing told before the answer";
        sim.sessionActions.answerAll();
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown.front().alert.messageText, QString::fromLatin1(c.message));
        EXPECT_EQ(alerts.shown.front().alert.informativeText, QString::fromLatin1(c.text));
    }

    // The last case left its alert in the record, which has to be empty for the final check to
    // mean anything.
    alerts.shown.clear();
    sim.sessionActions.answers = { { SessionAction::Restart, platform::SessionRequestOutcome::Refused } };
    power().perform(PowerOptions::restartTag);
    // Destroys the object between its request and the answer. The answer is still delivered by
    // answerAll(), so it must neither reach the destroyed object nor show an alert.
    power_.reset();
    sim.sessionActions.answerAll();
    EXPECT_TRUE(alerts.shown.empty()) << "its owner has gone";
}

} // namespace
} // namespace deze::test
