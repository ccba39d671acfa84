#include "startmenu/commands/views/CustomCommandsManager.h"

#include "shell/views/AlertDialog.h"
#include "startmenu/commands/CommandAdministrator.h"
#include "startmenu/commands/CommandEditingFlows.h"
#include "startmenu/commands/CommandReports.h"
#include "startmenu/commands/CommandTransfer.h"
#include "startmenu/commands/CommandValueEditors.h"
#include "startmenu/commands/CustomActionTypes.h"
#include "startmenu/commands/CustomCommandKeys.h"
#include "startmenu/commands/SavedCommandStore.h"

#include "support/CountedRequests.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedFileDialogs.h"
#include "support/SimModelFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using namespace startmenu;
namespace keys = startmenu::commandkeys;

void saveArtifact(QWidget& widget, const QString& name)
{
    QDir().mkpath(QStringLiteral(DEZE_ARTIFACTS));
    widget.grab().save(QStringLiteral(DEZE_ARTIFACTS "/") + name);
}

class CustomCommandsManagerTest : public SimModelFixture {
protected:
    ScriptedAlerts alerts;
    ScriptedFileDialogs files;
    CountedRequests requests;
    SavedCommandStore store { { model(), sim.paths, sim.clock, {} } };
    CommandReports reports { alerts, requests };
    CommandAdministrator administrator { defaults(), sim.processes, home.path() };
    CommandValueEditors editors { { .defaults = defaults(),
        .store = store,
        .alerts = alerts,
        .files = files,
        .applications = sim.installedApplications,
        .processes = sim.processes,
        .paths = sim.paths,
        .reports = reports } };
    CommandEditingFlows flows { { .scheduler = platform().scheduler, .store = store, .editors = editors, .alerts = alerts } };
    CommandTransfer transfer { { .store = store, .alerts = alerts, .files = files, .reports = reports } };
    int revisions = 0;
    std::unique_ptr<CustomCommandsManager> page;

    void build()
    {
        page = std::make_unique<CustomCommandsManager>(CustomCommandsManager::Inputs { .store = store,
            .flows = flows,
            .transfer = transfer,
            .administrator = administrator,
            .defaults = defaults(),
            .scheduler = platform().scheduler,
            .alerts = alerts,
            .requests = requests,
            .bumpRevision = [this] { ++revisions; },
            .close = {},
            .tabHeader = {} });
        page->resize(1040, 720);
        page->show();
    }
    void seedEmpty()
    {
        (void)store.loadStartMenuSavedCommands();
        store.saveStartMenuSavedCommands({});
    }
    static StartMenuSavedCommand command(const QString& name, const QString& type = u"Website"_s)
    {
        return { .id = QUuid::createUuid(), .name = name, .type = type, .value = u"v"_s };
    }
    static StartMenuSavedCommand submenu(const QString& name, std::optional<SavedCommandList> children)
    {
        return { .id = QUuid::createUuid(), .name = name, .type = submenuType, .children = std::move(children) };
    }
    QWidget* row(const QUuid& id) const
    {
        // Rows added to a shown page show on the next turn of the event loop.
        QCoreApplication::sendPostedEvents();
        for (auto* r : page->findChildren<QWidget*>(u"customCommandRow"_s))
            if (r->isVisible() && r->property("commandId").toString() == id.toString(QUuid::WithoutBraces).toUpper())
                return r;
        return nullptr;
    }
    // Whether the row's button is enabled; none when the row has no such button.
    std::optional<bool> enabled(const QUuid& id, const QString& name) const
    {
        const auto* button = in<QPushButton>(id, name);
        if (!button)
            return std::nullopt;
        return button->isEnabled();
    }
    template <typename T>
    T* in(const QUuid& id, const QString& name) const
    {
        QWidget* r = row(id);
        return r ? r->findChild<T*>(name) : nullptr;
    }
};

// An empty list: the notice, "Top Level" alone in the picker, the switch still there.
TEST_F(CustomCommandsManagerTest, AnEmptyListShowsItsNoticeAndTheSwitch)
{
    seedEmpty();
    build();
    EXPECT_TRUE(page->findChild<QLabel*>(u"customCommandsEmpty"_s)->isVisible());
    auto* target = page->findChild<QComboBox*>(u"customCommandsTarget"_s);
    EXPECT_EQ(target->count(), 1);
    EXPECT_EQ(target->itemText(0), u"Top Level"_s);
    EXPECT_TRUE(page->findChild<QCheckBox*>(u"customCommandsAutoRun"_s)->isVisible());
    EXPECT_EQ(page->selectedType(), u"Custom URL Scheme"_s);
    EXPECT_EQ(CustomCommandsManager::types().size(), 15);
    saveArtifact(*page, u"commands-tab-empty.png"_s);
}

