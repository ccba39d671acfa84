/*
 * Shows the candidate applications as a checkable list whose ticks live in the shared view state
 * as a set of paths, with the rows as a mere view of that set. A tick made by the user goes from
 * the list item into the state, and the state's change signal comes back through refreshTicks,
 * which brings rows and count into line. Select All and Select None write to the same set and so
 * take the same way back. The flag updating_ tells ticks set by code from ticks set by the user. A
 * new candidate list rebuilds the rows and then restores their ticks from the state.
 */
#include "packages/editor/views/AddApplicationsChooser.h"

#include "packages/editor/ApplicationChooser.h"
#include "packages/editor/EditorViewState.h"
#include "packages/editor/views/EditorPaneParts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::packages {

using editorparts::secondaryLabel;

namespace {

// Holds the candidate's url, which is both the second line of the row and the key of its tick in
// the state's set.
constexpr int pathRole = Qt::UserRole;

// A row of the list: its tick, the candidate's label and beneath it the path in the small
// caption font and the secondary colour. Drawn, not made of widgets: there may be thousands.
class CandidateRowDelegate final : public QStyledItemDelegate {
public:
    explicit CandidateRowDelegate(QWidget& list)
        : QStyledItemDelegate(&list), caption_(editorparts::smallCaptionFont(list))
    { }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem row = option;
        initStyleOption(&row, index);
        // The label is taken out before the style draws, so that the style paints the background
        // and the tick box but no text; otherwise the label would appear a second time beneath the
        // two lines drawn here.
        const QString label = row.text;
        row.text.clear();
        const QWidget* widget = row.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &row, painter, widget);
        const QRect text
            = style->subElementRect(QStyle::SE_ItemViewItemText, &row, widget).adjusted(2, 0, -2, 0);
        const QFontMetrics labelMetrics(row.font);
        const QFontMetrics captionMetrics(caption_);
        // Centres the two lines and the pixel between them as one block. With a text area 40 high
        // and lines of 16 and 13, (40 - 16 - 1 - 13) / 2 = 5, so the label starts 5 below the top
        // and the path ends 5 above the bottom.
        const int top
            = text.top() + (text.height() - labelMetrics.height() - 1 - captionMetrics.height()) / 2;
        painter->save();
        painter->setFont(row.font);
        painter->setPen(row.palette.color(QPalette::Text));
        painter->drawText(QRect(text.left(), top, text.width(), labelMetrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter, labelMetrics.elidedText(label, Qt::ElideRight, text.width()));
        painter->setFont(caption_);
        painter->setPen(row.palette.color(QPalette::PlaceholderText));
        // Elided in the middle, so that a long path keeps both its beginning and its last
        // component in sight.
        painter->drawText(
            QRect(text.left(), top + labelMetrics.height() + 1, text.width(), captionMetrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter,
            captionMetrics.elidedText(index.data(pathRole).toString(), Qt::ElideMiddle, text.width()));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Must agree with the block that paint() lays out: both lines, the pixel between them and
        // 6 pixels of air. Lines of 16 and 13 give 16 + 1 + 13 + 6 = 36.
        size.setHeight(QFontMetrics(option.font).height() + 1 + QFontMetrics(caption_).height() + 6);
        return size;
    }

private:
    QFont caption_;
};

} // namespace

