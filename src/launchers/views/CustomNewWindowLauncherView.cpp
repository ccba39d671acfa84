/*
 * Builds the editor in which the user picks an application, sets up how a new window of it is
 * opened, and saves that as a launcher. The state being edited lives in setup_, not in the
 * widgets: a handler changes setup_ and then calls showSetup, which brings the widgets in line.
 * The list of saved launchers is separate; it is rebuilt from the model whenever that setting
 * changes. The application's inspection, adding and removing go through the launchers service.
 */
#include "launchers/views/CustomNewWindowLauncherView.h"

#include "appearance/Glyphs.h"
#include "appearance/IconImages.h"
#include "launchers/CustomLaunchers.h"
#include "launchers/LaunchersLog.h"
#include "launchers/views/EditorParts.h"
#include "model/AppModel.h"
#include "platform/SystemInfo.h"
#include "shell/FileDialogs.h"
#include "shell/views/StatusPaintNote.h"
#include "shell/views/SunkenLine.h"
#include "tracking/icons/AppIcons.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace deze::launchers {

using editor::scaled;

namespace {

// A wrapping text in the placeholder colour.
QLabel* secondary(const QString& text, double factor, QWidget* parent)
{
    // The parent may be null, as for the notes in the setup box, which labelledRow then adopts.
    QLabel* label = editor::secondaryLabel(text, factor, parent);
    label->setWordWrap(true);
    return label;
}

// A row of the setup box: its label 125 wide, then the control.
QWidget* labelledRow(const QString& label, QWidget* control, QWidget* parent, QLabel* note = nullptr)
{
    auto* row = new QWidget(parent);
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // No spacing is set here, so once this layout is added to the column it takes over the
    // column's 4.
    auto* line = new QHBoxLayout;
    auto* text = new QLabel(label, row);
    text->setFixedWidth(125);
    line->addWidget(text);
    line->addWidget(control, 1);
    column->addLayout(line);
    if (note) {
        // Adopting the note gives it an owner, since it may have been made without a parent.
        note->setParent(row);
        // Indents the note so that it starts below the control, not below the label: 125 for the
        // label plus the inherited spacing of 4 makes 129. The line has to be in the column by
        // now, because a layout without a parent has no spacing to inherit.
        note->setContentsMargins(125 + line->spacing(), 0, 0, 0);
        column->addWidget(note);
    }
    return row;
}

// The system's fixed-width font at the size of the given one, so that command fields match the
// height of the other fields.
QFont monospaced(const QFont& like)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(like.pointSizeF());
    return font;
}

} // namespace

