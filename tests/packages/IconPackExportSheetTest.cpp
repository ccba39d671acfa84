/*
 * Drives the icon pack export sheet without a screen: answers for the alerts and the save panel
 * are queued first, then present() runs through them, and the written package is read back from
 * disk. Answers are used in the order they were queued, so a test must queue them in the order the
 * sheet asks. The list of shown alerts grows until a test clears it, which is why counts are
 * checked together with a clear or from its end.
 */
#include "PresetsFixture.h"

#include "packages/ArchiveMembers.h"
#include "packages/SealedSettings.h"
#include "packages/views/IconPackExportSheet.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::packages::test {
namespace {

class IconPackExportSheetTest : public PresetsTest {
protected:
    // The sheet answered "Continue" with these boxes (presets, DEV, icons).
    void answerSheet(std::vector<bool> boxes, QString name = u"Pack"_s)
    {
        // The sheet's Continue is the first button. The name is passed as the text of the sheet's
        // single input field.
        alerts.answer(
            shell::AlertAnswer { shell::alertFirstButton, std::move(boxes), {}, { std::move(name) } });
    }
    // An unreadable package gives an empty list, so a check that a member is left out should stand
    // beside one that another member is there.
    QStringList members(const QString& package)
    {
        QStringList names;
        if (auto read = readArchiveMembers(package))
            for (const auto& member : *read)
                names.append(member.name);
        return names;
    }
    // Opens the preset with the passphrase the export used. A package or preset that cannot be
    // read makes value() throw and fails the test, while a package without a preset gives an empty
    // map.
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
        // A DEV control among the settings, and one custom icon to pack.
        model().set(setting::maximumCachedAppIcons, 77);
        model().flushPendingWrites();
        // Without at least one custom icon the export refuses to write, as the last test shows.
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        icons.setCustomAppIcon(image, u"XTerm"_s, u"xterm"_s);
        icons.saveCustomAppIcons();
    }
    IconPackExportSheet sheet { { alerts, dialogs, packages, settings } };
};

TEST_F(IconPackExportSheetTest, OpensWithPresetsOffTheDevBoxDisabledAndTheIconPackAlwaysIn)
{
    // Builds the alert from its controls without showing it, so nothing is added to alerts.shown
    // and the count of 1 at the end is the sheet from present() alone.
    auto controls = sheet.prompt();
    const shell::Alert shown = IconPackExportSheet::alert(controls);
    EXPECT_EQ(shown.messageText, u"Export Icon Pack"_s);
    ASSERT_EQ(shown.checkBoxes.size(), 3u);
    EXPECT_FALSE(shown.checkBoxes[0].checked);
    EXPECT_FALSE(shown.checkBoxes[1].enabled);
    // The DEV box follows box 0: it can be used only while presets are ticked.
    EXPECT_EQ(shown.checkBoxes[1].enabledWhileChecked, std::optional<std::size_t>(0));
    EXPECT_TRUE(shown.checkBoxes[2].checked);
    EXPECT_FALSE(shown.checkBoxes[2].enabled);
    EXPECT_EQ(shown.accessory->fields[0].text, u"My Icons"_s);

    // Presets off: the icons alone, even with the icons box answered off.
    answerSheet({ false, false, false });
    dialogs.answerSave(out());
    EXPECT_TRUE(sheet.present());
    const QStringList written = members(out());
    EXPECT_TRUE(written.contains(u"Pack_qpak.json"_s)) << written.join(u' ').toStdString();
    EXPECT_FALSE(written.contains(u"deze_preset.deze"_s));
    ASSERT_EQ(dialogs.saved.size(), 1u);
    EXPECT_EQ(dialogs.saved[0].title, u"Export Deze Icon Pack"_s);
    EXPECT_EQ(dialogs.saved[0].suggestedName, u"Pack.qpak"_s);
    ASSERT_EQ(alerts.shown.size(), 1u) << alerts.shown.back().alert.messageText.toStdString() << " / "
                                       << alerts.shown.back().alert.informativeText.toStdString();
}

TEST_F(IconPackExportSheetTest, DevControlsGoOnlyWhenTickedAndConfirmed)
{
    // Unticked: dropped without a question.
    answerSheet({ true, false, true });
    dialogs.answerSave(out());
    ASSERT_TRUE(sheet.present());
    // Just the sheet itself, so leaving the DEV box empty raises no further question.
    EXPECT_EQ(alerts.shown.size(), 1u);
    EXPECT_TRUE(members(out()).contains(u"deze_preset.deze"_s));
    EXPECT_FALSE(presetIn(out()).contains(u"maximumCachedAppIcons"_s));

    // Ticked ("Continue Anyway"), then "Skip": dropped.
    answerSheet({ true, true, true });
    alerts.answer(shell::alertFirstButton);
    // Answers the last question, about DEV controls in the package, where the first button is
    // Skip. The third round differs only in pressing the second button here, which keeps the value
    // 77.
    alerts.answer(shell::alertFirstButton);
    dialogs.answerSave(out());
    ASSERT_TRUE(sheet.present());
    EXPECT_EQ(alerts.shown.back().alert.messageText, u"This package will contain DEV controls"_s);
    EXPECT_FALSE(presetIn(out()).contains(u"maximumCachedAppIcons"_s));

    // Ticked and "Continue": kept.
    answerSheet({ true, true, true });
    alerts.answer(shell::alertFirstButton);
    alerts.answer(shell::alertSecondButton);
    dialogs.answerSave(out());
    ASSERT_TRUE(sheet.present());
    EXPECT_EQ(presetIn(out()).value(u"maximumCachedAppIcons"_s), 77);
}

// Each round stops at a later step: the name check, the save panel, then the export itself. None
// may leave a file behind.
TEST_F(IconPackExportSheetTest, BadNamesCancelsAndAnEmptyPackWriteNothing)
{
    // 65 letters, one more than the 64 allowed. Two alerts follow, the sheet and the refusal, and
    // the save panel is never reached.
    answerSheet({ false, false, true }, QString(65, u'a'));
    EXPECT_FALSE(sheet.present());
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[1].alert.informativeText,
        u"Use a pack name of up to 64 letters, digits, spaces, underscores, or hyphens."_s);
    EXPECT_TRUE(dialogs.saved.empty());

    // The save panel cancelled.
    alerts.shown.clear();
    // No save answer is queued, which stands for cancelling the panel. That ends quietly, with the
    // sheet as the only alert.
    answerSheet({ false, false, true });
    EXPECT_FALSE(sheet.present());
    EXPECT_EQ(alerts.shown.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(out()));

    // No icon to pack: the export's own refusal.
    icons.resetCustomAppIcons();
    alerts.shown.clear();
    answerSheet({ false, false, true });
    // A path is given this time, so the refusal comes from the export after the panel. It is shown
    // as the second alert.
    dialogs.answerSave(out());
    EXPECT_FALSE(sheet.present());
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_FALSE(QFileInfo::exists(out()));
}

} // namespace
} // namespace deze::packages::test
