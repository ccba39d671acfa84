#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace deze {
class AppModel;
}
namespace deze::platform {
class Workspace;
}

namespace deze::settings {

// The application name of the first running task with exactly this bundle identifier. When none
// runs, the identifier; but on a desktop whose applications go by other names (no macOS services)
// and when the desktop is given: the name of the installed application that stands for it here
// (a stand-in's own name), else the identifier with "(not installed)".
QString alternateAXAppDisplayName(
    const AppModel& model, const QString& bundleIdentifier, platform::Workspace* workspace = nullptr);

// The add menu's applications: every running task's bundle identifier once, none listed
// already, ordered by display name without regard to letter case.
QStringList alternateAXSuggestions(const AppModel& model);

// The expert card's running-application picker: "Choose a running application…" with the empty
// value first, then each running bundle identifier not listed yet once, at the place of its first
// task, shown by its display name.
struct AlternateAXOption {
    QString title;
    QString bundleIdentifier;
    friend bool operator==(const AlternateAXOption&, const AlternateAXOption&) = default;
};
QList<AlternateAXOption> alternateAXRunningAppOptions(const AppModel& model);

// The Alternate AX list panel's size, fixed when it opens: 560 wide, 250 + 30 per listed entry.
QSize alternateAXListWindowSize(const AppModel& model);

} // namespace deze::settings
