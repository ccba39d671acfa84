/*
 * Turns the saved command list into a page of Qt widgets and passes clicks on to the flows, ticks
 * and transfer objects it was given. The constructor builds the fixed parts first and fills them
 * last through showCommands, which needs the pickers, the empty note and the row layout to exist.
 * After that, any redraw discards the rows and makes new ones from `commands_`. Changes finished
 * within the click go through changeThenReload; adding, editing and renaming hand `bumpRevision`
 * to the flow instead. Row handlers hold copies of their entry or its id, because `commands_` is
 * replaced underneath them.
 */
#include "startmenu/commands/views/CustomCommandsManager.h"

#include "appearance/Glyphs.h"
#include "appearance/views/HelpButton.h"
#include "appearance/views/TabCloseButton.h"
#include "platform/Defaults.h"
#include "platform/Scheduler.h"
#include "shell/Requests.h"
#include "shell/views/ScrollPlace.h"
#include "platform/SystemInfo.h"
#include "shell/UnavailableReasons.h"
#include "shell/views/StatusPaintNote.h"
#include "shell/views/SunkenLine.h"
#include "shell/views/TabHeader.h"
#include "startmenu/StartMenuLog.h"
#include "startmenu/commands/CommandEditingFlows.h"
#include "startmenu/commands/CommandReports.h"
#include "startmenu/commands/CommandTransfer.h"
#include "startmenu/commands/CustomActionTypes.h"
#include "startmenu/commands/CustomCommandKeys.h"
#include "startmenu/commands/MacOnlyCommands.h"
#include "startmenu/commands/SavedCommandStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

namespace {

namespace keys = commandkeys;

// Shared by the target picker, the Move To menu and moveToChoices, so the top level reads the same
// in all three.
const QString topLevelTitle = u"Top Level"_s;

// The ink is the text colour of `on` at the moment of the call and becomes part of the drawn icon;
// without a widget it is black.
QIcon drawGlyphIcon(const QString& name, const QWidget* on)
{
    const QColor ink = on ? on->palette().color(QPalette::WindowText) : QColor(Qt::black);
    return appearance::Glyphs::icon(name, 13, appearance::GlyphWeight::Regular, ink);
}

// The label is returned without a parent; the layout it is added to gives it one and with that its
// owner.
QLabel* glyphLabel(const QString& name, double size, appearance::GlyphWeight weight, QWidget* on)
{
    auto* label = new QLabel;
    const QColor ink = on ? on->palette().color(QPalette::WindowText) : QColor(Qt::black);
    label->setPixmap(QPixmap::fromImage(appearance::Glyphs::image(name, size, weight, ink)));
    return label;
}

// The default symbol of a kind title, as an entry of that type would show it.
QString kindSymbol(const QString& title)
{
    // A throwaway entry with nothing but its type set is enough to ask for the symbol.
    return displayGlyph(StartMenuSavedCommand { .type = title });
}

// Works on a copy, so the caller's font stays as it was. The factor applies to the point size: 10
// points at 0.85 give 8.5. The font must be sized in points, since Qt reports -1 for one sized in
// pixels.
QFont scaled(QFont font, double factor, QFont::Weight weight = QFont::Normal)
{
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setWeight(weight);
    return font;
}

// Says in the debug log where a control was painted, under its object name or `name`.
template<typename Control>
Control* noted(Control* control, const QString& name = {})
{
    // The object name is read here, once, so setObjectName has to come before this call unless
    // `name` is given. Returning the control lets the call stand inside addWidget.
    shell::notePaintsOf(*control, lcStartMenu(), name.isEmpty() ? control->objectName() : name);
    return control;
}

// The grey comes from a palette role rather than a fixed colour, so it follows the palette. A
// factor of 1.0 keeps the normal size and changes just the colour.
QLabel* secondary(const QString& text, double factor = 0.85)
{
    auto* label = new QLabel(text);
    label->setFont(scaled(label->font(), factor));
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// A row drawn over a rounded rectangle in the text colour at a low opacity.
class RowBackground final : public QFrame {
public:
    RowBackground(double opacity, QWidget* parent = nullptr) : QFrame(parent), opacity_(opacity) { }

protected:
    // Leaves out QFrame's own painting, so the rounded fill is all this widget draws; its child
    // widgets paint themselves on top.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = palette().color(QPalette::WindowText);
        fill.setAlphaF(static_cast<float>(opacity_));
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 6, 6);
        painter.fillPath(path, fill);
    }

private:
    double opacity_;
};

