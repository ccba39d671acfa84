/*
 * Checks the editor's work on a package from end to end: adding, changing and removing entries,
 * choosing images for entries and theme slots, applying typed JSON, Apply Now, and loading the
 * icons in current use. The document reports refusals and successes through its status text, so
 * many tests compare that text along with the entries and the image data. Crop and fitting
 * windows, dialogs and alerts are answered by the fixture, and each answer has to be set before
 * the call that asks for it. The counters crops, fittings and imported show how far a call went.
 */
#include "EditorFixture.h"

#include "appearance/CustomIcons.h"
#include "packages/ArchiveMembers.h"

#include <QFile>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace deze::packages::test {
namespace {

using Doc = DezePackageDocument;

// Makes a file of the given size, and its folder if needed, without writing any data: resize
// extends the new file with zero bytes. Returns the path so that it can stand directly in a call
// or a table.
QString sizedFile(const QString& path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.resize(size);
    return path;
}

// --- entries ---

TEST_F(EditorTest, ManualEntriesTakeTheNextFreeNumberAndAnEmptyIdentifier)
{
    document().addManualEntry();
    document().addManualEntry();
    document().addManualEntry();
    EXPECT_EQ(document().selectedName(), u"New Application 3"_s);
    // An entry made by hand has an empty string here, not null and not a missing key.
    EXPECT_EQ(entry(u"New Application 3"_s).value(u"bundleIdentifier"_s), QJsonValue(QString()));
}

TEST_F(EditorTest, CandidatesCountAsGivenAndTheOwnEntryAndSlotsCannotBeRemoved)
{
    const QString a = installApplication(u"org.a"_s, u"Alpha"_s);
    const QString b = installApplication(u"org.b"_s, u"Beta"_s);
    // The same identifier as the first candidate but for its case, so that candidate is a
    // duplicate.
    document().addIdentity(u"Alpha"_s, u"ORG.A"_s);
    // Each is added by the identifier it comes with; one without is passed over.
    document().addCandidates({ { a, u"Alpha"_s, u"org.a"_s }, { b, u"Beta"_s, u"org.b"_s },
        { home.path() + u"/none.desktop"_s, u"n"_s, {} } });
    // The status counts the candidates given, not the entries made. Of these three only Beta is
    // new: Alpha is already there, and the last one has no identifier.
    EXPECT_EQ(
        document().status(), u"Added 3 selected application identities; no bundled icons were copied."_s);
    EXPECT_TRUE(document().applications().contains(u"Beta"_s));
    EXPECT_EQ(entry(u"Beta"_s).value(u"bundleIdentifier"_s).toString(), u"org.b"_s);
    EXPECT_FALSE(document().applications().contains(u"Alpha 2"_s));
    EXPECT_FALSE(document().applications().contains(u"n"_s));
    document().addCandidates({});
    EXPECT_EQ(
        document().status(), u"Added 0 selected application identities; no bundled icons were copied."_s);

    document().startBlankPackage();
    const auto before = document().applications();
    // Neither the own entry nor a theme slot can be removed, so the call must leave the entries
    // exactly as they were.
    for (const QString& selection : { Doc::ownApplicationKey, u"Preview Image"_s }) {
        document().setSelectedName(selection);
        document().removeSelectedApplication();
        EXPECT_EQ(document().applications(), before);
    }
    document().addManualEntry();
    document().removeSelectedApplication();
    EXPECT_EQ(document().applications(), before);
    // The removed entry was the selected one, and the selection falls back to the own entry.
    EXPECT_EQ(document().selectedName(), Doc::ownApplicationKey);
}

TEST_F(EditorTest, DropsClimbToTheDesktopEntry)
{
    const QString entryPath = installApplication(u"org.drop"_s, u"Dropped"_s);
    // A path below the entry itself, as if it were a folder with files inside. The search goes up
    // from there until it meets the desktop entry.
    document().addApplicationContaining(entryPath + u"/inside/AppIcon.png"_s);
    EXPECT_TRUE(document().applications().contains(u"Dropped"_s));

    const QString loose = writeImage(u"Pictures/loose.png"_s, solidImage(4, 4, Qt::red));
    document().addApplicationContaining(loose);
    EXPECT_EQ(document().status(), u"Error: Select an .app bundle, or a file inside an .app bundle."_s);

    // The same kind of drop on the image area is refused.
    document().setSelectedName(u"Dropped"_s);
    // This file is never made, and yet the message is about the bundle: the location is judged
    // before the file is read, and .APP counts in capitals too.
    document().setCustomImageFile(home.path() + u"/Safari.APP/Contents/Resources/AppIcon.png"_s);
    EXPECT_EQ(document().status(),
        u"Error: Built-in application icon resources cannot be exported. Choose your own custom image outside an app bundle."_s);
}

TEST_F(EditorTest, ABundleIdentifierChangeKeepsTheRest)
{
    document().addIdentity(u"One"_s, u"org.one"_s);
    document().setSelectedField(u"colorHex"_s, u"#010203"_s);
    document().addIdentity(u"Two"_s, u"org.two"_s);
    // An empty identifier is ignored, and the entry keeps the one it has.
    document().setBundleIdentifier(QString(), u"One"_s);
    EXPECT_EQ(entry(u"One"_s).value(u"bundleIdentifier"_s), u"org.one"_s);
    // This identifier already belongs to Two and is taken all the same; the refusal of duplicates
    // applies when an entry is added. The entry is named by the second argument, so it need not be
    // the selected one.
    document().setBundleIdentifier(u"org.two"_s, u"One"_s);
    EXPECT_EQ(entry(u"One"_s).value(u"bundleIdentifier"_s), u"org.two"_s);
    EXPECT_EQ(entry(u"One"_s).value(u"colorHex"_s), u"#010203"_s);
    // Two was selected, having been added last; the change moves the selection to the changed
    // entry.
    EXPECT_EQ(document().selectedName(), u"One"_s);
    EXPECT_EQ(document().status(),
        u"Updated the bundle identifier for One. Its custom artwork, color, and aliases were preserved."_s);
}

// --- images ---

TEST_F(EditorTest, IconFileNamesFromEntryKeys)
{
    EXPECT_EQ(Doc::customIconFileName(u"Visual Studio Code"_s), u"visual_studio_code.png"_s);
    // Small letters, spaces as underscores, brackets and other signs dropped, and no underscore
    // left at the end.
    EXPECT_EQ(Doc::customIconFileName(u"App (Beta)!"_s), u"app_beta.png"_s);
    // Two different keys can therefore lead to the same file name.
    EXPECT_EQ(Doc::customIconFileName(u"Safari"_s), Doc::customIconFileName(u"safari!"_s));
    const QString nonLatin = Doc::customIconFileName(u"Заметки"_s);
    // No usable letters are left of such a name, so a made-up one of 36 characters takes its
    // place, followed by the 4 of ".png".
    EXPECT_EQ(nonLatin.size(), 36 + 4);
    // Puts the whole name in capitals, cuts off the ending and adds it again in small letters,
    // which leaves the name unchanged only if its first part was in capitals already.
    EXPECT_EQ(nonLatin, nonLatin.toUpper().chopped(4) + u".png"_s);
    // The made-up name is new on each call, so the same key does not give the same file twice.
    EXPECT_NE(nonLatin, Doc::customIconFileName(u"Заметки"_s));
}

TEST_F(EditorTest, CustomIconFilesWithinTheirLimits)
{
    document().addIdentity(u"App"_s, u"org.app"_s);
    struct Case {
        QString file;
        qint64 size; // 0 and up: a file of that many zero bytes; -1: a real PNG
        QString error; // empty: accepted as far as the crop window
    };
    const QString png = writeImage(u"img/real.png"_s, solidImage(32, 32, Qt::blue));
    const QString pipe = home.path() + u"/img/pipe.png"_s;
    // Opening a pipe for reading waits until somebody writes to it, and nobody does here. The kind
    // of file has to be found out before it is opened, or the test would hang.
    EXPECT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString zero = home.path() + u"/img/zero.png"_s;
    // A link with an image's name to a device that gives bytes without end; the check has to look
    // at what the link leads to.
    EXPECT_TRUE(QFile::link(u"/dev/zero"_s, zero));
    // Each refusal says what is wrong with that file.
    const Case cases[] {
        { sizedFile(home.path() + u"/img/max.png"_s, Doc::largestImageFileBytes), 0,
            u"“max.png” could not be read as an image: The file is not an image."_s },
        { sizedFile(home.path() + u"/img/over.png"_s, Doc::largestImageFileBytes + 1), 0,
            u"Custom image must be between 1 byte and 16 MB."_s },
        { sizedFile(home.path() + u"/img/empty.png"_s, 0), 0, u"“empty.png” is empty."_s },
        { home.path() + u"/img/missing.png"_s, 0, u"“missing.png”: The file does not exist."_s },
        { pipe, 0, u"“pipe.png”: It is not a regular file (a folder, a named pipe or a device)."_s },
        { zero, 0, u"“zero.png”: It is not a regular file (a folder, a named pipe or a device)."_s },
        { writeGif(u"img/anim.gif"_s), 0, u"Drop an image file for a replacement icon."_s },
    };
    for (const auto& c : cases) {
        // Cleared for each file, so that a message left from the one before cannot pass for this
        // one's.
        document().setStatus(QString());
        document().setCustomImageFile(c.file);
        if (c.error.isEmpty())
            EXPECT_FALSE(document().status().startsWith(u"Error"_s)) << c.file.toStdString();
        else
            EXPECT_EQ(document().status(), u"Error: "_s + c.error) << c.file.toStdString();
    }
    // Each of the files was refused before the crop window could open.
    EXPECT_EQ(crops, 0);
    EXPECT_FALSE(entry(u"App"_s).value(u"iconName"_s).isString());

    // No answer stands for a cancelled crop: the window was opened, but the entry keeps its icon
    // as it was.
    cropAnswer = std::nullopt;
    document().setCustomImageFile(png);
    EXPECT_EQ(crops, 1);
    EXPECT_FALSE(entry(u"App"_s).value(u"iconName"_s).isString());

    cropAnswer = solidImage(512, 512, Qt::yellow);
    document().setCustomImageFile(png);
    // The name is made from the entry's key App, not from real.png, the file that was chosen.
    EXPECT_EQ(entry(u"App"_s).value(u"iconName"_s), u"app.png"_s);
    EXPECT_EQ(document().status(), u"Set custom replacement image for App."_s);
    // The stored image is the one that came out of the crop window, 512 pixels wide, and not the
    // 32 pixels of the file.
    EXPECT_EQ(QImage::fromData(document().imageData().value(u"app.png"_s)).size(), QSize(512, 512));
    ASSERT_TRUE(document().selectedIconPreview());

    document().removeCustomImage();
    EXPECT_TRUE(entry(u"App"_s).value(u"iconName"_s).isNull());
    // Removing the image only clears the name in the entry; the bytes stay in the package's image
    // data.
    EXPECT_TRUE(document().imageData().contains(u"app.png"_s));
}

TEST_F(EditorTest, AHeaderClaimingAHugeImageIsNotDecoded)
{
    document().addIdentity(u"App"_s, u"org.app"_s);
    // A PNG header that says 100,000 × 100,000.
    QByteArray header = pngOf(solidImage(1, 1, Qt::red));
    const QByteArray side = QByteArray::fromHex("000186A0");
    // A PNG starts with 8 bytes of signature, then 4 for the length and 4 for the type of its
    // first chunk. The width therefore stands at byte 16 and the height at byte 20, each in 4
    // bytes with the highest first.
    header.replace(16, 4, side);
    header.replace(20, 4, side);
    document().setCustomImageFile(home.writeFile(u"img/huge.png"_s, header));
    EXPECT_EQ(crops, 0);
    // Only the beginning is compared, as the rest is the image reader's own reason.
    EXPECT_TRUE(document().status().startsWith(u"Error: “huge.png” could not be read as an image: "_s))
        << document().status().toStdString();
    EXPECT_FALSE(entry(u"App"_s).value(u"iconName"_s).isString());
}

TEST_F(EditorTest, ThemeSlotsTakeGifsAndTheirOwnRoads)
{
    const QString gif = writeGif(u"img/anim.gif"_s);
    document().setSelectedName(u"Show Desktop"_s);
    // The same kind of file that an application's entry refuses is taken by a theme slot, and this
    // slot goes through the crop window.
    document().setCustomImageFile(gif);
    EXPECT_EQ(crops, 1);
    // The stored name is theme_ followed by the slot's key in small letters.
    EXPECT_EQ(document().themeIcons().value(u"showDesktopIcon"_s), u"theme_showdesktopicon.png"_s);
    EXPECT_EQ(document().status(), u"Updated theme icon showDesktopIcon."_s);

    document().setSelectedName(u"Start Menu Image"_s);
    document().setCustomImageFile(gif);
    // The two background images go to the fitting window instead of the crop window. The second
    // value tells them apart: true for the start menu, false for the taskbar.
    ASSERT_EQ(fittings.size(), 1);
    EXPECT_TRUE(fittings[0].second);
    EXPECT_FALSE(document().themeIcons().contains(u"startMenuBackgroundImage"_s)); // cancelled
    // From here on the fitting window gives an image back, so the taskbar's background is stored
    // where the start menu's was not.
    fittingAnswer = solidImage(780, 1048, Qt::blue);
    document().setSelectedName(u"Taskbar Background Image"_s);
    document().setCustomImageFile(gif);
    EXPECT_FALSE(fittings[1].second);
    EXPECT_EQ(
        document().themeIcons().value(u"taskbarBackgroundImage"_s), u"theme_taskbarbackgroundimage.png"_s);

    document().setSelectedName(u"Deze Start Menu"_s);
    document().setCustomImageFile(sizedFile(home.path() + u"/img/empty.gif"_s, 0));
    EXPECT_EQ(document().status(), u"Error: “empty.gif” is empty."_s);

    // Nothing was set for this slot, and removing its image must not disturb the others.
    document().removeCustomImage();
    document().setSelectedName(u"Show Desktop"_s);
    document().removeCustomImage();
    EXPECT_FALSE(document().themeIcons().contains(u"showDesktopIcon"_s));
    // As with an application's icon, the slot lets go of the file but its bytes stay.
    EXPECT_TRUE(document().imageData().contains(u"theme_showdesktopicon.png"_s));
}

TEST_F(EditorTest, APreviewIsAtMost1600WideAndNeverEnlarged)
{
    document().setSelectedName(u"Preview Image"_s);
    // A width of 3200 is halved, and the height with it. At 3201 by 1001 the height comes to 1001
    // × 1600 / 3201, about 500.3, and is stored as 500. The 800 wide image is below the limit and
    // keeps its size.
    const std::pair<QSize, QSize> cases[] { { { 3200, 1000 }, { 1600, 500 } }, { { 800, 600 }, { 800, 600 } },
        { { 3201, 1001 }, { 1600, 500 } } };
    for (const auto& [given, stored] : cases) {
        document().setCustomImageFile(
            writeImage(u"img/preview.png"_s, solidImage(given.width(), given.height(), Qt::cyan)));
        // The preview's file name is the slot's key as it stands, without the theme_ in front and
        // without small letters.
        EXPECT_EQ(document().themeIcons().value(u"oPreview"_s), u"oPreview.png"_s);
        EXPECT_EQ(QImage::fromData(document().imageData().value(u"oPreview.png"_s)).size(), stored);
        EXPECT_EQ(document().status(), u"Set the exported package preview image."_s);
    }
    // A preview is scaled only and does not go through the crop window.
    EXPECT_EQ(crops, 0);
}

TEST_F(EditorTest, ArtworkOfInstalledApplicationsIsRefused)
{
    // The applications folder is moved into the test's home. The themed icon lies in the icons
    // folder beside it, which has to be refused along with it.
    sim.paths.systemApplications = { home.path() + u"/usr/share/applications"_s };
    const QString themed
        = writeImage(u"usr/share/icons/hicolor/48x48/apps/x.png"_s, solidImage(4, 4, Qt::red));
    document().addIdentity(u"App"_s, u"org.app"_s);
    for (const QString& file : { themed, u"/usr/share/pixmaps/debian-logo.png"_s }) {
        EXPECT_FALSE(document().checkImageLocation(file)) << file.toStdString();
    }
    // This file is not made either; the check goes by the place alone.
    EXPECT_TRUE(document().checkImageLocation(home.path() + u"/Pictures/mine.png"_s));
}

// --- manifest JSON ---

TEST_F(EditorTest, TheJsonMustHoldAnApplicationsObject)
{
    document().addIdentity(u"Keep"_s, u"org.keep"_s);
    const auto before = document().applications();
    // In turn: the key is missing, the root is an array, the value is an array, and an entry is a
    // number where an object must be.
    for (const QString& text :
        { u"{}"_s, u"[]"_s, uR"({"applications": []})"_s, uR"({"applications": {"A": 1}})"_s }) {
        document().setJsonText(text);
        document().applyJSONText();
        EXPECT_EQ(document().status(), u"Error: JSON must contain an 'applications' object."_s)
            << text.toStdString();
        EXPECT_EQ(document().applications(), before);
        // The refused text stays as typed, so that the user can correct it.
        EXPECT_EQ(document().jsonText(), text);
    }
    document().setJsonText(u"{oops"_s);
    document().applyJSONText();
    // This text does not parse at all, so the message comes from elsewhere and only its start is
    // fixed.
    EXPECT_TRUE(document().status().startsWith(u"Error: "_s));
    EXPECT_EQ(document().applications(), before);
}

TEST_F(EditorTest, EachBadIconNameIsRefusedAndTheCatalogIsUnchecked)
{
    // Refused are a folder in the name, a dot at its start, a backslash, another ending and an
    // empty name. The four backslashes are two in the JSON text, which the parser reads as one.
    for (const QString& name :
        { u"icons/app.png"_s, u".app.png"_s, u"a\\\\b.png"_s, u"app.gif"_s, QString() }) {
        document().setJsonText(uR"({"applications": {"Bad": {"iconName": ")"_s + name + uR"("}}})"_s);
        document().applyJSONText();
        EXPECT_EQ(document().status(), u"Error: Invalid icon filename for Bad."_s) << name.toStdString();
    }
    // A null name is allowed, and so is the ending in capitals. Cat has a name that would be
    // refused under applications, but the catalogue is not checked.
    document().setJsonText(uR"({"applications": {"Ok": {"iconName": null}, "Png": {"iconName": "a.PNG"}},
        "catalogApplications": {"Ok": {"appName": "catalog"}, "Cat": {"iconName": "app.gif"}}})"_s);
    document().applyJSONText();
    EXPECT_EQ(document().status(), u"JSON applied to this editor workspace (not to Deze)."_s);
    // The catalogue's entries are merged with the others, and the own entry is added although the
    // JSON does not have it.
    EXPECT_EQ(document().applications().keys(),
        (QStringList { u"Cat"_s, Doc::ownApplicationKey, u"Ok"_s, u"Png"_s }));
    // Ok stands in both places. The one under applications wins as a whole, with nothing filled in
    // from the catalogue's.
    EXPECT_FALSE(entry(u"Ok"_s).contains(u"appName"_s));
}

