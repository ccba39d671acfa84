#pragma once

#include <QString>

class QWidget;

namespace deze {
class AppModel;
}

namespace deze::settings {

// While the machine speed level is below High and overrides `item` at that level, `control` is
// drawn at 0.4 and its tool tip says why; it stays usable all the same. It follows the level and
// the override switches.
void markSpeedOverridden(QWidget& control, AppModel& model, const QString& item);

// "Overridden by Machine speed (Low). See …" for a level (held to 0…2).
QString speedOverriddenHelp(int level);

} // namespace deze::settings
