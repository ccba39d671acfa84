/*
 * Checks the settings by walking the table that describes them, so a new entry is covered by the
 * general tests without a test of its own. Every kind has one stored type; the round trip applies
 * a sample to each setting, saves, reopens the file and compares both the value and its type.
 * Further tests cover wrong and absent values, edits made to the file from outside, and the
 * settings that are written only under their own key. The parameterised tables at the end store
 * one raw value or one older set of keys, create the model and compare the form it then holds.
 * Throughout, a reference from open() or model() is valid only until the model is created anew.
 */
#include "ModelFixture.h"

#include "platform/PropertyList.h"

#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <limits>

using namespace deze;
using namespace Qt::Literals::StringLiterals;

namespace {

// Two pairs of kinds share a form: sets are stored as lists, and dictionaries as maps. Integers
// are 64-bit in the store, and records are JSON kept as bytes.
int storedTypeOf(SettingKind kind)
{
    switch (kind) {
    case SettingKind::Bool:
        return QMetaType::Bool;
    case SettingKind::Int:
        return QMetaType::LongLong;
    case SettingKind::Double:
        return QMetaType::Double;
    case SettingKind::String:
        return QMetaType::QString;
    case SettingKind::List:
    case SettingKind::Set:
        return QMetaType::QVariantList;
    case SettingKind::Map:
    case SettingKind::Dictionary:
        return QMetaType::QVariantMap;
    case SettingKind::Records:
        return QMetaType::QByteArray;
    }
    // The switch has no default branch so that a compiler can warn when a kind is added. A kind
    // without a case ends here and fails the type check of the round trip.
    return QMetaType::UnknownType;
}

// The samples must pass the strict record readers, so each has the required keys of its type. A
// records setting that is not named here gets empty bytes, so a new one needs its sample added.
QByteArray sampleRecords(QLatin1StringView key)
{
    if (key == "startFavorites"_L1)
        return R"([{"id":"path:/tmp","name":"Tmp","kind":"path","value":"/tmp","order":2}])";
    if (key == "quicklyLaunchFolders"_L1)
        return R"([{"id":"folder:1","name":"Work","itemIDs":["safari","web:1"]}])";
    if (key == "customWebLaunchers"_L1)
        return R"([{"id":"web:1","name":"News","url":"https://example.org","glyph":"globe"}])";
    if (key == "customNewWindowLaunchers"_L1)
        return R"([{"id":"nw:1","name":"Term","applicationPath":"/usr/bin/xterm","bundleIdentifier":"xterm",)"
               R"("method":"Targeted Command-N","appleScriptCommand":"","accessibilityMenuItemTitles":["New"]}])";
    // Tuning is stored as an object keyed by animation type, not as a list. Building it from the
    // built-in values keeps the sample complete when a field is added.
    if (key == "animationTypeTuning"_L1)
        return QJsonDocument(
            QJsonObject { { u"Scale + Fade"_s, AnimationTuning::builtIn(u"Scale + Fade"_s).toJson() } })
            .toJson(QJsonDocument::Compact);
    return {};
}

// Values of the setting's type that differ from its default, in its stored form.
QList<QVariant> samplesFor(const SettingInfo& info, const QVariant& defaultForm)
{
    switch (info.kind) {
    case SettingKind::Bool:
        return { !defaultForm.toBool() };
    case SettingKind::Int:
        // One step each way, because the default may lie at a limit: a step beyond it would be
        // clamped back to the default and count as no change.
        return { defaultForm.toLongLong() + 1, defaultForm.toLongLong() - 1 };
    case SettingKind::Double:
        // With a range from 0 to 1 and a default of 1.0, the first sample 1.25 is clamped back to
        // 1.0, and the second, 0.75, is the one that makes a difference.
        return { defaultForm.toDouble() + 0.25, defaultForm.toDouble() - 0.25, defaultForm.toDouble() / 2 };
    case SettingKind::String:
        return { QVariant(u"Sample Text"_s), QVariant(QString(defaultForm.toString() + u"x"_s)) };
    case SettingKind::List:
    case SettingKind::Set:
        // The items are out of order on purpose. A set may come back sorted, so callers compare
        // with what the model holds and not with this sample.
        return { QVariantList { u"b-sample"_s, u"a-sample"_s } };
    case SettingKind::Map:
    case SettingKind::Dictionary:
        // The value is a valid custom colour, because a map of colours drops entries that it
        // cannot read as one.
        return { QVariantMap { { u"com.example.app"_s, u"Custom:#112233"_s } } };
    case SettingKind::Records:
        return { sampleRecords(info.key) };
    }
    return {};
}

class SettingsTableTest : public test::FileModelFixture { };

// Every setting of the table, given a value of its type, survives a real preferences file with
// that type, and a wrong-typed or absent value reads as the default.
TEST_F(SettingsTableTest, EverySettingRoundTripsThroughThePreferencesFile)
{
    AppModel& first = open();
    std::map<SettingId, QVariant> expected;
    for (const auto& info : settingTable) {
        SCOPED_TRACE(info.key.data());
        const QVariant defaultForm = AppModel::defaultStoredForm(info.id);
        // The default must already have the type of its kind. The samples are derived from it, and
        // a wrong type here would make the later comparisons meaningless.
        ASSERT_EQ(defaultForm.typeId(), storedTypeOf(info.kind));
        bool changed = false;
        for (const auto& sample : samplesFor(info, defaultForm)) {
            // Acceptance alone proves little, as a value may be clamped to the default on its way
            // in. The sample counts only if the stored form differs afterwards; otherwise the next
            // one is tried.
            if (first.applyStoredForm(info.id, sample) && first.storedForm(info.id) != defaultForm) {
                changed = true;
                break;
            }
        }
        // Texts limited to a set of values may refuse both samples; everything else must take one.
        if (info.kind != SettingKind::String) {
            EXPECT_TRUE(changed);
        }
        // saveAllSettings() passes over these settings, so without their own write the file would
        // lack the key and the check after reopening would fail.
        if (!isWrittenBySaveAll(info.writer))
            first.persist(info.id);
        // Taken from the model after clamping and sorting, not from the sample, and copied now
        // because reopen() destroys the model behind "first".
        expected[info.id] = first.storedForm(info.id);
    }
    first.saveAllSettings();

    AppModel& second = reopen();
    EXPECT_TRUE(second.startupIssues().isEmpty()) << second.startupIssues().join(u'\n').toStdString();
    for (const auto& info : settingTable) {
        SCOPED_TRACE(info.key.data());
        const auto stored = domain().value(QString(info.key));
        ASSERT_TRUE(stored.has_value());
        // The model forgives some types, such as a whole integer for a double, so a value could
        // read correctly although it was stored with the wrong type. The type in the file is
        // therefore checked by itself.
        EXPECT_EQ(stored->typeId(), storedTypeOf(info.kind));
        EXPECT_EQ(second.storedForm(info.id), expected[info.id]);
    }
}

TEST_F(SettingsTableTest, WrongTypedAndAbsentValuesReadAsTheDefault)
{
    for (const auto& info : settingTable) {
        // A boolean is the wrong type for every kind except Bool, which gets a text instead. That
        // way one line covers the complete table, and "yes" must not be read as true.
        const QVariant wrong = info.kind == SettingKind::Bool ? QVariant(u"yes"_s) : QVariant(true);
        ASSERT_TRUE(domain().setValue(QString(info.key), wrong).has_value());
    }
    // The values have to be on disk before reopen() replaces the defaults object and reads the
    // file again.
    ASSERT_TRUE(domain().synchronize().has_value());
    AppModel& withWrongTypes = reopen();
    for (const auto& info : settingTable) {
        SCOPED_TRACE(info.key.data());
        EXPECT_EQ(withWrongTypes.storedForm(info.id), AppModel::defaultStoredForm(info.id));
    }

    // With the domain removed, the second half tests absence in place of a wrong type. The model
    // above is closed by the next reopen(), so its reference ends there.
    ASSERT_TRUE(domain().removePersistentDomain().has_value());
    AppModel& empty = reopen();
    for (const auto& info : settingTable) {
        SCOPED_TRACE(info.key.data());
        if (info.id == SettingId::defaultAppColors)
            continue; // seeded with the built-in colours on a first start
        EXPECT_EQ(empty.storedForm(info.id), AppModel::defaultStoredForm(info.id));
    }
}

// The settings that joined the table from straight reads of the user defaults keep the stored
// files as they were: save-all, the settings dictionary and restore-defaults leave them out, and
// their setter writes their own key.
TEST_F(SettingsTableTest, OwnKeyOnlySettingsStayOutOfSaveAllAndTheDictionary)
{
    AppModel& opened = open();
    opened.saveAllSettings();
    const QVariantMap dictionary = opened.settingsDictionary();
    for (const auto& info : settingTable) {
        if (info.writer != SettingWriter::OwnKeyOnly || info.id == SettingId::notificationBadgeColor)
            continue; // the badge colour is written by its migration on every start
        SCOPED_TRACE(info.key.data());
        EXPECT_FALSE(domain().contains(QString(info.key)));
        EXPECT_FALSE(dictionary.contains(QString(info.key)));
    }
    EXPECT_TRUE(opened.set(setting::tiltIconsEnabled, true));
    // The value is visible in the domain right after the setter, with no save of all settings in
    // between.
    EXPECT_EQ(domain().value(u"tiltIconsEnabled"_s), QVariant(true));
    opened.applySettingsDictionary({ { u"tiltIconsDegrees"_s, 30.0 } });
    EXPECT_EQ(opened.tiltIconsDegrees(), 10.0);
    opened.restoreDefaultSettings();
    EXPECT_TRUE(opened.tiltIconsEnabled());
}

// An edit of the preferences file while the program runs reaches the settings by the next save,
// is announced, and stays; a setting changed in both places keeps the program's value, and the
// user hears where the outside version was kept.
TEST_F(SettingsTableTest, AnOutsideEditReachesTheSettingsAndAClashIsReported)
{
    AppModel& opened = open();
    // Saving first gives the file a known state. The outside edit and the program's edits below
    // are both changes against it, and the signals are connected afterwards so that only later
    // ones are counted.
    opened.saveAllSettings();
    QStringList issues;
    QObject::connect(&opened, &AppModel::runtimeIssue, [&](const QString& message) { issues << message; });
    std::vector<SettingId> announced;
    QObject::connect(&opened, &AppModel::settingChanged, [&](SettingId id) { announced.push_back(id); });

    const QString file = defaults->fileFor(QString::fromLatin1(build::bundleIdentifier));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QVariantMap outside = platform::PropertyList::parse(in.readAll())->toMap();
    in.close();
    // Three settings cover the three cases: activeHighlightOpacity changes only in the file,
    // tabColorOpacity in both places (0.75 outside, 0.9 in the program), and
    // inactiveHighlightOpacity only in the program.
    outside.insert(u"activeHighlightOpacity"_s, 0.25);
    outside.insert(u"tabColorOpacity"_s, 0.75);
    // The new content is written beside the file and then takes its name, as many editors do, so
    // the program meets a different file at the same path. QFile::rename() does not replace an
    // existing file, which is why the old one is removed first.
    QFile edited(file + u"~"_s);
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write(*platform::PropertyList::serialize(outside, platform::PropertyList::Format::Xml));
    edited.close();
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::rename(edited.fileName(), file));

