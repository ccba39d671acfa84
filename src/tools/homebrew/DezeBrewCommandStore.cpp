/*
 * Keeps the user's own Homebrew commands, grouped by key, in memory and in the program's defaults.
 * The constructor loads them; after that every change, an import included, goes through
 * setCommands(), which announces it and then saves. If part of the stored value could not be
 * decoded, its raw bytes are held back and written to a separate file before the first save
 * replaces them. Export and import use JSON files chosen by the user, and an import adds to the
 * commands without removing any.
 */
#include "tools/homebrew/DezeBrewCommandStore.h"

#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/Paths.h"
#include "shell/Alerts.h"
#include "shell/FileDialogs.h"
#include "tools/console/DezeCommandConsole.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace deze::tools {

DezeBrewCommandStore::DezeBrewCommandStore(Services services, QObject* parent)
    : QObject(parent), s_(std::move(services))
{
    load();
}

void DezeBrewCommandStore::load()
{
    // The value is looked for as data first and then as a string. A key that is absent altogether
    // is no error: the store starts empty and reports nothing.
    std::optional<QByteArray> bytes = s_.defaults.dataValue(defaultsKey);
    if (!bytes) {
        if (auto text = s_.defaults.stringValue(defaultsKey))
            bytes = text->toUtf8();
        else if (s_.defaults.contains(defaultsKey))
            bytes = QByteArray(); // of another type: nothing of it can be read
    }
    if (!bytes)
        return;
    DecodedBrewCommands decoded = decodeBrewCommands(*bytes);
    // What could be decoded is used even when the rest failed.
    commands_ = std::move(decoded.commands);
    if (decoded.whole())
        return;
    // The whole stored value is kept, not just the failed part, as the next save would overwrite
    // all of it.
    unreadable_ = *bytes;
    if (s_.reportIssue)
        s_.reportIssue(u"Some Homebrew commands could not be read and are left out (%1). The stored "
                       "value is kept in a file of its own before it is next saved."_s.arg(
                           decoded.failures.join(u"; "_s)));
}

void DezeBrewCommandStore::setCommands(BrewCommands commands)
{
    commands_ = std::move(commands);
    // Announced before saving, so views show the change even if the save is then refused.
    emit commandsChanged();
    saveCommands();
}

void DezeBrewCommandStore::setCommands(const QString& key, BrewCommandList list)
{
    // Replaces the whole list of that key; an empty list leaves the key in the map.
    commands_[key] = std::move(list);
    emit commandsChanged();
    saveCommands();
}

BrewCommandList DezeBrewCommandStore::list(const QString& key) const
{
    // find() is used because a lookup with [] would add the key.
    const auto found = commands_.find(key);
    return found == commands_.end() ? BrewCommandList() : found->second;
}

void DezeBrewCommandStore::saveCommands()
{
    if (unreadable_) {
        // The copy has to exist before the stored value is overwritten. If it can't be made, the
        // save stops here: the change lives on in memory, unreadable_ stays set, and the next save
        // tries again.
        if (keepUnreadable(*unreadable_).isEmpty()) {
            if (s_.reportIssue)
                s_.reportIssue(u"The Homebrew commands were not saved: the stored value that could not be "
                               "read could not be kept in a file of its own."_s);
            return;
        }
        // Cleared only after the copy succeeded, so later saves go straight to the defaults and
        // make no further copies.
        unreadable_.reset();
    }
    (void)s_.defaults.setValue(defaultsKey, encodeBrewCommandsCompact(commands_));
    (void)s_.defaults.synchronize();
}

QString DezeBrewCommandStore::keepUnreadable(const QByteArray& bytes) const
{
    const QDir folder(s_.paths.applicationSupport());
    // Creates the folder itself, with its parents, if it is not there yet.
    if (!folder.mkpath(u"."_s))
        return {};
    const QString stamp = s_.clock.wallNow().toUTC().toString(u"yyyyMMdd-HHmmss"_s);
    QString path = folder.filePath(u"homebrewCustomCommands.unreadable-%1.json"_s.arg(stamp));
    // The stamp is exact to the second only. A second file within the same second ends in "-2",
    // the next in "-3", and no earlier copy is replaced.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(u"homebrewCustomCommands.unreadable-%1-%2.json"_s.arg(stamp).arg(n));
    // QSaveFile puts the file in place only on commit(), so a failed write leaves no half file
    // under this name.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return {};
    return path;
}

