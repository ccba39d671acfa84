/*
 * Builds the Homebrew page as one widget and turns its buttons, lists and menu into console
 * commands. No command is run here: the paths that produce one end in `stage`, which sets it as
 * the console's pending command. `DezeHomebrew` supplies packages and presence checks; its signals
 * refill the two lists or call `refresh`, which works out labels, tooltips and enabled states anew
 * from current values. A selection is kept as a package id and looked up in the current list when
 * needed, so it survives a refill. `refresh` touches widgets from several builders, so it must not
 * run before the constructor has made them all.
 */
#include "tools/homebrew/views/DezeHomebrewView.h"

#include "appearance/views/HelpButton.h"
#include "shell/views/StatusPaintNote.h"
#include "tools/ToolsLog.h"
#include "tools/console/views/ConsoleGlyphs.h"
#include "tools/console/views/DezeConsoleOutput.h"
#include "tools/console/views/DezeConsolePendingBar.h"
#include "tools/homebrew/DezeBrewCommandStore.h"
#include "tools/homebrew/views/DezeBrewCommandEditor.h"
#include "tools/homebrew/views/HomebrewStyle.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::tools {

namespace {

// Width that `layOutMaintenance` reckons for one column. It decides how many columns there are,
// not how wide a button is.
constexpr int minimumCellWidth = 200;

// A group box whose title carries a symbol; its content goes into `content`.
QGroupBox* groupBox(
    const QString& glyph, const QString& title, const QString& name, QWidget* parent, QVBoxLayout*& content)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(name);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(6);
    auto* heading = new SymbolLabel(glyph, title, TextStyle::Headline, box);
    column->addWidget(heading);
    // `content` is purely an output: whatever the caller passed is overwritten. The box's layout
    // owns the new one, and the stretch of 1 gives it the height the heading leaves.
    content = new QVBoxLayout;
    content->setSpacing(6);
    column->addLayout(content, 1);
    return box;
}

// A list with a hint centred over it while it has no rows.
class HintedList final : public QListWidget {
public:
    HintedList(const QString& hint, QWidget* parent) : QListWidget(parent)
    {
        // A child of the viewport rather than of the list, so the hint covers the row area and not
        // the scroll bars.
        hint_ = new QLabel(hint, viewport());
        hint_->setObjectName(u"emptyHint"_s);
        hint_->setAlignment(Qt::AlignCenter);
        hint_->setFont(styledFont(*hint_, TextStyle::Callout));
        QPalette p = hint_->palette();
        p.setColor(QPalette::WindowText, secondaryColor(*hint_));
        hint_->setPalette(p);
        // Without this the label would swallow clicks meant for the list under it.
        hint_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The list does not watch its own row count, so whoever adds or removes rows must call this
    // afterwards, as `fillList` does.
    void updateHint() { hint_->setVisible(count() == 0); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        // The base class goes first because its layout can change the viewport, whose rectangle
        // the hint then copies.
        QListWidget::resizeEvent(event);
        hint_->setGeometry(viewport()->rect());
    }

private:
    QLabel* hint_ = nullptr;
};

QWidget* packageRow(const DezeHomebrew::Package& package)
{
    // Made without a parent: `fillList` hands the row to `setItemWidget`, which gives it to the
    // list.
    auto* row = new QWidget;
    row->setObjectName(u"row:"_s + package.id());
    shell::notePaintsOf(*row, lcTools());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 1, 6, 1);
    auto* symbol = new QLabel(row);
    symbol->setFixedWidth(18);
    symbol->setPixmap(consoleGlyph(package.cask ? u"macwindow" : u"terminal", *row).pixmap(14, 14));
    layout->addWidget(symbol);
    layout->addWidget(new QLabel(package.name, row), 1);
    auto* kind = new QLabel(package.cask ? u"App (Cask)"_s : u"Formula"_s, row);
    kind->setFont(styledFont(*kind, TextStyle::Caption));
    QPalette p = kind->palette();
    p.setColor(QPalette::WindowText, secondaryColor(*kind));
    kind->setPalette(p);
    layout->addWidget(kind);
    return row;
}

