#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace deze::platform {

// One application the user can start: where it is installed (on Linux its desktop entry) and
// the name it goes by in the user's language, and the icon it names (a desktop entry's Icon=).
struct InstalledApplication {
    QString path;
    QString name;
    QString icon;
    friend bool operator==(const InstalledApplication&, const InstalledApplication&) = default;
};

// The applications installed in the system's and the user's application folders.
class InstalledApplications {
public:
    virtual ~InstalledApplications() = default;

    // Walks the folders now, in their order; each application once. Unreadable items and
    // missing folders are passed over. Safe to call from any thread.
    virtual QList<InstalledApplication> scan() = 0;
    using Scan = std::function<QList<InstalledApplication>()>;
    // The same scan as a call of its own that holds what it reads by and so may outlive this
    // object: a worker left stuck in a read at the program's end touches nothing that is gone.
    // By default this object's scan, for one that outlives its workers.
    virtual Scan scanner()
    {
        return [this] { return scan(); };
    }
    // Every URL scheme an installed application declares it opens, read now: each trimmed, none
    // empty, each spelling once (two that differ in case both stay), in no particular order.
    // Unreadable items are passed over. Safe to call from any thread.
    virtual QStringList declaredURLSchemes() = 0;
    // From now on `changed` is called on the main thread, once for a burst, when an application
    // may have been added, removed or changed in the folders. One watcher; a later call replaces
    // it, an empty one ends the watching.
    virtual void watch(std::function<void()> changed) = 0;
};

} // namespace deze::platform