// The arrows look at each entry's own level; "Move To" follows the rules of where the entry
// stands; a submenu nested in a submenu shows as a child row of the submenu look, without its
// own children; ticks only where they belong.
TEST_F(CustomCommandsManagerTest, RowsOfEachLevelOfferTheirOwnMovesAndTicks)
{
    const auto top = command(u"Top"_s);
    const auto shell = command(u"Shell"_s, u"Terminal Command / Shell Script"_s);
    const auto child = command(u"Child"_s);
    const auto nested = submenu(u"Nested"_s, SavedCommandList { command(u"Deep"_s) });
    const auto menu = submenu(u"Menu"_s, SavedCommandList { child, nested });
    const auto other = submenu(u"Other"_s, SavedCommandList {});
    (void)store.loadStartMenuSavedCommands();
    store.saveStartMenuSavedCommands({ top, shell, menu, other });
    build();

    EXPECT_EQ(enabled(top.id, u"customCommandUp"_s), false);
    EXPECT_EQ(enabled(top.id, u"customCommandDown"_s), true);
    EXPECT_EQ(enabled(other.id, u"customCommandDown"_s), false);
    EXPECT_EQ(enabled(child.id, u"customCommandUp"_s), false);
    EXPECT_EQ(enabled(child.id, u"customCommandDown"_s), true);
    EXPECT_EQ(enabled(nested.id, u"customCommandDown"_s), false);

    EXPECT_EQ(page->moveToChoices(top),
        (QList<std::pair<QString, bool>> { { u"Top Level"_s, false }, { u"Menu"_s, true }, { u"Other"_s, true } }));
    EXPECT_EQ(page->moveToChoices(child),
        (QList<std::pair<QString, bool>> { { u"Top Level"_s, true }, { u"Menu"_s, false }, { u"Other"_s, true } }));
    EXPECT_TRUE(in<QToolButton>(top.id, u"customCommandMoveTo"_s));
    EXPECT_FALSE(in<QToolButton>(menu.id, u"customCommandMoveTo"_s));
    EXPECT_FALSE(in<QPushButton>(menu.id, u"customCommandEdit"_s));
    EXPECT_FALSE(in<QPushButton>(nested.id, u"customCommandEdit"_s));
    EXPECT_FALSE(in<QToolButton>(nested.id, u"customCommandMoveTo"_s));
    EXPECT_EQ(row(nested.id)->property("indent").toInt(), 28);
    EXPECT_FALSE(row(nested.children->at(0).id));
    EXPECT_EQ(in<QLabel>(nested.id, u"customCommandSubtitle"_s)->text(), u"Submenu · 1 commands"_s);
    EXPECT_EQ(page->findChildren<QLabel*>(u"customCommandsEmptySubmenu"_s).size(), 1);

    EXPECT_FALSE(in<QCheckBox>(menu.id, u"customCommandAutoRun"_s));
    EXPECT_FALSE(in<QCheckBox>(top.id, u"customCommandAdmin"_s));
    EXPECT_TRUE(in<QCheckBox>(shell.id, u"customCommandAdmin"_s));
    EXPECT_TRUE(in<QCheckBox>(top.id, u"customCommandAutoRun"_s));
    in<QCheckBox>(shell.id, u"customCommandAutoRun"_s)->setChecked(true);
    in<QCheckBox>(shell.id, u"customCommandAdmin"_s)->setChecked(true);
    EXPECT_EQ(defaults().stringArrayValue(keys::autoRunIDs), QStringList { shell.idString() });
    EXPECT_EQ(defaults().stringArrayValue(keys::adminIDs), QStringList { shell.idString() });
    saveArtifact(*page, u"commands-tab-submenu.png"_s);

    // Without submenus a top-level command offers no "Move To".
    store.saveStartMenuSavedCommands({ top, shell });
    page->reload();
    EXPECT_FALSE(in<QToolButton>(top.id, u"customCommandMoveTo"_s));
}

