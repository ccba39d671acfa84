/*
 * Shows the user's commands for one package at a time and writes every edit straight to the store.
 * The package list on the left sets target_, and the cards on the right are built from the store's
 * list for that key. Edits go to the store with setCommands and come back as commandsChanged,
 * which rebuilds the package rows and, unless a card is itself writing, the cards. Nothing is held
 * back for a save at closing; closing itself is left to the owner's action.
 */
#include "tools/homebrew/views/DezeBrewCommandEditor.h"

#include "shell/views/ScrollPlace.h"
#include "shell/views/StatusPaintNote.h"
#include "tools/ToolsLog.h"

#include "appearance/views/TabCloseButton.h"
#include "tools/console/views/ConsoleGlyphs.h"
#include "tools/homebrew/DezeBrewCommandStore.h"
#include "tools/homebrew/views/HomebrewStyle.h"

#include <QCheckBox>
#include <QCollator>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace deze::tools {

namespace {

// A card's background: the text colour at 5 % in a rounded rectangle.
class Card final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Taken from the palette at each paint, so the tint follows a change between light and
        // dark.
        QColor fill = palette().color(QPalette::WindowText);
        fill.setAlphaF(0.05f);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 8, 8);
        painter.fillPath(path, fill);
    }
};

// The script editor: 54 to 120 high, outlined at 30 % of the secondary colour.
class ScriptEdit final : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    // Counts the lines the user typed, not those made by wrapping. At a line spacing of 16, one
    // line wants 28 and gets 54, five get 92, and ten want 172 and get 120. The empty document
    // still counts as one line.
    QSize sizeHint() const override
    {
        const int lines = std::max(1, blockCount());
        const int wanted = lines * fontMetrics().lineSpacing() + 12;
        return { QPlainTextEdit::sizeHint().width(), std::clamp(wanted, 54, 120) };
    }
};

// The fixed width lines up the fields beside the names. The administrator row in rebuildCards
// repeats the 64 as spacing, so change both together.
QLabel* fieldName(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(styledFont(*label, TextStyle::Caption, true));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, secondaryColor(*label));
    label->setPalette(p);
    label->setFixedWidth(64);
    return label;
}

} // namespace

