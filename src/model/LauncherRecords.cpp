/*
 * Converts the launcher records to JSON and back, maps launcher kinds to their text names, and
 * supplies the starting favorites. Each fromJson reads all its fields through one RecordReader and
 * lets finish() decide at the end between the record and the reader's issue. The keys written by a
 * toJson must be the ones its fromJson asks for.
 */
#include "model/LauncherRecords.h"

#include <array>

namespace deze {

using namespace Qt::Literals::StringLiterals;

namespace {

// Indexed by the numeric value of QuicklyLaunchItem::Kind, so the names must stand in the order of
// the enumerators. A kind added or moved there needs the same change here, and the size 13 must
// follow.
constexpr std::array<QLatin1StringView, 13> kindNames {
    "safari"_L1,
    "chrome"_L1,
    "finder"_L1,
    "photos"_L1,
    "textEdit"_L1,
    "terminal"_L1,
    "piVo"_L1,
    "desktop"_L1,
    "screenshot"_L1,
    "custom"_L1,
    "customNewWindow"_L1,
    "web"_L1,
    "folder"_L1,
};

// Hands the record out only when the reader met no problem; otherwise the values read so far are
// dropped and the issue is returned in their place.
template<typename T> RecordResult<T> finish(const RecordReader& reader, T record)
{
    if (!reader.ok())
        return std::unexpected(*reader.issue());
    return record;
}

} // namespace

// Kind::web has the value 11 and gives "web". at() throws std::out_of_range for a number beyond
// the table, where operator[] would read past its end.
QString QuicklyLaunchItem::rawValue(Kind kind)
{
    return kindNames.at(static_cast<std::size_t>(kind));
}

// The inverse of rawValue: the index of the matching name is the kind, so "folder" at index 12
// gives Kind::folder. The comparison is case-sensitive: "Safari" matches nothing.
std::optional<QuicklyLaunchItem::Kind> QuicklyLaunchItem::kindFromRawValue(QStringView raw)
{
    for (std::size_t i = 0; i < kindNames.size(); ++i) {
        if (raw == kindNames[i])
            return static_cast<Kind>(i);
    }
    return std::nullopt;
}

QJsonObject QuicklyLaunchFolder::toJson() const
{
    return RecordWriter().set("id"_L1, id).set("name"_L1, name).set("itemIDs"_L1, itemIDs).take();
}

RecordResult<QuicklyLaunchFolder> QuicklyLaunchFolder::fromJson(const QJsonValue& value)
{
    RecordReader r(value);
    QuicklyLaunchFolder f;
    f.id = r.string("id"_L1);
    f.name = r.string("name"_L1);
    f.itemIDs = r.strings("itemIDs"_L1);
    return finish(r, std::move(f));
}

QJsonObject CustomWebLauncher::toJson() const
{
    return RecordWriter()
        .set("id"_L1, id)
        .set("name"_L1, name)
        .set("url"_L1, url)
        .set("glyph"_L1, glyph)
        .take();
}

RecordResult<CustomWebLauncher> CustomWebLauncher::fromJson(const QJsonValue& value)
{
    RecordReader r(value);
    CustomWebLauncher l;
    l.id = r.string("id"_L1);
    l.name = r.string("name"_L1);
    l.url = r.string("url"_L1);
    l.glyph = r.string("glyph"_L1);
    return finish(r, std::move(l));
}

QJsonObject CustomNewWindowLauncher::toJson() const
{
    return RecordWriter()
        .set("id"_L1, id)
        .set("name"_L1, name)
        .set("applicationPath"_L1, applicationPath)
        .set("bundleIdentifier"_L1, bundleIdentifier)
        .set("method"_L1, method)
        .set("appleScriptCommand"_L1, appleScriptCommand)
        .set("accessibilityMenuItemTitles"_L1, accessibilityMenuItemTitles)
        .setOptional("customApplicationCommand"_L1, customApplicationCommand)
        .take();
}

RecordResult<CustomNewWindowLauncher> CustomNewWindowLauncher::fromJson(const QJsonValue& value)
{
    RecordReader r(value);
    CustomNewWindowLauncher l;
    l.id = r.string("id"_L1);
    l.name = r.string("name"_L1);
    l.applicationPath = r.string("applicationPath"_L1);
    l.bundleIdentifier = r.string("bundleIdentifier"_L1);
    l.method = r.string("method"_L1);
    l.appleScriptCommand = r.string("appleScriptCommand"_L1);
    l.accessibilityMenuItemTitles = r.strings("accessibilityMenuItemTitles"_L1);
    l.customApplicationCommand = r.optionalString("customApplicationCommand"_L1);
    return finish(r, std::move(l));
}

QJsonObject StartFavorite::toJson() const
{
    RecordWriter w;
    w.set("id"_L1, id).set("name"_L1, name).set("kind"_L1, kind).set("value"_L1, value);
    w.setOptional("bundleIdentifier"_L1, bundleIdentifier).setOptional("parentID"_L1, parentID);
    // The key is left out when there is no order, which keeps an unset order apart from 0. JSON
    // numbers are written from a double here, which holds whole numbers exactly up to 2^53.
    if (order)
        w.set("order"_L1, QJsonValue(static_cast<double>(*order)));
    return w.take();
}

RecordResult<StartFavorite> StartFavorite::fromJson(const QJsonValue& value)
{
    RecordReader r(value);
    StartFavorite f;
    f.id = r.string("id"_L1);
    f.name = r.string("name"_L1);
    f.kind = r.string("kind"_L1);
    f.value = r.string("value"_L1);
    f.bundleIdentifier = r.optionalString("bundleIdentifier"_L1);
    f.parentID = r.optionalString("parentID"_L1);
    f.order = r.optionalInteger("order"_L1);
    return finish(r, std::move(f));
}

// Builds a fresh list on each call, in the order of the table. The bundle identifier fills three
// fields: for Mail the id is "app:com.apple.mail", while value and bundleIdentifier are both
// "com.apple.mail".
QList<StartFavorite> StartFavorite::defaultFavorites()
{
    const std::array<std::pair<QLatin1StringView, QLatin1StringView>, 10> apps { {
        { "Mail"_L1, "com.apple.mail"_L1 },
        { "Calendar"_L1, "com.apple.iCal"_L1 },
        { "Notes"_L1, "com.apple.Notes"_L1 },
        { "FaceTime"_L1, "com.apple.FaceTime"_L1 },
        { "Messages"_L1, "com.apple.MobileSMS"_L1 },
        { "Photos"_L1, "com.apple.Photos"_L1 },
        { "Finder"_L1, "com.apple.finder"_L1 },
        { "Safari"_L1, "com.apple.Safari"_L1 },
        { "Calculator"_L1, "com.apple.calculator"_L1 },
        { "Shortcuts"_L1, "com.apple.shortcuts"_L1 },
    } };
    QList<StartFavorite> out;
    for (const auto& [name, bundle] : apps) {
        // Designated initialisers must follow the order of declaration in StartFavorite. parentID
        // and order are not named and so stay unset.
        out.append(StartFavorite {
            .id = "app:"_L1 + bundle,
            .name = name,
            .kind = u"app"_s,
            .value = bundle,
            .bundleIdentifier = QString(bundle),
        });
    }
    return out;
}

} // namespace deze
