/*
 * Tests the update check from reading a build number up to the finished dialog. The first tests
 * call the parsing and address functions directly; the later ones run an UpdateCheck against a
 * small HTTP server on the loopback address. Server and check share the test's thread, so both
 * make progress only while run() or a wait spins the event loop. The dialog answers must therefore
 * be scripted, and the reply set with serve(), before the check starts.
 */
#include "install/ContactLinks.h"
#include "install/updates/UpdateCheck.h"
#include "shell/views/AlertDialog.h"
#include "support/ScriptedAlerts.h"
#include "support/SimFixture.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::install::updates {
namespace {

// The whole text has to be the number: an optional sign and ASCII digits, without spaces. One step
// past either 64-bit bound is refused instead of wrapping round, and digits of other scripts are
// refused too.
TEST(BuildNumbers, AreAWholeSignedDecimalWithin64Bits)
{
    EXPECT_EQ(parseBuildNumber(u"412"), 412);
    EXPECT_EQ(parseBuildNumber(u"+412"), 412);
    EXPECT_EQ(parseBuildNumber(u"-7"), -7);
    EXPECT_EQ(parseBuildNumber(u"9223372036854775807"), std::numeric_limits<qint64>::max());
    EXPECT_EQ(parseBuildNumber(u"-9223372036854775808"), std::numeric_limits<qint64>::min());
    for (const char16_t* bad : { u"", u"+", u"-", u" 412", u"412 ", u"412a", u"4.1", u"build 412", u"Unknown",
             u"9223372036854775808", u"-9223372036854775809", u"٤١٢" })
        EXPECT_FALSE(parseBuildNumber(QStringView(bad))) << QString::fromUtf16(bad).toStdString();
}

// Only the first non-empty line decides. Its surrounding spaces are dropped here, since
// parseBuildNumber itself refuses them. A line of spaces alone is not empty, so it ends the search
// and fails even with 412 below it.
TEST(VersionFiles, NameTheBuildOnTheirFirstNonEmptyLine)
{
    EXPECT_EQ(availableBuildFromVersionFile("412\r\n413"), 412);
    EXPECT_EQ(availableBuildFromVersionFile("\n\r\n\n 412 \n"), 412);
    // Unicode's line separator and next-line characters break lines as well, so 500 is on a later
    // line. The literal is cut into pieces because a hex escape would otherwise swallow the digits
    // after it.
    EXPECT_EQ(availableBuildFromVersionFile("\xe2\x80\xa8" "412\xc2\x85" "500"), 412);
    EXPECT_EQ(availableBuildFromVersionFile("\v\f412"), 412);
    EXPECT_FALSE(availableBuildFromVersionFile("  \n412"));
    EXPECT_FALSE(availableBuildFromVersionFile("build 412"));
    EXPECT_FALSE(availableBuildFromVersionFile("4.1"));
    EXPECT_FALSE(availableBuildFromVersionFile(""));
    // A byte that is not valid UTF-8 spoils the answer, even though good digits follow.
    EXPECT_FALSE(availableBuildFromVersionFile("\xff" "412"));
}

// Plain http is accepted for the loopback addresses alone, and the host name is compared as a
// whole: one that merely starts with "localhost" does not pass.
TEST(UpdateAddresses, AreBuiltOnTheHostAndOnlyFromSafeHosts)
{
    const QUrl host(u"https://updates.example.com/"_s);
    EXPECT_EQ(versionFileUrl(host, 12).toString(), u"https://updates.example.com/ver_12.txt"_s);
    // The file name is added below the host's path. Resolving it as a relative link would replace
    // "downloads", because that path has no slash at its end.
    EXPECT_EQ(versionFileUrl(QUrl(u"https://example.com/downloads"_s), 12).toString(),
        u"https://example.com/downloads/ver_12.txt"_s);
    // The time is cut to whole seconds, not rounded: 1767000000.9 gives 1767000000.
    EXPECT_EQ(downloadUrl(host, 12, 412, 1767000000.9).toString(),
        u"https://updates.example.com/Deze12.zip?build=412&nocache=1767000000"_s);
    EXPECT_TRUE(isAllowedUpdateHost(host));
    EXPECT_TRUE(isAllowedUpdateHost(QUrl(u"http://127.0.0.1:8000/"_s)));
    EXPECT_TRUE(isAllowedUpdateHost(QUrl(u"http://[::1]:8000/"_s)));
    EXPECT_FALSE(isAllowedUpdateHost(QUrl(u"http://updates.example.com/"_s)));
    EXPECT_FALSE(isAllowedUpdateHost(QUrl(u"http://localhost.example.com/"_s)));
    EXPECT_FALSE(isAllowedUpdateHost(QUrl(u"ftp://127.0.0.1/"_s)));
    EXPECT_FALSE(isAllowedUpdateHost(QUrl(u"file:///tmp/ver_12.txt"_s)));
}

// A one-page web server on the loopback address: it answers every request with `response`, or
// never answers while `silent`.
class LoopbackServer {
public:
    LoopbackServer()
    {
        // No port is given, so the system picks a free one; host() can name it only after this
        // call.
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            // One signal may stand for several waiting connections, so they are taken until none
            // is left.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    request_ += socket->readAll();
                    // A request can arrive in pieces, so the bytes are gathered until the blank
                    // line that ends the headers. A silent server stops here and leaves the
                    // connection open, which looks to the client like an answer that never comes.
                    if (!request_.contains("\r\n\r\n") || silent)
                        return;
                    // The request line reads "GET /ver_12.txt HTTP/1.1", so the part at index 1 is
                    // the path.
                    paths.append(QString::fromLatin1(request_.split(' ').value(1)));
                    request_.clear();
                    socket->write(response);
                    // Closes only after the bytes just written have gone out, so the response is
                    // not cut short.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QUrl host() const { return QUrl(u"http://127.0.0.1:%1/"_s.arg(server_.serverPort())); }
    // Prepares the reply to later requests. The length is counted in bytes, so bodies with line
    // breaks or broken UTF-8 arrive unchanged.
    void serve(int status, const QByteArray& body)
    {
        response = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Type: text/plain\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

    QByteArray response;
    bool silent = false;
    QStringList paths;

private:
    QTcpServer server_;
    QByteArray request_;
};

class UpdateCheckTest : public test::SimFixture {
protected:
    // Builds the check anew each time and destroys the one before it, so an earlier returned
    // reference must not be used after another call.
    UpdateCheck& check(const QString& runningBuild = u"400"_s, int timeoutMs = 10000)
    {
        made = std::make_unique<UpdateCheck>(UpdateCheck::Config { .host = server.host(),
                                                 .platformMajorVersion = 12,
                                                 .runningBuild = runningBuild,
                                                 .versionText = u"v1.0"_s,
                                                 .transferTimeoutMs = timeoutMs },
            alerts, platform().workspace, sim.clock, links);
        return *made;
    }
    // Runs a check to its end (the dialogs answered from the script).
    bool run(UpdateCheck& update)
    {
        bool done = false;
        // The wait of 30 seconds is longer than the default transfer time-out of 10, so a stuck
        // transfer ends in its failure dialog before the test gives up.
        update.checkForUpdates([&done] { done = true; });
        return QTest::qWaitFor([&done] { return done; }, 30000);
    }
    const shell::Alert& first() { return alerts.shown.at(0).alert; }
    QStringList openedUrls()
    {
        QStringList urls;
        for (const QString& action : sim.desktop.actions())
            if (action.startsWith(u"open-url "_s))
                urls.append(action.mid(9));
        // The prefix "open-url " has nine characters, so what was kept above is the bare address.
        return urls;
    }

    // Members are destroyed from the last to the first, so the check goes before the links, alerts
    // and server it was set up with.
    LoopbackServer server;
    test::ScriptedAlerts alerts;
    ContactLinks links { alerts, platform().workspace };
    std::unique_ptr<UpdateCheck> made;
};

// The second line, 413, must be ignored: 412 is what gets offered against the running 400. The
// first button leaves the dialog, so no address may be opened.
TEST_F(UpdateCheckTest, ANewerBuildIsOfferedForDownloadWithTheRunningBuildBesideIt)
{
    server.serve(200, "412\r\n413");
    alerts.answer(shell::alertFirstButton);
    ASSERT_TRUE(run(check()));
    EXPECT_EQ(server.paths, QStringList { u"/ver_12.txt"_s });
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(first().messageText, u"New version available"_s);
    EXPECT_EQ(first().informativeText, u"Deze v1.0  •  Build 400"_s);
    EXPECT_EQ(first().buttons, (QStringList { u"Exit Updates"_s, u"Website"_s, u"Download 412"_s }));
    // The fields come as label and value for the running build, the same for the available one,
    // and then the verdict.
    const auto& fields = first().accessory->fields;
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[0].text, u"CURRENT BUILD"_s);
    EXPECT_EQ(fields[1].text, u"400"_s);
    EXPECT_EQ(fields[2].text, u"AVAILABLE BUILD"_s);
    EXPECT_EQ(fields[3].text, u"412"_s);
    EXPECT_EQ(fields[4].text, u"New version available"_s);
    EXPECT_EQ(fields[4].tone, shell::AlertAccessoryField::Tone::green);
    EXPECT_TRUE(openedUrls().isEmpty());
    // Saves a picture of the dialog for a person to look at; nothing is asserted about it.
    shell::AlertDialog dialog(first());
    dialog.grab().save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u"/update-check-new-version.png"_s);
}

// Here 412 meets 412. Only the verdict and its tone change, while the download stays in third
// place.
TEST_F(UpdateCheckTest, EqualBuildsSayNoUpdatesYetAndStillOfferTheDownload)
{
    server.serve(200, "\n\n 412 \n");
    alerts.answer(shell::alertFirstButton);
    ASSERT_TRUE(run(check(u"412"_s)));
    EXPECT_EQ(first().messageText, u"No updates yet"_s);
    EXPECT_EQ(first().accessory->fields[4].tone, shell::AlertAccessoryField::Tone::secondary);
    // value(2) gives an empty string when the list is too short, so a missing button shows up as a
    // plain mismatch.
    EXPECT_EQ(first().buttons.value(2), u"Download 412"_s);
}

// The installer's window waits for its own check's end while the bar may ask for another.
TEST_F(UpdateCheckTest, TwoChecksAtOnceBothReachTheirEnd)
{
    // Each check ends in its own dialog and needs its own answer. Whether the two share a request
    // is left open, as the paths are not compared.
    server.serve(200, "412");
    alerts.answer(shell::alertFirstButton);
    alerts.answer(shell::alertFirstButton);
    UpdateCheck& update = check();
    int done = 0;
    update.checkForUpdates([&done] { ++done; });
    update.checkForUpdates([&done] { ++done; });
    ASSERT_TRUE(QTest::qWaitFor([&done] { return done == 2; }, 30000));
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown.at(1).alert.messageText, u"New version available"_s);
}

