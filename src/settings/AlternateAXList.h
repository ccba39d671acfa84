#pragma once

#include <QString>
#include <QStringList>

namespace deze {
class AppModel;
}

namespace deze::settings {

// The application name of the first running task with exactly this bundle identifier; the
// identifier itself when none runs.
QString alternateAXAppDisplayName(const AppModel& model, const QString& bundleIdentifier);

// The add menu's applications: every running task's bundle identifier once, none listed
// already, ordered by display name without regard to letter case.
QStringList alternateAXSuggestions(const AppModel& model);

} // namespace deze::settings
