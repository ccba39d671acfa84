/*
 * Shows a scrolling column of icon and colour rows with controls above and below it, and can
 * scroll to one row and flash it. Changes of the page object or the model update the small
 * controls at once and queue one rebuild, which stops early if a signature of the shown content is
 * unchanged. A rebuild records a maker for each row and creates widgets in batches as the user
 * scrolls. pending_, builtFrames_ and the numbers in identities_ share one index, and next_
 * divides made rows from unmade ones. A focus run is a chain of timed steps, ended by a newer
 * generation number.
 */
#include "appearance/page/views/ApplicationWindowColorsView.h"

#include "appearance/AppearanceLog.h"
#include "appearance/Glyphs.h"
#include "appearance/OwnApplicationIcon.h"
#include "appearance/TaskbarHighlights.h"
#include "appearance/page/ApplicationWindowColorsPage.h"
#include "appearance/page/ColorsPageRows.h"
#include "appearance/page/views/ColorsPageRowViews.h"
#include "appearance/page/views/WindowColorRow.h"
#include "appearance/views/HelpButton.h"
#include "appearance/views/NotificationBadgeIconPicker.h"
#include "appearance/views/TabCloseButton.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "appearance/views/TaskbarBackgroundImageManager.h"
#include "model/AppModel.h"
#include "shell/Requests.h"
#include "shell/views/ScrollPlace.h"
#include "shell/views/StatusPaintNote.h"
#include "shell/views/SunkenLine.h"
#include "shell/views/TabHeader.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::appearance {

namespace {

const QString pageTitle = u"Application Icons & Window Colors"_s;
constexpr int pickerWidth = 280;
// The glyph colour the rows give the icon picker: inside the grey that light mode recolours.
const QColor systemGreyColor(0x8E, 0x8E, 0x93);

// The glyph is drawn once, in the button text colour the widget has at this moment; the icon does
// not follow a later change of the palette.
QIcon glyphIcon(QStringView name, const QWidget& widget, double size = 13)
{
    return QIcon(QPixmap::fromImage(
        Glyphs::image(name, size, GlyphWeight::Regular, widget.palette().color(QPalette::ButtonText), 2.0)));
}

// Returns the label so that callers can set its font or role, but the glyph and the label sit
// together in a box. Put labelBox(label) into a layout, not the label, which would otherwise be
// pulled away from its glyph.
QLabel* glyphLabel(QStringView glyph, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Set before the text, so that markup characters in it are shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* icon = new QLabel(box);
    icon->setPixmap(glyphIcon(glyph, *parent).pixmap(16, 16));
    row->addWidget(icon);
    label->setParent(box);
    row->addWidget(label);
    return label;
}

// Valid only for a label from glyphLabel() that is still in its box; for another label this is
// simply whatever parent it has.
QWidget* labelBox(QLabel* label)
{
    return label->parentWidget();
}

QFont callout(QFont font)
{
    // One point smaller but never under 1, since a font size must be above zero: 10 becomes 9, and
    // 1.5 becomes 1.
    font.setPointSizeF(std::max(1.0, font.pointSizeF() - 1));
    return font;
}

QLabel* sectionHeading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

ApplicationWindowColorsView::ApplicationWindowColorsView(Services services, QWidget* parent)
    : QWidget(parent), s_(std::move(services))
{
    setObjectName(u"applicationWindowColorsView"_s);
    setMinimumSize(minimumPageSize);
    // Made before any of the header and footer rows: the Save/Load menu binds to this object and
    // the footer asks it whether the package editor is available.
    page_ = new ApplicationWindowColorsPage(s_.page, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QWidget* title = makeTitleRow();
    QWidget* intro = makeIntroRow();
    // The header runs to the tab's edges, past the page's padding.
    outer->addWidget(new shell::TabHeader(title, intro, this));

    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(18, 12, 18, 18);
    layout->setSpacing(12);
    outer->addWidget(body, 1);

    scroll_ = new QScrollArea(body);
    scroll_->setObjectName(u"applicationColorsRows"_s);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    // With the bar always there, the rows keep their width when the column grows past the
    // viewport.
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    column_ = new QWidget(scroll_);
    columnLayout_ = new QVBoxLayout(column_);
    columnLayout_->setContentsMargins(0, 0, 6, 0);
    columnLayout_->setSpacing(8);
    // The sliders and the note stay while the rows below are made again.
    transparency_ = new TransparencyRows(
        s_.model, *page_,
        [requests = &s_.requests] {
            requests->showSettingsTab(shell::LaunchListTab::settings, u"search.appearanceTransparency"_s);
        },
        column_);
    // The sliders must stay the first item and the stretch below the last. rebuildRows() clears
    // what lies between them, starting at index 1, and buildMoreRows() inserts in front of the
    // stretch.
    columnLayout_->addWidget(transparency_);
    columnLayout_->addStretch(1);
    scroll_->setWidget(column_);
    layout->addWidget(scroll_, 1);
    shell::notePaintsOf(*scroll_->verticalScrollBar(), lcAppearance(), u"colorsRowsScrollBar"_s);
    // More rows are made once less than one viewport is left below. With a maximum of 2000 and a
    // viewport 600 high, that starts at 1400, before the user reaches the end.
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        const QScrollBar* bar = scroll_->verticalScrollBar();
        if (value >= bar->maximum() - scroll_->viewport()->height())
            buildMoreRows();
    });