CustomNewWindowLauncherView::CustomNewWindowLauncherView(
    Services services, std::function<void()> close, QWidget* parent)
    : QWidget(parent), services_(services), close_(std::move(close))
{
    setObjectName(u"customNewWindowLauncherView"_s);
    const bool appleScript = services_.model.desktopOffers(platform::DesktopFeature::MacCommands);
    // Set before the widgets are made: buildSetupBox reads it for labels and placeholders, and the
    // saved list for its summaries.
    setup_.appleScript = appleScript;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);

    auto* header = new QHBoxLayout;
    auto* xmark = new QToolButton(content);
    xmark->setObjectName(u"closeGlyph"_s);
    xmark->setAutoRaise(true);
    // Colour and pixel ratio are read once, here; the icon is drawn for the values in force while
    // the view is being built.
    xmark->setIcon(appearance::Glyphs::icon(u"xmark", 13, appearance::GlyphWeight::Regular,
        palette().color(QPalette::WindowText), devicePixelRatioF()));
    connect(xmark, &QToolButton::clicked, this, [this] { close_(); });
    header->addWidget(xmark);
    auto* title = new QLabel(u"Add/Remove Custom Launcher"_s, content);
    title->setFont(scaled(title->font(), 1.55, true));
    header->addWidget(title);
    header->addStretch(1);
    auto* done = new QPushButton(u"Done"_s, content);
    done->setObjectName(u"doneButton"_s);
    connect(done, &QPushButton::clicked, this, [this] { close_(); });
    header->addWidget(done);
    column->addLayout(header);

    column->addWidget(secondary(appleScript
            ? u"Add a customer launcher to open a \"New Page\" or \"New Instance\" of an application instead of allowing MacOS to reuse the same window every time. This will be saved as an app icon in Quickly Launch. When you select an application to add, Deze will attempt to find any supported Applescript commands for the application for example New Spreadsheet, New Window, New Tab, etc... You also have the option to use other methods or custom app switches or command at load (example terminal app /whatever)."_s
            : u"Add a custom launcher to open a \"New Page\" or \"New Instance\" of an application instead of letting it reuse the same window every time. It is saved as an icon in Quickly Launch. When you choose an application, Deze lists the actions of its desktop entry, for example New Window or New Private Window. You can also use the other methods, or a command with switches of your own (for example a terminal with /whatever)."_s,
        0.92, content));

    auto* appRow = new QHBoxLayout;
    auto* add = new QPushButton(u"Add Application…"_s, content);
    add->setObjectName(u"addApplication"_s);
    shell::notePaintsOf(*add, lcLaunchers(), u"customLauncher:addApplication"_s);
    // The start folder is asked for at the click, not while the view is built.
    connect(add, &QPushButton::clicked, this,
        [this] { chooseApplication(services_.launchers.systemApplicationsFolder()); });
    auto* users = new QPushButton(appleScript ? u"Add /Users"_s : u"Add User Apps"_s, content);
    users->setObjectName(u"addUserApplication"_s);
    connect(users, &QPushButton::clicked, this,
        [this] { chooseApplication(services_.launchers.userApplicationsFolder()); });
    quickPicks_ = new QToolButton(content);
    quickPicks_->setObjectName(u"quickPicks"_s);
    quickPicks_->setText(appleScript ? u"MacOS App"_s : u"Installed App"_s);
    quickPicks_->setPopupMode(QToolButton::InstantPopup);
    // The menu is left empty here, since its entries are made just before it is shown.
    auto* picks = new QMenu(quickPicks_);
    quickPicks_->setMenu(picks);
    // Read again each time it opens.
    connect(picks, &QMenu::aboutToShow, this, &CustomNewWindowLauncherView::fillQuickPicks);
    appRow->addWidget(add);
    appRow->addWidget(users);
    appRow->addWidget(quickPicks_);
    appIcon_ = new QLabel(content);
    // A fixed size keeps the row steady when an application has no icon.
    appIcon_->setFixedSize(28, 28);
    appRow->addWidget(appIcon_);
    auto* nameColumn = new QVBoxLayout;
    nameColumn->setSpacing(1);
    appName_ = new QLabel(content);
    appName_->setObjectName(u"applicationName"_s);
    appName_->setFont(scaled(appName_->font(), 1.0, true));
    appIdentifier_ = secondary({}, 0.85, content);
    appIdentifier_->setObjectName(u"applicationIdentifier"_s);
    // Undoes the wrapping that secondary switches on, so that a long identifier stays on one line.
    appIdentifier_->setWordWrap(false);
    nameColumn->addWidget(appName_);
    nameColumn->addWidget(appIdentifier_);
    appRow->addLayout(nameColumn);
    appRow->addStretch(1);
    column->addLayout(appRow);

    buildSetupBox(column);

    auto* savedBox = new QGroupBox(u"Saved Custom Launchers"_s, content);
    savedBox->setObjectName(u"savedLaunchers"_s);
    auto* savedScroll = new QScrollArea(savedBox);
    savedScroll->setWidgetResizable(true);
    savedScroll->setFrameShape(QFrame::NoFrame);
    // The list scrolls within its own 150 pixels, so many saved launchers do not push the status
    // line far down.
    savedScroll->setMaximumHeight(150);
    auto* savedContent = new QWidget(savedScroll);
    // Kept as a member because showSavedLaunchers empties and refills this layout; the widget it
    // belongs to is the parent of the rows.
    savedList_ = new QVBoxLayout(savedContent);
    savedList_->setContentsMargins(8, 8, 8, 8);
    savedList_->setSpacing(6);
    savedScroll->setWidget(savedContent);
    auto* savedLayout = new QVBoxLayout(savedBox);
    savedLayout->setContentsMargins(0, 0, 0, 0);
    savedLayout->addWidget(savedScroll);
    column->addWidget(savedBox);

    status_ = secondary({}, 0.85, content);
    status_->setObjectName(u"statusLine"_s);
    column->addWidget(status_);
    column->addStretch(1);

    // With this callback, saving and removing need not redraw the list themselves. The view is
    // passed along as the receiver.
    services_.model.onChange(setting::customNewWindowLaunchers, this, [this] { showSavedLaunchers(); });
    // Both calls touch widgets made above, so they come last. With no application chosen yet, the
    // first one hides the setup box.
    showSetup();
    showSavedLaunchers();
}

