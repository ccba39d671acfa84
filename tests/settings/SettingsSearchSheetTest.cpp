/*
 * Drives the search sheet as a user would, with key presses and clicks on the real widgets, and
 * compares what it lists with the state kept in the settings tab. The query and the selected index
 * live in that state and not in the sheet, so they outlast a sheet that is closed and built anew.
 * Typing refilters the list and puts the selection back at the top, the arrows move it, and Return
 * or a click hands the entry to the opening, which navigates on the next turn of the event loop.
 * Along the way, pictures of the sheet are saved as test artifacts.
 */
#include "settings/views/search/SettingsSearchSheet.h"
#include "settings/LaunchListWindowController.h"
#include "settings/SettingsSearchOpening.h"
#include "settings/SettingsTabState.h"
#include "support/CountedRequests.h"
#include "support/SimModelFixture.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

// Counts the key presses that reach a widget.
class KeySpy final : public QObject {
public:
    int presses = 0;

protected:
    // Returning false lets the event travel on, so the spy counts without changing how the keys
    // are handled.
    bool eventFilter(QObject*, QEvent* event) override
    {
        presses += event->type() == QEvent::KeyPress;
        return false;
    }
};

class SheetFixture : public test::SimModelFixture {
protected:
    test::CountedRequests requests;
    LaunchListWindowController launchList { model(), requests };
    SettingsTabState tab { platform().loginItems };
    SettingsSearchOpening opening { tab, launchList, requests };
    QWidget window;
    // Becomes null by itself when the sheet is deleted, which lets the tests see that deletion and
    // keeps TearDown from deleting twice.
    QPointer<SettingsSearchSheet> sheet;

    void SetUp() override
    {
        window.resize(900, 700);
        window.show();
        sheet = SettingsSearchSheet::present(opening, &window);
        QCoreApplication::processEvents();
    }
    // Deleting null does nothing, so this also holds for a test whose sheet is already gone. The
    // sheet goes here, before the window and the opening it was built with.
    void TearDown() override { delete sheet.data(); }

    // Looked up at each call, because tests replace the sheet and a stored pointer would dangle.
    QLineEdit* field() { return sheet->findChild<QLineEdit*>(u"settingsSearchField"_s); }
    void type(const QString& text) { QTest::keyClicks(field(), text); }
    void press(Qt::Key key) { QTest::keyClick(field(), key); }
    void save(const QString& name)
    {
        QDir().mkpath(QStringLiteral(DEZE_TEST_ARTIFACTS));
        sheet->grab().save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u'/' + name + u".png"_s);
    }
};

TEST_F(SheetFixture, ItListsEveryFixedEntryUntilAQueryNarrowsIt)
{
    EXPECT_TRUE(tab.showingSettingsSearch);
    EXPECT_TRUE(tab.settingsSearchFieldFocused);
    EXPECT_EQ(sheet->width(), SettingsSearchSheet::sheetWidth);
    EXPECT_EQ(sheet->findChild<QListView*>(u"settingsSearchResults"_s)->parentWidget()->height(),
        SettingsSearchSheet::resultsHeight);
    EXPECT_EQ(sheet->entries(), settingsSearchFixedEntries());
    // The count covers the fixed entries only, though a query also searches the help entries.
    EXPECT_EQ(sheet->findChild<QLabel*>(u"settingsSearchIndexed"_s)->text(), u"70 settings indexed"_s);
    EXPECT_TRUE(sheet->footerText().startsWith(u"Every setting \u00B7 type to narrow the list  \u00B7  "_s));
    // Asks whether the button would show if the sheet did, so the answer rests on the button and
    // not on the state of the window.
    EXPECT_FALSE(sheet->findChild<QToolButton*>(u"settingsSearchClear"_s)->isVisibleTo(sheet));
    save(u"settings-search-all"_s);

    // Blanks hold no word, so the full list stays. The field is cleared before the next query,
    // since typed text is added to what is already there.
    type(u"   "_s);
    EXPECT_EQ(sheet->entries().size(), 70);
    field()->clear();
    type(u"glass"_s);
    EXPECT_EQ(sheet->entries().first().title, u"Glass / Base color"_s);
    EXPECT_TRUE(sheet->findChild<QToolButton*>(u"settingsSearchClear"_s)->isVisibleTo(sheet));
    press(Qt::Key_Down);
    save(u"settings-search-glass"_s);

    field()->clear();
    type(u"qqzz"_s);
    EXPECT_TRUE(sheet->entries().isEmpty());
    EXPECT_TRUE(sheet->footerText().startsWith(u"0 results  \u00B7  "_s));
    EXPECT_TRUE(sheet->findChild<QWidget*>(u"settingsSearchNoMatch"_s)->isVisible());
    save(u"settings-search-no-match"_s);

    field()->clear();
    type(u"textedit"_s);
    // Exactly one match is needed to see the singular "1 result" in the footer.
    ASSERT_EQ(sheet->entries().size(), 1);
    EXPECT_TRUE(sheet->footerText().startsWith(u"1 result  \u00B7  "_s));

    // Clear empties the query and starts at the top.
    sheet->findChild<QToolButton*>(u"settingsSearchClear"_s)->click();
    EXPECT_EQ(tab.settingsSearchQuery, QString());
    EXPECT_EQ(sheet->entries().size(), 70);
}