// Turns a remembered id back into a package by searching the current list. The result is empty
// when nothing was ever selected and also when the remembered package is no longer listed, so
// callers need only one test.
std::optional<DezeHomebrew::Package> packageWithId(
    const QList<DezeHomebrew::Package>& list, const std::optional<QString>& id)
{
    if (!id)
        return std::nullopt;
    for (const auto& package : list)
        if (package.id() == *id)
            return package;
    return std::nullopt;
}

// True when the text holds nothing but spaces and tabs. Empty text counts as blank, since the loop
// meets no character that fails: "" and " \t" give true, " a" gives false.
bool horizontallyBlank(const QString& text)
{
    for (const QChar c : text)
        if (c != u' ' && c != u'\t')
            return false;
    return true;
}

} // namespace

// Members are initialised in the order the class declares them, so `s_` must be declared before
// `homebrew_` and `console_`: both are read from it after `services` has been moved in.
DezeHomebrewView::DezeHomebrewView(Services services, QWidget* parent)
    : QWidget(parent), s_(std::move(services)), homebrew_(s_.homebrew), console_(s_.homebrew.console())
{
    setObjectName(u"homebrewView"_s);
    setMinimumSize(880, 620);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 18);
    column->setSpacing(12);
    // The header reaches the edges; everything under it keeps 18 from them.
    column->addWidget(buildHeader());
    auto* body = new QVBoxLayout;
    body->setContentsMargins(18, 0, 18, 0);
    body->setSpacing(12);
    body->addWidget(buildMaintenance());
    // The fixed height keeps the two package boxes from growing with the window. Extra height goes
    // to the Output box, the one item in `body` with a stretch.
    auto* packages = new QWidget(this);
    packages->setObjectName(u"packageBoxes"_s);
    packages->setFixedHeight(230);
    auto* pair = new QHBoxLayout(packages);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->setSpacing(12);
    pair->addWidget(buildFindAndInstall(), 1, Qt::AlignTop);
    pair->addWidget(buildInstalled(), 1, Qt::AlignTop);
    body->addWidget(packages);
    body->addWidget(new DezeConsolePendingBar(console_, this));
    QVBoxLayout* output = nullptr;
    auto* outputBox = groupBox(u"terminal"_s, u"Output"_s, u"outputBox"_s, this, output);
    output->addWidget(new DezeConsoleOutput(console_, outputBox));
    body->addWidget(outputBox, 1);
    column->addLayout(body, 1);

    // `refresh` is enough when only presence or the running state changes. A new package list
    // needs `fillList`, which ends in `refresh` itself.
    connect(&homebrew_, &DezeHomebrew::statusRevisionChanged, this, &DezeHomebrewView::refresh);
    connect(&homebrew_, &DezeHomebrew::searchResultsChanged, this,
        [this] { fillList(searchList_, homebrew_.searchResults(), selectedSearch_); });
    connect(&homebrew_, &DezeHomebrew::installedChanged, this,
        [this] { fillList(installedList_, homebrew_.installed(), selectedInstalled_); });
    connect(&console_, &DezeCommandConsole::runningChanged, this, &DezeHomebrewView::refresh);
    // The signals report only later changes, so what the model already holds is shown once by
    // hand. This has to follow the builders, because `fillList` calls `refresh`, which reads the
    // query field, both lists' buttons and the command menu.
    fillList(searchList_, homebrew_.searchResults(), selectedSearch_);
    fillList(installedList_, homebrew_.installed(), selectedInstalled_);
    refresh();
}

// Makes a button for a command that is built anew at each use. `command` is called once here for
// glyph and title, then again on each click and in each `refresh`, so the script and tooltip
// follow the current state while the title stays as first read. `needsHomebrew` and `allowed` are
// stored for `refresh`; an empty `allowed` sets no extra condition.
QPushButton* DezeHomebrewView::commandButton(std::function<DezeConsoleCommand()> command, bool needsHomebrew,
    QWidget* parent, std::function<bool()> allowed)
{
    const DezeConsoleCommand now = command();
    auto* button = symbolButton(now.glyph, now.title, parent);
    button->setObjectName(u"command:"_s + now.title);
    // In a dialog, Return can press an auto-default button. Turned off, Return in the search field
    // is left to `stageSearch`.
    button->setAutoDefault(false);
    shell::notePaintsOf(*button, lcTools());
    // The lambda takes its own copy of `command`, so this must come before the move below; after
    // it, the copy would be empty and a click would throw.
    connect(button, &QPushButton::clicked, this, [this, command] { stage(command()); });
    commandButtons_.push_back({ button, std::move(command), needsHomebrew, std::move(allowed) });
    return button;
}

