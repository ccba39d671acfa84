/*
 * Drives the Start Menu's search with key presses and clicks, then checks the list, the menu's
 * state and what the simulated desktop and scripting recorded. The fixture makes one
 * ApplicationSearch and hands it to the view and the three widgets, which is how text typed in the
 * field reaches the list and the row under it. Searches go through type(), which returns once the
 * catalogue is in, so a test can read the result straight away. Dismissals are counted, not
 * carried out, so one test can close the menu several times.
 */
#include "startmenu/ApplicationSearch.h"
#include "startmenu/views/FindAnythingField.h"
#include "startmenu/views/SearchFilesRow.h"
#include "startmenu/views/SearchResultsList.h"
#include "startmenu/views/StartMenuRowButton.h"
#include "startmenu/views/StartMenuView.h"
#include "tracking/TrackingFixture.h"
#include "tracking/utilities/Periphery.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using startmenu::ApplicationSearch;
using startmenu::FindAnythingField;
using startmenu::SearchFilesRow;
using startmenu::SearchResultsList;
using startmenu::StartMenuView;

// The field, the Search list and the row under it, on one Start Menu over the simulated desktop.
class FindAnythingTest : public TrackingFixture {
protected:
    FindAnythingTest()
    {
        // Two of the names hold "saf", Safari at the start and Unsafe Mode inside, so one text
        // checks matching and order together while XTerm stays out. The icon test changes entries
        // 0 and 1 by index, so their places matter.
        sim.installedApplications.applications = { { u"/apps/org.example.safari.desktop"_s, u"Safari"_s },
            { u"/apps/org.example.unsafe.desktop"_s, u"Unsafe Mode"_s },
            { u"/apps/xterm.desktop"_s, u"XTerm"_s } };
        // What the search lists and what the desktop has installed are set up separately. XTerm is
        // in both because a test opens it; a test that opens Safari installs it first.
        desktop().installApplication(u"/apps/xterm.desktop"_s,
            sim::SimApplication { .bundleIdentifier = u"xterm"_s, .name = u"XTerm"_s });
        search
            = std::make_unique<ApplicationSearch>(platform(), tracking().appIcons(), tracking().periphery());
        startmenu::StartMenuViewServices services {
            .scheduler = platform().scheduler,
            .clock = platform().clock,
            .requests = requests,
            .versionText = u"1.0"_s,
            .compositing = false,
            .search = search.get(),
        };
        // The services carry a plain pointer to the search, so the fixture stays its owner and has
        // to keep it alive as long as the view.
        view = std::make_unique<StartMenuView>(model(), std::move(services),
            startmenu::StartMenuViewActions { .dismiss = [this] { ++dismissed; } });
        // The list column is passed as the Qt parent, so the widgets go with the view and the
        // fixture keeps plain pointers to them.
        field = new FindAnythingField(model(), *view, *search, &view->listColumn());
        list = new SearchResultsList(model(), *view, *search, &view->listColumn());
        files = new SearchFilesRow(model(), *view, *search, &view->listColumn());
    }
    QStringList shown() const
    {
        QStringList names;
        for (auto* row : list->rows())
            names << row->text();
        return names;
    }
    // Replaces the field's text: with the old text selected, the first key overwrites it. An empty
    // text sends no key and would leave the old one in place, so clearing is tested with the
    // button instead.
    void type(const QString& text)
    {
        field->lineEdit().selectAll();
        QTest::keyClicks(&field->lineEdit(), text);
        // The first search reads the catalogue aside; its results show when it is in.
        auto& catalogue = search->catalogue();
        // qWaitFor handles events between its looks, which lets the read deliver its result. The
        // second condition ends the wait when no read was asked for; without it such a text would
        // run into the timeout and fail.
        EXPECT_TRUE(QTest::qWaitFor([&] { return catalogue.scanned() || !catalogue.requested(); }));
    }

    // Declared before the view, so it is destroyed after the view and the widgets that use it.
    std::unique_ptr<ApplicationSearch> search;
    std::unique_ptr<StartMenuView> view;
    FindAnythingField* field = nullptr;
    SearchResultsList* list = nullptr;
    SearchFilesRow* files = nullptr;
    int dismissed = 0;
};

// The field is the menu's default focus: each opening gives it the keys, whatever had them before.
TEST_F(FindAnythingTest, EachOpeningGivesTheFieldTheKeys)
{
    // Gives the focus somewhere else to go. Without it, focus simply left in place would look the
    // same as focus given again.
    auto* other = new QLineEdit(&view->listColumn());
    view->show();
    EXPECT_EQ(view->focusWidget(), &field->lineEdit());
    other->setFocus();
    ASSERT_EQ(view->focusWidget(), other);
    view->hide();
    view->show();
    EXPECT_EQ(view->focusWidget(), &field->lineEdit());
}

TEST_F(FindAnythingTest, TypingListsTheMatchesAndTheEmptyTextsFollowTheText)
{
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(list->emptyLabel().text(), u"Type in Find Anything to search"_s);
    EXPECT_FALSE(files->isVisibleTo(view.get()));
    EXPECT_EQ(sim.installedApplications.scans, 0) << "nothing is scanned before a search";

    // Capitals on purpose: the state keeps the text as typed, while "SAF" still finds "Safari" and
    // the middle of "Unsafe".
    type(u"SAF"_s);
    EXPECT_EQ(view->state().applicationSearch(), u"SAF"_s);
    EXPECT_EQ(view->state().selectedList(), u"Search"_s);
    EXPECT_EQ(shown(), (QStringList { u"Safari"_s, u"Unsafe Mode"_s }));
    EXPECT_TRUE(files->isVisibleTo(view.get()));

    type(u"zzz"_s);
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(list->emptyLabel().text(), u"No matching applications"_s);

    // The two widgets judge blanks differently: to the list this is no search, but for the files
    // row there is text.
    type(u"   "_s);
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(list->emptyLabel().text(), u"Type in Find Anything to search"_s);
    EXPECT_TRUE(files->isVisibleTo(view.get())) << "spaces only still show the files row";

    type(u"xterm"_s);
    // Clearing empties the text without leaving the Search list, so the user can type again at
    // once.
    files->clearButton().click();
    EXPECT_EQ(field->lineEdit().text(), QString());
    EXPECT_EQ(view->state().selectedList(), u"Search"_s);
    EXPECT_FALSE(files->isVisibleTo(view.get()));
    EXPECT_EQ(dismissed, 0) << "clearing leaves the menu open";
    // Four texts have been searched by now and the count is still 1: later searches use the
    // catalogue already read.
    EXPECT_EQ(sim.installedApplications.scans, 1);
}

