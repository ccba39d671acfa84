/*
 * Builds the contents of two search sheets, one listing store apps with tick boxes and one opening
 * a web search for a typed name. Both keep their inputs in the shared EditorViewState: a widget
 * signal writes to the state, the state's change signal runs refresh(), and refresh() writes the
 * values back to the widgets. That loop ends because programmatic updates are guarded or use
 * signals that only user actions emit. Store results come from the document, whose candidate
 * changes rebuild the rows before refresh() ticks them.
 */
#include "packages/editor/views/IdentitySearchSheets.h"

#include "packages/editor/DezePackageDocument.h"
#include "packages/editor/EditorViewRules.h"
#include "packages/editor/EditorViewState.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace deze::packages {

using namespace Qt::StringLiterals;

namespace {

// A font sized in pixels reports a point size of -1, so it is only made bold. With a point size,
// 13 becomes 18.
QLabel* titleLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() + 5);
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Captions go one point below the widget font but not under 6: 13 gives 12, while 6.5 gives 6.
// Non-bold captions are also dimmed with the placeholder colour; bold ones keep the normal text
// colour.
QLabel* captionLabel(const QString& text, QWidget* parent, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(std::max(6.0, font.pointSizeF() - 1));
    font.setBold(bold);
    label->setFont(font);
    label->setWordWrap(true);
    if (!bold)
        label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// The prominent bordered style of a primary button.
void makeProminent(QPushButton* button)
{
    // Both flags stay off so that Return in a text field, which has its own returnPressed handler,
    // does not also press this button through the surrounding dialog.
    button->setDefault(false);
    button->setAutoDefault(false);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
}

// QLineEdit::setText moves the cursor to the end. While the user types, the state already equals
// the field when refresh() comes round, so the text is left alone and an edit in the middle keeps
// its place.
void setTextKeepingCursor(QLineEdit* field, const QString& text)
{
    if (field->text() != text)
        field->setText(text);
}

} // namespace

// --- the Mac App Store sheet ---

StoreSearchSheet::StoreSearchSheet(EditorViewState& state, DezePackageDocument& document, QWidget* parent)
    : QWidget(parent)
    , state_(state)
    , document_(document)
{
    setFixedSize(sheetWidth, sheetHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);

    title_ = titleLabel(QString(), this);
    explanation_ = captionLabel(QString(), this);
    column->addWidget(title_);
    column->addWidget(explanation_);

    auto* searchRow = new QHBoxLayout;
    field_ = new QLineEdit(this);
    field_->setPlaceholderText(u"Search Mac applications"_s);
    search_ = new QPushButton(u"Search"_s, this);
    search_->setAutoDefault(false);
    searchRow->addWidget(field_, 1);
    searchRow->addWidget(search_);
    column->addLayout(searchRow);

    auto* statusRow = new QHBoxLayout;
    progress_ = new QProgressBar(this);
    // An empty range of 0 to 0 makes Qt show a busy indicator instead of a percentage.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setFixedSize(16, 16);
    status_ = captionLabel(QString(), this);
    selectAll_ = new QPushButton(u"Select All"_s, this);
    selectNone_ = new QPushButton(u"Select None"_s, this);
    for (QPushButton* button : { selectAll_, selectNone_ })
        button->setAutoDefault(false);
    statusRow->addWidget(progress_);
    statusRow->addWidget(status_, 1);
    statusRow->addWidget(selectAll_);
    statusRow->addWidget(selectNone_);
    column->addLayout(statusRow);

    results_ = new QListWidget(this);
    // Ticks carry the choice, so row selection is off and cannot be mistaken for it.
    results_->setSelectionMode(QAbstractItemView::NoSelection);
    results_->setWordWrap(true);
    column->addWidget(results_, 1);

    auto* buttons = new QHBoxLayout;
    cancel_ = new QPushButton(u"Cancel"_s, this);
    cancel_->setAutoDefault(false);
    primary_ = new QPushButton(this);
    makeProminent(primary_);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    buttons->addWidget(primary_);
    column->addLayout(buttons);

    // textEdited fires for user edits only, so the setText in refresh() does not write back into
    // the state.
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) { state_.setStoreSearchTerm(text); });
    // Return searches even while the button is disabled: the document reports a short text.
    connect(field_, &QLineEdit::returnPressed, this, [this] { runStoreSearch(state_, document_); });
    connect(search_, &QPushButton::clicked, this, [this] { runStoreSearch(state_, document_); });
    // Select All replaces the whole set with the current candidates' identifiers; two candidates
    // sharing one identifier count once. The rows are not touched here but follow through
    // selectedStoreIDsChanged.
    connect(selectAll_, &QPushButton::clicked, this, [this] {
        QSet<QString> ids;
        for (const DezeEditorStoreCandidate& candidate : document_.storeCandidates())
            ids.insert(candidate.bundleID);
        state_.setSelectedStoreIDs(ids);
    });
    connect(selectNone_, &QPushButton::clicked, this, [this] { state_.setSelectedStoreIDs({}); });
    // itemChanged also fires for changes made by code, so filling_ tells a user's tick from one
    // set by fillResults() or refresh(). The tick goes through setStoreResultTicked, and the rows
    // are then redrawn from whatever set the state holds.
    connect(results_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!filling_)
            setStoreResultTicked(state_, item->data(Qt::UserRole).toString(), item->checkState() == Qt::Checked);
    });
    connect(cancel_, &QPushButton::clicked, this, [this] { state_.setShowingStoreSearch(false); });
    connect(primary_, &QPushButton::clicked, this, [this] { applyStoreSelection(state_, document_); });

    // The listed signals must share one signature, since the braced list deduces a single element
    // type.
    for (auto signal : { &EditorViewState::storeSearchTermChanged, &EditorViewState::selectedStoreIDsChanged,
             &EditorViewState::storeSearchForBundleIDChanged })
        connect(&state_, signal, this, &StoreSearchSheet::refresh);
    for (auto signal : { &DezePackageDocument::storeSearchStatusChanged, &DezePackageDocument::isSearchingStoreChanged })
        connect(&document_, signal, this, &StoreSearchSheet::refresh);
    // Only new candidates rebuild the rows; the signals above just update texts, ticks and buttons
    // on the rows that exist.
    connect(&document_, &DezePackageDocument::storeCandidatesChanged, this, &StoreSearchSheet::fillResults);
    fillResults();
}

