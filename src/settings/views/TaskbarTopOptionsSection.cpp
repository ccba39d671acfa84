/*
 * Builds the section of top options: two rows of pickers on the left, preset buttons on the right,
 * and below them a block that depends on the grouping mode. The pickers show what is stored, and
 * several of them write through the menu bar settings object instead of the model. Parts that
 * depend on a setting are each given a listener and evaluated once while being built. The handlers
 * keep references to the objects passed in, which must therefore outlive the widgets.
 */
#include "settings/views/TaskbarTopOptionsSection.h"

#include "appearance/views/HelpButton.h"
#include "model/AppModel.h"
#include "platform/SystemInfo.h"
#include "settings/TaskbarLocationPresets.h"
#include "settings/TopMenuBarSettings.h"
#include "settings/views/CardRowParts.h"
#include "settings/views/SettingsSearchRow.h"
#include "shell/UnavailableReasons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// The least width of 110 lets short labels line up from row to row, while longer ones keep their
// full width: a hint of 84 gives 110, one of 170 stays 170.
QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    auto* label = secondaryLabel(text, parent);
    label->setMinimumWidth(std::max(110, label->sizeHint().width()));
    return label;
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = secondaryLabel(text, parent);
    QFont small = label->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    label->setFont(small);
    return label;
}

// The block that exists only while the grouping mode is exactly "specific".
class SpecificGroupingSlot final : public QWidget {
public:
    // Starts with an evaluation, so a mode that is already "specific" gets its block without
    // waiting for a change.
    SpecificGroupingSlot(AppModel& model, std::function<QWidget*(QWidget*)> make, QWidget* parent)
        : QWidget(parent), model_(model), make_(std::move(make)), column_(new QVBoxLayout(this))
    {
        setObjectName(u"specificGroupingSlot"_s);
        column_->setContentsMargins(0, 0, 0, 0);
        model.onChange(setting::groupingMode, this, [this] { evaluate(); });
        evaluate();
    }

private:
    // Works from the difference between what is wanted and what exists, so a repeated call with
    // the same mode neither builds a second block nor deletes twice. Going from "specific" to
    // "always" destroys the block, and going back makes a new one, so nothing held only in its
    // widgets is kept.
    void evaluate()
    {
        const bool wanted = model_.groupingMode() == u"specific"_s;
        if (wanted && !block_ && make_) {
            block_ = make_(this);
            column_->addWidget(block_);
        } else if (!wanted && block_) {
            // Deleting the widget also takes it out of the layout and sets the QPointer to null,
            // which the visibility line below relies on.
            delete block_.data();
        }
        // A hidden slot takes no room in the column. It also stays hidden when no maker was given.
        setVisible(!block_.isNull());
    }

    AppModel& model_;
    std::function<QWidget*(QWidget*)> make_;
    QVBoxLayout* column_;
    QPointer<QWidget> block_;
};

} // namespace

