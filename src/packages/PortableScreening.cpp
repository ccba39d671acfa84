/*
 * Removes local paths and personal identity from settings, colour maps, icon manifests and pack
 * text, and asks before a package from elsewhere is applied. The settings functions filter keys
 * and pass values to screen, which walks maps and lists recursively and calls screenData for
 * documents embedded as bytes; that in turn calls screen on what it parsed. A level count travels
 * through this recursion so that embedded documents share one nesting limit with the settings
 * around them. looksLikeLocalPath and isPersonalDataKey are the tests that the other screenings
 * build on.
 */
#include "packages/PortableScreening.h"

#include "appearance/CustomAppIconManifest.h"
#include "appearance/ColorValues.h"
#include "platform/PropertyList.h"
#include "shell/Alerts.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

#include <array>
#include <cmath>

namespace deze::packages {

using namespace Qt::Literals::StringLiterals;

namespace {

// Written in lower case because isLocalDataKey lowers the key before comparing; an entry with a
// capital would never match.
constexpr std::array localDataKeys { "lastusedtaskbarpreset"_L1, "taskorder"_L1, "recentwindowids"_L1,
    "forcedungroupedwindows"_L1, "forceddesktopworkspaceids"_L1, "forcedworkspaceplacementhosts"_L1,
    "restartworkspacebackup"_L1,
    // The sealing passphrase is this installation's secret: it never travels.
    "presetsealpassphrase"_L1 };

// Compared whole, after isPersonalDataKey has reduced the key to lower-case letters and digits, so
// entries here must hold nothing else.
constexpr std::array personalIdentityKeys { "uid"_L1, "useruid"_L1, "owneruid"_L1, "realuid"_L1,
    "effectiveuid"_L1, "currentuid"_L1, "owner"_L1, "ownerid"_L1 };

template<std::size_t N> bool isOneOf(const QString& text, const std::array<QLatin1StringView, N>& list)
{
    return std::ranges::any_of(list, [&](QLatin1StringView item) { return text == item; });
}

bool isContainer(const QVariant& value)
{
    const int type = value.typeId();
    return type == QMetaType::QVariantMap || type == QMetaType::QVariantList;
}

// Whether a screened value can be written as JSON without loss of type. Dates and byte arrays
// cannot, nor can an infinite or NaN number.
bool isJsonValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    case QMetaType::Double:
        return std::isfinite(value.toDouble());
    case QMetaType::QVariantList:
        return std::ranges::all_of(value.toList(), isJsonValue);
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        return std::ranges::all_of(map, isJsonValue);
    }
    default:
        return false;
    }
}

std::optional<QVariant> screen(const QVariant& value, int level);

// A data value is an embedded document: JSON (an object or array) or a property list, screened
// and written again; anything else is dropped. Its document counts as one more level.
std::optional<QVariant> screenData(const QByteArray& data, int level)
{
    // JSON is tried first, and a document that came as JSON leaves as compact JSON. Null values
    // have no case in screen and fall away: {"a":null,"p":"~/x","n":1} becomes {"n":1}.
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(data, &error);
    if (error.error == QJsonParseError::NoError && (json.isObject() || json.isArray())) {
        // The nesting tests outside do not look into byte arrays, so the document is measured here
        // against what is left: data at level 98 may hold two levels of containers, data at level
        // 100 none.
        const QVariant document = json.toVariant();
        if (nestsDeeperThan(document, deepestNesting - level))
            return std::nullopt;
        const auto screened = screen(document, level + 1);
        if (screened && isContainer(*screened) && isJsonValue(*screened)) {
            const QJsonDocument out = screened->typeId() == QMetaType::QVariantMap
                ? QJsonDocument(QJsonObject::fromVariantMap(screened->toMap()))
                : QJsonDocument(QJsonArray::fromVariantList(screened->toList()));
            return out.toJson(QJsonDocument::Compact);
        }
    }
    const auto plist = platform::PropertyList::parse(data);
    if (!plist || nestsDeeperThan(*plist, deepestNesting - level))
        return std::nullopt;
    const auto screened = screen(*plist, level + 1);
    if (!screened)
        return std::nullopt;
    // Whatever format the embedded property list had, it goes back as binary.
    const auto binary = platform::PropertyList::serialize(*screened, platform::PropertyList::Format::Binary);
    if (!binary)
        return std::nullopt;
    return *binary;
}

