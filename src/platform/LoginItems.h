#pragma once

#include <QString>

#include <expected>

namespace deze::platform {

enum class LoginItemError {
    NotAvailable, // this desktop has no way to start programs at login
    NoExecutable, // the program cannot name its own executable
    NotOurs, // an entry of that name exists and was not written by us: left alone
    WriteFailed,
    RemoveFailed,
};

QString message(LoginItemError error);

// Starting the program when the user logs in.
class LoginItems {
public:
    virtual ~LoginItems() = default;

    // Registers the running executable. Registering again rewrites the entry.
    virtual std::expected<void, LoginItemError> registerProgram() = 0;
    // Removes our entry; nothing to remove is no failure.
    virtual std::expected<void, LoginItemError> unregisterProgram() = 0;
    // Whether our entry is there, enabled, and names a program that exists.
    virtual bool isRegistered() const = 0;
    // Where our entry lives, for messages (the autostart file); empty where the system keeps it.
    virtual QString entryLocation() const { return {}; }
};

} // namespace deze::platform
