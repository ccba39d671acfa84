/*
 * Exercises the reading of stored JSON records at two levels. The plain tests hand JSON straight
 * to the decoders and look at the value, the error or the list of problems that comes back. The
 * StoredListTest cases put similar damage into the simulated user defaults and then ask the model
 * what it loaded, what it reported and what a save writes. Their order matters: the stored value
 * goes into the domain before the first call of model(), because that call creates the model.
 * Between the two levels runs one rule: a damaged part costs as little as possible, and the stored
 * original survives until the user changes that setting.
 */
#include "ModelFixture.h"
#include "model/StartMenuSavedCommand.h"

#include <QJsonDocument>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace deze;
using namespace Qt::Literals::StringLiterals;

namespace {

// Text that does not parse gives a null document and so an empty object, not an error. A typing
// slip in a literal therefore shows up as a record with missing keys.
QJsonValue json(const char* text)
{
    auto document = QJsonDocument::fromJson(QByteArray(text));
    if (document.isArray())
        return document.array();
    return document.object();
}

TEST(RecordsTest, StartFavoriteOptionalKeys)
{
    auto favorite
        = StartFavorite::fromJson(json(R"({"id":"a","name":"A","kind":"app","value":"v","order":null})"));
    // A null order counts as absent: the optional stays empty, and writing the record leaves the
    // key out instead of storing null again.
    ASSERT_TRUE(favorite.has_value());
    EXPECT_FALSE(favorite->order.has_value());
    EXPECT_FALSE(favorite->toJson().contains(u"order"_s));
    // Older versions wrote whole numbers as doubles.
    favorite = StartFavorite::fromJson(
        json(R"({"id":"a","name":"A","kind":"app","value":"v","order":3.0,"x":1})"));
    // The double 3.0 is accepted because it is whole, and the unknown key "x" does not make the
    // record fail. Writing the result and reading it again must give an equal record.
    ASSERT_TRUE(favorite.has_value());
    EXPECT_EQ(favorite->order, 3);
    EXPECT_EQ(StartFavorite::fromJson(favorite->toJson()), favorite);
}

// The name becomes the suffix of the test's name, so it may hold only characters that are valid
// there. The key is the one the error must point to, and is empty where the failure concerns the
// record as a whole.
struct BadRecord {
    const char* name;
    const char* text;
    RecordError error;
    const char* key;
};

class BadLauncherTest : public ::testing::TestWithParam<BadRecord> { };

TEST_P(BadLauncherTest, IsRejectedWithItsReason)
{
    const auto& c = GetParam();
    auto launcher = CustomNewWindowLauncher::fromJson(json(c.text));
    // This has to end the test on failure, since error() may be asked only of a result that holds
    // no value.
    ASSERT_FALSE(launcher.has_value());
    EXPECT_EQ(launcher.error().error, c.error);
    EXPECT_EQ(launcher.error().key, QString::fromLatin1(c.key));
    EXPECT_FALSE(launcher.error().describe().isEmpty());
}

// A null counts as a missing key and not as a wrong type, as NullName shows; that record lacks
// later keys too, yet the error names "name". In TitleNotAString a single number among the titles
// rejects the launcher, and the error carries the key of the list, not the position within it.
INSTANTIATE_TEST_SUITE_P(Table, BadLauncherTest,
    ::testing::Values(
        BadRecord { "MissingTitles",
            R"({"id":"1","name":"n","applicationPath":"/a","bundleIdentifier":"b","method":"m","appleScriptCommand":""})",
            RecordError::MissingKey, "accessibilityMenuItemTitles" },
        BadRecord { "TitleNotAString",
            R"({"id":"1","name":"n","applicationPath":"/a","bundleIdentifier":"b","method":"m","appleScriptCommand":"",)"
            R"("accessibilityMenuItemTitles":["New",3]})",
            RecordError::WrongType, "accessibilityMenuItemTitles" },
        BadRecord { "NullName", R"({"id":"1","name":null})", RecordError::MissingKey, "name" },
        BadRecord { "NotAnObject", R"([1,2])", RecordError::NotAnObject, "" }),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RecordsTest, ListsAreReadRecordByRecordFromEveryStoredForm)
{
    // Two of the four elements are good, "f" and "h"; an empty itemIDs list is valid. The second
    // lacks its name and the third is no object, which makes two problems. The same list is then
    // given as bytes, as text and as an already parsed variant list, and all three must decode
    // alike.
    const char* text
        = R"([{"id":"f","name":"F","itemIDs":["a"]},{"id":"g"},7,{"id":"h","name":"H","itemIDs":[]}])";
    for (const QVariant& stored : { QVariant(QByteArray(text)), QVariant(QString::fromLatin1(text)),
             QVariant(QJsonDocument::fromJson(text).toVariant()) }) {
        auto decoded = decodeRecords<QuicklyLaunchFolder>(stored, u"quicklyLaunchFolders"_s);
        EXPECT_FALSE(decoded.complete);
        ASSERT_EQ(decoded.records.size(), 2);
        EXPECT_EQ(decoded.records[1].id, u"h"_s);
        ASSERT_EQ(decoded.problems.size(), 2);
        // Problems count records from one and by their place in the stored list, so the faulty "g"
        // is record 2 although only one record was accepted before it.
        EXPECT_TRUE(decoded.problems[0].contains(u"record 2"_s));
    }
    // Here no list can be found at all: bytes that are not JSON, an object where an array is
    // needed, and a plain number. The value as a whole then gives one problem, instead of one for
    // each record.
    for (const QVariant& garbage : { QVariant(QByteArray("{not json")), QVariant(QByteArray(R"({"id":"f"})")),
             QVariant(qlonglong(4)) }) {
        auto decoded = decodeRecords<QuicklyLaunchFolder>(garbage, u"quicklyLaunchFolders"_s);
        EXPECT_FALSE(decoded.complete);
        EXPECT_TRUE(decoded.records.isEmpty());
        EXPECT_EQ(decoded.problems.size(), 1);
    }
}

TEST(RecordsTest, SavedCommandsNestAndRejectBadIdentifiers)
{
    // The child is a full command inside the parent's list, so the comparison after the round trip
    // covers the nested level too. Fields not named here keep their default values.
    StartMenuSavedCommand submenu { .id = QUuid::createUuid(),
        .name = u"Finder Options"_s,
        .type = u"Submenu"_s,
        .glyph = u"folder.badge.gearshape"_s,
        .children = QList<StartMenuSavedCommand> { { .id = QUuid::createUuid(),
            .name = u"Show"_s,
            .type = u"Terminal Command / Shell Script"_s,
            .value = u"ls"_s,
            .shortcutModifiers = 9 } } };
    auto back = StartMenuSavedCommand::fromJson(submenu.toJson());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, submenu);
    EXPECT_EQ(submenu.toJson().value(u"id"_s).toString(), submenu.idString());
    // Each value here is a string, but "nope" cannot be read as a UUID. The command is refused
    // with the key "id" instead of being given a fresh identifier.
    auto bad = StartMenuSavedCommand::fromJson(json(R"({"id":"nope","name":"n","type":"t","value":""})"));
    ASSERT_FALSE(bad.has_value());
    EXPECT_EQ(bad.error().key, u"id"_s);
}

