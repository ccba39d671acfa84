#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace deze::tracking {

class Tracking;

// The diagnostic report of applications whose windows do not show as tasks: what the program and
// the system know of every regular application and its windows, as name=value lines, written to
// "Deze Missing App Report.txt" on the Desktop (replaced each time).
class MissingAppReport {
public:
    explicit MissingAppReport(Tracking& tracking) : tracking_(tracking) { }

    QStringList reportLines();
    // The written file's path; nothing when it could not be written.
    std::optional<QString> writeMissingAppReport();

    // Lists of strings in the platform's list form: ["a", "b"].
    static QString listText(const QStringList& values);

private:
    Tracking& tracking_;
};

} // namespace deze::tracking
