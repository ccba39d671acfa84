#pragma once

#include <QString>
#include <QStringList>

namespace deze::platform {

// The system folders the program reads and writes. Nothing here creates a folder; callers that
// write make the folder they need.
class Paths {
public:
    virtual ~Paths() = default;

    virtual QString home() const = 0;
    // Where the program keeps its own files (custom icons, favorites layout, caches it must keep).
    virtual QString applicationSupport() const = 0;
    // Where the user defaults domains live.
    virtual QString preferences() const = 0;
    virtual QString caches() const = 0;
    // Where the program keeps what must outlive a reboot but is no setting: its logs.
    virtual QString state() const = 0;
    virtual QString desktop() const = 0;
    // The user's documents and downloads folders.
    virtual QString documents() const = 0;
    virtual QString downloads() const = 0;
    // The user's pictures folder, where image choosers open.
    virtual QString pictures() const = 0;
    virtual QString temporary() const = 0;
    // Per-user runtime folder for sockets; empty when the session has none.
    virtual QString runtime() const = 0;
    // The folder the user installs programs into.
    virtual QString userApplications() const = 0;
    // The folder that holds self-contained copies of programs ("<Name>.app" bundles).
    virtual QString applications() const = 0;
    // Every folder holding application entries, most important first.
    virtual QStringList applicationFolders() const = 0;
};

// A path as people are shown it: inside the home folder it starts with "~".
inline QString homeAbbreviated(const QString& path, const QString& home)
{
    if (!home.isEmpty() && (path == home || path.startsWith(home + u'/')))
        return u'~' + path.mid(home.size());
    return path;
}

} // namespace deze::platform
