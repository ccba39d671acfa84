/*
 * Holds one icon package while it is edited: application entries, theme images, image bytes and
 * free metadata, from which it builds the manifest and its JSON text. Entries and theme slots hold
 * file names, and the bytes lie apart in imageData_ under those names, so finding a picture takes
 * two lookups. Edits change a copy of a map and pass it to a setter, which signals a change. The
 * JSON text does not follow by itself: it is current after refreshJSONText(), which has to come
 * after the edit.
 */
#include "packages/editor/DezePackageDocument.h"

#include "appearance/BundleIconFiles.h"
#include "appearance/IconImages.h"
#include "appearance/TaskbarHighlights.h"
#include "model/AppModel.h"
#include "packages/PackagesLog.h"
#include "packages/editor/LocalizedOrder.h"
#include "platform/IconFiles.h"
#include "platform/SystemInfo.h"
#include "platform/WebGet.h"
#include "platform/Workspace.h"
#include "shell/Alerts.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUuid>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace deze::packages {

namespace {

// Icon and colour start as JSON null instead of being left out. hasIcon() and color() test for a
// string, so null reads as not set.
QJsonObject newEntry(const QString& name, const QString& bundleIdentifier)
{
    return QJsonObject { { u"appName"_s, name }, { u"bundleIdentifier"_s, bundleIdentifier },
        { u"iconName"_s, QJsonValue::Null }, { u"colorHex"_s, QJsonValue::Null }, { u"aliases"_s, QJsonArray() } };
}

QString trimmedText(const QString& text)
{
    return text.trimmed();
}

} // namespace

const QList<ThemeSlot>& DezePackageDocument::themeSlots()
{
    // Title first, then the key used in the manifest. The selection holds titles and application
    // keys alike, and themeSlotKey() tells them apart by these titles.
    static const QList<ThemeSlot> table {
        { u"Taskbar Background Image"_s, u"taskbarBackgroundImage"_s },
        { u"Start Menu Image"_s, u"startMenuBackgroundImage"_s },
        { u"Deze Start Menu"_s, u"dezeIcon"_s },
        { u"Pivo Switcher"_s, u"piVoIcon"_s },
        { u"Show Desktop"_s, u"showDesktopIcon"_s },
        { u"Screenshot"_s, u"screenshotIcon"_s },
        { u"Custom Group"_s, u"customGroupIcon"_s },
        { u"Custom Button"_s, u"customButtonIcon"_s },
        { u"Notification Badge"_s, u"notificationBadgeIcon"_s },
        { u"Preview Image"_s, u"oPreview"_s },
    };
    return table;
}

// The title has to match exactly, case included; no value means the name is not a theme slot.
std::optional<QString> DezePackageDocument::themeSlotKey(const QString& title)
{
    for (const auto& slot : themeSlots())
        if (slot.title == title)
            return slot.key;
    return std::nullopt;
}

bool DezePackageDocument::isPictureSlot(const QString& key)
{
    return key == u"taskbarBackgroundImage"_s || key == u"startMenuBackgroundImage"_s || key == u"oPreview"_s;
}

bool DezePackageDocument::isValidColorHex(const QString& text)
{
    // "#1a2B3c" passes; "#fff", "1a2B3c" and colour names do not.
    static const QRegularExpression pattern(u"^#[0-9a-fA-F]{6}$"_s);
    return pattern.match(text).hasMatch();
}

QString DezePackageDocument::customIconFileName(const QString& key)
{
    QString base;
    bool inRun = false;
    // Letters a to z and digits are kept and a run of other characters becomes one "_", which is
    // then cut off at both ends: "Café  Player!" gives "caf_player.png".
    for (const QChar c : key.toLower()) {
        const bool kept = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
        if (kept) {
            base.append(c);
            inRun = false;
        } else if (!inRun) {
            base.append(u'_');
            inRun = true;
        }
    }
    while (base.startsWith(u'_'))
        base.remove(0, 1);
    while (base.endsWith(u'_'))
        base.chop(1);
    // A key without one Latin letter or digit, such as a name in Cyrillic, leaves nothing. It gets
    // a fresh UUID, so asking again for the same key gives another name.
    if (base.isEmpty())
        base = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    return base + u".png"_s;
}