// Makes the widgets and their connections but fills in no values; showSetup does that. It is
// called once, from the constructor, and showSetup relies on each member set here.
void CustomNewWindowLauncherView::buildSetupBox(QVBoxLayout* into)
{
    setupBox_ = new QGroupBox(u"New Window Setup"_s, this);
    setupBox_->setObjectName(u"newWindowSetup"_s);
    auto* box = new QVBoxLayout(setupBox_);
    box->setContentsMargins(8, 8, 8, 8);
    box->setSpacing(10);

    name_ = new QLineEdit(setupBox_);
    name_->setObjectName(u"launcherName"_s);
    name_->setPlaceholderText(u"Launcher name"_s);
    // textEdited is sent for the user's typing but not for setText, so showSetup can write to the
    // field without coming back here. The other fields below rely on the same rule.
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
        setup_.launcherName = text;
        showSetup();
    });
    box->addWidget(labelledRow(u"Name"_s, name_, setupBox_));

    method_ = new QComboBox(setupBox_);
    method_->setObjectName(u"method"_s);
    // activated is sent when the user picks an entry, not when the list is refilled by code. The
    // tag stored with the entry is what counts; the label is for display.
    connect(method_, &QComboBox::activated, this, [this](int index) {
        setup_.selectMethod(method_->itemData(index).toString());
        showSetup();
    });
    box->addWidget(labelledRow(u"Method"_s, method_, setupBox_));

    appleScript_ = new QLineEdit(setupBox_);
    appleScript_->setObjectName(u"appleScriptCommand"_s);
    appleScript_->setFont(monospaced(appleScript_->font()));
    appleScript_->setPlaceholderText(
        setup_.appleScript ? u"Example: make new document"_s : u"Example: New Window"_s);
    connect(appleScript_, &QLineEdit::textEdited, this, [this](const QString& text) {
        setup_.appleScriptCommand = text;
        showSetup();
    });
    // The whole row is kept, not just the field, so that label and field are shown and hidden
    // together. The same goes for the two rows below.
    appleScriptRow_ = labelledRow(
        setup_.appleScript ? u"AppleScript command"_s : u"Desktop action"_s, appleScript_, setupBox_);
    box->addWidget(appleScriptRow_);

    titles_ = new QLineEdit(setupBox_);
    titles_->setObjectName(u"menuItemNames"_s);
    titles_->setPlaceholderText(CustomLauncherSetup::defaultTitles);
    connect(titles_, &QLineEdit::textEdited, this, [this](const QString& text) {
        setup_.accessibilityTitles = text;
        showSetup();
    });
    // The note is made without a parent because its row does not exist until labelledRow runs.
    titlesRow_ = labelledRow(u"Menu item names"_s, titles_, setupBox_,
        secondary(u"Deze tries these File-menu item names from left to right."_s, 0.85, nullptr));
    box->addWidget(titlesRow_);

    command_ = new QLineEdit(setupBox_);
    command_->setObjectName(u"customApplicationCommand"_s);
    command_->setFont(monospaced(command_->font()));
    command_->setPlaceholderText(u"Example: /whatever or --new-window"_s);
    connect(command_, &QLineEdit::textEdited, this, [this](const QString& text) {
        setup_.customApplicationCommand = text;
        showSetup();
    });
    commandRow_ = labelledRow(u"Command / switches"_s, command_, setupBox_,
        secondary(u"The command or switches are passed to the selected application when it launches."_s, 0.85, nullptr));
    box->addWidget(commandRow_);

    box->addWidget(shell::sunkenLine(setupBox_));
    countLine_ = new QLabel(setupBox_);
    countLine_->setObjectName(u"countLine"_s);
    countLine_->setWordWrap(true);
    countLine_->setFont(scaled(countLine_->font(), 0.85, true));
    box->addWidget(countLine_);
    commandNames_ = new QPlainTextEdit(setupBox_);
    commandNames_->setObjectName(u"commandNames"_s);
    commandNames_->setReadOnly(true);
    commandNames_->setFixedHeight(58);
    // Reduced from the field's own size: 10 points become 8.5.
    QFont names = monospaced(commandNames_->font());
    names.setPointSizeF(names.pointSizeF() * 0.85);
    commandNames_->setFont(names);
    box->addWidget(commandNames_);

    auto* saveRow = new QHBoxLayout;
    saveRow->addStretch(1);
    save_ = new QPushButton(u"Save Quickly Launch Item"_s, setupBox_);
    save_->setObjectName(u"saveLauncher"_s);
    save_->setDefault(true);
    shell::notePaintsOf(*save_, lcLaunchers(), u"customLauncher:save"_s);
    // The handler tests again whether saving is allowed, so it does not depend on the button being
    // disabled in time.
    connect(save_, &QPushButton::clicked, this, &CustomNewWindowLauncherView::saveLauncher);
    saveRow->addWidget(save_);
    box->addLayout(saveRow);
    // Adding the box to the layout also makes it a child of the scrolled content, though it was
    // made as a child of the view.
    into->addWidget(setupBox_);
}

