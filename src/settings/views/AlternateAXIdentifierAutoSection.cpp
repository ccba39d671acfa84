/*
 * Lets the user choose which classes of apps use alternate AX identifiers, and scan the running
 * apps for candidates to add. The checkboxes write to the model, and showSwitches greys them out
 * as the settings they depend on change. The buttons act on state_, and after a scan or an
 * addition showCandidates rebuilds the result rows from it. The rows keep no state of their own,
 * so code that changes the candidates has to call showCandidates afterwards.
 */
#include "settings/views/AlternateAXIdentifierAutoSection.h"

#include "model/AppModel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// Binds a checkbox to a setting in both directions and names the widget after the setting's key.
// The key carries the setting's identifier in its type, so one template serves the three switches.
template<SettingId I> QCheckBox* settingBox(AppModel& model, SettingKey<I> key, const QString& title, QWidget* parent)
{
    auto* box = new QCheckBox(title, parent);
    box->setObjectName(QString(settingInfo(I).key));
    QObject::connect(box, &QCheckBox::toggled, box, [&model, key](bool on) { model.set(key, on); });
    auto show = [box, &model, key] {
        // Without the blocker, showing a changed value would emit toggled and set the model again.
        const QSignalBlocker quiet(box);
        box->setChecked(model.get(key));
    };
    model.onChange(key, box, show);
    show();
    return box;
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    // Scales with the label's own font: 13 points become 10.
    font.setPointSizeF(font.pointSizeF() * 10.0 / 13.0);
    label->setFont(font);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

} // namespace

AlternateAXIdentifierAutoSection::AlternateAXIdentifierAutoSection(AppModel& model, tracking::Tracking& tracking,
    platform::Scripting& scripting, std::optional<QList<AlternateAXCandidates::Candidate>> initial, QWidget* parent)
    : QWidget(parent), model_(model), state_(model, tracking, scripting, std::move(initial))
{
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(6);
    embedded_ = settingBox(model, setting::alternateAXIdentifiersForEmbeddedWebApps,
        u"Use alternate AX identifiers for all Electron / Chromium Embedded apps"_s, this);
    otherFrameworks_ = settingBox(model, setting::alternateAXIdentifiersForOtherFrameworkApps,
        u"Use alternate AX identifiers for Chromium browsers, Java and Qt apps"_s, this);
    allApps_ = settingBox(model, setting::alternateAXIdentifiersForAllApps,
        u"Use alternate AX identifiers for all apps not in list"_s, this);
    for (auto* box : { embedded_, otherFrameworks_, allApps_ })
        column_->addWidget(box);
    // Watches the two settings that showSwitches reads. The other two switches have no say in what
    // is enabled.
    model.onChange(setting::useAlternateAXIdentifiers, this, [this] { showSwitches(); });
    model.onChange(setting::alternateAXIdentifiersForAllApps, this, [this] { showSwitches(); });
    // Needs the three boxes to exist, so it comes after their creation.
    showSwitches();

    buttons_ = new QHBoxLayout;
    auto* scan = new QPushButton(u"Scan Running Apps"_s, this);
    connect(scan, &QPushButton::clicked, this, [this] {
        state_.scan();
        showCandidates();
    });
    auto* report = new QPushButton(u"Missing App Report"_s, this);
    // The report's result is dropped on purpose; the cast says so to the compiler.
    connect(report, &QPushButton::clicked, this, [this] { (void)state_.writeMissingAppReport(); });
    addAll_ = new QPushButton(this);
    addAll_->setObjectName(u"addAll"_s);
    connect(addAll_, &QPushButton::clicked, this, [this] {
        state_.addAll();
        showCandidates();
    });
    buttons_->addWidget(scan);
    buttons_->addWidget(report);
    buttons_->addWidget(addAll_);
    buttons_->addStretch(1);
    column_->addLayout(buttons_);
    // Comes last because it uses addAll_ and appends to column_. It also shows candidates that
    // state_ already holds at the start.
    showCandidates();
}

// Changes only what can be clicked; the ticks stay as stored. With the master setting and "all
// apps" both on, the two class boxes are grey and just allApps_ can be changed. With the master
// setting off, all three are grey.
void AlternateAXIdentifierAutoSection::showSwitches()
{
    const bool master = model_.useAlternateAXIdentifiers();
    const bool classes = master && !model_.alternateAXIdentifiersForAllApps();
    embedded_->setEnabled(classes);
    otherFrameworks_->setEnabled(classes);
    allApps_->setEnabled(master);
}

// Tells three cases apart: no candidate list shows nothing, an empty list shows a note, and a
// filled one shows a row for each candidate and the "Add All" button with the count.
void AlternateAXIdentifierAutoSection::showCandidates()
{
    const auto& candidates = state_.candidates();
    addAll_->setVisible(candidates && !candidates->isEmpty());
    if (candidates)
        addAll_->setText(u"Add All (%1)"_s.arg(candidates->size()));
    // deleteLater leaves the old widget alive until control returns to the event loop. Hiding it
    // takes it out of sight at once, and clearing its name lets a lookup of "candidates" find the
    // new widget.
    if (results_) {
        // Deleted later: the Add button that got here may be one of its rows.
        results_->hide();
        results_->setObjectName(QString());
        results_->deleteLater();
        results_ = nullptr;
    }
    if (!candidates)
        return;
    results_ = new QWidget(this);
    results_->setObjectName(u"candidates"_s);
    auto* rows = new QVBoxLayout(results_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    if (candidates->isEmpty())
        rows->addWidget(caption(u"No candidates found among running apps."_s, results_));
    for (const auto& candidate : *candidates) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(candidate.name, results_));
        row->addWidget(caption(candidate.reason, results_));
        row->addStretch(1);
        auto* add = new QPushButton(u"Add"_s, results_);
        add->setObjectName(u"add:"_s + candidate.id);
        // Keeps its own copy of the id, because candidate refers to an element of the list in
        // state_ and is gone by the time of the click.
        connect(add, &QPushButton::clicked, this, [this, id = candidate.id] {
            state_.add(id);
            showCandidates();
        });
        row->addWidget(add);
        rows->addLayout(row);
    }
    // Appended at the end, so the rows stand below the buttons after each rebuild.
    column_->addWidget(results_);
}

} // namespace deze::settings
