/*
 * Reads a Quickly Launch & Favorites archive into a LaunchListImport without changing any setting.
 * Members are first gathered by name and the whole archive is refused on a stray or repeated one;
 * then the settings and favorites are parsed, and last the icons. Settings and favorites must be
 * sound for the read to succeed, while a bad icon is only skipped or counted. The local helpers
 * decide which names count as ours and redraw each icon as a PNG.
 */
#include "settings/launchlist/LaunchListArchive.h"

#include "appearance/IconImages.h"
#include "packages/ArchiveMembers.h"
#include "platform/PropertyList.h"

#include <QBuffer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace deze::settings {

namespace {

const QString settingsMember = u"quickly-launch.plist"_s;
const QString favoritesMember = u"favorites.json"_s;
const QString iconsMember = u"icons.plist"_s;
const QString readmeMember = u"README.txt"_s;

// Accepts a plain decimal of up to nine digits with no leading zero: "icon-0.png" and
// "icon-12.png" pass, "icon-012.png" does not.
bool isIconMemberName(const QString& name)
{
    static const QRegularExpression pattern(u"^icon-(0|[1-9][0-9]{0,8})\\.png$"_s);
    return pattern.match(name).hasMatch();
}

QString lastComponent(const QString& name)
{
    // A name without a slash comes back whole, which the icon loop below uses to tell a bare name
    // from a path.
    return name.section(u'/', -1);
}

// The icon as a PNG of our own, drawn at most `side` pixels along its longer side; nothing when
// the icon door refuses it.
QByteArray iconPng(const QByteArray& bytes, int side)
{
    const auto image = appearance::decodeIconImage(bytes, side);
    if (!image || image->isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image->save(&buffer, "PNG"))
        return {};
    return png;
}

} // namespace

std::expected<LaunchListImport, QString> readLaunchListArchive(
    const QString& archive, const std::atomic<bool>& cancelled, const LaunchListArchiveLimits& limits)
{
    const QString notOurs
        = QFileInfo(archive).fileName() + u" is not a Deze Quickly Launch & Favorites export."_s;
    const auto members = packages::readArchiveMembers(archive);
    if (!members)
        return std::unexpected(notOurs);
    // By the last part of the name: a folder inside the archive is fine; only our members, once.
    QHash<QString, QByteArray> byName;
    for (const packages::ArchiveMember& member : *members) {
        const QString name = lastComponent(member.name);
        const bool ours = name == settingsMember || name == favoritesMember || name == iconsMember
            || name == readmeMember || isIconMemberName(name);
        // "a/README.txt" and "b/README.txt" both shorten to README.txt, so the second one refuses
        // the archive instead of quietly replacing the first.
        if (!ours || byName.contains(name))
            return std::unexpected(notOurs);
        byName.insert(name, member.bytes);
    }
    if (!byName.contains(settingsMember) || !byName.contains(favoritesMember))
        return std::unexpected(notOurs);
    const auto settings = platform::PropertyList::parse(byName.value(settingsMember));
    if (!settings)
        return std::unexpected(settings.error());
    if (settings->typeId() != QMetaType::QVariantMap)
        return std::unexpected(notOurs);
    const QJsonDocument favoritesJson = QJsonDocument::fromJson(byName.value(favoritesMember));
    if (!favoritesJson.isArray())
        return std::unexpected(notOurs);
    LaunchListImport read;
    read.quicklyLaunchSettings = settings->toMap();
    for (const QJsonValue& value : favoritesJson.array()) {
        // One favorite that cannot be read fails the import, so a shortened list never takes the
        // place of the user's own.
        auto favorite = StartFavorite::fromJson(value);
        if (!favorite)
            return std::unexpected(notOurs);
        read.favorites.append(std::move(*favorite));
    }
    // Icons are optional: without a usable icons.plist the settings and favorites are still
    // returned.
    const auto list = platform::PropertyList::parse(byName.value(iconsMember));
    if (!list || list->typeId() != QMetaType::QVariantMap)
        return read;
    const QVariantMap map = list->toMap();
    qint64 kept = 0;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // The empty message marks a cancelled read, which the caller ends without an alert.
        if (cancelled.load(std::memory_order_relaxed))
            return std::unexpected(QString());
        const QString member = it.value().toString();
        // A recorded name with a folder part is not one of ours.
        if (it.value().typeId() != QMetaType::QString || lastComponent(member) != member
            || !byName.contains(member) || !isIconMemberName(member))
            continue;
        // Once the budget is used up, the remaining icons are counted without the cost of decoding
        // them.
        const QByteArray png
            = kept < limits.iconBytes ? iconPng(byName.value(member), limits.iconSide) : QByteArray();
        // The redrawn size counts, not the archived one. With 33,000,000 bytes kept of 33,554,432,
        // a PNG of 600,000 is left out, but a later one of 500,000 still fits because `kept` did
        // not grow.
        if (png.isEmpty() || kept + png.size() > limits.iconBytes) {
            ++read.iconsLeftOut;
            continue;
        }
        kept += png.size();
        read.iconPngs.insert(it.key(), png);
    }
    return read;
}

} // namespace deze::settings
