/*
 * Checks the document behind the package editor: how entries are added, numbered, edited and
 * sorted, when a stored text counts as a colour, what goes into the manifest, how the program's
 * own entry finds its icon, and what is left after dispose. The document tests compare its
 * entries, JSON text, status and signals around a call. Answers for dialogs and the identifier of
 * the running program come from the fixture and must be set before the call that asks for them.
 * The last test needs no document and calls the functions that turn indexed desktop files into a
 * sorted list of candidates with their ids.
 */
#include "EditorFixture.h"

#include "appearance/TaskbarHighlights.h"
#include "packages/editor/ApplicationFolderScan.h"

#include <QJsonArray>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::packages::test {
namespace {

using Doc = DezePackageDocument;

TEST_F(EditorTest, ACaseOnlyDuplicateIdentifierChangesNothingNotEvenTheSelection)
{
    document().addIdentity(u"Safari"_s, u"COM.APPLE.SAFARI"_s);
    // Added last, so this is the selected entry; a call that wrongly selected Safari would show up
    // as a changed selection.
    document().addIdentity(u"Other"_s, u"org.other"_s);
    const auto before = document().applications();
    const QString json = document().jsonText();
    // The spies are made after the setup, so their counts cover only the repeated addIdentity.
    QSignalSpy selection(&document(), &Doc::selectedNameChanged);
    QSignalSpy applications(&document(), &Doc::applicationsChanged);

    document().addIdentity(u"Safari"_s, u"com.apple.Safari"_s);

    EXPECT_EQ(document().applications(), before);
    EXPECT_EQ(document().selectedName(), u"Other"_s);
    EXPECT_EQ(document().jsonText(), json);
    EXPECT_EQ(selection.count(), 0);
    EXPECT_EQ(applications.count(), 0);
}

TEST_F(EditorTest, ASecondAndThirdNameGetTheNextFreeNumber)
{
    // The identifiers have to differ. The same one again would count as a duplicate and add
    // nothing, where a new one under a taken name gets a number, starting with 2.
    document().addIdentity(u"Notes"_s, u"a.notes"_s);
    document().addIdentity(u"Notes"_s, u"b.notes"_s);
    document().addIdentity(u"Notes"_s, u"c.notes"_s);
    EXPECT_EQ(document().applications().keys(), (QStringList { u"Notes"_s, u"Notes 2"_s, u"Notes 3"_s }));
    const QJsonObject third = entry(u"Notes 3"_s);
    // The number goes into the entry's own appName as well as into its key.
    EXPECT_EQ(third.value(u"appName"_s), u"Notes 3"_s);
    EXPECT_EQ(third.value(u"bundleIdentifier"_s), u"c.notes"_s);
    // isNull is false for a key that is absent, so this also shows that the key is present with a
    // JSON null.
    EXPECT_TRUE(third.value(u"iconName"_s).isNull());
    EXPECT_TRUE(third.value(u"colorHex"_s).isNull());
    EXPECT_EQ(third.value(u"aliases"_s), QJsonArray());
    EXPECT_EQ(document().selectedName(), u"Notes 3"_s);
    EXPECT_TRUE(document().jsonText().contains(u"\"Notes 3\""_s));
}

TEST_F(EditorTest, FieldsOfTheSelectedEntry)
{
    document().addIdentity(u"App"_s, u"org.app"_s);
    // Cut at the commas this gives " a", " ", "b " and an empty piece. Trimming leaves a and b,
    // and the pieces with nothing in them are dropped.
    document().setSelectedField(u"aliases"_s, u" a, ,b ,"_s);
    EXPECT_EQ(entry(u"App"_s).value(u"aliases"_s), (QJsonArray { u"a"_s, u"b"_s }));
    EXPECT_EQ(document().selectedEntryText(u"aliases"_s), u"a, b"_s);
    // An empty text is stored as null, not as an empty string, and reads back as an empty text.
    document().setSelectedField(u"colorHex"_s, QString());
    EXPECT_TRUE(entry(u"App"_s).value(u"colorHex"_s).isNull());
    EXPECT_EQ(document().selectedEntryText(u"colorHex"_s), QString());

    document().setSelectedColor(QColor(255, 0, 0));
    EXPECT_EQ(entry(u"App"_s).value(u"colorHex"_s), u"#FF0000"_s);

    // Nothing selected: nothing written.
    document().setSelectedName(std::nullopt);
    const auto before = document().applications();
    document().setSelectedField(u"colorHex"_s, u"#00FF00"_s);
    EXPECT_EQ(document().applications(), before);
}

// Two readings of the same stored text are compared. color() takes it exactly as stored, while
// selectedColorHex() first trims the white space around it and answers in capitals, so " #a1b2c3 "
// is no colour for the first and #A1B2C3 for the second.
TEST_F(EditorTest, ColoursAreValidOnlyAsHashAndSixDigits)
{
    struct Case {
        QString stored;
        bool colour; // what `color` finds
        std::optional<QString> selected; // what `selectedColorHex` gives
    };
    const Case cases[] {
        { u"#a1b2c3"_s, true, u"#A1B2C3"_s },
        { u" #a1b2c3 "_s, false, u"#A1B2C3"_s },
        { u"\n#a1b2c3\n"_s, false, u"#A1B2C3"_s },
        { u"#a1b2c"_s, false, std::nullopt },
        { u"a1b2c3"_s, false, std::nullopt },
        { u"#a1b2c3d"_s, false, std::nullopt },
        { u"Custom:#a1b2c3"_s, false, std::nullopt },
    };
    document().addIdentity(u"App"_s, u"org.app"_s);
    for (const auto& c : cases) {
        document().setSelectedField(u"colorHex"_s, c.stored);
        EXPECT_EQ(document().color(u"App"_s).has_value(), c.colour) << c.stored.toStdString();
        EXPECT_EQ(document().selectedColorHex(), c.selected) << c.stored.toStdString();
        // Without a valid colour selectedColor() gives a fully transparent one, so its alpha tells
        // the two outcomes apart.
        EXPECT_EQ(document().selectedColor().alpha(), c.selected ? 255 : 0) << c.stored.toStdString();
    }
    document().setSelectedField(u"colorHex"_s, u"#0080ff"_s);
    // Read in pairs of hex digits: 00 is 0, 80 is 128 and ff is 255, with small letters accepted.
    const QColor colour = document().color(u"App"_s).value();
    EXPECT_EQ(colour.red(), 0);
    EXPECT_EQ(colour.green(), 128);
    EXPECT_EQ(colour.blue(), 255);
    // A theme slot's name has no entry and so no colour.
    EXPECT_FALSE(document().color(u"Preview Image"_s));
}

TEST_F(EditorTest, TheManifestDropsThePreviewAndTheCatalogAndKeepsOtherKeys)
{
    document().applyJSONText(); // empty text: refused, nothing changes
    document().setJsonText(uR"({"applications": {}, "catalogApplications": {}, "sourcePack": "Theirs",
        "themeIcons": {"dezeIcon": "theme_dezeicon.png", "oPreview": "x.png"}})"_s);
    document().applyJSONText();
    // Set after the JSON was applied, so the document surely holds a preview when the manifest is
    // made. The manifest must leave it out while themeIcons() still lists it.
    setPreview(solidImage(4, 4, Qt::blue));

