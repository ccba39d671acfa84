/*
 * Checks the opacity a pop-up window is given and the checkbox used in its rows. Opacities are
 * read back from the simulated panel windows by native window handle, and mouse clicks are sent to
 * the widget as events. The checkbox reports a click through its callback, while a value set from
 * outside must stay silent.
 */
#include "../TaskbarFixture.h"
#include "taskbar/groups/PopoverOpacity.h"
#include "taskbar/groups/views/GroupPopoverWindowOpacity.h"
#include "taskbar/groups/views/GroupPopupCheckbox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

class PopupBridges : public test::TaskbarFixture { };

// Sends press and release directly to the widget, so the click needs neither an active window nor
// the real pointer. The release carries no button among those still held, as Qt expects.
void clickAt(QWidget* widget, QPoint at)
{
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    QMouseEvent press(
        QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(
        QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

TEST_F(PopupBridges, TheWindowTakesItsOpacityKeptWithinItsBoundsAtShowAndAtEveryChange)
{
    QWidget popup(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    popup.resize(100, 60);
    // Made before the pop-up is shown and owned by it. The native window exists from show() on, so
    // the opacity has to be applied then and not in the constructor.
    auto* opacity = new GroupPopoverWindowOpacity(sim.panelWindows, 1.5, &popup);
    popup.show();
    QWindow* handle = popup.windowHandle();
    ASSERT_TRUE(handle);
    EXPECT_DOUBLE_EQ(sim.panelWindows.opacities.at(handle), 1.0);
    // Values are held between 0.05 and 1.0: 1.5 becomes 1.0, and both 0.0 and -2 become 0.05, so
    // the pop-up cannot vanish entirely.
    const struct {
        double asked, applied;
    } cases[] = { { 1.5, 1.0 }, { 0.0, 0.05 }, { -2, 0.05 }, { 0.94, 0.94 }, { 1.0, 1.0 } };
    for (const auto& c : cases) {
        opacity->setOpacity(c.asked);
        EXPECT_DOUBLE_EQ(sim.panelWindows.opacities.at(handle), c.applied) << c.asked;
        EXPECT_DOUBLE_EQ(opacity->appliedOpacity(), c.applied);
    }
}

TEST_F(PopupBridges, GroupPopupsAreOpaqueOverGlassElseTakeTheirSetting)
{
    model().set(setting::groupPopupOpacity, 0.8);
    model().set(setting::glassGroupPopups, true);
    EXPECT_TRUE(glassGroupPopupsApply(model()));
    // Over glass the setting of 0.8 is ignored; it applies again as soon as glass is off.
    EXPECT_DOUBLE_EQ(groupPopoverOpacity(model()), 1.0);
    model().set(setting::glassGroupPopups, false);
    EXPECT_DOUBLE_EQ(groupPopoverOpacity(model()), 0.8);
}

TEST_F(PopupBridges, ACheckboxReportsEachClickAndTakesItsBoundValueQuietly)
{
    QList<bool> reported;
    QWidget popup;
    auto* box = new GroupPopupCheckbox(
        u"Close notes"_s, [&](bool on) { reported << on; }, &popup);
    box->resize(20, 24);
    popup.show();
    EXPECT_EQ(box->accessibleName(), u"Close notes"_s);
    // A press on a pop-up that is not active toggles at once: no click spent on the focus.
    EXPECT_FALSE(popup.isActiveWindow() && box->hasFocus());
    clickAt(box, box->rect().center());
    EXPECT_EQ(reported, QList<bool> { true });
    // Setting the bound value changes the box in both directions without calling back. The count
    // below stays at the one real click, so an owner may push its state into the box without an
    // echo.
    box->setBound(false);
    EXPECT_FALSE(box->isChecked());
    box->setBound(true);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(reported.size(), 1);
    // The box was last set to true from outside, so this click reports false: it turns over the
    // bound value, not the last reported one.
    clickAt(box, box->rect().center());
    EXPECT_EQ(reported, (QList<bool> { true, false }));
}

} // namespace
} // namespace deze