TEST(RecordsTest, AnimationTuningFromOlderVersionsTakesBuiltInValues)
{
    // The record holds one key. Its fadePower of 4 is used, and the fields it lacks are filled in,
    // here travel with "Left" and menuTravel with 16, while the table still counts as complete:
    // absent keys are no problem, unlike values of the wrong type.
    auto decoded = decodeAnimationTuningTable(QByteArray(R"({"Scale + Fade":{"fadePower":4}})"), u"t"_s);
    ASSERT_TRUE(decoded.complete);
    const auto& tuning = decoded.table.value(u"Scale + Fade"_s);
    EXPECT_DOUBLE_EQ(tuning.fadePower, 4);
    EXPECT_EQ(tuning.travel, u"Left"_s);
    EXPECT_DOUBLE_EQ(tuning.menuTravel, 16);
    // The table is an object keyed by animation type, so even an empty array is the wrong form and
    // is reported once.
    auto array = decodeAnimationTuningTable(QByteArray("[]"), u"t"_s);
    EXPECT_FALSE(array.complete);
    EXPECT_TRUE(array.table.isEmpty());
    EXPECT_EQ(array.problems.size(), 1);
}

// One record of the wrong form costs only its own type; the others load as stored.
TEST(RecordsTest, AnUnreadableTuningRecordIsDroppedAlone)
{
    // Two kinds of damage stand around one good record: "Linear Fade" is an object with a number
    // as its anchor, and "Ease Fade" is no object at all. Each gives one problem and only "Slide
    // Only" remains.
    auto decoded = decodeAnimationTuningTable(
        QByteArray(R"({"Linear Fade":{"anchor":5},"Slide Only":{"taskbarTravel":40},"Ease Fade":7})"),
        u"animationTypeTuning"_s);
    EXPECT_FALSE(decoded.complete);
    EXPECT_EQ(decoded.table.keys(), QStringList { u"Slide Only"_s });
    EXPECT_DOUBLE_EQ(decoded.table.value(u"Slide Only"_s).taskbarTravel, 40);
    ASSERT_EQ(decoded.problems.size(), 2);
    // The order of the problems is left open, so the name is looked for in both places and below
    // in the joined text.
    EXPECT_TRUE(decoded.problems[0].contains(u"Ease Fade"_s) || decoded.problems[1].contains(u"Ease Fade"_s));
    EXPECT_TRUE(decoded.problems.join(u' ').contains(u"Linear Fade"_s));
}

