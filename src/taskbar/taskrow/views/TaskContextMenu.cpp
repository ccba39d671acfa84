#include "taskbar/taskrow/views/TaskContextMenu.h"

#include "appearance/Glyphs.h"
#include "model/EntryId.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/effects/TaskbarRoutines.h"
#include "taskbar/effects/views/MenuTitle.h"
#include "taskbar/groups/TabColors.h"
#include "taskbar/groups/views/ColorMenus.h"
#include "taskbar/groups/views/TabMenuItemViews.h"
#include "taskbar/groups/views/TabSystemColorPicker.h"
#include "taskbar/taskrow/views/PivoPriorityMenu.h"

#include <QColorDialog>
#include <QMenu>
#include <QPointer>

#include <cmath>

using namespace Qt::StringLiterals;

namespace deze {

namespace {

using Config = RunningAppButton::Config;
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

QAction* textEntry(QMenu& menu, const QString& title, std::function<void()> run)
{
    QAction* action = menu.addAction(menuTitle(title));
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
void fillTemporaryList(QMenu& menu, const Config& button, QWidget*, const ColorSetter& set)
{
    fillTemporaryColorMenu(menu, button.customColorName, set);
}

void fillDefaultList(QMenu& menu, const Config& button, QWidget*, const ColorSetter& set,
    const std::function<void()>& recommended)
{
    fillDefaultColorMenu(menu, button.customColorName, set, recommended);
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
    QMenu* menu = submenu(parent, tr("Arrange Tabs"), u"rectangle.3.group"_s);
    textEntry(*menu, tr("⚙︎  Deze Group Settings"), b.openGroupSettings);
    if (workspace)
        textEntry(*menu, tr("⚙︎  Deze WS Options"), b.openWorkspaceSettings);
    menu->addSeparator();
    addPivoPriorityMenu(*menu, b.setPivoPriority);
    menu->addSeparator();
    entry(*menu, tr("Move Tab to First Task"), u"arrow.left.to.line"_s, b.setFirst);
    entry(*menu, tr("Move Tab to Last Task"), u"arrow.right.to.line"_s, b.setLast);
    menu->addSeparator();
    entry(*menu, tr("Move Tab Left"), u"arrow.left"_s, b.moveLeft);
    entry(*menu, tr("Move Tab Right"), u"arrow.right"_s, b.moveRight);
    menu->addSeparator();
    entry(*menu, tr("Move to Overflow"), u"tray.and.arrow.down"_s, b.moveToOverflow);
}

// A command of the task for a menu entry.
std::function<void()> command(TaskCommands& commands, TaskCommand which, const RunningAppItem& item)
{
    return [c = &commands, which, item] { c->run(which, item); };
}

void addApplicationMenu(QMenu& parent, const Config& b, TaskCommands& commands, bool workspace)
{
    QMenu* menu = submenu(parent, b.item.appName, u"app"_s);
    const RunningAppItem item = b.item;
    entry(*menu, tr("Open"), u"arrow.up.forward.app"_s,
        workspace ? b.action : command(commands, TaskCommand::OpenApplication, item));
    entry(
        *menu, tr("New Window"), u"macwindow.badge.plus"_s, command(commands, TaskCommand::NewWindow, item));
    entry(*menu, tr("New Tab"), u"plus.square.on.square"_s, command(commands, TaskCommand::NewTab, item));
    menu->addSeparator();
    entry(*menu, tr("Quit"), u"power"_s, b.quit);
}

void fillPackageEditorMenu(QMenu& menu, const Config& b, TaskCommands& commands)
{
    entry(menu, tr("Close"), u"xmark"_s, b.close);
    menu.addSeparator();
    entry(
        menu, tr("Show / Hide Title"), u"textformat"_s, command(commands, TaskCommand::ToggleTitle, b.item));
    entry(menu, tr("Resize Tab"), u"arrow.left.and.right"_s, b.armResize);
}

void addNewGroupEntries(QMenu& menu, const Config& b)
{
    entry(menu, tr("Add to New Group"), u"plus.rectangle.on.rectangle"_s, b.newGroup);
    addExistingGroupsMenu(menu, b);
}

// The parent-group pair (each only when it applies), then the favourite.
void addParentGroupEntries(QMenu& menu, const Config& b)
{
    if (b.moveToParentGroup)
        entry(menu, tr("Move to Parent Group"), u"arrow.up.square"_s, b.moveToParentGroup);
    if (b.parentGroup)
        entry(menu, tr("Restore Parent Group"), u"arrow.uturn.backward.square"_s, b.parentGroup);
    entry(menu, tr("Add Application to Favorites"), u"star"_s, b.addFavorite);
}

void fillWorkspaceMenu(QMenu& menu, const Config& b, TaskCommands& commands, QWidget* owner)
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
    addColorOptionsMenu(menu, b, false, owner);
    entry(menu, tr("Color & Icon Settings Menu"), u"slider.horizontal.3"_s, b.openColorSettings);
    menu.addSeparator();
    entry(menu, tr("Open"), u"arrow.up.forward.app"_s, b.action);
    entry(menu, tr("Un-Fullscreen"), u"arrow.down.forward.and.arrow.up.backward"_s, b.fullscreenToggle);
    entry(menu, tr("Quit ") + b.item.appName, u"power"_s, b.quit);
    entry(menu, tr("Close Tab"), u"xmark"_s, b.close);
}

void fillWindowMenu(QMenu& menu, const Config& b, TaskCommands& commands, QWidget* owner)
{
    const RunningAppItem item = b.item;
    addApplicationMenu(menu, b, commands, false);
    menu.addSeparator();
    if (b.allowNewGroup) {
        entry(menu, tr("Maximize Window"), u"arrow.up.left.and.arrow.down.right"_s, b.maximize);
        entry(menu, tr("Un-Maximize Window"), u"arrow.down.right.and.arrow.up.left"_s, b.unMaximize);
        if (item.bundleIdentifier.value_or(QString()) != u"com.apple.systempreferences"_s)
            entry(menu, tr("Fullscreen Toggle 🌐︎/fn+F"), u"arrow.up.backward.and.arrow.down.forward"_s,
                b.fullscreenToggle);
        menu.addSeparator();
    }
    entry(menu, tr("Resize Tab"), u"arrow.left.and.right"_s, b.armResize);
    entry(menu, tr("Show/Hide Title"), u"textformat"_s, command(commands, TaskCommand::ToggleTitle, item));
    if (allMovesPresent(b)) {
        addArrangeMenu(menu, b, false);
        menu.addSeparator();
    }
    if (b.allowNewGroup) {
        addNewGroupEntries(menu, b);
        addParentGroupEntries(menu, b);
        menu.addSeparator();
    }
    addColorOptionsMenu(menu, b, true, owner);
    if (b.setDefaultColor)
        entry(menu, tr("Color & Icon Settings Menu"), u"slider.horizontal.3"_s, b.openColorSettings);
    menu.addSeparator();
    entry(menu, tr("Minimize Window"), u"minus.rectangle"_s, b.minimizeWindow);
    entry(menu, tr("Quit ") + item.appName, u"power"_s, b.quit);
    entry(menu, tr("Close Tab"), u"xmark"_s, b.close);
}

} // namespace

QString customColorName(const QColor& color)
{
    return customTabColorName(color).value_or(u"Custom:#000000"_s);
}

void fillColorOptionsMenu(QMenu& menu, const Config& b, bool offerAppDefault, QWidget* owner)
{
    const RunningAppItem& item = b.item;
    if (EntryId::kindOf(item.id) == EntryId::Kind::Workspace) {
        fillTemporaryList(
            *submenu(menu, tr("Set Temporary WS Color"), u"paintbrush"_s), b, owner, b.setCustomColor);
        if (b.setDefaultColor) {
            const QString title = item.bundleIdentifier ? tr("Set Default ") + item.appName + tr(" Color")
                                                        : tr("Set Default WS Color");
            fillDefaultList(*submenu(menu, title, u"paintbrush.fill"_s), b, owner, b.setDefaultColor, {});
        }
    } else {
        fillTemporaryList(
            *submenu(menu, tr("Set Temporary Tab Color"), u"paintbrush"_s), b, owner, b.setCustomColor);
        if (b.setTemporaryAppColor)
            fillTemporaryList(
                *submenu(menu, tr("Set Temporary ") + item.appName + tr(" Color"), u"paintbrush"_s), b, owner,
                b.setTemporaryAppColor);
        if (b.setDefaultColor && offerAppDefault)
            fillDefaultList(
                *submenu(menu, tr("Set Default ") + item.appName + tr(" Color"), u"paintbrush.fill"_s), b,
                owner, b.setDefaultColor, b.setRecommendedColor);
    }
    if (b.setDefaultColor)
        fillOpacityList(
            *submenu(menu, tr("Taskbar Tabs Transparency"), u"circle.lefthalf.filled"_s), b.setColorOpacity);
}

QMenu* addColorOptionsMenu(QMenu& parent, const Config& button, bool offerAppDefault, QWidget* owner)
{
    QMenu* menu = submenu(parent, tr("Color Options"), u"paintpalette"_s);
    fillColorOptionsMenu(*menu, button, offerAppDefault, owner);
    return menu;
}

void fillTaskContextMenu(QMenu& menu, const Config& button, TaskCommands& commands, QWidget* owner)
{
    if (button.item.id == u"deze-styles"_s)
        fillStylesTaskMenu(menu, button);
    else if (button.item.id == u"deze-qpak-editor"_s)
        fillPackageEditorMenu(menu, button, commands);
    else if (button.isWorkspaceWindow && button.isWorkspaceWindow())
        fillWorkspaceMenu(menu, button, commands, owner);
    else
        fillWindowMenu(menu, button, commands, owner);
}

void fillStylesTaskMenu(QMenu& menu, const Config& button)
{
    entry(menu, tr("Close Tab"), u"xmark"_s, button.close);
}

QAction* addMenuEntry(QMenu& menu, const QString& title, const QString& symbol, std::function<void()> run)
{
    return entry(menu, title, symbol, std::move(run));
}

QMenu* addSubmenu(QMenu& parent, const QString& title, const QString& symbol)
{
    return submenu(parent, title, symbol);
}

void fillTemporaryColorList(QMenu& menu, const std::optional<QString>& pickerStart, QWidget* pickerOwner,
    const std::function<void(const std::optional<QString>&)>& set)
{
    Config start;
    start.customColorName = pickerStart;
    fillTemporaryList(menu, start, pickerOwner, set);
}

void fillDefaultColorList(QMenu& menu, const std::optional<QString>& pickerStart, QWidget* pickerOwner,
    const std::function<void(const std::optional<QString>&)>& set)
{
    Config start;
    start.customColorName = pickerStart;
    fillDefaultList(menu, start, pickerOwner, set, {});
}

} // namespace deze
