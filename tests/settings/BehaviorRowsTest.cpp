/*
 * Tests the Control-Escape row, the auto-hide delay row and the magnification preview against the
 * model. The two rows are put into the layout of a bare widget, and their controls are found by
 * object name. The Control-Escape row writes settings, while a separate ControlEscapeKeys object
 * on the same model registers and releases the hot keys.
 */
#include "settings/views/BehaviorRows.h"
#include "app/ControlEscapeKeys.h"
#include "appearance/IconCaches.h"
#include "appearance/OwnApplicationIcon.h"
#include "launchers/QuicklyLaunchItems.h"
#include "model/AppModel.h"
#include "settings/MagnificationPreview.h"
#include "settings/views/MagnificationPreviewView.h"
#include "shell/views/DoubleSlider.h"
#include "support/ScriptedAlerts.h"
#include "tracking/TrackingFixture.h"
#include "tracking/icons/AppIcons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

const platform::KeyCombination controlEscape { Qt::Key_Escape, Qt::ControlModifier };
const platform::KeyCombination controlShiftEscape { Qt::Key_Escape, Qt::ControlModifier | Qt::ShiftModifier };

class BehaviorRows : public test::TrackingFixture { };

TEST_F(BehaviorRows, TheControlEscapeBoxSwitchesBothKeysThroughTheirOwnerAndThePickerStaysUsable)
{
    test::ScriptedAlerts keyAlerts;
    // The test looks at which keys are registered and presses none, so the panels can do nothing.
    struct NoPanels final : app::ControlEscapeKeys::Panels {
        void revealTaskbar() override { }
        bool dismissVisibleSwitcher() override { return false; }
    } panels;
    // The keys must exist and be registered before the box is clicked, since the first check
    // expects Control-Escape to be held already.
    app::ControlEscapeKeys keys(model(), platform(), keyAlerts, panels);
    keys.registerGlobalHotKeys();
    QWidget host;
    auto* row = new QHBoxLayout(&host);
    controlEscapeActionsRow(*row, model());
    auto* box = host.findChild<QCheckBox*>(u"controlEscapeHotKeysEnabled"_s);
    auto* picker = host.findChild<QComboBox*>(u"controlEscapeActions"_s);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(sim.hotKeys.isRegistered(controlEscape));

    box->click();
    EXPECT_FALSE(model().controlEscapeHotKeysEnabled());
    EXPECT_FALSE(sim.hotKeys.isRegistered(controlEscape));
    EXPECT_FALSE(sim.hotKeys.isRegistered(controlShiftEscape));

    // Switching the keys off leaves the picker enabled. An action picked meanwhile is stored at
    // once and is still there when the box is ticked again.
    EXPECT_TRUE(picker->isEnabled());
    ASSERT_EQ(picker->count(), 6); // five actions and the divider
    EXPECT_EQ(picker->currentText(), u"Taskbar + Start Menu"_s);
    const int dockOnly = picker->findText(u"MacOS Dock Only"_s);
    picker->setCurrentIndex(dockOnly);
    emit picker->activated(dockOnly);
    EXPECT_EQ(model().controlEscapeActions(), u"MacOS Dock Only"_s);

    box->click();
    EXPECT_TRUE(sim.hotKeys.isRegistered(controlEscape));
    EXPECT_TRUE(sim.hotKeys.isRegistered(controlShiftEscape));
    EXPECT_EQ(model().controlEscapeActions(), u"MacOS Dock Only"_s);
}

TEST_F(BehaviorRows, TheAutoHideSliderStoresWholeMillisecondsAndShowsAStoredValueUnchanged)
{
    QWidget host;
    auto* row = new QHBoxLayout(&host);
    normalAutoHideDelayRow(*row, model());
    auto* slider = host.findChild<shell::DoubleSlider*>(u"autoHideDelaySlider"_s);
    auto* value = host.findChild<QLabel*>(u"autoHideDelayValue"_s);
    EXPECT_EQ(value->text(), u"400 ms"_s);

    slider->QSlider::setValue(slider->maximum());
    EXPECT_EQ(model().autoHideDelayMS(), 2000);
    EXPECT_EQ(value->text(), u"2000 ms"_s);
    slider->QSlider::setValue(slider->minimum());
    EXPECT_EQ(model().autoHideDelayMS(), 0);
    EXPECT_EQ(value->text(), u"0 ms"_s);
    slider->QSlider::setValue(1234);
    // 1234 is a slider position and not a number of milliseconds, so the expected value is the
    // slider's own value rounded to a whole number.
    EXPECT_EQ(model().autoHideDelayMS(), std::lround(slider->value()));

    // 2500 lies above the slider's top of 2000. The label shows the stored number, and moving the
    // slider to its end must not write 2000 back.
    model().set(setting::autoHideDelayMS, 2500);
    EXPECT_EQ(value->text(), u"2500 ms"_s);
    EXPECT_EQ(model().autoHideDelayMS(), 2500) << "showing it at the slider's end stores nothing";
}

TEST_F(BehaviorRows, ThePreviewSizesFollowTheMagnificationMode)
{
    // The sizes run from left to right and mirror around the middle. Modes are matched exactly, so
    // "swell" and the empty text get the same flat 18s as None.
    const struct {
        const char* mode;
        std::array<int, 5> sizes;
    } cases[] = {
        { "Swell", { 18, 22, 26, 22, 18 } },
        { "Zoom", { 18, 16, 26, 16, 18 } },
        { "None", { 18, 18, 18, 18, 18 } },
        { "swell", { 18, 18, 18, 18, 18 } },
        { "", { 18, 18, 18, 18, 18 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(MagnificationPreview::magnificationPreviewSizes(QString::fromLatin1(c.mode)), c.sizes)
            << c.mode;

    appearance::OwnApplicationIcon ownIcon(
        tracking().appIcons(), tracking().iconCaches().cacheFiles(), platform().screens);
    launchers::QuicklyLaunchItems quicklyLaunch(model(), platform(), tracking());
    MagnificationPreview preview({ platform().workspace, tracking().appIcons(), ownIcon, quicklyLaunch });
    MagnificationPreviewView view(model(), preview);
    // The slots stay 28 x 28 in every mode. The largest icon is 26, so it fits without moving its
    // neighbours.
    for (QLabel* slot : view.findChildren<QLabel*>())
        EXPECT_EQ(slot->size(), QSize(28, 28));
    model().set(setting::taskbarMagnificationMode, u"Zoom"_s);
    EXPECT_EQ(view.shownSizes(), (std::array<int, 5> { 18, 16, 26, 16, 18 }));
    const auto shown = view.findChildren<QLabel*>();
    ASSERT_EQ(shown.size(), 5);
    // The size is compared in device-independent units, because the pixmap holds more pixels on a
    // screen with a higher ratio. Index 1 is the second slot, which Zoom shrinks to 16.
    EXPECT_EQ(shown[1]->pixmap().deviceIndependentSize().toSize(), QSize(16, 16));
}

} // namespace
} // namespace deze::settings
