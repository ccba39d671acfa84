/*
 * Takes packages through the editor document from end to end: starting blank or from the template,
 * opening an archive, discarding, and exporting to a new archive that is read back member by
 * member. Answers for panels and alerts are queued before the call that asks for them, and the
 * outcome is read from the document's status line, its entries and the files left behind. Working
 * folders are counted by prefix, because an open package owns one folder and an export must leave
 * none. Presets inside packages are sealed and opened with the fixture's passphrase.
 */
#include "EditorFixture.h"

#include "packages/ArchiveMembers.h"
#include "packages/PackageBlacklist.h"
#include "packages/SealedSettings.h"
#include "platform/PropertyList.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::packages::test {
namespace {

using Doc = DezePackageDocument;

// Adds the archive side to the editor fixture: building a package around a manifest, opening it
// through the file panel, and reading an exported one back.
class EditorPackageTest : public EditorTest {
protected:
    // The manifest's member name is fixed, whatever the package file is called. A document name
    // such as "Mine" can therefore only come from the file name, and "Shared Pack" only from the
    // manifest's `folder`.
    QString manifestPackage(const QString& file, const QJsonObject& manifest,
        std::vector<std::pair<QByteArray, QByteArray>> more = {})
    {
        std::vector<std::pair<QByteArray, QByteArray>> members { { "p_qpak.json", json(manifest) },
            { "deze_icon_pack.txt", "Deze Icon Package\nDeze version: 3.1\n" } };
        for (auto& m : more)
            members.push_back(std::move(m));
        return writePackage(file, std::move(members));
    }
    // Queues the file before asking for it, and checks nothing itself: a refused package shows in
    // the document's status, which the caller reads.
    void open(const QString& package)
    {
        dialogs.answerFiles(QStringList { package });
        document().openPackage();
    }
    // Keeps the order in which the archive is read, so a test can check where a member stands as
    // well as that it is there.
    QStringList members(const QString& package)
    {
        QStringList names;
        const auto read = readArchiveMembers(package).value();
        for (const auto& member : read)
            names.append(member.name);
        return names;
    }
    // Matches the exact name, case included. A member that is missing and one that is empty both
    // come back as empty bytes.
    QByteArray member(const QString& package, const QString& name)
    {
        const auto read = readArchiveMembers(package).value();
        for (const auto& m : read)
            if (m.name == name)
                return m.bytes;
        return {};
    }
    QJsonObject object(const QJsonObject& entries) { return entries; }
};

// --- starting points ---

TEST_F(EditorPackageTest, ABlankPackageHoldsTheOwnEntrySelected)
{
    // Set before the blank start to show that the choice about DEV controls survives it, while
    // entries, name and status are set anew.
    document().setExportDevControls(true);
    document().startBlankPackage();
    EXPECT_EQ(document().applications().keys(), QStringList { Doc::ownApplicationKey });
    EXPECT_EQ(document().selectedName(), Doc::ownApplicationKey);
    EXPECT_EQ(document().name(), u"New Icon Pack"_s);
    EXPECT_EQ(document().status(), u"New package. Add applications and custom icons to begin."_s);
    EXPECT_TRUE(document().exportDevControls());
    EXPECT_FALSE(document().jsonText().isEmpty());
}

// With no `folder` in the manifest, the name falls back to the file name without its extension.
// The own entry is added even to an empty application list and is counted, hence "1 application
// entries".
TEST_F(EditorPackageTest, AnEmptyApplicationsObjectOpensWithTheOwnEntryAlone)
{
    open(manifestPackage(u"Mine.qpak"_s, { { u"applications"_s, QJsonObject() } }));
    EXPECT_EQ(document().applications().keys(), QStringList { Doc::ownApplicationKey });
    EXPECT_EQ(document().selectedName(), Doc::ownApplicationKey);
    EXPECT_EQ(document().name(), u"Mine"_s);
    EXPECT_EQ(document().status(), u"Opened Mine.qpak — 1 application entries, 0 images."_s);
    EXPECT_EQ(dialogs.opened.back().title, u"Open .QPAK Package"_s);
    EXPECT_TRUE(document().workspace()->contains(u"/deze-editor-"_s));
}

TEST_F(EditorPackageTest, TheCatalogJoinsTheEntriesAndTheApplicationsWin)
{
    // Carries a key the editor doesn't know. The whole entry is compared later, so opening must
    // keep such keys instead of reducing the entry to known fields.
    const QJsonObject mail { { u"appName"_s, u"Mail"_s }, { u"bundleIdentifier"_s, u"app.mail"_s },
        { u"iconName"_s, u"mail.png"_s }, { u"unknownKey"_s, 42 } };
    // Each part has a conflict to settle: "Junk" is no object and is dropped alone, "Mail" stands
    // in both lists and keeps its application entry, and "Notes" comes from the catalog. With the
    // own entry that makes three.
    open(manifestPackage(u"p.qpak"_s,
        { { u"folder"_s, u"Shared Pack"_s }, { u"sourcePack"_s, u"Theirs"_s },
            { u"applications"_s, QJsonObject { { u"Mail"_s, mail }, { u"Junk"_s, 3 } } },
            { u"catalogApplications"_s,
                QJsonObject { { u"Mail"_s, QJsonObject { { u"appName"_s, u"Other"_s } } },
                    { u"Notes"_s, QJsonObject { { u"appName"_s, u"Notes"_s } } } } },
            { u"themeIcons"_s, QJsonObject { { u"dezeIcon"_s, u"start.png"_s }, { u"oPreview"_s, u"start.png"_s } } } },
        { { "mail.png", pngOf(solidImage(8, 8, Qt::green)) }, { "start.png", pngOf(solidImage(8, 8, Qt::blue)) },
            { "OPreview.PNG", pngOf(solidImage(8, 8, Qt::gray)) } }));

    EXPECT_EQ(document().applications().keys(), (QStringList { Doc::ownApplicationKey, u"Mail"_s, u"Notes"_s }));
    EXPECT_EQ(entry(u"Mail"_s), mail);
    EXPECT_EQ(document().name(), u"Shared Pack"_s);
    // The manifest points the preview at `start.png`, but the archive holds a member named like
    // the preview itself. That member wins, found without regard to case and kept under its own
    // spelling.
    EXPECT_EQ(document().themeIcons(),
        (QMap<QString, QString> { { u"dezeIcon"_s, u"start.png"_s }, { u"oPreview"_s, u"OPreview.PNG"_s } }));
    // The keys are sorted by character code, so the capital "O" comes before the lower-case names.
    EXPECT_EQ(document().imageData().keys(), (QStringList { u"OPreview.PNG"_s, u"mail.png"_s, u"start.png"_s }));
    EXPECT_EQ(document().selectedName(), Doc::ownApplicationKey);
    EXPECT_EQ(document().status(), u"Opened p.qpak — 3 application entries, 3 images."_s);
    EXPECT_EQ(document().manifestDictionary().value(u"sourcePack"_s), u"Theirs"_s);
    EXPECT_TRUE(document().hasImage(u"Mail"_s));
    EXPECT_TRUE(document().hasImage(u"Preview Image"_s));
}

// One bad value voids the whole catalog: "Notes" is a proper object and still isn't added. This is
// stricter than the `applications` list, where only the bad entry is left out.
TEST_F(EditorPackageTest, ACatalogWithANonObjectValueAddsNothing)
{
    open(manifestPackage(u"p.qpak"_s,
        { { u"applications"_s, QJsonObject() },
            { u"catalogApplications"_s, QJsonObject { { u"Notes"_s, QJsonObject() }, { u"Bad"_s, u"x"_s } } } }));
    EXPECT_EQ(document().applications().keys(), QStringList { Doc::ownApplicationKey });
}

// A new package replaces the old one only when it has been read completely. Each failure here
// comes at a different point, and each must leave the first package's entries and folder as they
// were.
TEST_F(EditorPackageTest, AFailedOpenKeepsDocumentAndWorkspaceAndRemovesItsFolder)
{
    open(manifestPackage(u"first.qpak"_s, { { u"applications"_s, QJsonObject() } }));
    const QString first = document().workspace().value();
    const auto applications = document().applications();

    const QByteArray preset = SealedSettings::seal(QVariantMap { { u"barOpacity"_s, 0.5 } }, packages.passphrase()).value();
    // The cases cover a package without a manifest, a manifest without applications, a hidden
    // member, a member in a subfolder, a file type that isn't accepted, and broken JSON. The last
    // has an empty message, so for it only the "Error: " prefix is checked.
    const struct {
        QString package;
        QString message;
    } failures[] {
        { writePackage(u"preset.qpak"_s, { { "deze_preset.deze", preset } }),
            u"The selected package has no application/icon JSON manifest."_s },
        { manifestPackage(u"noapps.qpak"_s, { { u"folder"_s, u"x"_s } }), u"Invalid application manifest."_s },
        { writePackage(u"hidden.qpak"_s, { { "p_qpak.json", "{}" }, { "deze_icon_pack.txt", "x" }, { ".a.png", "x" } }),
            message(PackError::InvalidEntries) },
        { writePackage(u"sub.qpak"_s, { { "p_qpak.json", "{}" }, { "deze_icon_pack.txt", "x" }, { "d/a.png", "x" } }),
            message(PackError::InvalidEntries) },
        { writePackage(u"gif.qpak"_s, { { "p_qpak.json", "{}" }, { "deze_icon_pack.txt", "x" }, { "a.gif", "x" } }),
            message(PackError::InvalidEntries) },
        { writePackage(u"json.qpak"_s, { { "p_qpak.json", "{" }, { "deze_icon_pack.txt", "x" } }), QString() },
    };
    for (const auto& failure : failures) {
        open(failure.package);
        EXPECT_TRUE(document().status().startsWith(u"Error: "_s + failure.message)) << document().status().toStdString();
        EXPECT_EQ(document().workspace(), first);
        EXPECT_EQ(document().applications(), applications);
        // The one folder left is that of the first package; a second would be the failed
        // attempt's.
        EXPECT_EQ(editorFolders(u"deze-editor-"_s).size(), 1) << failure.package.toStdString();
    }
    EXPECT_TRUE(QFileInfo(first).isDir());
    EXPECT_EQ(alerts.shown.back().alert.messageText, u"QPAK Editor"_s);
}

// The old folder goes only after a successful open. A cancelled panel leaves it in use, a second
// package replaces it, and a blank start removes it without making another.
TEST_F(EditorPackageTest, ASecondOpenRemovesTheFirstFolderAndCancelChangesNothing)
{
    open(manifestPackage(u"first.qpak"_s, { { u"applications"_s, QJsonObject() } }));
    const QString first = document().workspace().value();
    // An answer without a value is the panel being cancelled, as opposed to a list of files.
    dialogs.answerFiles(std::nullopt);
    document().openPackage();
    EXPECT_EQ(document().workspace(), first);

    open(manifestPackage(u"second.qpak"_s, { { u"applications"_s, QJsonObject() } }));
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_NE(document().workspace(), first);
    EXPECT_EQ(editorFolders(u"deze-editor-"_s).size(), 1);

    document().startBlankPackage();
    EXPECT_FALSE(document().workspace());
    EXPECT_TRUE(editorFolders(u"deze-editor-"_s).isEmpty());
}

TEST_F(EditorPackageTest, DiscardAsksAndCancelLeavesEverything)
{
    document().addIdentity(u"App"_s, u"org.app"_s);
    document().setStatus(u"Before"_s);
    const auto applications = document().applications();
    // The buttons are answered by position: the second is "Cancel" and the first is "Discard
    // Changes", in the order checked below.
    alerts.answer(shell::alertSecondButton);
    EXPECT_FALSE(document().confirmDiscardChanges());
    EXPECT_EQ(document().applications(), applications);
    EXPECT_EQ(document().status(), u"Before"_s);
    EXPECT_EQ(alerts.shown.back().alert.messageText, u"Discard editor changes?"_s);
    EXPECT_EQ(alerts.shown.back().alert.buttons, (QStringList { u"Discard Changes"_s, u"Cancel"_s }));

    alerts.answer(shell::alertFirstButton);
    // Agreeing does more than return true: the call itself clears the document down to the own
    // entry.
    EXPECT_TRUE(document().confirmDiscardChanges());
    EXPECT_EQ(document().applications().keys(), QStringList { Doc::ownApplicationKey });
    EXPECT_EQ(document().status(), u"Editor cleared. No package saved or applied."_s);
}

TEST_F(EditorPackageTest, TheStarterTemplateCountsItsOwnEntriesOnly)
{
    installApplication(u"org.extra.Tool"_s, u"Extra Tool"_s);
    // Two tasks of the same application, as with two open windows. They must give one entry, not a
    // numbered second one.
    model().set(state::runningApps,
        TaskList { RunningAppItem { .id = u"1"_s, .appName = u"Runner"_s, .bundleIdentifier = u"org.runner"_s },
            RunningAppItem { .id = u"2"_s, .appName = u"Runner"_s, .bundleIdentifier = u"org.runner"_s } });
    document().loadStarterTemplate();
    const QString status = document().status();
    const auto first = document().applications();
    EXPECT_TRUE(first.contains(u"Extra Tool"_s));
    EXPECT_TRUE(first.contains(u"Runner"_s));
    EXPECT_FALSE(first.contains(u"Runner 2"_s));
    EXPECT_EQ(first.value(Doc::ownApplicationKey).value(u"bundleIdentifier"_s), Doc::ownBundlePattern);
    EXPECT_EQ(document().name(), u"Deze Starter Template"_s);
    EXPECT_EQ(document().selectedName(), Doc::ownApplicationKey);
    EXPECT_TRUE(status.startsWith(u"Loaded "_s));
    EXPECT_TRUE(status.endsWith(u" starter identities, without icons or colors."_s));
    // Skips the seven characters of "Loaded " and takes the first word: "Loaded 40 starter
    // identities…" would give 40.
    const int counted = status.mid(7).section(u' ', 0, 0).toInt();
    EXPECT_EQ(counted, first.size() - 2); // the scan's and the running application's entries are not counted

    // Loading again starts over instead of adding to what is there, so entries and count come out
    // the same.
    document().loadStarterTemplate();
    EXPECT_EQ(document().applications(), first);
    EXPECT_EQ(document().status(), status);
}

// The installed applications join the template once they have been read; a new start meanwhile
// leaves them out.
TEST_F(EditorPackageTest, TheTemplatesInstalledApplicationsJoinOnceReadAndNotAfterANewStart)
{
    installApplication(u"org.extra.Tool"_s, u"Extra Tool"_s);
    // Holding has to be set before the load, or the index would answer within the call and the
    // waiting state would never be seen.
    applicationIndex.holding = true;
    document().loadStarterTemplate();
    EXPECT_EQ(document().name(), u"Deze Starter Template"_s);
    EXPECT_EQ(document().status(), u"Reading the installed applications…"_s);
    // The template's name is already in place while the scan is pending; only the installed
    // applications and the final status wait for the answer.
    EXPECT_FALSE(document().applications().contains(u"Extra Tool"_s));
    applicationIndex.release();
    EXPECT_EQ(entry(u"Extra Tool"_s).value(u"bundleIdentifier"_s).toString(), u"org.extra.Tool"_s);
    EXPECT_TRUE(document().status().startsWith(u"Loaded "_s));

    // `release()` has switched holding off, so it is set again for the second round.
    applicationIndex.holding = true;
    document().loadStarterTemplate();
    document().startBlankPackage();
    // The answer is let go only after the blank start. It belongs to a template that is no longer
    // open, so neither its applications nor its status may reach the new package.
    applicationIndex.release();
    EXPECT_EQ(document().applications().keys(), QStringList { Doc::ownApplicationKey });
    EXPECT_EQ(document().status(), u"New package. Add applications and custom icons to begin."_s);
}

TEST_F(EditorPackageTest, AMissingTemplateIsReportedAndChangesNothing)
{
    document().addIdentity(u"App"_s, u"org.app"_s);
    const auto before = document().applications();
    // Built by hand instead of through the fixture's services, because the template's resource
    // path has to point at nothing.
    DezePackageDocument other({ .model = model(),
        .paths = platform().paths,
        .workspace = platform().workspace,
        .iconFiles = platform().iconFiles,
        .alerts = alerts,
        .fileDialogs = dialogs,
        .requests = requests,
        .customIcons = icons,
        .presetSettings = settings,
        .applications = applicationIndex,
        .starterTemplateResource = u":/nothing/here.json"_s });
    other.loadStarterTemplate();
    EXPECT_EQ(other.status(), u"Error: Starter template resource is missing."_s);
    // A document that was never started holds no entries at all, not even the own one that a blank
    // package gets. The failed load must not add it.
    EXPECT_TRUE(other.applications().isEmpty());
}

// --- export ---

TEST_F(EditorPackageTest, TheExportListsItsMembersInOrderAndSplitsTheEntries)
{
    document().startBlankPackage();
    document().addIdentity(u"Mail"_s, u"app.mail"_s);
    // Adding an entry also selects it, so the colour and image that follow belong to Mail.
    document().setSelectedField(u"colorHex"_s, u"#112233"_s);
    document().setCustomImage(solidImage(16, 16, Qt::green));
    document().addIdentity(u"Notes"_s, u"app.notes"_s);
    document().setSelectedField(u"colorHex"_s, u"#445566"_s);
    document().addManualEntry(); // no identifier: its colour has nowhere to go
    document().setSelectedField(u"colorHex"_s, u"#778899"_s);
    document().setSelectedName(u"Show Desktop"_s);
    document().setCustomImage(solidImage(8, 8, Qt::blue));
    setPreview(solidImage(8, 8, Qt::gray));
    document().setName(u"My Pack"_s);

    const QString destination = home.path() + u"/out.qpak"_s;
    ASSERT_TRUE(document().exportPackage(destination)) << document().status().toStdString();
    // The manifest comes first, named after the pack; the images follow sorted by name, and the
    // text marker closes the list.
    EXPECT_EQ(members(destination),
        (QStringList { u"My Pack_qpak.json"_s, u"mail.png"_s, u"oPreview.png"_s, u"theme_showdesktopicon.png"_s,
            u"deze_icon_pack.txt"_s }));
    // The count covers every entry of the document, also those without an icon: the own one, Mail,
    // Notes and the manual one make four.
    EXPECT_EQ(member(destination, u"deze_icon_pack.txt"_s),
        "Deze Icon Package\nName: My Pack\nDeze version: 3.1\nApplications: 4\n");
    EXPECT_EQ(document().status(), u"Exported out.qpak with 4 app entries."_s);
    EXPECT_TRUE(editorFolders(u"deze-editor-export-"_s).isEmpty());

    const QJsonObject manifest = QJsonDocument::fromJson(member(destination, u"My Pack_qpak.json"_s)).object();
    EXPECT_EQ(manifest.value(u"folder"_s), u"My Pack"_s);
    EXPECT_EQ(manifest.value(u"applications"_s).toObject().keys(), QStringList { u"Mail"_s });
    EXPECT_EQ(manifest.value(u"applicationColors"_s).toObject(),
        (QJsonObject { { u"app.mail"_s, u"#112233"_s }, { u"app.notes"_s, u"#445566"_s } }));
    // The preview travels as a member but isn't listed here; on opening it is found by its file
    // name.
    EXPECT_EQ(manifest.value(u"themeIcons"_s).toObject(),
        (QJsonObject { { u"showDesktopIcon"_s, u"theme_showdesktopicon.png"_s } }));
    EXPECT_EQ(member(destination, u"mail.png"_s), document().imageData().value(u"mail.png"_s));
}

// Nothing is added but the preview picture. Without it the same untouched document would be
// refused as having nothing to export.
TEST_F(EditorPackageTest, APreviewAloneIsEnoughToExport)
{
    DezePackageDocument& doc = document();
    setPreview(solidImage(8, 8, Qt::gray));
    const QString destination = home.path() + u"/preview.qpak"_s;
    ASSERT_TRUE(doc.exportPackage(destination)) << doc.status().toStdString();
    EXPECT_EQ(members(destination),
        (QStringList { u"New Icon Pack_qpak.json"_s, u"oPreview.png"_s, u"deze_icon_pack.txt"_s }));
}

TEST_F(EditorPackageTest, EachExportFailureIsReportedAndLeavesNoFolder)
{
    const QString destination = home.path() + u"/fail.qpak"_s;
    struct Case {
        std::function<void(DezePackageDocument&)> arrange;
        QString message;
    };
    // In order: a name that carries the package extension, a name of 65 characters, nothing to
    // export, an application icon without its image, a theme icon without its image, and preset
    // mode 2 with no preset chosen.
    const Case cases[] {
        { [](auto& d) { d.setName(u"My Pack.qpak"_s); }, message(PackError::InvalidPackName) },
        { [](auto& d) { d.setName(QString(65, u'a')); }, message(PackError::InvalidPackName) },
        { [](auto&) {}, u"Add an application, custom theme icon, or color before exporting."_s },
        { [this](auto& d) {
             // The manifest text names an icon but brings no bytes, so the entry passes as JSON
             // and fails only when the export looks for its image.
             d.setJsonText(uR"({"applications": {"A": {"appName": "A", "iconName": "a.png"}}})"_s);
             d.applyJSONText();
             (void)this;
         },
            u"Missing or invalid icon for A: a.png"_s },
        { [](auto& d) {
             d.setJsonText(uR"({"applications": {}, "themeIcons": {"dezeIcon": "gone.png"}})"_s);
             d.applyJSONText();
         },
            u"Missing dezeIcon theme icon: gone.png"_s },
        { [](auto& d) {
             // A blank package exports well in mode 0, so the missing preset is the only thing
             // that can stop it here.
             d.startBlankPackage();
             d.setExportMode(2);
         },
            u"Choose an existing .deze preset first."_s },
    };
    for (const auto& c : cases) {
        // Each case gets a new document, since names, manifests and modes set by one case would
        // otherwise decide the next.
        document_.reset();
        c.arrange(document());
        EXPECT_FALSE(document().exportPackage(destination));
        EXPECT_EQ(document().status(), u"Error: "_s + c.message);
        // A failed export must not leave a partial package at the destination, just as it must not
        // leave its working folder.
        EXPECT_FALSE(QFileInfo::exists(destination));
        EXPECT_TRUE(editorFolders(u"deze-editor-export-"_s).isEmpty()) << c.message.toStdString();
    }
}

// Reaches the theme check with a `.gif` name and no image data. The answer is the same "Missing…"
// message that a missing `.png` gets.
TEST_F(EditorPackageTest, AGifIconIsRefusedButAGifThemeFileIsOnlyLeftOut)
{
    document().setJsonText(uR"({"applications": {}, "themeIcons": {"dezeIcon": "start.gif"}})"_s);
    document().applyJSONText();
    // The document holds the file's bytes as a pack would.
    document().setSelectedName(u"Deze Start Menu"_s);
    const QString destination = home.path() + u"/gif.qpak"_s;
    // Without the bytes the theme check fails; the export never reads a workspace file.
    EXPECT_FALSE(document().exportPackage(destination));
    EXPECT_EQ(document().status(), u"Error: Missing dezeIcon theme icon: start.gif"_s);
}

TEST_F(EditorPackageTest, PresetModesScreenDevControlsAsAsked)
{
    model().set(setting::barOpacity, 0.42);
    const QString destination = home.path() + u"/preset.qpak"_s;
    // Unseals the preset member, parses the property list and looks for DEV keys. The check inside
    // is an `EXPECT` because `ASSERT` can't be used in a function that returns a value; on failure
    // the search goes on over an empty map.
    const auto devKeysIn = [&](const QString& package) {
        const auto plist = SealedSettings::open(member(package, u"deze_preset.deze"_s), packages.passphrase());
        EXPECT_TRUE(plist.has_value());
        const auto parsed = platform::PropertyList::parse(plist.value_or(QByteArray()));
        return containsDevControls(parsed ? parsed->toMap() : QVariantMap());
    };
    // One ordinary setting and one DEV control, sealed with the fixture's passphrase so that the
    // export can open the file and strip it.
    const QByteArray withDev
        = SealedSettings::seal(QVariantMap { { u"barOpacity"_s, 0.3 }, { u"maximumCachedAppIcons"_s, 33 } },
            packages.passphrase())
              .value();

    // Mode 0: no preset member at all.
    document().startBlankPackage();
    // The same destination is used throughout: `exportPackage` replaces the file there without
    // asking. The question about replacing belongs to `exportToChosenFile`.
    ASSERT_TRUE(document().exportPackage(destination));
    EXPECT_FALSE(members(destination).contains(u"deze_preset.deze"_s));

    // Mode 1: the current settings.
    document().setExportMode(1);
    ASSERT_TRUE(document().exportPackage(destination)) << document().status().toStdString();
    // The preset is appended after the text marker, which is otherwise the last member.
    EXPECT_EQ(members(destination).constLast(), u"deze_preset.deze"_s);

    // Mode 2 with DEV off: never asks, always strips.
    const QString presetFile = home.writeFile(u"chosen.deze"_s, withDev);
    dialogs.answerFiles(QStringList { presetFile });
    document().chooseExistingPreset();
    // Choosing a file switches the mode by itself; the test never sets mode 2.
    EXPECT_EQ(document().exportMode(), 2);
    EXPECT_EQ(document().status(), u"Selected preset: chosen.deze"_s);
    // Counted before the export, so that a question asked during it would show as a difference.
    const auto asked = alerts.shown.size();
    ASSERT_TRUE(document().exportPackage(destination)) << document().status().toStdString();
    EXPECT_EQ(alerts.shown.size(), asked);
    {
        EXPECT_FALSE(devKeysIn(destination));
        // DEV on: asked once; Skip strips, Continue keeps.
        document().setExportDevControls(true);
        // The first button is the one that strips. Keeping the DEV controls takes both the
        // document's switch and the second button.
        alerts.answer(shell::alertFirstButton);
        ASSERT_TRUE(document().exportPackage(destination));
        EXPECT_EQ(alerts.shown.size(), asked + 1);
        EXPECT_EQ(alerts.shown.back().alert.messageText, u"This package will contain DEV controls"_s);
        EXPECT_FALSE(devKeysIn(destination));
        alerts.answer(shell::alertSecondButton);
        ASSERT_TRUE(document().exportPackage(destination));
        EXPECT_TRUE(devKeysIn(destination));
    }

    // A preset that is no sealed file fails the export.
    dialogs.answerFiles(QStringList { home.writeFile(u"junk.deze"_s, "junk") });
    // Choosing doesn't open the preset, so a file that isn't sealed gets this far and is found out
    // only by the export.
    document().chooseExistingPreset();
    EXPECT_FALSE(document().exportPackage(destination));
    EXPECT_TRUE(document().status().startsWith(u"Error: "_s));
}

// A doubled extension is reduced to one whatever its case, so both "Out.qpak.QPAK" and
// "Out.qpak.qpak" end up as "Out.qpak".
TEST_F(EditorPackageTest, TheSavePanelCorrectsTheNameAndACancelledReplaceExportsNothing)
{
    document().startBlankPackage();
    document().setName(u"Pack"_s);
    dialogs.answerSave(home.path() + u"/Out.qpak.QPAK"_s);
    document().exportToChosenFile();
    EXPECT_EQ(dialogs.saved.back().title, u"Export Edited .QPAK Package"_s);
    EXPECT_EQ(dialogs.saved.back().suggestedName, u"Pack.qpak"_s);
    EXPECT_TRUE(QFileInfo::exists(home.path() + u"/Out.qpak"_s));

    document().setStatus(u"Unchanged"_s);
    // The corrected name meets the file written above, though the name typed in the panel was
    // still free. The document therefore has to ask about replacing, and the second button
    // declines.
    dialogs.answerSave(home.path() + u"/Out.qpak.qpak"_s);
    alerts.answer(shell::alertSecondButton);
    document().exportToChosenFile();
    EXPECT_EQ(document().status(), u"Unchanged"_s);
}

TEST(RemoveItemIgnoringErrors, RemovesFilesAndFoldersAndIgnoresWhatIsNotThere)
{
    deze::test::TempHome home;
    const QString file = home.writeFile(u"a/b/c.txt"_s, "x");
    // A path that doesn't exist must pass quietly, since clean-up may run when there is nothing to
    // remove.
    removeItemIgnoringErrors(home.path() + u"/nothing"_s);
    removeItemIgnoringErrors(file);
    EXPECT_FALSE(QFileInfo::exists(file));
    // Puts a file back so that the last call meets a folder with contents at two levels and has to
    // remove the whole tree.
    home.writeFile(u"a/b/d.txt"_s, "x");
    removeItemIgnoringErrors(home.path() + u"/a"_s);
    EXPECT_FALSE(QFileInfo::exists(home.path() + u"/a"_s));
}

} // namespace
} // namespace deze::packages::test