QString DezePackageDocument::themeImageFileName(const QString& slot)
{
    // The slot "dezeIcon" gives "theme_dezeicon.png".
    return u"theme_"_s + slot.toLower() + u".png"_s;
}

bool DezePackageDocument::hasIcon(const QJsonObject& entry)
{
    // Says that an icon is named, not that its bytes are held; hasImage() tells that.
    return entry.value(u"iconName"_s).isString();
}

std::optional<QByteArray> DezePackageDocument::pngData(const QImage& image)
{
    if (image.isNull())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // A failed or empty encoding gives no value, so a caller does not get bytes that are no
    // picture.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG") || bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

bool DezePackageDocument::desktopOffers(platform::DesktopFeature feature) const
{
    return services_.model.desktopOffers(feature);
}

DezePackageDocument::DezePackageDocument(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services))
{ }

DezePackageDocument::~DezePackageDocument() = default;

std::optional<QString> DezePackageDocument::workspace() const
{
    // No value before a working folder is made and after dispose().
    return workspace_ ? std::optional<QString>(workspace_->path()) : std::nullopt;
}

// --- setters: each compares first and tells its own observers ---

void DezePackageDocument::setName(const QString& name)
{
    if (name_ == name)
        return;
    name_ = name;
    emit nameChanged();
}

void DezePackageDocument::setApplications(QMap<QString, QJsonObject> applications)
{
    if (applications_ == applications)
        return;
    applications_ = std::move(applications);
    emit applicationsChanged();
}

void DezePackageDocument::setThemeIcons(QMap<QString, QString> themeIcons)
{
    if (themeIcons_ == themeIcons)
        return;
    themeIcons_ = std::move(themeIcons);
    emit themeIconsChanged();
}

void DezePackageDocument::setSelectedName(const std::optional<QString>& name)
{
    if (selectedName_ == name)
        return;
    selectedName_ = name;
    emit selectedNameChanged();
}

void DezePackageDocument::setSelectedIconPreview(std::optional<QImage> image)
{
    // The pictures themselves are not compared: unless both are absent, the new one is stored and
    // told, even if it looks the same.
    if (!selectedIconPreview_ && !image)
        return;
    selectedIconPreview_ = std::move(image);
    emit selectedIconPreviewChanged();
}

void DezePackageDocument::setJsonText(const QString& text)
{
    if (jsonText_ == text)
        return;
    jsonText_ = text;
    emit jsonTextChanged();
}

void DezePackageDocument::setStatus(const QString& status)
{
    if (status_ == status)
        return;
    status_ = status;
    emit statusChanged();
}

void DezePackageDocument::setIncludedPreset(std::optional<QByteArray> preset)
{
    if (includedPreset_ == preset)
        return;
    includedPreset_ = std::move(preset);
    emit includedPresetChanged();
}

void DezePackageDocument::setExportMode(int mode)
{
    if (exportMode_ == mode)
        return;
    exportMode_ = mode;
    emit exportModeChanged();
}

void DezePackageDocument::setExportDevControls(bool on)
{
    if (exportDevControls_ == on)
        return;
    exportDevControls_ = on;
    emit exportDevControlsChanged();
}

void DezePackageDocument::setRawMetadata(QJsonObject metadata)
{
    if (rawMetadata_ == metadata)
        return;
    rawMetadata_ = std::move(metadata);
    emit rawMetadataChanged();
}

void DezePackageDocument::setStoreCandidates(QList<DezeEditorStoreCandidate> candidates)
{
    if (storeCandidates_ == candidates)
        return;
    storeCandidates_ = std::move(candidates);
    emit storeCandidatesChanged();
}

void DezePackageDocument::setStoreSearchStatus(const QString& status)
{
    if (storeSearchStatus_ == status)
        return;
    storeSearchStatus_ = status;
    emit storeSearchStatusChanged();
}

