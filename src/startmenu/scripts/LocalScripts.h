#pragma once

#include "startmenu/scripts/DezeLocalScript.h"

#include <QString>

#include <expected>

namespace deze::platform {
struct Platform;
} // namespace deze::platform

namespace deze::startmenu {

// The user's local scripts: saved as files of their own in the program's "Scripts" folder, and
// run when a Quickly Launch item or a favourite that points at one is clicked.
class LocalScripts {
public:
    // `shell` runs shell scripts: "/bin/zsh", or "/bin/sh" where there is no zsh.
    LocalScripts(platform::Platform& platform, QString shell);

    QString scriptsFolder() const;
    // The file name a script's name gives: "/", ":" and "\" become hyphens, the ends are trimmed.
    static QString baseName(const QString& name);

    // Writes a new file, never over another: a taken name gets the next free counter. The new
    // file's path, or why it could not be written.
    std::expected<QString, QString> saveLocalScript(const DezeLocalScript& script);
    // Runs the script in the file; a file that does not decode is opened with its application.
    // Reports nothing.
    void runLocalScript(const QString& path);
    // The desktop runs AppleScript and prompts through macOS (DesktopFeature::MacCommands).
    bool macCommands() const;

private:
    platform::Platform& platform_;
    QString shell_;
};

} // namespace deze::startmenu