    auto* divider = shell::sunkenLine(body);
    layout->addWidget(divider);
    layout->addWidget(makeGlassRow());
    layout->addWidget(makeFooterRow());

    // The selected pack and the "Show All Apps" state live in the page object, so its changes
    // refresh those two controls.
    connect(page_, &ApplicationWindowColorsPage::changed, this, [this] {
        refreshPicker();
        scheduleRebuild();
    });
    // The glass settings live in the model, so its changes refresh the glass controls instead.
    connect(&s_.model, &AppModel::changed, this, [this] {
        refreshGlass();
        scheduleRebuild();
    });
    refreshPicker();
    refreshGlass();
    // The first fill runs directly, not through the queue, so the column has rows when the
    // constructor returns. It comes last because it needs the column, the page and the scroll
    // area.
    rebuildRows();
}

QWidget* ApplicationWindowColorsView::makeTitleRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* image = new QLabel(row);
    image->setPixmap(QIcon(OwnApplicationIcon::resourcePath).pixmap(36, 36));
    layout->addWidget(image);
    auto* title = new QLabel(pageTitle, row);
    title->setObjectName(u"pageTitle"_s);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() + 4);
    font.setBold(true);
    title->setFont(font);
    // One line at its own size, never squeezed.
    title->setMinimumWidth(title->sizeHint().width());
    layout->addWidget(title);
    layout->addWidget(new HelpButton(pageTitle, s_.requests, row));
    layout->addStretch(1);

    QLabel* packs = glyphLabel(u"square.stack.3d.up", u"Available Icon Packs:"_s, row);
    QFont semibold = callout(packs->font());
    semibold.setWeight(QFont::DemiBold);
    packs->setFont(semibold);
    // Set on the box, so the tip appears over the glyph as well as over the text.
    labelBox(packs)->setToolTip(u"Choose an installed icon pack"_s);
    layout->addWidget(labelBox(packs));

    packButton_ = new QPushButton(row);
    packButton_->setObjectName(u"iconPackPicker"_s);
    // A fixed width keeps a long pack name from widening the header; refreshPicker() shortens the
    // name to fit.
    packButton_->setFixedWidth(pickerWidth);
    // The button has no text of its own. Two labels in a layout inside it let the name take the
    // free width while the chevron stays at the right edge.
    auto* content = new QHBoxLayout(packButton_);
    content->setContentsMargins(8, 0, 8, 0);
    content->setSpacing(6);
    auto* packTitle = new QLabel(packButton_);
    packTitle->setObjectName(u"iconPackTitle"_s);
    packTitle->setTextFormat(Qt::PlainText);
    // Lets a click on the text reach the button beneath it.
    packTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    content->addWidget(packTitle, 1);
    content->addSpacing(4);
    auto* chevron = new QLabel(packButton_);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    chevron->setPixmap(QPixmap::fromImage(Glyphs::image(
        u"chevron.down", 9, GlyphWeight::Semibold, palette().color(QPalette::ButtonText), 2.0)));
    content->addWidget(chevron);
    // The menu opens a turn after the click has been handled.
    connect(packButton_, &QPushButton::clicked, this,
        [this] { QTimer::singleShot(0, this, [this] { showIconPackMenu(); }); });
    layout->addWidget(packButton_);
    return row;
}

QWidget* ApplicationWindowColorsView::makeIntroRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* intro
        = new QLabel(u"Click a color preview to choose its color. Saved application colors and current "
                     u"custom window colors are shown first; all open applications and windows follow "
                     u"below."_s,
            row);
    intro->setObjectName(u"pageIntro"_s);
    // The text wraps and takes all spare width, so a narrow tab makes the paragraph taller and
    // leaves the button its size.
    intro->setWordWrap(true);
    intro->setFont(callout(intro->font()));
    intro->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(intro, 1);
    layout->addSpacing(8);
    saveLoadButton_ = new QToolButton(row);
    saveLoadButton_->setObjectName(u"iconsSaveLoadMenu"_s);
    shell::notePaintsOf(*saveLoadButton_, lcAppearance());
    saveLoadButton_->setText(u"Save/Load"_s);
    saveLoadButton_->setIcon(glyphIcon(u"externaldrive", *this));
    saveLoadButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // A press opens the menu at once; the button has no action of its own.
    saveLoadButton_->setPopupMode(QToolButton::InstantPopup);
    saveLoadButton_->setMenu(makeSaveLoadMenu(*page_, saveLoadButton_));
    layout->addWidget(saveLoadButton_);
    return row;
}

