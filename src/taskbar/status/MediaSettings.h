#pragma once

#include "platform/Scheduler.h"

namespace deze {
class AppModel;
}
namespace deze::shell {
class Requests;
}

namespace deze::taskbar {

// The media controls' "Deze Media Settings": a shown Settings window is closed first; on the
// next turn the window opens and is asked to show the media settings.
void openMediaSettings(AppModel& model, platform::Scheduler& scheduler, shell::Requests& requests);

} // namespace deze::taskbar
