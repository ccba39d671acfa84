/*
 * Lays the editor out as header, main row and status bar, then ties the view state and the
 * document to what is on screen. Menu items and panes write to state_ or *document_; the change
 * signals connected in the constructor switch the tab stack, bring sheets up or take them away,
 * and keep the model's preview colour in step. The build methods set tabs_, tabMenu_ and status_,
 * so they run before those connections are made. The document is shared and may be disposed while
 * the view still lives, which is why late calls ask isDisposed() first.
 */
#include "packages/editor/views/DezePackageEditorView.h"

#include "appearance/Glyphs.h"
#include "appearance/views/HelpButton.h"
#include "appearance/views/TabCloseButton.h"
#include "model/AppModel.h"
#include "packages/PackagesLog.h"
#include "packages/editor/ApplicationChooser.h"
#include "packages/editor/DezePackageDocument.h"
#include "packages/editor/EditorViewRules.h"
#include "packages/editor/views/AddApplicationsChooser.h"
#include "packages/editor/views/ApplicationDetailsPane.h"
#include "packages/editor/views/AppsIconsList.h"
#include "packages/editor/views/CustomImageOptions.h"
#include "packages/editor/views/EditorDrops.h"
#include "packages/editor/views/EditorSidebar.h"
#include "packages/editor/views/IdentitySearchSheets.h"
#include "packages/editor/views/ManifestJsonTab.h"
#include "shell/Requests.h"
#include "shell/views/StatusPaintNote.h"
#include "shell/views/TabHeader.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace deze::packages {

namespace {

// The sidebar and the details pane keep fixed widths, and the list column between them takes the
// rest. At the view's minimum width that is 980 - 255 - 360 = 365, less the two dividers, so about
// listMinimumWidth: widening a side column means raising minimumWidth as well.
constexpr int sidebarWidth = 255;

// A wrapped note as tall as its lines at the width it is given: asked for its size alone, a
// label guesses a narrow width and would make the header band twice as tall as its text.
class BandNote final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // The height follows from the width, so it is worked out again on each resize.
    // setFixedHeight() causes another resize, but it has also set maximumHeight(), so the second
    // pass finds the same height and the recursion ends there. An answer of zero or below leaves
    // the height as it was.
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        if (const int height = heightForWidth(width()); height > 0 && height != maximumHeight())
            setFixedHeight(height);
    }
};
constexpr int listMinimumWidth = 360;
constexpr int detailsWidth = 360;

// The colour is read from the palette at the time of the call. An icon made here therefore keeps
// its tint until it is made again, as refreshTabMenu() does for the tab button.
QIcon symbolIcon(QStringView name, const QWidget& within)
{
    return appearance::Glyphs::icon(name, within.font().pointSizeF(), appearance::GlyphWeight::Regular,
        within.palette().color(QPalette::ButtonText), 2.0);
}

// A Plain frame line is drawn in the widget's foreground colour, so the Mid role is what makes it
// paler than text.
QFrame* divider(QFrame::Shape shape, QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

// With the width fixed and the horizontal bar off, a resizable content widget is laid out to the
// viewport's width and scrolls up and down only; content that cannot shrink that far is cut off at
// the side. setWidget() takes ownership, so callers may pass a widget made without a parent.
QScrollArea* verticalScroll(QWidget* content, int width, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll->setFixedWidth(width);
    scroll->setWidget(content);
    return scroll;
}

// A stack with a margin around its content, as the columns of the main row have it.
QWidget* padded(QWidget* content, int margin, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(content);
    return holder;
}

} // namespace