BrewCommandList DezeBrewCommandStore::commandsForPackage(const QString& name) const
{
    // The package's own commands come first, then those meant for all packages.
    return list(name) + list(allPackagesKey);
}

DezeConsoleCommand DezeBrewCommandStore::consoleCommandForPackage(
    const DezeBrewCustomCommand& command, const QString& name)
{
    QString script = command.script;
    // Every placeholder is replaced by the name already quoted: "brew info {package}" with "wget"
    // becomes "brew info 'wget'". A script should therefore not put quotes of its own around the
    // placeholder.
    script.replace(u"{package}"_s, singleQuoted(name));
    return DezeConsoleCommand { .title = command.title + u" ("_s + name + u')',
        .glyph = u"terminal"_s,
        .script = script,
        .terminalOnly = false,
        .admin = command.admin,
        .note = QString(),
        .tag = std::nullopt };
}

void DezeBrewCommandStore::exportCommands()
{
    const auto path = s_.fileDialogs.chooseSaveFile(shell::SavePanel { .title = u"Export Homebrew Commands"_s,
        .suggestedName = exportName,
        .nameFilters = { u"JSON (*.json)"_s } });
    if (!path || path->isEmpty())
        return;
    // A value here is the error's text; an empty optional means the file was written.
    if (const auto error = exportTo(*path)) {
        shell::Alert alert;
        alert.style = shell::AlertStyle::Critical;
        alert.messageText
            = u"The file \u201C%1\u201D couldn\u2019t be saved."_s.arg(QFileInfo(*path).fileName());
        alert.informativeText = *error;
        (void)s_.alerts.presentTaskbarAlert(alert);
    }
}

std::optional<QString> DezeBrewCommandStore::exportTo(const QString& path) const
{
    const QByteArray bytes = encodeBrewCommandsPretty(commands_);
    // An existing file at the path stays whole unless everything, commit() included, succeeds.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return std::nullopt;
}

void DezeBrewCommandStore::importCommands()
{
    shell::OpenPanel panel;
    panel.title = u"Import Homebrew Commands"_s;
    panel.nameFilters = { u"JSON (*.json)"_s };
    const auto path = s_.fileDialogs.chooseFileToOpen(panel);
    if (!path || path->isEmpty())
        return;
    if (!importFrom(*path))
        refuseImport();
}

bool DezeBrewCommandStore::importFrom(const QString& path)
{
    const QFileInfo info(path);
    // Turns away folders and oversized files before anything is read.
    if (!info.exists() || !info.isFile() || info.size() > importLimit)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // One byte more than allowed is requested, so a file that has grown since the size check is
    // still noticed.
    const QByteArray bytes = file.read(importLimit + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > importLimit)
        return false;
    // All or nothing: a file with one unreadable command is not taken at all.
    const DecodedBrewCommands decoded = decodeBrewCommands(bytes);
    if (!decoded.whole())
        return false;

    // The merge works on a copy, and setCommands() then announces and saves the result once.
    BrewCommands merged = commands_;
    for (const auto& [key, incoming] : decoded.commands) {
        BrewCommandList& list = merged[key];
        for (const auto& command : incoming) {
            // Title and script decide whether a command is known; the administrator flag does not,
            // so the entry already here keeps its own. Since additions go into the list being
            // searched, a command that appears twice in the file under one key is added once.
            const bool known
                = std::any_of(list.cbegin(), list.cend(), [&command](const DezeBrewCustomCommand& c) {
                      return c.title == command.title && c.script == command.script;
                  });
            // A new id is made instead of taking the file's, so an imported command can't share
            // one with a command already here.
            if (!known)
                list.append({ QUuid::createUuid(), command.title, command.script, command.admin });
        }
    }
    setCommands(std::move(merged));
    return true;
}

void DezeBrewCommandStore::refuseImport()
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = u"Import Homebrew Commands"_s;
    alert.informativeText = u"That file isn't a Deze Homebrew commands file."_s;
    alert.buttons = { u"OK"_s };
    (void)s_.alerts.presentTaskbarAlert(alert);
}

} // namespace deze::tools