// A result's icon is the file its entry names, named while the catalogue was read; an entry whose
// icon no file has shows the generic symbol.
TEST_F(FindAnythingTest, AResultShowsTheIconFileItsEntryNames)
{
    // Lives until the end of the test, because the icon file is read from here when iconOf() asks
    // for it.
    QTemporaryDir dir;
    QImage red(48, 48, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(dir.path() + u"/safari.png"_s));
    // The names have to be set before the first type(), since that is when the catalogue is read.
    sim.installedApplications.applications[0].icon = u"safari"_s;
    sim.installedApplications.applications[1].icon = u"no-such-icon"_s;
    sim.iconFiles.setBundleIconNames(u"/apps/org.example.safari.desktop"_s, { u"safari"_s });
    sim.iconFiles.setBundleIconNames(u"/apps/org.example.unsafe.desktop"_s, { u"no-such-icon"_s });
    sim.iconFiles.setIconFile(u"safari"_s, dir.path() + u"/safari.png"_s);

    type(u"saf"_s);
    const auto found = search->results(u"saf"_s);
    ASSERT_EQ(found.size(), 2);
    const QImage safari = search->iconOf(found.at(0));
    EXPECT_EQ(safari.pixelColor(safari.rect().center()), QColor(Qt::red));
    const QImage unsafe = search->iconOf(found.at(1));
    // Both checks are needed: a null image would also be "not red", and would pass for the generic
    // symbol.
    EXPECT_FALSE(unsafe.isNull());
    EXPECT_NE(unsafe.pixelColor(unsafe.rect().center()), QColor(Qt::red));
}

TEST_F(FindAnythingTest, AResultOpensAndClosesTheMenuItsLocationLeavesItOpen)
{
    type(u"xterm"_s);
    ASSERT_EQ(shown(), QStringList { u"XTerm"_s });
    auto* row = list->rows().front();
    QMenu* menu = list->rowMenu(row);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front()->text(), u"Open Location"_s);
    // Showing the location goes through scripting as a reveal request, not through the desktop's
    // open action.
    menu->actions().front()->trigger();
    EXPECT_EQ(sim.scripting.requests(), QStringList { u"reveal:/apps/xterm.desktop"_s });
    EXPECT_EQ(dismissed, 0);

    // Empties the record, so the open action found below can come only from the click.
    desktop().takeActions();
    row->click();
    EXPECT_EQ(dismissed, 1);
    EXPECT_TRUE(desktop().takeActions().contains(u"open-application /apps/xterm.desktop"_s));
}

// Return hands the trimmed text to the file search and closes the menu; it never opens a result.
TEST_F(FindAnythingTest, ReturnSearchesTheFilesAndClosesTheMenuWithoutOpeningAResult)
{
    // "xterm" matches an application, so there is a result that Return could open, and the spaces
    // at both ends show the trimming.
    type(u"  xterm "_s);
    desktop().takeActions();
    QTest::keyClick(&field->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(sim.scripting.requests(), QStringList { u"search:xterm"_s });
    for (const auto& action : desktop().takeActions())
        EXPECT_FALSE(action.startsWith(u"open-application"_s)) << action.toStdString();

    type(u"   "_s);
    files->returnButton().click();
    EXPECT_EQ(dismissed, 2);
    EXPECT_EQ(sim.scripting.requests().size(), 1) << "a blank text searches nothing";
}

// Where the system has no file search to hand the text to, Return opens the first result
// instead; with no result it only closes the menu.
TEST_F(FindAnythingTest, WithoutAFileSearchReturnOpensTheFirstResult)
{
    // Set after the widgets were built, so it has to be looked up later than their construction.
    sim.scripting.hasFileSearch = false;
    desktop().installApplication(u"/apps/org.example.safari.desktop"_s,
        sim::SimApplication { .bundleIdentifier = u"org.example.safari"_s, .name = u"Safari"_s });
    type(u"saf"_s);
    ASSERT_EQ(shown(), (QStringList { u"Safari"_s, u"Unsafe Mode"_s }));
    desktop().takeActions();
    QTest::keyClick(&field->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(dismissed, 1);
    QStringList opened;
    for (const auto& action : desktop().takeActions())
        if (action.startsWith(u"open-application"_s))
            opened << action;
    EXPECT_EQ(opened, QStringList { u"open-application /apps/org.example.safari.desktop"_s });

    // Neither text has a result to open. Both still close the menu, which takes the count from 1
    // to 3.
    for (const QString& text : { u"nothing like it"_s, u"  "_s }) {
        type(text);
        QTest::keyClick(&field->lineEdit(), Qt::Key_Return);
        for (const auto& action : desktop().takeActions())
            EXPECT_FALSE(action.startsWith(u"open-application"_s)) << action.toStdString();
    }
    EXPECT_EQ(dismissed, 3);
}

} // namespace
} // namespace deze::test
