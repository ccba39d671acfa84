/*
 * Lays out the application list sheet and keeps its controls in step with the rules in editing_.
 * Adding or removing an entry, a policy choice that keeps the sheet open and the watched model
 * changes all end in showLists(), which refills the policy, the entries and the add row together.
 * "Done" and a policy choice that closes the sheet go to closeSheet() instead. The mode is taken
 * from the tab state once, at construction, and decides which model changes are watched.
 */
#include "settings/views/ApplicationListSheet.h"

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
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

QLabel* columnLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFixedWidth(120);
    return label;
}

} // namespace

ApplicationListSheet::ApplicationListSheet(Inputs inputs, QWidget* parent)
    : QWidget(parent),
      editing_(inputs.model, inputs.state, applicationListMode(inputs.state)),
      close_(std::move(inputs.close))
{
    setObjectName(u"applicationListSheet"_s);
    // The sheet that hosts it is 520 wide and pads it 20 all round.
    setFixedWidth(480);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto* header = new QHBoxLayout;
    header->addWidget(new appearance::HelpButton(editing_.helpAnchor(), inputs.requests, this));
    auto* title = new QLabel(editing_.title(), this);
    title->setObjectName(u"applicationListTitle"_s);
    QFont titleFont = title->font();
    // Scales with the user's font: a 13 point body gives a 15 point title.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 15.0 / 13.0);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    header->addWidget(title);
    header->addStretch(1);
    done_ = new QPushButton(u"Done"_s, this);
    done_->setObjectName(u"done"_s);
    done_->setDefault(true);
    connect(done_, &QPushButton::clicked, this, [this] {
        editing_.finishApplicationListSheet();
        closeSheet();
    });
    // A default button answers Return by itself only inside a dialog, and this is a plain widget.
    // Key_Enter is the keypad's key. Both go through click(), which does nothing while the button
    // is disabled.
    for (const auto key : { Qt::Key_Return, Qt::Key_Enter }) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, done_, &QPushButton::click);
    }
    header->addWidget(done_);
    column->addLayout(header);
    column->addWidget(shell::sunkenLine(this));

    auto* policyRow = new QHBoxLayout;
    policyRow->addWidget(columnLabel(editing_.title(), this));
    policy_ = applicationListPolicyPicker(editing_, 0, this, [this](bool closes) {
        if (closes)
            closeSheet();
        else
            showLists();
    });
    policyRow->addWidget(policy_, 1);
    column->addLayout(policyRow);

    auto* entries = new QWidget(this);
    entries->setObjectName(u"applicationListEntries"_s);
    entryRows_ = new QVBoxLayout(entries);
    entryRows_->setContentsMargins(0, 0, 0, 0);
    entryRows_->setSpacing(14);
    column->addWidget(entries);

    auto* addRow = new QHBoxLayout;
    addRow->addWidget(columnLabel(u"Add running app"_s, this));
    add_ = std::make_unique<ApplicationAddControls>(
        applicationAddControls(editing_, u"Choose a running app\u2026"_s, 0, this, [this] { showLists(); }));
    addRow->addWidget(add_->picker, 1);
    addRow->addWidget(add_->add);
    column->addLayout(addRow);

    AppModel& model = inputs.model;
    // The attention list is edited on working copies in the tab state, so only the grouping list
    // follows the stored settings.
    if (editing_.mode() == ApplicationListMode::grouping) {
        model.onChange(setting::specificGroupingApps, this, [this] { showLists(); });
        model.onChange(setting::specificGroupingPolicy, this, [this] { showLists(); });
    }
    // Watched in both modes, because the add pop-up offers running apps in both.
    model.onChange(state::runningApps, this, [this] { showLists(); });
    showLists();
}

// Defined here, where ApplicationAddControls is complete, as the unique_ptr needs to delete it.
// That frees only the pair of pointers; the widgets belong to their Qt parent.
ApplicationListSheet::~ApplicationListSheet() = default;

QComboBox& ApplicationListSheet::addPicker() const
{
    return *add_->picker;
}

QPushButton& ApplicationListSheet::addButton() const
{
    return *add_->add;
}

void ApplicationListSheet::showLists()
{
    showApplicationListPolicy(*policy_, editing_);
    showApplicationListEntries(*entryRows_, editing_, [this] { showLists(); });
    // Hidden when empty, so the column leaves no doubled spacing for it. When the first entry
    // arrives, its row is made while this container is still hidden, and showing the container
    // brings the row up too.
    entryRows_->parentWidget()->setVisible(!editing_.entries().isEmpty());
    showApplicationAddControls(*add_, editing_);
}

void ApplicationListSheet::closeSheet()
{
    // The flag goes down before the presenter is called, which expects to find it cleared.
    editing_.state().showingSpecificAppsSettings = false;
    if (close_)
        close_();
}

ApplicationListSheet* makeApplicationListSheet(ApplicationListSheet::Inputs inputs, QWidget* parent)
{
    return new ApplicationListSheet(std::move(inputs), parent);
}

} // namespace deze::settings