TEST_F(EditorTest, AppliedJsonKeepsTheTypedTextThePreviewAndTheName)
{
    document().setName(u"Kept Name"_s);
    setPreview(solidImage(8, 8, Qt::gray));
    document().setSelectedName(u"Preview Image"_s);
    // The folder is a number and not a text here, so the document's name must stay. The spacing is
    // odd on purpose, to show whether the text gets rewritten.
    const QString typed = uR"({ "applications" : { "Z" : {} },   "folder": 7,
  "themeIcons": {"oPreview": "other.png", "dezeIcon": "d.png"}, "sourcePack": "S" })"_s;
    document().setJsonText(typed);
    document().applyJSONText();
    EXPECT_EQ(document().jsonText(), typed);
    EXPECT_EQ(document().name(), u"Kept Name"_s);
    // The document has a preview of its own, which wins over the JSON's; the other theme icons are
    // taken from the JSON.
    EXPECT_EQ(document().themeIcons().value(u"oPreview"_s), u"oPreview.png"_s);
    EXPECT_EQ(document().themeIcons().value(u"dezeIcon"_s), u"d.png"_s);
    // Applying the JSON moves the selection from the preview slot to the own entry.
    EXPECT_EQ(document().selectedName(), Doc::ownApplicationKey);
    document().refreshJSONText();
    // The manifest made anew still has the key that came in with the JSON.
    EXPECT_TRUE(document().jsonText().contains(u"\"sourcePack\": \"S\""_s));

    // Without a preview before, the JSON's is not taken.
    document_.reset();
    document().setJsonText(
        uR"({"applications": {}, "themeIcons": {"oPreview": "other.png"}, "folder": "New"})"_s);
    document().applyJSONText();
    EXPECT_FALSE(document().themeIcons().contains(u"oPreview"_s));
    // This time the folder is a text, and it becomes the document's name.
    EXPECT_EQ(document().name(), u"New"_s);
}

