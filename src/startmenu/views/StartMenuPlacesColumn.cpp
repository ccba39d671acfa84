/*
 * Builds the places column: the user's name, the folder rows, AirDrop and Terminal, and two rows
 * of square buttons. The constructor makes the widgets once and records their order in entries_
 * and rowButtons_; arrange() lays them out for the taskbar's side, and refresh() redraws texts and
 * icons. A change in the model runs both again, in that order. Clicks go to PlacesActions or the
 * view's requests, while the custom command button runs its commands or opens a popup that calls
 * back into the column. Application buttons are checked again each time the column is shown.
 */
#include "startmenu/views/StartMenuPlacesColumn.h"

#include "appearance/Glyphs.h"
#include "appearance/IconImages.h"
#include "appearance/PanelAppearance.h"
#include "appearance/TaskbarPalette.h"
#include "appearance/views/AppearanceScope.h"
#include "model/AppModel.h"
#include "platform/SystemInfo.h"
#include "shell/Requests.h"
#include "shell/UnavailableReasons.h"
#include "startmenu/PlacesActions.h"
#include "startmenu/StartMenuLocation.h"
#include "startmenu/commands/CustomCommands.h"
#include "startmenu/commands/views/StartMenuCustomCommandsPopup.h"
#include "startmenu/views/StartMenuRowButton.h"
#include "startmenu/views/StartMenuSeparator.h"
#include "startmenu/views/StartMenuView.h"

#include "platform/Scheduler.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

