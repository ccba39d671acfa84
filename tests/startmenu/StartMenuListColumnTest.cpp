/*
 * Covers the Start Menu's list column: its tabs, the ticks on running applications, the empty
 * texts and the tab menus. The tab and tick rules are tested alone first, without widgets. The
 * fixture then builds a real view around the column and gives it a host that counts refreshes,
 * clears and edits. Changes to settings and clicks on Running queue work on the simulated
 * scheduler, so a test calls advance(0) before it looks at the result, and processes Qt events
 * where it needs the layout.
 */
#include "startmenu/views/StartMenuListColumn.h"

#include "ViewContent.h"
#include "model/AppModel.h"
#include "shell/views/ThinScrollBars.h"
#include "startmenu/RunningApplicationTicks.h"
#include "startmenu/StartMenuListTabs.h"
#include "startmenu/StartMenuState.h"
#include "startmenu/views/StartMenuListTabButton.h"
#include "startmenu/views/StartMenuView.h"
#include "support/CountedRequests.h"
#include "support/SimModelFixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using startmenu::RunningApplicationTicks;
using startmenu::StartMenuListColumn;
using startmenu::StartMenuListTabs;

QStringList titles(const QList<StartMenuListTabs::Tab>& tabs)
{
    QStringList list;
    for (const auto& tab : tabs)
        list.append(tab.title);
    return list;
}

TEST(StartMenuListTabs, RunningStandsNearestTheStartButtonAtEveryLocation)
{
    // The right-hand order is the left-hand one reversed, not a separate arrangement, so a new tab
    // has to be added to both lists at mirrored places.
    const QStringList leftSide { u"Running"_s, u"Favorites"_s, u"Search"_s, u"Recents"_s };
    const QStringList rightSide { u"Recents"_s, u"Search"_s, u"Favorites"_s, u"Running"_s };
    EXPECT_EQ(titles(StartMenuListTabs::tabRow(false)), leftSide);
    EXPECT_EQ(titles(StartMenuListTabs::tabRow(true)), rightSide);
    const QStringList symbols { u"square.stack.3d.up.fill"_s, u"star.fill"_s, u"magnifyingglass"_s,
        u"clock.arrow.circlepath"_s };
    QStringList drawn;
    for (const auto& tab : StartMenuListTabs::tabRow(false))
        drawn.append(tab.symbol);
    EXPECT_EQ(drawn, symbols);
}

TEST(StartMenuListTabs, OnlyFavoritesAndRecentsHaveMenus)
{
    struct Case {
        QString title;
        QStringList entries;
    };
    const Case cases[] = {
        { u"Favorites"_s, { u"Edit List"_s } },
        { u"Recents"_s, { u"Clear Recents"_s } },
        { u"Running"_s, {} },
        { u"Search"_s, {} },
    };
    for (const auto& c : cases) {
        QStringList got;
        for (const auto& entry : StartMenuListTabs::contextMenu(c.title, c.title == u"Recents"))
            got.append(entry.title);
        EXPECT_EQ(got, c.entries) << c.title.toStdString();
    }
}

TEST(StartMenuListTabs, ABlinkWinsOverTheSelectedFillAndTheSelectedTabIsStrokedStronger)
{
    const QColor accent(0, 0, 255);
    const QColor secondary(128, 128, 128);
    // The two flags stand for the lit half of a blink. Passing them by hand lets one frame be
    // checked without a timer.
    auto fill = [&](const QString& title, const QString& selected, bool running, bool searched) {
        return StartMenuListTabs::look(title,
            { .selectedList = selected,
                .runningOptionsHighlighted = running,
                .searchedTabHighlighted = searched,
                .accent = accent,
                .secondary = secondary });
    };
    // The Search tab, selected and blinking: lit, then the accent between the blinks.
    auto lit = fill(u"Search"_s, u"Search"_s, false, true);
    // The tab is selected as well, so this shows the blink colour replacing the accent. With the
    // flag off, the same tab goes back to the accent at 0.3.
    EXPECT_EQ(lit.fill.rgb(), QColor::fromRgbF(0.48f, 0.68f, 0.84f).rgb());
    EXPECT_NEAR(lit.fill.alphaF(), 0.2, 0.01);
    auto dark = fill(u"Search"_s, u"Search"_s, false, false);
    EXPECT_EQ(dark.fill.rgb(), accent.rgb());
    EXPECT_NEAR(dark.fill.alphaF(), 0.3, 0.01);
    EXPECT_NEAR(dark.stroke.alphaF(), 0.45, 0.01);
    // The Running blink lights only the Running tab.
    auto running = fill(u"Running"_s, u"Favorites"_s, true, false);
    EXPECT_EQ(running.fill.rgb(), QColor(Qt::yellow).rgb());
    EXPECT_NEAR(running.fill.alphaF(), 0.55, 0.01);
    // Both blinks are on, but Recents is neither the Running nor the Search tab and is not
    // selected, so it keeps the plain secondary fill at 0.12 and the weaker stroke.
    auto other = fill(u"Recents"_s, u"Favorites"_s, true, true);
    EXPECT_EQ(other.fill.rgb(), secondary.rgb());
    EXPECT_NEAR(other.fill.alphaF(), 0.12, 0.01);
    EXPECT_NEAR(other.stroke.alphaF(), 0.2, 0.01);
}

