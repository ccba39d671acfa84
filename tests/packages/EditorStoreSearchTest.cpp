#include "EditorFixture.h"
#include "StoreService.h"

#include <QJsonArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::packages::test {
namespace {

class EditorStoreTest : public EditorTest {
protected:
    void SetUp() override
    {
        storeAddress = service.address();
        storeWeb = nullptr;
    }
    bool searched() { return QTest::qWaitFor([&] { return !document().isSearchingStore(); }, 20000); }
    StoreService service;
};

TEST_F(EditorStoreTest, ResultsWithoutIdentifierOrNameAndCaseOnlyDuplicatesAreDropped)
{
    service.answer({ 200,
        results({ QJsonObject { { u"bundleId"_s, u"com.example.App"_s }, { u"trackName"_s, u"Example"_s },
                      { u"sellerName"_s, u"Maker"_s } },
            QJsonObject { { u"bundleId"_s, u"COM.EXAMPLE.APP"_s }, { u"trackName"_s, u"Second"_s } },
            QJsonObject { { u"bundleId"_s, u"org.noname"_s }, { u"trackName"_s, u""_s } },
            QJsonObject { { u"trackName"_s, u"No identifier"_s } },
            QJsonObject { { u"bundleId"_s, u"org.number"_s }, { u"trackName"_s, u"Number"_s }, { u"sellerName"_s, 7 } },
            QJsonObject { { u"bundleId"_s, u"org.empty"_s }, { u"trackName"_s, u"Empty"_s }, { u"sellerName"_s, u""_s } } }),
        false });
    document().searchStore(u"  notes \n"_s);
    EXPECT_TRUE(document().isSearchingStore());
    EXPECT_EQ(document().storeSearchStatus(), u"Searching Mac App Store…"_s);
    ASSERT_TRUE(searched());

    ASSERT_EQ(service.requests.size(), 1);
    const QUrlQuery query(service.requests[0]);
    EXPECT_EQ(service.requests[0].path(), u"/search"_s);
    EXPECT_EQ(query.toString(), u"term=notes&country=us&entity=macSoftware&limit=50"_s);
    EXPECT_EQ(document().storeCandidates(),
        (QList<DezeEditorStoreCandidate> { { u"Example"_s, u"com.example.App"_s, u"Maker"_s },
            { u"Number"_s, u"org.number"_s, u"Mac App Store"_s }, { u"Empty"_s, u"org.empty"_s, QString() } }));
    EXPECT_EQ(document().storeSearchStatus(), u"Found 3 Mac apps. Select which identities to add."_s);
}

TEST_F(EditorStoreTest, FailuresShowInTheSearchStatusOnly)
{
    struct Case {
        StoreService::Answer answer;
        QString status;
    };
    const Case cases[] {
        { { 404, "{}", false }, u"Search failed: Mac App Store search is unavailable."_s },
        { { 200, "{not json", false }, u"Search failed: "_s },
        { { 200, R"({"results": [1]})", false }, u"Search failed: Mac App Store returned an invalid response."_s },
        { { 200, R"([])", false }, u"Search failed: Mac App Store returned an invalid response."_s },
        { { 200, R"({"results": [{"trackName": "x"}]})", false }, u"No Mac applications with bundle IDs found."_s },
    };
    for (const auto& c : cases) {
        service.answer(c.answer);
        document().searchStore(u"ab"_s);
        ASSERT_TRUE(searched());
        EXPECT_TRUE(document().storeSearchStatus().startsWith(c.status)) << document().storeSearchStatus().toStdString();
        EXPECT_TRUE(document().storeCandidates().isEmpty());
    }
    EXPECT_GT(document().storeSearchStatus().size(), 0);
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(document().status(), DezePackageDocument::initialStatus);
}

TEST_F(EditorStoreTest, TooShortATextAsksNothing)
{
    document().searchStore(u" a "_s);
    EXPECT_EQ(document().storeSearchStatus(), u"Enter at least two characters."_s);
    EXPECT_FALSE(document().isSearchingStore());
    QCoreApplication::processEvents();
    EXPECT_TRUE(service.requests.isEmpty());
}

TEST_F(EditorStoreTest, ASlowAnswerBeatenByANewerSearchNeverShows)
{
    service.answer({ 200, results({ QJsonObject { { u"bundleId"_s, u"old.app"_s }, { u"trackName"_s, u"Old"_s } } }), true });
    service.answer({ 200, results({ QJsonObject { { u"bundleId"_s, u"new.app"_s }, { u"trackName"_s, u"New"_s } } }), false });
    document().searchStore(u"first"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requests.size() == 1; }, 20000));
    document().searchStore(u"second"_s);
    ASSERT_TRUE(searched());
    service.release();
    QTest::qWait(0);
    ASSERT_EQ(document().storeCandidates().size(), 1);
    EXPECT_EQ(document().storeCandidates()[0].bundleID, u"new.app"_s);
}

TEST_F(EditorStoreTest, CancellingKeepsTheStatusAndAnAnswerAfterDisposeChangesNothing)
{
    service.answer({ 200, results({ QJsonObject { { u"bundleId"_s, u"a.app"_s }, { u"trackName"_s, u"A"_s } } }), true });
    document().searchStore(u"first"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requests.size() == 1; }, 20000));
    document().cancelStoreSearch();
    EXPECT_FALSE(document().isSearchingStore());
    EXPECT_EQ(document().storeSearchStatus(), u"Searching Mac App Store…"_s);

    service.answer({ 200, results({ QJsonObject { { u"bundleId"_s, u"b.app"_s }, { u"trackName"_s, u"B"_s } } }), true });
    document().searchStore(u"second"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requests.size() == 2; }, 20000));
    document().dispose();
    service.release();
    QTest::qWait(0);
    EXPECT_TRUE(document().storeCandidates().isEmpty());
    EXPECT_FALSE(document().isSearchingStore());
}

TEST_F(EditorStoreTest, AddingCandidatesCountsTheListNotTheAdded)
{
    document().addIdentity(u"Present"_s, u"org.present"_s);
    document().addStoreCandidates({ { u"One"_s, u"org.one"_s, {} }, { u"Again"_s, u"ORG.PRESENT"_s, {} },
        { u"Two"_s, u"org.two"_s, {} } });
    EXPECT_EQ(document().applications().size(), 3);
    EXPECT_EQ(document().selectedName(), u"Two"_s);
    EXPECT_EQ(document().status(), u"Added 3 App Store identities. No apps or icons were downloaded."_s);
}

TEST_F(EditorTest, PlainHttpToAnotherHostIsNeverAsked)
{
    for (const QString& address : { u"http://example.com"_s, u"ftp://127.0.0.1"_s, u"http://10.0.0.1:80"_s }) {
        storeAddress = QUrl(address);
        document_.reset();
        document().searchStore(u"notes"_s);
        EXPECT_FALSE(document().isSearchingStore()) << address.toStdString();
        EXPECT_EQ(document().storeSearchStatus(), DezePackageDocument::initialStoreStatus);
    }
    EXPECT_TRUE(unansweredWeb.asked.isEmpty());
}

} // namespace
} // namespace deze::packages::test
