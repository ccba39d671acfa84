#pragma once

#include "settings/views/SettingRows.h"
#include "shell/SettingsCard.h"

#include <QImage>

#include <functional>

class QWidget;

namespace deze {
class AppModel;
}
namespace deze::platform {
class Scheduler;
}
namespace deze::shell {
class Alerts;
class Requests;
} // namespace deze::shell
namespace deze::tracking {
class DockSettings;
}

namespace deze::settings {

struct SettingsCardServices;
class SettingRowActions;
class TaskbarLocationPresets;
struct SettingsTabState;

struct TaskbarOptionsInputs {
    AppModel& model;
    SettingsTabState& state;
    shell::Requests& requests;
    shell::Alerts& alerts;
    platform::Scheduler& scheduler;
    SettingRowActions& rowActions;
    TaskbarLocationPresets& presets;
    tracking::DockSettings& dock;
    // The labels row's example tab icon (a web browser's); none leaves its place empty.
    QImage labelsExampleIcon;
    // The stacks-glyph control of group tabs (the taskbar's); none leaves it out.
    std::function<QWidget*(QWidget* parent)> stacksGlyphControl;
    // After the card changed the tab's state (a sheet's flag, a step of the label flash).
    std::function<void()> tabStateChanged;
};

// Card 2, "Taskbar Options": the location and Dock block ("search.locationDock") with the
// Location, New windows, Tab Groups, Stack Sorting and Media rows beside the Dock's rows, the
// labels row, the taskbar checks and the Control + Escape row ("search.hotkeys"). The lit rows
// follow the tab's state whenever the card is told to look again.
CardContent taskbarOptionsContent(const TaskbarOptionsInputs& inputs);

// The card on the tab, with the taskbar's own stacks-glyph control (none leaves it out).
class TaskbarOptionsCard final : public shell::SettingsCard {
public:
    TaskbarOptionsCard(
        SettingsCardServices& services, std::function<QWidget*(QWidget* parent)> stacksGlyphControl);

    shell::SettingsCardData data() const override;
    void build(const shell::SettingsCardContext& tab, QVBoxLayout& column, QWidget& body) override;

private:
    SettingsCardServices& s_;
    std::function<QWidget*(QWidget* parent)> stacksGlyphControl_;
};

} // namespace deze::settings