// Children come first and connections second, because the handlers below use tabs_ and tabMenu_.
// The view is the receiver of these connections, so they end with it even when another owner keeps
// the document alive.
DezePackageEditorView::DezePackageEditorView(
    Services services, AppModel& model, std::shared_ptr<DezePackageDocument> document, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), model_(model), document_(std::move(document))
{
    setObjectName(u"packageEditorView"_s);
    setMinimumSize(minimumWidth, minimumHeight);
    shell::notePaintsOf(*this, lcPackages(), u"packageEditorView"_s);
    auto* body = new QVBoxLayout(this);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(buildHeader());
    body->addWidget(buildMainRow(), 1);
    body->addWidget(divider(QFrame::HLine, this));
    body->addWidget(buildStatusBar());

    // The drop callback holds a plain reference: the view keeps a share of the document and is the
    // parent of the drop target, so the callback adds no owner.
    DezePackageDocument& doc = *document_;
    // The whole editor takes files: each one's application becomes an entry.
    dropTarget_ = new EditorDropTarget(*this, state_, EditorDropHover::editor, services_.draggedFiles,
        [&doc](const QStringList& files) { return handleFileDrop(doc, files); });

    connect(&doc, &DezePackageDocument::selectedNameChanged, this, &DezePackageEditorView::selectionChanged);
    // A colour edit, or the selected entry's colour changed by any other operation.
    connect(&doc, &DezePackageDocument::applicationsChanged, this, &DezePackageEditorView::syncPreviewColor);
    // A tab value of 1 means the JSON page and any other value falls back to page 0, the same rule
    // as in buildMainRow() and refreshTabMenu().
    connect(&state_, &EditorViewState::tabChanged, this, [this] {
        tabs_->setCurrentIndex(state_.tab() == 1 ? 1 : 0);
        refreshTabMenu();
        syncPreviewColor();
    });
    // One handler serves both directions. When the flag goes on, presentSheet() makes the dialog;
    // when it goes off, the dialog is taken away. The closing callback does no more than turn the
    // flag off, so a sheet closed by the user comes back through this same signal for its removal.
    connect(&state_, &EditorViewState::showingAppChooserChanged, this, [this] {
        presentSheet(appChooserSheet_, state_.showingAppChooser(),
            [this] { return new AddApplicationsChooser(state_, *document_); },
            [this] { state_.setShowingAppChooser(false); }, QSize(650, 560));
        syncPreviewColor();
    });
    connect(&state_, &EditorViewState::showingStoreSearchChanged, this, [this] {
        presentSheet(storeSheet_, state_.showingStoreSearch(),
            [this] { return new StoreSearchSheet(state_, *document_); },
            [this] { state_.setShowingStoreSearch(false); },
            QSize(StoreSearchSheet::sheetWidth, StoreSearchSheet::sheetHeight));
        // However the sheet went away, its search stops.
        if (!state_.showingStoreSearch())
            document_->cancelStoreSearch();
        syncPreviewColor();
    });
    // The height of 0 asks presentSheet() to fix the width alone and leave the height to the
    // content.
    connect(&state_, &EditorViewState::showingWebsiteSearchChanged, this, [this] {
        presentSheet(websiteSheet_, state_.showingWebsiteSearch(),
            [this] { return new WebsiteSearchSheet(state_, services_.workspace); },
            [this] { state_.setShowingWebsiteSearch(false); }, QSize(WebsiteSearchSheet::sheetWidth, 0));
        syncPreviewColor();
    });
}

// The contents of the sheets were given references to state_ and other objects held here, so open
// sheets are deleted in the body, while the members still exist. A QPointer whose sheet was not
// shown or is already gone yields null, and deleting null does nothing.
DezePackageEditorView::~DezePackageEditorView()
{
    // The sheets live on the Settings window, which may outlast the view by a turn.
    for (QDialog* sheet : { appChooserSheet_.data(), storeSheet_.data(), websiteSheet_.data() })
        delete sheet;
}

