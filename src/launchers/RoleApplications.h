#pragma once

#include <QString>

#include <optional>

namespace deze::platform {
class Workspace;
}

namespace deze::launchers {

// What a built-in launcher or a favorite named by the other platform's identifier ("com.apple.mail")
// runs on this desktop: the application that plays its part, by that application's own name, or
// nothing, with a sentence saying what is missing.
struct RoleApplication {
    QString name;
    std::optional<QString> path; // its bundle (on Linux its desktop entry); none when missing
    QString unavailable; // why nothing runs; empty when something does

    static RoleApplication resolve(
        platform::Workspace& workspace, const QString& bundleIdentifier, const QString& storedName);
    // The sentence for an identifier whose part nothing here plays.
    static QString missingText(const QString& bundleIdentifier, const QString& storedName);
};

} // namespace deze::launchers
