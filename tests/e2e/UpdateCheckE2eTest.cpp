#include "e2e/ShowcaseFixture.h"

#include <QDir>
#include <QFile>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

// A browser that writes down every address the desktop hands it.
QString installRecordingBrowser()
{
    const QString home = QDir::homePath();
    const QString record = home + u"/opened.txt"_s;
    QFile script(home + u"/record-browser"_s);
    script.open(QIODevice::WriteOnly);
    // The script finds the record through $HOME when it runs, so whatever opens the address must
    // have the same HOME as this test. It appends, so a second opened address would add a line and
    // not hide the first.
    script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$HOME/opened.txt\"\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    const QString applications = qEnvironmentVariable("XDG_DATA_HOME") + u"/applications"_s;
    QDir().mkpath(applications);
    QFile entry(applications + u"/record-browser.desktop"_s);
    entry.open(QIODevice::WriteOnly);
    entry.write("[Desktop Entry]\nType=Application\nName=Recording Browser\nExec=" + script.fileName().toUtf8()
        + " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n");
    // Closing writes the buffered entry to disk, which has to happen before xdg-mime names it as
    // the handler.
    entry.close();
    for (const QString& scheme : { u"x-scheme-handler/http"_s, u"x-scheme-handler/https"_s })
        tool(u"xdg-mime"_s, { u"default"_s, u"record-browser.desktop"_s, scheme });
    return record;
}

// A server on a free loopback port, started by Python; its port once it listens.
class LoopbackServer {
public:
    // `silent`: takes the connection and never answers; else serves `folder` as `http.server` does.
    explicit LoopbackServer(const QString& folder, bool silent = false)
    {
        // Port 0 lets the system choose a free port, which the script prints as its first line.
        // Without the flush the number would stay in Python's pipe buffer, as serve_forever does
        // not return.
        const QString serve = uR"(
import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
server = http.server.HTTPServer(("127.0.0.1", 0), handler)
print(server.server_address[1], flush=True)
server.serve_forever()
)"_s;
        // The list keeps a reference to each accepted socket; a dropped one would be closed, and
        // the client would see an error at once and not a silence.
        const QString hold = uR"(
import socket, time
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen()
print(server.getsockname()[1], flush=True)
held = [server.accept() for _ in range(8)]
time.sleep(120)
)"_s;
        process_.start(u"python3"_s, { u"-c"_s, silent ? hold : serve, folder });
        // The port stays 0 when Python does not start, prints nothing in time or prints something
        // that is no number, and listens() then says false.
        if (process_.waitForStarted(10000) && process_.waitForReadyRead(10000))
            port_ = process_.readLine().trimmed().toInt();
    }
    ~LoopbackServer() { stop(); }
    void stop()
    {
        // May run twice, by the test and again by the destructor; killing an ended process does
        // nothing. The port number is kept, so host() still names the address where nobody listens
        // any more.
        process_.kill();
        process_.waitForFinished(5000);
    }
    QString host() const { return u"http://127.0.0.1:%1/"_s.arg(port_); }
    bool listens() const { return port_ > 0; }

private:
    QProcess process_;
    int port_ = 0;
};

class UpdateCheckOnTheDesktop : public ShowcaseFixture {
protected:
    UpdateCheckOnTheDesktop() : ShowcaseFixture(QStringLiteral(DEZE_UPDATE_CHECK_SHOWCASE)) { }

