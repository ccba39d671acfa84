/*
 * Runs the preset choice page against scripted alerts. A test queues its answers, and any menu
 * picks made while the page is open, before it calls show(), which returns once the page has been
 * answered. Afterwards it reads the recorded alert, the controls as they were left, and the menu,
 * target and choice objects the page writes into. A label with a flat coloured picture stands for
 * the installer window, so its colour tells which picture is there. The last test uses the preview
 * target without the page.
 */
#include "install/presets/InstallationPresets.h"
#include "install/presets/views/DezePresetSyntheticPreviewView.h"
#include "install/presets/views/PresetChoicePage.h"
#include "packages/BlueTaskbarPresetImages.h"
#include "shell/views/AlertDialog.h"
#include "support/ScriptedAlerts.h"
#include "support/SimFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::install::presets {
namespace {

using namespace presetChoicePage;
using Pick = test::ScriptedAlerts::Pick;

// Holds the objects that outlive a page: menu, target and choice keep their values between two
// show() calls in one test, which is how the tests see what is remembered and what Cancel
// restores.
class PresetChoicePageTest : public test::SimFixture {
protected:
    // The label starts green, a colour neither file has. Green after a Cancel thus proves that the
    // earlier picture was put back, not that some preset's picture was loaded.
    PresetChoicePageTest()
    {
        // The window's pictures: red for "Top Glass", blue for the rest.
        QImage one(40, 20, QImage::Format_RGB32);
        one.fill(Qt::red);
        one.save(pictures.path() + u"/1.png"_s);
        QImage two(40, 20, QImage::Format_RGB32);
        two.fill(Qt::blue);
        two.save(pictures.path() + u"/2.png"_s);
        QImage start(40, 20, QImage::Format_RGB32);
        start.fill(Qt::green);
        picture.setPixmap(QPixmap::fromImage(start));
        target.imageView = &picture;
        target.pictureRoot = pictures.path();
        // Records each title the target reports, in order, so that picks made while the page is
        // open can be checked after it has closed.
        target.onPresetSelected = [this](const QString& title) { selected.append(title); };
        // Hands the page a real widget of the size it asks for, because it places its preview and
        // setting lines inside, and the tests look for them with findChild().
        alerts.makeViewHost = [](QSize size) {
            auto host = std::make_shared<QWidget>();
            host->resize(size);
            return host;
        };
    }

    // Returns true when the page ended with Continue and a preset, false after Cancel. The page
    // gets the fixture's scheduler, so its delayed steps run when a test calls advance().
    bool show(bool required)
    {
        return showPresetChoicePage(menu, target, required,
            PresetChoicePageServices { .alerts = alerts, .scheduler = platform().scheduler, .presetImages = blue, .choice = choice });
    }
    // The second argument counts the alerts in the order they were shown; 0 is the first page.
    const shell::AlertAccessoryField& field(std::size_t index, std::size_t alert = 0)
    {
        return alerts.shown.at(alert).alert.accessory->fields.at(index);
    }
    QString description() { return alerts.controls->texts.at(descriptionField); }
    QWidget* host() { return alerts.controls->viewHost(previewField); }
    // The pictures are filled with one colour, so a single pixel is enough to tell them apart.
    QColor pictureColour() { return picture.pixmap().toImage().pixelColor(1, 1); }

