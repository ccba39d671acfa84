/*
 * Moves the default-opener role for packages between the running copy and another application.
 * Taking the role registers the executable, asks the desktop to switch and then writes the former
 * default's entry path to a small text file. Giving it back reads that file first and falls back
 * to the other openers the desktop lists. During a switch the file changes after the desktop has
 * answered without an error, so a failed switch leaves the earlier memory as it was.
 */
#include "packages/QPAKRegistration.h"

#include "platform/Paths.h"
#include "shell/Alerts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace deze::packages {

using platform::FileHandler;

namespace {

// Names the data folder when the constructor was given an empty identifier.
const QString defaultBundleIdentifier = u"com.dezesoftware.deze"_s;

// Best effort: a remembered handler that cannot be written is only a worse fallback later.
void writeRemembered(const QString& file, const QString& entryPath)
{
    // QSaveFile does not create folders, so the parent has to exist before the open.
    if (!QDir().mkpath(QFileInfo(file).path()))
        return;
    // The target is replaced on commit alone; a failed open or a short write leaves the earlier
    // text whole.
    QSaveFile out(file);
    const QByteArray bytes = entryPath.toUtf8();
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size())
        out.commit();
}

} // namespace

QPAKRegistration::QPAKRegistration(platform::FileTypes& fileTypes, const platform::Paths& paths,
    shell::Alerts& alerts, QString bundleIdentifier)
    : fileTypes_(fileTypes), paths_(paths), alerts_(alerts), bundleIdentifier_(std::move(bundleIdentifier))
{ }

QString QPAKRegistration::previousQPAKHandlerFileURL() const
{
    // The parent of the program's data folder: from "/data/App" and an empty identifier this gives
    // "/data/com.dezesoftware.deze/qpak_previous_handler.txt".
    const QString data = QFileInfo(paths_.applicationSupport()).path();
    const QString folder = bundleIdentifier_.isEmpty() ? defaultBundleIdentifier : bundleIdentifier_;
    return data + u'/' + folder + u"/qpak_previous_handler.txt"_s;
}

bool QPAKRegistration::isRunningCopyDefaultQPAKHandler() const
{
    const auto handler = fileTypes_.defaultHandler(qpakContentType);
    if (!handler)
        return false;
    const FileHandler running = fileTypes_.runningCopy();
    if (handler->resolvedPath == running.resolvedPath)
        return true;
    // Two empty identifiers count as equal, and then the executable's file name decides alone.
    if (handler->identifier.isEmpty() != running.identifier.isEmpty()
        || handler->identifier != running.identifier)
        return false;
    // Another copy of the program, installed elsewhere under the same name, is this one.
    return QFileInfo(handler->executable).fileName() == QFileInfo(running.executable).fileName();
}

void QPAKRegistration::setQPAKAssociation(bool enabled, Completion completion)
{
    // Nothing is registered or remembered when the state is already the wanted one. Another copy
    // of the program holding the role counts as that state too.
    if (enabled == isRunningCopyDefaultQPAKHandler()) {
        completion(true, std::nullopt);
        return;
    }
    const FileHandler running = fileTypes_.runningCopy();
    const QString rememberedFile = previousQPAKHandlerFileURL();
    if (enabled) {
        // Read before the switch; afterwards the desktop would name the running copy and the
        // former default would be lost.
        const auto previous = fileTypes_.defaultHandler(qpakContentType);
        // The desktop makes only a declared opener the default.
        if (auto declared = fileTypes_.registerApplication(running.executable); !declared) {
            completion(false, declared.error());
            return;
        }
        // The callback holds copies and not `this`, so it does not depend on this object when the
        // desktop answers.
        fileTypes_.setDefaultHandler(running, qpakContentType,
            [previous, running, rememberedFile, completion = std::move(completion)](
                std::optional<QString> error) {
                if (error) {
                    completion(false, error);
                    return;
                }
                // The running copy is never remembered as its own predecessor. With no previous
                // default, an older file stays untouched.
                if (previous && previous->resolvedPath != running.resolvedPath)
                    writeRemembered(rememberedFile, previous->path);
                completion(true, std::nullopt);
            });
        return;
    }
    const auto alternate = alternateQPAKHandler();
    if (!alternate) {
        completion(false, noAlternateMessage);
        return;
    }
    fileTypes_.setDefaultHandler(*alternate, qpakContentType,
        [rememberedFile, completion = std::move(completion)](std::optional<QString> error) {
            if (error) {
                completion(false, error);
                return;
            }
            // Forgotten after the switch has succeeded; on an error the entry stays for another
            // try.
            QFile::remove(rememberedFile);
            completion(true, std::nullopt);
        });
}

std::optional<FileHandler> QPAKRegistration::rememberedQPAKHandler() const
{
    QFile file(previousQPAKHandlerFileURL());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Taken as it stands: a text with a line break names no entry.
    const QString path = QString::fromUtf8(file.readAll());
    if (path.isEmpty())
        return std::nullopt;
    // The remembered application may have gone since, or may be the running copy itself; neither
    // can take the role back.
    const auto handler = fileTypes_.handlerAt(path);
    if (!handler || handler->resolvedPath == fileTypes_.runningCopy().resolvedPath)
        return std::nullopt;
    return handler;
}

std::optional<FileHandler> QPAKRegistration::alternateQPAKHandler() const
{
    if (auto remembered = rememberedQPAKHandler())
        return remembered;
    const QString running = fileTypes_.runningCopy().resolvedPath;
    // All package openers come before the archive ones, so an archive manager is picked by this
    // loop when no other application is listed for packages.
    for (const QString& type : { qpakContentType, archiveContentType })
        for (const FileHandler& handler : fileTypes_.handlers(type))
            if (handler.resolvedPath != running) // the desktop lists only entries that exist
                return handler;
    return std::nullopt;
}

void QPAKRegistration::removeQPAKHandlerRecords()
{
    // Unlike giving the role back, this seeks no successor, so the remembered entry is dropped
    // without being used.
    fileTypes_.removeHandlerRecords(qpakContentType);
    fileTypes_.unregisterApplication(fileTypes_.runningCopy().executable);
    QFile::remove(previousQPAKHandlerFileURL());
}

bool QPAKRegistration::offerToStopBeingQPAKDefault()
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = u".QPAK File Association"_s;
    alert.informativeText = noAlternateMessageXdg;
    alert.buttons = { u"Stop Being the Default"_s, u"Cancel"_s };
    if (alerts_.presentTaskbarAlert(alert, 0.5).response != shell::alertFirstButton)
        return false;
    // The remembered entry survives a failed removal. The caller gets false for that as well as
    // for a declined offer.
    const bool removed = fileTypes_.removeHandlerRecords(qpakContentType);
    if (removed)
        QFile::remove(previousQPAKHandlerFileURL());
    return removed;
}

void QPAKRegistration::showQPAKAssociationAlert(const QString& text)
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = u".QPAK File Association"_s;
    alert.informativeText = text;
    alert.buttons = { u"OK"_s };
    alerts_.presentTaskbarAlert(alert, 0.5);
}

} // namespace deze::packages
