#pragma once

#include "model/StateTypes.h"

#include <QString>

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::appearance {

// The application colour of a key: the entry under exactly that key; else one whose key matches
// ignoring case and holds no "*"; else the longest "prefix*" pattern that begins the lower-cased
// key (the first found among equal lengths); else none.
std::optional<QString> defaultAppColor(const StringMap& colors, const QString& key);
std::optional<QString> defaultAppColor(const AppModel& model, const QString& key);

// The colours an application table starts with and is restored to.
const StringMap& builtInDefaultAppColors();

} // namespace deze::appearance
