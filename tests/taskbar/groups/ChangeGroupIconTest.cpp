/*
 * Checks how typed text is cut down to one glyph and how the dialog passes that glyph on as a task
 * command. Each scripted answer is set before the presentation that uses it; afterwards the alert
 * shown and the recorded command lines are compared. The group is changed between presentations to
 * reach the different starting states.
 */
#include "taskbar/groups/ChangeGroupIcon.h"
#include "../RecordingTaskCommands.h"
#include "support/ScriptedAlerts.h"
#include "taskbar/groups/GroupIcon.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

TEST(ChangeGroupIcon, TheFirstCharacterIsKeptWholeAndNothingGivesTheDefaultSymbol)
{
    // A character here is what a reader sees, not one UTF-16 unit. The family takes 11 units, four
    // surrogate pairs and three joiners, and must survive whole. A flag is two code points, so
    // four of them are cut to two. A leading space counts as a character, so input is not trimmed.
    const struct {
        QString typed, stored;
    } cases[] = {
        { u"ab"_s, u"a"_s }, { u" x"_s, u" "_s }, { QString(), defaultCustomGroupGlyph },
        // A family: four people joined by zero-width joiners, one character to the reader.
        { u"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466!"_s,
            u"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"_s },
        { u"\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA"_s, u"\U0001F1EB\U0001F1F7"_s }, // two flags
        { u"e\u0301x"_s, u"e\u0301"_s }, // a letter with its combining accent
    };
    for (const auto& c : cases)
        EXPECT_EQ(chosenGroupGlyph(c.typed), c.stored) << c.typed.toStdString();
}

TEST(ChangeGroupIcon, TheDialogStartsFromTheGroupsCharacterAndStoresUnderItsKey)
{
    test::ScriptedAlerts alerts;
    test::RecordingTaskCommands commands;
    RunningAppGroup group { .id = u"custom:ABC"_s,
        .appName = u"Work"_s,
        .windows = {},
        .isCustom = true,
        .customIconGlyph = defaultCustomGroupGlyph };

    // Saves with nothing typed, so the default symbol is what gets stored. The command names the
    // group "ABC", without the "custom:" prefix of its id.
    alerts.answer({ shell::alertFirstButton, {}, QString() });
    presentChangeGroupIconAlert(alerts, commands, group);
    ASSERT_EQ(alerts.shown.size(), 1u);
    // Refers into the list of shown alerts, which the next presentation adds to, so it is read
    // only before then.
    const shell::Alert& shown = alerts.shown[0].alert;
    EXPECT_EQ(shown.messageText, u"Change Group Icon"_s);
    EXPECT_EQ(shown.informativeText, u"Type one emoji or character."_s);
    EXPECT_EQ(shown.buttons, (QStringList { u"Save"_s, u"Cancel"_s }));
    ASSERT_TRUE(shown.textField);
    EXPECT_EQ(shown.textField->placeholder, u"Custom emoji or character"_s);
    EXPECT_TRUE(shown.textField->text.isEmpty()); // a symbol opens an empty field
    EXPECT_EQ(commands.calls, QStringList { u"icon ABC sf:square.grid.2x2.fill"_s });

    // Unlike a symbol, a plain character is put into the field to start from. The typed "ab" is
    // then stored as "a".
    group.customIconGlyph = u"\u2605"_s;
    commands.calls.clear();
    alerts.answer({ shell::alertFirstButton, {}, u"ab"_s });
    presentChangeGroupIconAlert(alerts, commands, group);
    EXPECT_EQ(alerts.shown.back().alert.textField->text, u"\u2605"_s);
    EXPECT_EQ(commands.calls, QStringList { u"icon ABC a"_s });

    // "Cancel" and a group that is not custom change nothing.
    commands.calls.clear();
    // Both answers carry the text "z", so the empty command list is owed to the button in the
    // first case and to the kind of group in the second.
    alerts.answer({ shell::alertSecondButton, {}, u"z"_s });
    presentChangeGroupIconAlert(alerts, commands, group);
    RunningAppGroup application { .id = u"auto:xterm"_s, .appName = u"XTerm"_s };
    alerts.answer({ shell::alertFirstButton, {}, u"z"_s });
    presentChangeGroupIconAlert(alerts, commands, application);
    EXPECT_TRUE(commands.calls.isEmpty());
}

} // namespace
} // namespace deze