// Sets tabMenu_ and finishes it with refreshTabMenu(), so the button shows the state's current tab
// before any tabChanged has come.
QWidget* DezePackageEditorView::buildHeader()
{
    auto* title = new QWidget;
    auto* titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(10);
    auto* icon = new QLabel(title);
    icon->setObjectName(u"packageEditorIcon"_s);
    icon->setFixedSize(44, 44);
    // The pixmap is asked for at the screen's pixel ratio: at a ratio of 2 it holds 88 by 88
    // pixels, shown over 44 by 44 units.
    icon->setPixmap(QIcon(u":/deze/settings/DezePackageEditorIcon.svg"_s).pixmap(QSize(44, 44), devicePixelRatioF()));
    icon->setScaledContents(true);
    titleRow->addWidget(icon);
    auto* name = new QLabel(u".QPAK Packager"_s, title);
    QFont big = name->font();
    big.setPointSizeF(big.pointSizeF() * 1.55);
    big.setBold(true);
    name->setFont(big);
    titleRow->addWidget(name);
    titleRow->addWidget(new appearance::HelpButton(u"QPAK Package Editor"_s, services_.requests, title));
    titleRow->addStretch(1);

    auto* band = new QWidget;
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(0, 0, 0, 0);
    bandRow->setSpacing(0);
    auto* note = new BandNote(
        u"Packager is for building and editing icon packs. Any application settings or transparency to be included must be set directly from the Deze settings menu before export. QL, Favorites, & Local scripts are never included in exports."_s,
        band);
    note->setObjectName(u"packagerNote"_s);
    note->setWordWrap(true);
    // The note takes the width the menu button leaves; its height is not negotiated by the layout
    // but set by BandNote from that width.
    note->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont callout = note->font();
    // Qt refuses point sizes of zero or below, and a font sized in pixels reports -1. That would
    // give -2 here, which the floor turns into 1.
    callout.setPointSizeF(std::max(1.0, callout.pointSizeF() - 1));
    note->setFont(callout);
    QPalette orange = note->palette();
    orange.setColor(QPalette::WindowText, QColor(255, 149, 0));
    note->setPalette(orange);
    bandRow->addWidget(note, 1);
    bandRow->addSpacing(12);
    tabMenu_ = new QToolButton(band);
    tabMenu_->setObjectName(u"editorTabMenu"_s);
    tabMenu_->setPopupMode(QToolButton::InstantPopup);
    tabMenu_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // QToolButton::setMenu() does not take ownership, so the button is made the menu's parent.
    auto* menu = new QMenu(tabMenu_);
    // "&&": a lone ampersand would mark a shortcut letter.
    menu->addAction(symbolIcon(u"square.grid.2x2", *this), u"Apps && Icons"_s, this, &DezePackageEditorView::showAppsAndIcons);
    menu->addAction(symbolIcon(u"curlybraces", *this), u"Manifest JSON"_s, this, &DezePackageEditorView::showManifestJson);
    tabMenu_->setMenu(menu);
    bandRow->addWidget(tabMenu_, 0, Qt::AlignVCenter);
    shell::notePaintsOf(*tabMenu_, lcPackages(), u"editorTabMenu"_s);
    refreshTabMenu();

    return new shell::TabHeader(title, band, this);
}

// Places the sidebar beside a stack of two pages: the application list with its details pane, and
// the JSON text. The sidebar stays outside the stack and so remains in view on both pages.
QWidget* DezePackageEditorView::buildMainRow()
{
    auto* row = new QWidget(this);
    row->setObjectName(u"packageEditorMainRow"_s);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    DezePackageDocument& doc = *document_;

    auto* sidebar = new EditorSidebar(
        { .state = state_, .document = doc, .alerts = services_.alerts, .actions = *this });
    sidebar->setObjectName(u"editorSidebar"_s);
    shell::notePaintsOf(*sidebar->addMenuButton(), lcPackages(), u"editorAddMenu"_s);
    auto* sidebarScroll = verticalScroll(sidebar, sidebarWidth, row);
    sidebarScroll->setObjectName(u"editorSidebarScroll"_s);
    layout->addWidget(sidebarScroll);
    layout->addWidget(divider(QFrame::VLine, row));

    tabs_ = new QStackedWidget(row);
    tabs_->setObjectName(u"editorTabs"_s);
    auto* apps = new QWidget(tabs_);
    auto* appsRow = new QHBoxLayout(apps);
    appsRow->setContentsMargins(0, 0, 0, 0);
    appsRow->setSpacing(0);
    // Made without a parent: the layout in padded() takes the list, and the row's layout then
    // holds the padded column.
    list_ = new AppsIconsList(
        { .state = state_, .document = doc, .scheduler = services_.scheduler, .actions = *this });
    QWidget* listColumn = padded(list_, 18, apps);
    listColumn->setMinimumWidth(listMinimumWidth);
    appsRow->addWidget(listColumn, 1);
    appsRow->addWidget(divider(QFrame::VLine, apps));
    // Has to exist before the details pane, which receives it as one of its inputs.
    auto* imageOptions = new CustomImageOptions({ .document = doc,
        .state = state_,
        .themeImages = services_.themeImages,
        .iconPicker = services_.iconPicker,
        .draggedFiles = services_.draggedFiles });
    auto* details = new ApplicationDetailsPane({ .state = state_,
        .document = doc,
        .colorPicker = services_.colorPicker,
        .imageOptions = imageOptions,
        .actions = *this });
    shell::notePaintsOf(*details->aliasesField(), lcPackages(), u"editorAliasesField"_s);
    auto* detailsScroll = verticalScroll(details, detailsWidth, apps);
    detailsScroll->setObjectName(u"editorDetailsScroll"_s);
    appsRow->addWidget(detailsScroll);
    // The order of the two addWidget() calls on the stack fixes the page indexes, 0 for this page
    // and 1 for the JSON text. The tab values of the state rely on it.
    tabs_->addWidget(apps);

    jsonTab_ = new ManifestJsonTab(doc);
    tabs_->addWidget(padded(jsonTab_, 18, tabs_));
    // No tabChanged is connected yet at this point, so the stack takes its first page straight
    // from the state.
    tabs_->setCurrentIndex(state_.tab() == 1 ? 1 : 0);
    layout->addWidget(tabs_, 1);
    return row;
}