void DezePackageDocument::setSearchingStore(bool on)
{
    if (isSearchingStore_ == on)
        return;
    isSearchingStore_ = on;
    emit isSearchingStoreChanged();
}

// --- the manifest ---

QJsonObject DezePackageDocument::manifestDictionary() const
{
    // Starting from the raw metadata carries keys the editor does not know through to the
    // manifest. The editor's own values go in afterwards and so win over metadata of the same
    // name.
    QJsonObject manifest = rawMetadata_;
    manifest.insert(u"folder"_s, name_);
    QJsonObject applications;
    for (auto it = applications_.cbegin(); it != applications_.cend(); ++it)
        applications.insert(it.key(), it.value());
    manifest.insert(u"applications"_s, applications);
    manifest.remove(u"catalogApplications"_s);
    QJsonObject themeIcons;
    // The preview image is kept among the theme images for editing but is not listed as one in the
    // manifest.
    for (auto it = themeIcons_.cbegin(); it != themeIcons_.cend(); ++it)
        if (it.key() != u"oPreview"_s)
            themeIcons.insert(it.key(), it.value());
    manifest.insert(u"themeIcons"_s, themeIcons);
    return manifest;
}

void DezePackageDocument::refreshJSONText()
{
    // QJsonObject keeps its keys sorted, so the same document always gives the same text.
    const QByteArray bytes = QJsonDocument(manifestDictionary()).toJson(QJsonDocument::Indented);
    auto decoder = QStringDecoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    // On a decoding error the last good text stays.
    if (decoder.hasError())
        return;
    setJsonText(text);
}

QStringList DezePackageDocument::sortedApplicationKeys() const
{
    QStringList keys = applications_.keys();
    // The map orders its keys by character code, with "Zoo" before "apple"; lists shown to the
    // user take the localized order instead.
    std::stable_sort(keys.begin(), keys.end(), LocalizedOrder());
    return keys;
}

bool DezePackageDocument::isOwnApplicationKey(const QString& key) const
{
    // These two names count as the program's own even when no such entry exists. Other keys need
    // an entry whose identifier starts with the program's prefix, in whatever case; an entry
    // without an identifier does not match.
    if (key == ownApplicationKey || key == u"Deze"_s)
        return true;
    const auto it = applications_.constFind(key);
    if (it == applications_.cend())
        return false;
    return it->value(u"bundleIdentifier"_s).toString().toLower().startsWith(u"com.dezesoftware.deze"_s);
}

QStringList DezePackageDocument::ownApplicationKeys() const
{
    QStringList own;
    for (const QString& key : sortedApplicationKeys())
        if (isOwnApplicationKey(key))
            own.append(key);
    return own;
}

void DezePackageDocument::ensureOwnApplicationEntry()
{
    // One own entry under whatever key is enough, so calling this again adds nothing. The JSON
    // text is not refreshed here.
    if (!ownApplicationKeys().isEmpty())
        return;
    QJsonObject entry = newEntry(ownApplicationKey, ownBundlePattern);
    entry.insert(u"aliases"_s, QJsonArray { u"deze"_s, u"deze software"_s });
    auto applications = applications_;
    applications.insert(ownApplicationKey, entry);
    setApplications(std::move(applications));
}

void DezePackageDocument::addIdentity(const QString& name, const QString& bundleIdentifier)
{
    addIdentities({ { name, bundleIdentifier } });
}

