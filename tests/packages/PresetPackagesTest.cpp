/*
 * Runs the package operations of the shared fixture against real archives in a temporary home:
 * choosing file names, writing combined and preset packages, and keeping the library of saved
 * presets. Tests build their input with the touch and sealedPreset helpers, call the operation,
 * and read the result back through the archive reader instead of trusting the returned status.
 * Scripted alerts stand in for the user's answers, so an answer has to be queued before the call
 * that asks. Several tests end by listing the working folders, because a package operation must
 * leave none behind, whether it wrote an icon pack or a snapshot.
 */
#include "PresetsFixture.h"

#include "packages/ArchiveMembers.h"
#include "packages/PackageReader.h"
#include "packages/SealedSettings.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::packages::test {
namespace {

class PresetPackagesTest : public PresetsTest {
protected:
    // Names come back in the order the reader gives them and repeats are kept, so comparing two
    // lists checks the order and number of members too.
    QStringList members(const QString& package)
    {
        QStringList names;
        const auto read = readArchiveMembers(package).value();
        for (const auto& member : read)
            names.append(member.name);
        return names;
    }
    // Gives the bytes of the first member with this name. A name that is not there gives empty
    // bytes, just as an empty member would, so check the list of names first where the difference
    // matters.
    QByteArray member(const QString& package, const QString& name)
    {
        const auto read = readArchiveMembers(package).value();
        for (const auto& m : read)
            if (m.name == name)
                return m.bytes;
        return {};
    }
    // Seals with the passphrase the packages object itself uses; a preset sealed with another one
    // could not be opened again by the checks below.
    QByteArray sealedPreset(const QVariantMap& preset = { { u"groupingMode"_s, u"never"_s } })
    {
        return SealedSettings::seal(preset, packages.passphrase()).value();
    }
    // Makes the parent folders too and cuts an existing file down to the single byte "x", which
    // later checks look for to tell that a file was left alone or copied. The path is handed back
    // so that a call can stand inside another expression.
    QString touch(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("x");
        return path;
    }
};

// --- names and locations ---

TEST(QpakFileName, EndsInExactlyOneExtension)
{
    // All trailing package extensions go, in any letter case, before one is added:
    // "Pack.qpak.Qpak" loses two and gains one. Another extension is part of the name, so
    // "Pack.zip" keeps it, and an empty name still gets the extension.
    const std::pair<QString, QString> cases[] { { u"Pack"_s, u"Pack.qpak"_s },
        { u"Pack.QPAK"_s, u"Pack.qpak"_s }, { u"Pack.qpak.Qpak"_s, u"Pack.qpak"_s },
        { u"Pack.zip"_s, u"Pack.zip.qpak"_s }, { QString(), u".qpak"_s } };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(qpakFileName(name), expected) << name.toStdString();
}

TEST_F(PresetPackagesTest, TheCorrectedLocationAsksOnlyWhenItDiffersAndAFileIsThere)
{
    const QString folder = home.path() + u"/out/"_s;
    touch(folder + u"Pack.qpak"_s);
    // The file exists, but the chosen name needed no correction, so no question is asked. The next
    // call is the opposite case: corrected, with nothing at the new place.
    EXPECT_EQ(correctedQPAKSaveURL(folder + u"Pack.qpak"_s, alerts), folder + u"Pack.qpak"_s);
    EXPECT_EQ(correctedQPAKSaveURL(folder + u"Other.zip"_s, alerts), folder + u"Other.zip.qpak"_s);
    EXPECT_TRUE(alerts.shown.empty());

    // The second button declines, which gives no location at all rather than the uncorrected one.
    alerts.answer(shell::alertSecondButton);
    EXPECT_EQ(correctedQPAKSaveURL(folder + u"Pack"_s, alerts), std::nullopt);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"Replace existing .QPAK file?"_s);
    EXPECT_EQ(alerts.shown[0].alert.informativeText,
        u"The corrected filename Pack.qpak already exists. Replace it?"_s);
    alerts.answer(shell::alertFirstButton);
    // Both extensions are folded into one, which lands on the existing Pack.qpak, and the first
    // button accepts replacing it.
    EXPECT_EQ(correctedQPAKSaveURL(folder + u"Pack.QPAK.qpak"_s, alerts), folder + u"Pack.qpak"_s);
}

// --- combined and preset packages ---

