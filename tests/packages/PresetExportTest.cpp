/*
 * Runs the preset export from its options dialog to the finished package, with scripted answers in
 * place of a user. Alert answers are used up in the order they were given, so a test must script
 * them in the order the questions come: first the dialog, then any DEV or replace question. The
 * save panel has its own answers. Written packages are read back member by member, and presets are
 * opened to see which settings left. The last test renders the real dialog instead of exporting.
 */
#include "PresetsFixture.h"

#include "packages/ArchiveMembers.h"
#include "packages/SealedSettings.h"
#include "shell/views/AlertDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::packages::test {
namespace {

class PresetExportTest : public PresetsTest {
protected:
    // The dialog answered "Continue" with these boxes (presets, DEV where offered, icons).
    void answerDialog(std::vector<bool> boxes, QString name = u"Pack"_s)
    {
        // The boxes go by position, so their number has to fit the form: three for an export to a
        // file, two for the presets folder, which has no DEV box.
        alerts.answer(
            shell::AlertAnswer { shell::alertFirstButton, std::move(boxes), {}, { std::move(name) } });
    }
    QStringList members(const QString& package)
    {
        // A package that cannot be read gives an empty list, which then fails the comparison in
        // the test.
        QStringList names;
        if (auto read = readArchiveMembers(package))
            for (const auto& member : *read)
                names.append(member.name);
        return names;
    }
    QVariantMap presetIn(const QString& package)
    {
        const auto read = readArchiveMembers(package).value();
        for (const auto& member : read)
            if (member.name == u"deze_preset.deze"_s)
                return SealedSettings::openSettings(member.bytes, packages.passphrase()).value();
        return {};
    }
    QString out() { return home.path() + u"/out/Pack.qpak"_s; }
    void SetUp() override
    {
        QDir().mkpath(home.path() + u"/out"_s);
        // A DEV control among the settings.
        model().set(setting::maximumCachedAppIcons, 77);
        // Flushed so that the changed value is stored before a test starts to export.
        model().flushPendingWrites();
    }
};

TEST_F(PresetExportTest, EachCombinationOfBoxesWritesItsKindOfPackage)
{
    struct Case {
        bool presets, icons;
        QStringList members;
    };
    // The lists fix the member order as well. Without icons the preset comes first; with icons the
    // manifest leads and the preset comes last. The manifest takes its name from the pack, here
    // "Pack".
    const std::vector<Case> cases {
        { true, false, { u"deze_preset.deze"_s, u"deze_icon_pack.txt"_s } },
        { true, true, { u"Pack_qpak.json"_s, u"deze_icon_pack.txt"_s, u"deze_preset.deze"_s } },
        { false, true, { u"Pack_qpak.json"_s, u"deze_icon_pack.txt"_s } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members.join(u' ').toStdString());
        // With the last round's package gone, the members read below can only come from this
        // round.
        QFile::remove(out());
        answerDialog({ c.presets, false, c.icons });
        dialogs.answerSave(out());
        EXPECT_EQ(presetExport.exportTaskbarPreset(u"Pack"_s, false), u"Pack"_s);
        EXPECT_EQ(members(out()), c.members);
    }
    ASSERT_EQ(dialogs.saved.size(), 3u);
    EXPECT_EQ(dialogs.saved[0].title, u"Export Deze Preset"_s);
    EXPECT_EQ(dialogs.saved[0].suggestedName, u"Pack.qpak"_s);

    QFile::remove(out());
    // With neither presets nor icons there is nothing to pack, so the export ends before it asks
    // for a place to save.
    answerDialog({ false, false, false });
    EXPECT_EQ(presetExport.exportTaskbarPreset(u"Pack"_s, false), std::nullopt);
    EXPECT_EQ(dialogs.saved.size(), 3u) << "neither box: no save panel";
    EXPECT_FALSE(QFileInfo::exists(out()));
    EXPECT_EQ(leftoverWorkingFolders(), QStringList());
}

TEST_F(PresetExportTest, DevControlsLeaveOnlyWhenTickedAndConfirmed)
{
    // Box off: dropped, nothing asked.
    answerDialog({ true, false, false });
    dialogs.answerSave(out());
    ASSERT_TRUE(presetExport.exportTaskbarPreset(u"Pack"_s, false));
    // The one alert is the options dialog itself.
    EXPECT_EQ(alerts.shown.size(), 1u);
    EXPECT_FALSE(presetIn(out()).contains(u"maximumCachedAppIcons"_s));

    // Box ticked ("Continue Anyway"), then "Skip" at the moment of export: dropped.
    answerDialog({ true, true, false });
    alerts.answer(shell::alertFirstButton);
    // The first button means the opposite in the two questions: in the warning above it keeps the
    // box ticked, here it leaves the controls out.
    alerts.answer(shell::alertFirstButton);
    dialogs.answerSave(out());
    ASSERT_TRUE(presetExport.exportTaskbarPreset(u"Pack"_s, false));
    EXPECT_EQ(alerts.shown.back().alert.messageText, u"This package will contain DEV controls"_s);
    EXPECT_FALSE(presetIn(out()).contains(u"maximumCachedAppIcons"_s));

    // Ticked and "Continue": kept.
    answerDialog({ true, true, false });
    alerts.answer(shell::alertFirstButton);
    // This time the second button answers the question at export, and it is the one that keeps the
    // controls.
    alerts.answer(shell::alertSecondButton);
    dialogs.answerSave(out());
    ASSERT_TRUE(presetExport.exportTaskbarPreset(u"Pack"_s, false));
    EXPECT_EQ(presetIn(out()).value(u"maximumCachedAppIcons"_s), 77);
}

TEST_F(PresetExportTest, ThePresetsFolderKeepsDevControlsUnaskedUnderAFreeName)
{
    // Building the alert does not show it, so the count of shown alerts further down covers just
    // the two exports.
    const shell::Alert shown = [&] {
        auto controls = presetExport.prompt(QString(), true);
        return PresetExport::alert(controls);
    }();
    ASSERT_EQ(shown.checkBoxes.size(), 2u) << "no DEV box for the presets folder";
    EXPECT_TRUE(shown.checkBoxes[1].checked) << "icons on for the presets folder";
    // An empty name is filled in with a default.
    EXPECT_EQ(shown.accessory->fields[0].text, u"My Preset"_s);

    answerDialog({ true, true }, u"Blue"_s);
    EXPECT_EQ(presetExport.exportTaskbarPreset(u"Blue"_s, true), u"Blue"_s);
    answerDialog({ true, true }, u"Blue"_s);
    // A taken name is not replaced but numbered, and the returned name is the one really used.
    EXPECT_EQ(presetExport.exportTaskbarPreset(u"Blue"_s, true), u"Blue 2"_s);
    EXPECT_EQ(alerts.shown.size(), 2u);
    EXPECT_TRUE(dialogs.saved.empty());
    // The DEV control is kept here without a question, since the package stays in the user's own
    // presets folder.
    EXPECT_EQ(presetIn(presets() + u"/Blue 2.qpak"_s).value(u"maximumCachedAppIcons"_s), 77);
}

TEST_F(PresetExportTest, AnEmptyNameIsRefusedAndACancelWritesNothing)
{
    answerDialog({ true, false, false }, u"  "_s);
    // The name typed in the dialog counts, not the "Pack" passed in, and blanks alone make no
    // name. The second alert is the error message.
    EXPECT_EQ(presetExport.exportTaskbarPreset(u"Pack"_s, false), std::nullopt);
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[1].alert.messageText, u"Settings Transfer Failed"_s);
    EXPECT_EQ(alerts.shown[1].alert.informativeText,
        u"Use a pack name of up to 64 letters, digits, spaces, underscores, or hyphens."_s);