// The file dialog and the quick picks both end here, so an application is taken up in the same way
// whichever route it came by.
void CustomNewWindowLauncherView::inspect(const QString& path)
{
    setup_.inspected(services_.launchers.inspectApplication(path));
    showSetup();
}

void CustomNewWindowLauncherView::chooseApplication(const QString& startFolder)
{
    // The dialog gives no path when the user cancels; the current setup then stays as it is.
    const auto path = services_.dialogs.chooseFileToOpen({ .title = u"Choose an Application"_s,
        .prompt = u"Inspect Application"_s,
        .directory = startFolder,
        .nameFilters = { u"Applications (*.desktop)"_s } });
    if (path)
        inspect(*path);
}

void CustomNewWindowLauncherView::saveLauncher()
{
    if (!setup_.canSaveLauncher())
        return;
    // The launcher is put together from the setup with a fresh id before saved() is called, so it
    // carries what the user entered, whatever saved() changes afterwards.
    services_.launchers.addCustomNewWindowLauncher(setup_.launcher(CustomLauncherSetup::newLauncherId()));
    setup_.saved();
    showSetup();
}

void CustomNewWindowLauncherView::fillQuickPicks()
{
    QMenu* menu = quickPicks_->menu();
    // Without clearing, each opening would add the same applications once more. Clearing also
    // deletes the old actions, and their connections go with them.
    menu->clear();
    // The path is captured by value because the pick is gone by the time an entry is chosen.
    for (const auto& pick : services_.launchers.quickPickApplications())
        connect(menu->addAction(pick.name), &QAction::triggered, this, [this, path = pick.path] { inspect(path); });
}

QPixmap CustomNewWindowLauncherView::iconAt(const QString& path, int side) const
{
    const QImage image = services_.icons.applicationIconForURL(path, std::nullopt, std::nullopt);
    // A null pixmap leaves the label blank, and the fixed label size keeps its place.
    if (image.isNull())
        return {};
    return appearance::fittedPixmap(image, QSize(side, side), devicePixelRatioF(), Qt::IgnoreAspectRatio);
}

// Copies setup_ to the widgets and never the other way round. It runs after every change to the
// setup, down to a single typed character, so it has to leave alone whatever is already right,
// such as the cursor in a field.
void CustomNewWindowLauncherView::showSetup()
{
    const auto& inspection = setup_.inspection;
    // These four appear and vanish together, depending on whether an application has been
    // inspected.
    appIcon_->setVisible(inspection.has_value());
    appName_->setVisible(inspection.has_value());
    appIdentifier_->setVisible(inspection.has_value());
    setupBox_->setVisible(inspection.has_value());
    // Set before the early return, so that a message is shown even when there is no inspection to
    // go with it.
    status_->setText(setup_.statusMessage);
    status_->setVisible(!setup_.statusMessage.isEmpty());
    // Nothing below can be filled without an inspection. The fields may keep old text, but they
    // are hidden by now.
    if (!inspection)
        return;
    appIcon_->setPixmap(iconAt(inspection->applicationPath, 28));
    appName_->setText(inspection->name);
    appIdentifier_->setText(inspection->bundleIdentifier);

    // Setting a text puts the cursor at its end. A user who types in the middle of a name has
    // already brought field and setup to the same text, so the field is skipped and the cursor
    // stays where it is.
    const auto sync = [](QLineEdit* field, const QString& text) {
        if (field->text() != text)
            field->setText(text);
    };
    sync(name_, setup_.launcherName);
    sync(appleScript_, setup_.appleScriptCommand);
    sync(titles_, setup_.accessibilityTitles);
    sync(command_, setup_.customApplicationCommand);
    {
        // Clearing and refilling moves the current entry several times; the blocker keeps those
        // steps from being signalled. It ends with the braces, so later changes are signalled as
        // usual.
        const QSignalBlocker quiet(method_);
        method_->clear();
        for (const auto& choice : setup_.methodChoices())
            method_->addItem(choice.label, choice.tag);
        // A method that is not among the choices gives -1, and the box then shows no selection.
        method_->setCurrentIndex(method_->findData(setup_.selectedMethod));
    }
    appleScriptRow_->setVisible(setup_.usesAppleScript());
    // Compared with the tag of the selected method, so this text has to match the tag exactly; the
    // same holds for the row below.
    titlesRow_->setVisible(setup_.selectedMethod == u"Accessibility Menu"_s);
    commandRow_->setVisible(setup_.selectedMethod == u"Custom Application Command"_s);
    countLine_->setText(setup_.countLine());
    commandNames_->setVisible(!inspection->detectedCommandNames.isEmpty());
    const QString names = inspection->detectedCommandNames.join(u"  •  "_s);
    // Replacing the text would reset the scroll position and the selection, and this runs on each
    // keystroke. Two names a and b are shown on one line with a dot between them.
    if (commandNames_->toPlainText() != names)
        commandNames_->setPlainText(names);
    save_->setEnabled(setup_.canSaveLauncher());
}