// Looks through the given list alone, not into the children of its entries. The -1 for a missing
// id matters to the callers: their range checks then disable both move directions.
int indexIn(const SavedCommandList& siblings, const QUuid& id)
{
    for (qsizetype i = 0; i < siblings.size(); ++i)
        if (siblings.at(i).id == id)
            return static_cast<int>(i);
    return -1;
}

} // namespace

QIcon CustomCommandsManager::icon(const QString& name)
{
    // A page shows the same few symbols on every row: each is drawn once.
    auto found = icons_.constFind(name);
    // An insert may move the hash's contents, so `found` is taken anew from its result instead of
    // being looked up before and kept.
    if (found == icons_.cend())
        found = icons_.insert(name, drawGlyphIcon(name, this));
    return *found;
}

// With a parent the page is deleted along with it; with a null parent the caller owns it.
QWidget* makeCustomCommandsManager(CustomCommandsManager::Inputs inputs, QWidget* parent)
{
    return new CustomCommandsManager(std::move(inputs), parent);
}

// Counts from 0 up to customActionTypeCount and casts, so the enum values must run from 0 without
// gaps. The icon appearance kind is left out, so it can't be picked for a new command. The titles
// double as the type strings that selectedType returns.
QStringList CustomCommandsManager::types()
{
    QStringList titles;
    for (int i = 0; i < customActionTypeCount; ++i) {
        const auto kind = static_cast<StartMenuCustomActionType>(i);
        if (kind != StartMenuCustomActionType::iconAppearance)
            titles.append(customActionTitle(kind));
    }
    return titles;
}

// `inputs` is moved from in the first initializer, so the list and the ticks read from `in_`. That
// relies on `in_` being declared before them in the class, since members are initialized in
// declaration order.
CustomCommandsManager::CustomCommandsManager(Inputs inputs, QWidget* parent)
    : QWidget(parent), in_(std::move(inputs)), commands_(in_.store.loadStartMenuSavedCommands()),
      ticks_({ .defaults = in_.defaults,
          .administrator = in_.administrator,
          .alerts = in_.alerts,
          .scheduler = in_.scheduler })
{
    setObjectName(u"customCommandsManager"_s);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new shell::TabHeader(buildHeaderTitle(), buildHeaderBand(), this));

    auto* page = new QVBoxLayout;
    page->setContentsMargins(18, 12, 18, 18);
    page->setSpacing(12);
    outer->addLayout(page, 1);
    page->addWidget(buildAddRow());
    page->addWidget(buildPresetRow());
    page->addWidget(shell::sunkenLine(nullptr));
    page->addWidget(buildListHeader());
    empty_ = secondary(u"No commands saved yet."_s, 1.0);
    empty_->setObjectName(u"customCommandsEmpty"_s);
    page->addWidget(empty_);

    auto* scroll = new QScrollArea;
    scroll_ = scroll;
    scroll->setObjectName(u"customCommandsScroll"_s);
    // Lets the rows take the width of the view rather than their own preferred width.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // A bar that is there even for a short list keeps the rows from changing width when the list
    // grows past the view.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rowsHolder_ = new QWidget;
    rowsHolder_->setObjectName(u"customCommandsRows"_s);
    rows_ = new QVBoxLayout(rowsHolder_);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(10);
    scroll->setWidget(rowsHolder_);
    page->addWidget(scroll, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    // The callback is copied into the button's handler and checked there, because calling an empty
    // std::function throws.
    bottom->addWidget(new appearance::TabCloseButton([close = in_.close] {
        if (close)
            close();
    }));
    page->addLayout(bottom);
    // Has to come last: it fills the target picker made in buildAddRow and touches the empty note,
    // the scroll area and the row layout made above.
    showCommands();
}

QWidget* CustomCommandsManager::buildHeaderTitle()
{
    auto* title = new QWidget;
    auto* row = new QHBoxLayout(title);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(glyphLabel(u"command"_s, 26, appearance::GlyphWeight::Semibold, this));
    auto* name = new QLabel(u"Manage Custom Commands"_s);
    name->setFont(scaled(name->font(), 1.4, QFont::DemiBold));
    row->addWidget(name);
    row->addWidget(new appearance::HelpButton(u"Custom Commands"_s, in_.requests));
    row->addStretch(1);
    return title;
}

