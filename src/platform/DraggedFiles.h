#pragma once

#include <QObject>
#include <QStringList>

#include <chrono>
#include <optional>

class QMimeData;

namespace deze::platform {

// The local files a drag carries, read without waiting for the program the drag comes from: its
// source is asked once per drag, and the answer comes later, or never from a source that does
// not answer (after a while it counts as none). A drag from within the program is read at once.
// `mime` is the drag's data as the drop target's event hands it; only its formats are looked at
// for a drag from another program. Main thread.
class DraggedFiles : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Asks for the files of the drag now over one of the program's windows; a drag's later asks
    // change nothing.
    virtual void ask(const QMimeData& mime) = 0;
    // The drag's local files once they came (empty for a drag that has none); nothing while the
    // source has not answered, or when it never did.
    virtual std::optional<QStringList> files(const QMimeData& mime) const = 0;
    // At the drop: the files, waiting at most `bound` for a source that has not answered yet;
    // nothing when none came by then.
    virtual std::optional<QStringList> filesAtDrop(const QMimeData& mime, std::chrono::milliseconds bound)
        = 0;
    // The drag comes from another program: its data other than the files is not read (every read
    // would wait for that program).
    virtual bool fromOtherProgram(const QMimeData& mime) const = 0;

Q_SIGNALS:
    // The files asked for came.
    void filesArrived();
};

} // namespace deze::platform
