/*
 * Follows a custom launcher from an application's scripting dictionary to the saved entry. The
 * first tests cover detectChoices, which guesses new-window commands from dictionary text, and
 * inspectApplication, which gets that text through a scripting backend. The later ones feed such
 * an inspection into CustomLauncherSetup, where it presets the fields that the user may then
 * change. The saving rule, the stored launcher and its summary are checked from those fields.
 */
#include "launchers/ApplicationInspection.h"
#include "launchers/CustomLauncherSetup.h"
#include "platform/linux/LinuxScripting.h"
#include "platform/sim/ManualClock.h"
#include "platform/sim/ScriptedProcesses.h"
#include "platform/sim/SimScripting.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using launchers::CustomLauncherSetup;
using launchers::CustomNewWindowInspection;

// Keeps the order of the choices, since that order is part of what the tests compare.
QStringList commands(const QList<launchers::DetectedAppleScriptChoice>& choices)
{
    QStringList list;
    for (const auto& choice : choices)
        list.append(choice.command);
    return list;
}

// Runs the guess on bare text, with no application behind it; the fields that detectChoices does
// not fill keep their defaults.
CustomNewWindowInspection detected(const QString& dictionary)
{
    CustomNewWindowInspection inspection;
    launchers::detectChoices(dictionary, inspection);
    return inspection;
}

// The two lists differ on purpose: commandNames holds the names found in the dictionary, including
// ones such as "open" that are not offered, while choices holds what the user can pick, in order.
struct DictionaryCase {
    const char* name;
    const char* dictionary;
    QStringList choices;
    QStringList commandNames;
};

class DictionaryChoices : public ::testing::TestWithParam<DictionaryCase> { };

TEST_P(DictionaryChoices, GuessTheCommandsThatOpenANewWindow)
{
    const auto inspection = detected(QString::fromUtf8(GetParam().dictionary));
    EXPECT_EQ(commands(inspection.appleScriptChoices), GetParam().choices);
    EXPECT_EQ(inspection.detectedCommandNames, GetParam().commandNames);
    for (const auto& choice : inspection.appleScriptChoices) {
        // The command doubles as the choice's id, so two choices with the same command could not
        // be told apart.
        EXPECT_EQ(choice.id, choice.command);
        EXPECT_EQ(choice.label, u"AppleScript — "_s + choice.command);
    }
}

// In the references case "new &amp;lt;b&gt;" first becomes "new &lt;b&gt;" and then "new <b>";
// with the ampersand last, a literal "&lt;" would be left over. In the case with "MAKE", the name
// is listed as written, yet it still counts as make, and the offered command starts with the
// lower-case word.
INSTANTIATE_TEST_SUITE_P(Inspection, DictionaryChoices,
    ::testing::Values(
        // Make's classes first, in class order, then the new-commands.
        DictionaryCase { "make_classes",
            R"(<command name="make"/><class name="document"/><class code='x' name='window'/>
               <class name="rich text"/><class name="text document"/><command name="New Tab"/>)",
            { u"make new document"_s, u"make new window"_s, u"make new text document"_s, u"New Tab"_s },
            { u"make"_s, u"New Tab"_s } },
        // Without make no class counts; " new " inside a name counts, "renew" does not.
        DictionaryCase { "no_make",
            R"(<class name="window"/><command name="new tab"/><command name="New Window"/><command name="open"/>
               <command name="open new tab"/><command name="renew"/>)",
            { u"new tab"_s, u"New Window"_s, u"open new tab"_s },
            { u"new tab"_s, u"New Window"_s, u"open"_s, u"open new tab"_s, u"renew"_s } },
        // Braces are never offered; names repeated in another case count once, as first met.
        DictionaryCase { "braces_and_case",
            R"(<command name="New Document"/><command name="new document"/><command name="new {x}"/>
               <COMMAND NAME="MAKE"/><class name="Document"/>)",
            { u"make new Document"_s, u"New Document"_s },
            { u"New Document"_s, u"new {x}"_s, u"MAKE"_s } },
        // References are replaced, the ampersand before the angle brackets.
        DictionaryCase { "references",
            R"(<command name="make"/><class name="Tom &amp; Jerry sheet"/><command name="new &amp;lt;b&gt;"/>)",
            { u"make new Tom & Jerry sheet"_s, u"new <b>"_s }, { u"make"_s, u"new <b>"_s } },
        DictionaryCase { "empty", "", {}, {} }),
    [](const auto& param) { return std::string(param.param.name); });