// The explanation, and the backup to and from a file at the trailing end.
QWidget* CustomCommandsManager::buildHeaderBand()
{
    auto* band = new QWidget;
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(0, 0, 0, 0);
    // The adjacent literals join into one, and the suffix after the last piece applies to the
    // whole text.
    auto* caption = secondary(u"Choose an action, configure it, then give it a name. Saved commands appear in the "
                              "Custom Commands popup. Submenus group commands under one entry."_s);
    caption->setWordWrap(true);
    // The stretch gives the caption the spare width, which pushes the backup label and its buttons
    // to the trailing end.
    row->addWidget(caption, 1);
    row->addWidget(glyphLabel(u"clock.arrow.circlepath"_s, 12, appearance::GlyphWeight::Semibold, this));
    auto* backup = new QLabel(u"Local Backup"_s);
    backup->setFont(scaled(backup->font(), 0.95, QFont::DemiBold));
    row->addWidget(backup);
    auto* importButton = new QPushButton(icon(u"square.and.arrow.down"_s), u"Import"_s);
    importButton->setObjectName(u"customCommandsImport"_s);
    importButton->setToolTip(u"Load custom commands from a .json file"_s);
    connect(importButton, &QPushButton::clicked, this, &CustomCommandsManager::importLater);
    row->addWidget(noted(importButton));
    auto* exportButton = new QPushButton(icon(u"square.and.arrow.up"_s), u"Export"_s);
    exportButton->setObjectName(u"customCommandsExport"_s);
    exportButton->setToolTip(u"Save your custom commands to a .json file"_s);
    connect(exportButton, &QPushButton::clicked, this, &CustomCommandsManager::exportLater);
    row->addWidget(noted(exportButton));
    return band;
}

// Posts the import instead of running it inside the click. The page can be destroyed before the
// task runs or while it is running, so the task holds it through a QPointer, which turns null when
// the page goes. The transfer is captured by itself, so reaching it doesn't go through the page.
void CustomCommandsManager::importLater()
{
    CommandTransfer& transfer = in_.transfer;
    const QPointer<CustomCommandsManager> self(this);
    in_.scheduler.post([&transfer, self] {
        (void)transfer.importStartMenuCommands();
        // Checked after the import, not before, so that a page which went during it is noticed.
        // The import's result is ignored: if nothing was imported, reloading shows the stored list
        // again.
        if (CustomCommandsManager* page = self.data())
            page->reload();
    });
}

// The task uses nothing of the page, so it needs no QPointer, and the page has nothing to reload
// afterwards.
void CustomCommandsManager::exportLater()
{
    CommandTransfer& transfer = in_.transfer;
    in_.scheduler.post([&transfer] { transfer.exportStartMenuCommands(); });
}

QWidget* CustomCommandsManager::buildAddRow()
{
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(u"Action"_s));
    typePicker_ = new QComboBox;
    typePicker_->setObjectName(u"customCommandsAction"_s);
    for (const QString& title : types())
        typePicker_->addItem(icon(kindSymbol(title)), title);
    // On a picker that can't be typed into, this selects the item with that text, so it has to
    // follow the loop that adds the titles.
    typePicker_->setCurrentText(customActionTitle(StartMenuCustomActionType::customURLScheme));
    row->addWidget(noted(typePicker_));
    row->addWidget(new QLabel(u"in"_s));
    // Stays without items here; fillTargetPicker adds them each time the rows are shown.
    targetPicker_ = new QComboBox;
    targetPicker_->setObjectName(u"customCommandsTarget"_s);
    // Submenu names can be of any length; the fixed width keeps them from shifting the button
    // beside the picker.
    targetPicker_->setFixedWidth(190);
    row->addWidget(targetPicker_);
    auto* add = new QPushButton(icon(u"command.square"_s), u"Add Command…"_s);
    add->setObjectName(u"customCommandsAdd"_s);
    add->setMinimumWidth(190);
    // Both pickers are read at the click, so the command gets the type and target showing at that
    // moment.
    connect(add, &QPushButton::clicked, this,
        [this] { in_.flows.add(selectedType(), addTarget(), in_.bumpRevision); });
    row->addWidget(noted(add));
    row->addStretch(1);
    return holder;
}

