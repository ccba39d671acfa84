/*
 * Builds Homebrew's shell commands, stages them on the console and turns what finished listings
 * printed into package lists. A command given to openHomebrewTab waits on the console; once a
 * command has run, the console's onFinish leads to handleConsoleFinish, which tells the two
 * listings apart by tag. Each finish also raises the status revision, the sign to check the tools
 * again, as their presence is not remembered here. One flag decides between Apple's Command Line
 * Tools and the Linux prerequisites.
 */
#include "tools/homebrew/DezeHomebrew.h"

#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace deze::tools {

namespace {

const QString scriptHost = u"https://raw.githubusercontent.com"_s;

// What Homebrew on Linux asks to be installed first, by a program of each.
constexpr QStringView linuxPrerequisitePrograms[] = { u"cc", u"ps", u"curl", u"file", u"git" };

// The double quotes keep the downloaded text together as the one argument of bash -c. With -f curl
// prints no error page on an HTTP failure, so bash is then given an empty script. HEAD follows the
// repository's current state, so the script may change between two runs.
QString officialScript(const QString& name)
{
    return u"/bin/bash -c \"$(curl -fsSL "_s + scriptHost + u"/Homebrew/install/HEAD/"_s + name + u")\""_s;
}

// Gives a command without a tag and without administrator rights; a caller that needs those sets
// admin afterwards.
DezeConsoleCommand ownCommand(
    const QString& title, const QString& glyph, const QString& script, bool terminalOnly, const QString& note)
{
    return DezeConsoleCommand { .title = title,
        .glyph = glyph,
        .script = script,
        .terminalOnly = terminalOnly,
        .admin = false,
        .note = note,
        .tag = std::nullopt };
}

// Spaces and tabs, not line breaks.
QStringView trimmedLine(QStringView line)
{
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && (line[begin] == u' ' || line[begin] == u'\t'))
        ++begin;
    while (end > begin && (line[end - 1] == u' ' || line[end - 1] == u'\t'))
        --end;
    // For a line of blanks begin has reached end, and the view is empty. The view points into the
    // caller's text and must not outlive it.
    return line.sliced(begin, end - begin);
}

} // namespace

DezeHomebrew::DezeHomebrew(Services services, QObject* parent)
    : QObject(parent),
      console_(services.processes, services.paths, services.shell, this),
      catalogue_(std::move(services.brewCandidates)),
      commandLineToolsProbe_(std::move(services.commandLineToolsProbe)),
      macCommandLineTools_(services.macCommandLineTools),
      programInstalled_(std::move(services.programInstalled)),
      showHomebrewTab_(std::move(services.showHomebrewTab))
{
    console_.setMacOSPasswordPrompt(macCommandLineTools_);
    // A finish reported after this object is gone finds a null pointer and does nothing.
    QPointer<DezeHomebrew> self(this);
    console_.onFinish = [self](const DezeConsoleCommand& command, int status, const QString& captured) {
        if (self)
            self->handleConsoleFinish(command, status, captured);
    };
}

void DezeHomebrew::raiseStatusRevision()
{
    ++statusRevision_;
    emit statusRevisionChanged();
}

void DezeHomebrew::openHomebrewTab(const std::optional<DezeConsoleCommand>& command)
{
    raiseStatusRevision();
    // Staged before the tab is shown, so the command is already in place when the user sees it.
    if (command)
        console_.setPending(*command);
    if (showHomebrewTab_)
        showHomebrewTab_();
}

// A new list replaces the old one whole, even when nothing could be parsed and it becomes empty.
// Commands from ownCommand have no tag, match neither branch and only raise the revision, which is
// how an install or a removal gets noticed.
void DezeHomebrew::handleConsoleFinish(const DezeConsoleCommand& command, int, const QString& captured)
{
    // The exit status does not matter: a failed listing still shows what it printed.
    if (command.tag == BrewCatalogue::searchTag) {
        searchResults_ = parsePackages(captured);
        emit searchResultsChanged();
    } else if (command.tag == BrewCatalogue::installedTag) {
        installed_ = parsePackages(captured);
        emit installedChanged();
    }
    raiseStatusRevision();
}