namespace {

using appearance::fadedImage;
using appearance::Glyphs;
using appearance::GlyphWeight;
using Style = StartMenuRowStyles::Style;

// Three squares of 43 with two gaps of 6 make 129 + 12 = 141, which is rowWidth. The three values
// have to change together, as does the number of squares in a row.
constexpr int buttonWidth = 43;
constexpr int buttonGap = 6;
constexpr int rowWidth = 141;
const QColor systemGray(142, 142, 147);

QImage canvas(double side, double scale)
{
    // Rounded up to whole pixels: a side of 30 at scale 1.25 is 37.5, so 38. Callers draw in
    // points because the image carries the scale.
    const int pixels = static_cast<int>(std::ceil(side * scale));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    return image;
}

// The program's own Settings icon: a rounded square holding its initial over three small bars,
// with a gear at the lower right.
QImage settingsIcon(const QColor& color, double scale)
{
    // All positions are taken from the centre of a 30-point canvas, so the square runs from 4 to
    // 26 and leaves room at the lower right for the gear, centred on 22.5.
    QImage image = canvas(30, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF c(15, 15);
    QPen pen(color, 1.6, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawRoundedRect(QRectF(c.x() - 11, c.y() - 11, 22, 22), 4.8, 4.8);
    QFont font = QGuiApplication::font();
    font.setPixelSize(15);
    font.setWeight(QFont::Black);
    painter.setFont(font);
    painter.drawText(QRectF(c.x() - 11, c.y() - 11 - 1.5, 22, 22), Qt::AlignCenter, u"D"_s);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // Three bars of 3 and two gaps of 1.1 make 11.2, so centred on 15 the bars start at 9.4, 13.5
    // and 17.6.
    const double barsWidth = 3 * 3 + 2 * 1.1;
    for (int i = 0; i < 3; ++i)
        painter.drawRoundedRect(
            QRectF(c.x() - barsWidth / 2 + i * (3 + 1.1), c.y() + 6.5 - 0.75, 3, 1.5), 0.75, 0.75);
    const double gear = Glyphs::glyphSide(7.5);
    Glyphs::draw(painter, QRectF(c.x() + 7.5 - gear / 2, c.y() + 7.5 - gear / 2, gear, gear),
        u"gearshape.fill", 7.5, GlyphWeight::Bold, color);
    return image;
}

// A short text (the warning sign, the command glyph) as an icon.
QImage textIcon(const QString& text, double pointSize, double side, const QColor& color, double scale)
{
    QImage image = canvas(side, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = QGuiApplication::font();
    font.setPointSizeF(pointSize);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, text);
    return image;
}

} // namespace

// `commands` may be null, which turns the custom command button off; the model, view and actions
// are held by reference and must outlive the column. Widgets are created in the order for a bottom
// taskbar, and arrange() reverses that when needed, so a new entry belongs at its place in this
// sequence.
StartMenuPlacesColumn::StartMenuPlacesColumn(
    AppModel& model, StartMenuView& view, PlacesActions& actions, QWidget* parent, CustomCommands* commands)
    : QWidget(parent), model_(model), view_(view), actions_(actions), commands_(commands)
{
    setObjectName(u"startMenuPlaces"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);

    name_ = new QLabel(this);
    name_->setObjectName(u"placesUserName"_s);
    QFont headline = name_->font();
    headline.setBold(true);
    name_->setFont(headline);
    // entries_ holds the order from top to bottom, not ownership: the widgets are children of the
    // column.
    entries_.push_back(name_);
    entries_.push_back(new StartMenuSeparator(0, this));
    entries_.push_back(new StartMenuSeparator(0.4, this));
    const QList<Place> places = actions_.places();
    // Without macOS's services there is no AirDrop, and iCloud Drive only where its folder is:
    // the rows stay, off, with the reason.
    const bool macOSServices = model_.desktopOffers(platform::DesktopFeature::MacOSServices);
    for (int i = 0; i < places.size(); ++i) {
        // The folder symbol does more than pick the icon: refresh() recognises place rows by it
        // and leaves them unfaded.
        auto* row = addRow(u"place:"_s + places.at(i).title, places.at(i).title, u"folder"_s);
        // The row remembers its index, not its path, and placeClicked() reads the list again. This
        // relies on places() keeping its order.
        connect(row, &QAbstractButton::clicked, this, [this, i] { placeClicked(i); });
        // Only the iCloud row is tested, and only where macOS's services are missing; the other
        // folder rows stay enabled here.
        if (!macOSServices && places.at(i).title == u"iCloud"_s && !QFileInfo::exists(places.at(i).path)) {
            row->setEnabled(false);
            row->setToolTip(shell::unavailable::iCloudDrive);
        }
    }
    entries_.push_back(new StartMenuSeparator(0, this));
    entries_.push_back(new StartMenuSeparator(0.3, this));
    auto* airDrop = addRow(u"placesAirDrop"_s, u"AirDrop"_s, u"hand.tap"_s);
    connect(airDrop, &QAbstractButton::clicked, this, [this] { actions_.openAirDrop(); });
    if (!macOSServices) {
        airDrop->setEnabled(false);
        airDrop->setToolTip(shell::unavailable::airDrop);
    }
    auto* terminal = addRow(u"placesTerminal"_s, u"Terminal"_s, u"terminal"_s);
    connect(terminal, &QAbstractButton::clicked, this, [this] {
        actions_.openApplication(PlacesActions::terminalIdentifier);
        view_.actions().dismiss();
    });
    entries_.push_back(new StartMenuSeparator(0, this));
    entries_.push_back(new StartMenuSeparator(0.3, this));
    entries_.push_back(nullptr); // the flexible space

    // Both rows must exist before the first addSquare(), which compares its layout with rows_[0]
    // to choose the list a button joins.
    for (int r = 0; r < 2; ++r) {
        rowsHolder_[r] = new QWidget(this);
        rowsHolder_[r]->setFixedWidth(rowWidth);
        rows_[r] = new QHBoxLayout(rowsHolder_[r]);
        rows_[r]->setContentsMargins(0, 0, 0, 0);
        rows_[r]->setSpacing(buttonGap);
        entries_.push_back(rowsHolder_[r]);
    }
    auto* settings = addSquare(rows_[0], u"placesSettings"_s);
    // The menu is dismissed before the settings tab is asked for, so the request is made with the
    // menu already told to go.
    connect(settings, &QAbstractButton::clicked, this, [this] {
        actions_.clearSettingsHighlight();
        view_.actions().dismiss();
        view_.requests().showSettingsTab(shell::LaunchListTab::settings);
    });
    auto* activity = addSquare(rows_[0], u"placesActivityMonitor"_s);
    connect(activity, &QAbstractButton::clicked, this, [this] {
        actions_.openApplication(PlacesActions::activityMonitorIdentifier);
        view_.actions().dismiss();
    });
    auto* custom = addSquare(rows_[0], u"placesCustomCommand"_s);
    // customClicked() tests the pointer as well, so a click that arrives by another way does
    // nothing without commands.
    custom->setEnabled(commands_ != nullptr);
    connect(custom, &QAbstractButton::clicked, this, [this, custom] { customClicked(custom); });
    auto* system = addSquare(rows_[1], u"placesSystemSettings"_s);
    connect(system, &QAbstractButton::clicked, this,
        [this] { actions_.openApplication(PlacesActions::systemSettingsIdentifier); });
    auto* trash = addSquare(rows_[1], u"placesTrash"_s);
    connect(trash, &QAbstractButton::clicked, this, [this] { actions_.openTrashFolder(); });
    trashMenu_ = new QMenu(this);
    trashMenu_->setObjectName(u"placesTrashMenu"_s);
    const auto menuIcon
        = [](QStringView symbol) { return Glyphs::icon(symbol, 13, GlyphWeight::Regular, Qt::black); };
    // None of them closes the Start Menu.
    trashMenu_->addAction(
        menuIcon(u"info.circle"), u"Info"_s, this, [this] { actions_.showTrashInfoWindow(); });
    trashMenu_->addSeparator();
    trashMenu_->addAction(menuIcon(u"trash"), u"View Trash"_s, this, [this] { actions_.openTrashFolder(); });
    trashMenu_->addAction(
        menuIcon(u"trash.slash"), u"Empty Trash"_s, this, [this] { actions_.confirmAndEmptyTrash(); });
    // With this policy a right click arrives as a signal with a position in the button's own
    // coordinates, hence the mapping to global ones for the menu.
    trash->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(trash, &QWidget::customContextMenuRequested, this,
        [this, trash](const QPoint& at) { trashMenu_->popup(trash->mapToGlobal(at)); });
    auto* power = addSquare(rows_[1], u"placesPower"_s);
    connect(power, &QAbstractButton::clicked, this, [this] {
        view_.actions().dismiss();
        actions_.showPowerOptions();
    });

    // Comes after all widgets exist, since arrange() walks entries_ and both button lists, and
    // refresh() finds the squares by their object names.
    arrange();
    refresh();
    // These keys cover what the two calls read from the model: the location for arrange(), the
    // opacities, the accessibility trust and the trash state for refresh(). A new model value read
    // in either needs its key here, or the column will not follow it.
    model_.onChanges(appearance::PanelAppearance::reads()
            | ModelReads { setting::taskbarLocation, setting::iconElementOpacity, setting::textItemOpacity,
                state::accessibilityTrusted, state::trashHasContents },
        this, [this] {
            arrange();
            refresh();
        });
}

StartMenuPlacesColumn::~StartMenuPlacesColumn()
{
    // The popup is created with the window and was handed a pointer to this column, so it must not
    // stay behind when the column goes.
    closeCustomPopup();
}

// A popup that exists but is hidden counts as none, so a popup that hid itself does not make the
// next click look like a closing one.
StartMenuCustomCommandsPopup* StartMenuPlacesColumn::customCommandsPopup() const
{
    StartMenuCustomCommandsPopup* popup = customPopup_.data();
    if (popup == nullptr || !popup->isVisible())
        return nullptr;
    return popup;
}

void StartMenuPlacesColumn::closeCustomPopup()
{
    // The member is cleared before hide(), so a call that comes back here while the popup is
    // hiding finds nothing left to close. deleteLater() lets a caller that is still inside the
    // popup's own event handling return first.
    StartMenuCustomCommandsPopup* popup = customPopup_.data();
    customPopup_ = nullptr;
    if (popup == nullptr)
        return;
    popup->hide();
    popup->deleteLater();
}

// Takes the cases in order: commands that run by themselves, an empty list, an open popup to
// close, and last a new popup.
void StartMenuPlacesColumn::customClicked(QWidget* button)
{
    if (!commands_)
        return;
    // Read before anything runs: while the popup is open, a click does not start the commands that
    // run by themselves.
    const bool open = customCommandsPopup() != nullptr;
    // The commands set to run by themselves run, and the menu goes, as after a command picked.
    if (!open && commands_->button().runCustomButton()) {
        view_.actions().dismiss();
        return;
    }
    // Loaded anew at each click that gets this far, so a command saved since the last one is in
    // the popup.
    const SavedCommandList list = commands_->store().loadStartMenuSavedCommands();
    // With nothing to list, the click leads to the tab where custom commands are kept instead of
    // an empty popup.
    if (list.isEmpty()) {
        commands_->reports().showCustomCommandsTab();
        return;
    }
    if (open) {
        closeCustomPopup();
        return;
    }
    customPopup_ = new StartMenuCustomCommandsPopup(model_, model_.defaultsDomain(), list, this, window());
    // The popup is placed from the button's rectangle in screen coordinates, as it is not laid out
    // inside the column.
    customPopup_->showBeside(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()));
}

// The posted task holds its own copy of the command and the commands pointer, but not the column.
// It therefore stays valid if the popup that supplied the command, or the column itself, is gone
// when it runs; the commands object must still be there.
void StartMenuPlacesColumn::runCommand(const StartMenuSavedCommand& command)
{
    closeCustomPopup();
    // The menu goes first, so that what the command opens (or the keys it types) reaches the
    // window the user works in.
    view_.actions().dismiss();
    // After the click is handled, as a click on the menu would be.
    view_.scheduler().post(
        [commands = commands_, command] { commands->runner().runStartMenuSavedCommand(command); });
}

// Unlike runCommand(), this does not dismiss the menu itself; it closes the popup and posts the
// request.
void StartMenuPlacesColumn::manageCommands()
{
    closeCustomPopup();
    view_.scheduler().post([commands = commands_] { commands->reports().showCustomCommandsTab(); });
}

void StartMenuPlacesColumn::openHomebrew()
{
    closeCustomPopup();
    view_.scheduler().post([commands = commands_] { commands->reports().openHomebrewTab(); });
}

// Rows appear in the order of these calls, because each one is appended to entries_.
StartMenuRowButton* StartMenuPlacesColumn::addRow(
    const QString& name, const QString& title, const QString& symbol)
{
    auto* row = new StartMenuRowButton(model_, Style::menuRow, this);
    row->setObjectName(name);
    row->setText(title);
    // Kept as a property so that refresh() can draw the icon again in a new colour or scale
    // without a table of rows.
    row->setProperty("symbol", symbol);
    entries_.push_back(row);
    return row;
}

// The button is recorded but not yet put into the layout; arrange() does that, since the order
// depends on the taskbar. Its parent is the row's holder, so it moves with the row.
StartMenuRowButton* StartMenuPlacesColumn::addSquare(QHBoxLayout* row, const QString& name)
{
    auto* button = new StartMenuRowButton(model_, Style::menuRow, row->parentWidget());
    button->setObjectName(name);
    button->setFixedWidth(buttonWidth);
    // The same 30 points as the canvases that refresh() draws for the settings and custom command
    // icons.
    button->setCentredIcon(30);
    button->setPaintNote(name);
    rowButtons_[row == rows_[0] ? 0 : 1].push_back(button);
    return button;
}

// Empties the layouts and fills them again from entries_ and rowButtons_, which are never
// reordered themselves: the reversing is done on copies, so each run starts from the same order.
void StartMenuPlacesColumn::arrange()
{
    const StartMenuLocation location { model_.taskbarLocation() };
    // The model's callback also comes for colour and opacity changes, which need no new layout.
    if (arranged_ && arrangedFor_ == location.location)
        return;
    arranged_ = true;
    arrangedFor_ = location.location;
    auto* column = static_cast<QVBoxLayout*>(layout());
    // takeAt() hands over the layout item, not the widget, so deleting it leaves the widget alive
    // for the next pass.
    while (column->count() > 0)
        delete column->takeAt(0);
    // Away from the taskbar: for a top or left one the button rows come first.
    std::vector<QWidget*> order = entries_;
    // At the bottom the order is name, places, applications, space, first button row, second
    // button row. Reversed, the second button row is on top and the name at the very end.
    if (location.taskbarIsTopOrLeft())
        std::reverse(order.begin(), order.end());
    for (QWidget* entry : order) {
        // The null entry becomes the stretch that pushes the button rows to the far end from the
        // name, in either order.
        if (!entry)
            column->addStretch(1);
        else if (entry == rowsHolder_[0] || entry == rowsHolder_[1])
            column->addWidget(entry, 0, Qt::AlignLeft);
        else
            column->addWidget(entry);
    }
    for (int r = 0; r < 2; ++r) {
        while (rows_[r]->count() > 0)
            delete rows_[r]->takeAt(0);
        std::vector<StartMenuRowButton*> buttons = rowButtons_[r];
        // Reverses within each row only: Settings, Activity Monitor, Custom Command becomes Custom
        // Command, Activity Monitor, Settings.
        if (location.startAtRightEnd())
            std::reverse(buttons.begin(), buttons.end());
        for (auto* button : buttons)
            rows_[r]->addWidget(button);
        rows_[r]->addStretch(1);
    }
}

QColor StartMenuPlacesColumn::iconColor() const
{
    return appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(this)).ink(systemGray);
}