// The telling word must stand alone between spaces, in either case: "text document" passes, but
// "documents", "subwindow" and the hyphenated "text-document" do not.
TEST(Inspection, NamesTheClassesANewWindowIsMadeOf)
{
    for (const QString& yes : { u"document"_s, u"Window"_s, u"text document"_s, u"browser window"_s, u"new tab"_s,
             u"presentation"_s, u"workbook"_s })
        EXPECT_TRUE(launchers::isNewWindowClassName(yes)) << qPrintable(yes);
    for (const QString& no : { u"documents"_s, u"subwindow"_s, u"rich text"_s, u""_s, u"text-document"_s })
        EXPECT_FALSE(launchers::isNewWindowClassName(no)) << qPrintable(no);
}

// An unreadable entry, one without an identifier, and a folder inspect to nothing; one without a
// dictionary still inspects, with no choices.
TEST(Inspection, NeedsAnApplicationWithAnIdentifier)
{
    sim::SimScripting scripting(u"/trash"_s);
    scripting.setApplicationDictionary(u"/apps/none.desktop"_s, { .bundleIdentifier = {}, .name = u"None"_s, .text = {} });
    scripting.setApplicationDictionary(
        u"/apps/plain.desktop"_s, { .bundleIdentifier = u"org.example.Plain"_s, .name = u"Plain"_s, .text = {} });
    EXPECT_FALSE(launchers::inspectApplication(scripting, u"/apps/missing.desktop"_s));
    EXPECT_FALSE(launchers::inspectApplication(scripting, u"/apps/none.desktop"_s));
    const auto plain = launchers::inspectApplication(scripting, u"/apps/plain.desktop"_s);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->applicationPath, u"/apps/plain.desktop"_s);
    EXPECT_EQ(plain->name, u"Plain"_s);
    // Being scriptable depends on the dictionary, not on the application being readable: an empty
    // text still gives a path and a name.
    EXPECT_FALSE(plain->isScriptable);
    EXPECT_TRUE(plain->appleScriptChoices.isEmpty());
}

