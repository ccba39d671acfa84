#pragma once

#include <QList>
#include <QString>

#include <functional>

class QObject;

namespace deze::packages {

// An installed application as the program's catalogue lists it: its desktop entry and the name it
// goes by.
struct IndexedApplication {
    QString path;
    QString name;
    friend bool operator==(const IndexedApplication&, const IndexedApplication&) = default;
};

// The applications of the application folders as the program's one catalogue of them has read
// them, off the main thread: the editor never walks the folders itself.
class InstalledApplicationIndex {
public:
    using Ready = std::function<void(const QList<IndexedApplication>&)>;
    virtual ~InstalledApplicationIndex() = default;
    // `ready` gets every installed application, on the main thread: at once when the index has
    // been read, else once its first read (started now when none is under way) has ended; never
    // once `context` is gone.
    virtual void withApplications(const QObject& context, Ready ready) = 0;
};

} // namespace deze::packages
