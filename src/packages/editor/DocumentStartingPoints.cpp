/*
 * Gives the editor its starting content: a blank package, the bundled starter template or an
 * opened .qpak file, plus identities of single or running applications. Loading a template or a
 * package reads and checks its source into local values before replacing the current state, so a
 * bad source leaves the user's work in place. Each new start raises a shared counter, which lets
 * the delayed reading of installed applications notice that its document content has been
 * replaced. The JSON text is refreshed at the end of a start, so that it reflects the finished
 * state.
 */
#include "packages/editor/DezePackageDocument.h"

#include "appearance/IconFileNames.h"
#include "model/AppModel.h"
#include "packages/PackageFiles.h"
#include "packages/PackageReader.h"
#include "packages/editor/InstalledApplicationIndex.h"
#include "packages/editor/ManifestValues.h"
#include "platform/Paths.h"
#include "platform/Workspace.h"
#include "shell/Alerts.h"
#include "shell/FileDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace deze::packages {

namespace {

// Values that are not objects are dropped without failing the rest: {"A": {}, "B": 3} yields just
// "A". openPackage relies on this, as it checks that "applications" is an object but not what its
// values are.
QMap<QString, QJsonObject> entriesOf(const QJsonObject& object)
{
    QMap<QString, QJsonObject> entries;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.value().isObject())
            entries.insert(it.key(), it.value().toObject());
    return entries;
}

// "catalogApplications" of an older export: its entries join those not already there.
void mergeCatalog(QMap<QString, QJsonObject>& entries, const QJsonValue& catalog)
{
    // A missing or malformed catalog is ignored as a whole, leaving the entries as they were.
    if (!isObjectOfObjects(catalog))
        return;
    const QJsonObject object = catalog.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!entries.contains(it.key()))
            entries.insert(it.key(), it.value().toObject());
}

// Yields an empty map when the value fails the check, so callers need no separate error path.
QMap<QString, QString> textMap(const QJsonValue& value)
{
    QMap<QString, QString> map;
    if (!isObjectOfTexts(value))
        return map;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        map.insert(it.key(), it.value().toString());
    return map;
}

} // namespace

// Resets the document to a pack holding its own application entry. The other starts reach this
// state through here, except openPackage, which replaces the fields itself.
void DezePackageDocument::startBlankPackage()
{
    if (isDisposed_)
        return;
    // Marks content loaded earlier as outdated, so an application list still being read for it is
    // dropped on arrival.
    ++starts_;
    workspace_.reset();
    setSelectedIconPreview(std::nullopt);
    localPreviewIcons_.clear();
    unavailablePreviewBundleIDs_.clear();
    setJsonText(QString());
    setApplications({});
    setThemeIcons({});
    setRawMetadata({});
    imageData_.clear();
    setSelectedName(std::nullopt);
    setIncludedPreset(std::nullopt);
    setExportMode(0);
    setName(u"New Icon Pack"_s);
    // The entry must exist before the next line selects it, because the application map was
    // emptied above.
    ensureOwnApplicationEntry();
    setSelectedName(ownApplicationKey);
    setStatus(u"New package. Add applications and custom icons to begin."_s);
    refreshJSONText();
}