// Headings set the kind of the names after them: "==> Formulae", "wget", "==> Casks", "firefox"
// gives wget as a formula and firefox as a cask. Names before the first heading count as formulae,
// and a heading without "cask" switches back to them.
QList<DezeHomebrew::Package> DezeHomebrew::parsePackages(const QString& text)
{
    QList<Package> packages;
    bool casks = false;
    for (const QStringView piece : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringView line = trimmedLine(piece);
        if (line.startsWith(u"==>")) {
            casks = line.contains(u"cask", Qt::CaseInsensitive);
            continue;
        }
        // Messages and warnings have spaces; the console's own lines begin with "$" or "[".
        if (line.isEmpty() || line.contains(u' ') || line.startsWith(u'$') || line.startsWith(u'['))
            continue;
        packages.append({ line.toString(), casks });
    }
    return packages;
}

bool DezeHomebrew::onSearchPath(const QString& program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// Looks afresh at every call. On Linux one missing program is enough for false, and an empty
// programInstalled_ counts every program as missing.
bool DezeHomebrew::commandLineToolsPresent() const
{
    if (macCommandLineTools_)
        return QFileInfo::exists(commandLineToolsProbe_);
    // "ps" stands for procps, "cc" for the compiler.
    return std::ranges::all_of(linuxPrerequisitePrograms,
        [this](QStringView program) { return programInstalled_ && programInstalled_(program.toString()); });
}

QString DezeHomebrew::prerequisitesName() const
{
    return macCommandLineTools_ ? u"Command Line Tools"_s : u"Prerequisites"_s;
}

DezeConsoleCommand DezeHomebrew::installPrerequisitesCommand() const
{
    if (macCommandLineTools_)
        return installCommandLineToolsCommand();
    // The first package manager found decides, and the others are not tried if it fails. With none
    // of the three the script prints advice to the error output and ends with status 1.
    DezeConsoleCommand command = ownCommand(u"Install Prerequisites"_s, u"hammer"_s,
        u"if command -v apt-get >/dev/null 2>&1; then apt-get install -y build-essential procps curl file "
        u"git\n"
        "elif command -v dnf >/dev/null 2>&1; then dnf group install -y development-tools && dnf install -y "
        "procps-ng curl file git\n"
        "elif command -v pacman >/dev/null 2>&1; then pacman -S --needed --noconfirm base-devel procps-ng "
        "curl "
        "file git\n"
        "else echo 'Install a compiler, procps, curl, file and git with the package manager of this system.' "
        ">&2; exit 1; fi"_s,
        false,
        u"Homebrew on Linux needs a compiler, procps, curl, file and git: installs them with the system's "
        "package manager. pkexec asks for your password."_s);
    // The script has no sudo of its own, so the package manager gets its rights only through this
    // flag.
    command.admin = true;
    return command;
}

DezeConsoleCommand DezeHomebrew::installCommandLineToolsCommand()
{
    return ownCommand(u"Install Command Line Tools"_s, u"hammer"_s, u"xcode-select --install"_s, false,
        u"macOS opens its own installer window. Homebrew needs these tools."_s);
}

DezeConsoleCommand DezeHomebrew::removeCommandLineToolsCommand()
{
    // Marked for Terminal only, as sudo needs a terminal to ask for the password in.
    return ownCommand(u"Remove Command Line Tools"_s, u"hammer.circle"_s,
        u"sudo rm -rf /Library/Developer/CommandLineTools"_s, true,
        u"Runs in Terminal, which asks for your Mac password. Homebrew stops working without these tools."_s);
}

DezeConsoleCommand DezeHomebrew::installHomebrewCommand()
{
    return ownCommand(u"Install Homebrew"_s, u"mug"_s, officialScript(u"install.sh"_s), true,
        u"Homebrew's official installer. Runs in Terminal, which asks for your password and for Return to "
        "continue."_s);
}

DezeConsoleCommand DezeHomebrew::uninstallHomebrewCommand()
{
    return ownCommand(u"Uninstall Homebrew"_s, u"trash"_s, officialScript(u"uninstall.sh"_s), true,
        u"Homebrew's official uninstaller; removes Homebrew and every package it installed. Runs in "
        "Terminal, which asks you to confirm."_s);
}

// This and the two below are not static, unlike the installers: the word that calls brew comes
// from the catalogue.
DezeConsoleCommand DezeHomebrew::versionCommand() const
{
    return ownCommand(u"Version"_s, u"number"_s, catalogue_.brewWord() + u" --version"_s, false, QString());
}

DezeConsoleCommand DezeHomebrew::servicesCommand() const
{
    return ownCommand(
        u"Services"_s, u"server.rack"_s, catalogue_.brewWord() + u" services list"_s, false, QString());
}

DezeConsoleCommand DezeHomebrew::configCommand() const
{
    return ownCommand(u"Config"_s, u"gearshape"_s, catalogue_.brewWord() + u" config"_s, false, QString());
}

} // namespace deze::tools