void DezePackageDocument::addIdentities(const QList<ApplicationIdentity>& identities)
{
    // Many at once (thousands of installed applications) in one pass: the identifiers present are
    // looked up in a set, and the entries and their JSON are published once.
    QSet<QString> present;
    // Case-folded, as identifiers that differ in case alone are taken as the same application.
    for (const auto& entry : std::as_const(applications_))
        if (const QJsonValue existing = entry.value(u"bundleIdentifier"_s); existing.isString())
            present.insert(existing.toString().toCaseFolded());
    auto applications = applications_;
    std::optional<QString> added;
    for (const auto& identity : identities) {
        const QString folded = identity.bundleIdentifier.toCaseFolded();
        if (present.contains(folded))
            continue;
        // Noted at once, so a duplicate later in the same batch is skipped like one that was
        // already in the document.
        present.insert(folded);
        QString key = identity.name;
        // A taken name is numbered from 2: with "Files" and "Files 2" present, the next one
        // becomes "Files 3". The number goes into the entry's appName too.
        for (int n = 2; applications.contains(key); ++n)
            key = identity.name + u' ' + QString::number(n);
        applications.insert(key, newEntry(key, identity.bundleIdentifier));
        added = key;
    }
    // When nothing was new, the selection, the preview and the text stay as they are.
    if (!added)
        return;
    // The entries go first, so whoever hears of the new selection finds its entry. The preview is
    // read from both and follows them. Of several added, the last is selected.
    setApplications(std::move(applications));
    setSelectedName(*added);
    refreshSelectedIconPreview();
    refreshJSONText();
}

void DezePackageDocument::setSelectedField(const QString& key, const QString& value)
{
    // With nothing selected, or a name that has no application entry, such as a theme slot's
    // title, the edit is dropped.
    if (!selectedName_ || !applications_.contains(*selectedName_))
        return;
    QJsonObject entry = applications_.value(*selectedName_);
    if (key == u"aliases"_s) {
        // Split at commas, with blanks dropped: "mail, , post " gives "mail" and "post".
        QJsonArray aliases;
        for (const QString& piece : value.split(u','))
            if (const QString alias = trimmedText(piece); !alias.isEmpty())
                aliases.append(alias);
        entry.insert(key, aliases);
    } else if (key == u"colorHex"_s) {
        // Empty text clears the colour. Other text is stored unchecked, so a half-typed "#12"
        // stays in the entry, and color() takes it as no colour.
        entry.insert(key, value.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(value));
    } else {
        entry.insert(key, value);
    }
    auto applications = applications_;
    // The entry goes back under its old key, also when appName was the field edited, so the
    // selection still finds it.
    applications.insert(*selectedName_, entry);
    setApplications(std::move(applications));
    refreshJSONText();
}

namespace {
// The caller has to check the text with isValidColorHex() first, since a failed conversion is not
// noticed here and gives black. "#FF8000" gives red 255, green 128, blue 0.
QColor colorOfHex(const QString& hex)
{
    const uint value = QStringView(hex).mid(1).toUInt(nullptr, 16);
    return QColor::fromRgbF(
        float((value >> 16) & 0xFF) / 255.0F, float((value >> 8) & 0xFF) / 255.0F, float(value & 0xFF) / 255.0F, 1.0F);
}
} // namespace

std::optional<QColor> DezePackageDocument::color(const QString& key) const
{
    const auto it = applications_.constFind(key);
    if (it == applications_.cend())
        return std::nullopt;
    const QJsonValue hex = it->value(u"colorHex"_s);
    if (!hex.isString() || !isValidColorHex(hex.toString()))
        return std::nullopt;
    return colorOfHex(hex.toString());
}

std::optional<QString> DezePackageDocument::selectedColorHex() const
{
    if (!selectedName_)
        return std::nullopt;
    const auto it = applications_.constFind(*selectedName_);
    if (it == applications_.cend())
        return std::nullopt;
    // Surrounding spaces are dropped and the digits come back in upper case: "#a1b2c3" gives
    // "#A1B2C3".
    const QString hex = it->value(u"colorHex"_s).toString().trimmed();
    if (!isValidColorHex(hex))
        return std::nullopt;
    return hex.toUpper();
}

QColor DezePackageDocument::selectedColor() const
{
    const auto hex = selectedColorHex();
    // Fully transparent black stands for no colour, unlike a chosen black, which is opaque.
    return hex ? colorOfHex(*hex) : QColor(0, 0, 0, 0);
}