QWidget* DezeHomebrewView::buildHeader()
{
    // `title` and `band` start without a parent and are handed to `s_.header` at the end, which
    // returns the finished header widget.
    auto* title = new QWidget;
    auto* titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(14);
    auto* name = new SymbolLabel(u"mug"_s, u"Homebrew"_s, TextStyle::Title2, title);
    name->setSemibold();
    titleRow->addWidget(name);
    titleRow->addWidget(new appearance::HelpButton(u"macOS Tweaks & Homebrew"_s, s_.requests, title));
    titleRow->addStretch(1);
    // Both status labels start empty; the `refresh` at the end of the constructor fills them for
    // the first time.
    toolsStatus_ = new SymbolLabel(QString(), QString(), TextStyle::Callout, title);
    toolsStatus_->setObjectName(u"commandLineToolsStatus"_s);
    brewStatus_ = new SymbolLabel(QString(), QString(), TextStyle::Callout, title);
    brewStatus_->setObjectName(u"homebrewStatus"_s);
    titleRow->addWidget(toolsStatus_);
    titleRow->addWidget(brewStatus_);
    auto* refreshButton = symbolButton(u"arrow.clockwise"_s, u"Refresh"_s, title);
    refreshButton->setObjectName(u"refresh"_s);
    refreshButton->setAutoDefault(false);
    refreshButton->setToolTip(u"Checks for the tools and Homebrew on disk; runs no command"_s);
    connect(refreshButton, &QPushButton::clicked, this, [this] { homebrew_.raiseStatusRevision(); });
    titleRow->addWidget(refreshButton);

    auto* band = new QWidget;
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(0, 0, 0, 0);
    bandRow->setSpacing(8);
    bandRow->addWidget(commandButton([this] { return homebrew_.installPrerequisitesCommand(); }, false, band,
        [this] { return !homebrew_.commandLineToolsPresent(); }));
    // Apple's tools only: Linux's prerequisites are the system's own packages.
    auto* removeTools = commandButton([] { return DezeHomebrew::removeCommandLineToolsCommand(); }, false,
        band, [this] { return homebrew_.prerequisitesRemovable() && homebrew_.commandLineToolsPresent(); });
    bandRow->addWidget(removeTools);
    // Kept so that `refresh` can tell this button from the other command buttons and give it a
    // different tooltip where the prerequisites cannot be removed.
    removeTools_ = removeTools;
    auto* divider = new QFrame(band);
    divider->setFrameShape(QFrame::VLine);
    divider->setFixedHeight(18);
    bandRow->addWidget(divider);
    // The two Homebrew buttons are gated differently: installing needs `homebrewPresent()` to be
    // false, while uninstalling passes true for `needsHomebrew` and so needs a known brew path.
    bandRow->addWidget(commandButton([] { return DezeHomebrew::installHomebrewCommand(); }, false, band,
        [this] { return !homebrew_.homebrewPresent(); }));
    bandRow->addWidget(commandButton([] { return DezeHomebrew::uninstallHomebrewCommand(); }, true, band));
    bandRow->addStretch(1);
    auto* editor = symbolButton(u"terminal"_s, u"Terminal Command Editor"_s, band);
    editor->setObjectName(u"terminalCommandEditor"_s);
    editor->setAutoDefault(false);
    shell::notePaintsOf(*editor, lcTools());
    connect(editor, &QPushButton::clicked, this, [this] { openCommandEditor(allPackagesKey); });
    bandRow->addWidget(editor);

    return s_.header(title, band, this);
}

