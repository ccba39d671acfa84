/*
 * Turns Homebrew actions into commands ready to be staged; nothing is run here. The fixed actions
 * go through brewCommand(), and those on one package through packageCommand(), which adds the cask
 * flag and the quoted name first. Listing and searching write their own two-part script and set a
 * tag, so that their output can be recognised afterwards. The search for the program happens while
 * a command is built, so a command already built keeps the path it was given.
 */
#include "tools/homebrew/BrewCatalogue.h"

#include "tools/console/DezeCommandConsole.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace deze::tools {

BrewCatalogue::BrewCatalogue(QStringList candidates) : candidates_(std::move(candidates))
{ }

QStringList BrewCatalogue::standardCandidates(const QString& home, const QString& pathVariable)
{
    QStringList places { u"/opt/homebrew/bin/brew"_s, u"/usr/local/bin/brew"_s,
        u"/home/linuxbrew/.linuxbrew/bin/brew"_s, home + u"/.linuxbrew/bin/brew"_s };
    // An empty entry is skipped. For "/usr/bin:bin::/opt/x" the places added are "/usr/bin/brew"
    // and "/opt/x/brew".
    for (const QString& folder : pathVariable.split(u':', Qt::SkipEmptyParts))
        // A relative folder would depend on where the program happens to run.
        if (QDir::isAbsolutePath(folder))
            places << QDir(folder).filePath(u"brew"_s);
    // A folder may be listed twice, as when the variable also names "/usr/local/bin"; brewPath()
    // stops at the first hit, so a repeat costs no more than another look at the disk.
    return places;
}

std::optional<QString> BrewCatalogue::brewPath() const
{
    for (const QString& place : candidates_) {
        const QFileInfo info(place);
        // Both checks are needed, since a folder can carry the executable bit too. A symbolic link
        // counts as the file it leads to.
        if (info.isFile() && info.isExecutable())
            return place;
    }
    return std::nullopt;
}

QString BrewCatalogue::brewWord() const
{
    // The path goes into shell text: one word whatever it holds (a space, a ';').
    static const QRegularExpression plain(u"^[A-Za-z0-9_./+-]+$"_s);
    // "/usr/local/bin/brew" goes in as it is, while "/Users/me/my tools/brew" is quoted because of
    // its space. With no program found, the bare word leaves the lookup to the shell that runs the
    // script.
    const QString path = brewPath().value_or(u"brew"_s);
    return plain.match(path).hasMatch() ? path : singleQuoted(path);
}

// `arguments` is put into the script unchanged, so a caller must quote whatever is not fixed text.
DezeConsoleCommand BrewCatalogue::brewCommand(
    const QString& title, const QString& glyph, const QString& arguments, const QString& note) const
{
    return DezeConsoleCommand { .title = title,
        .glyph = glyph,
        .script = brewWord() + u' ' + arguments,
        .terminalOnly = false,
        .admin = false,
        .note = note,
        .tag = std::nullopt };
}

DezeConsoleCommand BrewCatalogue::updateCommand() const
{
    return brewCommand(u"Update Homebrew"_s, u"arrow.triangle.2.circlepath"_s, u"update"_s,
        u"Updates Homebrew and its package lists; installs nothing."_s);
}

DezeConsoleCommand BrewCatalogue::upgradeAllCommand() const
{
    return brewCommand(u"Upgrade All Packages"_s, u"arrow.up.circle"_s, u"upgrade"_s, u"Can take a while."_s);
}

DezeConsoleCommand BrewCatalogue::outdatedCommand() const
{
    return brewCommand(u"Outdated Packages"_s, u"clock.badge.exclamationmark"_s, u"outdated"_s);
}

DezeConsoleCommand BrewCatalogue::doctorCommand() const
{
    return brewCommand(
        u"Doctor"_s, u"stethoscope"_s, u"doctor"_s, u"Checks for problems; changes nothing."_s);
}

DezeConsoleCommand BrewCatalogue::cleanupCommand() const
{
    return brewCommand(u"Clean Up"_s, u"sparkles"_s, u"cleanup"_s, u"Removes old versions and downloads."_s);
}