// The desktop's own entries: the localised name, and "make new window" from the new-window action.
TEST(Inspection, ReadsADesktopEntrysNameAndActions)
{
    TempHome home;
    const QString apps = home.path() + u"/applications"_s;
    // The folder must exist first, because opening a file for writing does not create it.
    QDir().mkpath(apps);
    QFile file(apps + u"/org.example.Client.desktop"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The actions are chosen to collide: two names differ only in case, and one holds braces.
    // Name[xx] is there to be passed over, as the plain name is expected below.
    file.write("[Desktop Entry]\nType=Application\nName=Client\nName[xx]=Klient\nExec=client\n"
               "Actions=new-window;new-document;new-{odd};\n\n"
               "[Desktop Action new-window]\nName=New Window\nExec=client --window\n\n"
               "[Desktop Action new-document]\nName=new window\nExec=client --document\n\n"
               "[Desktop Action new-{odd}]\nName=New {odd}\nExec=client --odd\n");
    // Closing writes out the buffered text, which the inspection then reads through the file's
    // path.
    file.close();
    sim::ManualClock clock;
    sim::ScriptedProcesses processes(clock);
    native::LinuxScripting scripting(home.path(), { apps }, processes);
    const auto inspection = launchers::inspectApplication(scripting, file.fileName());
    ASSERT_TRUE(inspection);
    // The entry has no key for an identifier; it comes from the file name without ".desktop".
    EXPECT_EQ(inspection->bundleIdentifier, u"org.example.Client"_s);
    EXPECT_EQ(inspection->name, u"Client"_s);
    EXPECT_TRUE(inspection->isScriptable);
    // The action ids new-window and new-document give the two make commands, and the action names
    // follow as commands. "new window" repeats "New Window" in another case and is dropped, while
    // "New {odd}" is listed among the detected names but never offered.
    EXPECT_EQ(commands(inspection->appleScriptChoices),
        (QStringList { u"make new window"_s, u"make new document"_s, u"New Window"_s }));
    EXPECT_EQ(inspection->appleScriptChoices.front().label, u"AppleScript — make new window"_s);
    EXPECT_EQ(inspection->detectedCommandNames, (QStringList { u"make"_s, u"New Window"_s, u"New {odd}"_s }));
}

// Makes an inspection by hand, so the setup tests need no dictionary. An empty list stands for an
// application without one.
CustomNewWindowInspection clientInspection(QStringList choices)
{
    CustomNewWindowInspection inspection { .applicationPath = u"/apps/client.desktop"_s,
        .name = u"Client"_s,
        .bundleIdentifier = u"org.example.Client"_s,
        .isScriptable = !choices.isEmpty(),
        .appleScriptChoices = {},
        .detectedCommandNames = choices };
    for (const QString& command : choices)
        inspection.appleScriptChoices.append(launchers::appleScriptChoice(command));
    return inspection;
}

// Walks one setup through a good inspection, a failed one and one without choices, so each step
// also shows what the step before left behind.
TEST(NewWindowSetup, AnInspectionPresetsTheFieldsAndAFailureKeepsThem)
{
    CustomLauncherSetup setup;
    setup.accessibilityTitles = u"Mine"_s;
    setup.customApplicationCommand = u"--x"_s;
    setup.inspected(clientInspection({ u"make new document"_s, u"make new window"_s, u"New Tab"_s }));
    EXPECT_EQ(setup.launcherName, u"Client"_s);
    EXPECT_EQ(setup.selectedMethod, u"Detected AppleScript 0"_s);
    EXPECT_EQ(setup.appleScriptCommand, u"make new document"_s);
    // An inspection clears the switches, which belonged to the previous application, but keeps the
    // menu titles typed by the user.
    EXPECT_EQ(setup.customApplicationCommand, QString());
    EXPECT_EQ(setup.accessibilityTitles, u"Mine"_s);
    // Three detected choices and the five fixed methods make eight. The detected ones come first,
    // so the tag at index 2 ends in 2.
    EXPECT_EQ(setup.methodChoices().size(), 3 + 5);
    EXPECT_EQ(setup.methodChoices().at(2).tag, u"Detected AppleScript 2"_s);

    // The third choice fills the command; a custom command keeps the text for editing.
    setup.selectMethod(u"Detected AppleScript 2"_s);
    EXPECT_EQ(setup.appleScriptCommand, u"New Tab"_s);
    setup.selectMethod(u"AppleScript"_s);
    EXPECT_EQ(setup.appleScriptCommand, u"New Tab"_s);
    // There are only three choices, so index 9 matches none, and the command must stay as it was.
    setup.selectMethod(u"Detected AppleScript 9"_s);
    EXPECT_EQ(setup.appleScriptCommand, u"New Tab"_s);

    setup.inspected(std::nullopt);
    EXPECT_EQ(setup.statusMessage, u"That application could not be read or does not have a bundle identifier."_s);
    // The failed inspection leaves the previous one in place, so the launcher being set up is not
    // lost.
    ASSERT_TRUE(setup.inspection);
    EXPECT_EQ(setup.inspection->name, u"Client"_s);

    // Without a dictionary only the five fixed methods, Command-N chosen.
    setup.inspected(clientInspection({}));
    EXPECT_EQ(setup.selectedMethod, u"Targeted Command-N"_s);
    EXPECT_EQ(setup.appleScriptCommand, QString());
    EXPECT_EQ(setup.methodChoices().size(), 5);
    EXPECT_EQ(setup.countLine(),
        u"No local AppleScript dictionary was found. Command-N, Accessibility, and New Application Instance are still available."_s);
    // A successful inspection also clears the message left by the failure before it.
    EXPECT_EQ(setup.statusMessage, QString());
}

struct SaveRuleCase {
    const char* name;
    bool inspected;
    const char* launcherName;
    const char* method;
    const char* appleScript;
    const char* command;
    bool canSave;
};

class SaveRule : public ::testing::TestWithParam<SaveRuleCase> { };

// Only the text that the chosen method uses counts, and a text of nothing but white space counts
// as missing.
TEST_P(SaveRule, NeedsAnApplicationANameAndWhatTheMethodRuns)
{
    const auto& c = GetParam();
    CustomLauncherSetup setup;
    if (c.inspected)
        setup.inspected(clientInspection({ u"make new window"_s }));
    // Set after inspected(), which would overwrite these fields with its own presets.
    setup.launcherName = QString::fromUtf8(c.launcherName);
    setup.selectedMethod = QString::fromUtf8(c.method);
    setup.appleScriptCommand = QString::fromUtf8(c.appleScript);
    setup.customApplicationCommand = QString::fromUtf8(c.command);
    // Left empty in each case, so "menu_without_titles" shows that the menu method can be saved
    // without them.
    setup.accessibilityTitles = {};
    EXPECT_EQ(setup.canSaveLauncher(), c.canSave);
}

// Several cases fill the wrong field on purpose: "custom_script_blank" has switches but no script,
// and "switches_blank" has a script but blank switches. Neither may be saved.
INSTANTIATE_TEST_SUITE_P(NewWindowSetup, SaveRule,
    ::testing::Values(SaveRuleCase { "no_inspection", false, "A", "Targeted Command-N", "", "", false },
        SaveRuleCase { "blank_name", true, " \n\t", "Targeted Command-N", "", "", false },
        SaveRuleCase { "command_n", true, "A", "Targeted Command-N", "", "", true },
        SaveRuleCase { "menu_without_titles", true, "A", "Accessibility Menu", "", "", true },
        SaveRuleCase { "detected_blank", true, "A", "Detected AppleScript 0", "  ", "", false },
        SaveRuleCase { "custom_script", true, "A", "AppleScript", "make new tab", "", true },
        SaveRuleCase { "custom_script_blank", true, "A", "AppleScript", "", "--x", false },
        SaveRuleCase { "switches_blank", true, "A", "Custom Application Command", "x", " ", false },
        SaveRuleCase { "switches", true, "A", "Custom Application Command", "", "--new", true }),
    [](const auto& param) { return std::string(param.param.name); });

TEST(NewWindowSetup, SavesTrimmedFieldsUnderNewIdsAndSaysSoAsTyped)
{
    CustomLauncherSetup setup;
    setup.inspected(clientInspection({ u"make new window"_s }));
    // White space is typed around each field to tell the stored values, which are trimmed, from
    // the setup's own, which stay as typed.
    setup.launcherName = u"  My Client \n"_s;
    setup.appleScriptCommand = u" make new window "_s;
    setup.customApplicationCommand = u" --x "_s;
    setup.accessibilityTitles = u" New Window ,, New Tab , "_s;
    const auto launcher = setup.launcher(u"ID"_s);
    // The inspection chose "Detected AppleScript 0", but the launcher stores plain "AppleScript"
    // with the command, since the index means nothing without the list of choices. The titles are
    // split at the commas, trimmed and rid of empty parts: " New Window ,, New Tab , " gives two.
    EXPECT_EQ(launcher,
        (CustomNewWindowLauncher { .id = u"ID"_s,
            .name = u"My Client"_s,
            .applicationPath = u"/apps/client.desktop"_s,
            .bundleIdentifier = u"org.example.Client"_s,
            .method = u"AppleScript"_s,
            .appleScriptCommand = u"make new window"_s,
            .accessibilityMenuItemTitles = { u"New Window"_s, u"New Tab"_s },
            .customApplicationCommand = u"--x"_s }));
    setup.saved();
    // The name still has its two leading spaces, which with the one after "Saved" make three, and
    // its line break.
    EXPECT_EQ(setup.statusMessage, u"Saved   My Client \n to Quickly Launch."_s);
    // When nothing is left after trimming, three default titles take the place of an empty list.
    EXPECT_EQ(CustomLauncherSetup::menuTitles(u" , ,"_s),
        (QStringList { u"New Window"_s, u"New"_s, u"New Document"_s }));

    const QString id = CustomLauncherSetup::newLauncherId();
    // A UUID written without braces has 32 hex digits and 4 hyphens, 36 characters in all.
    EXPECT_EQ(id.size(), 36);
    EXPECT_EQ(id, id.toUpper());
    EXPECT_NE(id, CustomLauncherSetup::newLauncherId());
}

// One launcher is reused with only its method changed, so the other fields stay filled and the
// summary has to pick the one that belongs to the method.
TEST(NewWindowSetup, SummarisesASavedLauncherByItsMethod)
{
    CustomNewWindowLauncher launcher { .method = u"AppleScript"_s, .appleScriptCommand = u"make new tab"_s,
        .accessibilityMenuItemTitles = { u"New Window"_s, u"New"_s } };
    EXPECT_EQ(CustomLauncherSetup::launcherSummary(launcher), u"AppleScript: make new tab"_s);
    launcher.method = u"Accessibility Menu"_s;
    EXPECT_EQ(CustomLauncherSetup::launcherSummary(launcher), u"Accessibility: New Window, New"_s);
    launcher.method = u"Custom Application Command"_s;
    // With no switches stored, the prefix stands alone, with its space at the end.
    EXPECT_EQ(CustomLauncherSetup::launcherSummary(launcher), u"Command / switches: "_s);
    launcher.method = u"New Application Instance"_s;
    // This method has no text of its own, so its name is the whole summary.
    EXPECT_EQ(CustomLauncherSetup::launcherSummary(launcher), u"New Application Instance"_s);
}

} // namespace
} // namespace deze::test