// This request and those after it, up to filteredNames(), decide nothing themselves. They hand the
// view's state, document and services to free functions, so a change of rule belongs there.
void DezePackageEditorView::openApplicationChooser(bool systemOnly)
{
    packages::openApplicationChooser(state_, services_.applications, services_.paths, systemOnly);
}

void DezePackageEditorView::openStoreSearch()
{
    openStoreSearchForAdding(state_);
}

void DezePackageEditorView::searchStore()
{
    searchStoreForSelectedEntry(state_, *document_);
}

void DezePackageEditorView::searchWebsite()
{
    openWebsiteSearchSheet(state_);
}

std::optional<QImage> DezePackageEditorView::themeSlotImage(const QString& title)
{
    return themeSlotListImage(title, *document_, services_.themeImages);
}

QStringList DezePackageEditorView::filteredNames()
{
    return filteredApplicationNames(state_, *document_);
}

// Fills the status label with the document's present text and then follows statusChanged, so a
// message set before the view was built is shown too.
QWidget* DezePackageEditorView::buildStatusBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(u"editorStatusBar"_s);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 12, 12, 12);
    QFont caption = bar->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    auto* info = new QLabel(bar);
    info->setPixmap(QPixmap::fromImage(appearance::Glyphs::image(
        u"info.circle", caption.pointSizeF(), appearance::GlyphWeight::Regular, palette().color(QPalette::WindowText), 2.0)));
    row->addWidget(info);
    status_ = new QLabel(document_->status(), bar);
    status_->setObjectName(u"editorStatus"_s);
    status_->setFont(caption);
    status_->setWordWrap(true);
    // Room for two caption lines and a little slack: with a line spacing of 14 the limit is 30. A
    // longer message is cut instead of taking height from the main row.
    status_->setMaximumHeight(QFontMetrics(caption).lineSpacing() * 2 + 2);
    status_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(status_, 1);
    // The label is the context object, so the connection ends with it although the document may
    // live on.
    connect(document_.get(), &DezePackageDocument::statusChanged, status_,
        [this] { status_->setText(document_->status()); });
    auto* closeButton = new appearance::TabCloseButton([this] { closeEditor(); }, bar);
    closeButton->setObjectName(u"editorClose"_s);
    shell::notePaintsOf(*closeButton, lcPackages(), u"editorClose"_s);
    row->addWidget(closeButton);
    return bar;
}

// Makes text and icon anew together from the state, so the closed menu button names the page on
// view.
void DezePackageEditorView::refreshTabMenu()
{
    const bool json = state_.tab() == 1;
    tabMenu_->setText(json ? u"Manifest JSON"_s : u"Apps && Icons"_s);
    tabMenu_->setIcon(symbolIcon(json ? u"curlybraces" : u"square.grid.2x2", *this));
}

