/*
 * Takes edited JSON text into the document's state, and separately applies the document by
 * exporting it to a package and passing that package on for import. The text is parsed and checked
 * into local values first, and the document's setters run after those checks have passed. Applying
 * goes through the same export as a manual save, to a file the user picks or to a temporary
 * folder. The import follows a successful export and comes after the request to close Settings,
 * which may dispose of the document.
 */
#include "packages/editor/DezePackageDocument.h"

#include "appearance/IconFileNames.h"
#include "model/AppModel.h"
#include "packages/editor/ManifestValues.h"
#include "packages/PresetPackages.h"
#include "platform/Paths.h"
#include "shell/Alerts.h"
#include "shell/FileDialogs.h"
#include "shell/Requests.h"

#include <QFileInfo>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace deze::packages {

namespace {

// An entry passes when its icon, if it names one by text, is a portable file name.
bool passesIconNameCheck(const QJsonObject& entry)
{
    const QJsonValue icon = entry.value(u"iconName"_s);
    return !icon.isString() || appearance::isPortableIconFileName(icon.toString());
}

} // namespace

// Rejected text leaves the applications, theme icons, name and selection as they were, since each
// error return comes before the first setter. Image bytes are not changed here; the text can refer
// to images but not supply them.
void DezePackageDocument::applyJSONText()
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(jsonText_.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        reportError(parseError.errorString());
        return;
    }
    const QJsonObject object = document.object();
    // Text such as [] parses without error but gives an empty object here, so the shape has to be
    // checked apart from the parse error.
    if (!document.isObject() || object.isEmpty() || !isObjectOfObjects(object.value(u"applications"_s))) {
        reportError(u"JSON must contain an 'applications' object."_s);
        return;
    }
    QMap<QString, QJsonObject> entries;
    const QJsonObject applications = object.value(u"applications"_s).toObject();
    for (auto it = applications.begin(); it != applications.end(); ++it) {
        const QJsonObject entry = it.value().toObject();
        if (!passesIconNameCheck(entry)) {
            reportError(u"Invalid icon filename for "_s + it.key() + u"."_s);
            return;
        }
        entries.insert(it.key(), entry);
    }
    // Entries without icons: the icon check is the export's.
    if (const QJsonValue catalog = object.value(u"catalogApplications"_s); isObjectOfObjects(catalog)) {
        // An entry under "applications" wins over a catalog entry with the same key. If "Mail" is
        // in both, the catalog copy is ignored.
        const QJsonObject catalogObject = catalog.toObject();
        for (auto it = catalogObject.begin(); it != catalogObject.end(); ++it)
            if (!entries.contains(it.key()))
                entries.insert(it.key(), it.value().toObject());
    }
    // The own entry is ensured after the replacement, because the new map comes from the text and
    // may lack it.
    setApplications(std::move(entries));
    ensureOwnApplicationEntry();
    setRawMetadata(object);

    // The preview is the document's own image, never taken from the text.
    const std::optional<QString> preview = themeIcons_.contains(u"oPreview"_s)
        ? std::optional<QString>(themeIcons_.value(u"oPreview"_s))
        : std::nullopt;
    // Starts empty and replaces the current map below, so text without a usable "themeIcons"
    // object clears the theme icons, apart from the preview.
    QMap<QString, QString> themeIcons;
    const QJsonValue themeValue = object.value(u"themeIcons"_s);
    if (themeValue.isObject()) {
        const QJsonObject themeObject = themeValue.toObject();
        if (isObjectOfTexts(themeValue))
            for (auto it = themeObject.begin(); it != themeObject.end(); ++it)
                themeIcons.insert(it.key(), it.value().toString());
    }
    // Removed even when the document has no preview; otherwise a name typed into the text would
    // become one.
    themeIcons.remove(u"oPreview"_s);
    if (preview)
        themeIcons.insert(u"oPreview"_s, *preview);
    setThemeIcons(std::move(themeIcons));

    if (const QJsonValue folder = object.value(u"folder"_s); folder.isString())
        setName(folder.toString());
    // The replaced map may no longer hold the selected key. The selection then moves to the first
    // sorted key, or to none when there are no entries.
    if (selectedName_ && !applications_.contains(*selectedName_)) {
        const QStringList keys = sortedApplicationKeys();
        setSelectedName(keys.isEmpty() ? std::nullopt : std::optional<QString>(keys.constFirst()));
    }
    refreshSelectedIconPreview();
    setStatus(u"JSON applied to this editor workspace (not to Deze)."_s);
}

// The first button exports to a file the user keeps, the second to a temporary folder, and any
// other answer ends the call. Backing out of the save panel also ends it, without falling back to
// the temporary folder.
void DezePackageDocument::applyNow()
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = u"Save a backup before apply?"_s;
    alert.informativeText = u"Apply Now installs the editor's current icon and color mappings. If a preset is "
                            u"included, existing preset-import confirmation and rules still apply."_s;
    alert.buttons = { u"Save Backup…"_s, u"Don't Save"_s, u"Cancel"_s };
    alert.placedAsModalWindow = true;
    const int answer = services_.alerts.presentTaskbarAlert(alert).response;

    // Declared outside the branches so that the temporary folder lives until this method returns.
    // Inside its branch it would be gone before the export and import below use the path.
    std::optional<WorkingFolder> applyFolder;
    QString destination;
    if (answer == shell::alertFirstButton) {
        shell::SavePanel panel;
        panel.title = u"Save Package Before Applying"_s;
        panel.suggestedName = qpakFileName(name_);
        panel.nameFilters = { u"Deze packages (*.qpak)"_s };
        const auto chosen = services_.fileDialogs.chooseSaveFile(panel);
        if (!chosen || chosen->isEmpty())
            return;
        const auto corrected = correctedQPAKSaveURL(*chosen, services_.alerts);
        if (!corrected)
            return;
        destination = *corrected;
    } else if (answer == shell::alertSecondButton) {
        auto folder = WorkingFolder::create(services_.paths.temporary(), u"editor-apply");
        if (!folder) {
            reportFailure(folder.error());
            return;
        }
        applyFolder.emplace(std::move(*folder));
        destination = applyFolder->filePath(qpakFileName(name_));
    } else {
        return;
    }

    if (!exportPackage(destination))
        return; // the apply folder goes with the call
    // Closing the Settings window ends the editor and disposes of this document: from here on
    // only what this call holds is used.
    AppModel& model = services_.model;
    shell::Requests& requests = services_.requests;
    const auto peers = services_.peers;
    if (model.settingsWindowVisible())
        requests.closeSettings();
    // Without peers the call ends after the export, and nothing is imported.
    if (peers)
        peers->importPackage(destination);
}

} // namespace deze::packages