TEST_F(PresetPackagesTest, TheReservedNameIsRefusedOnlyExactly)
{
    const QString destination = home.path() + u"/c.qpak"_s;
    // Spaces around the name do not get it past the check, while the different letter case further
    // down does.
    const auto refused = packages.saveCombinedPackage(u" custom_icons "_s, std::nullopt, destination, true);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message(),
        u"Choose a different package name; custom_icons is reserved for active icons."_s);
    EXPECT_TRUE(packages.saveCombinedPackage(u"Custom_Icons"_s, std::nullopt, destination, true));
    // A name that would step out of its folder is refused with an error of its own, not with the
    // message for the reserved name.
    EXPECT_EQ(packages.saveCombinedPackage(u"../up"_s, std::nullopt, destination, true).error(),
        PackageFailure(PackError::InvalidPackName));
}

TEST_F(PresetPackagesTest, WithoutAPresetTheIconExportsOwnPackageIsWritten)
{
    // The pack text names the package file, so both are made under the pack's own name.
    const QString exported = touch(home.path() + u"/exported/Pack.qpak"_s);
    ASSERT_TRUE(iconPacks.exportIconPack(u"Pack"_s, exported, true));
    // The export above may leave its folder in the cache. Removing it makes the later check for a
    // staging folder speak of saveCombinedPackage alone.
    QDir(cache() + u"/Pack"_s).removeRecursively();
    const QString combined = home.path() + u"/combined.qpak"_s;
    ASSERT_TRUE(packages.saveCombinedPackage(u"Pack"_s, std::nullopt, combined, true));
    // The same members with the same bytes: the archives' own stamps may fall in different seconds.
    const QStringList names = members(exported);
    // Two empty lists would be equal and the loop would compare nothing, so the export must be
    // seen to hold something first.
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(members(combined), names);
    for (const QString& name : names)
        EXPECT_EQ(member(combined, name), member(exported, name)) << name.toStdString();
    EXPECT_FALSE(QFileInfo::exists(cache() + u"/Pack"_s)) << "no staging folder survives";
    EXPECT_EQ(leftoverWorkingFolders(), QStringList());
}

TEST_F(PresetPackagesTest, WithAPresetThePackHoldsItsSortedMembersAndThePreset)
{
    const QString destination = home.path() + u"/both.qpak"_s;
    const QByteArray preset = sealedPreset();
    ASSERT_TRUE(packages.saveCombinedPackage(u"Both"_s, preset, destination, true));
    const QStringList names = members(destination);
    // Capitals sort before small letters here, so the file named after the pack comes first,
    // followed by "deze_icon_pack.txt" and "deze_preset.deze".
    EXPECT_EQ(names, (QStringList { u"Both_qpak.json"_s, u"deze_icon_pack.txt"_s, u"deze_preset.deze"_s }));
    const auto opened
        = SealedSettings::openSettings(member(destination, u"deze_preset.deze"_s), packages.passphrase());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->value(u"groupingMode"_s), u"never"_s);
    EXPECT_EQ(leftoverWorkingFolders(), QStringList());
}