QWidget* CustomCommandsManager::buildPresetRow()
{
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    auto* submenu = new QPushButton(icon(u"list.bullet.indent"_s), u"New Submenu…"_s);
    submenu->setObjectName(u"customCommandsNewSubmenu"_s);
    connect(submenu, &QPushButton::clicked, this, [this] { in_.flows.addSubmenu(in_.bumpRevision); });
    row->addWidget(noted(submenu));

    auto* preset = new QToolButton;
    preset->setObjectName(u"customCommandsAddPreset"_s);
    preset->setText(u"Add Preset"_s);
    preset->setIcon(icon(u"sparkles"_s));
    preset->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The button has no action of its own, so a click anywhere on it opens the menu.
    preset->setPopupMode(QToolButton::InstantPopup);
    auto* presets = new QMenu(preset);
    presets->addAction(icon(u"folder.badge.gearshape"_s), in_.store.finderOptionsSubmenu().name, this,
        [this] { changeThenReload([this] { in_.flows.addFinderOptions(); }); });
    preset->setMenu(presets);
    row->addWidget(preset);

    // Makes a checkbox bound to one stored setting. The handler keeps `key` as a view that doesn't
    // own its characters, so the keys passed in must outlive the box, as string constants do.
    const auto settingBox = [this](const QString& title, const QString& symbol, QLatin1StringView key,
                                const QString& tip) {
        auto* box = new QCheckBox(title);
        // Without its spaces the title completes the name: "Show Tweaks" gives
        // customCommandsShowTweaks.
        box->setObjectName(u"customCommands"_s + title.simplified().remove(u' '));
        box->setIcon(icon(symbol));
        box->setToolTip(tip);
        // A setting that was never stored counts as on. The state is set before the handler is
        // connected, so building the page doesn't write that default back.
        box->setChecked(in_.defaults.boolValue(key).value_or(true));
        connect(box, &QCheckBox::toggled, this, [this, key](bool on) { (void)in_.defaults.setValue(key, on); });
        return box;
    };
    row->addWidget(settingBox(
        u"Show Tweaks"_s, u"hammer"_s, keys::showTweaks, u"Show macOS Tweaks Manager in the Custom Commands popup"_s));
    row->addWidget(settingBox(
        u"Show Brew"_s, u"mug"_s, keys::showBrew, u"Show Homebrew Manager in the Custom Commands popup"_s));
    row->addStretch(1);
    auto* changeIcon = new QPushButton(icon(u"command.circle"_s), u"Change Custom Button Icon"_s);
    changeIcon->setObjectName(u"customCommandsChangeIcon"_s);
    changeIcon->setFlat(true);
    // After the click: the Settings window switches to the Icons & Colors tab.
    connect(changeIcon, &QPushButton::clicked, this, [this] {
        // The task holds the requests object, not the page, so it doesn't depend on the page still
        // being there when it runs.
        in_.scheduler.post([&requests = in_.requests] {
            requests.showSettingsTab(shell::LaunchListTab::appIcons, CommandReports::customButtonIconRow);
        });
    });
    row->addWidget(changeIcon);
    return holder;
}

QWidget* CustomCommandsManager::buildListHeader()
{
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(8, 0, 8, 0);
    auto* title = new QLabel(u"Saved Commands"_s);
    title->setFont(scaled(title->font(), 1.05, QFont::DemiBold));
    row->addWidget(title);
    row->addStretch(1);
    auto* frame = new QWidget;
    // The frame takes 450 + 28 = 478 pixels at the trailing end of the header, and the checkbox
    // starts at its left edge.
    frame->setFixedWidth(rowControlsWidth + 28);
    auto* inFrame = new QHBoxLayout(frame);
    inFrame->setContentsMargins(0, 0, 0, 0);
    autoRun_ = new QCheckBox(u"Automatically Run Command(s) Instead of Showing List on ⌘ Menu Click"_s);
    autoRun_->setObjectName(u"customCommandsAutoRun"_s);
    autoRun_->setToolTip(
        u"On: the Custom (⌘) button runs the ticked commands, top to bottom, instead of showing the list."_s);
    autoRun_->setChecked(ticks_.autoRunEnabled());
    // Listens to `clicked`, which setChecked doesn't emit, so showing the stored state from code
    // doesn't come back here as a user's choice.
    connect(autoRun_, &QCheckBox::clicked, this, &CustomCommandsManager::autoRunToggled);
    inFrame->addWidget(noted(autoRun_), 0, Qt::AlignLeft);
    inFrame->addStretch(1);
    row->addWidget(frame);
    return holder;
}