TEST(RunningApplicationTicks, EveryRefreshTicksAllAndAnEmptyListIsNotAllTicked)
{
    RunningApplicationTicks ticks;
    EXPECT_FALSE(ticks.allRunningApplicationsTicked());
    // Ticking all of nothing leaves "all" false. A plain check that every listed application is
    // ticked would be true for an empty list, so the empty case has to be handled separately.
    ticks.setAllRunningApplicationsTicked(true);
    EXPECT_FALSE(ticks.allRunningApplicationsTicked());

    ticks.refresh({ { 10, u"Editor"_s, std::nullopt }, { 20, u"Terminal"_s, u"org.example.term"_s } });
    EXPECT_TRUE(ticks.allRunningApplicationsTicked());
    ticks.setRunningApplicationTicked(10, false);
    EXPECT_FALSE(ticks.allRunningApplicationsTicked());
    EXPECT_TRUE(ticks.runningApplicationTicked(20));
    ticks.setAllRunningApplicationsTicked(false);
    EXPECT_TRUE(ticks.selectedRunningApplicationIDs().isEmpty());
    // A tick of a process that is no longer listed does not count against "all".
    ticks.setAllRunningApplicationsTicked(true);
    // Process 99 is not in the list but is ticked anyway. "All" therefore has to ask whether each
    // listed process is ticked; comparing the number of ticks with the number of applications
    // would give 3 against 2 and fail.
    ticks.setRunningApplicationTicked(99, true);
    EXPECT_TRUE(ticks.allRunningApplicationsTicked());
    ticks.setRunningApplicationTicked(20, false);
    // Refreshing with the very same list still starts the ticks afresh: 20 is ticked again
    // although it was just cleared, and the stray 99 is dropped.
    ticks.refresh(ticks.runningApplications());
    EXPECT_TRUE(ticks.runningApplicationTicked(20));
    EXPECT_FALSE(ticks.runningApplicationTicked(99));
}

// Tests set the location or the applications, call make(), then work through column. The view is
// declared after requests and content, so it is destroyed before them and never holds on to
// members that are gone.
class StartMenuListColumnTest : public SimModelFixture {
protected:
    test::CountedRequests requests;
    void make()
    {
        startmenu::StartMenuViewServices services { .scheduler = platform().scheduler,
            .clock = platform().clock,
            .requests = requests,
            .versionText = u"1.0"_s,
            .compositing = false,
            .content = &content };
        // The builder must be in place before the view is made, because make() counts on it to
        // fill in column. Each call replaces column with the one in the new view.
        content.list = [this](startmenu::StartMenuView& menu, QWidget& area) {
            column = &StartMenuListColumn::install(model(), menu, area, std::make_unique<CountedHost>(*this));
        };
        view = std::make_unique<startmenu::StartMenuView>(
            model(), std::move(services), startmenu::StartMenuViewActions {});
        view->resize(view->sizeHint());
    }
    QStringList tabOrder() const
    {
        QStringList list;
        for (auto* tab : column->tabs())
            list.append(tab->title());
        return list;
    }

