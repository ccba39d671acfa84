#include "startmenu/commands/CommandEditingFlows.h"
#include "startmenu/commands/CommandReports.h"
#include "startmenu/commands/CommandValueEditors.h"
#include "startmenu/commands/CustomActionTypes.h"
#include "startmenu/commands/CustomCommandKeys.h"
#include "startmenu/commands/SavedCommandStore.h"

#include "support/CountedRequests.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedFileDialogs.h"
#include "support/SimModelFixture.h"

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using namespace startmenu;
namespace keys = startmenu::commandkeys;
using Kind = StartMenuCustomActionType;

// The editors and flows on the sim, every alert and panel answered from a script.
class CommandEditorsTest : public SimModelFixture {
protected:
    ScriptedAlerts alerts;
    ScriptedFileDialogs files;
    CountedRequests requests;
    SavedCommandStore store { { model(), sim.paths, sim.clock, {} } };
    CommandReports reports { alerts, requests };
    CommandValueEditors editors { { .defaults = defaults(),
        .store = store,
        .alerts = alerts,
        .files = files,
        .applications = sim.installedApplications,
        .processes = sim.processes,
        .paths = sim.paths,
        .reports = reports } };
    CommandEditingFlows flows { { .scheduler = platform().scheduler, .store = store, .editors = editors, .alerts = alerts } };

    void SetUp() override
    {
        // Seeded once and emptied: the tests start from a list of their own.
        (void)store.loadStartMenuSavedCommands();
        store.saveStartMenuSavedCommands({});
    }

    static shell::AlertAnswer save(QString text = {}, QStringList values = {}, std::vector<bool> boxes = {})
    {
        return { .response = shell::alertFirstButton,
            .checkBoxes = std::move(boxes),
            .text = std::move(text),
            .accessoryValues = std::move(values) };
    }
    static shell::AlertAnswer cancel() { return { .response = shell::alertSecondButton }; }
    static StartMenuSavedCommand command(const QString& name, const QString& type, const QString& value)
    {
        return { .id = QUuid::createUuid(), .name = name, .type = type, .value = value };
    }
    static StartMenuSavedCommand submenu(const QString& name, SavedCommandList children = {})
    {
        return { .id = QUuid::createUuid(), .name = name, .type = submenuType, .children = std::move(children) };
    }
    const shell::Alert& shown(std::size_t i) const { return alerts.shown.at(i).alert; }
    SavedCommandList stored() { return store.loadStartMenuSavedCommands(); }
};

// What an editor starts from: the edited command's value only for its own kind (the manage
// placeholder shows empty); a new command starts from the command named last when it was of
// the kind, even if that command has been deleted since.
TEST_F(CommandEditorsTest, EditorsStartFromTheEditedCommandOrTheCommandNamedLast)
{
    alerts.answer(save(u"https://first.example"_s));
    alerts.answer(save(u"First"_s));
    editors.openStartMenuCommandEditor(Kind::website);
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(defaults().stringValue(keys::actionType), u"Website"_s);
    store.saveStartMenuSavedCommands({});

    editors.openStartMenuCommandEditor(Kind::website);
    ASSERT_TRUE(shown(2).textField);
    EXPECT_EQ(shown(2).textField->text, u"https://first.example"_s);
    editors.openStartMenuCommandEditor(Kind::search);
    EXPECT_EQ(shown(3).textField->text, QString());

    const auto site = command(u"Site"_s, u"Website"_s, u"https://site.example"_s);
    editors.setEditingStartMenuCommand(site);
    EXPECT_EQ(editors.currentStartMenuEditorValue(Kind::website), u"https://site.example"_s);
    EXPECT_EQ(editors.currentStartMenuEditorValue(Kind::search), QString());
    editors.setEditingStartMenuCommand(command(u"Manage"_s, u"Custom URL Scheme"_s, managePlaceholderValue));
    EXPECT_EQ(editors.currentStartMenuEditorValue(Kind::customURLScheme), QString());
}