QMenu* ApplicationWindowColorsView::makeSaveLoadMenu(ApplicationWindowColorsPage& page, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(u"iconsSaveLoadEntries"_s);
    ApplicationWindowColorsPage* p = &page;
    // Ties an entry to a member function of the page. The page is the context of both the
    // connection and the timer, so an entry chosen just before the page is destroyed runs nothing.
    const auto add
        = [menu, p](QStringView symbol, const QString& title, void (ApplicationWindowColorsPage::*run)()) {
              QAction* action = menu->addAction(glyphIcon(symbol, *menu), title);
              // Not inside the menu's own callback: the alerts it asks are modal.
              QObject::connect(action, &QAction::triggered, p,
                  [p, run] { QTimer::singleShot(0, p, [p, run] { (p->*run)(); }); });
          };
    add(u"square.and.arrow.down.on.square", u"Save\u2026"_s,
        &ApplicationWindowColorsPage::saveManualIconPack);
    menu->addSeparator();
    add(u"square.and.arrow.up", u"Export\u2026"_s, &ApplicationWindowColorsPage::presentExportIconPackSheet);
    add(u"square.and.arrow.down", u"Import\u2026"_s, &ApplicationWindowColorsPage::importPackageOrPreset);
    menu->addSeparator();
    add(u"arrow.counterclockwise", u"Icon Defaults"_s,
        &ApplicationWindowColorsPage::confirmRestoreDefaultIcons);
    add(u"paintpalette", u"Color Defaults"_s, &ApplicationWindowColorsPage::confirmRestoreDefaultColors);
    return menu;
}

QMenu* ApplicationWindowColorsView::makeIconPackMenu(const QStringList& packs, const QString& selected,
    std::function<void(const QString&)> chosen, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(u"iconPackMenu"_s);
    // The menu deletes itself when it closes, so whoever holds the returned pointer must not use
    // it after that.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The manual pack heads the list as a disabled entry without data. It cannot be chosen here,
    // and the handler below would ignore it anyway.
    QAction* manual = menu->addAction(
        ApplicationWindowColorsPage::iconPackTitle(ApplicationWindowColorsPage::manualPack));
    manual->setEnabled(false);
    for (const QString& pack : packs) {
        QAction* item = menu->addAction(pack);
        item->setData(pack);
        item->setCheckable(true);
        // With the manual pack selected no name matches, so no entry has a check mark.
        item->setChecked(pack == selected);
    }
    QObject::connect(menu, &QMenu::triggered, menu, [chosen = std::move(chosen), parent](QAction* action) {
        // Only the pack entries carry a string, so anything else that is triggered is ignored, as
        // is a choice when no callback was given.
        if (action->data().typeId() != QMetaType::QString || !chosen)
            return;
        // After the menu has closed.
        QTimer::singleShot(0, parent, [chosen, name = action->data().toString()] { chosen(name); });
    });
    return menu;
}

void ApplicationWindowColorsView::showIconPackMenu()
{
    // At most one pack menu is open; closing the old one also deletes it.
    if (packMenu_)
        packMenu_->close();
    ApplicationWindowColorsPage* page = page_;
    packMenu_ = makeIconPackMenu(
        page_->availableIconPacks(), page_->selectedIconPack(),
        [page](const QString& name) { page->showIconPackDialog(name); }, this);
    // popup() returns at once and does not wait for a choice; the answer comes later through the
    // callback.
    packMenu_->popup(QCursor::pos());
}

QWidget* ApplicationWindowColorsView::makeGlassRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    QLabel* overlays = glyphLabel(u"swatchpalette", u"Color Overlays"_s, row);
    overlays->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(labelBox(overlays));

    glass_ = new QCheckBox(u"Glass"_s, row);
    glass_->setObjectName(u"application-colors-glass"_s);
    glass_->setIcon(glyphIcon(u"cube.transparent", *this));
    glass_->setToolTip(u"Use glass for highlight and application colors."_s);
    // toggled is also emitted when code changes the box, which is why refreshGlass() blocks the
    // signals while it copies the model's state.
    connect(glass_, &QCheckBox::toggled, this, [this](bool on) { page_->setUseGlass(on); });
    layout->addWidget(glass_);

    tint_ = new QComboBox(row);
    tint_->setObjectName(u"application-colors-glass-tint"_s);
    tint_->setAccessibleName(u"Glass tint"_s);
    tint_->setFixedWidth(120);
    tint_->addItem(glyphIcon(u"paintbrush.fill", *this), u"Tinted"_s, true);
    tint_->addItem(glyphIcon(u"paintbrush", *this), u"Untinted"_s, false);
    // activated is emitted for the user's choices only. Index 0 means tinted, here and in
    // refreshGlass(), so the order of the two items above must not change.
    connect(tint_, &QComboBox::activated, this, [this](int index) { page_->setGlassTinted(index == 0); });
    layout->addWidget(tint_);
    layout->addStretch(1);

    showAll_ = new QCheckBox(u"Show All Apps"_s, row);
    showAll_->setObjectName(u"showAllApps"_s);
    showAll_->setIcon(glyphIcon(u"square.grid.2x2", *this));
    showAll_->setFont(callout(showAll_->font()));
    connect(showAll_, &QCheckBox::toggled, this, [this](bool on) { page_->setShowAllApps(on); });
    layout->addWidget(showAll_);
    return row;
}

