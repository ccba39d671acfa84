/*
 * Adds, changes and removes the document's application entries and takes in the pictures and the
 * preset that go with them. Edits work on a copy of the map, which is handed to a setter; the JSON
 * text and, where a picture may differ, the preview are refreshed afterwards. A picture from a
 * file passes the location, size and decoding checks before it is stored, while one already in
 * memory goes straight to PNG encoding. Both ways end in storeCustomIconPng or storeThemePng,
 * which keep the bytes in imageData_ and the file name in the entry or slot. Refused input is
 * reported and leaves the document as it was.
 */
#include "packages/editor/DezePackageDocument.h"

#include "appearance/IconImages.h"
#include "packages/PackageFiles.h"
#include "platform/OutsideFiles.h"
#include "platform/Paths.h"
#include "platform/SystemInfo.h"
#include "shell/FileDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QPainter>

#include <cmath>

using namespace Qt::StringLiterals;

namespace deze::packages {

namespace {

// Lower case, since callers lower the suffix before looking it up. Applies to application icons;
// theme image files are not tested against it.
const QStringList& customIconExtensions()
{
    static const QStringList extensions { u"png"_s, u"jpg"_s, u"jpeg"_s, u"tiff"_s, u"tif"_s, u"icns"_s,
        u"heic"_s, u"webp"_s };
    return extensions;
}

// The file's size when it is a regular file of 1 byte to 16 MB.
QString quotedName(const QString& location)
{
    return u"“"_s + QFileInfo(location).fileName() + u"”"_s;
}

// What is wrong with the file as a package image, said of that file (`tooLarge`: the words for a
// file past 16 MB); none when its kind and size are fine.
std::optional<QString> imageFileProblem(const QString& location, const QString& tooLarge)
{
    // A tooLarge error is let through here so that the next test can answer it with the caller's
    // own words. Past that test stamp holds a value, which the empty-file test relies on.
    const auto stamp = platform::inspectOutsideFile(location, platform::OutsideFileKind::rasterImage);
    if (!stamp && stamp.error() != platform::OutsideFileError::tooLarge)
        return quotedName(location) + u": "_s + platform::message(stamp.error());
    // The limit itself is allowed: 16777216 bytes pass, 16777217 do not.
    if (!stamp || stamp->size > DezePackageDocument::largestImageFileBytes)
        return tooLarge;
    if (stamp->size < 1)
        return quotedName(location) + u" is empty."_s;
    return std::nullopt;
}

std::expected<QImage, QString> loadImageFile(const QString& location)
{
    // A null image that came without an error is reported as notAnImage, so callers never receive
    // one.
    auto image = appearance::readIconImageFile(location, appearance::largestIconImageSide);
    if (!image || image->isNull())
        return std::unexpected(quotedName(location) + u" could not be read as an image: "_s
            + (image ? appearance::message(appearance::ImageDecodeError::notAnImage)
                     : appearance::message(image.error())));
    return *image;
}

// Expects an already cleaned path. The slash added before comparing keeps siblings apart:
// /usr/share/icons-old is not under /usr/share/icons. An empty folder matches nothing.
bool isUnder(const QString& path, const QString& folder)
{
    const QString cleaned = QDir::cleanPath(folder);
    return !cleaned.isEmpty() && (path == cleaned || path.startsWith(cleaned + u'/'));
}

} // namespace

void DezePackageDocument::addManualEntry()
{
    // Takes the first free name: with "New Application" and "New Application 2" present, the new
    // key is "New Application 3".
    QString key = u"New Application"_s;
    for (int n = 2; applications_.contains(key); ++n)
        key = u"New Application "_s + QString::number(n);
    auto applications = applications_;
    applications.insert(key,
        QJsonObject { { u"appName"_s, key }, { u"bundleIdentifier"_s, QString() },
            { u"iconName"_s, QJsonValue::Null }, { u"colorHex"_s, QJsonValue::Null },
            { u"aliases"_s, QJsonArray() } });
    // The entry must be in the map before it is selected, so that the selection names something
    // that exists.
    setApplications(std::move(applications));
    setSelectedName(key);
    refreshJSONText();
    refreshSelectedIconPreview();
}

void DezePackageDocument::addCandidates(const QList<DezeEditorCandidate>& candidates)
{
    // The identity comes with the candidate from the index of installed applications: no entry
    // is read again.
    QList<ApplicationIdentity> identities;
    identities.reserve(candidates.size());
    // A candidate without an identifier is left out, as there is no identity to add for it.
    for (const auto& candidate : candidates)
        if (!candidate.identifier.isEmpty())
            identities.append({ candidate.label, candidate.identifier });
    addIdentities(identities);
    setStatus(u"Added "_s + QString::number(candidates.size())
        + u" selected application identities; no bundled icons were copied."_s);
}

void DezePackageDocument::addSingleApplication()
{
    shell::OpenPanel panel;
    panel.title = desktopOffers(platform::DesktopFeature::Finder)
        ? u"Choose an .app bundle or file inside an application"_s
        : u"Choose an application's desktop entry"_s;
    panel.nameFilters = { u"Applications (*.desktop)"_s, u"All files (*)"_s };
    const auto chosen = services_.fileDialogs.chooseFileToOpen(panel);
    // Cancelling the panel gives no value or an empty one; both leave the document alone.
    if (chosen && !chosen->isEmpty())
        addApplicationContaining(*chosen);
}

void DezePackageDocument::addApplicationContaining(const QString& location)
{
    if (isDisposed_)
        return;
    // An application here is its desktop entry: the location itself or the first one above it.
    QString path = QDir::cleanPath(QFileInfo(location).absoluteFilePath());
    // Climbs by name only, without checking that anything exists. The path must be absolute for
    // the loop to end: a relative one would stay at "." forever. For example, /opt/x/readme goes
    // to /opt/x, /opt and then /, where the loop stops and the error is reported.
    while (!path.isEmpty() && path != u"/"_s) {
        if (QFileInfo(path).suffix().toLower() == u"desktop"_s) {
            addApplicationIdentity(path);
            return;
        }
        path = QFileInfo(path).path();
    }
    reportError(desktopOffers(platform::DesktopFeature::Finder)
            ? u"Select an .app bundle, or a file inside an .app bundle."_s
            : u"Select an application's desktop entry (a .desktop file)."_s);
}

void DezePackageDocument::removeSelectedApplication()
{
    // The selection can also be a theme slot, which has no entry to remove, and the program's own
    // entries must stay in the package.
    if (!selectedName_ || selectedThemeSlotKey() || ownApplicationKeys().contains(*selectedName_))
        return;
    auto applications = applications_;
    // Nothing removed means nothing changed, so the setters and refreshes are skipped.
    if (!applications.remove(*selectedName_))
        return;
    setApplications(std::move(applications));
    const QStringList keys = sortedApplicationKeys();
    // The removed key must not stay selected; the first remaining one takes over, or none when the
    // map is empty.
    setSelectedName(keys.isEmpty() ? std::nullopt : std::optional<QString>(keys.constFirst()));
    refreshSelectedIconPreview();
    refreshJSONText();
}

// Gives a field of the selected entry as editable text. A string comes back unchanged and an array
// of strings is joined, so ["code", "vsc"] becomes "code, vsc". A missing field, null, a number or
// an array with any element that is not a string gives an empty text, which a caller cannot tell
// from an empty field.
QString DezePackageDocument::selectedEntryText(const QString& key) const
{
    if (!selectedName_)
        return {};
    const auto it = applications_.constFind(*selectedName_);
    if (it == applications_.cend())
        return {};
    const QJsonValue value = it->value(key);
    if (value.isString())
        return value.toString();
    if (value.isArray()) {
        QStringList texts;
        for (const QJsonValue& element : value.toArray()) {
            if (!element.isString())
                return {};
            texts.append(element.toString());
        }
        return texts.join(u", "_s);
    }
    return {};
}

void DezePackageDocument::setBundleIdentifier(const QString& identifier, const QString& key)
{
    // An empty identifier is ignored rather than clearing the present one. The key must exist,
    // because operator[] below would otherwise create a new entry.
    if (isDisposed_ || identifier.isEmpty() || !applications_.contains(key))
        return;
    auto applications = applications_;
    applications[key].insert(u"bundleIdentifier"_s, identifier);
    setApplications(std::move(applications));
    setSelectedName(key);
    refreshJSONText();
    setStatus(u"Updated the bundle identifier for "_s + key
        + u". Its custom artwork, color, and aliases were preserved."_s);
}

void DezePackageDocument::chooseExistingPreset()
{
    shell::OpenPanel panel;
    panel.title = u"Select an existing .deze preset"_s;
    panel.nameFilters = { u"Deze presets (*.deze)"_s };
    const auto chosen = services_.fileDialogs.chooseFileToOpen(panel);
    if (!chosen || chosen->isEmpty())
        return;
    // The preset's bytes are read now and kept, so later changes to the file do not reach the
    // package. The preset and export mode change only after a successful read; a failure leaves
    // both as they were.
    const auto bytes = readPackageFile(*chosen);
    if (!bytes) {
        reportFailure(bytes.error());
        return;
    }
    setIncludedPreset(*bytes);
    setExportMode(2);
    setStatus(u"Selected preset: "_s + QFileInfo(*chosen).fileName());
}

// Derives each icon folder from its neighbouring applications folder: /usr/share/applications
// gives /usr/share/icons. The user's own applications folder is skipped, and so is any folder
// whose last part is not "applications".
QStringList DezePackageDocument::protectedArtworkFolders() const
{
    // Where applications' own artwork lives here: the icon folders of the system's data folders.
    QStringList folders { u"/usr/share/pixmaps"_s };
    const QString user = QDir::cleanPath(services_.paths.userApplications());
    for (const QString& applications : services_.paths.applicationFolders()) {
        const QString cleaned = QDir::cleanPath(applications);
        if (cleaned == user || !cleaned.endsWith(u"/applications"_s))
            continue;
        folders.append(QFileInfo(cleaned).path() + u"/icons"_s);
    }
    return folders;
}

// Reports the refusal itself, so callers simply return on false.
bool DezePackageDocument::checkImageLocation(const QString& location)
{
    const QString path = QDir::cleanPath(QFileInfo(location).absoluteFilePath());
    // Looks at every part of the path, the file name included, and ignores case.
    bool refused = std::ranges::any_of(path.split(u'/', Qt::SkipEmptyParts),
        [](const QString& part) { return part.toLower().endsWith(u".app"_s); });
    // The path with symbolic links resolved, so a link in the home folder to a picture in
    // /usr/share/pixmaps is refused as well. It is empty when the file does not exist; then only
    // the path as given is compared.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    for (const QString& folder : protectedArtworkFolders())
        refused = refused || isUnder(path, folder) || (!resolved.isEmpty() && isUnder(resolved, folder));
    if (refused) {
        reportError(
            u"Built-in application icon resources cannot be exported. Choose your own custom image outside "
            u"an app bundle."_s);
        return false;
    }
    return true;
}

void DezePackageDocument::chooseCustomImage()
{
    if (!selectedName_)
        return;
    shell::OpenPanel panel;
    panel.title = u"Select a Custom Icon for "_s + *selectedName_;
    panel.extensions = { u"png"_s, u"jpg"_s, u"jpeg"_s, u"tiff"_s, u"tif"_s, u"icns"_s };
    const auto chosen = services_.fileDialogs.chooseFileToOpen(panel);
    // The selection may be a theme slot; setCustomImageFile then passes the file on to that slot.
    if (chosen && !chosen->isEmpty())
        setCustomImageFile(*chosen);
}

// Callers must make sure something is selected and that it is not a theme slot: the selection is
// read here without a test and used as an application key.
void DezePackageDocument::storeCustomIconPng(const QByteArray& png)
{
    const QString key = *selectedName_;
    const QString fileName = customIconFileName(key);
    auto applications = applications_;
    // Yields an empty object for an unknown key, so the insert below would then create an entry
    // holding only an iconName.
    QJsonObject entry = applications.value(key);
    entry.insert(u"iconName"_s, fileName);
    applications.insert(key, entry);
    // The bytes go in before setApplications announces the change, so whoever reacts to it finds
    // the picture for the new iconName.
    imageData_.insert(fileName, png);
    setApplications(std::move(applications));
    refreshSelectedIconPreview();
    refreshJSONText();
    setStatus(u"Set custom replacement image for "_s + key + u"."_s);
}

void DezePackageDocument::storeThemePng(const QString& slot, const QString& fileName, const QByteArray& png)
{
    auto themeIcons = themeIcons_;
    themeIcons.insert(slot, fileName);
    // As with application icons, the bytes are in place before the slot's change is announced.
    imageData_.insert(fileName, png);
    setThemeIcons(std::move(themeIcons));
    refreshSelectedIconPreview();
    refreshJSONText();
}

void DezePackageDocument::setCustomImageFile(const QString& location)
{
    if (isDisposed_)
        return;
    // Decided before anything else, because a theme slot's title also sits in selectedName_ and
    // would otherwise be taken for an application.
    if (const auto slot = selectedThemeSlotKey()) {
        setThemeImageFile(location, *slot);
        return;
    }
    if (!selectedName_)
        return;
    if (!checkImageLocation(location))
        return;
    // A test of the name only; whether the content is an image is settled when the file is decoded
    // below.
    if (!customIconExtensions().contains(QFileInfo(location).suffix().toLower())) {
        reportError(u"Drop an image file for a replacement icon."_s);
        return;
    }
    if (const auto problem
        = imageFileProblem(location, u"Custom image must be between 1 byte and 16 MB."_s)) {
        reportError(*problem);
        return;
    }
    const auto image = loadImageFile(location);
    if (!image) {
        reportError(image.error());
        return;
    }
    if (!services_.cropImage)
        return;
    const auto cropped = services_.cropImage(*image);
    if (!cropped)
        return;
    const auto png = pngData(*cropped);
    if (!png)
        return;
    storeCustomIconPng(*png);
}

void DezePackageDocument::setThemeImageFile(const QString& location, const QString& slot)
{
    if (!checkImageLocation(location))
        return;
    if (const auto problem = imageFileProblem(location, u"Theme image exceeds the 16 MB limit."_s)) {
        reportError(*problem);
        return;
    }
    // The package preview is scaled, not cropped, and has a fixed file name.
    if (slot == u"oPreview"_s) {
        const auto image = loadImageFile(location);
        if (!image) {
            reportError(image.error());
            return;
        }
        // Guards the division by the width below.
        if (image->width() <= 0 || image->height() <= 0)
            return;
        // At most 1600 wide, never enlarged.
        const double factor = std::min(1.0, 1600.0 / image->width());
        // A 3200 by 1800 image has the factor 0.5 and becomes 1600 by 900; an 800 by 600 one has
        // the factor 1 and keeps its size.
        const QSize size(
            int(std::lround(image->width() * factor)), int(std::lround(image->height() * factor)));
        QImage scaled(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, which would show through wherever the source is
        // transparent.
        scaled.fill(Qt::transparent);
        {
            // The inner scope ends the painter before pngData reads the image it paints on.
            QPainter painter(&scaled);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRect(QPoint(0, 0), size), *image);
        }
        const auto png = pngData(scaled);
        if (!png)
            return;
        storeThemePng(slot, u"oPreview.png"_s, *png);
        setStatus(u"Set the exported package preview image."_s);
        return;
    }
    std::optional<QImage> image;
    if (slot == u"taskbarBackgroundImage"_s || slot == u"startMenuBackgroundImage"_s) {
        if (services_.chooseBackgroundImage)
            image = services_.chooseBackgroundImage(location, slot == u"startMenuBackgroundImage"_s);
    } else if (const auto loaded = loadImageFile(location); !loaded) {
        reportError(loaded.error());
        return;
    } else if (services_.cropImage) {
        image = services_.cropImage(*loaded);
    }
    // Without a picture the slot keeps what it had, and no status is set.
    if (!image)
        return;
    const auto png = pngData(*image);
    if (!png)
        return;
    storeThemePng(slot, themeImageFileName(slot), *png);
    setStatus(u"Updated theme icon "_s + slot + u"."_s);
}

void DezePackageDocument::setCustomImage(const QImage& image)
{
    if (isDisposed_)
        return;
    if (const auto slot = selectedThemeSlotKey()) {
        setThemeImage(image, *slot);
        return;
    }
    if (!selectedName_)
        return;
    // An image that cannot be encoded as PNG changes nothing, and no error is reported.
    if (const auto png = pngData(image))
        storeCustomIconPng(*png);
}

void DezePackageDocument::setThemeImage(const QImage& image, const QString& slot)
{
    const auto png = pngData(image);
    if (!png)
        return;
    storeThemePng(slot, themeImageFileName(slot), *png);
    setStatus(u"Updated theme icon "_s + slot + u"."_s);
}

// Drops only the reference; the PNG bytes stay in imageData_ under their file name.
void DezePackageDocument::removeCustomImage()
{
    if (const auto slot = selectedThemeSlotKey()) {
        auto themeIcons = themeIcons_;
        themeIcons.remove(*slot);
        setThemeIcons(std::move(themeIcons));
    } else if (selectedName_ && applications_.contains(*selectedName_)) {
        auto applications = applications_;
        // Null rather than a removed field: the key stays in the entry, and hasIcon, which asks
        // for text, no longer counts it as having an icon.
        applications[*selectedName_].insert(u"iconName"_s, QJsonValue::Null);
        setApplications(std::move(applications));
    } else {
        return;
    }
    refreshSelectedIconPreview();
    refreshJSONText();
}

} // namespace deze::packages
