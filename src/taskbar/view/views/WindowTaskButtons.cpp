#include "taskbar/view/views/WindowTaskButtons.h"

#include "model/AppModel.h"
#include "platform/Platform.h"
#include "taskbar/effects/RevealPulse.h"
#include "taskbar/effects/TaskbarRoutines.h"
#include "taskbar/taskrow/views/TaskRow.h"
#include "taskbar/taskrow/views/WorkspacePopupPanel.h"
#include "taskbar/view/views/TaskbarRowsContext.h"

namespace deze::taskbar {

WindowTaskButtons::WindowTaskButtons(
    AppModel& model, platform::Platform& platform, taskbar::TaskCommands& commands)
    : model_(model),
      pulse_(std::make_unique<RevealPulse>(model, platform.clock)),
      workspacePopup_(std::make_unique<WorkspacePopupPanelController>())
{
    const bool zoomTexts = model.zoomTaskbarTexts();
    row_ = std::make_unique<TaskRow>(
        TaskRow::Services { model, platform, commands, *pulse_, *workspacePopup_, nullptr, zoomTexts });
}

WindowTaskButtons::~WindowTaskButtons() = default;

QWidget* WindowTaskButtons::taskEntryWidget(const TaskEntrySlot& slot, QWidget* parent)
{
    // Until groups have a button of their own, an automatic group of one window shows that
    // window's button, so that every window keeps a working tab whatever the grouping mode.
    if (const auto* group = std::get_if<RunningAppGroup>(&slot.entry.content);
        group && group->windows.size() == 1 && !group->isCustom) {
        const RunningAppItem& window = group->windows.front();
        const TaskbarEntry single { window.id, window, std::nullopt };
        QList<TaskbarEntry> entries = slot.displayEntries;
        for (TaskbarEntry& e : entries)
            if (e.id == slot.entry.id)
                e = single;
        return taskEntryWidget({ single, slot.width, slot.titled, slot.isOverflow, entries, slot.mainRowCount,
                                   slot.requestLayoutCapture, slot.reuse },
            parent);
    }
    if (!std::holds_alternative<RunningAppItem>(slot.entry.content)
        && !std::holds_alternative<WorkspaceGroup>(slot.entry.content))
        return nullptr;
    const QString location = model_.taskbarLocation();
    const bool rightAnchored = isRightAnchoredLocation(location);
    const bool topStyle
        = location == u"topL" || location == u"topOnTop" || location == u"topR" || location == u"topOnTopR";
    TaskSlotInputs inputs;
    inputs.width = slot.width;
    inputs.isOverflow = slot.isOverflow;
    inputs.blueStripAtTop = slot.isOverflow && !topStyle;
    inputs.entries = slot.displayEntries;
    inputs.mainRowCount = slot.mainRowCount;
    inputs.requestLayoutCapture = slot.requestLayoutCapture;
    inputs.cueMirrored = rightAnchored;
    inputs.placeAfterTarget = slot.isOverflow ? !rightAnchored : rightAnchored;
    const int index = int(slot.displayEntries.indexOf(slot.entry));
    return row_->taskEntryView(index, slot.entry, inputs, parent, slot.reuse);
}

} // namespace deze::taskbar
