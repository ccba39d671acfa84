/*
 * Drives the checkbox that decides whether DEV controls travel with a package, using scripted
 * alerts in place of a user. Answers are queued before the call that asks, and each alert
 * presented is recorded in shown, so the tests can prove both what was asked and that nothing was.
 * The box depends on the presets box beside it and is asked again, through keepsDevControls(),
 * when the package is made.
 */
#include "packages/DezeDevControlsCheckbox.h"

#include "support/ScriptedAlerts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::packages {
namespace {

TEST(DezeDevControlsCheckbox, FollowsThePresetsBoxAndAsksBeforeTicking)
{
    test::ScriptedAlerts alerts;
    DezeDevControlsCheckbox box(DezeDevControlsCheckbox::exportTitle, false, true, alerts);
    EXPECT_TRUE(box.enabled());
    EXPECT_FALSE(box.checked());
    EXPECT_FALSE(
        DezeDevControlsCheckbox(DezeDevControlsCheckbox::importTitle, true, false, alerts).enabled());

    alerts.answer(shell::alertSecondButton); // "Don't Include"
    // The result tells whether the change was accepted, not the new state: a declined tick gives
    // false, while unticking below gives true.
    EXPECT_FALSE(box.toggled(true));
    EXPECT_FALSE(box.checked());
    alerts.answer(shell::alertFirstButton); // "Continue Anyway"
    EXPECT_TRUE(box.toggled(true));
    EXPECT_TRUE(box.checked());
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"Export DEV Controls?"_s);

    // Switching presets off also clears the tick, and switching them on again does not bring it
    // back; the user has to confirm anew.
    box.presetsToggled(false);
    EXPECT_FALSE(box.enabled());
    EXPECT_FALSE(box.checked());
    box.presetsToggled(true);
    EXPECT_TRUE(box.enabled());
    EXPECT_FALSE(box.checked());

    EXPECT_TRUE(box.toggled(false)); // switching off asks nothing
    EXPECT_EQ(alerts.shown.size(), 2u);
}

TEST(DezeDevControlsCheckbox, AnswersItsQuestionInsideADialog)
{
    test::ScriptedAlerts alerts;
    DezeDevControlsCheckbox box(DezeDevControlsCheckbox::importTitle, true, true, alerts);
    shell::Alert dialog;
    dialog.messageText = u"Import Deze Package"_s;
    // The 0 is the position of the presets box in this list, which the DEV box depends on.
    dialog.checkBoxes = { { u"Import taskbar presets"_s, true }, box.alertCheckBox(0) };

    // The user ticks the DEV box, and declines its question.
    alerts.answer(shell::AlertAnswer { shell::alertFirstButton, { true, true }, {} });
    // Queued second because the question comes up while the dialog's answer is being handled.
    // Declining turns the ticks { true, true } into { true, false }.
    alerts.answer(shell::alertSecondButton);
    auto answer = alerts.presentTaskbarAlert(dialog);
    EXPECT_EQ(answer.checkBoxes, (std::vector<bool> { true, false }));
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[1].alert.messageText, u"Include DEV Controls?"_s);
    // Takes the DEV tick first and the presets tick second, the reverse of their order in the
    // dialog.
    box.answered(answer.checkBoxes[1], answer.checkBoxes[0]);
    EXPECT_FALSE(box.checked());

    // Ticked and confirmed, but the presets box switched off: nothing travels.
    alerts.answer(shell::AlertAnswer { shell::alertFirstButton, { false, true }, {} });
    alerts.answer(shell::alertFirstButton);
    answer = alerts.presentTaskbarAlert(dialog);
    EXPECT_EQ(answer.checkBoxes, (std::vector<bool> { false, false }));
}

TEST(DezeDevControlsCheckbox, KeepsDevControlsOnlyWhenTickedAndConfirmed)
{
    test::ScriptedAlerts alerts;
    DezeDevControlsCheckbox box(DezeDevControlsCheckbox::exportTitle, false, true, alerts);
    EXPECT_TRUE(box.keepsDevControls(false)); // nothing to leave out, nothing asked
    EXPECT_FALSE(box.keepsDevControls(true)); // unticked: left out without asking
    EXPECT_TRUE(alerts.shown.empty());

    alerts.answer(shell::alertFirstButton);
    ASSERT_TRUE(box.toggled(true));
    // The buttons swap meaning here: the first one confirms when ticking, but leaves the controls
    // out in this last question.
    alerts.answer(shell::alertFirstButton); // "Skip"
    EXPECT_FALSE(box.keepsDevControls(true));
    alerts.answer(shell::alertSecondButton); // "Continue"
    // "Skip" left the box ticked; an unticked one would have returned false without asking.
    EXPECT_TRUE(box.keepsDevControls(true));
    EXPECT_EQ(alerts.shown.back().alert.messageText, u"This package will contain DEV controls"_s);
}

} // namespace
} // namespace deze::packages