QWidget* ApplicationWindowColorsView::makeFooterRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    // Asked once, while the footer is made; both buttons take this answer and are not updated
    // afterwards.
    const bool editor = page_->packageEditorAvailable();
    auto* image = new QToolButton(row);
    image->setObjectName(u"packageEditorImageButton"_s);
    image->setAutoRaise(true);
    image->setIcon(QIcon(OwnApplicationIcon::packageEditorResourcePath));
    image->setIconSize({ 32, 32 });
    image->setToolTip(u"Open QPAK Packager"_s);
    image->setEnabled(editor);
    connect(image, &QToolButton::clicked, this, [this] { page_->openPackageEditor(); });
    layout->addWidget(image);
    auto* open = new QPushButton(glyphIcon(u"shippingbox", *this), u"Open QPAK Packager"_s, row);
    open->setObjectName(u"openPackageEditor"_s);
    open->setEnabled(editor);
    connect(open, &QPushButton::clicked, this, [this] { page_->openPackageEditor(); });
    layout->addWidget(open);
    layout->addWidget(new TabCloseButton(s_.cancel, row));
    return row;
}

void ApplicationWindowColorsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Done at each showing and not just at construction, so the list is brought up to date
    // whenever the tab comes into view.
    page_->refreshIconPackList();
}

void ApplicationWindowColorsView::refreshPicker()
{
    // Found by the object name given in makeTitleRow(). The result is used unchecked, so the name
    // must stay the same in both places.
    auto* title = packButton_->findChild<QLabel*>(u"iconPackTitle"_s);
    const QString text = page_->selectedIconPackTitle();
    // 280 less 40 leaves 240 pixels for the name; the rest goes to the margins, the gaps and the
    // chevron.
    title->setText(title->fontMetrics().elidedText(text, Qt::ElideRight, pickerWidth - 40));
    title->setToolTip(text);
    // The button's own text is empty, so a screen reader needs the name given here, and gets it in
    // full length.
    packButton_->setAccessibleName(text);
    // Without this the new check state would be sent straight back to the page as if the user had
    // set it.
    const QSignalBlocker quiet(showAll_);
    showAll_->setChecked(page_->showAllApps());
}

void ApplicationWindowColorsView::refreshGlass()
{
    // Both controls are silenced, so copying the model's state into them does not write it back to
    // the page.
    const QSignalBlocker quietGlass(glass_);
    const QSignalBlocker quietTint(tint_);
    glass_->setChecked(s_.model.applicationColorsUseGlass());
    tint_->setCurrentIndex(s_.model.applicationColorsGlassTinted() ? 0 : 1);
}

void ApplicationWindowColorsView::scheduleRebuild()
{
    // The first call sets the flag and queues a timer; calls made before it fires find the flag
    // set and return. Ten changes in one turn of the event loop cost one rebuild.
    if (std::exchange(rebuildQueued_, true))
        return;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the rebuild, so that a change announced while it runs queues another one
        // and is not lost.
        rebuildQueued_ = false;
        rebuildRows();
    });
}

QStringList ApplicationWindowColorsView::columnSignature() const
{
    // Everything the column's rows show except what the rows follow in place (the sliders).
    const AppModel& m = s_.model;
    // The tint counts only while glass is on. With glass off both tint settings give "t", so
    // switching the tint then does not remake the column.
    QStringList shown { QString::number(page_->iconRefreshID()), page_->showAllApps() ? u"all"_s : u"open"_s,
        m.applicationColorsUseGlass() && !m.applicationColorsGlassTinted() ? u"u"_s : u"t"_s,
        highlightColor(m, DezeTaskbarHighlight::inactive), highlightColor(m, DezeTaskbarHighlight::active),
        m.useTaskbarImageOnStartMenu() ? u"1"_s : u"0"_s, m.swapHighlightAndAppColorLayers() ? u"1"_s : u"0"_s,
        m.startMenuSwapLayers() ? u"1"_s : u"0"_s, m.startImageGrayscale() ? u"1"_s : u"0"_s,
        m.taskbarLocation() };
    // Row icons are often drawn afresh at each call; a change of the custom icons moves the
    // refresh number instead.
    const auto apps = [&shown](const QList<AppRow>& list) {
        // The mark between lists keeps a row at the end of one list from reading like a row at the
        // start of the next.
        shown.append(u"|"_s);
        for (const AppRow& row : list)
            shown.append(row.id + u'\n' + row.name + u'\n' + row.colorName.value_or(u"-"_s));
    };
    apps(s_.rows.themeRows());
    apps(s_.rows.savedColorRows());
    apps(s_.rows.openApplicationRows());
    // These lists are read only when the column shows them, so an application installed while they
    // are hidden does not cause a rebuild.
    if (page_->showAllApps()) {
        apps(s_.rows.installedApplicationRows());
        apps(s_.rows.customIconRows());
    }
    for (const QList<WindowRow>& list : { s_.rows.windowColorRows(), s_.rows.allWindowRows() }) {
        shown.append(u"|"_s);
        // The cache key tells a new window icon from the old one without comparing pixels: copies
        // of one image share the key, while a newly made image has another.
        for (const WindowRow& row : list)
            shown.append(row.id + u'\n' + row.name + u'\n' + row.appName + u'\n' + row.colorName + u'\n'
                + QString::number(row.icon.cacheKey()));
    }
    shown.append(u"|"_s);
    // An unset colour is written as "-", so setting or clearing one changes the text even if the
    // name and detail stay the same.
    for (const WorkspaceRow& row : s_.rows.workspaceRows())
        shown.append(row.id + u'\n' + row.name + u'\n' + row.detail + u'\n' + row.temporaryColorName.value_or(u"-"_s)
            + u'\n' + row.defaultColorName.value_or(u"-"_s));
    shown.append(u"|"_s);
    for (const LaunchEntryRow& entry : s_.page.host.launchEntries())
        shown.append(entry.id + u'\n' + entry.name + u'\n' + entry.favoriteIDs.join(u',') + u'\n'
            + (entry.inQuicklyLaunch ? u"q"_s : u"-"_s));
    for (auto it = m.quicklyLaunchLocalIcons().cbegin(); it != m.quicklyLaunchLocalIcons().cend(); ++it)
        shown.append(it.key());
    for (auto it = m.workspaceDefaultColors().cbegin(); it != m.workspaceDefaultColors().cend(); ++it)
        shown.append(it.key() + u'=' + it.value());
    return shown;
}