    // The Start Menu around the column, counting what it was asked.
    struct CountedHost final : startmenu::StartMenuListColumnHost {
        explicit CountedHost(StartMenuListColumnTest& test) : t(test) { }
        // One call is one refresh, which is how the tests tell a merged refresh from two separate
        // ones.
        QList<RunningApplicationTicks::Application> runningApplications() override
        {
            ++t.refreshes;
            return t.apps;
        }
        void clearRecents() override { ++t.clears; }
        bool offersEditor() const override { return t.withEditor; }
        void editFavorites() override { ++t.edits; }
        QWidget* favoritesTree(startmenu::StartMenuView&, QWidget*) override { return nullptr; }
        // No rows are put in here, so a test that needs a long list has to add its own.
        void fillLists(StartMenuListColumn&, startmenu::StartMenuView&) override { }
        StartMenuListColumnTest& t;
    };

    // Read by the host at each refresh; a change here reaches the column only with the next one.
    QList<RunningApplicationTicks::Application> apps;
    int refreshes = 0;
    int clears = 0;
    bool withEditor = false;
    int edits = 0;
    ViewContent content;
    std::unique_ptr<startmenu::StartMenuView> view;
    StartMenuListColumn* column = nullptr;
};

TEST_F(StartMenuListColumnTest, TheTabsFollowTheLocationAndTheListStaysMirroredAwayFromTheBar)
{
    model().set(setting::taskbarLocation, u"bottomL"_s);
    make();
    EXPECT_EQ(tabOrder(), (QStringList { u"Running"_s, u"Favorites"_s, u"Search"_s, u"Recents"_s }));
    view->show();
    QApplication::processEvents();
    // The tab and the search area may have different parents, so both positions are mapped into
    // the column before they are compared. They mean something only after the view is shown and
    // events have run.
    EXPECT_LT(column->tab(u"Running"_s)->mapTo(column, QPoint()).y(),
        column->searchArea().mapTo(column, QPoint()).y());

    model().set(setting::taskbarLocation, u"rightSide"_s);
    // The column follows a changed location on a later turn, so the tabs are read only after the
    // scheduler has run.
    advance(0);
    QApplication::processEvents();
    EXPECT_EQ(tabOrder(), (QStringList { u"Recents"_s, u"Search"_s, u"Favorites"_s, u"Running"_s }));
    model().set(setting::taskbarLocation, u"topL"_s);
    advance(0);
    QApplication::processEvents();
    // A top bar: the search area on top, the tabs at the bottom, nearest the bar... read upright.
    EXPECT_GT(column->tab(u"Running"_s)->mapTo(column, QPoint()).y(),
        column->searchArea().mapTo(column, QPoint()).y());
}

TEST_F(StartMenuListColumnTest, ARunningClickRefreshesOnALaterTurnAndTicksEveryApplicationAgain)
{
    make();
    EXPECT_EQ(column->emptyText(), QString());
    apps = { { 10, u"Editor"_s, std::nullopt }, { 20, u"Terminal"_s, std::nullopt } };
    column->tab(u"Running"_s)->click();
    EXPECT_EQ(view->state().selectedList(), u"Running");
    // The click selects the list at once but only queues the refresh.
    EXPECT_EQ(refreshes, 0);
    advance(0);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(column->running().allRunningApplicationsTicked());
    EXPECT_EQ(column->emptyText(), QString());

    column->running().setRunningApplicationTicked(10, false);
    // The tab is already selected, yet a click still refreshes, and this brings back the tick
    // removed just before.
    column->tab(u"Running"_s)->click();
    advance(0);
    EXPECT_EQ(refreshes, 2);
    EXPECT_TRUE(column->running().runningApplicationTicked(10));

    // Two requests before the turn: one refresh.
    apps.clear();
    // This call and the click below ask for the same refresh in the same turn, so the count goes
    // from 2 to 3, not to 4.
    column->restartRunningApplicationsRefresh({});
    column->tab(u"Running"_s)->click();
    advance(0);
    EXPECT_EQ(refreshes, 3);
    EXPECT_EQ(column->emptyText(), u"No running applications with windows");
    // Opening the menu on the Running list refreshes it too.
    view->state().startMenuDidOpen();
    advance(0);
    EXPECT_EQ(refreshes, 4);
}