// Works in two stages. The template's own entries appear at once, and the installed and running
// applications are added when their list arrives. The template is fully checked before
// startBlankPackage discards the current content.
void DezePackageDocument::loadStarterTemplate()
{
    QFile resource(services_.starterTemplateResource);
    if (!resource.open(QIODevice::ReadOnly)) {
        reportError(u"Starter template resource is missing."_s);
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(resource.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        reportError(parseError.errorString());
        return;
    }
    const QJsonObject top = document.object();
    if (!document.isObject() || !isObjectOfObjects(top.value(u"applications"_s))) {
        reportError(u"Invalid bundled starter template JSON."_s);
        return;
    }
    const QMap<QString, QJsonObject> starter = entriesOf(top.value(u"applications"_s).toObject());

    startBlankPackage();
    setName(u"Deze Starter Template"_s);
    auto applications = starter;
    // A template entry for the own application has its identifier replaced by ownBundlePattern,
    // whatever the template says. The change is made on a copy of the starter map.
    if (applications.contains(ownApplicationKey))
        applications[ownApplicationKey].insert(u"bundleIdentifier"_s, ownBundlePattern);
    setApplications(std::move(applications));
    ensureOwnApplicationEntry();
    setRawMetadata(top);
    refreshJSONText();
    // The installed applications join once they have been read; a new start meanwhile drops them.
    setStatus(u"Reading the installed applications…"_s);
    // Must be read after startBlankPackage, which raises the counter. If it goes from 4 to 5, 5 is
    // captured; a further start makes it 6, and the late answer is ignored.
    const quint64 start = starts_;
    // Counts the template's entries alone, so the final status leaves out the own entry and the
    // applications added later.
    const qsizetype starterCount = starter.size();
    services_.applications.withApplications(
        *this, [this, start, starterCount](const QList<IndexedApplication>& installed) {
            if (isDisposed_ || start != starts_)
                return;
            QList<ApplicationIdentity> identities;
            identities.reserve(installed.size());
            for (const auto& candidate : applicationCandidates(installed,
                     services_.paths.applicationFolders(), services_.paths.userApplications(), false))
                identities.append({ candidate.label, candidate.identifier });
            addIdentities(identities);
            addRunningApplicationIdentities();
            setSelectedName(ownApplicationKey);
            refreshSelectedIconPreview();
            refreshJSONText();
            // Comes last because addRunningApplicationIdentities sets a status of its own, which
            // would otherwise replace this one.
            setStatus(u"Loaded "_s + QString::number(starterCount)
                + u" starter identities, without icons or colors."_s);
        });
}

// Paths that are not application desktop entries are ignored silently, while an entry without an
// identifier is named in the status.
void DezePackageDocument::addApplicationIdentity(const QString& bundlePath)
{
    // An application here is its desktop entry.
    const QFileInfo info(bundlePath);
    // The suffix is what follows the last dot, compared without regard to case: "mail.DESKTOP"
    // passes this part and "mail.desktop.bak" does not.
    if (info.suffix().toLower() != u"desktop"_s || !info.isFile() || !isApplicationDesktopEntry(bundlePath))
        return;
    const auto identifier = services_.workspace.bundleIdentifierAt(bundlePath);
    if (!identifier || identifier->isEmpty()) {
        setStatus(u"No bundle identifier in "_s + info.fileName() + u"; skipped."_s);
        return;
    }
    addIdentity(services_.workspace.applicationNameAt(bundlePath), *identifier);
}

// Running items without a bundle identifier are skipped. The status is set even when none was
// added, so a caller wanting its own message must set it afterwards.
void DezePackageDocument::addRunningApplicationIdentities()
{
    for (const auto& item : services_.model.runningApps())
        if (item.bundleIdentifier && !item.bundleIdentifier->isEmpty())
            addIdentity(item.appName, *item.bundleIdentifier);
    setStatus(u"Added running app identities. No application icons were copied."_s);
}

// Returns false on refusal, with the document unchanged. On agreement the status is set after the
// reset, which writes its own.
bool DezePackageDocument::confirmDiscardChanges()
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = u"Discard editor changes?"_s;
    alert.informativeText = u"Clear all applications, custom icons, colors, package JSON, and any selected preset "
                            u"in this editor. No file will be saved or imported."_s;
    alert.buttons = { u"Discard Changes"_s, u"Cancel"_s };
    if (!services_.alerts.confirm(alert))
        return false;
    startBlankPackage();
    setStatus(u"Editor cleared. No package saved or applied."_s);
    return true;
}

