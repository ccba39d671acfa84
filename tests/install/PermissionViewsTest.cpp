/*
 * Drives the permission window, its cards and the drag guide through the fixture's controller and
 * checks what the widgets show. A test either writes the controller's state directly, or sets the
 * fixture's accessibility and screen flags and lets refreshStatus() carry them over. A view stays
 * alive across such changes, so it has to follow the state by itself. The card animation is
 * stepped with advance(), which lets a test look at its exact middle. The pictures written along
 * the way are for viewing and are not compared with anything.
 */
#include "PermissionFixture.h"

#include "install/onboarding/views/DezePermissionApplicationDragView.h"
#include "install/onboarding/views/DezePermissionCard.h"
#include "install/onboarding/views/DezePermissionDragHelper.h"
#include "install/onboarding/views/DezePermissionSetupView.h"

#include "shell/UnavailableReasons.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace deze::install {
namespace {

using Step = DezePermissionState::Step;

class PermissionViewsTest : public test::PermissionFixture {
protected:
    // Creates the folder first, because QPixmap::save() does not create missing directories, and
    // lets the widget take its layout's size before the grab so the picture is not cut. The result
    // of the save is not asserted.
    void render(QWidget& widget, const QString& name)
    {
        QDir().mkpath(QStringLiteral(DEZE_TEST_ARTIFACTS));
        widget.adjustSize();
        widget.grab().save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u'/' + name);
    }
};

// The window's buttons for each state: title, enabling, the cards' forms.
TEST_F(PermissionViewsTest, TheButtonsFollowTheState)
{
    // One state and what the window must show for it. allowEnabled is about the screenshots card,
    // while accessibilityPlaceholder is about the other card.
    struct Case {
        const char* name;
        bool accessibility, screen, resetting;
        Step step;
        QString main;
        bool mainEnabled, allowEnabled, accessibilityPlaceholder;
    };
    // The rows run in this order against a single view, so each one also tests the change from the
    // row before. The third differs from the second only in the grant: the step still runs, yet
    // the placeholder has to go.
    const Case cases[] = {
        { "nothing granted", false, false, false, Step::overview, u"Continue without Screenshots"_s, false, true,
            false },
        { "in the Accessibility pane", false, false, false, Step::accessibility,
            u"Continue without Screenshots"_s, false, false, true },
        { "granted while its step runs", true, false, false, Step::accessibility,
            u"Continue without Screenshots"_s, false, false, false },
        { "Accessibility only", true, false, false, Step::overview, u"Continue without Screenshots"_s, true, true,
            false },
        { "both", true, true, false, Step::overview, u"Done"_s, true, true, false },
        { "resetting", true, true, true, Step::overview, u"Done"_s, false, false, false },
    };
    // Built once, outside the loop: a view made anew for each row would only prove that the first
    // reading of the state is right.
    DezePermissionSetupView view(controller());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& state = controller().state();
        state.setAccessibility(c.accessibility);
        state.setScreenCapture(c.screen);
        state.setResetting(c.resetting);
        state.setStep(c.step);
        EXPECT_EQ(view.mainButton().text(), c.main);
        EXPECT_EQ(view.mainButton().isEnabled(), c.mainEnabled);
        EXPECT_EQ(view.accessibilityCard().showsPlaceholder(), c.accessibilityPlaceholder);
        EXPECT_EQ(view.screenshotsCard().allowButton()->isEnabled(), c.allowEnabled);
        // The reset button and the links need both no reset and no running step; the close button
        // only needs no reset. In the Accessibility pane row the links are therefore off while the
        // window can still be closed.
        const bool idle = !c.resetting && c.step == Step::overview;
        EXPECT_EQ(view.resetButton().isEnabled(), idle);
        EXPECT_EQ(view.directMethodLink().isEnabled(), idle);
        EXPECT_EQ(view.accessibilityLink().isEnabled(), idle);
        EXPECT_EQ(view.closeButton().isEnabled(), !c.resetting);
        EXPECT_EQ(view.showsSpinner(), c.resetting);
    }
    // A granted card's border is the quiet one.
    EXPECT_EQ(view.accessibilityCard().borderWidth(), 1.0);
    // The last row left the grant set, so taking it away here shows the border going from 1.0 back
    // to 1.5.
    controller().state().setAccessibility(false);
    EXPECT_EQ(view.accessibilityCard().borderWidth(), 1.5);
}