    const QJsonObject manifest = document().manifestDictionary();
    EXPECT_FALSE(manifest.contains(u"catalogApplications"_s));
    EXPECT_EQ(manifest.value(u"sourcePack"_s), u"Theirs"_s);
    EXPECT_EQ(manifest.value(u"themeIcons"_s).toObject(), (QJsonObject { { u"dezeIcon"_s, u"theme_dezeicon.png"_s } }));
    EXPECT_TRUE(document().themeIcons().contains(u"oPreview"_s));
    EXPECT_EQ(manifest.value(u"folder"_s), document().name());
    // The text is the manifest, indented, with sorted keys.
    EXPECT_EQ(document().jsonText(), QString::fromUtf8(QJsonDocument(manifest).toJson(QJsonDocument::Indented)));
}

TEST_F(EditorTest, TheOwnEntryPreviewsTheRunningProgramsIcon)
{
    document().startBlankPackage();
    // A blank package already holds one entry, and that entry counts as the program's own.
    EXPECT_EQ(document().ownApplicationKeys(), QStringList { Doc::ownApplicationKey });
    const QJsonObject own = entry(Doc::ownApplicationKey);
    EXPECT_EQ(own.value(u"bundleIdentifier"_s), u"com.dezesoftware.deze*"_s);
    EXPECT_EQ(own.value(u"aliases"_s), (QJsonArray { u"deze"_s, u"deze software"_s }));
    const auto icon = document().previewImage(Doc::ownApplicationKey);
    // The image is dereferenced next, so the test has to stop here if there is none.
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->pixelColor(0, 0), QColor(Qt::red));

    // A wildcard under another key never asks the workspace and is remembered as missing.
    document().addIdentity(u"Suite"_s, u"org.suite*"_s);
    EXPECT_FALSE(document().installedApplicationIcon(u"Suite"_s));
    EXPECT_FALSE(document().installedApplicationIcon(u"Suite"_s));
    // Every edition of the program counts as its own.
    document().addIdentity(u"Deze Beta"_s, u"COM.DEZESOFTWARE.DEZE.beta"_s);
    // The identifier is matched without regard to case and by what stands before the star, so
    // capitals and the ending .beta still count.
    EXPECT_TRUE(document().isOwnApplicationKey(u"Deze Beta"_s));
    EXPECT_TRUE(document().isOwnApplicationKey(u"Deze"_s));
    EXPECT_FALSE(document().isOwnApplicationKey(u"Suite"_s));
}