    EXPECT_TRUE(opened.set(setting::tabColorOpacity, 0.9));
    EXPECT_TRUE(opened.set(setting::inactiveHighlightOpacity, 0.05));
    // The pending write is the point at which the outside version is merged. Afterwards the model
    // itself must hold 0.25, not only the file.
    opened.flushPendingWrites();
    EXPECT_EQ(opened.activeHighlightOpacity(), 0.25);
    EXPECT_EQ(opened.tabColorOpacity(), 0.9);
    EXPECT_NE(std::ranges::find(announced, SettingId::activeHighlightOpacity), announced.end());
    // Exactly one report: a change made on one side only is merged silently, and just the clash on
    // tabColorOpacity is worth telling. The message names the setting and the path of the copy,
    // which begins with the file's own name.
    ASSERT_EQ(issues.size(), 1);
    EXPECT_TRUE(issues[0].contains(u"tabColorOpacity"_s)) << issues[0].toStdString();
    EXPECT_TRUE(issues[0].contains(file + u".outside-"_s)) << issues[0].toStdString();

    // Reading from disk again shows that the merged result was written, with the outside value and
    // both of the program's values side by side.
    AppModel& again = reopen();
    EXPECT_EQ(again.activeHighlightOpacity(), 0.25);
    EXPECT_EQ(again.tabColorOpacity(), 0.9);
    EXPECT_EQ(again.inactiveHighlightOpacity(), 0.05);
}

