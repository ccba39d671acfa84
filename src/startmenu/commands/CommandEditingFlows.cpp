/*
 * Carries out edits to the saved command list. Dialog actions are posted through later and run in
 * a following event loop turn, while the direct ones work inside the call. Changes made here load
 * the whole list, alter it and save it back, with no copy kept between calls; adding and editing a
 * command's value are handed to the value editors, which get their context through a setter just
 * before they open.
 */
#include "startmenu/commands/CommandEditingFlows.h"

#include "platform/Scheduler.h"
#include "shell/Alerts.h"
#include "startmenu/commands/CommandValueEditors.h"
#include "startmenu/commands/CustomActionTypes.h"
#include "startmenu/commands/SavedCommandStore.h"

using namespace Qt::StringLiterals;

namespace deze::startmenu {

namespace {

// The kinds a command can be edited to: all but the button's icon.
QStringList editableKindTitles()
{
    // The cast relies on the kinds being numbered from 0 without gaps. The titles double as keys:
    // runEdit turns the chosen one back into a kind with customActionTypeFromTitle.
    QStringList titles;
    for (int i = 0; i < customActionTypeCount; ++i) {
        const auto kind = static_cast<StartMenuCustomActionType>(i);
        if (kind != StartMenuCustomActionType::iconAppearance)
            titles.append(customActionTitle(kind));
    }
    return titles;
}

} // namespace

// Both callbacks are moved into the posted task, and `done` may be empty. It runs once the dialog
// function returns, on cancel too, so it says nothing about whether the list changed. The dialogs
// capture this object, which must still exist when the task runs.
void CommandEditingFlows::later(std::function<void()> dialog, std::function<void()> done)
{
    s_.scheduler.post([dialog = std::move(dialog), done = std::move(done)] {
        dialog();
        if (done)
            done();
    });
}

void CommandEditingFlows::add(const QString& kindTitle, const std::optional<QUuid>& target, std::function<void()> done)
{
    // An unknown title posts nothing, so `done` is not called either.
    if (!customActionTypeFromTitle(kindTitle))
        return;
    later([this, kindTitle, target] { runAdd(kindTitle, target); }, std::move(done));
}

void CommandEditingFlows::addSubmenu(std::function<void()> done)
{
    later([this] { runNewSubmenu(); }, std::move(done));
}

void CommandEditingFlows::edit(const StartMenuSavedCommand& command, std::function<void()> done)
{
    // The command is captured by value, so the caller's entry may change or go away before the
    // dialog opens.
    later([this, command] { runEdit(command); }, std::move(done));
}

void CommandEditingFlows::rename(const StartMenuSavedCommand& command, std::function<void()> done)
{
    later([this, command] { runRename(command); }, std::move(done));
}

void CommandEditingFlows::runAdd(const QString& kindTitle, const std::optional<QUuid>& target)
{
    // Looked up again because this method is public and can be called without add.
    const auto kind = customActionTypeFromTitle(kindTitle);
    if (!kind)
        return;
    // The target is set just for the duration of the editor call and cleared after it, so a later
    // command does not inherit this submenu. This depends on the editor using the target before
    // the call returns.
    s_.editors.setAddingStartMenuCommandSubmenuID(target);
    s_.editors.openStartMenuCommandEditor(*kind);
    s_.editors.setAddingStartMenuCommandSubmenuID(std::nullopt);
}

void CommandEditingFlows::runNewSubmenu()
{
    const shell::AlertAnswer answer = s_.alerts.presentTaskbarAlert(
        shell::Alert { .messageText = u"New Submenu"_s,
            .informativeText = u"Commands added to this submenu appear under it in Custom Commands."_s,
            .buttons = { u"Save"_s, u"Cancel"_s },
            .textField = shell::AlertTextField { .text = u"New Submenu"_s, .size = { 400, 28 } } },
        0.5);
    if (answer.response != shell::alertFirstButton)
        return;
    // " Tools " is saved as "Tools", and a name of white space alone saves nothing.
    const QString name = answer.text.trimmed();
    if (name.isEmpty())
        return;
    // Loaded after the alert has closed, so changes saved while it was open are kept.
    SavedCommandList list = s_.store.loadStartMenuSavedCommands();
    list.append(StartMenuSavedCommand {
        .id = QUuid::createUuid(), .name = name, .type = submenuType, .children = SavedCommandList() });
    s_.store.saveStartMenuSavedCommands(list);
}

void CommandEditingFlows::runEdit(const StartMenuSavedCommand& command)
{
    const QStringList titles = editableKindTitles();
    // A submenu or an unknown type shows the first kind.
    const int selected = static_cast<int>(std::max<qsizetype>(0, titles.indexOf(command.type)));
    const shell::AlertAnswer answer = s_.alerts.presentTaskbarAlert(
        shell::Alert { .messageText = u"Edit Custom Command"_s,
            .informativeText = command.name,
            .buttons = { u"Continue"_s, u"Cancel"_s },
            .accessory = shell::AlertAccessory { .size = { 440, 28 },
                .fields = { shell::AlertAccessoryField { .kind = shell::AlertAccessoryField::Kind::PopUp,
                    .frame = { 0, 0, 440, 28 },
                    .items = titles,
                    .selected = selected } } } },
        0.5);
    if (answer.response != shell::alertFirstButton)
        return;
    // value(0) gives an empty title when no value came back, instead of reading past the end of
    // the list.
    const auto kind = customActionTypeFromTitle(answer.accessoryValues.value(0));
    // The pop-up does not offer the icon kind; this check keeps it out whatever title comes back.
    if (!kind || *kind == StartMenuCustomActionType::iconAppearance)
        return;
    // As with the target in runAdd, the command being edited is set around the editor call and
    // then cleared, so that the next new command is not taken for an edit.
    s_.editors.setEditingStartMenuCommand(command);
    s_.editors.openStartMenuCommandEditor(*kind);
    s_.editors.setEditingStartMenuCommand(std::nullopt);
}

void CommandEditingFlows::runRename(const StartMenuSavedCommand& command)
{
    const shell::AlertAnswer answer = s_.alerts.presentTaskbarAlert(
        shell::Alert { .messageText = u"Rename Custom Command"_s,
            .buttons = { u"Save"_s, u"Cancel"_s },
            .textField = shell::AlertTextField { .text = command.name, .size = { 440, 28 } } },
        0.5);
    if (answer.response != shell::alertFirstButton)
        return;
    const QString name = answer.text.trimmed();
    if (name.isEmpty())
        return;
    SavedCommandList list = s_.store.loadStartMenuSavedCommands();
    // The entry is found again by id in the fresh list, so its other fields keep their stored
    // values, and nothing is written unless the update reports success.
    if (updateStartMenuCommand(command.id, list, [&name](StartMenuSavedCommand& entry) { entry.name = name; }))
        s_.store.saveStartMenuSavedCommands(list);
}

void CommandEditingFlows::addFinderOptions()
{
    SavedCommandList list = s_.store.loadStartMenuSavedCommands();
    // Each call appends another submenu at the end of the top level.
    list.append(s_.store.finderOptionsSubmenu());
    s_.store.saveStartMenuSavedCommands(list);
}

void CommandEditingFlows::move(const QUuid& id, int offset)
{
    SavedCommandList list = s_.store.loadStartMenuSavedCommands();
    // A move that reports false leaves the store unwritten.
    if (moveStartMenuCommand(id, offset, list))
        s_.store.saveStartMenuSavedCommands(list);
}

void CommandEditingFlows::moveInto(const QUuid& id, const std::optional<QUuid>& target)
{
    SavedCommandList list = s_.store.loadStartMenuSavedCommands();
    // Unlike move, this gives no result to test, so the list is saved either way.
    moveStartMenuCommandInto(id, target, list);
    s_.store.saveStartMenuSavedCommands(list);
}

void CommandEditingFlows::remove(const QUuid& id)
{
    SavedCommandList list = s_.store.loadStartMenuSavedCommands();
    (void)removeStartMenuCommand(id, list);
    s_.store.saveStartMenuSavedCommands(list);
}

} // namespace deze::startmenu
