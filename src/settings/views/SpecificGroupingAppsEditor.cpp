/*
 * Builds the grouping block's controls once and afterwards refreshes them in place. The policy
 * picker, the add row and the entry rows work on the one editing_ object and are handed showLists
 * as their callback, and four model notifications lead there too. showLists reads the grouping
 * mode and editing_ again and brings visibility, policy, add row and entries up to date together.
 */
#include "settings/views/SpecificGroupingAppsEditor.h"

#include "appearance/views/HelpButton.h"
#include "model/AppModel.h"
#include "settings/SettingsTabState.h"
#include "settings/views/ApplicationListRows.h"
#include "shell/views/SunkenLine.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

SpecificGroupingAppsEditor::SpecificGroupingAppsEditor(Inputs inputs, QWidget* parent)
    : QWidget(parent),
      model_(inputs.model),
      editing_(inputs.model, inputs.state, ApplicationListMode::grouping)
{
    setObjectName(u"specificGroupingAppsEditor"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* line = shell::sunkenLine(this);
    column->addWidget(line);

    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(new appearance::HelpButton(u"Specific Grouping Apps"_s, inputs.requests, this));
    auto* title = new QLabel(u"Specific Grouping Apps"_s, this);
    QFont headline = title->font();
    headline.setBold(true);
    title->setFont(headline);
    header->addWidget(title);
    header->addStretch(1);
    column->addLayout(header);

    auto* policyRow = new QHBoxLayout;
    auto* label = new QLabel(u"Specific Apps"_s, this);
    label->setForegroundRole(QPalette::PlaceholderText);
    label->setMinimumWidth(110);
    policyRow->addWidget(label);
    policy_ = applicationListPolicyPicker(editing_, 260, this, [this](bool) { showLists(); });
    policyRow->addWidget(policy_);
    openList_ = new QPushButton(u"Application List\u2026"_s, this);
    openList_->setObjectName(u"applicationList"_s);
    // Tested here because the connect below moves the function out of inputs, after which its
    // content can't be relied on.
    openList_->setEnabled(static_cast<bool>(inputs.presentApplicationList));
    // The handler owns the presenter but holds the state by reference, so the state has to outlive
    // this block.
    connect(openList_, &QPushButton::clicked, this,
        [this, &state = inputs.state, present = std::move(inputs.presentApplicationList)] {
            ApplicationListEditing::openGroupingList(state);
            showLists();
            if (present)
                present();
        });
    policyRow->addWidget(openList_);
    policyRow->addStretch(1);
    column->addLayout(policyRow);

    auto* addRow = new QHBoxLayout;
    add_ = std::make_unique<ApplicationAddControls>(applicationAddControls(
        editing_, u"Choose an application\u2026"_s, 260, this, [this] { showLists(); }));
    addRow->addWidget(add_->picker);
    addRow->addWidget(add_->add);
    addRow->addStretch(1);
    column->addLayout(addRow);

    auto* entries = new QWidget(this);
    entries->setObjectName(u"specificGroupingApps"_s);
    entryRows_ = new QVBoxLayout(entries);
    entryRows_->setContentsMargins(0, 0, 0, 0);
    entryRows_->setSpacing(6);
    column->addWidget(entries);

    model_.onChange(setting::specificGroupingApps, this, [this] { showLists(); });
    model_.onChange(setting::specificGroupingPolicy, this, [this] { showLists(); });
    model_.onChange(setting::groupingMode, this, [this] { showLists(); });
    model_.onChange(state::runningApps, this, [this] { showLists(); });
    // Comes last, since it dereferences policy_, add_ and entryRows_, which the lines above have
    // to set first.
    showLists();
}

// Defined here, where ApplicationAddControls is complete; the header only declares it, and the
// unique_ptr needs the full type to delete it.
SpecificGroupingAppsEditor::~SpecificGroupingAppsEditor() = default;

QComboBox& SpecificGroupingAppsEditor::addPicker() const
{
    return *add_->picker;
}

QPushButton& SpecificGroupingAppsEditor::addButton() const
{
    return *add_->add;
}

void SpecificGroupingAppsEditor::showLists()
{
    // Exactly "specific"; a block without a host is not made a window of its own.
    const bool hidden = model_.groupingMode() != u"specific"_s;
    // Without a parent, only hiding goes through: in mode "specific" the call is skipped, in
    // another mode setHidden(true) still runs. A block given a parent later therefore needs
    // another showLists to settle its visibility.
    if (parentWidget() || hidden)
        setHidden(hidden);
    showApplicationListPolicy(*policy_, editing_);
    showApplicationAddControls(*add_, editing_);
    // The rows get showLists as their own callback, so a change made in a row comes back through
    // here and refreshes the policy and the add row as well.
    showApplicationListEntries(*entryRows_, editing_, [this] { showLists(); });
}

} // namespace deze::settings