TEST_F(EditorTest, AnotherEditionDoesNotTakeTheOwnIcon)
{
    // Set before the blank package is made. The running program then no longer fits the identifier
    // of the own entry, and its icon must not be shown for it.
    ownIdentifier = u"org.other.program"_s;
    document().startBlankPackage();
    EXPECT_FALSE(document().previewImage(Doc::ownApplicationKey));
}

TEST_F(EditorTest, SortedKeysCompareNumbersByValueAndIgnoreCase)
{
    for (const QString& name : { u"b 10"_s, u"B 2"_s, u"a"_s, u"Ä"_s })
        document().addIdentity(name, name);
    // mid gives an empty list when there are no keys, so a failure shows as a difference instead
    // of reading past the end.
    EXPECT_EQ(document().sortedApplicationKeys().mid(0, 1), QStringList { u"a"_s });
    const QStringList keys = document().sortedApplicationKeys();
    // With case ignored and digits compared one by one, "b 10" would come first because 1 is less
    // than 2. Taken as numbers, 2 comes before 10.
    EXPECT_LT(keys.indexOf(u"B 2"_s), keys.indexOf(u"b 10"_s));
}

TEST_F(EditorTest, ColourAppearanceFlagsStartFromTheModelsRecord)
{
    // The second argument is the answer as long as the package has no record of the flag, hence
    // true here and false in the next line.
    EXPECT_TRUE(document().colorAppearanceFlag(u"swapLayers"_s, true));
    EXPECT_FALSE(document().colorAppearanceFlag(u"startImageGrayscale"_s, false));
    document().setColorAppearanceFlag(u"startImageGrayscale"_s, true);
    const QJsonObject appearance = document().rawMetadata().value(u"colorAppearance"_s).toObject();
    // The first flag set writes the model's whole current record into the package and then the one
    // change, so the expected object is built the same way. A record with a single key would lose
    // the other settings.
    QJsonObject expected = appearance::currentColorAppearance(model()).toJson();
    expected.insert(u"startImageGrayscale"_s, true);
    EXPECT_EQ(appearance, expected);
    EXPECT_TRUE(document().colorAppearanceFlag(u"startImageGrayscale"_s, false));
    EXPECT_TRUE(document().jsonText().contains(u"startImageGrayscale"_s));
}

TEST_F(EditorTest, AReportedErrorShowsInTheStatusAndTheAlert)
{
    document().reportError(u"Broken."_s);
    EXPECT_EQ(document().status(), u"Error: Broken."_s);
    // Stops here if no alert was shown, since the first one is read below.
    ASSERT_EQ(alerts.shown.size(), 1U);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"QPAK Editor"_s);
    EXPECT_EQ(alerts.shown[0].alert.buttons, QStringList { u"OK"_s });
    EXPECT_EQ(alerts.shown[0].alert.style, shell::AlertStyle::Warning);
}

