#pragma once

#include <QString>

#include <optional>

namespace deze::tools {

// A command a tool stages on a console; nothing runs until the user confirms it.
struct DezeConsoleCommand {
    QString title; // what it does, in words
    QString glyph; // the symbol shown before the title
    QString script; // shell text, several lines allowed
    bool terminalOnly = false; // only ever run in a terminal window
    bool admin = false; // needs administrator privileges
    QString note; // shown under the command when not empty
    std::optional<QString> tag; // lets the stager recognise the command when it finishes

    friend bool operator==(const DezeConsoleCommand&, const DezeConsoleCommand&) = default;
};

} // namespace deze::tools