// --- Apply Now ---

TEST_F(EditorTest, CancelInTheFirstAlertDoesNothing)
{
    document().startBlankPackage();
    const QString status = document().status();
    // The answer has to be ready before applyNow, which asks at once.
    alerts.answer(shell::alertThirdButton);
    document().applyNow();
    EXPECT_EQ(
        alerts.shown.back().alert.buttons, (QStringList { u"Save Backup…"_s, u"Don't Save"_s, u"Cancel"_s }));
    EXPECT_EQ(document().status(), status);
    EXPECT_TRUE(imported.isEmpty());
    EXPECT_TRUE(dialogs.saved.empty());
}

TEST_F(EditorTest, DontSaveImportsFromAFreshFolderAndRemovesIt)
{
    // The Settings window counts as shown, so applying has to ask for it to be closed, and once
    // only.
    model().set(state::settingsWindowVisible, true);
    document().startBlankPackage();
    document().setName(u"My Pack"_s);
    alerts.answer(shell::alertSecondButton);
    document().applyNow();
    ASSERT_EQ(imported.size(), 1);
    EXPECT_EQ(QFileInfo(imported[0]).fileName(), u"My Pack.qpak"_s);
    // Takes the last part of the folder's path, the name of the temporary folder made for this
    // import.
    EXPECT_TRUE(QFileInfo(imported[0]).path().section(u'/', -1).startsWith(u"deze-editor-apply-"_s));
    // The path is known from the import, and the folder must be gone once applyNow has returned.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(imported[0]).path()));
    EXPECT_EQ(requests.settingsClosed, 1);
    // The one entry is the program's own, which the blank package brought.
    EXPECT_EQ(document().status(), u"Exported My Pack.qpak with 1 app entries."_s);
}