QWidget* DezeHomebrewView::buildMaintenance()
{
    QVBoxLayout* content = nullptr;
    auto* box = groupBox(u"gearshape.2"_s, u"Maintenance"_s, u"maintenanceBox"_s, this, content);
    maintenanceGrid_ = new QGridLayout;
    maintenanceGrid_->setContentsMargins(4, 4, 4, 4);
    maintenanceGrid_->setVerticalSpacing(6);
    content->addLayout(maintenanceGrid_);
    const auto& c = homebrew_.catalogue();
    // The order here is the reading order of the grid. The lambdas outlive this function and go on
    // using `c`, so the catalogue it refers to must live as long as the view.
    const std::function<DezeConsoleCommand()> cells[] = {
        [this] { return homebrew_.versionCommand(); },
        [&c] { return c.updateCommand(); },
        [&c] { return c.upgradeAllCommand(); },
        [&c] { return c.outdatedCommand(); },
        [&c] { return c.doctorCommand(); },
        [&c] { return c.cleanupCommand(); },
        [&c] { return c.autoremoveCommand(); },
        [&c] { return c.leavesCommand(); },
        [this] { return homebrew_.servicesCommand(); },
        [this] { return homebrew_.configCommand(); },
        [&c] { return c.analyticsOffCommand(); },
    };
    // Each button passes true for `needsHomebrew`, so the whole grid is disabled while no brew
    // path is known.
    for (const auto& cell : cells)
        maintenance_.push_back(commandButton(cell, true, box));
    // The buttons are in no layout until this call; it also has to come after the loop, because it
    // places only what `maintenance_` holds.
    layOutMaintenance();
    return box;
}

void DezeHomebrewView::layOutMaintenance()
{
    // As many columns of at least 200 as fit.
    const int available = std::max(minimumCellWidth, width() - 2 * 18 - 16);
    // The integer division drops a column that would not fit whole. At the minimum width of 880,
    // 880 - 36 - 16 leaves 828, and 828 / 200 gives 4 columns, so the 11 buttons take rows of 4, 4
    // and 3. From a width of 1052 on, 1000 / 200 gives 5.
    const int columns = std::max(1, available / minimumCellWidth);
    // Resize events come in quick succession while a window is dragged, and most leave the count
    // as it was. The stored count must start at a value no width yields, that is below 1, or the
    // first call would place nothing.
    if (columns == maintenanceColumns_)
        return;
    maintenanceColumns_ = columns;
    // Each button leaves its old cell before it gets a new one. On the first call there is none to
    // leave, and `removeWidget` does nothing.
    for (auto* button : maintenance_)
        maintenanceGrid_->removeWidget(button);
    // Fills row by row: with 4 columns, index 5 lands in row 5 / 4 = 1, column 5 % 4 = 1.
    for (int i = 0; i < static_cast<int>(maintenance_.size()); ++i)
        maintenanceGrid_->addWidget(
            maintenance_[static_cast<std::size_t>(i)], i / columns, i % columns, Qt::AlignLeft);
    for (int column = 0; column < columns; ++column)
        maintenanceGrid_->setColumnStretch(column, 1);
}

void DezeHomebrewView::resizeEvent(QResizeEvent* event)
{
    // By the time this event arrives `width()` already gives the new size, which is what the
    // column count is worked out from.
    QWidget::resizeEvent(event);
    layOutMaintenance();
}

QWidget* DezeHomebrewView::buildFindAndInstall()
{
    QVBoxLayout* content = nullptr;
    auto* box = groupBox(u"magnifyingglass"_s, u"Find & Install"_s, u"findBox"_s, this, content);
    auto* row = new QHBoxLayout;
    query_ = new QLineEdit(box);
    query_->setObjectName(u"query"_s);
    query_->setPlaceholderText(u"Package or app name"_s);
    // Return and the Search button share one slot. Return also arrives while the button is
    // disabled, so `stageSearch` checks the conditions itself.
    connect(query_, &QLineEdit::returnPressed, this, &DezeHomebrewView::stageSearch);
    connect(query_, &QLineEdit::textChanged, this, &DezeHomebrewView::refresh);
    row->addWidget(query_, 1);
    search_ = symbolButton(u"magnifyingglass"_s, u"Search"_s, box);
    search_->setObjectName(u"search"_s);
    search_->setAutoDefault(false);
    connect(search_, &QPushButton::clicked, this, &DezeHomebrewView::stageSearch);
    row->addWidget(search_);
    content->addLayout(row);

    searchList_ = new HintedList(u"Search to list packages."_s, box);
    searchList_->setObjectName(u"searchResults"_s);
    connect(searchList_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // With no current item the last id is kept rather than cleared, so the package can be
        // selected again if a later result lists it.
        if (item)
            selectedSearch_ = item->data(Qt::UserRole).toString();
        refresh();
    });
    content->addWidget(searchList_, 1);

    auto* actions = new QHBoxLayout;
    const std::pair<BrewPackageCommand, QString> buttons[] = {
        { &BrewCatalogue::installCommand, u"Install"_s },
        { &BrewCatalogue::infoCommand, u"Info"_s },
    };
    for (const auto& [action, title] : buttons) {
        // Called with an empty name only to read the glyph; this command is never staged. The real
        // one is built on the click, from the package selected at that moment.
        const DezeConsoleCommand shape = (homebrew_.catalogue().*action)(QString(), false);
        auto* button = symbolButton(shape.glyph, title, box);
        button->setObjectName(u"search:"_s + title);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this,
            [this, action] { stagePackageAction(selectedSearch(), action); });
        searchActions_.push_back(button);
        actions->addWidget(button);
    }
    actions->addStretch(1);
    content->addLayout(actions);
    return box;
}