TEST_F(EditorTest, DisposeWorksOnceAndStopsTheOperationsThatTestIt)
{
    const QString package = writePackage(u"p.qpak"_s,
        { { "p_qpak.json", json({ { u"applications"_s, QJsonObject() } }) }, { "deze_icon_pack.txt", "Deze Icon Package\n" } });
    dialogs.answerFiles(QStringList { package });
    document().openPackage();
    const QString workspace = document().workspace().value();
    ASSERT_TRUE(QFileInfo(workspace).isDir());
    // The export mode and the status are given values of their own, to show that dispose leaves
    // both alone while it empties the rest and removes the workspace folder.
    document().setExportMode(1);
    document().setStatus(u"Kept"_s);

    document().dispose();
    EXPECT_TRUE(document().isDisposed());
    EXPECT_FALSE(QFileInfo::exists(workspace));
    EXPECT_TRUE(document().applications().isEmpty());
    EXPECT_TRUE(document().imageData().isEmpty());
    EXPECT_EQ(document().jsonText(), QString());
    EXPECT_FALSE(document().selectedName());
    EXPECT_EQ(document().status(), u"Kept"_s);
    EXPECT_EQ(document().exportMode(), 1);

    // Watches only what follows the first dispose; neither the second one nor the calls after it
    // may touch the status.
    QSignalSpy status(&document(), &Doc::statusChanged);
    document().dispose();
    // An answer is ready again, so openPackage would have a file to open if it asked. That opened
    // stays at one dialog shows that it gave up before asking.
    dialogs.answerFiles(QStringList { package });
    document().openPackage();
    document().startBlankPackage();
    document().searchStore(u"Notes"_s);
    document().addStoreCandidates({ { u"A"_s, u"b"_s, u"c"_s } });
    EXPECT_EQ(dialogs.opened.size(), 1U);
    EXPECT_TRUE(document().applications().isEmpty());
    EXPECT_EQ(status.count(), 0);
}

// --- the candidates of the installed applications ---

// Sorted as a file manager sorts names, each with its desktop-file id (a subfolder's name in
// front); the user's own are left out of the system-only list, and equal names stay apart by
// their paths.
TEST(ApplicationCandidates, SortedByLabelWithTwoBeforeTenEachWithItsIdAndTheUsersOwnLeftOutOfTheSystemList)
{
    const QString user = u"/home/me/.local/share/applications"_s;
    // The kde folder lies within the one before it. For kde/org.kde.tool.desktop the inner folder
    // gives org.kde.tool, where the outer one would give kde-org.kde.tool.
    const QStringList folders { user, u"/usr/share/applications"_s, u"/usr/share/applications/kde"_s };
    // Given out of order on purpose, with two equal labels and labels that differ in case. The
    // last path begins with the same letters as the user's folder but lies in applications-old, so
    // a folder must be compared up to its slash.
    const QList<IndexedApplication> installed { { u"/usr/share/applications/ten.desktop"_s, u"Tool 10"_s },
        { u"/usr/share/applications/vendor/two.desktop"_s, u"tool 2"_s },
        { user + u"/mine.desktop"_s, u"Editor"_s },
        { u"/usr/share/applications/org.editor.desktop"_s, u"Editor"_s },
        { u"/home/me/.local/share/applications-old/look-alike.desktop"_s, u"Alike"_s } };
    const auto paths = [](const QList<DezeEditorCandidate>& found) {
        QStringList out;
        for (const auto& c : found)
            out << QFileInfo(c.url).fileName();
        return out;
    };
    const auto all = applicationCandidates(installed, folders, user, false);
    EXPECT_EQ(paths(all),
        (QStringList { u"look-alike.desktop"_s, u"mine.desktop"_s, u"org.editor.desktop"_s, u"two.desktop"_s,
            u"ten.desktop"_s }));
    // The path below its folder is vendor/two.desktop; the slash becomes a hyphen and the ending
    // goes, which leaves vendor-two.
    EXPECT_EQ(all.at(3),
        (DezeEditorCandidate {
            u"/usr/share/applications/vendor/two.desktop"_s, u"tool 2"_s, u"vendor-two"_s }));
    EXPECT_EQ(all.at(2).identifier, u"org.editor"_s);
    EXPECT_EQ(all.at(0).identifier, u"look-alike"_s) << "outside every folder: its file's name";
    // The user's folder comes with a slash at its end this time, which must make no difference.
    // Only mine.desktop is left out.
    EXPECT_EQ(paths(applicationCandidates(installed, folders, user + u'/', true)),
        (QStringList {
            u"look-alike.desktop"_s, u"org.editor.desktop"_s, u"two.desktop"_s, u"ten.desktop"_s }));
    EXPECT_TRUE(applicationCandidates({}, folders, user, false).isEmpty());

    // The deepest folder that holds an entry names it.
    EXPECT_EQ(
        desktopFileId(u"/usr/share/applications/kde/org.kde.tool.desktop"_s, folders), u"org.kde.tool"_s);
    // Each level of subfolders adds its name, not just the last one.
    EXPECT_EQ(desktopFileId(u"/usr/share/applications/a/b/c.desktop"_s, folders), u"a-b-c"_s);
}

} // namespace
} // namespace deze::packages::test