TEST_F(EditorTest, AFullStopInTheNameIsRefusedAndNothingIsImported)
{
    document().startBlankPackage();
    document().setName(u"My Pack.qpak"_s);
    alerts.answer(shell::alertSecondButton);
    document().applyNow();
    EXPECT_TRUE(imported.isEmpty());
    // The refusal comes from the export, before anything is imported. The temporary folder must be
    // gone after a failure too, and no request to close the Settings window may be made.
    EXPECT_EQ(document().status(), u"Error: "_s + message(PackError::InvalidPackName));
    EXPECT_TRUE(editorFolders(u"deze-editor-apply-"_s).isEmpty());
    EXPECT_EQ(requests.settingsClosed, 0);
}

TEST_F(EditorTest, ABackupIsKeptAfterTheImport)
{
    document().startBlankPackage();
    document().setName(u"Pack"_s);
    alerts.answer(shell::alertFirstButton);
    // The ending is there twice, as when a user types it and it is added again. The file has to be
    // saved with just one.
    dialogs.answerSave(home.path() + u"/Backup.qpak.qpak"_s);
    document().applyNow();
    EXPECT_EQ(dialogs.saved.back().title, u"Save Package Before Applying"_s);
    ASSERT_EQ(imported.size(), 1);
    // With a backup the saved file itself is imported and no temporary copy is, so it has to be
    // there afterwards. Its name comes from the dialog and not from the document.
    EXPECT_EQ(imported[0], home.path() + u"/Backup.qpak"_s);
    EXPECT_TRUE(QFileInfo::exists(imported[0]));
    EXPECT_EQ(requests.settingsClosed, 0); // the Settings window was not shown
}

