/*
 * Drives the help view through search, navigation and requests on simulated time, then checks
 * where help opens. The flashes and the first jump are timed by the scheduler handed to the view,
 * so a test has to call advance() to see them. Before the model is registered help opens in a
 * panel of its own; afterwards the request travels through the controller's state to the help tab,
 * with a number that rises at each call.
 */
#include "settings/views/help/HelpView.h"
#include "model/AppModel.h"
#include "settings/LaunchListWindowController.h"
#include "settings/views/help/HelpOpening.h"
#include "settings/views/help/HelpTab.h"
#include "shell/views/ContentModals.h"
#include "support/CountedRequests.h"
#include "support/SimModelFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

// Three sections hold "dock" and "tab" (in any case, inside longer words); the separator is
// reachable through the menu.
QList<HelpSection> fixtureSections()
{
    // "Docks" has one search word in its title and the other in its body, so a match has to
    // consider both.
    return helpSectionsOf(u"## Help & About\nintro\n## ----------------------\n## Docks\nabout Tabs\n"
                          u"## Middle\nnothing here\n## Tabbed\nthe dock and **bold**\n"
                          u"## ----------------------\n## Last\nDOCK TAB\n"_s);
}

class HelpViewFixture : public test::SimModelFixture {
protected:
    // The callback must not run while the view is being built, because closed is initialised after
    // it.
    HelpView view { { .close = [this] { ++closed; }, .inTab = false, .sections = fixtureSections() },
        platform().scheduler };
    int closed = 0;

    // Step 0 goes to the current match, +1 to the next and -1 to the previous one.
    void search(const QString& query, int step)
    {
        view.setQuery(query);
        view.runSearch(step);
    }
};

TEST_F(HelpViewFixture, SearchStepsThroughTheMatchesWithWrapAround)
{
    EXPECT_EQ(view.selectedID(), u"Help & About"_s);
    // 0.1 is the resting tint of the selected section; a flash alternates it with 0.42.
    EXPECT_DOUBLE_EQ(view.tintOpacity(u"Help & About"_s), 0.1);

    search(u"tab dock"_s, 0);
    EXPECT_EQ(view.selectedID(), u"Docks"_s);
    EXPECT_EQ(view.counterText(), u"1 of 3 sections"_s);
    // From the first of three matches, +1 gives Tabbed, then Last, then wraps to Docks; -1 wraps
    // back to Last.
    view.runSearch(+1);
    EXPECT_EQ(view.selectedID(), u"Tabbed"_s);
    view.runSearch(+1);
    view.runSearch(+1);
    EXPECT_EQ(view.selectedID(), u"Docks"_s);
    view.runSearch(-1);
    EXPECT_EQ(view.selectedID(), u"Last"_s);
    EXPECT_EQ(view.counterText(), u"3 of 3 sections"_s);

    // An edited query shows the old position capped, and its first step goes to its first match.
    view.setQuery(u"bold"_s);
    // The old position is 3, but only one section holds "bold", so 1 is shown.
    EXPECT_EQ(view.counterText(), u"1 of 1 sections"_s);
    view.setQuery(u"dock"_s);
    view.runSearch(+1);
    EXPECT_EQ(view.selectedID(), u"Docks"_s);
    view.runSearch(0);
    EXPECT_EQ(view.selectedID(), u"Docks"_s);

    // The search reads the text with its marks: only the body of Tabbed has the two stars.
    search(u"**"_s, 0);
    EXPECT_EQ(view.selectedID(), u"Tabbed"_s);
}

TEST_F(HelpViewFixture, AQueryWithoutMatchesChangesNothing)
{
    search(u"dock"_s, 0);
    // Blanks alone count as a query without matches, while the empty query at the end shows no
    // counter.
    search(u"   "_s, 0);
    EXPECT_EQ(view.counterText(), u"No matches"_s);
    EXPECT_FALSE(view.findChild<QToolButton*>(u"helpNext"_s)->isEnabled());
    EXPECT_EQ(view.selectedID(), u"Docks"_s);
    search(u"zebra"_s, +1);
    EXPECT_EQ(view.selectedID(), u"Docks"_s);
    view.navigateToSection(u"No Such Section"_s);
    EXPECT_EQ(view.selectedID(), u"Docks"_s);
    search(QString(), 0);
    EXPECT_TRUE(view.counterText().isEmpty());
}

