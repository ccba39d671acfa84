#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace deze::packages {

struct IndexedApplication;

// An installed application the editor can add: its desktop entry, the name it goes by and the
// identifier its entry is added under.
struct DezeEditorCandidate {
    QString url;
    QString label;
    QString identifier;
    friend bool operator==(const DezeEditorCandidate&, const DezeEditorCandidate&) = default;
};

// The desktop-file id of the entry at `path`: its path below the application folder it is in,
// without ".desktop", "/" turned into "-" (so "kde/tool.desktop" is "kde-tool"); outside every
// folder, its file's name.
QString desktopFileId(const QString& path, const QStringList& applicationFolders);

// The candidates of the installed applications, each with its desktop-file id, sorted by label
// the way a file manager sorts names (case ignored, numbers by value); with `systemOnly`, those of
// the user's own folder (`userFolder`) are left out. Any thread.
QList<DezeEditorCandidate> applicationCandidates(const QList<IndexedApplication>& installed,
    const QStringList& applicationFolders, const QString& userFolder, bool systemOnly);

// Whether the desktop entry's main group says Type=Application.
bool isApplicationDesktopEntry(const QString& path);

} // namespace deze::packages
