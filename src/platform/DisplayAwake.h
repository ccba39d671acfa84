#pragma once

#include <QObject>

#include <optional>

namespace deze::platform {

// Holds the display awake against the user's idleness: each hold has an identifier and lasts
// until it is released or the system drops it. The system may answer a request later: a hold is
// in force from create() until the system refuses it (`holdRefused`), and let go from release()
// until the system refuses that (`releaseRefused`). Main thread.
class DisplayAwake : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A new hold, or none when the system cannot be asked at all.
    virtual std::optional<quint32> create() = 0;
    // True when the hold is let go.
    virtual bool release(quint32 hold) = 0;
    // Whether the hold is still in force (or still asked for).
    virtual bool isActive(quint32 hold) = 0;

Q_SIGNALS:
    // The system did not grant a hold that create() gave; it is not in force.
    void holdRefused(quint32 hold);
    // The system did not end a hold that release() let go; it is in force again.
    void releaseRefused(quint32 hold);
};

} // namespace deze::platform