// A move or removal stores at once and the page reloads; the "in" picker falls back to the top
// level when its submenu goes, and a rebuilt page starts from its first choices again.
TEST_F(CustomCommandsManagerTest, ChangesReloadAndThePickersFollow)
{
    const auto a = command(u"A"_s);
    const auto b = command(u"B"_s);
    const auto menu = submenu(u"Menu"_s, SavedCommandList {});
    (void)store.loadStartMenuSavedCommands();
    store.saveStartMenuSavedCommands({ a, b, menu });
    build();
    in<QPushButton>(a.id, u"customCommandDown"_s)->click();
    EXPECT_EQ(page->commands().at(0).id, b.id);
    EXPECT_EQ(store.loadStartMenuSavedCommands().at(0).id, b.id);

    auto* target = page->findChild<QComboBox*>(u"customCommandsTarget"_s);
    target->setCurrentIndex(1);
    EXPECT_EQ(page->addTarget(), menu.id);
    page->findChild<QComboBox*>(u"customCommandsAction"_s)->setCurrentText(u"Website"_s);
    in<QPushButton>(menu.id, u"customCommandRemove"_s)->click();
    EXPECT_EQ(page->addTarget(), std::nullopt);
    EXPECT_EQ(page->commands().size(), 2);

    // Add opens its editor on the next turn and then asks for the rebuild.
    page->findChild<QPushButton*>(u"customCommandsAdd"_s)->click();
    EXPECT_TRUE(alerts.shown.empty());
    sim.clock.runDue();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"Website"_s);
    EXPECT_EQ(revisions, 1);
    build();
    EXPECT_EQ(page->selectedType(), u"Custom URL Scheme"_s);
    EXPECT_EQ(page->addTarget(), std::nullopt);
}

// "Change Custom Button Icon" opens, on the next turn, the Icons & Colors tab at the Custom
// button's image; nothing is stored.
TEST_F(CustomCommandsManagerTest, ChangeCustomButtonIconOpensItsImageSlot)
{
    (void)store.loadStartMenuSavedCommands();
    build();
    const auto ids = [this] {
        QStringList list;
        for (const auto& command : store.loadStartMenuSavedCommands())
            list.append(command.idString() + u' ' + command.type);
        return list;
    };
    const QStringList before = ids();
    auto* change = page->findChild<QPushButton*>(u"customCommandsChangeIcon"_s);
    ASSERT_NE(change, nullptr);
    ASSERT_TRUE(change->isEnabled());
    change->click();
    EXPECT_TRUE(requests.iconRows.isEmpty());
    sim.clock.runDue();
    EXPECT_EQ(requests.iconRows, QStringList { u"theme:customButtonIcon"_s });
    EXPECT_EQ(ids(), before);
    EXPECT_EQ(revisions, 0);
}

// Switching Automatically Run on asks on the next turn: Cancel stores nothing and leaves the box
// off; confirmed it is on; off again forgets the ticks shown.
TEST_F(CustomCommandsManagerTest, TheAutomaticRunSwitchConfirmsFirst)
{
    const auto a = command(u"A"_s);
    (void)store.loadStartMenuSavedCommands();
    store.saveStartMenuSavedCommands({ a });
    (void)defaults().setValue(keys::autoRunIDs, QStringList { a.idString() });
    build();
    auto* box = page->findChild<QCheckBox*>(u"customCommandsAutoRun"_s);
    alerts.answer(shell::alertSecondButton);
    box->click();
    EXPECT_FALSE(box->isChecked());
    sim.clock.runDue();
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(defaults().contains(keys::autoRun));

    alerts.answer(shell::alertFirstButton);
    box->click();
    sim.clock.runDue();
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(defaults().boolValue(keys::autoRun), true);
    EXPECT_TRUE(in<QCheckBox>(a.id, u"customCommandAutoRun"_s)->isChecked());
    saveArtifact(*page, u"commands-tab-ticks.png"_s);

    box->click();
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(defaults().contains(keys::autoRunIDs));
    EXPECT_FALSE(in<QCheckBox>(a.id, u"customCommandAutoRun"_s)->isChecked());
}

// The first start's list, as a user first sees the tab.
TEST_F(CustomCommandsManagerTest, TheSeededListRenders)
{
    build();
    EXPECT_EQ(page->commands().size(), 4);
    EXPECT_FALSE(page->findChild<QLabel*>(u"customCommandsEmpty"_s)->isVisible());
    saveArtifact(*page, u"commands-tab-seeded.png"_s);
}