// A desktop without the grants (X11's): both stand done, and what would open or reset them stays,
// off, with the reason; nothing opens a settings page or asks to reset.
TEST_F(PermissionViewsTest, WithoutGrantsNothingOpensOrResetsAndTheWindowSaysWhy)
{
    // The flags are set before the view exists, so this covers what a new window shows, not a
    // change in an open one.
    grantsExist = false;
    accessibility = true;
    screen = true;
    presented();
    DezePermissionSetupView view(controller());
    EXPECT_EQ(view.mainButton().text(), u"Done"_s);
    EXPECT_TRUE(view.mainButton().isEnabled());
    for (QPushButton* off : { &view.resetButton(), &view.directMethodLink(), &view.accessibilityLink() }) {
        EXPECT_FALSE(off->isEnabled()) << off->text().toStdString();
        EXPECT_EQ(off->toolTip(), shell::unavailable::privacyGrants);
    }
    bool explained = false;
    // Looks through the labels for one that starts with these words; the rest of the sentence can
    // change without breaking the test.
    for (QLabel* label : view.findChildren<QLabel*>())
        explained = explained || label->text().startsWith(u"X11 lets Deze manage every window"_s);
    EXPECT_TRUE(explained);
    // These calls go straight to the controller, past the disabled buttons, so the refusal has to
    // come from the controller itself. An alert would show up in alerts.shown, a settings page in
    // anchors and the other way in directMethods.
    controller().confirmReset();
    controller().openAccessibility();
    controller().openScreenRecording();
    controller().openAccessibilityDirectly();
    controller().useDirectMethod();
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_TRUE(anchors.isEmpty());
    EXPECT_EQ(directMethods, 0);
    render(view, u"permission-window-no-grants.png"_s);
}

TEST_F(PermissionViewsTest, TheWindowRendersInItsStates)
{
    presented();
    DezePermissionSetupView view(controller());
    EXPECT_EQ(view.width(), 640);
    EXPECT_TRUE(view.messageLabel().isHidden());
    render(view, u"permission-window-nothing-granted.png"_s);

    // Changing the fixture's flags is not enough for the window: the controller takes them over in
    // refreshStatus().
    accessibility = screen = true;
    controller().refreshStatus();
    render(view, u"permission-window-both-granted.png"_s);

    controller().state().setResetting(true);
    controller().state().setMessage(u"Resetting Accessibility and Screen Recording\u2026"_s);
    render(view, u"permission-window-resetting.png"_s);
    // The flag set by hand is cleared again, so that the reset below starts from an idle state.
    controller().state().setResetting(false);

    // A reset that changed one grant: only a restart can go on.
    resetResult = { { u"ScreenCapture"_s }, true };
    // The answer is queued before confirmReset() raises its alert, and settle() lets the reset
    // finish before its outcome is read.
    alerts.answer(shell::alertFirstButton);
    controller().confirmReset();
    settle();
    // An ASSERT, because the title and message checks below only mean something once a restart is
    // required.
    ASSERT_TRUE(controller().restartRequired());
    EXPECT_EQ(view.mainButton().text(), u"Restart Deze"_s);
    EXPECT_TRUE(view.mainButton().isEnabled());
    EXPECT_FALSE(view.messageLabel().isHidden());
    render(view, u"permission-window-restart-required.png"_s);
}

// A card changes form in 0.25 s ease-in-out: the row form fades and shrinks to 97 % as the
// placeholder comes, and grows back as it goes; a card not on screen changes at once.
TEST_F(PermissionViewsTest, ACardCrossFadesBetweenItsForms)
{
    // The view is not shown yet, so the first two step changes must take effect without an
    // animation. The same change is repeated after show() and then has to animate.
    DezePermissionSetupView view(controller());
    auto& state = controller().state();
    auto& card = view.accessibilityCard();
    state.setStep(Step::accessibility);
    EXPECT_TRUE(card.showsPlaceholder());
    EXPECT_FALSE(card.isChangingForm()) << "not on screen";
    state.setStep(Step::overview);

    view.show();
    state.setStep(Step::accessibility);
    ASSERT_TRUE(card.isChangingForm());
    EXPECT_DOUBLE_EQ(card.rowFormPresence(), 1.0);
    // Half of 0.25 s. Ease-in-out is symmetric, so the presence is 0.5 there, and the scale has
    // lost half of its 3 %: 1 - 0.03 * 0.5 = 0.985.
    advance(0.125);
    EXPECT_NEAR(card.rowFormPresence(), 0.5, 1e-9);
    EXPECT_NEAR(card.rowFormScale(), 0.985, 1e-9);
    render(card, u"permission-card-changing-form.png"_s);
    EXPECT_FALSE(card.allowButton()->isVisible()) << "drawn, not shown, while it changes";
    // 0.125 + 0.15 = 0.275 s, just past the end of the change.
    advance(0.15);
    EXPECT_FALSE(card.isChangingForm());
    EXPECT_DOUBLE_EQ(card.rowFormPresence(), 0.0);
    EXPECT_FALSE(card.allowButton()->isVisible());

    state.setStep(Step::overview);
    ASSERT_TRUE(card.isChangingForm());
    EXPECT_NEAR(card.rowFormScale(), 0.97, 1e-9);
    // Granted half-way: the row form keeps coming, now with "Done".
    advance(0.1);
    // The grant arrives 0.1 s into the change. The next 0.2 s bring the total to 0.3 s, enough for
    // the running change but not for one started afresh, so a restart of the animation would fail
    // the check below.
    accessibility = true;
    controller().refreshStatus();
    advance(0.2);
    EXPECT_FALSE(card.isChangingForm());
    EXPECT_FALSE(card.showsPlaceholder());
    EXPECT_TRUE(card.granted());
    // The button stays hidden because a granted card has nothing to allow. Its parent is checked
    // instead to tell this from a row form that never came back.
    EXPECT_FALSE(card.allowButton()->isVisible());
    EXPECT_TRUE(card.allowButton()->parentWidget()->isVisible()) << "the row form shows again";
}

