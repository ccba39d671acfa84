/*
 * Checks that the panel reuses one window for successive reports, stays on top and shows itself
 * without becoming active.
 */
#include "workspaces/views/CloseResultsPanel.h"

#include <QTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

using namespace deze;

namespace {

TEST(CloseResultsPanel, OnePanelAboveOtherWindowsShowsTheLatestReportWithoutTakingFocus)
{
    workspaces::CloseResultsPanel panel;
    panel.showCloseResults(QStringLiteral("first"));
    QWidget* shown = panel.panel();
    ASSERT_NE(shown, nullptr);
    panel.showCloseResults(QStringLiteral("second\n\nthird"));
    EXPECT_EQ(panel.panel(), shown) << "the report replaces the last one";
    EXPECT_EQ(panel.text(), QStringLiteral("second\n\nthird"));
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Close results"));
    EXPECT_EQ(shown->size(), QSize(440, 110));
    EXPECT_TRUE(shown->windowFlags() & Qt::WindowStaysOnTopHint);
    // This flag keeps the window from taking focus later, while the attribute below covers the
    // moment it is shown.
    EXPECT_TRUE(shown->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(shown->testAttribute(Qt::WA_ShowWithoutActivating));
    const auto* text = shown->findChild<QTextEdit*>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    // The text leaves equal margins: 12 + 416 + 12 = 440 across and 10 + 90 + 10 = 110 down.
    EXPECT_EQ(text->geometry(), QRect(12, 10, 416, 90));
}

} // namespace