void DezePackageDocument::setSelectedColor(const QColor& color)
{
    // Converted to RGB first, as a picker may hand over HSV or another form. The opacity is lost,
    // and an invalid colour is stored as "#000000".
    const QColor rgb = color.isValid() ? color.toRgb() : QColor(0, 0, 0, 0);
    // Rounded to the nearest step: 0.5 becomes 127.5, then 128, written as "80".
    const auto channel = [](float value) { return int(std::lround(std::clamp(value, 0.0F, 1.0F) * 255.0F)); };
    const QString hex = QString::asprintf("#%02X%02X%02X", channel(rgb.redF()), channel(rgb.greenF()), channel(rgb.blueF()));
    setSelectedField(u"colorHex"_s, hex);
}

std::optional<QString> DezePackageDocument::selectedThemeSlotKey() const
{
    return selectedName_ ? themeSlotKey(*selectedName_) : std::nullopt;
}

bool DezePackageDocument::isImageSlotSelected() const
{
    const auto slot = selectedThemeSlotKey();
    return slot && isPictureSlot(*slot);
}

bool DezePackageDocument::hasImage(const QString& key) const
{
    // Slot titles are looked up first, so an application whose key equals such a title is treated
    // as the slot. A file name without bytes in imageData_ counts as no image.
    if (const auto slot = themeSlotKey(key)) {
        const auto file = themeIcons_.constFind(*slot);
        return file != themeIcons_.cend() && imageData_.contains(*file);
    }
    const auto it = applications_.constFind(key);
    if (it == applications_.cend())
        return false;
    const QJsonValue icon = it->value(u"iconName"_s);
    return icon.isString() && imageData_.contains(icon.toString());
}

std::optional<QImage> DezePackageDocument::previewImage(const QString& key)
{
    // Decodes anew at each call. No value for missing or unreadable bytes lets the lookups below
    // fall back on the installed application's icon.
    const auto decoded = [this](const QString& file) -> std::optional<QImage> {
        const auto bytes = imageData_.constFind(file);
        if (bytes == imageData_.cend())
            return std::nullopt;
        auto image = appearance::decodeIconImage(*bytes, appearance::largestThemeIconSide);
        return image ? std::optional<QImage>(*image) : std::nullopt;
    };
    if (const auto slot = themeSlotKey(key)) {
        if (const auto file = themeIcons_.constFind(*slot); file != themeIcons_.cend())
            if (auto image = decoded(*file))
                return image;
        // Gives no value for a slot's title, so a slot without a readable image has no preview.
        return installedApplicationIcon(key);
    }
    if (const auto it = applications_.constFind(key); it != applications_.cend()) {
        const QJsonValue icon = it->value(u"iconName"_s);
        if (icon.isString())
            if (auto image = decoded(icon.toString()))
                return image;
    }
    return installedApplicationIcon(key);
}

std::optional<QImage> DezePackageDocument::installedApplicationIcon(const QString& key)
{
    if (themeSlotKey(key))
        return std::nullopt;
    const auto it = applications_.constFind(key);
    if (it == applications_.cend())
        return std::nullopt;
    const QJsonValue identifier = it->value(u"bundleIdentifier"_s);
    if (!identifier.isString() || identifier.toString().isEmpty())
        return std::nullopt;
    // The lower-case form serves the two caches; the workspace is asked with the identifier as it
    // was written.
    const QString id = identifier.toString().toLower();
    if (const auto cached = localPreviewIcons_.constFind(id); cached != localPreviewIcons_.cend())
        return *cached;
    // Failed lookups are remembered as well, so an application that is not installed does not cost
    // a search at each preview.
    if (unavailablePreviewBundleIDs_.contains(id))
        return std::nullopt;

    std::optional<QImage> found;
    // The program's own entry holds a pattern: without its closing "*" it has to be a prefix of
    // the running program's identifier. Other identifiers with a "*" name no single application
    // and are not looked up.
    if (key == ownApplicationKey && id.endsWith(u'*')) {
        if (services_.ownBundleIdentifier.toLower().startsWith(id.chopped(1)) && services_.peers) {
            const QImage own = services_.peers->ownApplicationIcon();
            if (!own.isNull())
                found = own;
        }
    } else if (!id.contains(u'*')) {
        // Store identifiers of the other platform never become paths: only an installed
        // application's own entry is asked for its icon.
        if (const auto path = services_.workspace.urlForApplication(identifier.toString())) {
            QSet<QString> seen;
            QStringList files;
            for (const QString& name : services_.iconFiles.bundleIconNames(*path))
                appearance::bundleIconFileURL(services_.iconFiles, name, 128, seen, files);
            // The files are tried in the order they were gathered, and the first that can be read
            // wins.
            for (const QString& file : std::as_const(files))
                if (auto image = appearance::readIconImageFile(file, 128)) {
                    found = *image;
                    break;
                }
        }
    }
    if (found) {
        localPreviewIcons_.insert(id, *found);
        return found;
    }
    unavailablePreviewBundleIDs_.insert(id);
    return std::nullopt;
}

