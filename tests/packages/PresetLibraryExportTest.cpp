/*
 * Checks the export of a package from the presets folder. A package with a preset is opened,
 * screened, cleared of DEV controls unless the user agrees to keep them, and written anew; one
 * without a preset is copied with no question asked. The fixture builds the source package with
 * the real writer and opens the preset of the result to compare its settings. Alert answers are
 * scripted before each call that will ask.
 */
#include "packages/PresetLibraryExport.h"
#include "packages/PackageReader.h"
#include "packages/PackageWriter.h"
#include "packages/SealedSettings.h"

#include "PackageFixture.h"
#include "support/ScriptedAlerts.h"

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace deze::packages::test {
namespace {

const SealPassphrase passphrase(u"Deze-PREFS-SEAL-KEY-V1.0-9241-afd1-ec27"_s);

class LibraryExport : public PackageTest {
protected:
    // A package of the presets folder: a preset of these settings, the pack text and a preview.
    QString package(const QVariantMap& settings)
    {
        writeFile(u"src/deze_preset.deze"_s, *SealedSettings::seal(settings, passphrase));
        writeFile(u"src/deze_icon_pack.txt"_s, "Deze Taskbar Preset\nDeze version: 0.1");
        writeFile(u"src/oPreview.png"_s, "png");
        const QString file = path(u"Blue.qpak"_s);
        // An EXPECT check, since the function returns a value: the path is returned even if the
        // write failed.
        EXPECT_TRUE(
            writePortablePackage({ u"deze_preset.deze"_s, u"deze_icon_pack.txt"_s, u"oPreview.png"_s },
                path(u"src"_s), file, passphrase));
        return file;
    }
    QVariantMap exportedSettings(const QString& exported)
    {
        const QString out = destination();
        const auto contents = extractPackage(exported, out);
        EXPECT_TRUE(contents);
        // The preset is found by the name that the reader reports, so this works only for packages
        // that contain one.
        return *SealedSettings::openSettings(read(out + u'/' + *contents->presetFile), passphrase);
    }
    QString temporary() const { return path(u"tmp"_s); }
    deze::test::ScriptedAlerts alerts;
};

TEST_F(LibraryExport, ScreensThePresetAndAsksAboutDevControls)
{
    const QString source
        = package({ { u"barOpacity"_s, 0.5 }, { u"axHungMisses"_s, 7 }, { u"startFavorites"_s, u"x"_s } });

    alerts.answer(shell::alertSecondButton); // "Don't Include"
    const QString declined = path(u"declined.qpak"_s);
    ASSERT_TRUE(exportPresetLibrary(source, declined, passphrase, temporary(), alerts));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"Export DEV Controls?"_s);
    // Only barOpacity is left: axHungMisses is the DEV control that was declined, and
    // startFavorites does not leave in either export.
    EXPECT_EQ(exportedSettings(declined), (QVariantMap { { u"barOpacity"_s, 0.5 } }));

    alerts.answer(shell::alertFirstButton); // "Continue Anyway"
    const QString kept = path(u"kept.qpak"_s);
    // The same source is asked about again; the earlier "Don't Include" is not remembered.
    ASSERT_TRUE(exportPresetLibrary(source, kept, passphrase, temporary(), alerts));
    EXPECT_EQ(exportedSettings(kept), (QVariantMap { { u"barOpacity"_s, 0.5 }, { u"axHungMisses"_s, 7 } }));

    // The working folders are gone; nothing was left in the shared temporary folder itself.
    EXPECT_EQ(QDir(temporary()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList { u"deze-%1"_s.arg(::getuid()) });
    // The folder named after the user id stays, so that users of a shared temporary folder do not
    // meet in one place. It has to be empty, because each export removes its own working folder.
    EXPECT_TRUE(QDir(temporary() + u"/deze-%1"_s.arg(::getuid())).isEmpty());
}

TEST_F(LibraryExport, LeavesAPackageWithoutPresetToThePrivateCopy)
{
    writeFile(u"src/Blue_qpak.json"_s, R"({"applications":{},"folder":"Blue"})");
    writeFile(u"src/deze_icon_pack.txt"_s, "Deze Icon Pack");
    const QString source = path(u"icons.qpak"_s);
    ASSERT_TRUE(writePortablePackage(
        { u"Blue_qpak.json"_s, u"deze_icon_pack.txt"_s }, path(u"src"_s), source, passphrase));
    const QString copy = path(u"copy.qpak"_s);
    ASSERT_TRUE(exportPresetLibrary(source, copy, passphrase, temporary(), alerts));
    EXPECT_TRUE(alerts.shown.empty());
    // The source came from our own writer and needs no screening, so the copy matches it byte for
    // byte.
    EXPECT_EQ(read(copy), read(source));
}

TEST_F(LibraryExport, PassesOnWhatFails)
{
    const QString junk = writeFile(u"junk.qpak"_s, "no archive");
    // The reader's error comes through unchanged, so the caller learns that the archive was at
    // fault and not the preset.
    EXPECT_EQ(exportPresetLibrary(junk, path(u"x.qpak"_s), passphrase, temporary(), alerts).error(),
        PackageFailure(PackError::ArchiveFailed));
    const QString source = package({ { u"barOpacity"_s, 0.5 } });
    // The archive itself is good here. It is the preset that does not open with another
    // passphrase, so the error is the cipher's own.
    EXPECT_EQ(
        exportPresetLibrary(source, path(u"x.qpak"_s), SealPassphrase(u"another"_s), temporary(), alerts)
            .error(),
        PackageFailure(CipherError::AuthenticationFailed));
    // Both failed exports aimed at this path, and neither may leave a file there.
    EXPECT_FALSE(QFileInfo::exists(path(u"x.qpak"_s)));
}

} // namespace
} // namespace deze::packages::test