// The texts are handed on as typed, trimmed at both ends only: a sequence loses its final line
// break and keeps the inner ones; Cancel and an empty text store nothing.
TEST_F(CommandEditorsTest, TextEditorsTrimTheEndsAndStoreNothingEmpty)
{
    struct Case {
        Kind kind;
        shell::AlertAnswer answer;
        std::optional<QString> value; // none: nothing stored
    };
    const Case cases[] = {
        { Kind::customURLScheme, save(u"  myapp://path \n"_s), u"myapp://path"_s },
        { Kind::terminalCommand, save(u"   "_s), std::nullopt },
        { Kind::website, cancel(), std::nullopt },
        { Kind::sequence, save({}, { u"url:myapp:\nsystem:Sleep\n\n"_s }), u"url:myapp:\nsystem:Sleep"_s },
        { Kind::appleScript, save({}, { u"\n  \n"_s }), std::nullopt },
    };
    for (const auto& c : cases) {
        store.saveStartMenuSavedCommands({});
        alerts.answer(c.answer);
        alerts.answer(save(u"Named"_s));
        editors.openStartMenuCommandEditor(c.kind);
        const auto list = stored();
        if (!c.value) {
            EXPECT_TRUE(list.isEmpty()) << customActionTitle(c.kind).toStdString();
            while (alerts.pendingAnswers() > 0)
                (void)alerts.presentTaskbarAlert({});
            continue;
        }
        ASSERT_EQ(list.size(), 1) << customActionTitle(c.kind).toStdString();
        EXPECT_EQ(list.at(0).value, *c.value);
        EXPECT_EQ(list.at(0).type, customActionTitle(c.kind));
    }
    // The multi-line editors' sizes and the one-line field's.
    alerts.shown.clear();
    editors.openStartMenuCommandEditor(Kind::sequence);
    editors.openStartMenuCommandEditor(Kind::appleScript);
    editors.openStartMenuCommandEditor(Kind::website);
    EXPECT_EQ(shown(0).accessory->size, QSize(560, 210));
    EXPECT_EQ(shown(1).accessory->size, QSize(520, 180));
    EXPECT_EQ(shown(2).textField->size, QSize(600, 32));
    EXPECT_TRUE(shown(2).placedAsModalWindow);
}

// "Icon / Appearance" has no editor: it opens the Custom button's image slot and stores nothing.
TEST_F(CommandEditorsTest, IconAppearanceOpensTheCustomButtonsImageSlot)
{
    editors.openStartMenuCommandEditor(Kind::iconAppearance);
    EXPECT_EQ(requests.iconRows, QStringList { u"theme:customButtonIcon"_s });
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_TRUE(stored().isEmpty());
}

// The settings pane list preselects the pane of the current value and locks the field; a value
// that is no pane preselects the custom row, whose typed text is what is saved.
TEST_F(CommandEditorsTest, SettingsPaneListPreselectsThePaneAndTheCustomRowTakesTheField)
{
    const QString sound = u"x-apple.systempreferences:com.apple.Sound-Settings.extension"_s;
    editors.setEditingStartMenuCommand(command(u"Sound"_s, u"Settings Shortcut / URL"_s, sound));
    editors.openStartMenuCommandEditor(Kind::settingsURL);
    const auto& fields = shown(0).accessory->fields;
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].items.value(fields[0].selected), u"Sound"_s);
    EXPECT_EQ(fields[0].fillsField, 2u);
    EXPECT_EQ(fields[2].text, sound);
    EXPECT_FALSE(fields[2].editable);
    EXPECT_EQ(shown(0).accessory->size, QSize(600, 340));

    editors.setEditingStartMenuCommand(std::nullopt);
    alerts.answer(save({}, { u"Custom URL / Scheme"_s, QString(), u" myapp: "_s }));
    alerts.answer(save(u"Mine"_s));
    editors.openStartMenuCommandEditor(Kind::settingsURL);
    EXPECT_EQ(shown(1).accessory->fields[0].items.value(shown(1).accessory->fields[0].selected),
        u"Custom URL / Scheme"_s);
    EXPECT_TRUE(shown(1).accessory->fields[2].editable);
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored().at(0).value, u"myapp:"_s);
}

// The key combination: Command and Shift with "5" give 9, the key and an empty value; a key the
// presser does not know is reported and stores nothing. The boxes start from the edited command.
TEST_F(CommandEditorsTest, KeyCombinationHandsOnTheMaskAndRefusesAnUnknownKey)
{
    alerts.answer(save({}, { u" 5 "_s }, { true, false, false, true }));
    alerts.answer(save(u"Shot"_s));
    editors.openStartMenuCommandEditor(Kind::shortcutKey);
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored().at(0).shortcutKey, u"5"_s);
    EXPECT_EQ(stored().at(0).shortcutModifiers, 9);
    EXPECT_EQ(stored().at(0).value, QString());
    EXPECT_EQ(defaults().intValue(keys::shortcutModifiers), 9);

    alerts.answer(save({}, { u"NoSuchKey"_s }));
    editors.openStartMenuCommandEditor(Kind::shortcutKey);
    EXPECT_EQ(stored().size(), 1);
    ASSERT_EQ(alerts.shown.size(), 4u);
    EXPECT_EQ(shown(3).messageText, u"Custom Button"_s);
    EXPECT_EQ(shown(3).informativeText, u"That shortcut key is not supported."_s);

    auto edited = command(u"Keys"_s, u"Shortcut Key Combination"_s, QString());
    edited.shortcutKey = u"K"_s;
    edited.shortcutModifiers = 6;
    editors.setEditingStartMenuCommand(edited);
    editors.openStartMenuCommandEditor(Kind::shortcutKey);
    const auto& boxes = shown(4).checkBoxes;
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ((std::vector<bool> { boxes[0].checked, boxes[1].checked, boxes[2].checked, boxes[3].checked }),
        (std::vector<bool> { false, true, true, false }));
    EXPECT_EQ(shown(4).accessory->fields[0].text, u"K"_s);
}

