/*
 * Checks that the check box in a group pop-up reports clicks by the user through its callback,
 * while a value set by the program changes only its look.
 */
#include "shell/views/GroupPopupCheckbox.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::shell {
namespace {

void clickAt(QWidget* widget, QPoint at)
{
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    // `buttons` gives the state after the event: the left button is held on the press and no
    // longer on the release.
    QMouseEvent press(
        QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(
        QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

TEST(GroupPopupCheckbox, ReportsEachClickAndTakesItsBoundValueQuietly)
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
    // The value is moved off and on again without a report, so the program's own updates cannot
    // come back to it as clicks. The box ends ticked, which is why the next click reports false.
    box->setBound(false);
    EXPECT_FALSE(box->isChecked());
    box->setBound(true);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(reported.size(), 1);
    clickAt(box, box->rect().center());
    EXPECT_EQ(reported, (QList<bool> { true, false }));
}

} // namespace
} // namespace deze::shell
