/*
 * Assembles the taskbar options card from top to bottom: the location and Dock groups side by
 * side, the labels row, the checks and the hotkey row, with lines between them. The card object
 * gathers the shared services into an inputs struct, and the content function turns that into
 * widgets inside the given body. Most controls write straight to the model. A change to the tab's
 * state instead goes through one notify function, which first has the card's rows look at the
 * state again and then tells the tab.
 */
#include "settings/views/cards/TaskbarOptionsCard.h"

#include "model/AppModel.h"
#include "settings/LabelModeFlash.h"
#include "settings/MagnificationPreview.h"
#include "settings/SettingsLog.h"
#include "settings/TaskbarLocationPresets.h"
#include "settings/views/BehaviorRows.h"
#include "settings/views/MacOSDockSettingsRows.h"
#include "settings/views/MediaAreaRow.h"
#include "settings/views/SettingRows.h"
#include "settings/views/TaskbarChecksSection.h"
#include "settings/views/TaskbarGroupingRows.h"
#include "settings/views/TaskbarLabelsRow.h"
#include "settings/views/cards/SettingsCardServices.h"
#include "shell/views/CardRowParts.h"
#include "shell/views/SettingsSearchRow.h"
#include "shell/views/StatusPaintNote.h"
#include "shell/views/TaskbarLocationPopUp.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// The label flash of this body: its steps end with it.
class FlashHolder final : public QObject {
public:
    // The state and the scheduler are passed by reference and have to outlive the body that owns
    // this object.
    FlashHolder(SettingsTabState& state, platform::Scheduler& scheduler, std::function<void()> changed,
        QObject* parent)
        : QObject(parent), flash_(state, scheduler, std::move(changed))
    { }
    LabelModeFlash& flash() { return flash_; }

private:
    LabelModeFlash flash_;
};

// The height is the room the line takes up, not its thickness: the frame draws a thin line in the
// middle, so a height of 10 leaves more space around it than 6.
QFrame* divider(int height, QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(height);
    return line;
}

// The first top option is offered in every case, while the other two are filled in only if the
// presets allow them at the time the pop-up is built. An option left out stays an empty function.
QWidget* locationPopUp(AppModel& model, TaskbarLocationPresets& presets, QWidget* parent)
{
    // The handlers copy this pointer, so they depend on the presets object itself, which has to
    // outlive the pop-up.
    TaskbarLocationPresets* p = &presets;
    shell::TaskbarLocationPopUp::TopOptions options;
    options.topBuffer = [p] { p->revertToStandardPreset(); };
    if (presets.canPutBothTaskbarsAtTop())
        options.topNoBuffer = [p] { p->bothTaskbarsAtTopPreset(); };
    if (presets.canOpenAdditionalTopPresets())
        options.topSettings = [p] { p->openAdditionalTopPresets(); };
    auto* popup = new shell::TaskbarLocationPopUp(model.taskbarLocation(), std::move(options), parent);
    popup->setObjectName(u"taskbarLocation"_s);
    popup->setFixedWidth(210);
    shell::notePaintsOf(*popup, lcSettings());
    // A choice is written to the model, and the subscription below brings the model's value back
    // into the pop-up. Because of that second path, a location set elsewhere, such as by a preset,
    // shows here too.
    QObject::connect(popup, &shell::TaskbarLocationPopUp::selectionChosen, popup,
        [&model](const QString& value) { model.set(setting::taskbarLocation, value); });
    model.onChange(
        setting::taskbarLocation, popup, [&model, popup] { popup->setSelection(model.taskbarLocation()); });
    return popup;
}