// An answer without a name means that nothing was picked, and apply is not called. apply is moved
// into the callback, so it is still there if the answer comes after this method has returned.
void ApplicationWindowColorsView::pickColor(
    const std::optional<QString>& current, std::function<void(const QString&)> apply)
{
    s_.colorPicker.present(current, [apply = std::move(apply)](const std::optional<QString>& name) {
        if (name)
            apply(*name);
    });
}

std::optional<QImage> ApplicationWindowColorsView::pickBackgroundImage(bool startMenu)
{
    return s_.backgroundImages.pickBackgroundImage(startMenu);
}

QWidget* ApplicationWindowColorsView::allWindowsGlyphMenu(QWidget* parent)
{
    // May return null when no maker for this menu was supplied, so callers have to check.
    return s_.allWindowsGlyphMenu ? s_.allWindowsGlyphMenu(parent) : nullptr;
}

void ApplicationWindowColorsView::pickIcon(
    bool systemGrey, std::function<void(const QImage&, const std::optional<QString>&)> picked)
{
    DezeNotificationBadgeIconPicker* picker = &s_.iconPicker;
    // The emoji is read from the picker when the image arrives, not when the menu opens, so the
    // two handed on belong to the same choice.
    picker->notificationBadgeIconMenu(
        [picker, picked = std::move(picked)](const QImage& image) { picked(image, picker->pickedEmoji()); },
        systemGrey ? std::optional(systemGreyColor) : std::nullopt);
}