    test::ScriptedAlerts alerts;
    packages::BlueTaskbarPresetImages images;
    // Reads the images member when it is called, so it must not be used after the fixture is gone.
    PresetTaskbarImages blue = [this](const QString& name) { return images.backgroundImageNamed(name); };
    InstallerPresetChoice choice;
    // Only these titles are in the menu. A test that picks another preset has to append its title
    // first.
    InstallationPresetMenu menu { .titles = { u"Select"_s, u"Top Classic"_s, u"Bottom Glass"_s }, .selected = u"Select"_s };
    InstallationTaskbarPreviewTarget target;
    QLabel picture;
    QTemporaryDir pictures;
    QStringList selected;
};

TEST_F(PresetChoicePageTest, OnRequestItKeepsSelectAndDropsItsMenuOpenAfterAMoment)
{
    std::vector<std::size_t> dropsEarly;
    // Set before show(), since this is the only chance to act while the page is open. The drops
    // are copied at 0.04 s, when there must be none; at 0.05 s the menu must have dropped.
    alerts.whileOpen = [&](const shell::Alert&, test::ScriptedAlerts::Controls& controls) {
        advance(0.04);
        dropsEarly = controls.drops;
        advance(0.01);
    };
    alerts.answer(shell::alertSecondButton);
    EXPECT_FALSE(show(false));
    EXPECT_TRUE(dropsEarly.empty());
    EXPECT_EQ(alerts.controls->drops, std::vector<std::size_t> { menuField });
    EXPECT_EQ(field(menuField).items.value(field(menuField).selected), u"Select"_s);
    EXPECT_TRUE(description().startsWith(u"Select one of the free installation presets from the menu above."_s));
    EXPECT_EQ(menu.selected, u"Select"_s);
    // The page's frame: the heading row, the description, the preview host.
    // At least 756 wide: wider when the fonts would cut the demo box's label.
    const int width = alerts.shown.front().alert.accessory->size.width();
    // The width depends on the fonts, so the frames below are compared with the width actually
    // used. The heights are fixed: the description ends at 38 + 42 = 80, the preview starts 8
    // below at 88, and 88 + 262 gives the page's 350.
    EXPECT_GE(width, 756);
    EXPECT_EQ(alerts.shown.front().alert.accessory->size.height(), 350);
    EXPECT_EQ(field(titleField).text, u"Choose your free installation preset"_s);
    EXPECT_EQ(field(menuField).frame.width(), 185);
    EXPECT_EQ(field(descriptionField).frame, QRect(0, 38, width, 42));
    EXPECT_EQ(field(previewField).frame, QRect(0, 88, width, 262));
    // QRect::right() is left + width - 1, so this value means the box ends flush with the page's
    // edge.
    EXPECT_EQ(alerts.shown.front().alert.checkBoxes.at(0).frame->right(), width - 1);
    EXPECT_EQ(alerts.shown.front().alert.buttons, (QStringList { u"Continue →"_s, u"Cancel"_s }));
    EXPECT_TRUE(alerts.shown.front().alert.messageText.isEmpty());
    // The default preview for no preset.
    auto* preview = host()->findChild<DezePresetSyntheticPreviewView*>();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->picture().config.edge, DezePresetPreviewConfig::Edge::top);
    // Nothing happens once the page is gone.
    advance(1);
    EXPECT_EQ(alerts.controls->drops.size(), 1u);
}

TEST_F(PresetChoicePageTest, WhenAPresetIsRequiredBottomGlassIsPreselectedAndTheMenuStaysShut)
{
    // Waits the same 0.05 s after which the optional page drops its menu, so an empty list means
    // that it stays shut, not that it is not due yet.
    alerts.whileOpen = [&](const shell::Alert&, test::ScriptedAlerts::Controls&) { advance(0.05); };
    alerts.answer(shell::alertFirstButton);
    EXPECT_TRUE(show(true));
    EXPECT_TRUE(alerts.controls->drops.empty());
    EXPECT_GT(alerts.controls->frontRaises, 0);
    EXPECT_EQ(field(menuField).items.value(field(menuField).selected), u"Bottom Glass"_s);
    EXPECT_EQ(description(),
        installationPresetCatalogue(u"Bottom Glass"_s) + u" Taskbar slides up and fades in."_s);
    EXPECT_EQ(menu.selected, u"Bottom Glass"_s);
    // The user picked nothing here: the preselected preset alone has to reach the menu, the
    // choice, the target's flag and the window's picture.
    EXPECT_EQ(choice.chosenPreset, u"Bottom Glass"_s);
    EXPECT_TRUE(target.didChangeSelection);
    EXPECT_EQ(pictureColour(), QColor(Qt::blue));
    auto* lines = host()->findChild<QTextBrowser*>(u"presetSettingLines"_s);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->toPlainText().count(u'•'), 19);
}