// Qt has already flipped the box when this runs. It is put back to the stored state first, then
// the change is requested, and the callback shows whatever was stored in the end. If the request
// to switch on is declined, the box therefore simply stays off.
void CustomCommandsManager::autoRunToggled(bool on)
{
    const auto showStored = [this] {
        const QSignalBlocker quiet(autoRun_);
        autoRun_->setChecked(ticks_.autoRunEnabled());
    };
    // Switching on waits for the answer; the box shows the stored state meanwhile.
    showStored();
    ticks_.requestAutoRun(on, [this, showStored, on] {
        showStored();
        // Switching off makes the rows again so that their run ticks are read afresh; `commands_`
        // itself isn't reloaded for this.
        if (!on)
            showCommands();
    });
}

std::optional<QUuid> CustomCommandsManager::addTarget() const
{
    const QVariant chosen = targetPicker_->currentData();
    // The data is invalid for the "Top Level" item and also for a picker that has no items yet.
    // Both mean that no submenu is chosen.
    if (!chosen.isValid() || chosen.toUuid().isNull())
        return std::nullopt;
    return chosen.toUuid();
}

// The visible text is the type itself, so the picker's items must keep the titles exactly as
// types() gives them.
QString CustomCommandsManager::selectedType() const
{
    return typePicker_->currentText();
}

// Looks at the outermost entries alone and keeps their order. The result is a copy, so callers can
// hold it while `commands_` changes.
SavedCommandList CustomCommandsManager::topLevelSubmenus() const
{
    SavedCommandList submenus;
    for (const auto& entry : commands_)
        if (entry.type == submenuType)
            submenus.append(entry);
    return submenus;
}

// Searches one level down, the depth at which the page shows children. No value means that the
// entry is at the top level or isn't in the list at all.
std::optional<QUuid> CustomCommandsManager::currentParentID(const QUuid& id) const
{
    for (const auto& entry : commands_)
        if (entry.children && indexIn(*entry.children, id) >= 0)
            return entry.id;
    return std::nullopt;
}

// A submenu itself can't be moved into another. A command gets the menu when it has somewhere to
// go: at indent 0 that takes at least one submenu, while at indent 28 the top level is already a
// target.
bool CustomCommandsManager::offersMoveTo(const StartMenuSavedCommand& entry, int indent) const
{
    return entry.type != submenuType && (!topLevelSubmenus().isEmpty() || indent > 0);
}

// Follows the same rules as fillMoveToMenu, so the two have to change together. For a command
// inside A, with submenus A and B, it gives Top Level enabled, A disabled and B enabled.
QList<std::pair<QString, bool>> CustomCommandsManager::moveToChoices(const StartMenuSavedCommand& entry) const
{
    const auto parent = currentParentID(entry.id);
    QList<std::pair<QString, bool>> choices { { topLevelTitle, parent.has_value() } };
    for (const auto& submenu : topLevelSubmenus())
        choices.append({ submenu.name, parent != submenu.id });
    return choices;
}

void CustomCommandsManager::fillTargetPicker()
{
    // Read before the picker is cleared, since clearing drops the current item and its data.
    const auto chosen = addTarget();
    const QSignalBlocker quiet(targetPicker_);
    targetPicker_->clear();
    targetPicker_->addItem(icon(u"list.bullet"_s), topLevelTitle, QVariant());
    int keep = 0;
    for (const auto& submenu : topLevelSubmenus()) {
        // The count before adding is the index the new item will get. With "Top Level" and one
        // submenu already in, a match on the second submenu gives 2.
        if (chosen == submenu.id)
            keep = targetPicker_->count();
        targetPicker_->addItem(icon(displayGlyph(submenu)), submenu.name, submenu.id);
    }
    // A submenu that went takes the picker back to the top level.
    targetPicker_->setCurrentIndex(keep);
}

