#pragma once

#include "shell/SettingsPalette.h"

#include <QMetaType>

class QWidget;

namespace deze::shell {

// The palette travels down the Settings window's widget tree the way the window's environment
// would: the tab frame carries it, and a view reads the nearest one above it (the default palette
// outside a tab frame).
void carrySettingsPalette(QWidget& frame, const SettingsPalette& palette);
SettingsPalette settingsPaletteOf(const QWidget* widget);

} // namespace deze::shell

Q_DECLARE_METATYPE(deze::shell::SettingsPalette)
