#pragma once

#include <QString>

class QWidget;

namespace deze {
class AppModel;
}

namespace deze::settings {

// Dims `content` to 0.4 and says why while the machine speed level overrides the catalogue item
// `item`; the content stays usable, and the user's own value comes back at High. Follows the
// level and the override switches.
void markSpeedOverridden(QWidget& content, AppModel& model, const QString& item);

} // namespace deze::settings