TEST_F(HelpViewFixture, ASectionFlashesThreeTimesAndANewerNavigationTakesOver)
{
    view.navigateToSection(u"Middle"_s);
    // Moves the time on before it reads, so the three values below belong to 0.01, 0.23 and 0.45
    // seconds after the navigation.
    const auto tintAt = [&](double seconds) {
        advance(seconds);
        return view.tintOpacity(u"Middle"_s);
    };
    EXPECT_DOUBLE_EQ(tintAt(0.01), 0.42);
    EXPECT_DOUBLE_EQ(tintAt(0.22), 0.1);
    EXPECT_DOUBLE_EQ(tintAt(0.22), 0.42);

    // Within 1.1 s: the first flash stops at once, the second runs its own six steps.
    view.navigateToSection(u"Last"_s);
    EXPECT_DOUBLE_EQ(view.tintOpacity(u"Middle"_s), 0);
    EXPECT_DOUBLE_EQ(tintAt(0.01) + view.tintOpacity(u"Last"_s), 0.42);
    // Two seconds outlast all six steps, after which the section keeps its resting tint.
    advance(2);
    EXPECT_FALSE(view.isFlashing());
    EXPECT_DOUBLE_EQ(view.tintOpacity(u"Last"_s), 0.1);

    // The menu leaves the legacy section out and shows the separators; choosing one tints all.
    auto* menu = view.findChild<QComboBox*>(u"helpSectionMenu"_s);
    // Index 1 follows "Help & About"; of the two separators, findData() returns the first.
    EXPECT_EQ(menu->findData(helpSeparatorTitle), 1);
    view.navigateToSection(helpSeparatorTitle);
    EXPECT_GT(view.tintOpacity(helpSeparatorTitle), 0);
}

TEST_F(HelpViewFixture, ItGoesToItsSectionWhenFirstShownAndAtEveryNewRequest)
{
    HelpView shown(
        { .initialSection = u"Middle"_s, .inTab = false, .requestID = 4, .sections = fixtureSections() },
        platform().scheduler);
    shown.show();
    EXPECT_EQ(shown.selectedID(), u"Help & About"_s);
    // The jump comes shortly after show(), and until then the first section stays selected.
    advance(0.16);
    EXPECT_EQ(shown.selectedID(), u"Middle"_s);

    // The view was made with request 4, so the same number is ignored even with another section;
    // only 5 is followed.
    shown.setRequest(u"Last"_s, 4);
    EXPECT_EQ(shown.selectedID(), u"Middle"_s);
    shown.setRequest(u"Last"_s, 5);
    EXPECT_EQ(shown.selectedID(), u"Last"_s);
    // Hidden mid-flash: no pending step changes anything.
    shown.hide();
    // Long enough to end a flash in a visible view, so isFlashing() staying true shows that the
    // steps did not run.
    advance(2);
    EXPECT_TRUE(shown.isFlashing());
}

// The order of the members matters: the controller is built from requests, and opening from all
// the members before it.
class Opening : public test::SimModelFixture {
protected:
    test::CountedRequests requests;
    shell::ContentModals modals { platform().scheduler };
    LaunchListWindowController controller { model(), requests };
    HelpOpening opening { controller.state(), modals, requests, platform().scheduler };
};

TEST_F(Opening, BeforeTheModelStepHelpOpensInAPanelAfterItInTheHelpTab)
{
    opening.openHelp(u"WS Settings"_s);
    // The test holds no pointer to the panel, so it looks for a top-level window with this title
    // and a HelpView inside.
    QWidget* panel = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == u"Deze Help & About"_s && w->findChild<HelpView*>())
            panel = w;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(requests.settingsWindowShown, 0);
    // The number is still 0 because the panel bypasses the state of the settings window.
    EXPECT_EQ(controller.state().helpRequestID(), 0);
    // Passes the delay before a newly shown view jumps; the anchor "WS Settings" leads to
    // "Workspaces".
    advance(0.2);
    EXPECT_EQ(panel->findChild<HelpView*>()->selectedID(), u"Workspaces"_s);
    panel->findChild<QToolButton*>(u"helpClose"_s)->click();
    advance(0.1);

    controller.state().modelRegistered();
    opening.openHelp(u"Expert Settings"_s);
    EXPECT_EQ(controller.state().tab(), LaunchListTab::help);
    EXPECT_EQ(controller.state().helpSection(), u"Developer & Expert Settings"_s);
    EXPECT_EQ(controller.state().helpRequestID(), 1);
    EXPECT_EQ(requests.settingsWindowShown, 1);
    // Opening without a section is a new request too: it clears the old section and raises the
    // number.
    opening.openHelp(std::nullopt);
    EXPECT_EQ(controller.state().helpSection(), std::nullopt);
    EXPECT_EQ(controller.state().helpRequestID(), 2);
}

TEST_F(Opening, TheHelpTabFollowsRequestsAndItsCloseHidesTheWindow)
{
    controller.state().modelRegistered();
    HelpTab tab(controller.state(), requests, platform().scheduler);
    tab.show();
    opening.openHelp(u"Workspaces"_s);
    EXPECT_EQ(tab.view().selectedID(), u"Workspaces"_s);
    advance(2);
    // The first flash has ended by now, so the flashing seen next comes from the second request,
    // although the section is the same.
    opening.openHelp(u"Workspaces"_s);
    advance(0.01);
    EXPECT_TRUE(tab.view().isFlashing());
    for (auto* b : tab.findChildren<QAbstractButton*>())
        if (b->text() == u"Close"_s)
            b->click();
    EXPECT_EQ(requests.settingsClosed, 1);
}

} // namespace
} // namespace deze::settings
