/*
 * Lists the saved commands in a popup and reports what the user picks to whoever opened it. The
 * commands are taken once, at construction; what changes afterwards is the set of open submenus,
 * kept by command id. A click on a submenu row goes through toggle(), which changes that set and
 * has rebuild() make all rows anew. The list's height is reckoned from the same commands, open
 * submenus and stored settings that the rows are made from, so the counting functions and
 * rebuild() must agree on what is shown.
 */
#include "startmenu/commands/views/StartMenuCustomCommandsPopup.h"

#include "appearance/Glyphs.h"
#include "model/AppModel.h"
#include "platform/Defaults.h"
#include "platform/SystemInfo.h"
#include "shell/UnavailableReasons.h"
#include "shell/views/StatusPaintNote.h"
#include "startmenu/StartMenuLog.h"
#include "startmenu/commands/CustomActionTypes.h"
#include "startmenu/commands/CustomCommandKeys.h"
#include "startmenu/commands/MacOnlyCommands.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QTransform>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

namespace {

// The height counted for each row; ten rows reach the maximum of 320, and from there on the list
// scrolls.
constexpr int rowHeight = 32;
constexpr int maximumListHeight = 320;

bool shown(const platform::DefaultsDomain& defaults, QLatin1StringView key)
{
    // Only a stored false hides it; anything else counts as on.
    return defaults.boolValue(key) != false;
}

} // namespace

StartMenuCustomCommandsPopup::StartMenuCustomCommandsPopup(AppModel& model,
    platform::DefaultsDomain& defaults, SavedCommandList commands, Actions actions, QWidget* parent)
    : CommandPopupWindow(model, u"start-custom-commands"_s, 440, parent),
      defaults_(defaults),
      commands_(std::move(commands)),
      actions_(std::move(actions))
{
    setObjectName(u"dezeCustomCommandsPopup"_s);
    setWindowTitle(u"Custom Commands"_s);
    makeHeader(glyph(u"command"_s), 22, u"Custom Commands"_s, u"Close Custom Commands"_s);
    // The list is made before the divider and the footer, so that it stands above them in the
    // column.
    list_ = makeList(u"customCommandsList"_s);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    column()->addWidget(divider);
    auto* footer = new QWidget(this);
    footer->setMinimumHeight(30);
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(8, 0, 8, 0);
    row->addStretch(1);
    auto* manage
        = new QPushButton(QPixmap::fromImage(glyph(u"list.bullet.rectangle"_s)), u"List Manager"_s, footer);
    manage->setObjectName(u"customCommandsListManager"_s);
    connect(manage, &QPushButton::clicked, this, [this] {
        if (actions_.manage)
            actions_.manage();
    });
    row->addWidget(manage);
    column()->addWidget(footer);
    // Comes last, because it fills list_ and measures the popup with the footer in place.
    rebuild();
}

int StartMenuCustomCommandsPopup::popupVisibleRowCount(
    const SavedCommandList& commands, const QSet<QUuid>& expanded)
{
    // Three commands, one of them open with two children, give 5. A closed submenu counts as its
    // own row only, and an id in the set that matches no command adds nothing.
    int count = 0;
    for (const auto& command : commands) {
        ++count;
        if (expanded.contains(command.id) && command.children)
            count += static_cast<int>(command.children->size());
    }
    return count;
}

int StartMenuCustomCommandsPopup::customCommandsToolEntryCount(const platform::DefaultsDomain& defaults)
{
    // Must follow the same test as the tools loop in rebuild(), or the list's height would not
    // match its rows.
    return (shown(defaults, commandkeys::showTweaks) ? 1 : 0)
        + (shown(defaults, commandkeys::showBrew) ? 1 : 0);
}

int StartMenuCustomCommandsPopup::listHeight() const
{
    // Five command rows and both tools give 7 * 32 = 224; eleven rows would give 352 and are held
    // at 320.
    return std::min(
        (popupVisibleRowCount(commands_, expanded_) + customCommandsToolEntryCount(defaults_)) * rowHeight,
        maximumListHeight);
}

void StartMenuCustomCommandsPopup::toggle(const QUuid& id)
{
    // remove() tells whether the id was there: if it was, the submenu is now closed, otherwise it
    // is opened.
    if (!expanded_.remove(id))
        expanded_.insert(id);
    rebuild();
}

void StartMenuCustomCommandsPopup::closeRequested()
{
    if (actions_.close)
        actions_.close();
}