TEST_F(PermissionViewsTest, TheGuideFollowsTheStep)
{
    presented();
    // The step is opened before the helper is built, so the first checks cover its initial
    // reading. The second half changes the step under the same helper.
    controller().openAccessibility();
    DezePermissionDragHelper helper(controller());
    EXPECT_TRUE(helper.showsAccessibility());
    EXPECT_EQ(helper.instructionLabel().text(),
        u"Drag Deze.app to the list above, then turn on Accessibility if necessary."_s);
    EXPECT_EQ(helper.row().accessibleName(), u"Drag Deze.app into the Accessibility list"_s);
    EXPECT_EQ(helper.size(), QSize(580, 116));
    render(helper, u"permission-guide-accessibility.png"_s);

    controller().returnToOverview();
    controller().openScreenRecording();
    EXPECT_FALSE(helper.showsAccessibility());
    EXPECT_EQ(helper.instructionLabel().text(),
        u"Drag Deze.app to the Screen Recording list above, then enable it if necessary."_s);
    EXPECT_EQ(helper.row().accessibleName(), u"Drag Deze.app into the Screen Recording list"_s);
    EXPECT_EQ(helper.row().toolTip(), DezePermissionDragHelper::rowToolTip(false));
    render(helper, u"permission-guide-screen-recording.png"_s);

    helper.backButton().click();
    EXPECT_EQ(controller().state().step(), Step::overview);
}

TEST_F(PermissionViewsTest, TheRowDragsOnlyABundleAndOnlyPastEightPoints)
{
    using Row = DezePermissionApplicationDragView;
    // The threshold is the straight-line distance, and exactly 8 passes. The second move is 5.6
    // each way, sqrt(62.72) or about 7.92, and stays below; adding the two sides would give 11.2
    // and wrongly start a drag.
    EXPECT_FALSE(Row::passesDragThreshold({ 10, 10 }, { 17, 10 }));
    EXPECT_FALSE(Row::passesDragThreshold({ 10, 10 }, { 15.6, 15.6 }));
    EXPECT_TRUE(Row::passesDragThreshold({ 10, 10 }, { 18, 10 }));
    Row row;
    row.setImage(QImage(28, 28, QImage::Format_ARGB32));
    // The ending is matched in either case. The first entry spells out std::pair so that the
    // braced ones after it take its type.
    for (const auto& [path, draggable] : { std::pair { u"/opt/Deze.app"_s, true }, { u"/opt/DEZE.APP"_s, true },
             { u"/opt/deze/bin/deze"_s, false }, { u"/"_s, false } }) {
        row.setApplicationURL(path);
        EXPECT_EQ(row.canDrag(), draggable) << path.toStdString();
    }
    // A bundle path alone is not enough: with a null image the row refuses to drag.
    row.setImage(QImage());
    row.setApplicationURL(u"/opt/Deze.app"_s);
    EXPECT_FALSE(row.canDrag());
    // Narrower than 92: no room for the title.
    EXPECT_EQ(Row::titleRect({ 80, 42 }).width(), 0);
    // The title gets the row's width less 92, here 300 - 92 = 208: 48 before it and 44 after it.
    // At 80 the result would be negative and is held at 0.
    EXPECT_EQ(Row::titleRect({ 300, 42 }), QRectF(48, 12, 208, 20));
}

} // namespace
} // namespace deze::install
