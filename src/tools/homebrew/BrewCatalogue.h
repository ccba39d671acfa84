#pragma once

#include "tools/console/DezeConsoleCommand.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace deze::tools {

// Homebrew's own commands, each built afresh with the brew word of the moment: the path of the
// `brew` found on disk, or the bare word "brew" when there is none.
class BrewCatalogue {
public:
    // The places to look for `brew`, in order; the first executable file wins.
    explicit BrewCatalogue(QStringList candidates);
    // Homebrew's two places on a Mac, then Linux's, then each folder of `pathVariable`.
    static QStringList standardCandidates(const QString& home, const QString& pathVariable);

    // Nothing is cached: each call looks at the disk again.
    std::optional<QString> brewPath() const;
    QString brewWord() const;

    DezeConsoleCommand updateCommand() const;
    DezeConsoleCommand upgradeAllCommand() const;
    DezeConsoleCommand outdatedCommand() const;
    DezeConsoleCommand doctorCommand() const;
    DezeConsoleCommand cleanupCommand() const;
    DezeConsoleCommand autoremoveCommand() const;
    DezeConsoleCommand leavesCommand() const;
    DezeConsoleCommand analyticsOffCommand() const;
    DezeConsoleCommand listInstalledCommand() const;
    // `text` is already trimmed.
    DezeConsoleCommand searchCommand(const QString& text) const;

    DezeConsoleCommand installCommand(const QString& name, bool cask) const;
    DezeConsoleCommand uninstallCommand(const QString& name, bool cask) const;
    DezeConsoleCommand upgradeCommand(const QString& name, bool cask) const;
    DezeConsoleCommand reinstallCommand(const QString& name, bool cask) const;
    DezeConsoleCommand infoCommand(const QString& name, bool cask) const;

    // The tags by which the model knows the output of a listing.
    static inline const QString searchTag = QStringLiteral("search");
    static inline const QString installedTag = QStringLiteral("installed");

private:
    DezeConsoleCommand brewCommand(
        const QString& title, const QString& glyph, const QString& arguments, const QString& note = {}) const;
    DezeConsoleCommand packageCommand(const QString& title, const QString& glyph, const QString& verb,
        const QString& name, bool cask, const QString& note = {}) const;

    QStringList candidates_;
};

// A package action of the catalogue, for a view that offers several alike.
using BrewPackageCommand = DezeConsoleCommand (BrewCatalogue::*)(const QString&, bool) const;

} // namespace deze::tools
