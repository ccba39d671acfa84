/*
 * Drives the preset chooser, its quick-pick menu and its confirmation question through scripted
 * dialogs instead of real clicks. Each queued dialog answer stands for one showing of the chooser:
 * its callback runs while the chooser is open and changes the selection, then its code tells the
 * chooser what to do next. Some codes bring the chooser back for another showing, so the number of
 * runs tells whether an action ended it or returned to it. Alerts and file dialogs raised by the
 * actions are answered from the separate queues of the base fixture. The last test saves pictures
 * of the widgets and checks their geometry.
 */
#include "AppPresetsFixture.h"

#include "support/ScriptedDialogs.h"

#include "install/presets/PresetDescriptionText.h"
#include "settings/presets/PresetCatalogue.h"
#include "settings/presets/views/ApplicationPresetsChooser.h"
#include "settings/presets/views/ApplicationPresetsDialog.h"
#include "settings/presets/views/PresetPreviews.h"
#include "settings/presets/views/PresetQuickPick.h"
#include "settings/presets/views/PresetSaveArrow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QPushButton>

namespace deze::settings::test {
namespace {

using namespace Qt::Literals::StringLiterals;

class ChooserTest : public AppPresetsTest {
protected:
    // The tests reach the session from a dialog callback or after the chooser has been shown, not
    // before the first showing.
    PresetChooserModel& session() { return *chooser.session(); }
    void pickPreset(const QString& name) { session().presetSelectionChanged(name); }
    void pickPackage(const QString& name) { session().packageSelectionChanged(name); }
    std::size_t runs() const { return runs_.shown.size(); }

    // Holds the showings of the chooser itself. File dialogs opened by the package operations go
    // to the inherited dialogs, so the two are counted and answered separately.
    deze::test::ScriptedDialogs runs_;
    // Records each name the chooser asks an embedded preview for, in order, so a test can also
    // prove that no request was made.
    QStringList previewAsked;
    // The picture handed out for every such request; while it is unset, the chooser is told there
    // is none.
    std::optional<QImage> embeddedPreview;

