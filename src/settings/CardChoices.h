#pragma once

#include "settings/ExpertPickers.h"
#include "shell/TextChoice.h"

#include <QList>
#include <QString>

namespace deze::settings {

// A whole-number option: the number in the user's locale, then the unit ("500 ms", "3").
QString intPickerOptionRow(int value, const QString& suffix = {});

} // namespace deze::settings