// Drops the made rows, records the whole column anew as closures, builds the first of them and
// puts back the scroll place and the highlight. The blocks below add to pending_ in the order the
// user sees, so moving a block moves its section.
void ApplicationWindowColorsView::rebuildRows()
{
    QStringList shown = columnSignature();
    // If nothing shown has changed, the existing widgets stay untouched along with whatever the
    // user is doing in them.
    if (shown == shownRows_)
        return;
    shownRows_ = std::move(shown);
    // As many rows as were made before, so the column does not jump back, and the row under the
    // pointer where it was.
    const std::size_t keep = std::max<std::size_t>(next_, rowBatch);
    // Made while the old rows still stand, because its restore() comes after they have been
    // replaced. A widget that is not a row frame answers with an empty identity.
    shell::ScrollPlace place(*scroll_, [](const QWidget& row) {
        const auto* frame = qobject_cast<const ColorsPageRowFrame*>(&row);
        return frame ? frame->identity() : QString();
    });

    // Takes index 1 again and again until only the sliders and the stretch are left: with five
    // items, three are removed.
    while (columnLayout_->count() > 2) {
        QLayoutItem* item = columnLayout_->takeAt(1);
        if (QWidget* w = item->widget()) {
            // The widget lives on until control is back in the event loop, so it is hidden now to
            // keep it from showing among the new rows.
            w->hide();
            w->deleteLater();
        }
        // takeAt() hands over the layout item, which is separate from its widget and has to be
        // freed here.
        delete item;
    }
    // These are reset together, because positions in one are used as positions in the others.
    pending_.clear();
    identities_.clear();
    builtFrames_.clear();
    next_ = 0;
    built_ = 0;

    AppModel& model = s_.model;
    ApplicationWindowColorsPage* page = page_;
    CustomIcons* icons = &s_.page.customIcons;
    TabSystemColorPicker* colorPicker = &s_.colorPicker;
    // The rows ask the view; their swatches take the glass as it is now.
    untintedGlass_ = model.applicationColorsUseGlass() && !model.applicationColorsGlassTinted();
    // The closures below refer to the view itself through this. They are kept in the view's own
    // pending_, so they do not outlive it.
    ColorsPageRowActions& actions = *this;
    // The id is copied into both callbacks, so they keep working after the window list made here
    // is gone. The picker callback ignores an answer without a name, whereas setColor passes an
    // unset colour on to the page.
    const auto actionsFor = [page, colorPicker](const QString& id) {
        return WindowColorRow::Actions {
            .pickColor =
                [page, colorPicker, id](const std::optional<QString>& current) {
                    colorPicker->present(current, [page, id](const std::optional<QString>& name) {
                        if (name)
                            page->pickWindowColor(id, *name);
                    });
                },
            .setColor = [page, id](const std::optional<QString>& color) { page->setWindowColor(id, color); },
        };
    };
    // Nothing is created yet. A maker may run much later, on scrolling, so the makers below hold
    // their row data by value and not by reference to the lists in this method.
    const auto add = [this](std::function<QWidget*(QWidget*)> make) { pending_.push_back(std::move(make)); };
    const auto row = [this](const QString& identity, std::function<QWidget*(QWidget*)> content) {
        // Taken before the push, so the size is the index the row is about to get. A row without
        // an identity is still framed, but rowFrame() cannot find it.
        if (!identity.isEmpty())
            identities_[identity] = pending_.size();
        pending_.push_back([identity, content = std::move(content)](QWidget* parent) -> QWidget* {
            auto* frame = new ColorsPageRowFrame(identity, content(parent), parent);
            return frame;
        });
    };
    const auto heading = [add](const QString& text) {
        add([text](QWidget* parent) { return sectionHeading(text, parent); });
    };
    const auto divider = [add] {
        add([](QWidget* parent) {
            QFrame* line = shell::sunkenLine(parent);
            line->setObjectName(u"columnDivider"_s);
            return line;
        });
    };
    const auto empty = [add](const QString& text) {
        add([text](QWidget* parent) {
            auto* label = new QLabel(text, parent);
            label->setObjectName(u"emptyText"_s);
            label->setTextFormat(Qt::PlainText);
            label->setForegroundRole(QPalette::PlaceholderText);
            label->setContentsMargins(0, 6, 0, 6);
            return label;
        });
    };
    // Only the theme rows pass true: the same application may stand in several of the other lists,
    // and none of those rows can be scrolled to by name.
    const auto appRow = [&](const AppRow& r, bool identity) {
        row(identity ? r.id : QString(), [r, page, &model, icons, &actions](QWidget* parent) {
            return makeApplicationRow(r, *page, model, *icons, actions, parent);
        });
    };

    for (const AppRow& r : s_.rows.themeRows())
        appRow(r, true);
    divider();
    heading(u"Saved / Custom Colors"_s);
    for (const DezeTaskbarHighlight kind : { DezeTaskbarHighlight::inactive, DezeTaskbarHighlight::active }) {
        QString color = highlightColor(model, kind);
        // The editor is given white in place of the word "Default". Only this local copy changes;
        // the stored setting is left alone.
        if (color == "Default"_L1)
            color = u"Custom:#FFFFFF"_s;
        row({}, [kind, color, &model, &actions](QWidget* parent) {
            auto* editor = new HighlightEditor(kind, color, model, actions, parent);
            editor->setObjectName(u"colors-"_s + (kind == DezeTaskbarHighlight::active ? u"active"_s : u"inactive"_s)
                + u"-highlight"_s);
            return editor;
        });
    }
    const QList<AppRow> saved = s_.rows.savedColorRows();
    const QList<WindowRow> savedWindows = s_.rows.windowColorRows();
    // Saved applications and saved windows share one heading, so the empty text appears only when
    // both lists are empty.
    if (saved.isEmpty() && savedWindows.isEmpty())
        empty(u"No saved application colors or custom window colors."_s);
    for (const AppRow& r : saved)
        appRow(r, false);
    for (const WindowRow& w : savedWindows)
        row({}, [w, &actions, actionsFor](QWidget* parent) {
            return new WindowColorRow(WindowColorRow::Kind::saved, w, std::nullopt, actions.untintedGlass(),
                actionsFor(w.id), parent);
        });
    divider();
    heading(u"WORKSPACES"_s);
    const QList<WorkspaceRow> workspaces = s_.rows.workspaceRows();
    if (workspaces.isEmpty())
        empty(u"No workspaces are currently available."_s);
    for (const WorkspaceRow& w : workspaces) {
        // A temporary colour hides the default one; with neither, the row gets no colour.
        const std::optional<QString> color = w.temporaryColorName ? w.temporaryColorName : w.defaultColorName;
        row({}, [w, color, page, &actions](QWidget* parent) {
            return makeWorkspaceColorRow(w, color, *page, actions, parent);
        });
    }
    divider();
    heading(u"Open Applications"_s);
    const QList<AppRow> open = s_.rows.openApplicationRows();
    if (open.isEmpty())
        empty(u"No open applications are currently available."_s);
    for (const AppRow& r : open)
        appRow(r, false);
    divider();
    if (page_->showAllApps()) {
        divider();
        add([](QWidget* parent) {
            auto* label = sectionHeading(u"All Installed Apps"_s, parent);
            return label;
        });
        for (const AppRow& r : s_.rows.installedApplicationRows())
            appRow(r, false);
        divider();
        heading(u"All Customized Apps"_s);
        for (const AppRow& r : s_.rows.customIconRows())
            appRow(r, false);
    }
    heading(u"Open Windows (Temporary)"_s);
    const QList<WindowRow> windows = s_.rows.allWindowRows();
    if (windows.isEmpty())
        empty(u"No open windows are currently available."_s);
    for (const WindowRow& w : windows) {
        // WindowRow uses an empty string for no colour, while the row widget takes an unset value,
        // so one is turned into the other here.
        const std::optional<QString> current = w.colorName.isEmpty() ? std::nullopt : std::optional(w.colorName);
        row({}, [w, current, &actions, actionsFor](QWidget* parent) {
            return new WindowColorRow(
                WindowColorRow::Kind::open, w, current, actions.untintedGlass(), actionsFor(w.id), parent);
        });
    }
    divider();
    heading(u"Local Only - Quickly Launch & Favorites"_s);
    const QList<LaunchEntryRow> entries = s_.page.host.launchEntries();
    if (entries.isEmpty())
        empty(u"No Quickly Launch or Favorites items."_s);
    // focusStep() looks for the same "ql-local:" prefix and joins it to the entry id in the same
    // way; change both together.
    for (const LaunchEntryRow& e : entries)
        row(u"ql-local:"_s + e.id,
            [e, page, &actions](QWidget* parent) { return makeLaunchEntryRow(e, *page, actions, parent); });
    // The rows have to exist before the scroll place can be restored and before the highlight can
    // be set on them.
    buildMoreRows(keep);
    place.restore();
    // New frames start without the highlight, so one that was on when the rebuild came is set
    // again, without animation.
    if (highlighted_)
        setHighlighted(highlighted_, false);
}