TEST_F(UpdateCheckTest, TheDownloadOpensInTheBrowserWithItsBuildAndTheTimeOfTheClick)
{
    server.serve(200, "412");
    alerts.answer(shell::alertThirdButton);
    // Taken before the clock moves on. From a whole second S, the click comes at S + 0.9 and must
    // still give S; rounding would give S + 1.
    const qint64 wholeSeconds = qint64(sim.clock.secondsSince1970());
    advance(0.9);
    ASSERT_TRUE(run(check()));
    EXPECT_EQ(openedUrls(),
        QStringList { server.host().toString() + u"Deze12.zip?build=412&nocache="_s + QString::number(wholeSeconds) });
}

// The first answer presses Website in the update dialog, and the second picks the middle page in
// the dialog that follows, which is the address at index 1.
TEST_F(UpdateCheckTest, WebsiteOffersTheProgramsThreePages)
{
    server.serve(200, "412");
    alerts.answer(shell::alertSecondButton);
    alerts.answer(shell::alertSecondButton);
    ASSERT_TRUE(run(check()));
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[1].alert.messageText, u"Deze Website"_s);
    EXPECT_EQ(openedUrls(), QStringList { QUrl(ContactLinks::websiteAddresses().value(1)).toString() });
}

// One way for a check to fail. The label becomes part of the test's name, so it must be unique and
// hold no spaces or punctuation.
struct FailureCase {
    const char* label;
    int status;
    QByteArray body;
    QString runningBuild;
};

