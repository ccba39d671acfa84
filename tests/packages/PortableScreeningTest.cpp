/*
 * Pins down what may leave the machine in an exported package. The tests go from the predicates
 * for paths and keys up to whole settings, embedded documents, colour maps, pack texts and icon
 * manifests. Settings, maps and texts lose their local parts and keep the rest, while a manifest
 * that names a local icon is refused with an error. Those tests work on values in memory; the last
 * one uses real folders and scripted alerts to check when applying a package asks first.
 */
#include "packages/PortableScreening.h"

#include "PackageFixture.h"
#include "platform/PropertyList.h"
#include "support/ScriptedAlerts.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace deze::packages::test {
namespace {

TEST(PortableScreening, TellsLocalPathsFromText)
{
    // A path counts even in the middle of a text, as in "see /home/me/x", and the capitals in
    // "C:\USERS" make no difference. A bare "Users", "~me" without a slash, a relative path and an
    // address ending in "/users" are no local paths.
    const std::pair<const char*, bool> cases[] = { { "/etc/hosts", true }, { "~/Pictures/a.png", true },
        { "file:///tmp/a", true }, { "see /home/me/x", true }, { "C:\\USERS\\me\\a.png", true },
        { "/Volumes/Disk", true }, { "x/var/folders/y", true }, { "Users", false }, { "~me", false },
        { "a/b.png", false }, { "", false }, { "https://example.org/users", false } };
    for (const auto& [text, local] : cases)
        EXPECT_EQ(looksLikeLocalPath(QString::fromUtf8(text)), local) << text;
}

TEST(PortableScreening, TellsPersonalAndLocalKeys)
{
    struct Case {
        const char* key;
        bool personal;
        bool local;
    };
    // Case and separators do not matter: "User_Name" and "user name" give the same answer. A
    // personal word has to be the whole key, so "Owner" matches and "ownerName" does not.
    // "pathology" shows that containing "path" is not enough. In these rows each personal key is
    // also a local one, but not the other way round.
    const Case cases[] = {
        { "User_Name", true, true },
        { "user name", true, true },
        { "Account Type", false, false },
        { "Account", true, true },
        { "e-mail", true, true },
        { "HostName", true, true },
        { "computerName", true, true },
        { "Owner", true, true },
        { "ownerName", false, false },
        { "customQuickLaunchIconPaths", false, true },
        { "backgroundImagePath", false, true },
        { "pathology", false, false },
        { "recentBookmarks", false, true },
        { "NSRecentDocuments", false, true },
        { "customGroupRules", false, true },
        { "dezeAppFolderBehavior", false, true },
        { "taskOrder", false, true },
        { "presetSealPassphrase", false, true },
        { "barOpacity", false, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isPersonalDataKey(QString::fromUtf8(c.key)), c.personal) << c.key;
        EXPECT_EQ(isLocalDataKey(QString::fromUtf8(c.key)), c.local) << c.key;
    }
}

TEST(PortableScreening, KeepsPortableSettingsAndDropsTheRest)
{
    // A fixed moment in UTC keeps the comparison free of the clock and of the machine's time zone.
    const QDateTime when(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC);
    const QVariantMap settings {
        { u"barOpacity"_s, 0.5 },
        { u"showClock"_s, true },
        { u"installedAt"_s, when },
        { u"taskbarLocation"_s, u"Bottom"_s },
        { u"backgroundImage"_s, u"/home/me/sky.png"_s },
        { u"customQuickLaunchIconPaths"_s, QVariantList { u"a.png"_s } },
        { u"User_Name"_s, u"me"_s },
        { u"groups"_s,
            QVariantMap { { u"iconPath"_s, u"a.png"_s }, { u"userName"_s, u"me"_s }, { u"/abs"_s, 1 },
                { u"folder"_s, u"~/x"_s }, { u"inner"_s, QVariantMap { { u"gone"_s, u"/x"_s } } } } },
        { u"names"_s, QVariantList { u"a"_s, u"/b"_s, u"c"_s } },
    };
    // At the top level backgroundImage goes because of its value, but customQuickLaunchIconPaths
    // goes because of its key, though "a.png" is portable. In groups, userName and "/abs" go by
    // key and folder by value. A dictionary that loses its last entry stays as an empty one, and a
    // list closes up: a, /b, c becomes a, c.
    const QVariantMap expected {
        { u"barOpacity"_s, 0.5 },
        { u"showClock"_s, true },
        { u"installedAt"_s, when },
        { u"taskbarLocation"_s, u"Bottom"_s },
        // Inside a dictionary a key is tested only for personal data and paths: "iconPath" stays.
        { u"groups"_s, QVariantMap { { u"iconPath"_s, u"a.png"_s }, { u"inner"_s, QVariantMap {} } } },
        { u"names"_s, QVariantList { u"a"_s, u"c"_s } },
    };
    EXPECT_EQ(portableSettings(settings), expected);
}

TEST(PortableScreening, RewritesEmbeddedDocuments)
{
    // JSON comes back with sorted keys, a property list as a binary one; anything else goes.
    const QByteArray json = R"({"zeta":1,"alpha":{"home":"/home/me","kept":"yes"}})";
    // Only "home" is dropped, and its sibling "kept" stays. The result is a byte array again, so
    // the setting keeps its type.
    EXPECT_EQ(portableSettingValue(json), QVariant(QByteArray(R"({"alpha":{"kept":"yes"},"zeta":1})")));

    const QByteArray plist = *platform::PropertyList::serialize(
        QVariantMap { { u"a"_s, 1 }, { u"where"_s, u"/Users/me"_s } }, platform::PropertyList::Format::Xml);
    const auto screened = portableSettingValue(plist);
    ASSERT_TRUE(screened);
    const QByteArray binary = screened->toByteArray();
    // This is the header of a binary property list, so the XML input was really written anew.
    EXPECT_TRUE(binary.startsWith("bplist00"));
    EXPECT_EQ(platform::PropertyList::parse(binary)->toMap(), (QVariantMap { { u"a"_s, 1 } }));

    EXPECT_EQ(portableSettingValue(QByteArray("\x01\x02 not a document")), std::nullopt);
    EXPECT_EQ(portableSettingValue(QByteArray("42")), std::nullopt); // JSON, but no object or array
}

TEST(PortableScreening, DropsWhatNestsTooDeep)
{
    // deep(0) is the bare number, and each level wraps it in one more list, so deep(99) is 99
    // lists around a 1.
    const auto deep = [](int levels) {
        QVariant value = 1;
        for (int i = 0; i < levels; ++i)
            value = QVariantList { value };
        return value;
    };
    // The settings dictionary is the first level.
    EXPECT_EQ(portableSettings({ { u"ok"_s, deep(99) }, { u"deep"_s, deep(100) } }).keys(),
        QStringList { u"ok"_s });
    // The limit is 100 levels. In the settings above, 99 lists plus the dictionary make 100 and
    // stay, while 100 lists make 101 and go. Here there is no dictionary around the value, so
    // deep(100) just fits and deep(101) is the first that does not.
    EXPECT_FALSE(nestsDeeperThan(deep(100)));
    EXPECT_TRUE(nestsDeeperThan(deep(101)));

    // Documents inside data inside documents count too, however they are stacked.
    QByteArray data = "[1]";
    // Each round puts the document so far, as plain bytes, into the list of a new one. The 150
    // rounds go well past the limit, but only a screening that opens the embedded data can see it.
    for (int i = 0; i < 150; ++i)
        data = *platform::PropertyList::serialize(
            QVariantList { data }, platform::PropertyList::Format::Binary);
    const auto screened = portableSettings({ { u"stack"_s, data } });
    // Both outcomes are accepted: the stack is dropped as a whole, or it is cut so far that the
    // rest keeps within the limit.
    EXPECT_TRUE(screened.isEmpty() || !nestsDeeperThan(screened));
}

TEST(PortableScreening, ScreensColourMapsAndPackTexts)
{
    // An entry goes when either side is a path: "/Applications/X" by its name, "Mail" by its
    // value.
    EXPECT_EQ(portableColorMap({ { u"Safari"_s, u"#FF0000"_s }, { u"/Applications/X"_s, u"#00FF00"_s },
                  { u"Mail"_s, u"file:///x"_s } }),
        (QMap<QString, QString> { { u"Safari"_s, u"#FF0000"_s } }));

    const QByteArray text = "Deze Icon Pack\r\nDeze version: 0.1\r\nUser Name: me\r\nComputer Name: box\r\n"
                            "Email: a@b\r\nMade in /home/me/packs\r\nNotes: blue";
    // CR and LF each end a line, so every CRLF leaves an empty line behind. The four personal or
    // local lines are dropped, but the empty lines after them stay: five empty lines between
    // version and notes make six line breaks in a row.
    EXPECT_EQ(portablePackText(text), "Deze Icon Pack\n\nDeze version: 0.1\n\n\n\n\n\nNotes: blue");
    EXPECT_EQ(portablePackText("Title\xe2\x80\xa8Line"), "Title\nLine");
    // Text that is not valid UTF-8 is given up as a whole, with no attempt to keep the readable
    // part.
    EXPECT_EQ(portablePackText("\xff\xfe broken"), "");
}

// QJsonObject keeps its keys sorted, so manifests built here are sorted too. The unsorted input in
// the next test therefore has to be a raw string.
QByteArray manifest(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

TEST(PortableScreening, ExportsIconManifestsWithoutLocalReferences)
{
    const QJsonObject record { { u"appName"_s, u"Safari"_s }, { u"iconName"_s, u"Safari.png"_s } };
    // Unsorted and unchanged: returned byte for byte.
    const QByteArray untouched
        = R"({"folder":"Blue","applications":{"Safari":{"iconName":"Safari.png","appName":"Safari"}}})";
    // A manifest with nothing to screen is not even parsed and written back in another key order,
    // unlike the embedded JSON in the settings.
    EXPECT_EQ(portableIconManifestData(untouched), untouched);

    const QJsonObject local { { u"folder"_s, u"/home/me/.local/share/deze/IconCache/Blue"_s },
        { u"applications"_s, QJsonObject { { u"Safari"_s, record } } }, { u"sourcePack"_s, u"Blue"_s },
        { u"applicationColors"_s, QJsonObject { { u"Safari"_s, u"#112233"_s }, { u"Mail"_s, u"/x"_s } } },
        { u"colorAppearance"_s,
            QJsonObject { { u"activeColor"_s, u" #a0b1c2 "_s }, { u"inactiveColor"_s, u"Red"_s },
                { u"activeOpacity"_s, 1.5 }, { u"inactiveOpacity"_s, -1 }, { u"tabOpacity"_s, 0.5 },
                { u"taskbarImageTransparency"_s, 0.2 } } } };
    const auto portable = portableIconManifestData(manifest(local));
    ASSERT_TRUE(portable);
    const QJsonObject out = QJsonDocument::fromJson(*portable).object();
    EXPECT_EQ(out.value(u"folder"_s), u"Portable Icons"_s);
    EXPECT_FALSE(out.contains(u"sourcePack"_s));
    // Only the colour whose value is a path goes; the rest of the map stays.
    EXPECT_EQ(out.value(u"applicationColors"_s).toObject(), (QJsonObject { { u"Safari"_s, u"#112233"_s } }));
    const QJsonObject appearance = out.value(u"colorAppearance"_s).toObject();
    // The colour is trimmed, put in capitals and given a prefix: " #a0b1c2 " becomes
    // "Custom:#A0B1C2". "Red" falls back to "Default".
    EXPECT_EQ(appearance.value(u"activeColor"_s), u"Custom:#A0B1C2"_s);
    EXPECT_EQ(appearance.value(u"inactiveColor"_s), u"Default"_s);
    // Opacities are held between 0 and 1, so 1.5 becomes 1.0 and -1 becomes 0.0.
    EXPECT_EQ(appearance.value(u"activeOpacity"_s), 1.0);
    EXPECT_EQ(appearance.value(u"inactiveOpacity"_s), 0.0);

    QJsonObject absoluteIcon = record;
    absoluteIcon.insert(u"iconName"_s, u"/tmp/x.png"_s);
    // A path in an application record and one among the theme icons give different errors, so the
    // caller can tell which kind stopped the export.
    EXPECT_EQ(
        portableIconManifestData(manifest({ { u"folder"_s, u"Blue"_s },
                                     { u"applications"_s, QJsonObject { { u"Safari"_s, absoluteIcon } } } }))
            .error(),
        PackageFailure(PackError::LocalIconRecord));
    EXPECT_EQ(portableIconManifestData(
                  manifest({ { u"folder"_s, u"Blue"_s }, { u"applications"_s, QJsonObject {} },
                      { u"themeIcons"_s, QJsonObject { { u"startButton"_s, u"~/start.png"_s } } } }))
                  .error(),
        PackageFailure(PackError::LocalThemeIcon));
    EXPECT_EQ(portableIconManifestData("not json").error(), PackageFailure(PackError::UnreadableManifest));
    // An array is valid JSON but no manifest, and gets the same error as text that cannot be
    // parsed.
    EXPECT_EQ(portableIconManifestData("[1]").error(), PackageFailure(PackError::UnreadableManifest));
}

TEST_F(PackageTest, AsksBeforeApplyingAPackageFromOutsideThePresetsFolder)
{
    const QString presets = path(u"data/Taskbar Presets"_s);
    QDir().mkpath(presets);
    const QString inside = writeFile(u"data/Taskbar Presets/Blue.qpak"_s, "p");
    const QString nested = writeFile(u"data/Taskbar Presets/old/Blue.qpak"_s, "p");
    const QString outside = writeFile(u"Downloads/Blue.qpak"_s, "p");
    // The link gives the presets folder a second spelling. It is used below once in the package
    // path and once as the folder itself, so both have to be resolved before they are compared.
    ASSERT_TRUE(QFile::link(presets, path(u"presets-link"_s)));

    deze::test::ScriptedAlerts alerts;
    EXPECT_TRUE(confirmApplyVisualPackage(inside, presets, alerts));
    EXPECT_TRUE(confirmApplyVisualPackage(path(u"presets-link/Blue.qpak"_s), presets, alerts));
    EXPECT_TRUE(confirmApplyVisualPackage(inside, path(u"presets-link"_s), alerts));
    // No answer was scripted up to here, and all three calls went through without a question.
    EXPECT_TRUE(alerts.shown.empty());

    alerts.answer(shell::alertFirstButton);
    EXPECT_TRUE(confirmApplyVisualPackage(outside, presets, alerts));
    alerts.answer(shell::alertSecondButton);
    // A subfolder of the presets folder counts as outside: only packages directly in it are
    // applied unasked. The second button is "Cancel", hence the refusal.
    EXPECT_FALSE(confirmApplyVisualPackage(nested, presets, alerts));
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"Apply this visual package “Blue.qpak”?"_s);
    EXPECT_EQ(alerts.shown[0].alert.informativeText,
        u"This package can change Deze’s settings, icons, and colors."_s);
    EXPECT_EQ(alerts.shown[0].alert.buttons, (QStringList { u"Apply"_s, u"Cancel"_s }));
}

} // namespace
} // namespace deze::packages::test