// Spaces-only arguments are kept in the payload; the chooser starts beside the current app.
TEST_F(CommandEditorsTest, AppArgumentsKeepTheArgumentsAsTyped)
{
    files.answerFiles(QStringList { u"/usr/share/applications/editor.desktop"_s });
    alerts.answer(save(u"   "_s));
    alerts.answer(save(u"Editor"_s));
    editors.openStartMenuCommandEditor(Kind::appArguments);
    ASSERT_EQ(stored().size(), 1);
    const auto payload = AppArgumentsPayload::decode(stored().at(0).value.toUtf8());
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->path, u"/usr/share/applications/editor.desktop"_s);
    EXPECT_EQ(payload->arguments, u"   "_s);

    editors.setEditingStartMenuCommand(stored().at(0));
    editors.openStartMenuCommandEditor(Kind::appArguments);
    ASSERT_EQ(files.opened.size(), 2u);
    EXPECT_EQ(files.opened[1].directory, u"/usr/share/applications"_s);
    EXPECT_EQ(files.opened[1].selectedName, u"editor.desktop"_s);
    EXPECT_EQ(files.opened[1].prompt, u"Continue"_s);
}

// Lists: the schemes as declared and sorted, the current value preselected (else the first row),
// the shortcut list empty with its notice and unable to save, a place list whose empty current
// value selects "Custom Folder..." and then asks for a folder.
TEST_F(CommandEditorsTest, ListEditorsPreselectAndHandOnTheChosenRow)
{
    sim.installedApplications.urlSchemes = { u"zoom"_s, u" Mailto "_s, u"mailto"_s, u"app"_s };
    editors.openStartMenuCommandEditor(Kind::urlScheme);
    const auto& schemes = shown(0).accessory->fields[0];
    EXPECT_EQ(schemes.items.mid(0, 1), QStringList { u"app"_s });
    EXPECT_EQ(schemes.items.size(), 4);
    EXPECT_EQ(schemes.selected, 0);
    EXPECT_EQ(schemes.frame.size(), QSize(600, 88));

    editors.openStartMenuCommandEditor(Kind::shortcutsApp);
    EXPECT_EQ(shown(1).informativeText, u"No Shortcuts were returned by the shortcuts command."_s);
    EXPECT_EQ(shown(1).accessory->fields[0].frame.height(), 22);

    editors.setEditingStartMenuCommand(command(u"Act"_s, u"System Action"_s, u"Empty Trash"_s));
    editors.openStartMenuCommandEditor(Kind::systemAction);
    EXPECT_EQ(shown(2).accessory->fields[0].items.value(shown(2).accessory->fields[0].selected), u"Empty Trash"_s);
    EXPECT_EQ(shown(2).accessory->fields[0].frame.size(), QSize(360, 176));
    editors.setEditingStartMenuCommand(std::nullopt);

    files.answerFiles(QStringList { sim.paths.home() + u"/Projects"_s });
    alerts.answer(save({}, { u"Custom Folder..."_s }));
    alerts.answer(save(u"Projects"_s));
    editors.openStartMenuCommandEditor(Kind::finderLocation);
    const auto& places = shown(3).accessory->fields[0];
    EXPECT_EQ(places.items.value(places.selected), u"Custom Folder..."_s);
    ASSERT_EQ(files.opened.size(), 1u);
    EXPECT_TRUE(files.opened[0].directoriesOnly);
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored().at(0).value, sim.paths.home() + u"/Projects"_s);
}