void CustomCommandsManager::reload()
{
    commands_ = in_.store.loadStartMenuSavedCommands();
    showCommands();
}

// Suits changes that are complete when `change` returns, because the list is read again right
// after it. The flows that take `bumpRevision` report back through that instead.
void CustomCommandsManager::changeThenReload(const std::function<void()>& change)
{
    change();
    reload();
}

void CustomCommandsManager::showCommands()
{
    fillTargetPicker();
    empty_->setVisible(commands_.isEmpty());
    // The list stays where the user left it: rows are known by their command.
    std::optional<shell::ScrollPlace> place;
    // Must be made while the old rows still stand, since it finds its place by the commandId
    // property that commandRow sets on them.
    if (scroll_)
        place.emplace(*scroll_, [](const QWidget& row) { return row.property("commandId").toString(); });
    // takeAt hands over the layout item but not its widget, so the two are disposed of separately.
    // The trailing stretch is an item without a widget.
    while (QLayoutItem* item = rows_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Deletion waits for the event loop, and until then the old row is still a child of
            // the holder. Hidden, it can't show among the new rows.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    for (const auto& entry : commands_) {
        rows_->addWidget(commandRow(entry, commands_, 0));
        if (entry.type != submenuType)
            continue;
        // A submenu stored without a child list is treated like one with an empty list and gets
        // the hint row.
        const SavedCommandList children = entry.children.value_or(SavedCommandList());
        if (children.isEmpty()) {
            auto* hint = secondary(u"Empty submenu: choose it in “in” above, then Add Command…"_s);
            hint->setObjectName(u"customCommandsEmptySubmenu"_s);
            hint->setContentsMargins(36, 0, 0, 0);
            rows_->addWidget(hint);
        }
        for (const auto& child : children)
            rows_->addWidget(commandRow(child, children, 28));
    }
    // Takes the spare height, so a short list stays at the top instead of spreading out. The loop
    // above removes it on the next pass, so stretches don't pile up.
    rows_->addStretch(1);
    if (place)
        place->restore();
}