QWidget* DezeHomebrewView::buildInstalled()
{
    QVBoxLayout* content = nullptr;
    auto* box = groupBox(u"shippingbox"_s, u"Installed"_s, u"installedBox"_s, this, content);
    auto* row = new QHBoxLayout;
    // The lambda below keeps using this reference after the function returns, so the catalogue
    // must outlive the button.
    const BrewCatalogue& catalogue = homebrew_.catalogue();
    row->addWidget(commandButton([&catalogue] { return catalogue.listInstalledCommand(); }, true, box));
    row->addStretch(1);
    content->addLayout(row);

    installedList_ = new HintedList(u"List Installed to show packages."_s, box);
    installedList_->setObjectName(u"installedPackages"_s);
    connect(installedList_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // As in the search list, losing the current item does not forget the id.
        // `selectedInstalled` still returns nothing if that package has left the list.
        if (item)
            selectedInstalled_ = item->data(Qt::UserRole).toString();
        refresh();
    });
    content->addWidget(installedList_, 1);

    auto* actions = new QHBoxLayout;
    const std::pair<BrewPackageCommand, QString> buttons[] = {
        { &BrewCatalogue::uninstallCommand, u"Uninstall"_s },
        { &BrewCatalogue::upgradeCommand, u"Upgrade"_s },
        { &BrewCatalogue::reinstallCommand, u"Reinstall"_s },
        { &BrewCatalogue::infoCommand, u"Info"_s },
    };
    for (const auto& [action, title] : buttons) {
        const DezeConsoleCommand shape = (catalogue.*action)(QString(), false);
        auto* button = symbolButton(shape.glyph, title, box);
        button->setObjectName(u"installed:"_s + title);
        button->setAutoDefault(false);
        shell::notePaintsOf(*button, lcTools());
        connect(button, &QPushButton::clicked, this,
            [this, action] { stagePackageAction(selectedInstalled(), action); });
        installedActions_.push_back(button);
        actions->addWidget(button);
    }
    commandMenu_ = new QToolButton(box);
    commandMenu_->setObjectName(u"commandMenu"_s);
    shell::notePaintsOf(*commandMenu_, lcTools());
    commandMenu_->setText(u"Command"_s);
    commandMenu_->setIcon(consoleGlyph(u"chevron.left.forwardslash.chevron.right", *commandMenu_));
    commandMenu_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    commandMenu_->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(commandMenu_);
    // The menu is filled just before it opens, so it shows the current selection and the commands
    // stored at that moment; no signal has to keep it up to date.
    connect(menu, &QMenu::aboutToShow, this, &DezeHomebrewView::fillCommandMenu);
    commandMenu_->setMenu(menu);
    actions->addWidget(commandMenu_);
    actions->addStretch(1);
    content->addLayout(actions);
    return box;
}