TEST_F(PresetChoicePageTest, CancelAfterSeveralPicksPutsTheWindowBackAsItWas)
{
    // The third pick goes back to "Select". It is not reported as a preset, which is why four
    // picks give only three titles below.
    alerts.answerAfterPicking({ Pick { menuField, u"Top Classic"_s }, Pick { menuField, u"Bottom Glass"_s },
                                  Pick { menuField, u"Select"_s }, Pick { menuField, u"Top Classic"_s } },
        shell::alertSecondButton);
    EXPECT_FALSE(show(false));
    // The picks reached the window while the page was open…
    EXPECT_EQ(selected, (QStringList { u"Top Classic"_s, u"Bottom Glass"_s, u"Top Classic"_s }));
    // …and Cancel took them all back.
    EXPECT_EQ(menu.selected, u"Select"_s);
    EXPECT_EQ(pictureColour(), QColor(Qt::green));
    EXPECT_FALSE(target.didChangeSelection);
    EXPECT_FALSE(choice.chosenPreset);

    // From a window that had a preset already, its flag stays set.
    menu.selected = u"Bottom Glass"_s;
    // With the flag set beforehand, Cancel has to bring back the old value; simply clearing it
    // would pass the first half of this test and fail here.
    target.didChangeSelection = true;
    alerts.answerAfterPicking({ Pick { menuField, u"Top Classic"_s } }, shell::alertSecondButton);
    EXPECT_FALSE(show(false));
    EXPECT_EQ(menu.selected, u"Bottom Glass"_s);
    EXPECT_TRUE(target.didChangeSelection);
}

TEST_F(PresetChoicePageTest, TopClassicShowsItsFiveLinesAndTheEaseOutSentence)
{
    alerts.answerAfterPicking({ Pick { menuField, u"Top Classic"_s } }, shell::alertFirstButton);
    EXPECT_TRUE(show(false));
    EXPECT_EQ(description(),
        installationPresetCatalogue(u"Top Classic"_s) + u" Taskbar fades in with an ease-out transition."_s);
    auto* lines = host()->findChild<QTextBrowser*>(u"presetSettingLines"_s);
    ASSERT_TRUE(lines);
    // One bullet for each setting line; the bullets are counted so that the wording of the lines
    // can change.
    EXPECT_EQ(lines->toPlainText().count(u'•'), 5);
    EXPECT_TRUE(lines->toPlainText().startsWith(u"• Group Overlay: 🆓 Free"_s));
    // One panel at a time: the page's earlier one went with the pick.
    EXPECT_EQ(host()->findChildren<QTextBrowser*>().size(), 1);
    auto* preview = host()->findChild<DezePresetSyntheticPreviewView*>();
    ASSERT_TRUE(preview);
    EXPECT_FALSE(preview->picture().config.glassEnabled);
    EXPECT_EQ(menu.selected, u"Top Classic"_s);
    EXPECT_EQ(pictureColour(), QColor(Qt::blue));
}

TEST_F(PresetChoicePageTest, BottomClassicsSentenceIsShownOnce)
{
    menu.titles.append(u"Bottom Classic"_s);
    alerts.answerAfterPicking({ Pick { menuField, u"Bottom Classic"_s } }, shell::alertFirstButton);
    EXPECT_TRUE(show(false));
    // This preset's catalogue text already holds the animation sentence, so the description must
    // be that text alone, with nothing appended.
    EXPECT_EQ(description(), installationPresetCatalogue(u"Bottom Classic"_s));
    EXPECT_EQ(description().count(u"Taskbar snaps in/out with no fade or animation."_s), 1);
}

TEST_F(PresetChoicePageTest, ContinueWithoutAPresetFlashesTheMenuAndAsksAgain)
{
    // Two answers for one show(): the first presses Continue with "Select" still chosen, so the
    // page flashes the menu and comes up again; the second picks a preset and gets through.
    alerts.answer(shell::alertFirstButton);
    alerts.answerAfterPicking({ Pick { menuField, u"Top Classic"_s } }, shell::alertFirstButton);
    EXPECT_TRUE(show(false));
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.controls->flashes, std::vector<std::size_t> { menuField });
    EXPECT_EQ(menu.selected, u"Top Classic"_s);
}