// --- current icons ---

TEST_F(EditorTest, CurrentIconsCopyWhatTheUserCustomised)
{
    QMap<QString, appearance::CustomAppIconRecord> records;
    records.insert(u"Mail"_s, { u"Mail"_s, u"mail.png"_s, u"#112233"_s, u"org.mail"_s });
    // A record with neither colour nor identifier still becomes an entry, with an empty string as
    // its identifier.
    records.insert(u"Ghost"_s, { u"Ghost"_s, u"ghost.png"_s, std::nullopt, std::nullopt });
    icons.replaceRecordsAndWriteSilently(records);
    installApplication(u"org.installed"_s, u"Installed"_s);
    // Put in only to be lost: loading starts from a blank package, and nothing of the old one may
    // remain.
    document().addIdentity(u"Upper"_s, u"COM.EXAMPLE.APP"_s);
    // Colours are kept by identifier. org.installed has no record but is installed, so it gets an
    // entry made from its colour.
    model().set(setting::defaultAppColors,
        StringMap { { u"org.mail"_s, u"#445566"_s }, { u"org.installed"_s, u"Custom:#ABCDEF"_s },
            { u"com.example.App"_s, u"#000000"_s }, { u"org.nowhere"_s, u"#111111"_s } });
    icons.setCustomThemeIcon(solidImage(8, 8, Qt::red), u"dezeIcon"_s);
    icons.setCustomThemeIconImages({ { u"dezeIcon"_s, solidImage(8, 8, Qt::red) },
        { u"allWindowsIcon"_s, solidImage(8, 8, Qt::blue) } });

    document().loadCurrentDezeIcons();

    EXPECT_EQ(document().name(), u"Current Deze Icons"_s);
    EXPECT_EQ(document().status(),
        u"Loaded locally customized icons and colors. System app artwork was not copied."_s);
    const auto keys = document().applications().keys();
    EXPECT_TRUE(keys.contains(u"Mail"_s));
    EXPECT_TRUE(keys.contains(u"Installed"_s));
    EXPECT_FALSE(keys.contains(u"Upper"_s)); // the blank package went first
    EXPECT_EQ(entry(u"Ghost"_s).value(u"iconName"_s), u"ghost.png"_s);
    EXPECT_EQ(entry(u"Ghost"_s).value(u"bundleIdentifier"_s), QJsonValue(QString()));
    // A loaded entry has no aliases key at all, unlike one made by addIdentity, which starts with
    // an empty array.
    EXPECT_FALSE(entry(u"Mail"_s).contains(u"aliases"_s));
    // The colour is copied with what stands before it. color() accepts only a hash and six digits
    // and so finds none in it.
    EXPECT_EQ(entry(u"Installed"_s).value(u"colorHex"_s), u"Custom:#ABCDEF"_s);
    EXPECT_FALSE(document().color(u"Installed"_s));
    EXPECT_EQ(document().themeIcons().keys(), QStringList { u"dezeIcon"_s }); // no allWindowsIcon
    EXPECT_TRUE(document().imageData().contains(u"theme_dezeicon.png"_s));
    EXPECT_TRUE(keys.contains(Doc::ownApplicationKey));
}