class UpdateCheckFailureTest : public UpdateCheckTest, public testing::WithParamInterface<FailureCase> { };

TEST_P(UpdateCheckFailureTest, EndsInTheOneFailureDialog)
{
    server.serve(GetParam().status, GetParam().body);
    alerts.answer(shell::alertFirstButton);
    ASSERT_TRUE(run(check(GetParam().runningBuild)));
    // The request is made whatever the running build says.
    EXPECT_EQ(server.paths.size(), 1);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(first().style, shell::AlertStyle::Warning);
    EXPECT_EQ(first().messageText, u"Update Check Failed"_s);
    // The running build is shown just as it was given, even where it is no number, as with "412a".
    EXPECT_EQ(first().informativeText,
        u"Deze v1.0  •  Build "_s + GetParam().runningBuild
            + u"\n\nUnknown error contacting update server. Visit Deze website to check manually"_s);
    EXPECT_EQ(first().buttons, (QStringList { u"Exit Updates"_s, u"Website"_s }));
    // A single case saves the picture, so the others do not overwrite it.
    if (GetParam().runningBuild == u"412a"_s)
        shell::AlertDialog(first()).grab().save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u"/update-check-failed.png"_s);
}

// Three kinds of failure share one dialog: a good status with an unusable body, an error status
// with a usable body, and a good answer that cannot be compared because the running build is no
// number.
INSTANTIATE_TEST_SUITE_P(Answers, UpdateCheckFailureTest,
    testing::Values(FailureCase { "BlankFirstLine", 200, "  \n412", u"400"_s },
        FailureCase { "WordBeforeTheNumber", 200, "build 412", u"400"_s },
        FailureCase { "Fraction", 200, "4.1", u"400"_s },
        FailureCase { "NotFound", 404, "412", u"400"_s },
        FailureCase { "ServerError", 500, "412", u"400"_s },
        FailureCase { "NotUtf8", 200, "\xff\xfe" "412", u"400"_s },
        FailureCase { "RunningBuildWithALetter", 200, "412", u"412a"_s }),
    [](const testing::TestParamInfo<FailureCase>& param) { return std::string(param.param.label); });