// Unpacks and reads the whole package into locals, then replaces the document in one run without
// early returns. A failure before that point keeps the open document and its workspace.
void DezePackageDocument::openPackage()
{
    if (isDisposed_)
        return;
    shell::OpenPanel panel;
    panel.title = u"Open .QPAK Package"_s;
    panel.nameFilters = { u"Deze packages (*.qpak)"_s };
    const auto chosen = services_.fileDialogs.chooseFileToOpen(panel);
    if (!chosen || chosen->isEmpty())
        return;

    auto created = WorkingFolder::create(services_.paths.temporary(), u"editor");
    if (!created) {
        reportFailure(created.error());
        return;
    }
    // Until the open has succeeded the new folder belongs to this call, and goes with it.
    WorkingFolder folder = std::move(*created);
    const auto fail = [this](const QString& message) { reportError(message); };

    const auto contents = extractPackage(*chosen, folder.path(), VersionQuestion { services_.alerts, services_.version });
    if (!contents) {
        fail(contents.error().message());
        return;
    }
    if (!contents->iconManifest) {
        fail(u"The selected package has no application/icon JSON manifest."_s);
        return;
    }
    const auto manifestBytes = readPackageFile(folder.filePath(*contents->iconManifest));
    if (!manifestBytes) {
        fail(manifestBytes.error().message());
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(*manifestBytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        fail(parseError.errorString());
        return;
    }
    const QJsonObject manifest = document.object();
    if (!document.isObject() || manifest.isEmpty() || !manifest.value(u"applications"_s).isObject()) {
        fail(u"Invalid application manifest."_s);
        return;
    }
    QMap<QString, QJsonObject> entries = entriesOf(manifest.value(u"applications"_s).toObject());
    mergeCatalog(entries, manifest.value(u"catalogApplications"_s));

    QMap<QString, QByteArray> images;
    const QDir unpacked(folder.path());
    if (!unpacked.exists()) {
        fail(u"The unpacked package could not be listed."_s);
        return;
    }
    // Images are keyed by plain file name, the same form "iconName" and the theme icons use to
    // look them up. Files whose names fail the check are left out, but an image that cannot be
    // read fails the open.
    for (const QString& name : unpacked.entryList(QDir::Files | QDir::NoDotAndDotDot)) {
        if (!appearance::isPortableIconFileName(name))
            continue;
        const auto bytes = readPackageFile(folder.filePath(name));
        if (!bytes) {
            fail(bytes.error().message());
            return;
        }
        images.insert(name, *bytes);
    }
    // A preset that cannot be read does not fail the open; the document then simply holds none.
    std::optional<QByteArray> preset;
    if (contents->presetFile)
        if (const auto bytes = readPackageFile(folder.filePath(*contents->presetFile)))
            preset = *bytes;

    ++starts_;
    workspace_.reset();
    // The folder passes from this call to the document, so it outlives the method.
    workspace_.emplace(std::move(folder));
    setApplications(std::move(entries));
    ensureOwnApplicationEntry();
    auto themeIcons = textMap(manifest.value(u"themeIcons"_s));
    themeIcons.remove(u"oPreview"_s);
    // The preview travels as its own member, found by its name: the first in plain text order.
    for (auto it = images.cbegin(); it != images.cend(); ++it)
        if (it.key().toLower().startsWith(u"opreview."_s)) {
            // Keys are ordered by character code, so capitals come first: "OPREVIEW.png" is chosen
            // ahead of "oPreview.jpg".
            themeIcons.insert(u"oPreview"_s, it.key());
            break;
        }
    setThemeIcons(std::move(themeIcons));
    setRawMetadata(manifest);
    imageData_ = std::move(images);
    setIncludedPreset(std::move(preset));
    // The opened preset is held but not exported again by default, since mode 0 writes no preset
    // member. Mode 2 has to be chosen for that.
    setExportMode(0);
    const QFileInfo chosenInfo(*chosen);
    const QJsonValue folderName = manifest.value(u"folder"_s);
    // The fallback strips just the last suffix, so "My.Pack.qpak" gives the name "My.Pack".
    setName(folderName.isString() ? folderName.toString() : chosenInfo.completeBaseName());
    const QStringList keys = sortedApplicationKeys();
    setSelectedName(keys.isEmpty() ? std::nullopt : std::optional<QString>(keys.constFirst()));
    refreshSelectedIconPreview();
    refreshJSONText();
    setStatus(u"Opened "_s + chosenInfo.fileName() + u" — "_s + QString::number(applications_.size())
        + u" application entries, "_s + QString::number(imageData_.size()) + u" images."_s);
}

} // namespace deze::packages
