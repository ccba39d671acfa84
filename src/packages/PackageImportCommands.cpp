/*
 * Starts an import from a given file or from one chosen in an open panel, filters it by extension,
 * hands it to PackageImport and shows a failure as an alert. The file is optional on entry, and
 * both entry points end in choosePackageOrPresetFile.
 */
#include "packages/PackageImportCommands.h"

#include "packages/PackageImport.h"
#include "packages/SealedSettings.h"
#include "shell/FileDialogs.h"

#include <QFileInfo>

namespace deze::packages {

using namespace Qt::Literals::StringLiterals;

bool PackageImportCommands::isPackageOrPresetFile(const QUrl& file)
{
    if (!file.isLocalFile())
        return false;
    // Only the part after the last dot counts, in lower case: "My.Set.DEZE" gives "deze".
    const QString extension = QFileInfo(file.toLocalFile()).suffix().toLower();
    return extension == u"qpak"_s || extension == u"deze"_s;
}

void PackageImportCommands::importDezePackageOrPreset(const std::optional<QUrl>& file)
{
    choosePackageOrPresetFile(file, {});
}

void PackageImportCommands::choosePackageOrPresetFile(
    const std::optional<QUrl>& given, const std::function<void()>& completion)
{
    QUrl file = given.value_or(QUrl());
    if (!given) {
        shell::OpenPanel panel;
        panel.title = u"Import Deze Package or Preset"_s;
        panel.nameFilters = { u"Deze packages and presets (*.qpak *.deze)"_s };
        const auto chosen = services_.fileDialogs.chooseFileToOpen(panel);
        if (!chosen || chosen->isEmpty())
            return;
        file = QUrl::fromLocalFile(*chosen);
    }
    if (!isPackageOrPresetFile(file))
        return;
    // Tests for failure only: an import that the user cancelled with an empty result passes, and
    // the completion runs for it too.
    if (const auto imported = services_.import.importTaskbarPreset(file); !imported) {
        reportTransferFailure(imported.error(), services_.alerts);
        return;
    }
    if (completion)
        completion();
}

} // namespace deze::packages
