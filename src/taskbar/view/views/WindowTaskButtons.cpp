#include "taskbar/view/views/WindowTaskButtons.h"

#include "model/AppModel.h"
#include "platform/Defaults.h"
#include "platform/Platform.h"
#include "taskbar/effects/RevealPulse.h"
#include "taskbar/taskrow/views/RunningAppButton.h"

namespace deze::taskbar {

WindowTaskButtons::WindowTaskButtons(AppModel& model, platform::Platform& platform, TaskActions& actions)
    : model_(model),
      platform_(platform),
      actions_(actions),
      pulse_(std::make_unique<RevealPulse>(model, platform.clock))
{ }

WindowTaskButtons::~WindowTaskButtons() = default;

QWidget* WindowTaskButtons::taskEntryWidget(
    const TaskbarEntry& entry, double width, bool titled, QWidget* parent)
{
    const auto* item = std::get_if<RunningAppItem>(&entry.content);
    if (!item || entry.workspace)
        return nullptr;
    RunningAppButton::Config config;
    config.item = *item;
    config.buttonWidth = width;
    config.taskbarLocation = model_.taskbarLocation();
    config.zoomTaskbarTexts
        = titled && model_.defaultsDomain().boolValue(QStringLiteral("zoomTaskbarTexts")).value_or(true);
    auto* button = new RunningAppButton({ model_, platform_, actions_, *pulse_, nullptr }, config, parent);
    button->setObjectName(QStringLiteral("task:") + entry.id);
    return button;
}

} // namespace deze::taskbar