void StartMenuPlacesColumn::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Checked on every show, so an application added or removed while the menu was closed is
    // noticed without a model change.
    markMissingApplications();
}

void StartMenuPlacesColumn::markMissingApplications()
{
    const std::pair<QStringView, const QString&> entries[] = {
        { u"placesTerminal", PlacesActions::terminalIdentifier },
        { u"placesActivityMonitor", PlacesActions::activityMonitorIdentifier },
        { u"placesSystemSettings", PlacesActions::systemSettingsIdentifier },
    };
    // The names must match the object names given in the constructor; one that is not found is
    // passed over without a message.
    for (const auto& [name, bundleIdentifier] : entries)
        if (auto* button = findChild<StartMenuRowButton*>(name.toString())) {
            const QString reason = actions_.unavailableReason(bundleIdentifier);
            // An empty reason means the application can be opened. Setting both values each time
            // also enables the button again and clears an old tooltip once the application is
            // back.
            button->setEnabled(reason.isEmpty());
            button->setToolTip(reason);
        }
}

// Draws every icon anew, since colour and scale are fixed into the images. It is safe to call
// repeatedly: it replaces contents and creates no widgets.
void StartMenuPlacesColumn::refresh()
{
    const auto ink = appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(this));
    const double scale = devicePixelRatioF();
    const double textOpacity = model_.textItemOpacity();
    const double iconOpacity = model_.iconElementOpacity();
    QColor nameColor = ink.color();
    // Multiplied so that the ink's own alpha still counts: 0.9 at a text opacity of 0.5 gives
    // 0.45.
    nameColor.setAlphaF(nameColor.alphaF() * static_cast<float>(textOpacity));
    QPalette namePalette = name_->palette();
    namePalette.setColor(QPalette::WindowText, nameColor);
    name_->setPalette(namePalette);
    name_->setText(actions_.fullUserName());

    const QColor icon = iconColor();
    for (QWidget* entry : entries_) {
        // The cast gives null for the name, the separators, the button rows' holders and the null
        // space entry, so only the text rows go on.
        auto* row = qobject_cast<StartMenuRowButton*>(entry);
        if (!row)
            continue;
        const QString symbol = row->property("symbol").toString();
        QImage image = Glyphs::image(symbol, 13, GlyphWeight::Regular, icon, scale);
        // The place rows leave their folders at full strength; AirDrop and Terminal do not.
        row->setIcon(symbol == u"folder"_s ? image : fadedImage(image, iconOpacity));
    }
    // Finds a square by its object name and does nothing if there is none, so a renamed button
    // would silently lose its icon.
    const auto set = [&](const QString& name, const QImage& image) {
        if (auto* button = findChild<StartMenuRowButton*>(name))
            button->setIcon(image);
    };
    set(u"placesSettings"_s,
        model_.accessibilityTrusted() ? settingsIcon(icon, scale)
                                      : textIcon(u"\u26A0\uFE0F"_s, 24, 30, icon, scale));
    set(u"placesActivityMonitor"_s,
        Glyphs::image(u"waveform.path.ecg.rectangle", 23, GlyphWeight::Regular, icon, scale));
    const QColor command = ink.ink(systemGray);
    if (!commands_) {
        // Off without its commands: the button draws itself faint.
        set(u"placesCustomCommand"_s, textIcon(u"\u2318"_s, 23, 30, command, scale));
    } else if (auto picture = commands_->button().customButtonIconImage()) {
        QImage face = canvas(30, scale);
        QPainter painter(&face);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Fits the picture into 24 by 24 with its proportions kept, then centres it on the canvas:
        // 48 by 96 becomes 12 by 24, drawn at 9, 3. Smaller pictures are enlarged the same way.
        const QSizeF fitted = QSizeF(picture->size()).scaled(QSizeF(24, 24), Qt::KeepAspectRatio);
        painter.drawImage(
            QRectF(QPointF(15 - fitted.width() / 2, 15 - fitted.height() / 2), fitted), *picture);
        // Ends the painting explicitly, because the painter would otherwise still be active on the
        // image when the button receives it.
        painter.end();
        set(u"placesCustomCommand"_s, face);
    } else {
        set(u"placesCustomCommand"_s,
            textIcon(commands_->button().customButtonIconSetting(), 23, 30, command, scale));
    }
    set(u"placesSystemSettings"_s,
        fadedImage(Glyphs::image(u"gearshape.fill", 24, GlyphWeight::Regular, icon, scale), textOpacity));
    set(u"placesTrash"_s,
        Glyphs::image(
            model_.trashHasContents() ? u"trash.fill" : u"trash", 22, GlyphWeight::Medium, icon, scale));
    set(u"placesPower"_s, Glyphs::image(u"power", 22, GlyphWeight::Medium, icon, scale));
}

void StartMenuPlacesColumn::placeClicked(int index)
{
    // The folder as it is now: the user folders may have moved since the menu was built.
    const QList<Place> places = actions_.places();
    // The new list may be shorter than the one the rows were built from; then no folder is opened,
    // but the menu still closes.
    if (index < places.size())
        actions_.openFolderInFinder(places.at(index).path);
    view_.actions().dismiss();
}

} // namespace deze::startmenu