// The list accessory: 12 of 30 rows high with a scroller, 3 rows without, one empty row for an
// empty list; a row chosen at the start (the first when the value is none of them).
TEST_F(CustomCommandsManagerTest, TheListAccessoryIsAsHighAsItsShownRows)
{
    struct Case {
        int items;
        int height;
        bool scrolls;
    };
    for (const Case c : { Case { 30, 264, true }, Case { 3, 66, false }, Case { 0, 22, false } }) {
        QStringList items;
        for (int i = 0; i < c.items; ++i)
            items << u"row %1"_s.arg(i);
        const shell::AlertAccessoryField field { .kind = shell::AlertAccessoryField::Kind::List,
            .frame = QRect(0, 0, 600, shell::scrollableListHeight(items.size(), 12)),
            .items = items,
            .selected = c.items > 2 ? 2 : 0 };
        EXPECT_EQ(field.frame.height(), c.height);
        QWidget holder;
        QListWidget* list = shell::makeScrollableList(field, &holder);
        EXPECT_EQ(list->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, c.scrolls) << c.items;
        EXPECT_EQ(list->currentRow(), c.items ? 2 : -1) << c.items;
        EXPECT_EQ(list->selectedItems().size(), c.items ? 1 : 0);
    }
}

// A paired list locks the field on a row with a value and unlocks it, text kept, on one without.
TEST_F(CustomCommandsManagerTest, APairedListLocksAndUnlocksItsField)
{
    QLineEdit field(u"typed"_s);
    const QStringList values { u"x-apple.systempreferences:"_s, QString() };
    shell::fillFieldFromListChoice(0, values, &field);
    EXPECT_EQ(field.text(), u"x-apple.systempreferences:"_s);
    EXPECT_TRUE(field.isReadOnly());
    shell::fillFieldFromListChoice(1, values, &field);
    EXPECT_EQ(field.text(), u"x-apple.systempreferences:"_s);
    EXPECT_FALSE(field.isReadOnly());
    shell::fillFieldFromListChoice(5, values, &field);
    shell::fillFieldFromListChoice(-1, values, &field);
    EXPECT_FALSE(field.isReadOnly());
    shell::fillFieldFromListChoice(0, values, nullptr);

    // The dialog wires it: choosing a pane fills and locks, the custom row unlocks.
    seedEmpty();
    editors.openStartMenuCommandEditor(StartMenuCustomActionType::settingsURL);
    shell::AlertDialog dialog(alerts.shown.at(0).alert);
    auto* list = qobject_cast<QListWidget*>(dialog.accessoryFields().at(0));
    auto* edit = qobject_cast<QLineEdit*>(dialog.accessoryFields().at(2));
    ASSERT_TRUE(list && edit);
    EXPECT_FALSE(edit->isReadOnly());
    list->setCurrentRow(10);
    EXPECT_EQ(edit->text(), u"x-apple.systempreferences:com.apple.Sound-Settings.extension"_s);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(dialog.answer().accessoryValues.value(0), u"Sound"_s);
}

// Each editor's alert as the dialog shows it.
TEST_F(CustomCommandsManagerTest, EveryEditorsAlertRenders)
{
    seedEmpty();
    sim.installedApplications.urlSchemes = { u"mailto"_s, u"https"_s, u"zoommtg"_s, u"slack"_s, u"MyApp"_s, u"myapp"_s };
    using Kind = StartMenuCustomActionType;
    const std::pair<Kind, const char*> kinds[] = {
        { Kind::urlScheme, "url-scheme" },
        { Kind::customURLScheme, "custom-url" },
        { Kind::settingsURL, "settings-pane" },
        { Kind::terminalCommand, "terminal" },
        { Kind::website, "website" },
        { Kind::shortcutKey, "key-combination" },
        { Kind::finderLocation, "finder-location" },
        { Kind::appleScript, "applescript" },
        { Kind::shortcutsApp, "shortcuts" },
        { Kind::systemAction, "system-action" },
        { Kind::search, "search" },
        { Kind::sequence, "sequence" },
    };
    for (const auto& [kind, name] : kinds) {
        alerts.shown.clear();
        editors.openStartMenuCommandEditor(kind);
        ASSERT_FALSE(alerts.shown.empty()) << name;
        shell::AlertDialog dialog(alerts.shown.at(0).alert);
        dialog.fitInto(QSize(1280, 760));
        dialog.show();
        saveArtifact(dialog, u"commands-editor-%1.png"_s.arg(QLatin1StringView(name)));
    }
}

} // namespace
} // namespace deze::test