// Rebuilds the list from nothing, so rows carry no state of their own. It must not run inside a
// click of one of its buttons, since that button is deleted here.
void CustomNewWindowLauncherView::showSavedLaunchers()
{
    // takeAt hands over the layout item, and deleting it does not delete the widget it stands for,
    // hence the two deletes. The separators between rows are widgets as well and go the same way.
    while (QLayoutItem* item = savedList_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The content widget of the scroll area, which owns every row and separator made below.
    QWidget* host = savedList_->parentWidget();
    const auto& launchers = services_.model.customNewWindowLaunchers();
    // An empty list gets one line of text, which the loop above takes out again at the next
    // rebuild.
    if (launchers.isEmpty()) {
        auto* none = secondary(u"No custom launchers saved."_s, 1.0, host);
        none->setObjectName(u"noLaunchers"_s);
        shell::notePaintsOf(*none, lcLaunchers(), u"customLauncher:none"_s);
        savedList_->addWidget(none);
        return;
    }
    for (qsizetype i = 0; i < launchers.size(); ++i) {
        const CustomNewWindowLauncher& launcher = launchers.at(i);
        auto* row = new QWidget(host);
        row->setObjectName(u"savedLauncher"_s);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(10);
        auto* icon = new QLabel(row);
        icon->setFixedSize(26, 26);
        icon->setPixmap(iconAt(launcher.applicationPath, 26));
        line->addWidget(icon);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(1);
        texts->addWidget(new QLabel(launcher.name, row));
        // The summary is worded for this desktop by the same flag that chose the labels of the
        // setup box.
        auto* summary
            = secondary(CustomLauncherSetup::launcherSummary(launcher, setup_.appleScript), 0.85, row);
        // One line per summary keeps the rows equally high.
        summary->setWordWrap(false);
        texts->addWidget(summary);
        line->addLayout(texts);
        line->addStretch(1);
        auto* remove = new QPushButton(u"Remove"_s, row);
        remove->setObjectName(u"removeLauncher"_s);
        shell::notePaintsOf(*remove, lcLaunchers(), u"customLauncher:remove:"_s + launcher.name);
        QPalette red = remove->palette();
        red.setColor(QPalette::ButtonText, QColor(0xd7, 0x3a, 0x31));
        remove->setPalette(red);
        // Queued: the row goes with the list it belongs to.
        connect(remove, &QPushButton::clicked, this, [this, id = launcher.id] {
            // Removing the launcher changes the setting, which rebuilds the list and deletes the
            // button just clicked. The call therefore waits until the click has been dealt with.
            // The id is a copy, as the row's launcher may be gone by then, and the call is dropped
            // if the view is destroyed first.
            QMetaObject::invokeMethod(
                this, [this, id] { services_.launchers.removeCustomNewWindowLauncher(id); }, Qt::QueuedConnection);
        });
        line->addWidget(remove);
        savedList_->addWidget(row);
        // A line goes between rows but not after the last: three launchers get two lines.
        if (i + 1 < launchers.size())
            savedList_->addWidget(shell::sunkenLine(host));
    }
}

void CustomNewWindowLauncherView::keyPressEvent(QKeyEvent* event)
{
    // Escape, wherever the focus is: the fields leave it to their window.
    if (event->key() == Qt::Key_Escape) {
        // The key is used up here. Other keys go to the base class, which passes them on to the
        // parent widget.
        close_();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace deze::launchers