TEST_F(SettingsTableTest, KeysAreUniqueAndFindTheirSetting)
{
    for (const auto& info : settingTable) {
        SCOPED_TRACE(info.key.data());
        // This also proves that keys are unique: if two settings shared one, the lookup would
        // return the same id for both and the comparison would fail for one of them.
        auto found = settingForKey(QString(info.key));
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, info.id);
    }
    EXPECT_FALSE(settingForKey(u"noSuchSetting").has_value());
    // In these three the identifier and the stored key differ. The key is what existing files
    // contain, so renaming an identifier must leave it alone.
    EXPECT_EQ(settingInfo(SettingId::blacklist).key, "taskbarBlacklist"_L1);
    EXPECT_EQ(settingInfo(SettingId::customQuicklyLaunchPaths).key, "customQuickLaunchPaths"_L1);
    EXPECT_EQ(settingInfo(SettingId::quicklyLaunchChrome).key, "quickLaunchChrome"_L1);
}

// Stored value → the value the model holds, in stored form.
struct ReadCase {
    const char* key;
    QVariant stored;
    QVariant expected;
};

// WithParamInterface adds the parameter to a fixture that has a base class already, where
// TestWithParam would bring in a second test base.
class ClampAndMigrationTest : public test::ModelFixture, public ::testing::WithParamInterface<ReadCase> { };