// Adding goes to the end of the top level or of the submenu asked for (the top level when that
// one went); the name is trimmed, and a name of spaces stores nothing. The dialog opens on the
// turn after the click, the refresh follows it.
TEST_F(CommandEditorsTest, AddPutsTheCommandAtTheEndOfItsLevel)
{
    const auto menu = submenu(u"Menu"_s, { command(u"Old"_s, u"Website"_s, u"old"_s) });
    store.saveStartMenuSavedCommands({ command(u"Top"_s, u"Website"_s, u"top"_s), menu });
    int refreshed = 0;
    alerts.answer(save(u"https://a.example"_s));
    alerts.answer(save(u"  Into Menu "_s));
    flows.add(u"Website"_s, menu.id, [&refreshed] { ++refreshed; });
    EXPECT_TRUE(alerts.shown.empty());
    sim.clock.runDue();
    EXPECT_EQ(refreshed, 1);
    EXPECT_FALSE(editors.addingStartMenuCommandSubmenuID());
    auto list = stored();
    ASSERT_EQ(list.at(1).children->size(), 2);
    EXPECT_EQ(list.at(1).children->at(1).name, u"Into Menu"_s);

    alerts.answer(save(u"https://b.example"_s));
    alerts.answer(save(u"Vanished"_s));
    flows.runAdd(u"Website"_s, QUuid::createUuid());
    alerts.answer(save(u"https://c.example"_s));
    alerts.answer(save(u"   "_s));
    flows.runAdd(u"Website"_s, std::nullopt);
    list = stored();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.at(2).name, u"Vanished"_s);

    flows.add(u"No Such Kind"_s, std::nullopt, [&refreshed] { ++refreshed; });
    sim.clock.runDue();
    EXPECT_EQ(refreshed, 1);
}

// An edit that changes the kind asks for a value of the new kind from an empty field, keeps
// name and id, and leaves the keys of the command named last alone.
TEST_F(CommandEditorsTest, EditToAnotherKindKeepsNameAndIdAndTheOlderKeys)
{
    (void)defaults().setValue(keys::actionType, u"Website"_s);
    (void)defaults().setValue(keys::actionValue, u"https://last.example"_s);
    const auto site = command(u"Site"_s, u"Website"_s, u"https://site.example"_s);
    store.saveStartMenuSavedCommands({ submenu(u"Menu"_s, { site }) });
    shell::AlertAnswer pick = save();
    pick.response = shell::alertFirstButton;
    pick.accessoryValues = { u"Terminal Command / Shell Script"_s };
    alerts.answer(pick);
    alerts.answer(save(u"ls -la"_s));
    flows.runEdit(site);
    EXPECT_EQ(shown(0).messageText, u"Edit Custom Command"_s);
    EXPECT_EQ(shown(0).accessory->fields[0].items.size(), 15);
    EXPECT_EQ(shown(0).accessory->fields[0].items.value(shown(0).accessory->fields[0].selected), u"Website"_s);
    EXPECT_EQ(shown(1).textField->text, QString());
    const auto edited = stored().at(0).children->at(0);
    EXPECT_EQ(edited.id, site.id);
    EXPECT_EQ(edited.name, u"Site"_s);
    EXPECT_EQ(edited.type, u"Terminal Command / Shell Script"_s);
    EXPECT_EQ(edited.value, u"ls -la"_s);
    EXPECT_EQ(defaults().stringValue(keys::actionType), u"Website"_s);
    EXPECT_EQ(defaults().stringValue(keys::actionValue), u"https://last.example"_s);
    EXPECT_FALSE(editors.editingStartMenuCommand());
}

// Rename to spaces changes nothing; New Submenu appends an empty one; Finder Options twice
// gives two copies with ids of their own.
TEST_F(CommandEditorsTest, RenameNewSubmenuAndFinderOptions)
{
    const auto site = command(u"Site"_s, u"Website"_s, u"x"_s);
    store.saveStartMenuSavedCommands({ site });
    alerts.answer(save(u"   "_s));
    flows.runRename(site);
    EXPECT_EQ(stored().at(0).name, u"Site"_s);
    EXPECT_EQ(shown(0).textField->text, u"Site"_s);
    alerts.answer(save(u" Renamed "_s));
    flows.runRename(site);
    EXPECT_EQ(stored().at(0).name, u"Renamed"_s);

    int refreshed = 0;
    alerts.answer(save(u"Tools"_s));
    flows.addSubmenu([&refreshed] { ++refreshed; });
    sim.clock.runDue();
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(stored().at(1).type, submenuType);
    ASSERT_TRUE(stored().at(1).children);
    EXPECT_TRUE(stored().at(1).children->isEmpty());
    EXPECT_EQ(shown(2).textField->text, u"New Submenu"_s);

    flows.addFinderOptions();
    flows.addFinderOptions();
    const auto list = stored();
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list.at(2).name, u"Finder Options"_s);
    EXPECT_EQ(list.at(3).name, u"Finder Options"_s);
    EXPECT_NE(list.at(2).id, list.at(3).id);
    EXPECT_NE(list.at(2).children->at(0).id, list.at(3).children->at(0).id);
}

} // namespace
} // namespace deze::test