TEST_F(PresetPackagesTest, AUsersFolderOfThePackagesNameIsPutBackAfterAFailureAndASuccess)
{
    // The user's folder has the very name the operation needs for its staging folder in the cache,
    // so it has to make way and come back.
    const QString own = touch(cache() + u"/Mine/keep.png"_s);
    const QString destination = home.path() + u"/mine.qpak"_s;
    // With false as the last argument, no preset and no icon assigned, the save has nothing to
    // pack and must fail before a destination file appears.
    const auto failed = packages.saveCombinedPackage(u"Mine"_s, std::nullopt, destination, false);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message(), u"Assign at least one custom icon before exporting a pack."_s);
    EXPECT_FALSE(QFileInfo::exists(destination));
    EXPECT_EQ(readFile(own), "x");
    // Hidden entries are listed as well, so a folder set aside under a dotted name and never moved
    // back would show up.
    EXPECT_EQ(QDir(cache()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { u"Mine"_s });

    ASSERT_TRUE(packages.saveCombinedPackage(u"Mine"_s, sealedPreset(), destination, true));
    // Only the user's file may be inside: had the pack been staged into this folder, its text and
    // preset would be listed too.
    EXPECT_EQ(QDir(cache() + u"/Mine"_s).entryList(QDir::Files), QStringList { u"keep.png"_s });
    EXPECT_EQ(QDir(cache()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { u"Mine"_s });
}

TEST_F(PresetPackagesTest, APresetPackageHoldsThePresetAndItsFiveLineText)
{
    const QString destination = home.path() + u"/Night.qpak"_s;
    ASSERT_TRUE(packages.writePresetPackage(u" Night "_s, sealedPreset(), destination));
    // The preset comes first here, unlike the sorted members of a combined package.
    EXPECT_EQ(members(destination), (QStringList { u"deze_preset.deze"_s, u"deze_icon_pack.txt"_s }));
    EXPECT_EQ(QString::fromUtf8(member(destination, u"deze_icon_pack.txt"_s)),
        u"Deze Taskbar Preset\nName: Night\nDeze version: 3.1\nExported: 2026-01-05T09:00:00Z\n"
        u"Website: https://dezesoftware.com\n"_s);
    // Reading the package back must find a preset and no icon manifest, which is what tells this
    // kind from an icon pack.
    const auto contents = extractPackage(destination, home.path() + u"/night-out"_s);
    ASSERT_TRUE(contents);
    EXPECT_TRUE(contents->presetFile);
    EXPECT_FALSE(contents->iconManifest);
}

// --- the presets library ---

TEST_F(PresetPackagesTest, FreeNamesCountUpAndStayWithin64Characters)
{
    touch(presets() + u"/Blue.qpak"_s);
    touch(presets() + u"/Blue 2.qpak"_s);
    EXPECT_EQ(packages.uniqueSavedPresetURL(u"Blue"_s), presets() + u"/Blue 3.qpak"_s);
    // The number counts towards the limit: " 2" takes two characters, so the name is cut to 62 to
    // stay at 64 in all.
    const QString long64(64, u'a');
    touch(presets() + u'/' + long64 + u".qpak"_s);
    EXPECT_EQ(packages.uniqueSavedPresetURL(long64), presets() + u'/' + QString(62, u'a') + u" 2.qpak"_s);
    EXPECT_EQ(packages.uniqueSavedPresetURL(u"Green"_s), presets() + u"/Green.qpak"_s);
}

TEST_F(PresetPackagesTest, StoringCopiesUnderAFreeNameButLeavesAStoredPackageAlone)
{
    const QString outside = touch(home.path() + u"/elsewhere/Blue.qpak"_s);
    // The answer is the name the copy was stored under, which may differ from the one asked for:
    // the second call finds Blue taken and returns "Blue 2".
    EXPECT_EQ(packages.storePresetPackage(outside, u"Blue"_s), u"Blue"_s);
    EXPECT_EQ(packages.storePresetPackage(outside, u"Blue"_s), u"Blue 2"_s);
    EXPECT_EQ(readFile(presets() + u"/Blue 2.qpak"_s), "x");

    // Reached through a link, the file is still recognised as one of the library's own. It keeps
    // its name, the requested "Other" is ignored, and the list below shows that no third file was
    // made.
    const QString link = home.path() + u"/presets-link"_s;
    ASSERT_TRUE(QFile::link(presets(), link));
    EXPECT_EQ(packages.storePresetPackage(link + u"/Blue.qpak"_s, u"Other"_s), u"Blue"_s);
    EXPECT_EQ(packages.savedPresetPackages(), (QStringList { u"Blue"_s, u"Blue 2"_s }));
}

TEST_F(PresetPackagesTest, TwoSnapshotsInOneSecondGetTwoNames)
{
    const QDateTime moment(QDate(2026, 3, 3), QTime(14, 5, 9));
    EXPECT_EQ(upgradeSnapshotName(moment), u"Upgrade 2026-03-03 14-05-09"_s);
    // The name goes down to seconds only, so a second snapshot of the same moment falls back on
    // the same counting as any other taken name.
    EXPECT_EQ(packages.exportUpgradeSnapshot(moment), presets() + u"/Upgrade 2026-03-03 14-05-09.qpak"_s);
    EXPECT_EQ(packages.exportUpgradeSnapshot(moment), presets() + u"/Upgrade 2026-03-03 14-05-09 2.qpak"_s);
    EXPECT_EQ(leftoverWorkingFolders(), QStringList());
}

TEST_F(PresetPackagesTest, TheSavedListSortsRegardlessOfCaseAndTakesOnlyPackageFiles)
{
    EXPECT_EQ(packages.savedPresetPackages(), QStringList()) << "no folder yet";
    // The uppercase extension counts as a package, while the text file and the hidden file do not.
    // Sorting by plain character codes would put Beta and Old before alpha.
    for (const char* name :
        { "gamma.qpak", "Beta.qpak", "alpha.qpak", "Old.QPAK", "notes.txt", ".hidden.qpak" })
        touch(presets() + u'/' + QLatin1StringView(name));
    // A folder may carry the extension too; it must not be offered as a preset.
    QDir().mkpath(presets() + u"/x.qpak"_s);
    EXPECT_EQ(packages.savedPresetPackages(), (QStringList { u"alpha"_s, u"Beta"_s, u"gamma"_s, u"Old"_s }));
}

} // namespace
} // namespace deze::packages::test
