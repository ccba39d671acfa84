#pragma once

#include <QString>

#include <functional>

namespace deze {
class AppModel;
}

namespace deze::shell {

// Shows the settings window and asks it to highlight one entry ("search.startLock"), as a new
// request each time.
void showSettingsHighlighting(
    AppModel& model, const std::function<void()>& showSettings, const QString& target);

} // namespace deze::shell
