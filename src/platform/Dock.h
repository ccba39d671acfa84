#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace deze::platform {

// The macOS Dock: its preferences domain ("com.apple.dock", what the `defaults` tool reads and
// writes) and its restart. Every Dock command goes through here. A desktop without a Dock
// (Linux) reads nothing, writes nothing and starts nothing.
class Dock {
public:
    virtual ~Dock() = default;

    virtual bool available() const = 0;
    // The value as `defaults read` prints it (a Bool as "1" or "0"); nothing when the key or the
    // Dock is absent.
    virtual std::optional<QString> readPreference(const QString& key) = 0;
    // A Bool, a Double or a String; false when it could not be written.
    virtual bool writePreference(const QString& key, const QVariant& value) = 0;
    virtual bool removePreference(const QString& key) = 0;
    // Quits the Dock, which the system starts again; not waited for. False when there is none.
    virtual bool restart() = 0;
};

} // namespace deze::platform
