/*
 * Drives the store search sheet and the website search sheet through their own widgets and checks
 * what reaches the document and the shared view state. Each sheet is built on an EditorViewState
 * that the tests also change directly, so a sheet has to follow that state as well as write to it.
 * Store searches end asynchronously: an answer is queued on the local service, Return starts the
 * search, and the results are read once the document stops searching.
 */
#include "EditorFixture.h"
#include "StoreService.h"

#include "packages/editor/EditorViewRules.h"
#include "packages/editor/EditorViewState.h"
#include "packages/editor/views/IdentitySearchSheets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::packages::test {
namespace {

class EditorSheetsTest : public EditorTest {
protected:
    void SetUp() override
    {
        // Points store searches at the fixture's own service, so the answers queued below are what
        // a search receives.
        storeAddress = service.address();
        storeWeb = nullptr;
    }
    // A search from the sheet's field, answered with these three results.
    void searchThree(StoreSearchSheet& sheet)
    {
        // Queued before Return is pressed, so the answer is ready when the request arrives.
        service.answer({ 200,
            results({ QJsonObject { { u"bundleId"_s, u"org.a"_s }, { u"trackName"_s, u"A"_s } },
                QJsonObject { { u"bundleId"_s, u"org.b"_s }, { u"trackName"_s, u"B"_s } },
                QJsonObject { { u"bundleId"_s, u"org.c"_s }, { u"trackName"_s, u"C"_s } } }),
            false });
        // keyClicks types into the text already there: after the one-letter search below, the
        // query would otherwise be "nnotes".
        sheet.searchField()->clear();
        QTest::keyClicks(sheet.searchField(), u"notes"_s);
        QTest::keyClick(sheet.searchField(), Qt::Key_Return);
        // qWaitFor keeps the event loop running while it waits, for at most 20 seconds. A failed
        // ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !document().isSearchingStore(); }, 20000));
        ASSERT_EQ(sheet.results()->count(), 3);
    }
    // Clicks only when the box differs from the wanted state, so a repeated call changes nothing.
    // A click also emits clicked, which setChecked does not.
    void tick(StoreSearchSheet& sheet, int row, bool on = true)
    {
        QCheckBox* box = sheet.resultBox(row);
        if (box->isChecked() != on)
            box->click();
    }
    // Reads the boxes themselves, not the state behind them. Rows come in ascending order, so
    // tests can compare whole lists.
    QList<int> ticked(StoreSearchSheet& sheet)
    {
        QList<int> rows;
        for (int row = 0; row < sheet.results()->count(); ++row)
            if (sheet.resultBox(row)->isChecked())
                rows << row;
        return rows;
    }

    static void saveShot(QWidget& widget, const QString& name)
    {
        // Saving a picture does not create missing folders.
        QDir().mkpath(QStringLiteral(DEZE_TEST_ARTIFACTS));
        widget.grab().save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u'/' + name);
    }

    StoreService service;
    EditorViewState state;
};

TEST_F(EditorSheetsTest, BundleIdentifierModeTakesOneResultForTheTargetEntry)
{
    document().addIdentity(u"Notes"_s, u"org.old"_s);
    document().setSelectedField(u"colorHex"_s, u"#123456"_s);
    StoreSearchSheet sheet(state, document());
    state.setNewName(u"No"_s);
    searchStoreForSelectedEntry(state, document());
    EXPECT_EQ(sheet.title()->text(), u"Find Bundle Identifier — Mac App Store"_s);
    // A search begun by the opening must end first, or it could take the answer that searchThree
    // queues.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !document().isSearchingStore(); }, 20000));
    searchThree(sheet);

    EXPECT_TRUE(sheet.selectAllButton()->isHidden());
    EXPECT_EQ(sheet.primaryButton()->text(), u"Use Bundle Identifier"_s);
    EXPECT_FALSE(sheet.primaryButton()->isEnabled());
    // One entry takes one identifier, so the second tick replaces the first: row 0, then row 2,
    // leaves only row 2.
    tick(sheet, 0);
    tick(sheet, 2);
    EXPECT_EQ(ticked(sheet), QList<int> { 2 });
    // Clears the selection while the sheet is open. The result must still go to Notes, the entry
    // the sheet was opened for, and Notes becomes selected again.
    document().setSelectedName(std::nullopt);
    sheet.primaryButton()->click();
    EXPECT_FALSE(state.showingStoreSearch());
    EXPECT_EQ(entry(u"Notes"_s).value(u"bundleIdentifier"_s), u"org.c"_s);
    // The colour set at the start survives, as only the identifier is replaced.
    EXPECT_EQ(entry(u"Notes"_s).value(u"colorHex"_s), u"#123456"_s);
    EXPECT_EQ(document().selectedName(), u"Notes"_s);
}