void macOSTopMenuRow(QHBoxLayout& row, QWidget& parent, AppModel& model, TopMenuBarSettings& topMenuBar)
{
    row.setSpacing(12);
    row.addWidget(fieldLabel(u"Hide macOS Top Context Menu"_s, &parent));
    // This binding is put together by hand: reading and writing go to the menu bar settings, while
    // the notice of changes comes from the model's setting.
    SettingBinding<QString> hiding {
        [&topMenuBar] { return topMenuBar.macOSTopContextMenuMode(); },
        [&topMenuBar](const QString& mode) { topMenuBar.chooseMacOSTopContextMenuMode(mode); },
        [&model](const QObject* context, std::function<void()> changed) {
            model.onChange(setting::macOSTopContextMenuMode, context, std::move(changed));
        },
    };
    auto* hide = new TextChoicePicker(
        { { u"\u2014"_s, QString() }, { u"Always"_s, u"Always"_s }, { u"Never"_s, u"Never"_s } }, hiding, 120,
        &parent);
    hide->setObjectName(u"macOSTopContextMenuMode"_s);
    row.addWidget(hide);

    row.addWidget(fieldLabel(u"Context Menu Background"_s, &parent));
    SettingBinding<QString> background = modelBinding(model, setting::macOSContextMenuBackgroundMode);
    // Reading and change notice stay with the model; only a new choice takes the way through the
    // menu bar settings.
    background.set
        = [&topMenuBar](const QString& mode) { topMenuBar.chooseMacOSContextMenuBackgroundMode(mode); };
    auto* backgroundPicker = new TextChoicePicker(
        { { u"\u2014"_s, QString() }, { u"Show"_s, u"Show"_s }, { u"Hide"_s, u"Hide"_s } }, background, 120,
        &parent);
    backgroundPicker->setObjectName(u"macOSContextMenuBackgroundMode"_s);
    row.addWidget(backgroundPicker);
    // Nothing to hide or to tint without a system menu bar: the stored choices stay as they are.
    if (!model.desktopOffers(platform::DesktopFeature::MenuBar))
        for (QWidget* picker : std::initializer_list<QWidget*> { hide, backgroundPicker }) {
            // Disabling touches the widgets alone, and the tooltip gives the reason to the user.
            picker->setEnabled(false);
            picker->setToolTip(shell::unavailable::menuBar);
        }
    auto* note = caption(QString(), &parent);
    note->setObjectName(u"backgroundCaption"_s);
    // The caption starts empty and gets its text from the background mode, once now and again
    // after each change of it.
    auto show = [&model, note] {
        note->setText(TopMenuBarSettings::backgroundCaption(model.macOSContextMenuBackgroundMode()));
    };
    model.onChange(setting::macOSContextMenuBackgroundMode, note, show);
    show();
    row.addWidget(note);
    row.addStretch(1);
}

// The pickers write to the model as soon as a choice is made. "Apply" is a separate step that
// calls the menu bar settings with no value of its own.
void topBufferDetectionRow(QHBoxLayout& row, QWidget& parent, AppModel& model, TopMenuBarSettings& topMenuBar)
{
    row.setSpacing(12);
    row.addWidget(fieldLabel(u"Top Buffer Detection"_s, &parent));
    auto* detection
        = new TextChoicePicker({ { u"Auto Detect"_s, u"Auto Detect"_s }, { u"Manual"_s, u"Manual"_s } },
            modelBinding(model, setting::topContextMenuDetectionMode), 120, &parent);
    detection->setObjectName(u"topContextMenuDetectionMode"_s);
    row.addWidget(detection);
    auto* manualLabel = fieldLabel(u"Manual"_s, &parent);
    manualLabel->setObjectName(u"manualLabel"_s);
    row.addWidget(manualLabel);
    // The older "Always Shown" reads as "No Buffer".
    SettingBinding<QString> manualMode = modelBinding(model, setting::topContextMenuManualMode);
    // Translates on reading only: a stored "Always Shown" selects "No Buffer", which otherwise
    // would match neither choice. The stored text stays as it is until the user picks something.
    manualMode.get = [&model] {
        const QString stored = model.topContextMenuManualMode();
        return stored == u"Always Shown"_s ? u"No Buffer"_s : stored;
    };
    auto* manual
        = new TextChoicePicker({ { u"Use Buffer"_s, u"Use Buffer"_s }, { u"No Buffer"_s, u"No Buffer"_s } },
            manualMode, 120, &parent);
    manual->setObjectName(u"topContextMenuManualMode"_s);
    row.addWidget(manual);
    auto* apply = new QPushButton(u"Apply"_s, &parent);
    apply->setObjectName(u"applyTopDetection"_s);
    apply->setMinimumWidth(64);
    QObject::connect(
        apply, &QPushButton::clicked, apply, [&topMenuBar] { topMenuBar.setTopContextMenuDetectionMode(); });
    row.addWidget(apply);
    row.addWidget(caption(u"(Deze top spacing)"_s, &parent));
    row.addStretch(1);
    // Label and picker are hidden together for any mode but "Manual". Hiding does not touch the
    // stored manual choice, so it is there again when they return.
    auto show = [&model, manualLabel, manual] {
        const bool isManual = model.topContextMenuDetectionMode() == u"Manual"_s;
        manualLabel->setVisible(isManual);
        manual->setVisible(isManual);
    };
    model.onChange(setting::topContextMenuDetectionMode, manual, show);
    show();
}