// A list longer than the column scrolls under a thin bar without arrow boxes.
TEST_F(StartMenuListColumnTest, ALongListScrollsUnderAThinBar)
{
    apps = { { 10, u"Editor"_s, std::nullopt } };
    make();
    // Rows as the running panel would give them.
    for (int i = 1; i <= 40; ++i) {
        // Forty rows of at least 24 need 960 or more, well above the menu's height, so the bar has
        // to appear. Adding each label to the layout gives it to the panel, which then owns it.
        auto* row = new QLabel(u"Application %1"_s.arg(i));
        row->setMinimumHeight(24);
        column->runningPanel().layout()->addWidget(row);
    }
    view->show();
    column->tab(u"Running"_s)->click();
    // The click has queued a refresh; it runs first, then Qt lays out the rows and shows the bar.
    advance(0);
    QApplication::processEvents();
    auto* scroll = column->findChild<QScrollArea*>(u"startMenuListScroll"_s);
    ASSERT_NE(scroll, nullptr);
    ASSERT_TRUE(scroll->verticalScrollBar()->isVisible());
    EXPECT_EQ(scroll->verticalScrollBar()->width(), shell::thinScrollBarExtent);
    // The picture is kept for looking at; nothing compares it, and a failed save does not fail the
    // test.
    QDir().mkpath(QStringLiteral(DEZE_ARTIFACTS));
    view->grab().save(QStringLiteral(DEZE_ARTIFACTS "/startmenu-long-list.png"));
}

TEST_F(StartMenuListColumnTest, EachListShowsItsEmptyTextAndTheTabsOfferTheirMenus)
{
    make();
    view->show();
    column->tab(u"Recents"_s)->click();
    EXPECT_EQ(column->emptyText(), u"No recent tabs");
    model().set(setting::recentWindowIDs, QStringList { u"window:1"_s });
    advance(0);
    EXPECT_EQ(column->emptyText(), QString());
    // The closed menu follows what it missed once it shows again.
    view->hide();
    // The list is emptied while the menu is hidden, so the text stays as it was even after the
    // turn has run. Showing the view brings it up to date at once, without another advance(0).
    model().set(setting::recentWindowIDs, QStringList());
    advance(0);
    EXPECT_EQ(column->emptyText(), QString());
    view->show();
    EXPECT_EQ(column->emptyText(), u"No recent tabs");
    model().set(setting::recentWindowIDs, QStringList { u"window:1"_s });
    advance(0);
    EXPECT_EQ(column->emptyText(), QString());
    column->tab(u"Favorites"_s)->click();
    EXPECT_EQ(column->emptyText(), QString());

    EXPECT_EQ(column->tabContextMenu(u"Running"_s), nullptr);
    EXPECT_EQ(column->tabContextMenu(u"Search"_s), nullptr);
    QMenu* favorites = column->tabContextMenu(u"Favorites"_s);
    ASSERT_NE(favorites, nullptr);
    ASSERT_EQ(favorites->actions().size(), 1);
    EXPECT_EQ(favorites->actions()[0]->text(), u"Edit List");
    // Without the favorites' editor: shown, not offered.
    EXPECT_FALSE(favorites->actions()[0]->isEnabled());
    QMenu* recents = column->tabContextMenu(u"Recents"_s);
    ASSERT_NE(recents, nullptr);
    ASSERT_EQ(recents->actions().size(), 1);
    EXPECT_EQ(recents->actions()[0]->text(), u"Clear Recents");
    // The host only counts the request and leaves the stored windows alone, so the count is what
    // proves the entry is connected.
    recents->actions()[0]->trigger();
    EXPECT_EQ(clears, 1);
    // A right click on the Running tab shows nothing.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(2, 2));
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the check can follow directly.
    QApplication::sendEvent(column->tab(u"Running"_s), &event);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // With the favorites' editor, the Favorites tab's "Edit List" opens it.
    withEditor = true;
    // A second view replaces the first, so the Favorites menu has to be fetched again from the new
    // column. The host offers the editor from the start this time.
    make();
    QMenu* editable = column->tabContextMenu(u"Favorites"_s);
    ASSERT_NE(editable, nullptr);
    ASSERT_TRUE(editable->actions()[0]->isEnabled());
    editable->actions()[0]->trigger();
    EXPECT_EQ(edits, 1);
}

} // namespace
} // namespace deze::test
