/*
 * Checks that the stored launcher records come back unchanged from JSON and write exactly the
 * expected keys. A literal goes through the type's fromJson, then toJson, and the sorted key list
 * is compared with the one in the test. The last two expectations feed incomplete or wrongly typed
 * objects and want no record at all.
 */
#include "model/LauncherRecords.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

// Text that does not parse yields an empty object instead of an error, so a typo in a literal
// shows up only in the caller's expectations.
QJsonObject object(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

// EXPECT_TRUE does not stop the function, so the empty case returns before the dereference; the
// empty list then fails the caller's comparison as well.
template<typename T> QStringList keysAfterRoundTrip(const char* text)
{
    auto record = T::fromJson(object(text));
    EXPECT_TRUE(record.has_value()) << text;
    if (!record)
        return {};
    // The record is engaged here, so a second parse that returns nothing also counts as unequal.
    EXPECT_EQ(T::fromJson(record->toJson()), record);
    auto keys = record->toJson().keys();
    keys.sort();
    return keys;
}

// The exact keys of the stored records; unknown keys are read past and not written back.
TEST(StoredRecordsJson, KeepTheirExactKeys)
{
    EXPECT_EQ(keysAfterRoundTrip<QuicklyLaunchFolder>(R"({"id":"f","name":"F","itemIDs":["a","b"],"x":1})"),
        (QStringList { u"id"_s, u"itemIDs"_s, u"name"_s }));
    EXPECT_EQ(
        keysAfterRoundTrip<CustomWebLauncher>(R"({"id":"w","name":"W","url":"https://e.org","glyph":"G"})"),
        (QStringList { u"glyph"_s, u"id"_s, u"name"_s, u"url"_s }));
    EXPECT_EQ(keysAfterRoundTrip<CustomNewWindowLauncher>(
                  R"({"id":"n","name":"N","applicationPath":"/a","bundleIdentifier":"b","method":"m",
                      "appleScriptCommand":"c","accessibilityMenuItemTitles":["File","New"],"customApplicationCommand":"x y"})"),
        (QStringList { u"accessibilityMenuItemTitles"_s, u"appleScriptCommand"_s, u"applicationPath"_s,
            u"bundleIdentifier"_s, u"customApplicationCommand"_s, u"id"_s, u"method"_s, u"name"_s }));
    EXPECT_EQ(
        keysAfterRoundTrip<StartFavorite>(
            R"({"id":"s","name":"S","kind":"app","value":"v","bundleIdentifier":"b","parentID":"p","order":3})"),
        (QStringList {
            u"bundleIdentifier"_s, u"id"_s, u"kind"_s, u"name"_s, u"order"_s, u"parentID"_s, u"value"_s }));
    // A null order is read as absent, and absent optional fields are left out of the output, not
    // written as null.
    EXPECT_EQ(
        keysAfterRoundTrip<StartFavorite>(R"({"id":"s","name":"S","kind":"app","value":"v","order":null})"),
        (QStringList { u"id"_s, u"kind"_s, u"name"_s, u"value"_s }));
    EXPECT_FALSE(CustomNewWindowLauncher::fromJson(object(
        R"({"id":"n","name":"N","applicationPath":"/a","bundleIdentifier":"b","method":"m","appleScriptCommand":"c"})")));
    // One element that is not a string refuses the whole folder; it is not dropped from the list.
    EXPECT_FALSE(QuicklyLaunchFolder::fromJson(object(R"({"id":"f","name":"F","itemIDs":[1]})")));
}

} // namespace
} // namespace deze::test