// The colour is synced here as well as in the tabChanged handler, so it is brought in step whether
// or not setTab() had a change to report.
void DezePackageEditorView::showAppsAndIcons()
{
    state_.setTab(0);
    syncPreviewColor();
}

// Choosing the item while the JSON page is already open still reaches refreshJSONText(), so the
// text is made again then too.
void DezePackageEditorView::showManifestJson()
{
    state_.setTab(1);
    // Always opens on text made from the fields as they are now.
    document_->refreshJSONText();
    syncPreviewColor();
}

// A refusal returns before anything has been touched, leaving the editor open with its preview
// colour. After consent the colour goes at once, without waiting for hideEvent(), which clears it
// again when the window is hidden.
void DezePackageEditorView::closeEditor()
{
    if (!document_->confirmDiscardChanges())
        return;
    clearPreviewColor(model_);
    // Hiding the Settings window ends the editor's use.
    services_.requests.closeSettings();
}

// Called from signals, menu items and show events alike, some of which can come after the document
// was disposed; the call then leaves the model as it is.
void DezePackageEditorView::syncPreviewColor()
{
    if (document_->isDisposed())
        return;
    // The qualifier is needed: inside the class the plain name finds this method, which takes no
    // arguments and hides the free function.
    packages::syncPreviewColor(state_, *document_, model_);
    qCDebug(lcPackages).noquote() << "preview colour" << model_.packageEditorPreviewColorName().value_or(u"none"_s);
}

// Keeps the name field's state in line with the selection; with nothing selected it becomes empty,
// so no earlier name is left over.
void DezePackageEditorView::selectionChanged()
{
    state_.setNewName(document_->selectedName().value_or(QString()));
    document_->refreshSelectedIconPreview();
    syncPreviewColor();
}

// Runs again whenever the view is shown after being hidden. A package that has entries is kept;
// the blank one is started just for an empty document, and before the colour sync so that the sync
// sees its entry. The sync also restores the colour that hideEvent() took away.
void DezePackageEditorView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The editor never opens on an empty document: a blank package holds the program's own entry.
    if (!document_->isDisposed() && document_->applications().isEmpty())
        document_->startBlankPackage();
    syncPreviewColor();
}

// The preview colour lives in the shared model, outside this view, so it must not stay behind when
// the editor is out of sight. Clearing needs the model alone and therefore works after the
// document was disposed as well.
void DezePackageEditorView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    clearPreviewColor(model_);
}

// Brings one sheet in line with its flag and may be called repeatedly: a second "shown" keeps the
// open dialog, and a second "not shown" finds an empty pointer and does nothing. The content is
// built only when a dialog is made, so a reopened sheet starts with a new content widget.
void DezePackageEditorView::presentSheet(QPointer<QDialog>& sheet, bool shown,
    const std::function<QWidget*()>& content, const std::function<void()>& closed, QSize fixedSize)
{
    if (!shown) {
        if (QDialog* dialog = sheet.data()) {
            // The pointer is emptied first, so a flag that goes on again before the deletion gets
            // a new dialog. Disconnecting comes before hiding, so a late finished signal cannot
            // call back here. This code may itself run inside the dialog's finished signal, so the
            // dialog is left to deleteLater(): deleting it at once would destroy the sender in the
            // middle of its signal.
            sheet.clear();
            dialog->disconnect(this);
            dialog->hide();
            dialog->deleteLater();
        }
        return;
    }
    if (sheet)
        return;
    // The top-level window is the parent, so the window-modal sheet blocks that window and not the
    // program's others.
    auto* dialog = new QDialog(window());
    dialog->setObjectName(u"packageEditorSheet"_s);
    dialog->setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(20, 20, 20, 20);
    QWidget* inside = content();
    inside->setParent(dialog);
    layout->addWidget(inside);
    if (fixedSize.height() > 0)
        dialog->setFixedSize(fixedSize);
    else
        dialog->setFixedWidth(fixedSize.width());
    // Closed by the window manager or Escape: the flag goes off, and the sheet with it.
    connect(dialog, &QDialog::finished, this, [closed] { closed(); });
    // Stored before show(), so that a flag going off while the dialog comes up already finds it.
    sheet = dialog;
    dialog->show();
}

} // namespace deze::packages