// Builds two framed groups that are aligned at the top, so the shorter one is not stretched to the
// height of the other. The flash callback is moved on to the grouping rows, which are its single
// user here.
void locationDockBlock(
    QVBoxLayout& column, QWidget& body, const TaskbarOptionsInputs& inputs, std::function<void()> flashLabels)
{
    AppModel& model = inputs.model;
    auto* block = new shell::SettingsSearchRow(u"search.locationDock"_s, nullptr, &body);
    auto* blockRow = new QHBoxLayout(block);
    blockRow->setContentsMargins(0, 0, 0, 0);
    blockRow->setSpacing(18);

    auto* location = new shell::FramedGroup(block);
    location->setObjectName(u"locationGroup"_s);
    auto* rows = new QVBoxLayout(location);
    rows->setContentsMargins(12, 10, 12, 10);
    rows->setSpacing(10);
    QHBoxLayout* where
        = shell::labelledRow(*rows, rowLabel({ u"arrow.down.to.line"_s }, u"Location"_s, location));
    where->addWidget(locationPopUp(model, inputs.presets, location), 0, Qt::AlignVCenter);
    where->addStretch(1);
    QHBoxLayout* windows
        = shell::labelledRow(*rows, rowLabel({ u"arrow.left.and.right"_s }, u"New windows"_s, location));
    auto* newWindows = new shell::TextChoicePicker({ { u"First"_s, u"first"_s }, { u"Last"_s, u"last"_s } },
        shell::modelBinding(model, setting::newWindowsGo), 120, location);
    newWindows->setObjectName(u"newWindowsGo"_s);
    windows->addWidget(newWindows, 0, Qt::AlignVCenter);
    windows->addStretch(1);
    taskbarGroupingRows(
        *rows, *location, { model, inputs.rowActions, std::move(flashLabels), inputs.stacksGlyphControl });
    mediaAreaRow(*rows, *location, { model, inputs.state, inputs.tabStateChanged });
    blockRow->addWidget(location, 0, Qt::AlignTop);

    auto* dock = new shell::FramedGroup(block);
    dock->setObjectName(u"dockGroup"_s);
    auto* dockRows = new QVBoxLayout(dock);
    dockRows->setContentsMargins(12, 10, 12, 10);
    dockRows->setSpacing(10);
    macOSDockSettingsRows(*dockRows, model, inputs.dock, inputs.alerts);
    blockRow->addWidget(dock, 0, Qt::AlignTop);
    blockRow->addStretch(1);
    column.addWidget(block);
}

} // namespace

CardContent taskbarOptionsContent(const TaskbarOptionsInputs& inputs)
{
    return [inputs](QVBoxLayout& column, QWidget& body) {
        // The rows are re-evaluated before the tab is told, so they already match the state when
        // the outer callback runs. That callback may be empty.
        auto notify = [&body, changed = inputs.tabStateChanged] {
            reevaluateCard(body);
            if (changed)
                changed();
        };
        // The holder has to exist before the block below, whose callback keeps a pointer to it. As
        // a child of the body it is deleted together with the rows that can start the flash.
        auto* holder = new FlashHolder(inputs.state, inputs.scheduler, notify, &body);
        locationDockBlock(column, body, inputs, [holder] { holder->flash().start(); });

        column.addWidget(divider(6, &body));
        auto* labels = new QHBoxLayout;
        column.addLayout(labels);
        taskbarLabelsRow(*labels, body, { inputs.model, inputs.state, inputs.labelsExampleIcon });

        column.addWidget(divider(10, &body));
        taskbarChecksSection(column, body, { inputs.model, inputs.alerts, inputs.rowActions });

        column.addWidget(divider(6, &body));
        // The search row is given no content widget and gets its own layout instead, which the key
        // controls are then added to.
        auto* hotkeys = new shell::SettingsSearchRow(u"search.hotkeys"_s, nullptr, &body);
        auto* keys = new QHBoxLayout(hotkeys);
        keys->setContentsMargins(0, 0, 0, 0);
        keys->setSpacing(18);
        // Equal stretches on both sides centre the controls.
        keys->addStretch(1);
        controlEscapeActionsRow(*keys, inputs.model);
        keys->addStretch(1);
        column.addWidget(hotkeys);
    };
}

TaskbarOptionsCard::TaskbarOptionsCard(
    SettingsCardServices& services, std::function<QWidget*(QWidget* parent)> stacksGlyphControl)
    : s_(services), stacksGlyphControl_(std::move(stacksGlyphControl))
{ }

shell::SettingsCardData TaskbarOptionsCard::data() const
{
    return { .section = shell::SettingsCardSection::options,
        .name = u"card.taskbarOptions"_s,
        .title = u"Taskbar Options"_s,
        .expanded = shell::SettingsCardFlag::taskbarOptions,
        .glyph = {} };
}

void TaskbarOptionsCard::build(const shell::SettingsCardContext& tab, QVBoxLayout& column, QWidget& body)
{
    // The browser's icon, the second of the preview's, is the labels row's example.
    const QImage browserIcon = s_.magnificationPreview.magnificationPreviewIcons()[1];
    // The content function is made and called in one statement. It copies the inputs, so callbacks
    // created inside do not depend on this temporary struct, only on the services it refers to.
    taskbarOptionsContent({ .model = tab.model,
        .state = s_.tabState(),
        .requests = s_.requests,
        .alerts = s_.alerts,
        .scheduler = s_.scheduler,
        .rowActions = s_.rowActions,
        .presets = s_.presets,
        .dock = s_.dock,
        .labelsExampleIcon = browserIcon,
        .stacksGlyphControl = stacksGlyphControl_,
        .tabStateChanged = tab.tabStateChanged })(column, body);
}

} // namespace deze::settings