// Rebuilds the rows with filling_ set, because each item joins the list at construction and its
// later setData and setCheckState calls emit itemChanged. Unguarded, the unticked starting value
// would be reported as the user clearing that identifier. The flag is dropped before refresh(),
// which sets it again for its own loop.
void StoreSearchSheet::fillResults()
{
    filling_ = true;
    results_->clear();
    for (const DezeEditorStoreCandidate& candidate : document_.storeCandidates()) {
        QString text = candidate.name + u'\n' + candidate.bundleID;
        if (!candidate.publisher.isEmpty())
            text += u'\n' + candidate.publisher;
        auto* item = new QListWidgetItem(text, results_);
        // The identifier travels with the row, so ticks are matched by identifier and not by row
        // number or displayed text.
        item->setData(Qt::UserRole, candidate.bundleID);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state; refresh() then sets the real
        // one.
        item->setCheckState(Qt::Unchecked);
    }
    filling_ = false;
    refresh();
}

void StoreSearchSheet::refresh()
{
    const bool forBundleID = state_.storeSearchForBundleID();
    title_->setText(forBundleID ? u"Find Bundle Identifier — Mac App Store"_s : u"Add from Mac App Store"_s);
    explanation_->setText(forBundleID
            ? u"Choose one Mac app to use its bundle identifier for the selected entry. Your custom icon, color, and aliases stay intact."_s
            : u"Search the Mac App Store for app names and bundle identifiers. Apps and copyrighted icons are not downloaded or included in packages."_s);
    setTextKeepingCursor(field_, state_.storeSearchTerm());
    const bool searching = document_.isSearchingStore();
    // Surrounding spaces do not count towards the two characters: " a " trims to one and leaves
    // the button disabled, " ab " enables it. A running search disables it too.
    search_->setEnabled(!searching && state_.storeSearchTerm().trimmed().size() >= 2);
    progress_->setVisible(searching);
    status_->setText(document_.storeSearchStatus());
    // The bulk buttons appear only when adding apps and only with results to act on; bundle
    // identifier mode asks for a single app.
    const bool lists = !document_.storeCandidates().isEmpty() && !forBundleID;
    selectAll_->setVisible(lists);
    selectNone_->setVisible(lists);

    // The state's set is the authority and the ticks are repainted from it. Without filling_, each
    // setCheckState that changes a row would call back into the state in the middle of this loop.
    const QSet<QString>& ids = state_.selectedStoreIDs();
    filling_ = true;
    for (int row = 0; row < results_->count(); ++row) {
        QListWidgetItem* item = results_->item(row);
        item->setCheckState(ids.contains(item->data(Qt::UserRole).toString()) ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
    // The number is the size of the state's set, so three chosen identifiers read "Add Selected
    // (3)".
    primary_->setText(forBundleID ? u"Use Bundle Identifier"_s
                                  : u"Add Selected ("_s + QString::number(ids.size()) + u')');
    primary_->setEnabled(!ids.isEmpty());
}

// --- the website sheet ---

WebsiteSearchSheet::WebsiteSearchSheet(EditorViewState& state, platform::Workspace& workspace, QWidget* parent)
    : QWidget(parent)
    , state_(state)
    , workspace_(workspace)
{
    setFixedWidth(sheetWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);

    column->addWidget(titleLabel(u"Search Website"_s, this));
    subject_ = new QLabel(this);
    subject_->setWordWrap(true);
    column->addWidget(subject_);

    auto* siteRow = new QHBoxLayout;
    site_ = new QComboBox(this);
    // Each entry carries its enum value as an int, which lets the handlers below convert between
    // source and row without relying on the row order.
    for (const DezeEditorWebsiteSource source : allWebsiteSources())
        site_->addItem(rawValue(source), int(source));
    auto* siteLabel = new QLabel(u"Website"_s, this);
    siteLabel->setBuddy(site_);
    siteRow->addWidget(siteLabel);
    siteRow->addWidget(site_, 1);
    column->addLayout(siteRow);

    column->addWidget(captionLabel(u"Website URL"_s, this, true));
    address_ = new QLineEdit(this);
    address_->setPlaceholderText(homePage(DezeEditorWebsiteSource::duckDuckGo));
    address_->setClearButtonEnabled(false);
    column->addWidget(address_);
    column->addWidget(captionLabel(
        u"Next searches DuckDuckGo, Google, Bing, or Yahoo when that search address is entered. MacUpdate and other addresses open the website directly. You can edit the URL before continuing; results open in your default browser."_s,
        this));
    // Created hidden; only next() shows it, after an attempt to open the address has failed.
    failure_ = captionLabel(u"The default browser could not be asked to open this address."_s, this);
    failure_->setForegroundRole(QPalette::WindowText);
    failure_->setStyleSheet(u"color: #d70015;"_s);
    failure_->hide();
    column->addWidget(failure_);

    auto* buttons = new QHBoxLayout;
    cancel_ = new QPushButton(u"Cancel"_s, this);
    cancel_->setAutoDefault(false);
    next_ = new QPushButton(u"Next"_s, this);
    makeProminent(next_);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    buttons->addWidget(next_);
    column->addLayout(buttons);

    // activated reports user choices only, so the setCurrentIndex in refresh() does not select the
    // source a second time.
    connect(site_, &QComboBox::activated, this, [this](int index) {
        selectWebsiteSource(state_, DezeEditorWebsiteSource(site_->itemData(index).toInt()));
    });
    connect(address_, &QLineEdit::textEdited, this, [this](const QString& text) { state_.setWebsiteAddress(text); });
    connect(address_, &QLineEdit::returnPressed, this, &WebsiteSearchSheet::next);
    connect(next_, &QPushButton::clicked, this, &WebsiteSearchSheet::next);
    connect(cancel_, &QPushButton::clicked, this, [this] { state_.setShowingWebsiteSearch(false); });
    for (auto signal : { &EditorViewState::newNameChanged, &EditorViewState::websiteSourceChanged,
             &EditorViewState::websiteAddressChanged })
        connect(&state_, signal, this, &WebsiteSearchSheet::refresh);
    // Opening or closing the sheet clears an old failure, so it does not greet the user on the
    // next visit.
    connect(&state_, &EditorViewState::showingWebsiteSearchChanged, failure_, &QWidget::hide);
    refresh();
}

// Copies the name, source and address from the state into the widgets. Next is enabled exactly
// when websiteSearchURL yields a URL, the same test next() makes. A change to any of the three
// also hides the failure text, since it spoke of the earlier attempt.
void WebsiteSearchSheet::refresh()
{
    subject_->setText(u"Search for \""_s + state_.newName().trimmed() + u"\" and its macOS bundle identifier."_s);
    site_->setCurrentIndex(site_->findData(int(state_.websiteSource())));
    setTextKeepingCursor(address_, state_.websiteAddress());
    next_->setEnabled(websiteSearchURL(state_.newName(), state_.websiteAddress()).has_value());
    failure_->hide();
}

// Return in the address field arrives here even while Next is disabled, so the URL is checked
// again. The failure text is set after openWebsiteSearch returns; a refresh() triggered during
// that call would otherwise hide it again.
void WebsiteSearchSheet::next()
{
    if (!websiteSearchURL(state_.newName(), state_.websiteAddress()))
        return;
    failure_->setVisible(!openWebsiteSearch(state_, workspace_));
}

} // namespace deze::packages