    void SetUp() override
    {
        ShowcaseFixture::SetUp();
        // The showcase prints "ready" after it has begun to watch its input. A failure here keeps
        // the test body from running.
        ASSERT_TRUE(waitFor(u"^ready$"_s, 20s)) << output.toStdString();
    }
    void check(const QString& host)
    {
        // Cleared before the command goes out, so that a "checked" or a button line left from the
        // check before cannot satisfy a later wait.
        output.clear();
        process.write(("check " + host + "\n").toUtf8());
    }
    // Presses an alert's button by the pointer once the showcase reports it.
    bool press(const QString& button)
    {
        // Spelled as the showcase reports it: "Download 412" becomes "button Download_412". The
        // space after the name in the pattern keeps it from matching a longer button text.
        const QString name = u"button "_s + QString(button).replace(u' ', u'_');
        if (!waitFor(u"^"_s + name + u" "_s, 20s))
            return false;
        pause(300ms);
        clickAt(point(name), 1);
        return true;
    }
    // The ticks since the last check began.
    int ticks()
    {
        // Takes in what the program has printed since the last read, or the newest ticks would be
        // missing from the count.
        output += QString::fromUtf8(process.readAllStandardOutput());
        return int(output.count(QRegularExpression(u"^tick \\d+$"_s, QRegularExpression::MultilineOption)));
    }
};

TEST_F(UpdateCheckOnTheDesktop, ANewerBuildIsOfferedItsDownloadOpensInTheBrowserAndAStoppedHostFails)
{
    const QString record = installRecordingBrowser();
    const QString site = QDir::homePath() + u"/site"_s;
    QDir().mkpath(site);
    QFile version(site + u"/ver_12.txt"_s);
    version.open(QIODevice::WriteOnly);
    // The showcase checks as build 400 with major version 12, so 412 counts as newer.
    version.write("412\n");
    version.close();
    LoopbackServer server(site);
    ASSERT_TRUE(server.listens());

    check(server.host());
    ASSERT_TRUE(waitUntil([] { return windowTitled(u"New version available"_s).has_value(); }, 20s))
        << output.toStdString();
    ASSERT_TRUE(waitFor(u"^button Download_412 "_s, 20s)) << output.toStdString();
    pause(300ms);
    screenshot(u"update-check-loopback-new-version"_s);
    ASSERT_TRUE(press(u"Download 412"_s));
    ASSERT_TRUE(waitFor(u"^checked$"_s, 20s));
    // The browser is a process of its own and may write its file after the showcase has already
    // said "checked".
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(record); }, 20s)) << "the browser got no address";
    QFile opened(record);
    opened.open(QIODevice::ReadOnly);
    const QUrl url(QString::fromUtf8(opened.readAll()).trimmed());
    EXPECT_EQ(url.adjusted(QUrl::RemoveQuery).toString(), server.host() + u"Deze12.zip"_s);
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue(u"build"_s), u"412"_s);
    // A missing or non-numeric item converts to 0 and fails here too.
    EXPECT_GT(query.queryItemValue(u"nocache"_s).toLongLong(), 1'700'000'000);

    server.stop();
    check(server.host());
    ASSERT_TRUE(waitUntil([] { return windowTitled(u"Update Check Failed"_s).has_value(); }, 20s))
        << output.toStdString();
    pause(300ms);
    screenshot(u"update-check-loopback-host-stopped"_s);
    ASSERT_TRUE(press(u"Exit Updates"_s));
    EXPECT_TRUE(waitFor(u"^checked$"_s, 20s));
}

TEST_F(UpdateCheckOnTheDesktop, TheProgramAnswersWhileAHostKeepsItWaiting)
{
    LoopbackServer server(QDir::homePath(), true);
    ASSERT_TRUE(server.listens());
    check(server.host());
    // The check gives up after its 3 s limit; until then the program's timer goes on ticking.
    ASSERT_TRUE(waitUntil([] { return windowTitled(u"Update Check Failed"_s).has_value(); }, 30s))
        << output.toStdString();
    // With a tick every 100 ms, the 3 s limit leaves room for about 30, and 15 allows for a slow
    // machine. A blocked event loop would not make up the timeouts it missed, so the count would
    // stay low.
    EXPECT_GE(ticks(), 15) << "the program stood still while the check waited";
    ASSERT_TRUE(press(u"Exit Updates"_s));
    EXPECT_TRUE(waitFor(u"^checked$"_s, 20s));
}

} // namespace
