/*
 * Checks two menu builders and the view that activates a pop-up window, using recorded task
 * commands and a simulated clock. The menu tests trigger the built entries in order and compare
 * what arrived; the activation test interleaves Qt's events with the clock's due work, because the
 * activation waits for the clock.
 */
#include "RecordingTaskCommands.h"
#include "ShownMenuText.h"
#include "TaskbarFixture.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/effects/views/BulkCloseMenuBuilder.h"
#include "taskbar/effects/views/PopupActivationView.h"
#include "taskbar/taskrow/views/PivoPriorityMenu.h"

#include <QApplication>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

QStringList titles(const QMenu& menu)
{
    return test::shownTitles(menu);
}

TEST(TaskbarViews, BulkCloseMenuAsksForItsScope)
{
    test::RecordingTaskCommands actions;
    QMenu menu;
    addBulkCloseMenu(menu, actions, QSet<qint32> { 42 }, false);
    EXPECT_EQ(titles(menu),
        (QStringList { u"Close Tabs Only"_s, u"Close Workspaces"_s, u"—"_s, u"Close Everything"_s,
            u"Quit Everything"_s }));
    for (QAction* a : menu.actions()) {
        if (!a->isSeparator())
            a->trigger();
    }
    // Five titles include one separator, so four requests arrive; stopping here on a wrong count
    // keeps the loop below from reading past the end.
    ASSERT_EQ(actions.bulkCloses.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(int(actions.bulkCloses[std::size_t(i)].first), i);
        EXPECT_EQ(actions.bulkCloses[std::size_t(i)].second, QSet<qint32> { 42 });
    }
    QMenu startMenu;
    // Without a set of ids and with the flag on, the builder leaves out the separator and the quit
    // entry.
    addBulkCloseMenu(startMenu, actions, std::nullopt, true);
    EXPECT_EQ(titles(startMenu),
        (QStringList { u"Close Tabs Only"_s, u"Close Workspaces"_s, u"Close Everything"_s }));
}

TEST(TaskbarViews, PivoMenuRaisesAndLowers)
{
    QMenu parent;
    std::vector<bool> asked;
    QMenu* sub = addPivoPriorityMenu(parent, [&](bool high) { asked.push_back(high); });
    EXPECT_EQ(sub->title(), u"Pivo Order Priority"_s);
    EXPECT_EQ(titles(*sub), (QStringList { u"High"_s, u"Normal"_s }));
    for (QAction* a : sub->actions())
        a->trigger();
    EXPECT_EQ(asked, (std::vector<bool> { true, false }));
    EXPECT_FALSE(sub->actions()[0]->isCheckable()) << "no check mark for the current priority";
}

class ActivationTest : public test::TaskbarFixture { };

TEST_F(ActivationTest, ActivatesOneTurnAfterAppearingAndSurvivesItsRemoval)
{
    QWidget popup;
    new PopupActivationView(sim.clock, &popup);
    popup.show();
    QWidget elsewhere; // takes the focus before the pop-up's turn comes
    elsewhere.show();
    elsewhere.activateWindow();
    QCoreApplication::processEvents();
    // If the pop-up were already active here, the next check would pass without the queued step
    // having done anything.
    ASSERT_EQ(QApplication::activeWindow(), &elsewhere);
    sim.clock.runDue();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &popup);

    // Removed before its turn: the queued step finds nothing to activate.
    QWidget other;
    // Deleting the view by hand also takes it out of its parent's children, so other does not
    // delete it again.
    auto* gone = new PopupActivationView(sim.clock, &other);
    other.show();
    delete gone;
    popup.activateWindow();
    QCoreApplication::processEvents();
    sim.clock.runDue();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &popup);
}

} // namespace
} // namespace deze