// Opened again, the sheet shows the last query selected: what is typed replaces it.
TEST_F(SheetFixture, AQueryTypedAfterReopeningReplacesTheLastOne)
{
    type(u"glass"_s);
    delete sheet.data();
    // Deleting the sheet directly bypasses the opening, so the flag that says it is showing is
    // reset by hand.
    tab.showingSettingsSearch = false;
    sheet = SettingsSearchSheet::present(opening, &window);
    QCoreApplication::processEvents();
    EXPECT_EQ(field()->text(), u"glass"_s) << "the last query is kept";
    EXPECT_EQ(field()->selectedText(), u"glass"_s);
    // Typing over a selection replaces it; without the selection the query would become
    // "glassclock".
    type(u"clock"_s);
    EXPECT_EQ(tab.settingsSearchQuery, u"clock"_s);
}

TEST_F(SheetFixture, TheArrowsStopAtBothEndsAndPassThroughWhenNothingMatches)
{
    type(u"glass"_s);
    const int last = int(sheet->entries().size()) - 1;
    press(Qt::Key_Up);
    EXPECT_EQ(tab.settingsSearchResultIndex, 0);
    // Three presses more than it takes to reach the last row, so the selection has to stop there
    // instead of wrapping or running past the end.
    for (int i = 0; i < last + 3; ++i)
        press(Qt::Key_Down);
    EXPECT_EQ(tab.settingsSearchResultIndex, last);
    EXPECT_EQ(sheet->selectedRow(), last);
    // The selected row is scrolled into view.
    auto* list = sheet->findChild<QListView*>(u"settingsSearchResults"_s);
    EXPECT_TRUE(list->viewport()->rect().intersects(list->visualRect(list->model()->index(last, 0))));
    // Typing starts at the top again.
    type(u" "_s);
    EXPECT_EQ(tab.settingsSearchResultIndex, 0);

    field()->clear();
    type(u"qqzz"_s);
    KeySpy spy;
    // A key press that the field's handlers leave unaccepted goes on to the parent widget. Both
    // arrows arriving there shows that the sheet doesn't swallow them when there is no row to move
    // to.
    field()->parentWidget()->installEventFilter(&spy);
    press(Qt::Key_Down);
    press(Qt::Key_Up);
    EXPECT_EQ(spy.presses, 2);
    EXPECT_EQ(tab.settingsSearchResultIndex, 0);
    // Return on no match does nothing and keeps the sheet.
    press(Qt::Key_Return);
    QCoreApplication::processEvents();
    const SettingsSearchSheet* kept = sheet.data();
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->isVisible());
    EXPECT_EQ(tab.settingsSearchNavigationRequestID, 0);
}

TEST_F(SheetFixture, ReturnOpensTheSelectedEntryAndTheSheetKeepsItsQueryForNextTime)
{
    type(u"battery colors"_s);
    ASSERT_EQ(sheet->entries().first().targetID, u"search.expertBattery"_s);
    press(Qt::Key_Return);
    // The sheet closes within the key press itself, while the highlight and the request number
    // appear only after events are processed.
    EXPECT_FALSE(tab.showingSettingsSearch);
    EXPECT_FALSE(sheet->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(tab.highlightedSettingsSearchTarget, u"search.expertBattery"_s);
    EXPECT_EQ(tab.settingsSearchNavigationRequestID, 1);
    EXPECT_TRUE(tab.appearanceExpanded && tab.developerOptionsExpanded && tab.expertSettingsExpanded);
    // A plain processEvents leaves deferred deletions waiting, so they are sent explicitly before
    // the pointer is expected to be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sheet.isNull());

    // Reopened, it shows the same query; Escape closes it.
    tab.settingsSearchResultIndex = 5;
    sheet = SettingsSearchSheet::present(opening, &window);
    QCoreApplication::processEvents();
    EXPECT_EQ(field()->text(), u"battery colors"_s);
    // The index 5 set above lies beyond the short list and is pulled back to its end: with three
    // rows it would select row 2.
    EXPECT_EQ(sheet->selectedRow(), int(sheet->entries().size()) - 1);
    press(Qt::Key_Escape);
    EXPECT_FALSE(tab.showingSettingsSearch);
    EXPECT_FALSE(sheet->isVisible());

    // A click on a row opens it too.
    sheet = SettingsSearchSheet::present(opening, &window);
    QCoreApplication::processEvents();
    field()->clear();
    type(u"workspaces"_s);
    auto* list = sheet->findChild<QListView*>(u"settingsSearchResults"_s);
    // The row's rectangle is in viewport coordinates, so the click must go to the viewport and not
    // to the list itself.
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(tab.highlightedSettingsSearchTarget, u"search.workspace"_s);
    EXPECT_EQ(requests.helpAnchors.size(), 0);
}

} // namespace
} // namespace deze::settings