TEST_F(EditorTest, ACaseOnlyDifferentColourIdentifierIsDropped)
{
    QMap<QString, appearance::CustomAppIconRecord> records;
    // The same identifier as the installed application's but for its case, and without a colour of
    // its own.
    records.insert(u"Upper"_s, { u"Upper"_s, u"upper.png"_s, std::nullopt, u"COM.EXAMPLE.APP"_s });
    icons.replaceRecordsAndWriteSilently(records);
    installApplication(u"com.example.App"_s, u"Example"_s);
    model().set(setting::defaultAppColors, StringMap { { u"com.example.App"_s, u"#000000"_s } });
    document().loadCurrentDezeIcons();
    // The case is ignored when looking for a duplicate, so no second entry is made. The colour
    // does not reach Upper either, so it is dropped altogether.
    EXPECT_FALSE(document().applications().contains(u"Example"_s));
    EXPECT_TRUE(entry(u"Upper"_s).value(u"colorHex"_s).isNull());
    // A missing image keeps the name; the export says so.
    EXPECT_EQ(entry(u"Upper"_s).value(u"iconName"_s), u"upper.png"_s);
    // No image data was given for upper.png. Loading lets that pass, and only the export refuses
    // it.
    EXPECT_FALSE(document().exportPackage(home.path() + u"/x.qpak"_s));
    EXPECT_EQ(document().status(), u"Error: Missing or invalid icon for Upper: upper.png"_s);
}

TEST_F(EditorTest, NothingCustomisedLeavesTheOwnEntrySelected)
{
    document().loadCurrentDezeIcons();
    EXPECT_EQ(document().applications().keys(), QStringList { Doc::ownApplicationKey });
    // Even with nothing to load there is an entry to show, so the selection is not left empty.
    EXPECT_EQ(document().selectedName(), Doc::ownApplicationKey);
}

} // namespace
} // namespace deze::packages::test
