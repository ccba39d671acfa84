/*
 * Drives the removal, import, export and listing of preset packages through `operations`, with the
 * answers to alerts and file dialogs queued beforehand. Each operation consumes its queued answers
 * and leaves a record in `alerts.shown` or `dialogs`, which the tests read together with the files
 * on disk. An answer must therefore be queued before the call that asks for it.
 */
#include "AppPresetsFixture.h"

#include "settings/presets/SettingsLines.h"
#include "support/ZipForge.h"

#include <QFile>

namespace deze::settings::test {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST_F(AppPresetsTest, RemovingAsksFirstAndCancelKeepsTheFile)
{
    const QString package
        = makePackage(u"Night"_s, { .preset = QVariantMap { { u"barOpacity"_s, 0.5 } } }, presets());
    // The answer follows the button order: Remove is first and Cancel second, so the second button
    // must leave the file in place.
    alerts.answer(shell::alertSecondButton);
    operations.removePresetPackage(u"Night"_s);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"Remove package ‘Night’?"_s);
    EXPECT_EQ(alerts.shown[0].alert.buttons, (QStringList { u"Remove"_s, u"Cancel"_s }));
    EXPECT_TRUE(QFile::exists(package));

    alerts.answer(shell::alertFirstButton);
    operations.removePresetPackage(u"Night"_s);
    EXPECT_FALSE(QFile::exists(package));

    // Already gone: the deletion's failure is shown.
    alerts.answer(shell::alertFirstButton);
    operations.removePresetPackage(u"Night"_s);
    EXPECT_EQ(alerts.shown.back().alert.messageText, u"Settings Transfer Failed"_s);
}

TEST_F(AppPresetsTest, ImportingWhatHoldsNoPresetFailsAndChangesNothing)
{
    // A well-formed property list, but a bare one: the suffix and a known setting key are not
    // enough to make it a package.
    const QString plainList = home.writeFile(u"plain.qpak"_s,
        "<?xml version=\"1.0\"?><plist "
        "version=\"1.0\"><dict><key>barOpacity</key><real>0.1</real></dict></plist>");
    const QString zip = deze::test::writeForgedZip(home.path() + u"/empty.qpak"_s,
        deze::test::ForgedZip { { { .name = "README.txt", .data = "hi" } }, {} });
    // Pending writes are flushed before the snapshot and again before the comparison, so a delayed
    // write can neither slip in between nor hide a change made by the import.
    model().flushPendingWrites();
    const QVariantMap before = defaults().dictionary();
    for (const QString& file : QStringList { home.path() + u"/missing.qpak"_s, plainList, zip }) {
        // Cleared for each file, so that `back()` cannot be the failure alert of the file before.
        alerts.shown.clear();
        alerts.answer(shell::alertFirstButton); // "Apply this visual package …?"
        EXPECT_FALSE(operations.importPresetPackage(file)) << file.toStdString();
        ASSERT_FALSE(alerts.shown.empty()) << file.toStdString();
        EXPECT_EQ(alerts.shown.back().alert.messageText, u"Settings Transfer Failed"_s) << file.toStdString();
    }
    model().flushPendingWrites();
    EXPECT_EQ(defaults().dictionary(), before);
    EXPECT_TRUE(packages.savedPresetPackages().isEmpty());
}

TEST_F(AppPresetsTest, ImportingAskedForAFileThatWasNotChosenEndsSilently)
{
    // No path means the user is asked for one; no answer is queued for the open dialog, which
    // counts as nothing chosen.
    EXPECT_FALSE(operations.importPresetPackage(std::nullopt));
    ASSERT_EQ(dialogs.opened.size(), 1u);
    EXPECT_EQ(dialogs.opened[0].title, u"Import Deze Package"_s);
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(AppPresetsTest, ExportGoesThroughTheCorrectedName)
{
    makePackage(u"Night"_s, { .preset = QVariantMap { { u"barOpacity"_s, 0.5 } } }, presets());
    // The suffix is doubled and differs in case: `Out.qpak.QPAK` must end up as `Out.qpak`, with
    // no file under the name as typed.
    dialogs.answerSave(home.path() + u"/Out.qpak.QPAK"_s);
    operations.exportPresetPackage(u"Night"_s);
    ASSERT_EQ(dialogs.saved.size(), 1u);
    EXPECT_EQ(dialogs.saved[0].title, u"Export Deze Package"_s);
    EXPECT_EQ(dialogs.saved[0].suggestedName, u"Night.qpak"_s);
    EXPECT_TRUE(QFile::exists(home.path() + u"/Out.qpak"_s));
    EXPECT_FALSE(QFile::exists(home.path() + u"/Out.qpak.QPAK"_s));
}

TEST_F(AppPresetsTest, ASavedPackageListsItsSettingsWithoutTheKeysKeptOut)
{
    makePackage(u"Night"_s,
        { .preset = QVariantMap { { u"barOpacity"_s, 0.5 }, { u"glassEffectEnabled"_s, true } } }, presets());
    EXPECT_EQ(packageSettingLines(settings, u"Night"_s),
        (QStringList { u"Bar Opacity: 0.5"_s, u"Glass Effect: On"_s }));
    // One that cannot be unpacked gives no lines and no alert.
    EXPECT_TRUE(packageSettingLines(settings, u"Missing"_s).isEmpty());
    EXPECT_TRUE(alerts.shown.empty());
}

} // namespace
} // namespace deze::settings::test