TEST_F(UpdateCheckTest, ASilentServerFailsAtTheTransferTimeOut)
{
    // The server takes the request but never replies, so only the time-out can end the check; 200
    // ms keeps the test short.
    server.silent = true;
    alerts.answer(shell::alertFirstButton);
    ASSERT_TRUE(run(check(u"400"_s, 200)));
    EXPECT_EQ(first().messageText, u"Update Check Failed"_s);
}

TEST_F(UpdateCheckTest, AHostThatIsNeitherHttpsNorLoopbackIsNeverAsked)
{
    alerts.answer(shell::alertFirstButton);
    // Built by hand because check() fills in the loopback server's address, which would be
    // allowed.
    UpdateCheck update(UpdateCheck::Config { .host = QUrl(u"http://updates.example.com/"_s),
                           .platformMajorVersion = 12,
                           .runningBuild = u"400"_s,
                           .versionText = u"v1.0"_s,
                           .transferTimeoutMs = 10000 },
        alerts, platform().workspace, sim.clock, links);
    ASSERT_TRUE(run(update));
    EXPECT_EQ(first().messageText, u"Update Check Failed"_s);
}

TEST_F(UpdateCheckTest, AStoppedServerFails)
{
    // A port that was just free: nothing listens there any more.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    alerts.answer(shell::alertFirstButton);
    UpdateCheck update(UpdateCheck::Config { .host = QUrl(u"http://127.0.0.1:%1/"_s.arg(port)),
                           .platformMajorVersion = 12,
                           .runningBuild = u"400"_s,
                           .versionText = u"v1.0"_s,
                           .transferTimeoutMs = 10000 },
        alerts, platform().workspace, sim.clock, links);
    // With nothing listening, the failure comes from the connection itself and not from a status
    // or a body, yet it ends in the same dialog.
    ASSERT_TRUE(run(update));
    EXPECT_EQ(first().messageText, u"Update Check Failed"_s);
}

} // namespace
} // namespace deze::install::updates
