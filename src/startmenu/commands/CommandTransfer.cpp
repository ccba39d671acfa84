#include "startmenu/commands/CommandTransfer.h"

#include "shell/Alerts.h"
#include "shell/FileDialogs.h"
#include "startmenu/commands/CommandReports.h"
#include "startmenu/commands/SavedCommandStore.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

namespace {
const QStringList jsonFilters { u"JSON (*.json)"_s };
// Far more than any list of commands: a larger file is no such list.
constexpr qint64 largestImportBytes = 16 * 1024 * 1024;
} // namespace

QByteArray CommandTransfer::exportedBytes(const SavedCommandList& list)
{
    QJsonArray array;
    for (const auto& entry : list)
        array.append(entry.toJson());
    // A JSON object keeps its keys sorted, so they are written in that order.
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

void CommandTransfer::renewIdentifiers(SavedCommandList& list)
{
    for (auto& entry : list) {
        entry.id = QUuid::createUuid();
        if (entry.children)
            renewIdentifiers(*entry.children);
    }
}

void CommandTransfer::exportStartMenuCommands()
{
    const auto path = s_.files.chooseSaveFile(shell::SavePanel {
        .title = u"Export Custom Commands"_s, .suggestedName = defaultFileName, .nameFilters = jsonFilters });
    if (!path || path->isEmpty())
        return;
    const QByteArray bytes = exportedBytes(s_.store.loadStartMenuSavedCommands());
    // Written beside the old file and put in its place in one step: a failure leaves it whole.
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        s_.reports.showCustomButtonMessage(u"Could not export: "_s + reason);
    }
}

bool CommandTransfer::importStartMenuCommands()
{
    const auto path = s_.files.chooseFileToOpen(shell::OpenPanel {
        .title = u"Import Custom Commands"_s, .prompt = u"Import"_s, .nameFilters = jsonFilters });
    if (!path || path->isEmpty())
        return false;
    const QString notAList = QFileInfo(*path).fileName() + u" is not a Deze custom commands list."_s;
    QFile file(*path);
    if (!QFileInfo(*path).isFile() || QFileInfo(*path).size() > largestImportBytes
        || !file.open(QIODevice::ReadOnly)) {
        s_.reports.showCustomButtonMessage(notAList);
        return false;
    }
    // A list with one record that cannot be read is no list to import.
    DecodedCommands decoded = decodeSavedCommands(file.readAll());
    if (!decoded.whole()) {
        s_.reports.showCustomButtonMessage(notAList);
        return false;
    }
    const qsizetype count = decoded.list.size();
    const int response = s_.alerts
                             .presentTaskbarAlert(shell::Alert { .messageText = u"Import %1 custom command%2?"_s.arg(count).arg(
                                                                     count == 1 ? QString() : u"s"_s),
                                                      .informativeText
                                                      = u"Replace your current custom commands, or add these after them."_s,
                                                      .buttons = { u"Replace Current"_s, u"Add to Current"_s, u"Cancel"_s } },
                                 0.5)
                             .response;
    if (response == shell::alertFirstButton) {
        s_.store.saveStartMenuSavedCommands(decoded.list);
        return true;
    }
    if (response == shell::alertSecondButton) {
        SavedCommandList list = s_.store.loadStartMenuSavedCommands();
        renewIdentifiers(decoded.list);
        list.append(decoded.list);
        s_.store.saveStartMenuSavedCommands(list);
        return true;
    }
    return false;
}

} // namespace deze::startmenu