    // Cancelled at the replace question for a corrected name.
    home.writeFile(u"out/Pack.qpak"_s, "old");
    answerDialog({ true, false, false });
    // The panel returns a name without the extension. Once it is added, the path is that of the
    // old file, which the panel was not asked about, so the export has to put the replace question
    // itself.
    dialogs.answerSave(home.path() + u"/out/Pack"_s);
    alerts.answer(shell::alertSecondButton);
    EXPECT_EQ(presetExport.exportTaskbarPreset(u"Pack"_s, false), std::nullopt);
    EXPECT_EQ(readFile(out()), "old");
    EXPECT_EQ(leftoverWorkingFolders(), QStringList());
}

// Both forms of the dialog as the user sees them, saved under build/artifacts/ to be looked at.
TEST_F(PresetExportTest, BothFormsRenderWithTheirControlsInTheAccessory)
{
    QDir().mkpath(QStringLiteral(DEZE_TEST_ARTIFACTS));
    for (const bool intoPresets : { false, true }) {
        auto controls = presetExport.prompt(u"Evening"_s, intoPresets);
        shell::AlertDialog dialog(PresetExport::alert(controls));
        dialog.show();
        // Showing and layout have to be processed before the size is read and the picture taken.
        QCoreApplication::processEvents();
        auto* area = dialog.findChild<QWidget*>(u"alertAccessory"_s);
        ASSERT_TRUE(area);
        // Both forms have the same size, though one has a box less.
        EXPECT_EQ(area->size(), QSize(360, 112));
        const auto boxes = area->findChildren<QCheckBox*>();
        EXPECT_EQ(boxes.size(), intoPresets ? 2 : 3);
        dialog.grab().save(QStringLiteral(DEZE_TEST_ARTIFACTS)
            + (intoPresets ? u"/preset-export-library.png"_s : u"/preset-export-file.png"_s));
    }
}

} // namespace
} // namespace deze::packages::test