// Nests an invisible holder, which carries the indent and the command id, around the drawn
// background, which holds the contents. The background therefore starts after the indent.
// `siblings` is the list the entry stands in, and the move buttons take their limits from it.
QWidget* CustomCommandsManager::commandRow(
    const StartMenuSavedCommand& entry, const SavedCommandList& siblings, int indent)
{
    const bool submenu = entry.type == submenuType;
    auto* holder = new QWidget;
    holder->setObjectName(u"customCommandRow"_s);
    holder->setProperty("commandId", entry.idString());
    holder->setProperty("indent", indent);
    auto* outer = new QHBoxLayout(holder);
    outer->setContentsMargins(indent, 0, 0, 0);
    auto* row = new RowBackground(submenu ? 0.1 : 0.06);
    outer->addWidget(noted(row, u"customCommandRow:%1:%2"_s.arg(entry.idString(), entry.name)));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* symbol = glyphLabel(displayGlyph(entry), 13, appearance::GlyphWeight::Regular, this);
    symbol->setFixedWidth(20);
    layout->addWidget(symbol);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* name = new QLabel(entry.name);
    name->setObjectName(u"customCommandName"_s);
    name->setFont(scaled(name->font(), 1.0, QFont::Medium));
    if (!submenu && !in_.store.desktopOffers(platform::DesktopFeature::MacCommands)
        && macOnlyNeed(entry).has_value()) {
        // It stays editable here; the Start Menu shows it disabled and never runs it.
        auto* line = new QHBoxLayout;
        line->setSpacing(6);
        line->addWidget(name);
        auto* mark = secondary(shell::unavailable::macOnlyMark);
        mark->setObjectName(u"customCommandMacOnly"_s);
        mark->setToolTip(shell::unavailable::macOnlyCommand);
        line->addWidget(mark);
        line->addStretch(1);
        texts->addLayout(line);
    } else {
        texts->addWidget(name);
    }
    // A missing child list counts as 0 here, so the text reads "Submenu · 0 commands".
    auto* subtitle = secondary(submenu ? u"Submenu · %1 commands"_s.arg(entry.children ? entry.children->size() : 0)
                                       : entry.type);
    subtitle->setObjectName(u"customCommandSubtitle"_s);
    texts->addWidget(subtitle);
    layout->addLayout(texts);
    layout->addStretch(1);

    if (isAdminCapableType(entry.type)) {
        auto* admin = new QCheckBox;
        admin->setObjectName(u"customCommandAdmin"_s);
        admin->setIcon(icon(u"lock"_s));
        admin->setToolTip(in_.store.desktopOffers(platform::DesktopFeature::MacOSServices)
                ? u"Run as administrator: macOS asks for your password"_s
                : u"Run as administrator: pkexec asks for your password"_s);
        // Set before the handler is connected, so showing a stored tick doesn't store it again.
        admin->setChecked(ticks_.isAdminTicked(entry.id));
        admin->setFixedWidth(38);
        connect(admin, &QCheckBox::toggled, this, [this, id = entry.id](bool on) { ticks_.setAdminTicked(id, on); });
        layout->addWidget(admin);
    } else {
        // As wide as the checkbox it stands in for, which keeps the columns after it aligned from
        // row to row. The 20 for submenus below does the same for the run tick.
        layout->addSpacing(38);
    }
    if (submenu) {
        layout->addSpacing(20);
    } else {
        auto* autoRun = new QCheckBox;
        autoRun->setObjectName(u"customCommandAutoRun"_s);
        autoRun->setAccessibleName(u"Run automatically"_s);
        autoRun->setToolTip(
            u"Run this command when the Custom (⌘) button is clicked, while Automatically Run is on"_s);
        autoRun->setChecked(ticks_.isAutoRunTicked(entry.id));
        autoRun->setFixedWidth(20);
        connect(autoRun, &QCheckBox::toggled, this,
            [this, id = entry.id](bool on) { ticks_.setAutoRunTicked(id, on); });
        layout->addWidget(noted(autoRun, u"customCommandAutoRun:%1:%2"_s.arg(entry.idString(), entry.name)));
    }
    layout->addWidget(rowControls(entry, siblings, indent));

    row->setContextMenuPolicy(Qt::CustomContextMenu);
    // The entry and its siblings are captured as copies: both arrive as references into lists that
    // may be replaced or gone by the time the menu is asked for.
    connect(row, &QWidget::customContextMenuRequested, this, [this, row, entry, siblings, indent](const QPoint& at) {
        auto* menu = new QMenu(this);
        menu->setObjectName(u"customCommandRowMenu"_s);
        // Each request makes a new menu owned by the page; without this they would collect there
        // until the page goes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        fillRowMenu(*menu, entry, siblings, indent);
        menu->popup(row->mapToGlobal(at));
    });
    return holder;
}

// The trailing end of a row: its buttons, pushed right by a leading stretch. fillRowMenu offers
// the same actions on a right click, so a change to one usually belongs in the other.
QWidget* CustomCommandsManager::rowControls(
    const StartMenuSavedCommand& entry, const SavedCommandList& siblings, int indent)
{
    const bool submenu = entry.type == submenuType;
    const int at = indexIn(siblings, entry.id);
    auto* group = new QWidget;
    group->setMinimumWidth(rowControlsWidth);
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    // Adds the button to the row at once, so the order of the calls below is the order on screen.
    const auto button = [row](const QString& title, const QString& name) {
        auto* b = new QPushButton(title);
        b->setObjectName(name);
        row->addWidget(b);
        return b;
    };
    if (!submenu) {
        connect(button(u"Edit"_s, u"customCommandEdit"_s), &QPushButton::clicked, this,
            [this, entry] { in_.flows.edit(entry, in_.bumpRevision); });
    }
    connect(button(u"Rename"_s, u"customCommandRename"_s), &QPushButton::clicked, this,
        [this, entry] { in_.flows.rename(entry, in_.bumpRevision); });
    if (offersMoveTo(entry, indent)) {
        auto* moveTo = new QToolButton;
        moveTo->setObjectName(u"customCommandMoveTo"_s);
        moveTo->setText(u"Move To"_s);
        moveTo->setIcon(icon(u"arrow.turn.down.right"_s));
        moveTo->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        moveTo->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(moveTo);
        // Filled as it opens: most rows' menus are never opened.
        connect(menu, &QMenu::aboutToShow, this, [this, menu, entry] {
            // The menu is filled on each opening, so the entries of the last one have to go first
            // or they would appear twice.
            menu->clear();
            fillMoveToMenu(*menu, entry);
        });
        moveTo->setMenu(menu);
        row->addWidget(moveTo);
    }
    auto* down = button(u"⬇️"_s, u"customCommandDown"_s);
    down->setToolTip(u"Move down"_s);
    // With three siblings, the first can move down only, the last (2 < 2 fails) up only, and the
    // middle one both ways. An entry that isn't found has -1 and can do neither.
    down->setEnabled(at >= 0 && at < siblings.size() - 1);
    connect(down, &QPushButton::clicked, this,
        [this, id = entry.id] { changeThenReload([this, id] { in_.flows.move(id, +1); }); });
    auto* up = button(u"⬆️"_s, u"customCommandUp"_s);
    up->setToolTip(u"Move up"_s);
    up->setEnabled(at > 0);
    connect(up, &QPushButton::clicked, this,
        [this, id = entry.id] { changeThenReload([this, id] { in_.flows.move(id, -1); }); });
    auto* remove = button(u"Remove"_s, u"customCommandRemove"_s);
    remove->setAccessibleName(u"Remove "_s + entry.name);
    remove->setToolTip(submenu ? u"Removes the submenu and its commands"_s : u"Remove"_s);
    connect(remove, &QPushButton::clicked, this,
        [this, id = entry.id] { changeThenReload([this, id] { in_.flows.remove(id); }); });
    return group;
}