AddApplicationsChooser::AddApplicationsChooser(
    EditorViewState& state, DezePackageDocument& document, QWidget* parent)
    : QWidget(parent), state_(state), document_(document)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);

    auto* title = new QLabel(u"Select Applications to Add"_s, this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 17.0 / 13.0);
    titleFont.setBold(true);
    title->setFont(titleFont);
    layout->addWidget(title);

    auto* note = secondaryLabel(
        u"Names only until you choose Add Selected. Original application icons are never copied into a QPAK."_s, this);
    note->setWordWrap(true);
    layout->addWidget(note);

    auto* tickRow = new QHBoxLayout;
    selectAll_ = new QPushButton(u"Select All"_s, this);
    selectNone_ = new QPushButton(u"Select None"_s, this);
    count_ = secondaryLabel(QString(), this);
    tickRow->addWidget(selectAll_);
    tickRow->addWidget(selectNone_);
    tickRow->addStretch(1);
    tickRow->addWidget(count_);
    layout->addLayout(tickRow);

    reading_ = secondaryLabel(u"Reading the installed applications…"_s, this);
    layout->addWidget(reading_);

    rows_ = new QListWidget(this);
    rows_->setSelectionMode(QAbstractItemView::NoSelection);
    rows_->setFocusPolicy(Qt::NoFocus);
    // The list may measure one row and use that size for the rest, which holds because the height
    // comes from the two fonts and not from the candidate.
    rows_->setUniformItemSizes(true);
    rows_->setItemDelegate(new CandidateRowDelegate(*rows_));
    layout->addWidget(rows_, 1);

    auto* buttons = new QHBoxLayout;
    cancel_ = new QPushButton(u"Cancel"_s, this);
    addSelected_ = new QPushButton(u"Add Selected"_s, this);
    // No keyboard shortcut: Return must not add by accident.
    for (QPushButton* button : { cancel_, addSelected_, selectAll_, selectNone_ })
        button->setAutoDefault(false);
    addSelected_->setDefault(false);
    QFont prominent = addSelected_->font();
    prominent.setBold(true);
    addSelected_->setFont(prominent);
    buttons->addWidget(cancel_);
    buttons->addStretch(1);
    buttons->addWidget(addSelected_);
    layout->addLayout(buttons);

    connect(selectAll_, &QPushButton::clicked, this, [this] {
        // Built from the candidate list as it is at the click. Being a set, it holds a url once
        // even if two candidates share it.
        QSet<QString> all;
        for (const auto& candidate : state_.candidateList())
            all.insert(candidate.url);
        state_.setSelectedCandidatePaths(all);
    });
    connect(selectNone_, &QPushButton::clicked, this, [this] { state_.setSelectedCandidatePaths({}); });
    connect(cancel_, &QPushButton::clicked, this, [this] { state_.setShowingAppChooser(false); });
    connect(addSelected_, &QPushButton::clicked, this, [this] { addSelectedCandidates(state_, document_); });
    // The path, not the row, carries the tick: equal labels tick apart.
    connect(rows_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // setCheckState in refreshTicks raises this signal too; without the guard the set would be
        // written back while the rows are still being matched to it.
        if (updating_)
            return;
        // Starts from the whole set and changes one path, so the ticks of the other rows survive.
        QSet<QString> ticked = state_.selectedCandidatePaths();
        if (item->checkState() == Qt::Checked)
            ticked.insert(item->data(pathRole).toString());
        else
            ticked.remove(item->data(pathRole).toString());
        state_.setSelectedCandidatePaths(ticked);
    });
    connect(&state_, &EditorViewState::candidateListChanged, this, &AddApplicationsChooser::rebuildRows);
    connect(&state_, &EditorViewState::selectedCandidatePathsChanged, this,
        &AddApplicationsChooser::refreshTicks);
    connect(
        &state_, &EditorViewState::readingCandidatesChanged, this, &AddApplicationsChooser::refreshReading);
    // The signals report later changes only, so what the state already holds is read once here.
    rebuildRows();
    refreshReading();
}

void AddApplicationsChooser::refreshReading()
{
    const bool reading = state_.readingCandidates();
    reading_->setVisible(reading);
    // Cancel is left out of this list, so the sheet can still be dismissed while the reading goes
    // on.
    for (QPushButton* button : { selectAll_, selectNone_, addSelected_ })
        button->setEnabled(!reading);
}

void AddApplicationsChooser::rebuildRows()
{
    updating_ = true;
    rows_->clear();
    for (const DezeEditorCandidate& candidate : state_.candidateList()) {
        auto* item = new QListWidgetItem(candidate.label);
        item->setData(pathRole, candidate.url);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // An item without a check state shows no tick box at all, so one is set even though
        // refreshTicks decides the real value.
        item->setCheckState(Qt::Unchecked);
        rows_->addItem(item);
    }
    // Lowered before the call, since refreshTicks raises and lowers the same flag itself and the
    // two don't nest.
    updating_ = false;
    refreshTicks();
}

void AddApplicationsChooser::refreshTicks()
{
    updating_ = true;
    const QSet<QString>& ticked = state_.selectedCandidatePaths();
    for (int index = 0; index < rows_->count(); ++index) {
        QListWidgetItem* item = rows_->item(index);
        const Qt::CheckState state
            = ticked.contains(item->data(pathRole).toString()) ? Qt::Checked : Qt::Unchecked;
        // Rows that already agree are left alone, so one changed tick in a long list touches one
        // row.
        if (item->checkState() != state)
            item->setCheckState(state);
    }
    updating_ = false;
    count_->setText(chooserCountText(state_));
}

} // namespace deze::packages