// The store is held by reference and must outlive the editor. The installed packages are a copy
// taken at opening: a listing run later shows up only in a new editor, which is why the texts
// below tell the user to open it again.
DezeBrewCommandEditor::DezeBrewCommandEditor(
    DezeBrewCommandStore& store, QStringList packages, QString target, Actions actions, QWidget* parent)
    : QDialog(parent),
      store_(store),
      packages_(std::move(packages)),
      target_(std::move(target)),
      actions_(std::move(actions))
{
    setObjectName(u"brewCommandEditor"_s);
    setWindowTitle(u"Terminal Command Editor"_s);
    setWindowModality(Qt::WindowModal);
    setFixedSize(820, 600);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    auto* title = new SymbolLabel(u"terminal"_s, u"Terminal Command Editor"_s, TextStyle::Title2, this);
    title->setSemibold();
    header->addWidget(title);
    header->addStretch(1);
    auto* listInstalled = symbolButton(u"list.bullet"_s, u"List Installed"_s, this);
    listInstalled->setObjectName(u"editorListInstalled"_s);
    listInstalled->setToolTip(
        u"Closes the editor and places List Installed in Command to run; run it, then open "
        "the editor again"_s);
    connect(listInstalled, &QPushButton::clicked, this, [this] {
        if (actions_.listInstalled)
            actions_.listInstalled();
    });
    auto* importButton = symbolButton(u"square.and.arrow.down"_s, u"Import\u2026"_s, this);
    importButton->setObjectName(u"editorImport"_s);
    connect(importButton, &QPushButton::clicked, this, [this] { store_.importCommands(); });
    auto* exportButton = symbolButton(u"square.and.arrow.up"_s, u"Export\u2026"_s, this);
    exportButton->setObjectName(u"editorExport"_s);
    connect(exportButton, &QPushButton::clicked, this, [this] { store_.exportCommands(); });
    // Push buttons in a dialog are auto-default, and Return in a name field would press one of
    // them. Every button made here has that turned off, and a new one needs the same.
    for (auto* b : { listInstalled, importButton, exportButton }) {
        b->setAutoDefault(false);
        header->addWidget(b);
    }
    column->addLayout(header);

    auto* explanation = new QLabel(u"Your own commands for each package. They appear in the Installed list's "
                                   "Command menu; choosing one places it in Command to run. In a command, "
                                   "{package} becomes the package's name."_s,
        this);
    explanation->setWordWrap(true);
    explanation->setFont(styledFont(*explanation, TextStyle::Caption));
    QPalette secondary = explanation->palette();
    secondary.setColor(QPalette::WindowText, secondaryColor(*explanation));
    explanation->setPalette(secondary);
    column->addWidget(explanation);

    // Looks only at the installed packages handed in, so the hint also appears when the store has
    // commands for some package.
    if (packages_.isEmpty()) {
        auto* hint = new SymbolLabel(u"info.circle"_s,
            u"No installed packages are listed yet. Click List Installed, then Run, then open this editor "
            u"again "
            "to see them here."_s,
            TextStyle::Caption, this);
        hint->setObjectName(u"editorNoPackagesHint"_s);
        hint->setWrapping(true);
        hint->setColor(QColor(255, 149, 0));
        column->addWidget(hint);
    }

    auto* main = new QHBoxLayout;
    main->setSpacing(14);
    list_ = new QListWidget(this);
    list_->setObjectName(u"editorPackages"_s);
    list_->setFixedWidth(220);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Reached only by the user's own choice of a row: rebuildPackages blocks the list's signals
    // while it fills the rows.
    connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // An empty selection keeps the package shown.
        if (item)
            setTarget(item->data(Qt::UserRole).toString());
    });
    main->addWidget(list_);

    auto* pane = new QVBoxLayout;
    pane->setSpacing(10);
    targetName_ = new QLabel(this);
    targetName_->setObjectName(u"editorTargetName"_s);
    targetName_->setFont(styledFont(*targetName_, TextStyle::Headline));
    pane->addWidget(targetName_);
    auto* scroll = new QScrollArea(this);
    cardsScroll_ = scroll;
    scroll->setObjectName(u"editorCards"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Made without a parent, as setWidget below gives it to the scroll area.
    cardsHost_ = new QWidget;
    cards_ = new QVBoxLayout(cardsHost_);
    cards_->setContentsMargins(0, 0, 0, 0);
    cards_->setSpacing(10);
    scroll->setWidget(cardsHost_);
    pane->addWidget(scroll, 1);
    auto* addRow = new QHBoxLayout;
    addRow->setSpacing(12);
    auto* add = symbolButton(u"plus"_s, u"Add Command"_s, this);
    add->setObjectName(u"editorAddCommand"_s);
    shell::notePaintsOf(*add, lcTools());
    add->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, [this] { addCommand(); });
    addRow->addWidget(add);
    note_ = new SymbolLabel(u"checkmark.circle.fill"_s, QString(), TextStyle::Caption, this);
    note_->setObjectName(u"editorAddedNote"_s);
    note_->setColor(QColor(52, 199, 89));
    addRow->addWidget(note_, 1);
    pane->addLayout(addRow);
    main->addLayout(pane, 1);
    column->addLayout(main, 1);

    auto* footer = new QHBoxLayout;
    auto* saved = new SymbolLabel(
        u"checkmark.seal"_s, u"Everything here is saved as you type."_s, TextStyle::Caption, this);
    saved->setColor(secondaryColor(*saved));
    footer->addWidget(saved);
    footer->addStretch(1);
    auto* closeButton = new appearance::TabCloseButton(
        [this] {
            if (actions_.close)
                actions_.close();
        },
        this);
    // Return in a field types a line; it never closes the editor.
    closeButton->setAutoDefault(false);
    footer->addWidget(closeButton);
    column->addLayout(footer);

    // The rows are rebuilt at every change, for their counts. The cards are left alone while one
    // of them writes: rebuilding would delete the field being typed in, and with it the focus and
    // the cursor. Adding, removing and importing leave writing_ down, so their changes do rebuild
    // the cards.
    connect(&store_, &DezeBrewCommandStore::commandsChanged, this, [this] {
        rebuildPackages();
        if (!writing_)
            rebuildCards();
    });
    // The first fill needs both calls, as selecting the row in rebuildPackages is silent and does
    // not bring up the cards.
    rebuildPackages();
    rebuildCards();
    showNote();
}

// Only for the eye: rows, cards and the store go on using the key itself.
QString DezeBrewCommandEditor::displayName(const QString& key)
{
    return key == allPackagesKey ? u"All Packages"_s : key;
}

