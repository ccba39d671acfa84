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
#include "taskbar/taskrow/views/PivoPriorityMenu.h"

#include <QColorDialog>
#include <QMenu>
#include <QPointer>

#include <cmath>

using namespace Qt::StringLiterals;

namespace deze {

namespace {

using Config = RunningAppButton::Config;
using appearance::TabSystemColorPicker;
using taskbar::TaskCommand;
using taskbar::TaskCommands;
using ColorSetter = std::function<void(const std::optional<QString>&)>;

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
    action->setEnabled(bool(run));
    QObject::connect(action, &QAction::triggered, &menu, [run = std::move(run)] {
        if (run)
            run();
    });
    return action;
}

QMenu* submenu(QMenu& parent, const QString& title, const QString& symbol)
{
    QMenu* menu = parent.addMenu(menuGlyphIcon(parent, symbol), menuTitle(title));
    menu->menuAction()->setProperty("symbol", symbol);
    return menu;
}

// The colour lists are the shared colour menus; the picker is the program's one panel.
void fillTemporaryList(
    QMenu& menu, const Config& button, TabSystemColorPicker& picker, const ColorSetter& set)
{
    fillTemporaryColorMenu(menu, picker, button.customColorName, set);
}

void fillDefaultList(QMenu& menu, const Config& button, TabSystemColorPicker& picker, const ColorSetter& set,
    const std::function<void()>& recommended)
{
    fillDefaultColorMenu(menu, picker, button.customColorName, set, recommended);
}

void fillOpacityList(QMenu& menu, const std::function<void(double)>& set)
{
    fillTabTransparencyMenu(menu, set);
}

void addExistingGroupsMenu(QMenu& parent, const Config& button)
{
    QMenu* menu = addTabSubmenu(parent, tabMenuLabel(TabMenuItem::addToExistingGroup));
    fillExistingGroupsMenu(*menu, button.existingGroups, button.item, button.addToExistingGroup);
}

bool allMovesPresent(const Config& b)
{
    return b.setFirst && b.setLast && b.moveLeft && b.moveRight && b.moveToOverflow;
}

void addArrangeMenu(QMenu& parent, const Config& b, bool workspace)
{
    TabRowActions a;
    a.openGroupSettings = b.openGroupSettings;
    a.openWorkspaceSettings = b.openWorkspaceSettings;
    a.addPivoPriorityMenu = [set = b.setPivoPriority](QMenu& menu) { addPivoPriorityMenu(menu, set); };
    a.setFirst = b.setFirst;
    a.setLast = b.setLast;
    a.moveLeft = b.moveLeft;
    a.moveRight = b.moveRight;
    a.moveToOverflow = b.moveToOverflow;
    addArrangeTabsMenu(parent, a, workspace);
}

// A command of the task for a menu entry.
std::function<void()> command(TaskCommands& commands, TaskCommand which, const RunningAppItem& item)
{
    return [c = &commands, which, item] { c->run(which, item); };
}

void addApplicationMenu(QMenu& parent, const Config& b, TaskCommands& commands, bool workspace)
{
    QMenu* menu = addTabSubmenu(parent, applicationMenuLabel(b.item));
    const RunningAppItem item = b.item;
    addTabMenuItem(*menu, TabMenuItem::open,
        workspace ? b.action : command(commands, TaskCommand::OpenApplication, item));
    addTabMenuItem(*menu, TabMenuItem::newWindow, command(commands, TaskCommand::NewWindow, item));
    addTabMenuItem(*menu, TabMenuItem::newTab, command(commands, TaskCommand::NewTab, item));
    menu->addSeparator();
    addTabMenuItem(*menu, TabMenuItem::quit, b.quit);
}

void fillPackageEditorMenu(QMenu& menu, const Config& b, TaskCommands& commands)
{
    entry(menu, tr("Close"), u"xmark"_s, b.close);
    menu.addSeparator();
    entry(
        menu, tr("Show / Hide Title"), u"textformat"_s, command(commands, TaskCommand::ToggleTitle, b.item));
    addTabMenuItem(menu, TabMenuItem::resizeTab, b.armResize);
}

void addNewGroupEntries(QMenu& menu, const Config& b)
{
    addTabMenuItem(menu, TabMenuItem::addToNewGroup, b.newGroup);
    addExistingGroupsMenu(menu, b);
}

// The parent-group pair (each only when it applies), then the favourite.
void addParentGroupEntries(QMenu& menu, const Config& b)
{
    if (b.moveToParentGroup)
        addTabMenuItem(menu, TabMenuItem::moveToParentGroup, b.moveToParentGroup);
    if (b.parentGroup)
        addTabMenuItem(menu, TabMenuItem::restoreParentGroup, b.parentGroup);
    addTabMenuItem(menu, TabMenuItem::addApplicationToFavorites, b.addFavorite);
}

void fillWorkspaceMenu(QMenu& menu, const Config& b, TaskCommands& commands, TabSystemColorPicker& picker)
{
    addApplicationMenu(menu, b, commands, true);
    menu.addSeparator();
    if (allMovesPresent(b)) {
        addArrangeMenu(menu, b, true);
        menu.addSeparator();
    }
    if (b.allowNewGroup)
        addNewGroupEntries(menu, b);
    addParentGroupEntries(menu, b);
    menu.addSeparator();
    addColorOptionsMenu(menu, b, false, picker);
    addTabMenuItem(menu, TabMenuItem::colorAndIconSettings, b.openColorSettings);
    menu.addSeparator();
    addTabMenuItem(menu, TabMenuItem::open, b.action);
    addTabMenuItem(menu, TabMenuItem::unfullscreen, b.fullscreenToggle);
    addTabMenuItem(menu, quitApplicationMenuLabel(b.item), b.quit);
    addTabMenuItem(menu, TabMenuItem::closeTab, b.close);
}

void fillWindowMenu(QMenu& menu, const Config& b, TaskCommands& commands, TabSystemColorPicker& picker)
{
    const RunningAppItem item = b.item;
    addApplicationMenu(menu, b, commands, false);
    menu.addSeparator();
    if (b.allowNewGroup) {
        addTabMenuItem(menu, TabMenuItem::maximizeWindow, b.maximize);
        addTabMenuItem(menu, TabMenuItem::unmaximizeWindow, b.unMaximize);
        if (item.bundleIdentifier.value_or(QString()) != u"com.apple.systempreferences"_s)
            addTabMenuItem(menu, TabMenuItem::fullscreenToggle, b.fullscreenToggle);
        menu.addSeparator();
    }
    addTabMenuItem(menu, TabMenuItem::resizeTab, b.armResize);
    addTabMenuItem(menu, TabMenuItem::showHideTitle, command(commands, TaskCommand::ToggleTitle, item));
    if (allMovesPresent(b)) {
        addArrangeMenu(menu, b, false);
        menu.addSeparator();
    }
    if (b.allowNewGroup) {
        addNewGroupEntries(menu, b);
        addParentGroupEntries(menu, b);
        menu.addSeparator();
    }
    addColorOptionsMenu(menu, b, true, picker);
    if (b.setDefaultColor)
        addTabMenuItem(menu, TabMenuItem::colorAndIconSettings, b.openColorSettings);
    menu.addSeparator();
    addTabMenuItem(menu, TabMenuItem::minimizeWindow, b.minimizeWindow);
    addTabMenuItem(menu, quitApplicationMenuLabel(item), b.quit);
    addTabMenuItem(menu, TabMenuItem::closeTab, b.close);
}

} // namespace

