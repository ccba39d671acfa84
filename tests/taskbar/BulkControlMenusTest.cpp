/*
 * Checks the menus behind an end cap's two buttons in two ways. The menu fillers run on a bare
 * QMenu with a command recorder, and the expectations read what the recorder noted. A whole bar is
 * built on the simulated platform where the end cap itself matters: how it treats a right-click,
 * and which colour its marks are painted in. The fixture has no bar until a test calls make().
 */
#include "taskbar/taskrow/views/BulkControlMenus.h"
#include "RecordingTaskCommands.h"
#include "ShownMenuText.h"
#include "model/AppModel.h"
#include "support/CountedRequests.h"
#include "support/SimFixture.h"
#include "taskbar/view/views/BarRowView.h"
#include "taskbar/view/views/EndCapView.h"
#include "taskbar/view/views/HoverZoomButton.h"
#include "taskbar/view/views/TaskbarRowsContext.h"
#include "taskbar/view/views/TaskbarView.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>

#include <gtest/gtest.h>

namespace deze::taskbar {
namespace {

using namespace Qt::StringLiterals;

// The menus the real bar gives its end cap's two buttons.
class BulkControlMenus : public test::SimFixture {
protected:
    test::CountedRequests requests;
    AppModel model { platform() };
    test::RecordingTaskCommands commands;
    // Declared last so that it is destroyed first: the bar is built from the model, the requests
    // and the commands above, which have to outlive it.
    std::unique_ptr<TaskbarView> view;

    // Null is a valid argument and gives a bar without commands. Calling it again replaces the
    // earlier bar.
    void make(TaskCommands* given)
    {
        TaskbarView::RowServices rows;
        rows.commands = given;
        view = std::make_unique<TaskbarView>(model, platform(), requests, nullptr, rows);
        view->resize(1440, 39);
        view->show();
        advance(0.1);
    }
};

TEST_F(BulkControlMenus, TheMinimizeAllMenuMinimizesHidesAllOrShowsTheDesktopAndCancelDoesNothing)
{
    QMenu menu;
    fillMinimizeAllMenu(menu, commands);
    EXPECT_EQ(test::shownTitles(menu),
        (QStringList { u"Minimize"_s, u"Hide All"_s, u"Desktop"_s, u"—"_s, u"Cancel"_s }));
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator()) {
            EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
        }
    }
    // Cancel is triggered along with the others, so the list of recorded calls can show that it
    // adds nothing.
    for (const auto& title : { u"Minimize"_s, u"Hide All"_s, u"Desktop"_s, u"Cancel"_s })
        test::shownAction(menu, title)->trigger();
    // Titles and calls cross over: Minimize records hideAll, while Hide All records
    // hideAllApplications. Four triggers leave three calls.
    EXPECT_EQ(commands.calls, (QStringList { u"hideAll"_s, u"hideAllApplications"_s, u"showDesktop"_s }));
}

TEST_F(BulkControlMenus, TheCloseEverythingMenuIsTheTaskbarsBulkCloseMenu)
{
    QMenu menu;
    fillCloseEverythingMenu(menu, commands);
    const QStringList titles = test::shownTitles(menu);
    EXPECT_TRUE(titles.contains(u"Close Everything"_s)) << titles.join(u", "_s).toStdString();
    EXPECT_TRUE(titles.contains(u"—"_s)) << "the taskbar's form has its divider";
    test::shownAction(menu, u"Close Everything"_s)->trigger();
    ASSERT_EQ(commands.bulkCloses.size(), 1u) << "the entry asks to confirm its scope";
    EXPECT_EQ(commands.bulkCloses.front().first, workspaces::BulkCloseScope::Everything);
    EXPECT_FALSE(commands.bulkCloses.front().second.has_value()) << "every application, none named";

    // A bar without commands offers no menu: the end cap passes the right-click on.
    make(nullptr);
    auto* cap = view->findChild<EndCapView*>();
    ASSERT_NE(cap, nullptr);
    for (HoverZoomButton* button : { cap->hideAllButton(), cap->closeAllButton() }) {
        const QPoint at = button->geometry().center();
        // A Qt event starts out accepted, so a false result below means that it was explicitly
        // ignored.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, cap->mapToGlobal(at));
        QCoreApplication::sendEvent(cap, &event);
        EXPECT_FALSE(event.isAccepted());
    }
}

TEST_F(BulkControlMenus, TheCloseEverythingMarkIsRedWhateverTheInkAndTheArrowIsNot)
{
    make(&commands);
    EndCapView* cap = view->barRow()->endCap();
    ASSERT_NE(cap, nullptr);
    const auto redPixels = [](HoverZoomButton* button) {
        QImage image(button->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(40, 60, 90));
        button->render(&image);
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The fill colour 40, 60, 90 fails on red and a white pixel fails on green and
                // blue, so neither background nor pale ink is counted.
                red += c.red() > 150 && c.green() < 110 && c.blue() < 110 ? 1 : 0;
            }
        return red;
    };
    EXPECT_GT(redPixels(cap->closeAllButton()), 5);
    EXPECT_EQ(redPixels(cap->hideAllButton()), 0);
}

} // namespace
} // namespace deze::taskbar
