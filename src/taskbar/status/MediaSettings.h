#pragma once

#include "platform/Scheduler.h"

#include <functional>

namespace deze {
class AppModel;
}

namespace deze::taskbar {

// The media controls' "Deze Media Settings": a shown Settings window is closed first; on the
// next turn the window opens and is asked to show the media settings.
void openMediaSettings(AppModel& model, platform::Scheduler& scheduler, std::function<void()> showSettings);

} // namespace deze::taskbar