// Replaces the rows of one list while keeping its scroll position and selection. `selected` is the
// view's own remembered id, passed by reference. Used for both lists, from the constructor and
// whenever the model reports new packages.
void DezeHomebrewView::fillList(
    QListWidget* list, const QList<DezeHomebrew::Package>& packages, const std::optional<QString>& selected)
{
    // Filled anew, the list stays where the user left it.
    const int scrolled = list->verticalScrollBar()->value();
    {
        // Clearing and selecting would otherwise emit `currentItemChanged` for a half-filled list,
        // and its handler would write the very member `selected` refers to and call `refresh` for
        // each step. One `refresh` at the end replaces them.
        const QSignalBlocker quiet(list);
        takeRowWidgets(*list);
        list->clear();
        for (const auto& package : packages) {
            auto* item = new QListWidgetItem(list);
            item->setData(Qt::UserRole, package.id());
            QWidget* row = packageRow(package);
            // The item has no text of its own, so without this hint its height would not follow
            // the widget shown in it.
            item->setSizeHint(row->sizeHint());
            list->setItemWidget(item, row);
            // The same package stays selected while it is listed.
            if (selected && *selected == package.id() && !list->currentItem())
                list->setCurrentItem(item);
        }
    }
    // The scroll bar limits a value to its range, and the range fits the new rows only after a
    // layout. Restoring the position before this could cut it short; if the list is now shorter,
    // the value stops at the new maximum.
    list->doItemsLayout();
    list->verticalScrollBar()->setValue(scrolled);
    // The cast is unchecked, so only a `HintedList` may be passed in; both lists are created as
    // one.
    static_cast<HintedList*>(list)->updateHint();
    refresh();
}

DezeBrewCommandEditor* DezeHomebrewView::commandEditor() const
{
    return editor_.data();
}

// Looks the id up at each call instead of keeping a package, so a refill can't leave an outdated
// copy behind. `selectedInstalled` does the same for the other list.
std::optional<DezeHomebrew::Package> DezeHomebrewView::selectedSearch() const
{
    return packageWithId(homebrew_.searchResults(), selectedSearch_);
}

std::optional<DezeHomebrew::Package> DezeHomebrewView::selectedInstalled() const
{
    return packageWithId(homebrew_.installed(), selectedInstalled_);
}

void DezeHomebrewView::stage(const DezeConsoleCommand& command)
{
    console_.setPending(command);
}

// Does nothing for blank text, while a command runs or without Homebrew. The text is trimmed
// before it is passed on, so "  wget " searches for "wget".
void DezeHomebrewView::stageSearch()
{
    const QString text = query_->text().trimmed();
    if (text.isEmpty() || console_.isRunning() || !homebrew_.homebrewPresent())
        return;
    stage(homebrew_.catalogue().searchCommand(text));
}

// `action` is a pointer to one of the catalogue's member functions, which lets a single method
// serve the buttons of both lists. Without a package nothing is staged and the pending command
// stays as it was.
void DezeHomebrewView::stagePackageAction(
    const std::optional<DezeHomebrew::Package>& package, BrewPackageCommand action)
{
    if (package)
        stage((homebrew_.catalogue().*action)(package->name, package->cask));
}

// Gives the titles `fillCommandMenu` would show, with "-" for the separator. The two methods build
// their entries separately, so a change to one needs the same change in the other.
QStringList DezeHomebrewView::commandMenuTitles() const
{
    QStringList titles;
    if (const auto package = selectedInstalled()) {
        const BrewCommandList commands = s_.brewCommands.commandsForPackage(package->name);
        for (const auto& command : commands)
            titles << command.title;
        if (commands.isEmpty())
            titles << u"No commands for "_s + package->name;
    }
    titles << u"-"_s << u"Edit Commands\u2026"_s;
    return titles;
}

void DezeHomebrewView::fillCommandMenu()
{
    QMenu* menu = commandMenu_->menu();
    // Removes the entries of the previous opening, which would otherwise pile up; the menu deletes
    // the actions it owns.
    menu->clear();
    if (const auto package = selectedInstalled()) {
        const BrewCommandList commands = s_.brewCommands.commandsForPackage(package->name);
        // `command` and the name are copied into the lambda, since the list and the package are
        // local and gone by the time an entry is chosen.
        for (const auto& command : commands)
            menu->addAction(command.title, this, [this, command, name = package->name] {
                stage(DezeBrewCommandStore::consoleCommandForPackage(command, name));
            });
        if (commands.isEmpty())
            menu->addAction(u"No commands for "_s + package->name);
    }
    menu->addSeparator();
    menu->addAction(u"Edit Commands\u2026"_s, this, [this] {
        // Asked again on the click. With no installed package selected, the editor opens on the
        // commands for all packages.
        const auto package = selectedInstalled();
        openCommandEditor(package ? package->name : allPackagesKey);
    });
}

