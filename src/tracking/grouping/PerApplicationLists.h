#pragma once

#include "model/SettingTypes.h"

#include <QStringList>

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::tracking {

// The settings that name applications, and the default colour of an application.

// The distinct application names of the running tasks, in code-point order.
QStringList runningApplicationChoices(const AppModel& model);

// The "specific" grouping list, by application name. Both save the settings and clear the
// forced-ungrouped marks, so every task follows the new policy.
void addSpecificGroupingApp(AppModel& model, const QString& name);
void removeSpecificGroupingApp(AppModel& model, const QString& name);

// The applications identified by window-server numbers, by bundle identifier.
void addAlternateAXIdentifierApp(AppModel& model, const QString& bundleIdentifier);
void removeAlternateAXIdentifierApp(AppModel& model, const QString& bundleIdentifier);

// Forgets which tasks the user took out of their groups (stored as an empty list).
void clearForcedUngroupedWindows(AppModel& model);

} // namespace deze::tracking
