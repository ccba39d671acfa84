#include "shell/views/PanelWindow.h"
#include "platform/sim/SimPanelWindows.h"

#include <QTest>
#include <QToolTip>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::shell {
namespace {

// The program's panels never take the focus (a bar, a pop-up beside it), yet the help tags of
// what they show appear when the pointer rests on it.
TEST(PanelWindow, HelpTagsShowOnAPanelThatIsNotTheActiveWindow)
{
    sim::SimPanelWindows panels;
    QWidget other;
    other.resize(50, 50);
    other.show();
    other.activateWindow();

    QWidget panel(nullptr, Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    panel.setAttribute(Qt::WA_ShowWithoutActivating);
    panel.resize(120, 40);
    auto* item = new QWidget(&panel);
    item->setGeometry(0, 0, 120, 40);
    item->setToolTip(u"Mail"_s);
    makePanelWindow(panel, platform::PanelKind::Dock, panels);
    panel.move(300, 300);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // The offscreen platform hands any new window the focus; another window takes it back.
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.isActiveWindow(); }, 2000));
    ASSERT_FALSE(panel.isActiveWindow());

    QTest::mouseMove(item, QPoint(30, 20));
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
    EXPECT_EQ(QToolTip::text(), u"Mail"_s);
    QToolTip::hideText();
}

} // namespace
} // namespace deze::shell