DezeConsoleCommand BrewCatalogue::autoremoveCommand() const
{
    return brewCommand(u"Remove Unused Dependencies"_s, u"minus.circle"_s, u"autoremove"_s);
}

DezeConsoleCommand BrewCatalogue::leavesCommand() const
{
    return brewCommand(u"Top-Level Packages"_s, u"leaf"_s, u"leaves"_s,
        u"Installed formulae that nothing else depends on."_s);
}

DezeConsoleCommand BrewCatalogue::analyticsOffCommand() const
{
    return brewCommand(u"Turn Off Analytics"_s, u"hand.raised"_s, u"analytics off"_s);
}

DezeConsoleCommand BrewCatalogue::listInstalledCommand() const
{
    // The word is fetched once so that both halves of the script use the same program. The script
    // brewCommand() makes from the empty arguments is replaced below.
    const QString brew = brewWord();
    DezeConsoleCommand command = brewCommand(u"List Installed"_s, u"list.bullet"_s, QString());
    // The two echo lines mark where the formulae end and the casks begin, and -1 prints one name
    // per line.
    command.script = u"echo '==> Formulae'\n"_s + brew + u" list --formula -1\necho '==> Casks'\n"_s + brew
        + u" list --cask -1"_s;
    command.tag = installedTag;
    return command;
}

DezeConsoleCommand BrewCatalogue::searchCommand(const QString& text) const
{
    const QString brew = brewWord();
    // Only the script gets the quoted form; the title shows the text as typed. A search for "foo
    // bar" thus reaches brew as one argument, 'foo bar'.
    const QString quoted = singleQuoted(text);
    DezeConsoleCommand command = brewCommand(u"Search "_s + text, u"magnifyingglass"_s, QString());
    command.script = u"echo '==> Formulae'\n"_s + brew + u" search --formula "_s + quoted
        + u"\necho '==> Casks'\n"_s + brew + u" search --cask "_s + quoted;
    command.tag = searchTag;
    return command;
}

// `verb` must bring its own trailing space. Installing "firefox" as a cask gives "install --cask
// 'firefox'"; as a formula it gives "install 'firefox'", with no flag at all.
DezeConsoleCommand BrewCatalogue::packageCommand(const QString& title, const QString& glyph,
    const QString& verb, const QString& name, bool cask, const QString& note) const
{
    return brewCommand(title, glyph, verb + (cask ? u"--cask "_s : QString()) + singleQuoted(name), note);
}

DezeConsoleCommand BrewCatalogue::installCommand(const QString& name, bool cask) const
{
    // The command is not marked as terminal-only, so Run stays on offer and the note for casks
    // points to the other way.
    return packageCommand(u"Install "_s + name, u"arrow.down.circle"_s, u"install "_s, name, cask,
        cask ? u"Some apps ask for a password; if this one stops, use Run in Terminal."_s : QString());
}

DezeConsoleCommand BrewCatalogue::uninstallCommand(const QString& name, bool cask) const
{
    return packageCommand(u"Uninstall "_s + name, u"trash"_s, u"uninstall "_s, name, cask);
}

DezeConsoleCommand BrewCatalogue::upgradeCommand(const QString& name, bool cask) const
{
    // The name is what limits this to one package; upgradeAllCommand() sends the same verb without
    // one.
    return packageCommand(u"Upgrade "_s + name, u"arrow.up.circle"_s, u"upgrade "_s, name, cask);
}

DezeConsoleCommand BrewCatalogue::reinstallCommand(const QString& name, bool cask) const
{
    return packageCommand(u"Reinstall "_s + name, u"arrow.clockwise.circle"_s, u"reinstall "_s, name, cask);
}

DezeConsoleCommand BrewCatalogue::infoCommand(const QString& name, bool cask) const
{
    return packageCommand(u"Info "_s + name, u"info.circle"_s, u"info "_s, name, cask);
}

} // namespace deze::tools
