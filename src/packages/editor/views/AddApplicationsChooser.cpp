#include "packages/editor/views/AddApplicationsChooser.h"

#include "packages/editor/ApplicationChooser.h"
#include "packages/editor/EditorViewState.h"
#include "packages/editor/views/EditorPaneParts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::packages {

using editorparts::secondaryLabel;

AddApplicationsChooser::AddApplicationsChooser(EditorViewState& state, DezePackageDocument& document, QWidget* parent)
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

    rows_ = new QListWidget(this);
    rows_->setSelectionMode(QAbstractItemView::NoSelection);
    rows_->setFocusPolicy(Qt::NoFocus);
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
        QSet<QString> all;
        for (const auto& candidate : state_.candidateList())
            all.insert(candidate.url);
        state_.setSelectedCandidatePaths(all);
    });
    connect(selectNone_, &QPushButton::clicked, this, [this] { state_.setSelectedCandidatePaths({}); });
    connect(cancel_, &QPushButton::clicked, this, [this] { state_.setShowingAppChooser(false); });
    connect(addSelected_, &QPushButton::clicked, this, [this] { addSelectedCandidates(state_, document_); });
    connect(&state_, &EditorViewState::candidateListChanged, this, &AddApplicationsChooser::rebuildRows);
    connect(&state_, &EditorViewState::selectedCandidatePathsChanged, this, &AddApplicationsChooser::refreshTicks);
    rebuildRows();
}

void AddApplicationsChooser::rebuildRows()
{
    rows_->clear();
    const QList<DezeEditorCandidate>& candidates = state_.candidateList();
    for (int index = 0; index < candidates.size(); ++index) {
        const DezeEditorCandidate& candidate = candidates[index];
        auto* row = new QWidget(rows_);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(6, 3, 6, 3);
        auto* box = new QCheckBox(row);
        box->setObjectName(u"candidateTick"_s);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(1);
        auto* label = new QLabel(candidate.label, row);
        label->setTextFormat(Qt::PlainText);
        auto* path = secondaryLabel(candidate.url, row);
        path->setFont(editorparts::smallCaptionFont(*path));
        texts->addWidget(label);
        texts->addWidget(path);
        rowLayout->addWidget(box);
        rowLayout->addLayout(texts, 1);
        // The path, not the row, carries the tick: equal labels tick apart.
        const QString tickPath = candidate.url;
        connect(box, &QCheckBox::toggled, this, [this, tickPath](bool on) {
            if (updating_)
                return;
            QSet<QString> ticked = state_.selectedCandidatePaths();
            if (on)
                ticked.insert(tickPath);
            else
                ticked.remove(tickPath);
            state_.setSelectedCandidatePaths(ticked);
        });
        auto* item = new QListWidgetItem(rows_);
        item->setData(Qt::UserRole, tickPath);
        item->setSizeHint(row->sizeHint());
        rows_->setItemWidget(item, row);
    }
    refreshTicks();
}

void AddApplicationsChooser::refreshTicks()
{
    updating_ = true;
    for (int index = 0; index < rows_->count(); ++index) {
        QListWidgetItem* item = rows_->item(index);
        if (auto* box = rows_->itemWidget(item)->findChild<QCheckBox*>(u"candidateTick"_s))
            box->setChecked(state_.selectedCandidatePaths().contains(item->data(Qt::UserRole).toString()));
    }
    updating_ = false;
    count_->setText(chooserCountText(state_));
}

} // namespace deze::packages