// Opens the editor for one package name or for `allPackagesKey`. An editor still open is closed
// first, so `editor_` refers to one at a time. The names are taken from the installed list now; a
// later change to that list does not reach the open editor from here.
void DezeHomebrewView::openCommandEditor(const QString& key)
{
    commandEditorTarget_ = key;
    closeCommandEditor();
    QStringList names;
    for (const auto& package : homebrew_.installed())
        names << package.name;
    editor_ = new DezeBrewCommandEditor(s_.brewCommands, names, commandEditorTarget_,
        { .listInstalled =
                [this] {
                    closeCommandEditor();
                    // Even while another command runs: staging runs nothing.
                    stage(homebrew_.catalogue().listInstalledCommand());
                },
            .close = [this] { closeCommandEditor(); },
            .administratorPrompt = console_.administratorPromptText() },
        window());
    // `open` returns at once and makes the dialog modal to its window, so what happens next comes
    // back through the callbacks above.
    editor_->open();
}

void DezeHomebrewView::closeCommandEditor()
{
    // `editor_` is cleared first, so a second call finds nothing to do and `commandEditor` returns
    // null at once. The editor's own callbacks lead here, so it is hidden now but deleted only
    // from the event loop; deleting it directly would destroy the callback while it is still
    // running.
    if (DezeBrewCommandEditor* editor = editor_.data()) {
        editor_ = nullptr;
        editor->hide();
        editor->deleteLater();
    }
}

// The single place that decides what is enabled. It works everything out from the current state
// and keeps nothing between calls, so it may be called at any time after construction and as often
// as needed.
void DezeHomebrewView::refresh()
{
    const bool running = console_.isRunning();
    const auto brew = homebrew_.catalogue().brewPath();
    const bool tools = homebrew_.commandLineToolsPresent();
    const QColor green(52, 199, 89);
    // An absent part gets the suffix, as in "Homebrew: Not Installed"; a present one shows the
    // name as passed, which for Homebrew includes its path.
    const auto status = [this, &green](SymbolLabel* label, const QString& name, bool present) {
        label->set(present ? u"checkmark.circle.fill"_s : u"xmark.circle"_s,
            present ? name : name + u": Not Installed"_s);
        label->setColor(present ? green : secondaryColor(*this));
    };
    status(toolsStatus_, homebrew_.prerequisitesName(), tools);
    status(brewStatus_, brew ? u"Homebrew: "_s + *brew : u"Homebrew"_s, brew.has_value());

    for (const auto& entry : commandButtons_) {
        const DezeConsoleCommand command = entry.command();
        // The script is shown only when the command has no note. The next check can still replace
        // either text, so it has to come second.
        entry.button->setToolTip(command.note.isEmpty() ? command.script : command.note);
        if (entry.button == removeTools_ && !homebrew_.prerequisitesRemovable())
            entry.button->setToolTip(
                u"macOS only: the prerequisites here are packages of the system, removed with its package manager."_s);
        // All three conditions must hold. A button made with `needsHomebrew` false and no
        // `allowed` would depend on the running state alone.
        entry.button->setEnabled(
            !running && (!entry.needsHomebrew || brew) && (!entry.allowed || entry.allowed()));
    }
    // Runs on each change of the text, so the button follows the typing.
    search_->setEnabled(!running && brew && !horizontallyBlank(query_->text()));
    const bool searchSelected = selectedSearch().has_value();
    for (auto* button : searchActions_)
        button->setEnabled(!running && searchSelected);
    // Reads the id through the current list, so these buttons turn off when the selected package
    // disappears from it, even though the id is still remembered.
    const bool installedSelected = selectedInstalled().has_value();
    for (auto* button : installedActions_)
        button->setEnabled(!running && installedSelected);
    // Needs no selection, because the menu offers the command editor even when no package is
    // chosen.
    commandMenu_->setEnabled(!running);
}

} // namespace deze::tools
