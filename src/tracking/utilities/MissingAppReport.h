#pragma once

#include "tracking/accessibility/WindowCache.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}

namespace deze::tracking {

class AccessibilityAccess;
class AlternateIdentifiers;
class ApplicationObservers;

// What the report reads.
struct MissingAppReportSources {
    const AppModel& model;
    platform::Platform& platform;
    AccessibilityAccess& access;
    AlternateIdentifiers& alternate;
    const ApplicationObservers& observers;
    const AXWindowCacheMap& windowCache;
};

// The diagnostic report of applications whose windows do not show as tasks: what the program and
// the system know of every regular application and its windows, as name=value lines, written to
// "Deze Missing App Report.txt" on the Desktop (replaced each time).
class MissingAppReport {
public:
    explicit MissingAppReport(const MissingAppReportSources& sources) : in_(sources) { }

    QStringList reportLines();
    // The written file's path; nothing when it could not be written.
    std::optional<QString> writeMissingAppReport();

    // Lists of strings in the platform's list form: ["a", "b"].
    static QString listText(const QStringList& values);

private:
    MissingAppReportSources in_;
};

} // namespace deze::tracking