TEST_F(PresetChoicePageTest, TheDemoBoxStartsTickedAndKeepsWhatTheUserLeftIt)
{
    // Presses the second button, Cancel, with the box unticked. Unlike the preset pick, the box's
    // state is kept on Cancel.
    shell::AlertAnswer untick { shell::alertSecondButton, { false }, {} };
    alerts.answer(untick);
    EXPECT_FALSE(show(false));
    const auto& box = alerts.shown.at(0).alert.checkBoxes.at(0);
    EXPECT_EQ(box.title, u"Install Deze Sleek Classy Preset Demo"_s);
    // The recorded alert holds the box as it was offered, before the answer unticked it.
    EXPECT_TRUE(box.checked);
    EXPECT_EQ(box.toolTip, u"After install, Settings opens and the Sleek Classy preset is applied."_s);
    EXPECT_FALSE(choice.demoPresetWanted);

    // This answer says nothing about the box, so the unticked state on the second page can only
    // come from the choice object.
    alerts.answer(shell::alertSecondButton);
    EXPECT_FALSE(show(false));
    EXPECT_FALSE(alerts.shown.at(1).alert.checkBoxes.at(0).checked);
    EXPECT_FALSE(choice.demoPresetWanted);
}

TEST_F(PresetChoicePageTest, DrawsAsADialogWithItsPanel)
{
    // The page as the program's own dialog shows it, for people to look at.
    alerts.whileOpen = [&](const shell::Alert& alert, test::ScriptedAlerts::Controls&) {
        // Builds the real dialog from the same alert while the scripted page is still open. A
        // failed ASSERT in here leaves only this lambda; the page still gets its queued answer.
        shell::AlertDialog dialog(alert);
        dialog.show();
        // Called by hand with the dialog's own controls, so that the page fills the dialog's host
        // widget; the checks below look for the preview there.
        alert.shown(dialog.controls());
        auto* host = dialog.controls().viewHost(previewField);
        ASSERT_TRUE(host);
        EXPECT_TRUE(host->findChild<DezePresetSyntheticPreviewView*>());
        EXPECT_EQ(host->height(), 262);
        EXPECT_GE(host->width(), 756);
        // The demo box's label is whole, inside the dialog.
        auto* box = dialog.findChild<QCheckBox*>();
        ASSERT_TRUE(box);
        // A box at least as wide as its size hint shows its whole label. The next check maps its
        // right end into the dialog's coordinates, since the box may sit in a nested widget.
        EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
        EXPECT_LE(box->mapTo(&dialog, QPoint(box->width(), 0)).x(), dialog.width());
        dialog.grab().save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u"/preset-choice-page.png"_s);
        dialog.close();
    };
    alerts.answer(shell::alertFirstButton);
    EXPECT_TRUE(show(true));
}

// Without the pictures, the preset's own drawn preview stands in.
TEST(InstallationTaskbarPreviewTarget, IgnoresSelectAndDrawsThePresetWhenThePictureIsMissing)
{
    QLabel view;
    InstallationTaskbarPreviewTarget target;
    target.imageView = &view;
    // No picture can be loaded from here, which forces the drawn preview.
    target.pictureRoot = u"/nonexistent"_s;
    InstallationPresetMenu menu { .titles = { u"Select"_s, u"Top Glass"_s }, .selected = u"Select"_s };
    // "Select" is no preset, so neither the flag nor the label may change.
    target.selectionChanged(menu);
    EXPECT_FALSE(target.didChangeSelection);
    EXPECT_TRUE(view.pixmap().isNull());
    menu.select(u"Top Glass"_s);
    // select() changes only the menu; selectionChanged() carries the choice over to the label.
    target.selectionChanged(menu);
    EXPECT_TRUE(target.didChangeSelection);
    EXPECT_FALSE(view.pixmap().isNull());
    // The size is compared without the pixel ratio, so the check also holds on a scaled display.
    EXPECT_EQ(
        view.pixmap().deviceIndependentSize().toSize(), InstallationTaskbarPreviewTarget::previewPictureSize);
}

} // namespace
} // namespace deze::install::presets