QWidget* StartMenuCustomCommandsPopup::commandRow(
    const StartMenuSavedCommand& command, int indent, QWidget* parent)
{
    // Relies on makeRow() returning a QToolButton; the click signal and setText() below need it.
    auto* row
        = static_cast<QToolButton*>(makeRow(glyph(displayGlyph(command)), command.name, indent, parent));
    row->setObjectName(u"command:"_s + command.idString());
    shell::notePaintsOf(*row, lcStartMenu(), u"popupCommand:%1:%2"_s.arg(command.idString(), command.name));
    row->setToolTip(command.type);
    // Decides what a click does: a submenu opens or closes in place, anything else is handed on to
    // be run.
    const bool submenu = command.type == submenuType;
    // A command that needs a program of macOS stays in its place, off, and says so.
    if (!submenu && !model().desktopOffers(platform::DesktopFeature::MacCommands) && macOnlyNeed(command)) {
        // Replaces the text makeRow() set, so the reason is readable without hovering.
        row->setText(command.name + u"  \u2014 "_s + shell::unavailable::macOnlyMark);
        row->setToolTip(shell::unavailable::macOnlyCommand);
        row->setEnabled(false);
    }
    if (submenu) {
        // The chevron at the far end points down while the submenu is open.
        auto* chevron = new QLabel(row);
        QImage image = appearance::Glyphs::image(
            u"chevron.right", 10, appearance::GlyphWeight::Semibold, palette().color(QPalette::WindowText));
        // The glyph exists pointing right only; a quarter turn clockwise makes it point down.
        if (isExpanded(command.id))
            image = image.transformed(QTransform().rotate(90), Qt::SmoothTransformation);
        chevron->setObjectName(isExpanded(command.id) ? u"chevronDown"_s : u"chevronRight"_s);
        chevron->setPixmap(QPixmap::fromImage(image));
        // A layout inside the button itself: the stretch pushes the chevron to the right edge,
        // over the button's own icon and text.
        auto* inner = new QHBoxLayout(row);
        inner->setContentsMargins(0, 0, 8, 0);
        inner->addStretch(1);
        inner->addWidget(chevron);
    }
    // The command is captured by value, so the handler depends on neither the list nor the
    // caller's reference.
    connect(row, &QToolButton::clicked, this, [this, command, submenu] {
        if (submenu)
            toggle(command.id);
        else if (actions_.run)
            actions_.run(command);
    });
    // Without this policy Qt would not emit customContextMenuRequested.
    row->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(row, &QWidget::customContextMenuRequested, this,
        [this, command, row](const QPoint& at) { showRowMenu(command, row, at); });
    return row;
}

void StartMenuCustomCommandsPopup::showRowMenu(
    const StartMenuSavedCommand& command, QWidget* row, const QPoint& at)
{
    // The menu belongs to the popup and not to the row, because its own submenu entry rebuilds the
    // rows and so removes that row.
    auto* menu = new QMenu(this);
    menu->setObjectName(u"customCommandMenu"_s);
    // A new menu is made for each request, so each one deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto icon = [](const QString& name) {
        return QIcon(QPixmap::fromImage(
            appearance::Glyphs::image(name, 13, appearance::GlyphWeight::Regular, Qt::black)));
    };
    if (command.type == submenuType) {
        const bool open = isExpanded(command.id);
        menu->addAction(icon(open ? u"chevron.down"_s : u"chevron.right"_s),
            open ? u"Close Submenu"_s : u"Open Submenu"_s, this, [this, id = command.id] { toggle(id); });
    } else {
        menu->addAction(icon(u"play.fill"_s), u"Run"_s, this, [this, command] {
            if (actions_.run)
                actions_.run(command);
        });
    }
    menu->addSeparator();
    menu->addAction(icon(u"command"_s), u"Manage Custom Commands"_s, this, [this] {
        if (actions_.manage)
            actions_.manage();
    });
    // popup() returns at once, unlike exec(), so the actions run later, from the copies they
    // captured.
    menu->popup(row->mapToGlobal(at));
}

void StartMenuCustomCommandsPopup::rebuild()
{
    auto* content = new QWidget;
    content->setObjectName(u"customCommandsRows"_s);
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    // Adds a command and, if it is an open submenu, its children indented by 20. Children are
    // added as single rows, so nothing deeper than one level shows.
    const auto addGroup = [&](const StartMenuSavedCommand& command) {
        rows->addWidget(commandRow(command, 0, content));
        if (command.type == submenuType && isExpanded(command.id) && command.children)
            for (const auto& child : *command.children)
                rows->addWidget(commandRow(child, 20, content));
    };
    // The placeholder is skipped here and added after the tools, which puts it last wherever it
    // stands in the saved list.
    for (const auto& command : commands_)
        if (command.value != managePlaceholderValue)
            addGroup(command);
    // The shared tools; the macOS Tweaks window is not in this build, so its entry stands disabled.
    const std::pair<QLatin1StringView, QString> tools[] = {
        { commandkeys::showTweaks, u"macOS Tweaks"_s },
        { commandkeys::showBrew, u"Homebrew"_s },
    };
    for (const auto& [key, title] : tools) {
        if (!shown(defaults_, key))
            continue;
        auto* tool
            = makeRow(glyph(key == commandkeys::showTweaks ? u"wrench.and.screwdriver"_s : u"shippingbox"_s),
                title, 0, content);
        tool->setObjectName(u"tool:"_s + title);
        shell::notePaintsOf(*tool, lcStartMenu());
        // The callback is tested now, while the row is made: without one the entry is disabled
        // instead of being clickable to no effect.
        if (key == commandkeys::showBrew && actions_.openHomebrew)
            connect(static_cast<QToolButton*>(tool), &QToolButton::clicked, this,
                [this] { actions_.openHomebrew(); });
        else
            tool->setEnabled(false);
        rows->addWidget(tool);
    }
    for (const auto& command : commands_)
        if (command.value == managePlaceholderValue)
            addGroup(command);
    rows->addStretch(1);
    // The row that was clicked may be the one asking: the old rows go once its click is over.
    if (QWidget* old = list_->takeWidget())
        old->deleteLater();
    // setWidget() deletes at once any widget it replaces, which is why the old one was taken out
    // first.
    list_->setWidget(content);
    // The height follows the rows just made, then adjustSize() lets the popup grow or shrink
    // around the list.
    list_->setFixedHeight(listHeight());
    adjustSize();
}

} // namespace deze::startmenu