// `level` is how deep the value would nest as a container, the settings dictionary being one.
std::optional<QVariant> screen(const QVariant& value, int level)
{
    // A string is kept or dropped whole, never shortened. Types without a case are dropped, so a
    // new value type stays behind until it is listed here.
    switch (value.typeId()) {
    case QMetaType::QString:
        if (looksLikeLocalPath(value.toString()))
            return std::nullopt;
        return value;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QDateTime:
        return value;
    case QMetaType::QByteArray:
        if (level > deepestNesting)
            return std::nullopt;
        return screenData(value.toByteArray(), level);
    case QMetaType::QVariantMap: {
        if (level > deepestNesting)
            return std::nullopt;
        const QVariantMap map = value.toMap();
        QVariantMap out;
        for (auto it = map.begin(); it != map.end(); ++it) {
            // Nested keys are held to the personal and path tests only; the wider isLocalDataKey
            // applies to the top-level keys in portableSettings. A map that loses all its entries
            // stays as an empty map.
            if (isPersonalDataKey(it.key()) || looksLikeLocalPath(it.key()))
                continue;
            if (auto screened = screen(it.value(), level + 1))
                out.insert(it.key(), *screened);
        }
        return out;
    }
    case QMetaType::QVariantList: {
        if (level > deepestNesting)
            return std::nullopt;
        QVariantList out;
        // Dropped items leave no gap, so later ones move up: ["a", "/x", "b"] becomes ["a", "b"].
        for (const QVariant& item : value.toList()) {
            if (auto screened = screen(item, level + 1))
                out.append(*screened);
        }
        return out;
    }
    default:
        return std::nullopt;
    }
}

// Stops at the first container found with nothing remaining, which also bounds its own recursion.
// With 1 remaining, an empty map passes, while a map holding a list exceeds: the list is reached
// with 0.
bool exceeds(const QVariant& value, int remaining)
{
    if (!isContainer(value))
        return false;
    if (remaining <= 0)
        return true;
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        return std::ranges::any_of(map, [&](const QVariant& v) { return exceeds(v, remaining - 1); });
    }
    const QVariantList list = value.toList();
    return std::ranges::any_of(list, [&](const QVariant& v) { return exceeds(v, remaining - 1); });
}

// Includes the Unicode line and paragraph separators, so a personal field placed behind one is
// still judged as a line of its own.
bool isNewline(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

QString resolvedFolderOf(const QString& path, bool isFolder)
{
    const QFileInfo info(path);
    // Resolves links, so two routes to one folder compare equal. The canonical path is empty when
    // nothing exists there, and the cleaned absolute path stands in.
    QString resolved = info.canonicalFilePath();
    if (resolved.isEmpty())
        resolved = QDir::cleanPath(info.absoluteFilePath());
    return isFolder ? resolved : QFileInfo(resolved).path();
}

} // namespace

bool nestsDeeperThan(const QVariant& value, int limit)
{
    return exceeds(value, limit);
}

bool looksLikeLocalPath(const QString& text)
{
    if (text.startsWith(u'/') || text.startsWith("~/"_L1))
        return true;
    const QString lower = text.toLower();
    for (const auto fragment :
        { "file://"_L1, "/users/"_L1, "/home/"_L1, "/volumes/"_L1, "/var/folders/"_L1, "\\users\\"_L1 }) {
        if (lower.contains(fragment))
            return true;
    }
    return false;
}

bool isPersonalDataKey(const QString& key)
{
    // Punctuation, spaces and case are removed first, so "User-Name", "user_name" and "userName"
    // all become "username".
    QString n;
    n.reserve(key.size());
    for (const QChar c : key.toLower()) {
        if (c.isLetterOrNumber())
            n.append(c);
    }
    const auto contains = [&](std::initializer_list<QLatin1StringView> fragments) {
        return std::ranges::any_of(fragments, [&](QLatin1StringView f) { return n.contains(f); });
    };
    const auto is = [&](std::initializer_list<QLatin1StringView> names) {
        return std::ranges::any_of(names, [&](QLatin1StringView f) { return n == f; });
    };
    // Long fragments match anywhere in the key. Short or common words must be the whole key: "uid"
    // as a fragment would also drop "fluidMotion", and "account" would drop "accountColor".
    return contains({ "username"_L1, "userid"_L1, "useridentifier"_L1, "userfolder"_L1, "userdirectory"_L1,
               "homedirectory"_L1 })
        || is({ "account"_L1, "accountid"_L1, "accountname"_L1, "email"_L1, "emailaddress"_L1 })
        || contains({ "hostname"_L1, "computername"_L1, "serialnumber"_L1 })
        || isOneOf(n, personalIdentityKeys);
}

bool isLocalDataKey(const QString& key)
{
    // Only the case is changed here, as the endings and beginnings are tested on the key as
    // written. "IconPath" is dropped by its name, whatever its value.
    const QString k = key.toLower();
    return isPersonalDataKey(k) || k.endsWith("path"_L1) || k.endsWith("paths"_L1)
        || k.contains("bookmark"_L1) || k.startsWith("dezeappfolder"_L1) || k.startsWith("nsrecent"_L1)
        || k.startsWith("customgroup"_L1) || isOneOf(k, localDataKeys);
}