void ApplicationWindowColorsView::buildMoreRows(std::size_t count)
{
    // Stops at the end of the list: with 45 rows recorded, 40 made and 20 asked for, 5 are built.
    // When all rows are made the loop does nothing.
    const std::size_t end = std::min(pending_.size(), next_ + count);
    for (; next_ < end; ++next_) {
        QWidget* row = pending_[next_](column_);
        // In front of the stretch, which is always the last item.
        columnLayout_->insertWidget(columnLayout_->count() - 1, row);
        // Shown now, not a turn later, so that a scroll to it measures where it stands.
        row->show();
        // Headings and dividers are no frames and are stored as null. They still take a place, so
        // that a row has the same index here as in pending_.
        builtFrames_.push_back(qobject_cast<ColorsPageRowFrame*>(row));
        ++built_;
    }
}

// Finds a row by its identity and first makes it if the user has not scrolled that far. An unknown
// identity gives null.
ColorsPageRowFrame* ApplicationWindowColorsView::rowFrame(const QString& identity)
{
    const auto it = identities_.find(identity);
    if (it == identities_.end())
        return nullptr;
    // Builds up to and including the wanted row: for index 75 with 40 rows made, 36 more are
    // created.
    if (it->second >= next_)
        buildMoreRows(it->second + 1 - next_);
    // The frame is held weakly, so this is also null if its widget has been destroyed.
    return it->second < builtFrames_.size() ? builtFrames_[it->second].data() : nullptr;
}

int ApplicationWindowColorsView::scrollOffsetOf(ColorsPageRowFrame& frame, bool bottom)
{
    // Rows just made: the column and the scroll bar take their new height before the measure.
    column_->layout()->activate();
    // Delivers the waiting layout requests now, so the scroll area has its new range before the
    // maximum is read below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Measured within the column, so the result does not depend on where the bar stands.
    const int top = frame.mapTo(column_, QPoint(0, 0)).y();
    const int viewport = scroll_->viewport()->height();
    // For a row at 1000 that is 40 high in a viewport of 600, centring gives 1000 + 20 - 300 =
    // 720, and placing it at the bottom gives 1040 - 600 = 440.
    const int offset = bottom ? top + frame.height() - viewport : top + frame.height() / 2 - viewport / 2;
    // Rows near either end cannot be centred: one at 100 would give -180, which becomes 0.
    return std::clamp(offset, 0, scroll_->verticalScrollBar()->maximum());
}

void ApplicationWindowColorsView::scrollToRow(const QString& identity, bool bottom)
{
    ColorsPageRowFrame* frame = rowFrame(identity);
    if (!frame)
        return;
    scrolled_.append(identity + (bottom ? u"@bottom"_s : u"@center"_s));
    QScrollBar* bar = scroll_->verticalScrollBar();
    // Made at the first scroll and used again for later ones, so the finished handler is connected
    // once.
    if (!scrollAnimation_) {
        scrollAnimation_ = new QPropertyAnimation(bar, "value", this);
        scrollAnimation_->setDuration(scrollDuration);
        scrollAnimation_->setEasingCurve(QEasingCurve::InOutQuad);
        // Rows that settled their heights on the way: the end is measured again.
        connect(scrollAnimation_, &QPropertyAnimation::finished, this, [this] {
            if (ColorsPageRowFrame* target = scrollTarget_.data())
                scroll_->verticalScrollBar()->setValue(scrollOffsetOf(*target, scrollToBottom_));
        });
    }
    // The goal of a scroll still running is where this one starts from.
    if (scrollAnimation_->state() == QAbstractAnimation::Running) {
        const QVariant goal = scrollAnimation_->endValue();
        // Stopped before the bar is set, or the next tick would move the bar again. Stopping
        // midway does not emit finished, so the old target is not measured once more.
        scrollAnimation_->stop();
        bar->setValue(goal.toInt());
    }
    // Set before the animation starts, because the finished handler reads both. The target is held
    // weakly: if a rebuild removes the row on the way, the correction at the end is left out.
    scrollTarget_ = frame;
    scrollToBottom_ = bottom;
    // Measured after the jump above, since moving the bar can make more rows and change the height
    // of the column.
    const int goal = scrollOffsetOf(*frame, bottom);
    if (goal == bar->value())
        return;
    scrollAnimation_->setStartValue(bar->value());
    scrollAnimation_->setEndValue(goal);
    scrollAnimation_->start();
}

