#pragma once

#include "settings/ExpertStackLayout.h"
#include "settings/views/SettingRows.h"

#include <functional>
#include <map>

class QWidget;

namespace deze {
class AppModel;
}
namespace deze::shell {
class Requests;
}

namespace deze::settings {

struct SettingsTabState;

struct DeveloperExpertInputs {
    AppModel& model;
    SettingsTabState& state;
    shell::Requests& requests;
    // The heavy-load process steps (the one activity slot's owner); none shows the two method
    // rows disabled.
    std::function<void()> applyHeavyLoadProcessSettings;
    // Row 23, the taskbar's CPU conservation setting, made by its own folder; none leaves the
    // row out.
    std::function<QWidget*(QWidget* parent)> cpuConservationSetting;
    // What the other sections put into their slots of the stack; a slot without content stays
    // empty.
    std::map<ExpertSlot, CardContent> sections;
};

// The body of the "Developer & Expert Settings" card: the "Expert Settings" disclosure group,
// bound to `expertSettingsExpanded`, holding the expert stack in its one order while it is open.
// The card's `evaluate` makes it look at the flag again (the search opens it).
CardContent developerExpertContent(const DeveloperExpertInputs& inputs);

} // namespace deze::settings