QVariantMap portableSettings(const QVariantMap& settings)
{
    QVariantMap out;
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        // The dictionary itself is level 1, so its values start at level 2 and may nest 99 deep,
        // ending at level 100.
        if (isLocalDataKey(it.key()) || nestsDeeperThan(it.value(), deepestNesting - 1))
            continue;
        if (auto screened = screen(it.value(), 2))
            out.insert(it.key(), *screened);
    }
    return out;
}

std::optional<QVariant> portableSettingValue(const QVariant& value)
{
    if (nestsDeeperThan(value))
        return std::nullopt;
    // The value stands alone as its own root, so it starts at level 1 and has the full depth.
    return screen(value, 1);
}

QMap<QString, QString> portableColorMap(const QMap<QString, QString>& colors)
{
    QMap<QString, QString> out;
    for (auto it = colors.begin(); it != colors.end(); ++it) {
        if (!looksLikeLocalPath(it.key()) && !looksLikeLocalPath(it.value()))
            out.insert(it.key(), it.value());
    }
    return out;
}

std::expected<QByteArray, PackageFailure> portableIconManifestData(const QByteArray& manifest)
{
    QJsonParseError error;
    const QJsonDocument input = QJsonDocument::fromJson(manifest, &error);
    if (error.error != QJsonParseError::NoError)
        return std::unexpected(PackError::UnreadableManifest);
    auto decoded = appearance::decodeCustomAppIconManifest(manifest);
    if (!decoded)
        return std::unexpected(PackError::UnreadableManifest);
    appearance::CustomAppIconManifest m = std::move(*decoded);
    if (looksLikeLocalPath(m.folder))
        m.folder = u"Portable Icons"_s;
    m.sourcePack.reset();
    if (m.colorAppearance)
        m.colorAppearance = appearance::normalized(*m.colorAppearance);
    for (auto it = m.applications.begin(); it != m.applications.end(); ++it) {
        // A path in a record fails the whole manifest, whereas a colour entry with one is merely
        // left out further down.
        for (const QString& text : { it.key(), it->appName, it->iconName,
                 it->bundleIdentifier.value_or(QString()), it->colorHex.value_or(QString()) }) {
            if (looksLikeLocalPath(text))
                return std::unexpected(PackError::LocalIconRecord);
        }
    }
    if (m.applicationColors)
        m.applicationColors = portableColorMap(*m.applicationColors);
    if (m.themeIcons) {
        for (const QString& file : *m.themeIcons) {
            if (looksLikeLocalPath(file))
                return std::unexpected(PackError::LocalThemeIcon);
        }
    }
    const QByteArray encoded = appearance::encodeCustomAppIconManifest(m);
    const QJsonObject before = input.isObject() ? input.object() : QJsonObject();
    const QJsonObject after = QJsonDocument::fromJson(encoded).object();
    // Compared as parsed objects, so key order and spacing do not count as changes. A field that
    // the encoder does not write makes the two differ, and the manifest then leaves without it.
    return before == after ? manifest : encoded;
}

QByteArray portablePackText(const QByteArray& text)
{
    auto decode = QStringDecoder(QStringDecoder::Utf8);
    const QString decoded = decode(text);
    // Text that is not valid UTF-8 cannot be judged line by line, so nothing of it is passed on.
    if (decode.hasError())
        return {};
    QStringList kept;
    qsizetype start = 0;
    const auto take = [&](qsizetype end) {
        const QString line = decoded.mid(start, end - start);
        const qsizetype colon = line.indexOf(u':');
        // The field is what stands before the first colon, or the whole line without one: "User
        // Name: x" gives "User Name", which is personal, so the line goes.
        const QString field = colon < 0 ? line : line.left(colon);
        if (!looksLikeLocalPath(line) && !isPersonalDataKey(field))
            kept.append(line);
    };
    for (qsizetype i = 0; i < decoded.size(); ++i) {
        if (isNewline(decoded.at(i))) {
            take(i);
            start = i + 1;
        }
    }
    // Takes the text after the last break. When the text ends in a line feed this is an empty
    // line, and joining it restores that line feed.
    take(decoded.size());
    return kept.join(u'\n').toUtf8();
}

bool confirmApplyVisualPackage(const QString& package, const QString& presetsFolder, shell::Alerts& alerts)
{
    // Only the package's direct folder is compared, so one in a subfolder still asks. A link
    // inside the presets folder counts by where its target lies.
    if (resolvedFolderOf(presetsFolder, true) == resolvedFolderOf(package, false))
        return true;
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = u"Apply this visual package “"_s + QFileInfo(package).fileName() + u"”?"_s;
    alert.informativeText = u"This package can change Deze’s settings, icons, and colors."_s;
    alert.buttons = { u"Apply"_s, u"Cancel"_s };
    return alerts.confirm(alert);
}

} // namespace deze::packages