bool ApplicationWindowColorsView::isScrolling() const
{
    // Also false before the first scroll, when there is no animation yet.
    return scrollAnimation_ && scrollAnimation_->state() == QAbstractAnimation::Running;
}

void ApplicationWindowColorsView::setHighlighted(const std::optional<QString>& id, bool animated)
{
    // Kept so that rebuildRows() can put the highlight on the frames it makes anew.
    highlighted_ = id;
    for (const QPointer<ColorsPageRowFrame>& kept : builtFrames_) {
        ColorsPageRowFrame* frame = kept.data();
        // Null entries are headings, dividers or frames already destroyed; frames without an
        // identity can never be the target.
        if (frame == nullptr || frame->identity().isEmpty())
            continue;
        const bool on = id.has_value() && frame->identity() == id.value();
        // With animation, only frames whose state changes are told, so the others start no fade.
        // Without it, all named frames are set to their state, even those that already report it.
        if (on != frame->isHighlighted() || !animated)
            frame->setHighlighted(on, animated);
    }
}

void ApplicationWindowColorsView::focusRow(const std::optional<QString>& focusID, int requestID)
{
    // The tab state announces every change; only a new request starts a run.
    if (requestID == focusRequestID_ && focusID == focusID_)
        return;
    focusID_ = focusID;
    focusRequestID_ = requestID;
    // A newer request ends the run in progress and its highlight.
    focusTimer_.cancel();
    // Steps carry the number they were started with, so one that belongs to an earlier request
    // sees the difference in focusStep() and stops.
    const quint64 generation = ++focusGeneration_;
    if (highlighted_)
        setHighlighted(std::nullopt, false);
    // A request number below 1 or a missing id just ends the previous run and starts none.
    if (focusRequestID_ < 1 || !focusID_)
        return;
    focusStep(generation, 0, 0);
}

void ApplicationWindowColorsView::after(double seconds, quint64 generation, int step, int waits)
{
    // The view may be destroyed before the time is up; the weak pointer then turns the step into
    // nothing.
    QPointer<ApplicationWindowColorsView> self = this;
    // The handle of the newest step is kept here, which is how focusRow() can cancel the run while
    // it waits.
    focusTimer_ = s_.scheduler.singleShot(
        std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(seconds)),
        [self, generation, step, waits] {
            if (self)
                self->focusStep(generation, step, waits);
        });
}

// Runs one step and plans the next: 0 waits for modal windows, 1 goes to the end of the launch
// list if needed, 2 and 3 scroll to the target, 4 to 9 flash it and 10 ends the run.
void ApplicationWindowColorsView::focusStep(quint64 generation, int step, int waits)
{
    if (generation != focusGeneration_ || !focusID_) {
        setHighlighted(std::nullopt, false);
        return;
    }
    const QString target = *focusID_;
    switch (step) {
    case 0: // a modal window first goes, or 150 waits of 0.1 s pass
        // After 150 waits, about 15 seconds, the run goes on even if the modal window is still
        // open.
        if (QApplication::activeModalWidget() && waits < 150)
            return after(0.1, generation, 0, waits + 1);
        return after(0.15, generation, 1);
    case 1: // a launch row: the list's end first
        if (target.startsWith(u"ql-local:"_s)) {
            const QList<LaunchEntryRow> entries = s_.page.host.launchEntries();
            if (!entries.isEmpty()) {
                // The launch rows come last in the column, so going to the last of them makes all
                // rows before the target is measured.
                scrollToRow(u"ql-local:"_s + entries.last().id, true);
                return after(0.12, generation, 2);
            }
        }
        // Other targets, or an empty launch list, go straight on without the pause.
        return focusStep(generation, 2, 0);
    case 2:
        scrollToRow(target);
        return after(0.2, generation, 3);
    case 3:
        // The same scroll again after 0.2 s. If the first is still running it jumps to its goal,
        // and the place is measured anew with the heights the rows have by now.
        scrollToRow(target);
        return focusStep(generation, 4, 0);
    default: {
        // Three flashes: on 0.22 s, off 0.18 s.
        const int flash = (step - 4) / 2;
        // Steps 4, 6 and 8 switch the highlight on, and 5, 7 and 9 switch it off. Step 10 gives
        // (10 - 4) / 2 = 3 and ends the run, about 1.2 s after the first flash began.
        if (flash >= 3) {
            setHighlighted(std::nullopt, false);
            return;
        }
        const bool on = (step - 4) % 2 == 0;
        setHighlighted(on ? std::optional(target) : std::nullopt, true);
        return after(on ? 0.22 : 0.18, generation, step + 1);
    }
    }
}

} // namespace deze::appearance
