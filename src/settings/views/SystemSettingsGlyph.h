#pragma once

#include <QIcon>

namespace deze::settings {

// The mark of buttons that open the system settings: a grey computer at 17 points with a small
// gear at 8, 6 right and 5 down, in a 23 by 22 frame. A neutral mark: no maker's logo.
QIcon systemSettingsGlyph();

} // namespace deze::settings