void DezePackageDocument::refreshSelectedIconPreview()
{
    setSelectedIconPreview(selectedName_ ? previewImage(*selectedName_) : std::nullopt);
}

bool DezePackageDocument::colorAppearanceFlag(const QString& key, bool defaultValue) const
{
    // A missing section, a missing key and a value that is not a boolean all give the default.
    const QJsonValue appearance = rawMetadata_.value(u"colorAppearance"_s);
    if (!appearance.isObject())
        return defaultValue;
    const QJsonValue value = appearance.toObject().value(key);
    return value.isBool() ? value.toBool() : defaultValue;
}

void DezePackageDocument::setColorAppearanceFlag(const QString& key, bool value)
{
    const QJsonValue stored = rawMetadata_.value(u"colorAppearance"_s);
    // The first change to a package without this section starts from the program's current colour
    // appearance, so the other settings are written along with the changed one.
    QJsonObject appearance = stored.isObject()
        ? stored.toObject()
        : appearance::currentColorAppearance(services_.model).toJson();
    appearance.insert(key, value);
    QJsonObject metadata = rawMetadata_;
    metadata.insert(u"colorAppearance"_s, appearance);
    setRawMetadata(std::move(metadata));
    refreshJSONText();
}

void DezePackageDocument::reportError(const QString& message)
{
    // The status keeps the message after the alert is closed.
    setStatus(u"Error: "_s + message);
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = u"QPAK Editor"_s;
    alert.informativeText = message;
    alert.buttons = { u"OK"_s };
    (void)services_.alerts.presentTaskbarAlert(alert);
}

void DezePackageDocument::dispose()
{
    if (isDisposed_)
        return;
    // Set before the setters below signal, so a dispose() called from one of their observers
    // returns at once.
    isDisposed_ = true;
    storeSearchTask_.reset();
    setSearchingStore(false);
    setStoreCandidates({});
    if (workspace_) {
        // The path is copied because the reset destroys the object holding it. Removing the folder
        // reports no failure of its own, so looking for it afterwards is what shows one.
        const QString path = workspace_->path();
        workspace_.reset();
        if (QFileInfo::exists(path))
            qCWarning(lcPackages, "Deze: editor workspace cleanup failed: %s",
                qUtf8Printable(u"The folder “"_s + path + u"” could not be removed."_s));
    }
    localPreviewIcons_.clear();
    unavailablePreviewBundleIDs_.clear();
    imageData_.clear();
    // Emptied through the setters, so views still showing the document hear of it. The name and
    // the status are kept.
    setApplications({});
    setThemeIcons({});
    setRawMetadata({});
    setSelectedIconPreview(std::nullopt);
    setSelectedName(std::nullopt);
    setIncludedPreset(std::nullopt);
    setJsonText(QString());
}

void removeItemIgnoringErrors(const QString& path)
{
    const QFileInfo info(path);
    // isDir() follows links, so without the second test a link to a folder would have its target's
    // contents deleted. As it is, the link itself is removed and the target stays.
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

} // namespace deze::packages