TEST_P(ClampAndMigrationTest, StoredValueIsReadNormalised)
{
    const auto& c = GetParam();
    // Stored before the first call of model(), so the value takes the path of a start and not that
    // of a setter.
    ASSERT_TRUE(domain().setValue(QString::fromLatin1(c.key), c.stored).has_value());
    const auto id = settingForKey(QString::fromLatin1(c.key));
    ASSERT_TRUE(id.has_value());
    // The comparison is made in stored form, so one test body serves numbers, texts, lists and
    // maps alike.
    EXPECT_EQ(model().storedForm(*id), c.expected);
}

// Gives the list as strings inside a variant list, the form in which the store holds lists and
// sets.
QVariant strings(std::initializer_list<const char*> values)
{
    QVariantList out;
    for (const char* v : values)
        out.append(QString::fromUtf8(v));
    return out;
}

// Finite numbers outside a range go to the nearest limit: 5000 becomes 1024. Infinity and NaN are
// replaced instead, so piVoThumbnailSize reads 128 for both. A delay of 250.0 is whole and becomes
// 250, while 250.5 is not rounded and gives 400. A number among the texts of taskOrder empties the
// list, but an overlong text is dropped alone. The blacklist comes back sorted without regard to
// case, and recentWindowIDs keeps its first eight. An unknown taskbarLocation is kept as it is,
// unless it is far too long.
INSTANTIATE_TEST_SUITE_P(Table, ClampAndMigrationTest,
    ::testing::Values(ReadCase { "maximumCachedAppIcons", qlonglong(5000), qlonglong(1024) },
        ReadCase { "maximumCachedAppIcons", qlonglong(0), qlonglong(1) },
        ReadCase { "expertConserveCPUHideMinutes", qlonglong(0), qlonglong(1) },
        ReadCase { "expertConserveCPUHideMinutes", qlonglong(9999), qlonglong(1440) },
        ReadCase { "scaleFadeTaskbarShrink", 0.9, 0.5 }, ReadCase { "scaleFadePower", 0.1, 0.25 },
        ReadCase { "scaleFadeMenuInset", -3.0, 0.0 }, ReadCase { "activeHighlightOpacity", 1.5, 1.0 },
        ReadCase { "taskbarImageTransparency", -0.5, 0.0 },
        ReadCase { "machineSpeedLevel", qlonglong(7), qlonglong(2) },
        ReadCase { "autoHideDelayMS", 250.0, qlonglong(250) },
        ReadCase { "autoHideDelayMS", 250.5, qlonglong(400) }, ReadCase { "barOpacity", qlonglong(1), 1.0 },
        ReadCase { "activeHighlightColor", u"#aabbcc"_s, u"Custom:#AABBCC"_s },
        ReadCase { "activeHighlightColor", u"Blue"_s, u"Default"_s },
        ReadCase { "inactiveHighlightColor", u"Custom:#12345"_s, u"Default"_s },
        ReadCase { "lightModeTextColor", u" Custom:#abcdef "_s, u"#ABCDEF"_s },
        ReadCase { "lightModeTextColor", u"black"_s, u"#000000"_s },
        ReadCase { "taskbarLocation", u"top"_s, u"topL"_s },
        ReadCase { "taskbarLocation", u"left"_s, u"leftSide"_s },
        ReadCase { "taskbarLocation", u"right"_s, u"rightSide"_s },
        ReadCase { "taskbarLocation", u"somewhereElse"_s, u"somewhereElse"_s },
        ReadCase { "quickLaunchSafariNewWindowMethod", u"New Chrome Instance"_s, u"AppleScript"_s },
        ReadCase { "quickLaunchChromeNewWindowMethod", u"New Chrome Instance"_s, u"New Chrome Instance"_s },
        ReadCase { "quickLaunchAppleScriptProcess", u"Everything"_s, u"Show Desktop"_s },
        ReadCase { "startIconChoice", u"Sparkles"_s, u"App Icon"_s },
        ReadCase { "startIconChoice", u"𝙤"_s, u"𝙤"_s }, // allowed texts beyond Latin-1
        ReadCase { "scaleFadeTiming", u"Bounce"_s, u"Ease-In-Out"_s },
        ReadCase { "attentionIndicatorPolicy", u"other"_s, u"blacklist"_s },
        ReadCase { "taskbarBlacklist", strings({ "mail", "Finder", "calendar" }),
            strings({ "calendar", "Finder", "mail" }) },
        ReadCase { "recentWindowIDs", strings({ "1", "2", "3", "4", "5", "6", "7", "8", "9", "10" }),
            strings({ "1", "2", "3", "4", "5", "6", "7", "8" }) },
        ReadCase { "taskOrder", strings({ "a" }), strings({ "a" }) },
        ReadCase { "taskOrder", QVariantList { u"a"_s, qlonglong(2) }, QVariantList {} },
        ReadCase { "defaultAppColors",
            QVariantMap { { u"a"_s, u"#abcdef"_s }, { u"b"_s, u"Custom:#xyz123"_s }, { u"c"_s, u"Red"_s } },
            QVariantMap { { u"a"_s, u"Custom:#ABCDEF"_s }, { u"c"_s, u"Red"_s } } },
        // A hand-edited or hostile file: every reader gets a value a screen can show.
        ReadCase { "appContainerIconSize", 1e308, 60.0 }, ReadCase { "workspaceIconSize", 1e308, 42.0 },
        ReadCase { "appContainerImageSize", 1e308, 10000.0 },
        ReadCase { "appContainerImageSize", -1e308, 0.0 },
        ReadCase { "piVoThumbnailSize", std::numeric_limits<double>::infinity(), 128.0 },
        ReadCase { "piVoThumbnailSize", std::numeric_limits<double>::quiet_NaN(), 128.0 },
        ReadCase { "barOpacity", std::numeric_limits<double>::quiet_NaN(), 0.97 },
        ReadCase { "appContainerImageUp", qlonglong(2'000'000'000), qlonglong(1'000'000) },
        ReadCase { "animationDurationMS", qlonglong(-2'000'000'000), qlonglong(-1'000'000) },
        ReadCase { "taskbarLocation", QString(100'000, u'x'), u"topL"_s },
        ReadCase { "taskbarTabLocation", QString(100'000, u'x'), u"Classic"_s },
        ReadCase { "taskOrder", QVariantList { u"a"_s, QString(5000, u'b'), u"c"_s }, strings({ "a", "c" }) },
        ReadCase { "customGroupNames", QVariantMap { { u"g"_s, QString(5000, u'n') }, { u"h"_s, u"Mail"_s } },
            QVariantMap { { u"h"_s, u"Mail"_s } } }),
    // The key with the case's place, as one key has several cases.
    [](const auto& param) { return std::string(param.param.key) + "_" + std::to_string(param.index); });

class WriteClampTest : public test::ModelFixture { };

TEST_F(WriteClampTest, ValuesAreClampedWhereTheyAreWritten)
{
    // The result says whether the held value changed, not whether the argument was accepted. 5000
    // is held as 1024, and 2000 would be clamped to the same 1024, so the second call returns
    // false.
    EXPECT_TRUE(model().set(setting::maximumCachedAppIcons, 5000));
    EXPECT_EQ(model().maximumCachedAppIcons(), 1024);
    EXPECT_FALSE(model().set(setting::maximumCachedAppIcons, 2000)); // the same after the clamp
    model().set(setting::scaleFadePower, 100.0);
    // Three digits are not a full colour, so this becomes "#000000" and is not expanded to six
    // digits.
    model().set(setting::lightModeTextColor, u"#abc"_s);
    model().set(setting::taskbarLocation, u"left"_s);
    // Setters leave the write to a timer on the simulated clock, so time has to pass before the
    // stored values can be compared.
    letWritesSettle();
    EXPECT_EQ(domain().stored().value(u"maximumCachedAppIcons"_s), QVariant(qlonglong(1024)));
    EXPECT_EQ(domain().stored().value(u"scaleFadePower"_s), QVariant(6.0));
    EXPECT_EQ(domain().stored().value(u"lightModeTextColor"_s), QVariant(u"#000000"_s));
    EXPECT_EQ(domain().stored().value(u"taskbarLocation"_s), QVariant(u"leftSide"_s));
}

// Here the stored map is the complete content of the domain, and the key names the one setting
// that is looked at. It need not be among the stored keys: that is the point of a migration.
struct MigrationCase {
    const char* name;
    QVariantMap stored;
    const char* key;
    QVariant expected;
};

class MigrationTest : public test::ModelFixture, public ::testing::WithParamInterface<MigrationCase> { };

TEST_P(MigrationTest, OlderKeysAreRead)
{
    const auto& c = GetParam();
    // Replacing everything makes sure that a key which the case does not list is absent, on which
    // the fallbacks to an older key depend.
    ASSERT_TRUE(domain().replaceDictionary(c.stored).has_value());
    const auto id = settingForKey(QString::fromLatin1(c.key));
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(model().storedForm(*id), c.expected);
}

// An older switch decides only where the newer key is absent or unknown. "Magnify" with the swell
// switch on reads as "Swell", and "Wobble" with it off as "None", while a stored "Zoom" or "None"
// wins over the switch. One older value can feed two settings: the badge style "line" also turns
// notificationBadgeFull on. The last two cases show a migration that runs once: with its marker
// stored, the list stays as it is, so an application the user removed does not come back.
INSTANTIATE_TEST_SUITE_P(Table, MigrationTest,
    ::testing::Values(MigrationCase { "GroupingSwitchOff", { { u"groupTabsEnabled"_s, false } },
                          "groupingMode", u"never"_s },
        MigrationCase {
            "GroupingSwitchOn", { { u"groupTabsEnabled"_s, true } }, "groupingMode", u"always"_s },
        MigrationCase { "GroupingModeWins",
            { { u"groupTabsEnabled"_s, false }, { u"groupingMode"_s, u"asNeeded"_s } }, "groupingMode",
            u"asNeeded"_s },
        MigrationCase { "BadgesSwitchedOff", { { u"notificationIndicatorsEnabled"_s, false } },
            "notificationBadgeStyle", u"none"_s },
        MigrationCase { "FullBadgeStyle", { { u"notificationBadgeStyle"_s, u"full"_s } },
            "notificationBadgeStyle", u"dot"_s },
        MigrationCase { "FullBadgeStyleTurnsFullOn", { { u"notificationBadgeStyle"_s, u"line"_s } },
            "notificationBadgeFull", true },
        MigrationCase {
            "SwellSwitch", { { u"taskbarSwellEnabled"_s, true } }, "taskbarMagnificationMode", u"Swell"_s },
        MigrationCase { "UnknownMagnification",
            { { u"taskbarMagnificationMode"_s, u"Wobble"_s }, { u"taskbarSwellEnabled"_s, false } },
            "taskbarMagnificationMode", u"None"_s },
        MigrationCase { "NoMagnificationStored", {}, "taskbarMagnificationMode", u"None"_s },
        MigrationCase { "UnknownMagnificationFollowsTheSwitch",
            { { u"taskbarMagnificationMode"_s, u"Magnify"_s }, { u"taskbarSwellEnabled"_s, true } },
            "taskbarMagnificationMode", u"Swell"_s },
        MigrationCase { "StoredZoomWinsOverTheSwitch",
            { { u"taskbarMagnificationMode"_s, u"Zoom"_s }, { u"taskbarSwellEnabled"_s, true } },
            "taskbarMagnificationMode", u"Zoom"_s },
        MigrationCase { "StoredNoneWinsOverTheSwitch",
            { { u"taskbarMagnificationMode"_s, u"None"_s }, { u"taskbarSwellEnabled"_s, true } },
            "taskbarMagnificationMode", u"None"_s },
        MigrationCase { "AlternateAppsGainTheNewApplication",
            { { u"alternateAXIdentifierApps"_s, strings({ "org.example" }) } }, "alternateAXIdentifierApps",
            strings({ "com.anthropic.claudefordesktop", "org.example" }) },
        MigrationCase { "AlternateAppsMigratedOnlyOnce",
            { { u"alternateAXIdentifierApps"_s, strings({ "org.example" }) },
                { u"alternateAXIdentifierAppsAddedClaude"_s, true } },
            "alternateAXIdentifierApps", strings({ "org.example" }) }),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