TEST_F(EditorSheetsTest, AddModeCountsTheTicksAndANewSearchClearsThem)
{
    StoreSearchSheet sheet(state, document());
    // Opened after the sheet was built, so the title checked next shows that the sheet follows the
    // state.
    openStoreSearchForAdding(state);
    EXPECT_EQ(sheet.title()->text(), u"Add from Mac App Store"_s);
    searchThree(sheet);
    EXPECT_FALSE(sheet.selectAllButton()->isHidden());
    EXPECT_EQ(sheet.primaryButton()->text(), u"Add Selected (0)"_s);
    EXPECT_FALSE(sheet.primaryButton()->isEnabled());

    tick(sheet, 0);
    tick(sheet, 2);
    EXPECT_EQ(ticked(sheet), (QList<int> { 0, 2 }));
    EXPECT_EQ(sheet.primaryButton()->text(), u"Add Selected (2)"_s);
    saveShot(sheet, u"editor-store-sheet.png"_s);
    sheet.selectAllButton()->click();
    EXPECT_EQ(sheet.primaryButton()->text(), u"Add Selected (3)"_s);
    // From all three rows, unticking row 1 leaves rows 0 and 2.
    tick(sheet, 1, false);
    EXPECT_EQ(ticked(sheet), (QList<int> { 0, 2 }));

    // Return with one letter: the ticks go, the list empties and the button stays disabled.
    sheet.searchField()->clear();
    QTest::keyClicks(sheet.searchField(), u"n"_s);
    EXPECT_FALSE(sheet.searchButton()->isEnabled());
    // Return is handled even though the search button is disabled, and it is this short query that
    // clears the old results.
    QTest::keyClick(sheet.searchField(), Qt::Key_Return);
    EXPECT_TRUE(state.selectedStoreIDs().isEmpty());
    EXPECT_EQ(sheet.results()->count(), 0);
    EXPECT_EQ(document().storeSearchStatus(), u"Enter at least two characters."_s);
    EXPECT_FALSE(sheet.searchButton()->isEnabled());

    searchThree(sheet);
    tick(sheet, 1);
    sheet.primaryButton()->click();
    EXPECT_FALSE(state.showingStoreSearch());
    EXPECT_TRUE(document().applications().contains(u"B"_s));
    // Exactly one application: row 1 of the new search. The earlier ticks on rows 0 and 2 added
    // nothing.
    EXPECT_EQ(document().applications().size(), 1);
}

TEST_F(EditorSheetsTest, SelectNoneLeavesNothingToAdd)
{
    StoreSearchSheet sheet(state, document());
    openStoreSearchForAdding(state);
    searchThree(sheet);
    sheet.selectAllButton()->click();
    sheet.selectNoneButton()->click();
    EXPECT_TRUE(ticked(sheet).isEmpty());
    EXPECT_FALSE(sheet.primaryButton()->isEnabled());
    // Called directly because the disabled button ignores clicks. An empty choice adds nothing but
    // still reports a count of 0.
    applyStoreSelection(state, document());
    EXPECT_TRUE(document().applications().isEmpty());
    EXPECT_EQ(document().status(), u"Added 0 App Store identities. No apps or icons were downloaded."_s);

    // Cancel closes and changes nothing; the next opening shows the results again, unticked.
    state.setSelectedStoreIDs({ u"org.a"_s });
    sheet.cancelButton()->click();
    EXPECT_FALSE(state.showingStoreSearch());
    openStoreSearchForAdding(state);
    // The results outlive the closed sheet, while the ticks and the search text start afresh.
    EXPECT_EQ(sheet.results()->count(), 3);
    EXPECT_TRUE(ticked(sheet).isEmpty());
    EXPECT_TRUE(sheet.searchField()->text().isEmpty());
}

TEST_F(EditorSheetsTest, TheWebsiteSheetOpensOnlyAUsableAddress)
{
    state.setNewName(u"  Safari "_s);
    WebsiteSearchSheet sheet(state, platform().workspace);
    openWebsiteSearchSheet(state);
    EXPECT_EQ(sheet.subject()->text(), u"Search for \"Safari\" and its macOS bundle identifier."_s);
    EXPECT_EQ(sheet.addressField()->text(), u"https://duckduckgo.com/"_s);
    EXPECT_TRUE(sheet.nextButton()->isEnabled());
    saveShot(sheet, u"editor-website-sheet.png"_s);

    sheet.addressField()->clear();
    // The host has no dot, so neither the button nor Return may open it, and the sheet stays up.
    QTest::keyClicks(sheet.addressField(), u"https://nodot/"_s);
    EXPECT_FALSE(sheet.nextButton()->isEnabled());
    QTest::keyClick(sheet.addressField(), Qt::Key_Return);
    EXPECT_TRUE(state.showingWebsiteSearch());
    EXPECT_TRUE(sim.desktop.actions().filter(u"open-url"_s).isEmpty());

    // Another site replaces the hand-edited address.
    const int bing = sheet.sitePicker()->findText(u"Bing"_s);
    sheet.sitePicker()->setCurrentIndex(bing);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // by hand.
    emit sheet.sitePicker()->activated(bing);
    EXPECT_EQ(state.websiteSource(), DezeEditorWebsiteSource::bing);
    EXPECT_EQ(sheet.addressField()->text(), u"https://www.bing.com/"_s);
    sheet.nextButton()->click();
    EXPECT_FALSE(state.showingWebsiteSearch());
    ASSERT_EQ(sim.desktop.actions().filter(u"open-url"_s).size(), 1);
    // The field shows only the site's front page; the search path and query are added to the
    // address that is opened.
    EXPECT_TRUE(sim.desktop.actions().last().startsWith(u"open-url https://www.bing.com/search?q="_s));

    // Cancelling a sheet that is already closed leaves it closed.
    sheet.cancelButton()->click();
    EXPECT_FALSE(state.showingWebsiteSearch());
}

} // namespace
} // namespace deze::packages::test