// Adds to whatever the menu already holds, so a caller that reuses a menu clears it first. The
// place the command is in now stays listed but disabled.
void CustomCommandsManager::fillMoveToMenu(QMenu& menu, const StartMenuSavedCommand& entry)
{
    const auto parent = currentParentID(entry.id);
    QAction* top = menu.addAction(icon(u"list.bullet"_s), topLevelTitle, this, [this, id = entry.id] {
        changeThenReload([this, id] { in_.flows.moveInto(id, std::nullopt); });
    });
    top->setEnabled(parent.has_value());
    menu.addSeparator();
    for (const auto& submenu : topLevelSubmenus()) {
        QAction* into = menu.addAction(icon(displayGlyph(submenu)), submenu.name, this,
            [this, id = entry.id, target = submenu.id] {
                changeThenReload([this, id, target] { in_.flows.moveInto(id, target); });
            });
        into->setEnabled(parent != submenu.id);
    }
}

// Works out the position and the allowed moves by the same rules as rowControls, so the menu and
// the buttons agree on what is enabled.
void CustomCommandsManager::fillRowMenu(
    QMenu& menu, const StartMenuSavedCommand& entry, const SavedCommandList& siblings, int indent)
{
    const bool submenu = entry.type == submenuType;
    const int at = indexIn(siblings, entry.id);
    if (!submenu)
        menu.addAction(icon(u"pencil"_s), u"Edit"_s, this,
            [this, entry] { in_.flows.edit(entry, in_.bumpRevision); });
    menu.addAction(icon(u"character.cursor.ibeam"_s), u"Rename"_s, this,
        [this, entry] { in_.flows.rename(entry, in_.bumpRevision); });
    menu.addSeparator();
    menu.addAction(icon(u"arrow.up"_s), u"Move Up"_s, this, [this, id = entry.id] {
            changeThenReload([this, id] { in_.flows.move(id, -1); });
        })->setEnabled(at > 0);
    menu.addAction(icon(u"arrow.down"_s), u"Move Down"_s, this, [this, id = entry.id] {
            changeThenReload([this, id] { in_.flows.move(id, +1); });
        })->setEnabled(at >= 0 && at < siblings.size() - 1);
    if (offersMoveTo(entry, indent)) {
        // Filled right away, unlike the one behind the row's button, because this whole menu is
        // made for a single opening.
        QMenu* moveTo = menu.addMenu(icon(u"arrow.turn.down.right"_s), u"Move To"_s);
        fillMoveToMenu(*moveTo, entry);
    }
    menu.addSeparator();
    menu.addAction(icon(u"trash"_s), u"Remove"_s, this, [this, id = entry.id] {
        changeThenReload([this, id] { in_.flows.remove(id); });
    });
}

} // namespace deze::startmenu