QString customColorName(const QColor& color)
{
    return appearance::customTabColorName(color).value_or(u"Custom:#000000"_s);
}

void fillColorOptionsMenu(QMenu& menu, const Config& b, bool offerAppDefault, TabSystemColorPicker& picker)
{
    const RunningAppItem& item = b.item;
    if (EntryId::kindOf(item.id) == EntryId::Kind::Workspace) {
        fillTemporaryList(*addTabSubmenu(menu, colorMenuLabel(ColorMenuItem::temporaryWorkspaceColor)), b,
            picker, b.setCustomColor);
        if (b.setDefaultColor) {
            const auto application = item.bundleIdentifier ? std::optional(item.appName) : std::nullopt;
            fillDefaultList(*addTabSubmenu(menu, defaultWorkspaceColorMenuLabel(application)), b, picker,
                b.setDefaultColor, {});
        }
    } else {
        fillTemporaryList(*addTabSubmenu(menu, colorMenuLabel(ColorMenuItem::temporaryTabColor)), b, picker,
            b.setCustomColor);
        if (b.setTemporaryAppColor)
            fillTemporaryList(*addTabSubmenu(menu, temporaryAppColorMenuLabel(item.appName)), b, picker,
                b.setTemporaryAppColor);
        if (b.setDefaultColor && offerAppDefault)
            fillDefaultList(*addTabSubmenu(menu, defaultAppColorMenuLabel(item.appName)), b, picker,
                b.setDefaultColor, b.setRecommendedColor);
    }
    if (b.setDefaultColor)
        fillOpacityList(
            *addTabSubmenu(menu, colorMenuLabel(ColorMenuItem::taskTransparency)), b.setColorOpacity);
}

QMenu* addColorOptionsMenu(
    QMenu& parent, const Config& button, bool offerAppDefault, TabSystemColorPicker& picker)
{
    QMenu* menu = addTabSubmenu(parent, colorMenuLabel(ColorMenuItem::colorOptions));
    fillColorOptionsMenu(*menu, button, offerAppDefault, picker);
    return menu;
}

void fillTaskContextMenu(
    QMenu& menu, const Config& button, TaskCommands& commands, TabSystemColorPicker& picker)
{
    if (button.item.id == u"deze-styles"_s)
        fillStylesTaskMenu(menu, button);
    else if (button.item.id == u"deze-qpak-editor"_s)
        fillPackageEditorMenu(menu, button, commands);
    else if (button.isWorkspaceWindow && button.isWorkspaceWindow())
        fillWorkspaceMenu(menu, button, commands, picker);
    else
        fillWindowMenu(menu, button, commands, picker);
}

void fillStylesTaskMenu(QMenu& menu, const Config& button)
{
    addTabMenuItem(menu, TabMenuItem::closeTab, button.close);
}

QAction* addMenuEntry(QMenu& menu, const QString& title, const QString& symbol, std::function<void()> run)
{
    return entry(menu, title, symbol, std::move(run));
}

QMenu* addSubmenu(QMenu& parent, const QString& title, const QString& symbol)
{
    return submenu(parent, title, symbol);
}

void fillTemporaryColorList(QMenu& menu, const std::optional<QString>& pickerStart,
    TabSystemColorPicker& picker, const std::function<void(const std::optional<QString>&)>& set)
{
    Config start;
    start.customColorName = pickerStart;
    fillTemporaryList(menu, start, picker, set);
}

void fillDefaultColorList(QMenu& menu, const std::optional<QString>& pickerStart,
    TabSystemColorPicker& picker, const std::function<void(const std::optional<QString>&)>& set)
{
    Config start;
    start.customColorName = pickerStart;
    fillDefaultList(menu, start, picker, set, {});
}

} // namespace deze
