#pragma once

#include <QList>
#include <QString>

namespace deze::platform {
class Paths;
class Workspace;
} // namespace deze::platform

namespace deze::packages {

// An installed application the editor can add: its desktop entry and the name it goes by.
struct DezeEditorCandidate {
    QString url;
    QString label;
    friend bool operator==(const DezeEditorCandidate&, const DezeEditorCandidate&) = default;
};

// The desktop entries of type Application directly inside the system's application folders and,
// unless `systemOnly`, the user's, sorted by label the way a file manager sorts names (case
// ignored, numbers by value). A folder that cannot be listed is passed over. Main thread.
QList<DezeEditorCandidate> scanApplicationFolders(
    const platform::Paths& paths, platform::Workspace& workspace, bool systemOnly);

// Whether the desktop entry's main group says Type=Application.
bool isApplicationDesktopEntry(const QString& path);

} // namespace deze::packages