// Installed packages and keys in the store are merged, so commands for a package that is no longer
// installed can still be reached. A name found in both appears once.
QStringList DezeBrewCommandEditor::packageList() const
{
    QStringList names;
    const auto addOnce = [&names](const QString& name) {
        if (name != allPackagesKey && !names.contains(name))
            names << name;
    };
    for (const QString& name : packages_)
        addOnce(name);
    for (const auto& [key, list] : store_.commands())
        addOnce(key);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Case is ignored, so "Ant" comes before "wget" and not in a block of capitals; names that
    // compare equal keep the order they were added in.
    std::stable_sort(names.begin(), names.end(),
        [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    // Added after sorting, so All Packages stays at the top whatever the names are.
    names.prepend(allPackagesKey);
    return names;
}

void DezeBrewCommandEditor::rebuildPackages()
{
    // Clearing the list and selecting a row would both report a new current item. Unblocked, that
    // could reach setTarget in the middle of the rebuild and change the package shown.
    const QSignalBlocker quiet(list_);
    takeRowWidgets(*list_);
    list_->clear();
    for (const QString& key : packageList()) {
        auto* item = new QListWidgetItem(list_);
        // The key, not the label, is what the selection hands to setTarget; for All Packages the
        // two differ.
        item->setData(Qt::UserRole, key);
        const qsizetype count = store_.list(key).size();
        item->setData(Qt::UserRole + 1, count);
        auto* row = new QWidget;
        row->setObjectName(u"package:"_s + key);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(6, 2, 6, 2);
        auto* name = new QLabel(displayName(key), row);
        name->setObjectName(u"packageName"_s);
        layout->addWidget(name, 1);
        if (count > 0) {
            auto* number = new QLabel(QString::number(count), row);
            number->setObjectName(u"packageCount"_s);
            number->setFont(styledFont(*number, TextStyle::Caption));
            QPalette p = number->palette();
            p.setColor(QPalette::WindowText, secondaryColor(*number));
            number->setPalette(p);
            layout->addWidget(number);
        }
        // The item has no text of its own, so without this the list would not know how much room
        // the row widget needs.
        item->setSizeHint(row->sizeHint());
        list_->setItemWidget(item, row);
        // Brings the selection back after clear(). When target_ is not among the names no row is
        // selected, and the cards still show it.
        if (key == target_)
            list_->setCurrentItem(item);
    }
}

// Throws away all the cards and builds them anew from the store, so whatever a card shows must
// already have been saved. Needs target_ to be set first.
void DezeBrewCommandEditor::rebuildCards()
{
    targetName_->setText(displayName(target_));
    // The cards stay where the user left them: known by their command.
    shell::ScrollPlace place(*cardsScroll_);
    while (QLayoutItem* item = cards_->takeAt(0)) {
        // Out of the editor at once; deleted later, as the card's own Remove may be asking.
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        // takeAt hands the item over to the caller. This also covers the closing stretch, which
        // has no widget.
        delete item;
    }
    const BrewCommandList commands = store_.list(target_);
    for (const auto& command : commands) {
        auto* card = new Card(cardsHost_);
        card->setObjectName(u"card:"_s + command.id.toString(QUuid::WithoutBraces));
        auto* rows = new QVBoxLayout(card);
        rows->setContentsMargins(10, 10, 10, 10);
        rows->setSpacing(6);
        // Copied, because the handlers below run long after the loop's reference to the command
        // has ended.
        const QUuid id = command.id;
        // Writes one changed field of this card's command back into its place.
        const auto write = [this, id](const std::function<void(DezeBrewCustomCommand&)>& change) {
            // Reads the list afresh at each edit, so changes made meanwhile in other fields and
            // cards are kept. The entry is found by id and not by position; if it is gone, the
            // list is assigned unchanged.
            BrewCommandList list = store_.list(target_);
            for (auto& entry : list)
                if (entry.id == id)
                    change(entry);
            // Must be up before setCommands, as the commandsChanged handler reads it. Typing one
            // letter in a name thus refreshes the package rows and leaves this card standing.
            writing_ = true;
            store_.setCommands(target_, std::move(list));
            writing_ = false;
        };

        auto* nameRow = new QHBoxLayout;
        nameRow->addWidget(fieldName(u"Name"_s, card));
        auto* title = new QLineEdit(command.title, card);
        title->setObjectName(u"cardTitle"_s);
        shell::notePaintsOf(*title, lcTools());
        title->setPlaceholderText(u"Shown in the Command menu"_s);
        // textEdited reports the user's typing only, not text set by code. Here and below, card as
        // the context ends the connection together with the fields it uses.
        connect(title, &QLineEdit::textEdited, card,
            [write](const QString& text) { write([&text](DezeBrewCustomCommand& c) { c.title = text; }); });
        nameRow->addWidget(title, 1);
        auto* remove = symbolButton(u"trash"_s, u"Remove"_s, card);
        remove->setObjectName(u"cardRemove"_s);
        remove->setAutoDefault(false);
        QPalette destructive = remove->palette();
        destructive.setColor(QPalette::ButtonText, QColor(255, 59, 48));
        remove->setPalette(destructive);
        // Leads to rebuildCards while this button is still handling its click, which is why the
        // old cards are deleted later and not at once.
        connect(remove, &QPushButton::clicked, this, [this, id] { removeCommand(id); });
        nameRow->addWidget(remove);
        rows->addLayout(nameRow);

        auto* scriptRow = new QHBoxLayout;
        auto* scriptName = fieldName(u"Command"_s, card);
        scriptName->setContentsMargins(0, 4, 0, 0);
        scriptRow->addWidget(scriptName, 0, Qt::AlignTop);
        auto* script = new ScriptEdit(card);
        script->setObjectName(u"cardScript"_s);
        shell::notePaintsOf(*script, lcTools());
        // Filled before textChanged is connected below: that signal also fires for text set by
        // code, and filling in the card would then write to the store.
        script->setPlainText(command.script);
        script->setFont(monospacedBody(*script));
        // The same limits as in ScriptEdit::sizeHint; they hold whatever height the layout would
        // like to give.
        script->setMinimumHeight(54);
        script->setMaximumHeight(120);
        QColor outline = secondaryColor(*script);
        // Scales the colour's own transparency and does not replace it: an alpha of 0.5 becomes
        // 0.15. The HexArgb form then carries the alpha into the style sheet.
        outline.setAlphaF(outline.alphaF() * 0.3f);
        script->setStyleSheet(u"QPlainTextEdit { border: 1px solid %1; border-radius: 5px; }"_s.arg(
            outline.name(QColor::HexArgb)));
        connect(script, &QPlainTextEdit::textChanged, card, [write, script] {
            const QString text = script->toPlainText();
            write([&text](DezeBrewCustomCommand& c) { c.script = text; });
        });
        scriptRow->addWidget(script, 1);
        rows->addLayout(scriptRow);

        auto* adminRow = new QHBoxLayout;
        adminRow->addSpacing(64);
        auto* admin = new QCheckBox(u"Run as administrator ("_s + actions_.administratorPrompt + u')', card);
        admin->setObjectName(u"cardAdmin"_s);
        admin->setIcon(consoleGlyph(u"lock", *admin));
        // Set before toggled is connected, for the same reason as the script's text.
        admin->setChecked(command.admin);
        connect(admin, &QCheckBox::toggled, card,
            [write](bool on) { write([on](DezeBrewCustomCommand& c) { c.admin = on; }); });
        adminRow->addWidget(admin);
        adminRow->addStretch(1);
        rows->addLayout(adminRow);
        cards_->addWidget(card);
    }
    // The label goes into the same layout as the cards, so the next rebuild clears it away with
    // them.
    if (commands.isEmpty()) {
        auto* empty = new QLabel(u"No commands yet."_s, cardsHost_);
        empty->setObjectName(u"editorNoCommands"_s);
        empty->setFont(styledFont(*empty, TextStyle::Callout));
        QPalette p = empty->palette();
        p.setColor(QPalette::WindowText, secondaryColor(*empty));
        empty->setPalette(p);
        cards_->addWidget(empty);
    }
    // Takes up the spare height, so that a few cards stay together at the top.
    cards_->addStretch(1);
    // Comes last, since the old place can only be found again once the new cards are in the
    // layout.
    place.restore();
}

// Choosing the package already shown does nothing, so its cards and note stay. Otherwise the note
// goes, as it names the package just left, and target_ changes before the cards are built from it.
void DezeBrewCommandEditor::setTarget(const QString& key)
{
    if (key == target_)
        return;
    target_ = key;
    addedNote_.clear();
    showNote();
    rebuildCards();
}

void DezeBrewCommandEditor::addCommand()
{
    // A command for all packages has no single name to use, so it starts with the placeholder; for
    // wget the script starts as "brew info wget".
    const QString script = target_ == allPackagesKey ? u"brew info {package}"_s : u"brew info "_s + target_;
    BrewCommandList list = store_.list(target_);
    list.append({ QUuid::createUuid(), u"New Command"_s, script, false });
    // The new card appears through commandsChanged, as the last one, and is already saved before
    // the user has named it.
    store_.setCommands(target_, std::move(list));
    addedNote_ = u"Added a command to "_s + displayName(target_) + u": give it a name and its command."_s;
    showNote();
}

// Takes out the entry with this id and saves at once; an unknown id leaves the entries as they
// are. Removing the last one assigns an empty list, and the pane then says there are no commands
// yet.
void DezeBrewCommandEditor::removeCommand(const QUuid& id)
{
    BrewCommandList list = store_.list(target_);
    list.removeIf([&id](const DezeBrewCustomCommand& c) { return c.id == id; });
    store_.setCommands(target_, std::move(list));
}

// Hidden while there is no text, or the check mark would stand there alone. The note stays until
// another package is chosen or another command is added.
void DezeBrewCommandEditor::showNote()
{
    note_->set(u"checkmark.circle.fill"_s, addedNote_);
    note_->setVisible(!addedNote_.isEmpty());
}

// Does not call QDialog::reject, so the dialog does not hide itself: the owner's close action has
// to do it, and without one Escape has no effect.
void DezeBrewCommandEditor::reject()
{
    // Escape and the window's close button end the sheet the way Close does.
    if (actions_.close)
        actions_.close();
}

} // namespace deze::tools