    ApplicationPresetsChooser chooser { { .model = model(),
        .scheduler = platform().scheduler,
        .dialogs = runs_,
        .catalogue = catalogue,
        .applier = applier,
        .operations = operations,
        .packages = packages,
        .presetSettings = settings,
        .presetExport = presetExport,
        .importCommands = commands,
        .customIcons = icons,
        .presetImages = [this](const QString& name) { return blueImages.backgroundImageNamed(name); },
        .embeddedPreviewImage = [this](const QString& name) -> std::optional<QImage> {
            previewAsked.append(name);
            return embeddedPreview;
        } } };
    // Declared after the chooser because it is built with a reference to it.
    PresetQuickPick quickPick { { packages, commands, operations, applier, chooser } };
};

TEST_F(ChooserTest, OneListHoldsTheChoiceAndThePaneFollowsIt)
{
    // Written straight into the presets folder, which is where the chooser finds its saved
    // packages.
    makePackage(u"Night"_s, { .preset = QVariantMap { { u"barOpacity"_s, 0.5 } } }, presets());
    runs_.answerDialog(chooserCode::cancelChooser, [&] {
        // The first entry stands for no choice and an empty entry divides it from the packages.
        // With no packages the list is just "Select", as the removal test shows.
        EXPECT_EQ(session().packageItems(), (QStringList { u"Select"_s, QString(), u"Night"_s }));
        EXPECT_EQ(session().pane().caption, u"Current Settings"_s);
        // The current settings can be saved as a preset; a proposal cannot, so the button goes off
        // as soon as a preset is picked.
        EXPECT_TRUE(session().pane().savePresetEnabled);

        pickPreset(u"Glassy"_s);
        EXPECT_EQ(session().pane().kind, PresetChooserPane::Kind::builtInPreset);
        EXPECT_EQ(session().pane().caption, u"Proposed Settings"_s);
        EXPECT_FALSE(session().pane().savePresetEnabled);
        EXPECT_EQ(session().pane().lines, catalogue.presetChangeLines(u"Glassy"_s));

        // Picking in one list puts the other back to "Select", so at most one proposal is active
        // and the pane has one source to follow.
        pickPackage(u"Night"_s);
        EXPECT_EQ(session().presetSelection(), u"Select"_s);
        EXPECT_EQ(session().pane().description, u"Package: Opens the importer for “Night”."_s);
        // The package holds the single key barOpacity with 0.5, which the pane turns into a
        // readable label and value.
        EXPECT_EQ(session().pane().lines, QStringList { u"Bar Opacity: 0.5"_s });

        pickPreset(u"Top Glass"_s);
        EXPECT_EQ(session().packageSelection(), u"Select"_s);
        pickPreset(u"Select"_s);
        EXPECT_EQ(session().pane().kind, PresetChooserPane::Kind::currentSettings);
    });
    chooser.showApplicationPresetsChooser(false);
    EXPECT_EQ(runs(), 1u);
    EXPECT_EQ(runs_.shown[0].identifier, ApplicationPresetsChooser::dialogIdentifier);
}

// A built-in proposal says how the taskbar shows and hides, once; only the built-in packages'
// presets are drawn over the picture they carry.
TEST_F(ChooserTest, AProposalAddsItsAnimationSentenceOnceAndASleekPresetItsPicture)
{
    QImage picture(32, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    embeddedPreview = picture;
    runs_.answerDialog(chooserCode::cancelChooser, [&] {
        // The package preset comes last on purpose: the background checked after the loop has to
        // be the one it brought.
        for (const QString& name : { u"Top Classic"_s, u"Glassy"_s, u"Sleek Classy"_s }) {
            pickPreset(name);
            const QString sentence
                = install::presets::presetAnimationSentence(name, catalogue.presetChangeLines(name));
            ASSERT_FALSE(sentence.isEmpty()) << name.toStdString();
            // Counting the occurrences catches a sentence that is appended although the
            // description already contains it.
            EXPECT_EQ(session().pane().description.count(sentence), 1) << name.toStdString();
            EXPECT_TRUE(session().pane().description.startsWith(PresetCatalogue::presetDescription(name)));
        }
        // Three presets were picked but one request was made, so the other two never reached the
        // preview callback.
        EXPECT_EQ(previewAsked, QStringList { u"Sleek Classy"_s });
        // Copies of a QImage share their cache key until one is modified, so equal keys show that
        // the very picture from the callback arrived and was not repainted.
        EXPECT_EQ(session().pane().background.cacheKey(), picture.cacheKey());
        pickPreset(u"Sleek Classic Original"_s);
        EXPECT_EQ(previewAsked.size(), 2);
        pickPreset(u"Glassy"_s);
        // Moving to a preset without a picture has to clear the old background, or "Glassy" would
        // be drawn over the package's image.
        EXPECT_TRUE(session().pane().background.isNull());
    });
    chooser.showApplicationPresetsChooser(false);

    // Each pane has its one drawn preview panel.
    ApplicationPresetsDialog dialog(session());
    // Two switches follow while the dialog exists, so a panel left over from an earlier pane would
    // make the count below greater than one.
    session().presetSelectionChanged(u"Top Glass"_s);
    session().presetSelectionChanged(u"Select"_s);
    EXPECT_EQ(dialog.findChildren<QWidget*>(u"preset-chooser-preview"_s).size(), 1);
    // The close button in the secondary text colour.
    const auto* close = dialog.findChild<QWidget*>(u"preset-chooser-close"_s);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(
        close->palette().color(QPalette::ButtonText), dialog.palette().color(QPalette::PlaceholderText));
    EXPECT_NE(close->palette().color(QPalette::ButtonText), dialog.palette().color(QPalette::ButtonText));
}

// The question before a location preset shows its changes and their preview below the texts.
TEST_F(ChooserTest, TheConfirmationShowsThePreviewOfItsChanges)
{
    deze::test::ScriptedAlerts asked;
    // Gives the scripted alert a real widget of the requested size to fill, so the preview is
    // actually built.
    asked.makeViewHost = [](QSize size) {
        auto area = std::make_shared<QWidget>();
        area->resize(size);
        return area;
    };
    // Set from inside the open alert. Afterwards it is compared with null and not dereferenced,
    // which proves that the callback ran and got a host.
    QWidget* filled = nullptr;
    asked.whileOpen = [&](const shell::Alert& alert, deze::test::ScriptedAlerts::Controls& controls) {
        ASSERT_TRUE(alert.accessory);
        EXPECT_EQ(alert.accessory->size, QSize(520, 300));
        filled = controls.viewHost(0);
        ASSERT_NE(filled, nullptr);
        EXPECT_EQ(filled->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 1);
    };
    // The second button is "Cancel", so the question returns false; the first button further down
    // returns true.
    asked.answer(shell::alertSecondButton);
    const QStringList changes = catalogue.presetChangeLines(u"Top Classic"_s);
    EXPECT_FALSE(confirmApplyPreset(asked, u"Top Classic"_s, changes,
        install::presets::presetAnimationSentence(u"Top Classic"_s, changes),
        presetConfirmationPreview(changes, u"Top Classic"_s, {})));
    EXPECT_NE(filled, nullptr);

    // Without a preview the question is the texts alone.
    asked.answer(shell::alertFirstButton);
    // The earlier callback insists on an accessory, which a question without a preview does not
    // have, so it has to be removed first.
    asked.whileOpen = {};
    EXPECT_TRUE(confirmApplyPreset(asked, u"Glassy"_s, {}, QString()));
    EXPECT_FALSE(asked.shown.back().alert.accessory);
}

TEST_F(ChooserTest, ExportOrRemoveWithoutAPackageAndContinueWithNothingOnlyFlash)
{
    // None of these three codes can be carried out with both lists on "Select", so the chooser
    // comes back each time. That gives three showings plus the cancelled one, four in all.
    runs_.answerDialog(chooserCode::exportPreset);
    runs_.answerDialog(chooserCode::removeCustomPreset);
    runs_.answerDialog(chooserCode::continueChooser);
    runs_.answerDialog(chooserCode::cancelChooser);
    chooser.showApplicationPresetsChooser(false);
    EXPECT_EQ(runs(), 4u);
    // Export and remove each flash the package list, which makes two; continuing with nothing
    // chosen flashes the preset list once.
    EXPECT_EQ(session().flashes(ChooserList::packages), 2);
    EXPECT_EQ(session().flashes(ChooserList::presets), 1);
    // Neither an alert nor a save dialog may appear, since there was nothing to act on.
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_TRUE(dialogs.saved.empty());
}

TEST_F(ChooserTest, AFailedApplyShowsTheChooserAgainWithItsChoice)
{
    // The callback picks the preset before the dialog returns its code, so continuing already
    // finds "Bottom Glass" chosen.
    runs_.answerDialog(chooserCode::continueChooser, [&] { pickPreset(u"Bottom Glass"_s); });
    alerts.answer(shell::alertThirdButton); // the icon question cancelled
    // Needed because the failed apply opens the chooser a second time; this answer ends that
    // showing.
    runs_.answerDialog(chooserCode::cancelChooser);
    chooser.showApplicationPresetsChooser(true);
    EXPECT_EQ(runs(), 2u);
    EXPECT_EQ(session().presetSelection(), u"Bottom Glass"_s);
    // The profile is recorded only on success, so a cancelled icon question must leave no value at
    // all.
    EXPECT_FALSE(defaults().stringValue(u"installedTaskbarProfile"_s));
}

TEST_F(ChooserTest, ContinueOnAnOfferedProfileAppliesAndRecordsIt)
{
    runs_.answerDialog(chooserCode::continueChooser, [&] { pickPreset(u"Bottom Glass"_s); });
    answerIconQuestion();
    chooser.showApplicationPresetsChooser(false);
    // A single showing means the successful apply ended the chooser instead of returning to it.
    EXPECT_EQ(runs(), 1u);
    EXPECT_EQ(model().taskbarLocation(), u"bottomL"_s);
    EXPECT_EQ(defaults().stringValue(u"installedTaskbarProfile"_s), u"Bottom Glass"_s);
    EXPECT_EQ(runs_.pendingAnswers(), 0u);
}

TEST_F(ChooserTest, SavePresetResetsBothListsToTheCurrentSettings)
{
    // The script returns the save code directly, so the save runs even though the pane shows a
    // proposal; the selection has to be dropped afterwards.
    runs_.answerDialog(chooserCode::saveNewPreset, [&] { pickPreset(u"Glassy"_s); });
    // The text in the last field is the name for the new preset, and it becomes the file name
    // "Saved.qpak".
    alerts.answer(shell::AlertAnswer { shell::alertFirstButton, { true, false }, {}, { u"Saved"_s } });
    runs_.answerDialog(chooserCode::cancelChooser, [&] {
        EXPECT_TRUE(session().packageItems().contains(u"Saved"_s));
        EXPECT_EQ(session().packageSelection(), u"Select"_s);
        EXPECT_EQ(session().presetSelection(), u"Select"_s);
        EXPECT_EQ(session().pane().kind, PresetChooserPane::Kind::currentSettings);
    });
    chooser.showApplicationPresetsChooser(false);
    EXPECT_EQ(runs(), 2u);
    EXPECT_TRUE(QFile::exists(presets() + u"/Saved.qpak"_s));
}

TEST_F(ChooserTest, AnImportedPackageGetsSelected)
{
    // No folder is given, so the package starts outside the presets folder and cannot be in the
    // list until the import has brought it in.
    const QString outside = makePackage(u"Dawn"_s, { .preset = QVariantMap { { u"barOpacity"_s, 0.4 } } });
    dialogs.answerFiles(QStringList { outside });
    runs_.answerDialog(chooserCode::importPreset, [&] { pickPreset(u"Glassy"_s); });
    // The alerts take their answers in queue order, so these two lines must keep their sequence.
    alerts.answer(shell::alertFirstButton);
    alerts.answer(importAnswer({ true, false, false }));
    runs_.answerDialog(chooserCode::cancelChooser);
    chooser.showApplicationPresetsChooser(false);
    EXPECT_EQ(runs(), 2u);
    EXPECT_TRUE(session().packageItems().contains(u"Dawn"_s));
    // The imported package replaces the earlier "Glassy" pick, and the preset list goes back to
    // "Select" with it.
    EXPECT_EQ(session().packageSelection(), u"Dawn"_s);
    EXPECT_EQ(session().presetSelection(), u"Select"_s);
    EXPECT_EQ(session().pane().kind, PresetChooserPane::Kind::savedPackage);
}

TEST_F(ChooserTest, RemovingThePickedPackageReloadsTheList)
{
    makePackage(u"Night"_s, { .preset = QVariantMap { { u"barOpacity"_s, 0.5 } } }, presets());
    runs_.answerDialog(chooserCode::removeCustomPreset, [&] { pickPackage(u"Night"_s); });
    alerts.answer(shell::alertFirstButton); // "Remove"
    runs_.answerDialog(chooserCode::cancelChooser, [&] {
        EXPECT_EQ(session().packageItems(), QStringList { u"Select"_s });
        // The removed package was the selected one, so the pane has to fall back to the current
        // settings instead of showing a package that is gone.
        EXPECT_EQ(session().pane().kind, PresetChooserPane::Kind::currentSettings);
    });
    chooser.showApplicationPresetsChooser(false);
    EXPECT_FALSE(QFile::exists(presets() + u"/Night.qpak"_s));
}

TEST_F(ChooserTest, QuickPickListsPackagesPresetsAndTheManager)
{
    // Without packages the entries are a disabled heading, an untitled entry and then the first
    // built-in preset. With one package, that package takes index 2 and another untitled entry
    // follows it at index 3.
    const auto none = presetQuickPickEntries({});
    ASSERT_GE(none.size(), 3u);
    EXPECT_EQ(none[0].title, u"Choose a Preset"_s);
    EXPECT_FALSE(none[0].enabled);
    EXPECT_TRUE(none[1].title.isEmpty()); // straight into the first group
    // The part before the colon selects the action: "b:" applies a built-in preset, "u:" imports a
    // saved package and "m:" opens the chooser. The rest is the name, which stays empty for the
    // chooser.
    EXPECT_EQ(none[2].code, u"b:Sleek Classy"_s);
    EXPECT_EQ(none.back().code, u"m:"_s);

    const auto some = presetQuickPickEntries({ u"Night"_s });
    EXPECT_EQ(some[2].code, u"u:Night"_s);
    EXPECT_TRUE(some[3].title.isEmpty());
}

TEST_F(ChooserTest, QuickPickCodesRunTheirAction)
{
    answerIconQuestion();
    quickPick.handlePresetQuickPick(u"b:Bottom Glass"_s);
    EXPECT_EQ(defaults().stringValue(u"installedTaskbarProfile"_s), u"Bottom Glass"_s);

    // A package since deleted goes to the import, which reports it.
    alerts.shown.clear();
    quickPick.handlePresetQuickPick(u"u:Gone"_s);
    ASSERT_FALSE(alerts.shown.empty());
    EXPECT_EQ(alerts.shown.back().alert.messageText, u"Settings Transfer Failed"_s);

    quickPick.handlePresetQuickPick(u"m:"_s);
    EXPECT_EQ(runs(), 1u);
}

// Offscreen renders for people to look at.
TEST_F(ChooserTest, RendersTheWindowTheArrowAndTheMenu)
{
    makePackage(u"Night"_s, { .preset = QVariantMap { { u"barOpacity"_s, 0.5 } } }, presets());
    const QString artifacts = QStringLiteral(DEZE_TEST_ARTIFACTS);
    QDir().mkpath(artifacts);
    // This cancelled showing is there to give the chooser a session, which the dialog below is
    // then built on.
    runs_.answerDialog(chooserCode::cancelChooser);
    chooser.showApplicationPresetsChooser(false);
    ApplicationPresetsDialog dialog(session());
    const auto save = [&](const QString& file) {
        // Lets pending layout and repaint events finish, so the picture shows the selection that
        // was just made.
        QApplication::processEvents();
        EXPECT_TRUE(dialog.grab().save(artifacts + u'/' + file));
    };
    save(u"preset-chooser-current.png"_s);
    session().presetSelectionChanged(u"Ole Blue Dark"_s);
    save(u"preset-chooser-built-in.png"_s);
    session().packageSelectionChanged(u"Night"_s);
    save(u"preset-chooser-package.png"_s);
    EXPECT_EQ(dialog.packageList().currentText(), u"Night"_s);
    EXPECT_EQ(dialog.presetList().currentText(), u"Select"_s);
    EXPECT_FALSE(dialog.savePresetButton().isEnabled());
    // The button's leading edge on the centre line, the arrow from 158 to 12 before it.
    const auto* arrow = dialog.findChild<QWidget*>(u"preset-save-arrow"_s);
    ASSERT_TRUE(arrow);
    EXPECT_EQ(dialog.savePresetButton().x(), dialog.width() / 2);
    EXPECT_EQ(arrow->x(), presetSaveArrowStart);
    // QRect::right() is the last column inside the rectangle, so one is added to get the edge
    // itself. With the button at x = 400, the arrow's last column is 387 and its edge is 388, 12
    // before the button.
    EXPECT_EQ(arrow->geometry().right() + 1, dialog.savePresetButton().x() - 12);
    // The arrow is decoration and must let clicks through to whatever lies beneath it.
    EXPECT_TRUE(arrow->testAttribute(Qt::WA_TransparentForMouseEvents));

    PresetSaveArrowView big;
    big.resize(220, 28);
    EXPECT_TRUE(big.grab().save(artifacts + u"/preset-save-arrow.png"_s));
    // Too small to draw: stays empty.
    PresetSaveArrowView small;
    small.setAttribute(Qt::WA_TranslucentBackground);
    small.resize(40, 28);
    QImage empty = small.grab().toImage();
    bool blank = true;
    for (int y = 0; y < empty.height() && blank; ++y)
        for (int x = 0; x < empty.width() && blank; ++x)
            blank = qAlpha(empty.pixel(x, y)) == 0 || empty.pixel(x, y) == empty.pixel(0, 0);
    EXPECT_TRUE(blank);

    const auto menu = quickPick.presetQuickPickMenu();
    // The menu is never opened, so its style and size have to be settled by hand before it can be
    // grabbed.
    menu->ensurePolished();
    menu->adjustSize();
    EXPECT_TRUE(menu->grab().save(artifacts + u"/preset-quick-pick.png"_s));
    EXPECT_EQ(menu->actions().first()->text(), u"Choose a Preset"_s);
}

} // namespace
} // namespace deze::settings::test
