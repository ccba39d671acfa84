#include "tools/homebrew/DezeHomebrew.h"

#include <QFileInfo>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace deze::tools {

namespace {

const QString scriptHost = u"https://raw.githubusercontent.com"_s;

QString officialScript(const QString& name)
{
    return u"/bin/bash -c \"$(curl -fsSL "_s + scriptHost + u"/Homebrew/install/HEAD/"_s + name + u")\""_s;
}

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
    return line.sliced(begin, end - begin);
}

} // namespace

DezeHomebrew::DezeHomebrew(Services services, QObject* parent)
    : QObject(parent),
      console_(services.processes, services.paths, services.shell, this),
      catalogue_(std::move(services.brewCandidates)),
      commandLineToolsProbe_(std::move(services.commandLineToolsProbe))
{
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

bool DezeHomebrew::commandLineToolsPresent() const
{
    return QFileInfo::exists(commandLineToolsProbe_);
}

DezeConsoleCommand DezeHomebrew::installCommandLineToolsCommand()
{
    return ownCommand(u"Install Command Line Tools"_s, u"hammer"_s, u"xcode-select --install"_s, false,
        u"macOS opens its own installer window. Homebrew needs these tools."_s);
}

DezeConsoleCommand DezeHomebrew::removeCommandLineToolsCommand()
{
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