void taskbarTopOptionsSection(QVBoxLayout& column, QWidget& parent, const TaskbarTopOptionsInputs& inputs)
{
    auto* line = new QFrame(&parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    column.addWidget(line);
    auto* heading = new QLabel(u"Taskbar Top Options (Experimental) / Legacy - Deprecated"_s, &parent);
    heading->setObjectName(u"topOptionsHeading"_s);
    QFont headline = heading->font();
    headline.setBold(true);
    heading->setFont(headline);
    column.addWidget(heading);

    auto* content = new QVBoxLayout;
    content->setSpacing(10);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(24);
    auto* left = new QVBoxLayout;
    left->setSpacing(10);
    auto* menu = new SettingsSearchRow(u"search.topMenu"_s, nullptr, &parent);
    // The layout is installed on the search row, which owns it, before the row function fills it.
    // That function sets the spacing but not the margins, so these are cleared afterwards.
    macOSTopMenuRow(*new QHBoxLayout(menu), *menu, inputs.model, inputs.topMenuBar);
    menu->layout()->setContentsMargins(0, 0, 0, 0);
    left->addWidget(menu);
    auto* buffer = new SettingsSearchRow(u"search.topBuffer"_s, nullptr, &parent);
    topBufferDetectionRow(*new QHBoxLayout(buffer), *buffer, inputs.model, inputs.topMenuBar);
    buffer->layout()->setContentsMargins(0, 0, 0, 0);
    left->addWidget(buffer);
    columns->addLayout(left);
    columns->addSpacing(18);
    columns->addStretch(1);

    auto* presets = new SettingsSearchRow(u"search.topPresets"_s, nullptr, &parent);
    auto* right = new QVBoxLayout(presets);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(8);
    auto* presetsHeading = new QHBoxLayout;
    presetsHeading->setSpacing(6);
    presetsHeading->addWidget(new appearance::HelpButton(u"Additional Presets"_s, inputs.requests, presets));
    auto* title = caption(u"Additional Presets"_s, presets);
    // Starts from the caption's font, already reduced to 0.85, so the title is both small and
    // semibold.
    QFont semibold = title->font();
    semibold.setWeight(QFont::DemiBold);
    title->setFont(semibold);
    presetsHeading->addWidget(title);
    presetsHeading->addStretch(1);
    right->addLayout(presetsHeading);
    // The handlers outlive this call, so they capture the address of the presets object and not
    // the inputs struct.
    TaskbarLocationPresets* actions = &inputs.presets;
    auto* both = new QPushButton(u"Both Taskbars @ Top"_s, presets);
    both->setObjectName(u"bothTaskbarsAtTop"_s);
    // Whether the preset can be used is asked while the section is built.
    both->setEnabled(actions->canPutBothTaskbarsAtTop());
    QObject::connect(both, &QPushButton::clicked, both, [actions] { actions->bothTaskbarsAtTopPreset(); });
    right->addWidget(both, 0, Qt::AlignLeft);
    auto* revert = new QPushButton(u"Revert to Standard"_s, presets);
    revert->setObjectName(u"revertToStandard"_s);
    QObject::connect(revert, &QPushButton::clicked, revert, [actions] { actions->revertToStandardPreset(); });
    right->addWidget(revert, 0, Qt::AlignLeft);
    // Aligned to the top, so the presets start level with the first row on the left even when the
    // heights differ.
    columns->addWidget(presets, 0, Qt::AlignTop);
    content->addLayout(columns);

    // Added in every mode, because the slot itself listens for the mode and shows or hides its
    // content.
    content->addWidget(new SpecificGroupingSlot(inputs.model, inputs.specificGroupingApps, &parent));
    column.addLayout(content);
}

} // namespace deze::settings
