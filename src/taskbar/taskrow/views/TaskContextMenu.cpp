/*
 * Builds the context menu of a task's tab and the colour submenus that other owners of a colour
 * can use too. One of four layouts is chosen from the task's id and kind, and each layout adds its
 * entries through small helpers that turn a step of WindowTaskActions, or a command run on its
 * task, into a closure. Those closures hold the task by shared pointer, so it lives as long as an
 * entry can still run it. What a menu offers is decided while it is filled; the work itself waits
 * for the trigger. The functions after the unnamed namespace offer the same helpers to other
 * callers.
 */
#include "taskbar/taskrow/views/TaskContextMenu.h"

#include "appearance/Glyphs.h"
#include "appearance/TabColors.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "model/EntryId.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/effects/TaskbarRoutines.h"
#include "taskbar/effects/views/MenuTitle.h"
#include "taskbar/groups/ColorMenuRules.h"
#include "taskbar/groups/views/ColorMenus.h"
#include "taskbar/groups/views/TabMenuItemViews.h"
#include "taskbar/taskrow/TaskColorActions.h"
#include "taskbar/taskrow/views/WindowTaskActions.h"

#include <QMenu>

using namespace Qt::StringLiterals;

namespace deze {

namespace {

using appearance::TabSystemColorPicker;
using taskbar::TaskCommand;
using Task = std::shared_ptr<WindowTaskActions>;

// A free function has no tr() of its own, so the texts are looked up in the "QMenu" translation
// context.
QString tr(const char* text)
{
    return QMenu::tr(text);
}

// An entry with its title and symbol; the symbol is kept on the action for whoever inspects it.
// Nothing to run (the subsystem that would carry it out is not there): shown disabled.
QAction* entry(QMenu& menu, const QString& title, const QString& symbol, std::function<void()> run)
{
    QAction* action = menu.addAction(menuGlyphIcon(menu, symbol), menuTitle(title));
    action->setProperty("symbol", symbol);
    // Has to be read before the connection below moves `run` away.
    action->setEnabled(bool(run));
    // With the menu as context object the connection ends with the menu or the action, whichever
    // goes first. The test inside matters if an entry without a step is enabled later: calling an
    // empty std::function throws.
    QObject::connect(action, &QAction::triggered, &menu, [run = std::move(run)] {
        if (run)
            run();
    });
    return action;
}

QMenu* submenu(QMenu& parent, const QString& title, const QString& symbol)
{
    QMenu* menu = parent.addMenu(menuGlyphIcon(parent, symbol), menuTitle(title));
    // A submenu is represented in its parent by its menuAction(), so the symbol goes there and is
    // found the same way as an entry's.
    menu->menuAction()->setProperty("symbol", symbol);
    return menu;
}

// One of the task's steps for a menu entry; the entry holds the task.
std::function<void()> step(const Task& task, void (WindowTaskActions::*what)())
{
    // std::shared_ptr has no ->* operator, hence the dereference before the member pointer is
    // applied.
    return [task, what] { ((*task).*what)(); };
}

// A command of the task for a menu entry.
std::function<void()> command(const Task& task, TaskCommand which)
{
    // The task is read when the entry is triggered, not when the menu is filled, so the command
    // gets what task() returns at that moment.
    return [task, which] { task->commands().run(which, task->task()); };
}

// Gives an empty closure when the task offers no resize. The question is asked once, while the
// menu is filled.
std::function<void()> resizeStep(const Task& task)
{
    return task->offersResize() ? step(task, &WindowTaskActions::armResize) : std::function<void()>();
}

// The groups listed are those that exist while the menu is filled; the callback holds the task and
// receives the chosen group.
void addExistingGroupsMenu(QMenu& parent, const Task& task)
{
    QMenu* menu = addTabSubmenu(parent, tabMenuLabel(TabMenuItem::addToExistingGroup));
    fillExistingGroupsMenu(*menu, task->existingGroups(), task->task(),
        [task](const RunningAppGroup& group) { task->addToExistingGroup(group); });
}

// `workspace` changes the Open entry alone: a workspace is opened by the tab's own click, a
// window's application by the OpenApplication command.
void addApplicationMenu(QMenu& parent, const Task& task, bool workspace)
{
    QMenu* menu = addTabSubmenu(parent, applicationMenuLabel(task->task()));
    addTabMenuItem(*menu, TabMenuItem::open,
        workspace ? step(task, &WindowTaskActions::click) : command(task, TaskCommand::OpenApplication));
    addTabMenuItem(*menu, TabMenuItem::newWindow, command(task, TaskCommand::NewWindow));
    addTabMenuItem(*menu, TabMenuItem::newTab, command(task, TaskCommand::NewTab));
    menu->addSeparator();
    addTabMenuItem(*menu, TabMenuItem::quit, step(task, &WindowTaskActions::quit));
}

void fillPackageEditorMenu(QMenu& menu, const Task& task)
{
    entry(menu, tr("Close"), u"xmark"_s, step(task, &WindowTaskActions::close));
    menu.addSeparator();
    entry(menu, tr("Show / Hide Title"), u"textformat"_s, command(task, TaskCommand::ToggleTitle));
    addTabMenuItem(menu, TabMenuItem::resizeTab, resizeStep(task));
}

// Makes no check of its own; both callers add these entries only when isOwnWindow() is false.
void addNewGroupEntries(QMenu& menu, const Task& task)
{
    addTabMenuItem(menu, TabMenuItem::addToNewGroup, step(task, &WindowTaskActions::newGroup));
    addExistingGroupsMenu(menu, task);
}

// The parent-group pair (each only when it applies), then the favourite.
void addParentGroupEntries(QMenu& menu, const Task& task)
{
    // The workspace menu relies on this test, as it calls here for its own windows too and they
    // still get the favourite. The window menu tests before calling, so there an own window gets
    // no favourite either.
    if (!task->isOwnWindow()) {
        addTabMenuItem(
            menu, TabMenuItem::moveToParentGroup, step(task, &WindowTaskActions::moveToParentGroup));
        addTabMenuItem(
            menu, TabMenuItem::restoreParentGroup, step(task, &WindowTaskActions::restoreParentGroup));
    }
    addTabMenuItem(menu, TabMenuItem::addApplicationToFavorites, step(task, &WindowTaskActions::addFavorite));
}

void fillWorkspaceMenu(QMenu& menu, const Task& task, TabSystemColorPicker& picker)
{
    addApplicationMenu(menu, task, true);
    menu.addSeparator();
    // The separator belongs to the arrange submenu and is left out with it; otherwise two would
    // follow each other.
    if (task->order()) {
        addArrangeTabsMenu(menu, task, true);
        menu.addSeparator();
    }
    if (!task->isOwnWindow())
        addNewGroupEntries(menu, task);
    addParentGroupEntries(menu, task);
    menu.addSeparator();
    // With false, no application default is offered. For an id of workspace kind the flag is not
    // even read; it counts only if the id is of another kind.
    addColorOptionsMenu(menu, task->colors(), false, picker);
    addTabMenuItem(
        menu, TabMenuItem::colorAndIconSettings, tabRowStep(task, TabRowAction::openColorSettings));
    menu.addSeparator();
    addTabMenuItem(menu, TabMenuItem::open, step(task, &WindowTaskActions::click));
    addTabMenuItem(menu, TabMenuItem::unfullscreen, step(task, &WindowTaskActions::toggleFullScreen));
    addTabMenuItem(menu, quitApplicationMenuLabel(task->task()), step(task, &WindowTaskActions::quit));
    addTabMenuItem(menu, TabMenuItem::closeTab, step(task, &WindowTaskActions::close));
}

void fillWindowMenu(QMenu& menu, const Task& task, TabSystemColorPicker& picker)
{
    const RunningAppItem& item = task->task();
    addApplicationMenu(menu, task, false);
    menu.addSeparator();
    // The separator stands inside the block, so an own window, which gets none of these entries,
    // does not show two in a row.
    if (!task->isOwnWindow()) {
        addTabMenuItem(menu, TabMenuItem::maximizeWindow, step(task, &WindowTaskActions::maximize));
        addTabMenuItem(menu, TabMenuItem::unmaximizeWindow, step(task, &WindowTaskActions::unMaximize));
        // A task without a bundle identifier compares as an empty string, so it gets the
        // full-screen entry; System Settings is the one application left without it.
        if (item.bundleIdentifier.value_or(QString()) != u"com.apple.systempreferences"_s)
            addTabMenuItem(
                menu, TabMenuItem::fullscreenToggle, step(task, &WindowTaskActions::toggleFullScreen));
        menu.addSeparator();
    }
    addTabMenuItem(menu, TabMenuItem::resizeTab, resizeStep(task));
    addTabMenuItem(menu, TabMenuItem::showHideTitle, command(task, TaskCommand::ToggleTitle));
    // Without an order the title toggle is followed directly by the group or colour entries, with
    // no separator between them.
    if (task->order()) {
        addArrangeTabsMenu(menu, task, false);
        menu.addSeparator();
    }
    if (!task->isOwnWindow()) {
        addNewGroupEntries(menu, task);
        addParentGroupEntries(menu, task);
        menu.addSeparator();
    }
    addColorOptionsMenu(menu, task->colors(), true, picker);
    // Tied to the default colour here, whereas the workspace menu adds the same entry
    // unconditionally.
    if (task->colors().offersDefaultColor())
        addTabMenuItem(
            menu, TabMenuItem::colorAndIconSettings, tabRowStep(task, TabRowAction::openColorSettings));
    menu.addSeparator();
    addTabMenuItem(menu, TabMenuItem::minimizeWindow, step(task, &WindowTaskActions::minimizeWindow));
    addTabMenuItem(menu, quitApplicationMenuLabel(item), step(task, &WindowTaskActions::quit));
    addTabMenuItem(menu, TabMenuItem::closeTab, step(task, &WindowTaskActions::close));
}

} // namespace

// Falls back to black when the colour has no custom name, so callers need not handle a missing
// one.
QString customColorName(const QColor& color)
{
    return appearance::customTabColorName(color).value_or(u"Custom:#000000"_s);
}

void fillColorOptionsMenu(
    QMenu& menu, const TaskColorActions& colors, bool offerAppDefault, TabSystemColorPicker& picker)
{
    const RunningAppItem& item = colors.task();
    // Turns a setter of TaskColorActions into the callback a colour list wants. Both lambdas copy
    // `colors`, because the menu entries outlive this call and the reference it was given.
    // Choosing "Default" then calls, for example, setCustomColor with no name.
    const auto set = [colors](void (TaskColorActions::*what)(const std::optional<QString>&) const) {
        return [colors, what](const std::optional<QString>& name) { (colors.*what)(name); };
    };
    // The kind encoded in the id decides the branch, not a question to the task.
    if (EntryId::kindOf(item.id) == EntryId::Kind::Workspace) {
        fillTemporaryColorMenu(*addTabSubmenu(menu, colorMenuLabel(ColorMenuItem::temporaryWorkspaceColor)),
            picker, colors.current(), set(&TaskColorActions::setCustomColor));
        if (colors.offersDefaultColor()) {
            // The application's name is passed on only when the task has a bundle identifier;
            // otherwise the label is made without one.
            const auto application = item.bundleIdentifier ? std::optional(item.appName) : std::nullopt;
            fillDefaultColorMenu(*addTabSubmenu(menu, defaultWorkspaceColorMenuLabel(application)), picker,
                colors.current(), set(&TaskColorActions::setDefaultColor), {});
        }
    } else {
        fillTemporaryColorMenu(*addTabSubmenu(menu, colorMenuLabel(ColorMenuItem::temporaryTabColor)), picker,
            colors.current(), set(&TaskColorActions::setCustomColor));
        if (colors.offersApplicationColor())
            fillTemporaryColorMenu(*addTabSubmenu(menu, temporaryAppColorMenuLabel(item.appName)), picker,
                colors.current(), set(&TaskColorActions::setTemporaryAppColor));
        // Both conditions are needed. A window with a default colour on offer but
        // `offerAppDefault` false gets the temporary tab colour and the transparency below, yet
        // not this list. An empty last argument means there is no recommended colour to set.
        if (colors.offersDefaultColor() && offerAppDefault)
            fillDefaultColorMenu(*addTabSubmenu(menu, defaultAppColorMenuLabel(item.appName)), picker,
                colors.current(), set(&TaskColorActions::setDefaultColor),
                colors.offersRecommendedColor()
                    ? std::function<void()>([colors] { colors.setRecommendedColor(); })
                    : std::function<void()>());
    }
    // Shared by both branches, and independent of `offerAppDefault`.
    if (colors.offersDefaultColor())
        fillTabTransparencyMenu(*addTabSubmenu(menu, colorMenuLabel(ColorMenuItem::taskTransparency)),
            [colors](double opacity) { colors.setColorOpacity(opacity); });
}

// The submenu is filled at once rather than on opening, so its colours are those current when the
// parent menu is built.
QMenu* addColorOptionsMenu(
    QMenu& parent, const TaskColorActions& colors, bool offerAppDefault, TabSystemColorPicker& picker)
{
    QMenu* menu = addTabSubmenu(parent, colorMenuLabel(ColorMenuItem::colorOptions));
    fillColorOptionsMenu(*menu, colors, offerAppDefault, picker);
    return menu;
}

void fillTaskContextMenu(QMenu& menu, const std::shared_ptr<WindowTaskActions>& task)
{
    const QString& id = task->task().id;
    // The two fixed ids are tested before the workspace question, so these tabs keep their short
    // menus whatever isWorkspaceWindow() would answer. Neither short menu asks the task for its
    // colour picker.
    if (id == u"deze-styles"_s)
        addTabMenuItem(menu, TabMenuItem::closeTab, step(task, &WindowTaskActions::close));
    else if (id == u"deze-qpak-editor"_s)
        fillPackageEditorMenu(menu, task);
    else if (task->isWorkspaceWindow())
        fillWorkspaceMenu(menu, task, task->colorPicker());
    else
        fillWindowMenu(menu, task, task->colorPicker());
}

// Gives menus built elsewhere the same symbol property and disabled state as the entries here.
QAction* addMenuEntry(QMenu& menu, const QString& title, const QString& symbol, std::function<void()> run)
{
    return entry(menu, title, symbol, std::move(run));
}

QMenu* addSubmenu(QMenu& parent, const QString& title, const QString& symbol)
{
    return submenu(parent, title, symbol);
}

// Takes the start colour before the picker, the reverse of the helper it calls.
void fillTemporaryColorList(QMenu& menu, const std::optional<QString>& pickerStart,
    TabSystemColorPicker& picker, const std::function<void(const std::optional<QString>&)>& set)
{
    fillTemporaryColorMenu(menu, picker, pickerStart, set);
}

// The empty last argument is the place of the recommended-colour step, which a plain owner of a
// colour does not have.
void fillDefaultColorList(QMenu& menu, const std::optional<QString>& pickerStart,
    TabSystemColorPicker& picker, const std::function<void(const std::optional<QString>&)>& set)
{
    fillDefaultColorMenu(menu, picker, pickerStart, set, {});
}

} // namespace deze