TEST(RecordsTest, MagnificationOptionsAreStrict)
{
    // Without any text the built-in options apply, and the same fallback serves for text that
    // cannot be read completely.
    EXPECT_EQ(MagnificationOptions::fromText({}), MagnificationOptions::builtIn());
    const QString text = uR"({"swell":{"amount":40,"width":85,"rate":30,"duration":100},)"
                         uR"("zoom":{"amount":30,"width":5,"rate":30,"duration":200}})"_s;
    EXPECT_DOUBLE_EQ(MagnificationOptions::fromText(text).swell.amount, 40);
    // One profile unreadable: no partial use.
    const QString partial
        = uR"({"swell":{"amount":40,"width":85,"rate":30,"duration":100},"zoom":{"amount":"30"}})"_s;
    // The swell profile is valid by itself, but zoom has its amount as the text "30" and lacks
    // other keys. Taking swell alone would mix stored and built-in profiles, so both fall back
    // together.
    EXPECT_EQ(MagnificationOptions::fromText(partial), MagnificationOptions::builtIn());
    MagnificationOptions options;
    // JSON has no form for infinity, so toText() returns no value instead of writing a text that
    // could not be read back.
    options.zoom.rate = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(options.toText().has_value());
    EXPECT_EQ(MagnificationOptions::fromText(*MagnificationOptions().toText()), MagnificationOptions());
}

TEST(RecordsTest, ColorAppearanceRequiresItsSixKeys)
{
    DezeColorAppearance appearance { .activeColor = u"Default"_s,
        .inactiveColor = u"Custom:#112233"_s,
        .activeOpacity = 0.1,
        .inactiveOpacity = 0.2,
        .tabOpacity = 0.5,
        .taskbarImageTransparency = 0.5,
        .glass = true };
    // The grayscale key is not set above. It is left out of the JSON, and its absence must not
    // stop the record from being read back as equal.
    auto back = DezeColorAppearance::fromJson(appearance.toJson());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, appearance);
    EXPECT_FALSE(appearance.toJson().contains(u"startImageGrayscale"_s));
    // One colour alone is refused, not completed with built-in values as a tuning record would be.
    EXPECT_FALSE(DezeColorAppearance::fromJson(json(R"({"activeColor":"Default"})")).has_value());
}

class StoredListTest : public test::ModelFixture { };

// A stored list with a bad record loses only that record, the user hears of it, and the next
// save writes the stored list back as it was until the user changes the list.
TEST_F(StoredListTest, BadRecordIsSkippedAndTheStoredListIsNeverOverwritten)
{
    // The middle record has an id and nothing else. It stands between two good ones to show that
    // reading goes on after a failure and that the order of the rest is kept.
    const QByteArray stored
        = R"([{"id":"path:/a","name":"A","kind":"path","value":"/a"},{"id":"broken"},{"id":"path:/b","name":"B","kind":"path","value":"/b"}])";
    ASSERT_TRUE(domain().setValue(u"startFavorites"_s, stored).has_value());
    ASSERT_EQ(model().startFavorites().size(), 2);
    EXPECT_EQ(model().startFavorites()[1].id, u"path:/b"_s);
    ASSERT_EQ(model().startupIssues().size(), 1);
    EXPECT_TRUE(model().startupIssues().front().contains(u"startFavorites"_s));
    EXPECT_TRUE(model().keepsStoredValue(SettingId::startFavorites));

    // Changing an unrelated setting and saving everything is the ordinary way a shortened list
    // could replace the stored one. Both the saved value and the settings dictionary must still
    // hold the original bytes, broken record included.
    model().set(setting::barOpacity, 0.5);
    model().saveAllSettings();
    EXPECT_EQ(domain().stored().value(u"startFavorites"_s), QVariant(stored));
    EXPECT_EQ(model().settingsDictionary().value(u"startFavorites"_s), QVariant(stored));

    auto favorites = model().startFavorites();
    favorites.removeFirst();
    // A changed list releases the kept value. From here on the save writes the model's own list,
    // which now holds just "/b", and the broken record is gone from the store.
    model().set(setting::startFavorites, favorites);
    model().saveAllSettings();
    EXPECT_FALSE(model().keepsStoredValue(SettingId::startFavorites));
    EXPECT_EQ(
        decodeRecords<StartFavorite>(domain().stored().value(u"startFavorites"_s), {}).records, favorites);
}

