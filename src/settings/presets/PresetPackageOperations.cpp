/*
 * Imports, exports and removes preset packages on the user's behalf, each step going through a
 * panel or a question where a choice is needed. The packages functions do the file work; this code
 * supplies paths and passphrase and reports failures through the alerts. Cancelling ends an
 * operation without a message from here.
 */
#include "settings/presets/PresetPackageOperations.h"

#include "model/AppModel.h"
#include "packages/PackageImport.h"
#include "packages/PresetLibraryExport.h"
#include "packages/PresetPackages.h"
#include "packages/PresetsFolder.h"
#include "packages/SealedSettings.h"
#include "platform/Paths.h"
#include "shell/Alerts.h"
#include "shell/FileDialogs.h"

#include <QFile>
#include <QUrl>

namespace deze::settings {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString packageFilter = u"Deze packages (*.qpak)"_s;

} // namespace

// Only composes the path; it does not tell whether the package exists.
QString PresetPackageOperations::savedPackagePath(const QString& name) const
{
    return packages::taskbarPresetsFolder(services_.paths) + u'/' + name + u".qpak"_s;
}

// A given path skips the panel. An empty result means cancelled or failed, and a failure has
// already been reported, so the caller need not show it again.
std::optional<QString> PresetPackageOperations::importPresetPackage(const std::optional<QString>& given)
{
    QString file = given.value_or(QString());
    if (!given) {
        shell::OpenPanel panel;
        panel.title = u"Import Deze Package"_s;
        panel.nameFilters = { packageFilter };
        const auto chosen = services_.fileDialogs.chooseFileToOpen(panel);
        if (!chosen)
            return std::nullopt;
        file = *chosen;
    }
    const auto imported = services_.import.importTaskbarPreset(QUrl::fromLocalFile(file));
    if (!imported) {
        packages::reportTransferFailure(imported.error(), services_.alerts);
        return std::nullopt;
    }
    return *imported;
}

void PresetPackageOperations::exportPresetPackage(const QString& name)
{
    shell::SavePanel panel;
    panel.title = u"Export Deze Package"_s;
    panel.suggestedName = packages::qpakFileName(name);
    panel.nameFilters = { packageFilter };
    const auto chosen = services_.fileDialogs.chooseSaveFile(panel);
    // An empty path is treated like a cancelled panel.
    if (!chosen || chosen->isEmpty())
        return;
    // The destination is settled before anything is exported, so stopping here leaves no export
    // begun.
    const auto destination = packages::correctedQPAKSaveURL(*chosen, services_.alerts);
    if (!destination)
        return;
    const auto exported = packages::exportPresetLibrary(savedPackagePath(name), *destination,
        packages::SealPassphrase(services_.model.presetSealPassphrase()), services_.paths.temporary(),
        services_.alerts);
    if (!exported)
        packages::reportTransferFailure(exported.error(), services_.alerts);
}

// The file is deleted outright, not moved to the recycle bin, which is why the question comes
// first.
void PresetPackageOperations::removePresetPackage(const QString& name)
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = u"Remove package ‘"_s + name + u"’?"_s;
    alert.buttons = { u"Remove"_s, u"Cancel"_s };
    if (!services_.alerts.confirm(alert))
        return;
    QFile file(savedPackagePath(name));
    // A package that is already gone also counts as a failure, because QFile::remove returns false
    // for a missing file.
    if (!file.remove())
        packages::reportTransferFailure(
            packages::PackageFailure::system(file.errorString()), services_.alerts);
}

} // namespace deze::settings
