#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <map>

namespace deze::tools {

// One of the user's own commands for a Homebrew package; "{package}" in the script stands for the
// package's name.
struct DezeBrewCustomCommand {
    QUuid id;
    QString title;
    QString script;
    bool admin = false;

    friend bool operator==(const DezeBrewCustomCommand&, const DezeBrewCustomCommand&) = default;
};

using BrewCommandList = QList<DezeBrewCustomCommand>;
// Package name, or "*" for every package, to its commands in the order they were added.
using BrewCommands = std::map<QString, BrewCommandList>;

inline const QString allPackagesKey = QStringLiteral("*");

// What stored or imported bytes gave: the commands that could be read, and why the others could
// not.
struct DecodedBrewCommands {
    BrewCommands commands;
    QStringList failures;
    bool whole() const { return failures.isEmpty(); }
};

// Reads command by command: one that cannot be read is left out and named in `failures`.
DecodedBrewCommands decodeBrewCommands(const QByteArray& bytes);
// Both leave out the keys whose list is empty. The stored form is compact; the export is the
// pretty layout with sorted members, two spaces per level, " : " and "\/".
QByteArray encodeBrewCommandsCompact(const BrewCommands& commands);
QByteArray encodeBrewCommandsPretty(const BrewCommands& commands);

} // namespace deze::tools