TEST_F(StoredListTest, UnreadableListStartsFromItsDefaultAndIsKept)
{
    // The two values fail in different ways: bytes that are not JSON, and a text that is no list.
    // Each setting falls back to its own default, ten favorites for one and an empty list for the
    // other, with one issue each.
    ASSERT_TRUE(domain().setValue(u"startFavorites"_s, QByteArray("\x01garbage")).has_value());
    ASSERT_TRUE(domain().setValue(u"customWebLaunchers"_s, u"not a list"_s).has_value());
    EXPECT_EQ(model().startFavorites(), StartFavorite::defaultFavorites());
    EXPECT_EQ(model().startFavorites().size(), 10);
    EXPECT_TRUE(model().customWebLaunchers().isEmpty());
    EXPECT_EQ(model().startupIssues().size(), 2);
    // Both ways of saving are run, since either of them could write the defaults over the values
    // the user still has on disk.
    model().saveQuicklyLaunchSettings();
    model().saveAllSettings();
    EXPECT_EQ(domain().stored().value(u"startFavorites"_s), QVariant(QByteArray("\x01garbage")));
    EXPECT_EQ(domain().stored().value(u"customWebLaunchers"_s), QVariant(u"not a list"_s));
}

TEST_F(StoredListTest, EmptyListStaysEmpty)
{
    ASSERT_TRUE(domain().setValue(u"startFavorites"_s, QByteArray("[]")).has_value());
    // An empty list is a valid choice of the user. It must not be taken for a missing or
    // unreadable one, which would bring the ten default favorites back.
    EXPECT_TRUE(model().startFavorites().isEmpty());
    EXPECT_TRUE(model().startupIssues().isEmpty());
}

TEST_F(StoredListTest, UnreadableTuningTableIsKept)
{
    const QByteArray stored = R"({"Linear Fade":{"anchor":5}})";
    ASSERT_TRUE(domain().setValue(u"animationTypeTuning"_s, stored).has_value());
    // The only record is bad, so the model's table is empty. Saving that would erase the stored
    // record, hence the same rule of keeping the original holds for tables as for lists.
    EXPECT_TRUE(model().animationTypeTuning().isEmpty());
    EXPECT_EQ(model().startupIssues().size(), 1);
    model().saveAllSettings();
    EXPECT_EQ(domain().stored().value(u"animationTypeTuning"_s), QVariant(stored));
}

// A bad record among good ones: the good ones load, one report names the bad one, and the next
// edit of another type keeps every good record.
TEST_F(StoredListTest, ABadTuningRecordLosesNoOtherType)
{
    const QByteArray stored = R"({"Linear Fade":{"anchor":5},"Slide Only":{"taskbarTravel":40}})";
    ASSERT_TRUE(domain().setValue(u"animationTypeTuning"_s, stored).has_value());
    ASSERT_EQ(model().animationTypeTuning().keys(), QStringList { u"Slide Only"_s });
    ASSERT_EQ(model().startupIssues().size(), 1);
    model().saveAllSettings();
    EXPECT_EQ(domain().stored().value(u"animationTypeTuning"_s), QVariant(stored));

    // set() replaces the table as a whole, so the edit starts from a copy of what the model holds.
    // A table with just "Ease Fade" in it would drop "Slide Only".
    AnimationTuningTable edited = model().animationTypeTuning();
    AnimationTuning ease = AnimationTuning::builtIn(u"Ease Fade"_s);
    ease.fadePower = 5;
    edited.insert(u"Ease Fade"_s, ease);
    model().set(setting::animationTypeTuning, edited);
    model().saveAllSettings();
    auto written = decodeAnimationTuningTable(domain().stored().value(u"animationTypeTuning"_s), u"t"_s);
    // After the edit the table is written from the model: "Linear Fade" with its unreadable anchor
    // is gone, and what remains decodes without a problem.
    ASSERT_TRUE(written.complete);
    EXPECT_EQ(written.table.keys(), (QStringList { u"Ease Fade"_s, u"Slide Only"_s }));
    EXPECT_DOUBLE_EQ(written.table.value(u"Slide Only"_s).taskbarTravel, 40);
}

} // namespace
