/*
 * Supplies the widgets for the bar's task entries by handing each slot to one TaskRow. The
 * constructor makes a pulse, a workspace popup and a highlight coordinator first, because the row
 * is given all three. Each request reads the taskbar location from the model again and turns it,
 * with the slot's fields, into the inputs the row builds from.
 */
#include "taskbar/view/views/WindowTaskButtons.h"

#include "model/AppModel.h"
#include "platform/Platform.h"
#include "taskbar/effects/RevealPulse.h"
#include "taskbar/effects/TaskbarRoutines.h"
#include "taskbar/groups/views/TaskbarHighlightCoordinator.h"
#include "taskbar/taskrow/views/TaskRow.h"
#include "taskbar/taskrow/views/WorkspacePopupPanel.h"
#include "taskbar/view/views/TaskbarRowsContext.h"

namespace deze::taskbar {

WindowTaskButtons::WindowTaskButtons(AppModel& model, platform::Platform& platform,
    taskbar::TaskCommands& commands, shell::Requests& requests, appearance::TabSystemColorPicker& colorPicker,
    shell::Alerts* alerts,
    TaskbarSwellCoordinator* swell)
    : model_(model),
      pulse_(std::make_unique<RevealPulse>(model, platform.clock)),
      workspacePopup_(std::make_unique<WorkspacePopupPanelController>()),
      hover_(std::make_unique<TaskbarHighlightCoordinator>(model, platform.eventMonitors))
{
    const bool zoomTexts = model.zoomTaskbarTexts();
    // Made last, from helpers that already exist. Being the last member declared, the row is also
    // destroyed first, while they are still alive.
    row_ = std::make_unique<TaskRow>(TaskRow::Services { model, platform, commands, requests, *pulse_,
        *workspacePopup_, colorPicker, swell, zoomTexts, alerts, hover_.get() });
}

// Defaulted here because the header only forward-declares the types its unique_ptr members delete.
WindowTaskButtons::~WindowTaskButtons() = default;

QWidget* WindowTaskButtons::taskEntryWidget(const TaskEntrySlot& slot, QWidget* parent)
{
    if (std::holds_alternative<ManagedWorkspaceTask>(slot.entry.content))
        return nullptr;
    const QString location = model_.taskbarLocation();
    const bool rightAnchored = isRightAnchoredLocation(location);
    const bool topStyle
        = location == u"topL" || location == u"topOnTop" || location == u"topR" || location == u"topOnTopR";
    TaskSlotInputs inputs;
    inputs.width = slot.width;
    inputs.isOverflow = slot.isOverflow;
    inputs.titled = slot.titled;
    // An overflow entry at "topL" gets false, at a location outside these four true; a main-row
    // entry gets false everywhere.
    inputs.blueStripAtTop = slot.isOverflow && !topStyle;
    inputs.entries = slot.displayEntries;
    inputs.mainRowCount = slot.mainRowCount;
    inputs.requestLayoutCapture = slot.requestLayoutCapture;
    inputs.cueMirrored = rightAnchored;
    // The side flips between the rows: without right anchoring, overflow gives true and the main
    // row false; right anchoring swaps both.
    inputs.placeAfterTarget = slot.isOverflow ? !rightAnchored : rightAnchored;
    return row_->taskEntryView(int(slot.index), slot.entry, inputs, parent, slot.reuse);
}

} // namespace deze::taskbar
