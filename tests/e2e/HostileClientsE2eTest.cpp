#include "e2e/TrackingOnX11.h"
#include "e2e/X11Desktop.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace deze;
using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

// Clients that write into their windows' properties what no toolkit would, driven line by line.
class HostileClientsOnX11 : public e2e::TrackingOnX11Fixture {
protected:
    // A client on the display, or over TCP to it (a client the X server names no process of).
    QProcess& start(bool overTcp = false)
    {
        return clients.start(QStringLiteral(DEZE_HOSTILE_CLIENT), {}, overTcp);
    }
    // The client's answer to one command line.
    static QByteArray tell(QProcess& p, const QByteArray& command)
    {
        p.write(command + '\n');
        while (!p.canReadLine())
            if (!p.waitForReadyRead(60000))
                return "no answer to " + command;
        return p.readLine().trimmed();
    }
    static void expectOk(QProcess& p, const QByteArray& command)
    {
        EXPECT_EQ(tell(p, command), "ok") << command.toStdString();
    }
    // The id of the window a "window" or "unmapped" line made.
    static quint32 windowOf(const QByteArray& answer)
    {
        const auto words = answer.split(' ');
        return words.size() == 3 && words[0] == "window" ? words[2].toUInt() : 0;
    }

    bool tasksShown(const QStringList& wanted)
    {
        return wait([&] {
            refresh();
            return std::ranges::all_of(wanted, [&](const QString& t) { return findTask(t).has_value(); });
        });
    }

    e2e::ClientProcesses clients;
};

// What a local client writes as its _NET_WM_PID names any process (a sandbox writes its own
// numbering, a careless client anything); the X server knows which process it is. A window that
// claimed the system's first process, or ours, or one that ended, or changed its claim later, is
// a task of the client, so that quitting it never signals another process.
TEST_F(HostileClientsOnX11, AWindowBelongsToTheProcessTheXServerNamesWhateverItClaims)
{
    auto& client = start();
    const auto own = static_cast<std::int32_t>(client.processId());
    const struct {
        QByteArray claim;
        QString title;
    } cases[] = {
        { "1", u"claims the first process"_s },
        { QByteArray::number(QCoreApplication::applicationPid()), u"claims the bar's process"_s },
        { "gone", u"claims a process that ended"_s },
        { "0xFFFFFFFF", u"claims no process there is"_s },
    };
    for (const auto& c : cases) {
        expectOk(client, "nextpid " + c.claim);
        EXPECT_NE(windowOf(tell(client, "window " + c.title.toUtf8())), 0u);
    }
    expectOk(client, "nextpid 0");
    EXPECT_NE(windowOf(tell(client, "window claims the first process later")), 0u);
    ASSERT_TRUE(wait([&] { return e2e::windowTitled(u"claims the first process later"_s).has_value(); }));
    // Read once as it was mapped: now the claim changes.
    ASSERT_TRUE(tasksShown({ u"claims the first process later"_s })) << titles().join(u", "_s).toStdString();
    expectOk(client, "pid 4 1");

    QStringList all;
    for (const auto& c : cases)
        all.append(c.title);
    all.append(u"claims the first process later"_s);
    ASSERT_TRUE(tasksShown(all)) << titles().join(u", "_s).toStdString();
    for (const QString& title : all)
        EXPECT_EQ(task(title).processIdentifier, own) << title.toStdString();
    EXPECT_FALSE(bundle->workspace.runningApplication(1)) << "no application of the first process";
}

// A client over TCP, which the X server names no process of: its _NET_WM_PID stands when it runs
// on this machine (WM_CLIENT_MACHINE) and names a live process; one from another machine names a
// process there, and one that has ended can be followed no more: either is an application of its
// own window.
TEST_F(HostileClientsOnX11, AClaimFromAnotherMachineNamesNoProcessHere)
{
    auto& client = start(true);
    const auto own = static_cast<std::int32_t>(client.processId());
    const QByteArray here = QSysInfo::machineHostName().toUtf8();
    const struct {
        QByteArray machine;
        QByteArray claim; // a "pid N ..." word; empty: the client's own
        QString title;
        bool local;
    } cases[] = {
        { here, {}, u"from this machine"_s, true },
        { "elsewhere.example.org", {}, u"from another machine"_s, false },
        { here, "gone", u"from this machine, of a process that ended"_s, false },
    };
    std::vector<quint32> windows;
    QStringList all;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto n = QByteArray::number(i);
        windows.push_back(windowOf(tell(client, "unmapped " + cases[i].title.toUtf8())));
        expectOk(client, "set " + n + " WM_CLIENT_MACHINE STRING 8 text " + cases[i].machine);
        if (!cases[i].claim.isEmpty())
            expectOk(client, "pid " + n + ' ' + cases[i].claim);
        expectOk(client, "map " + n);
        all.append(cases[i].title);
    }
    ASSERT_TRUE(tasksShown(all)) << titles().join(u", "_s).toStdString();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto owner = task(cases[i].title).processIdentifier;
        EXPECT_EQ(owner, cases[i].local ? own : -static_cast<std::int32_t>(windows[i]))
            << cases[i].title.toStdString();
        // Followed through an observer: one that cannot be made has the application polled.
        EXPECT_FALSE(model->fallbackAXPollingPIDs().contains(owner)) << cases[i].title.toStdString();
    }
}

// Over TCP the claim is all there is, and a client may make it after its window was listed: one
// that writes its _NET_WM_PID only then, one that names another machine only then. The window
// moves to the process it names now, and keeps its task.
TEST_F(HostileClientsOnX11, AWindowWhoseClaimChangesAfterItIsListedKeepsItsTask)
{
    auto& client = start(true);
    const auto own = static_cast<std::int32_t>(client.processId());
    const struct {
        QString title;
        QByteArray before, after; // "set N ..." lines, N the window's number
        bool ownAfter;
    } cases[] = {
        { u"claims its process late"_s, "_NET_WM_PID CARDINAL 32 numbers 0",
            "_NET_WM_PID CARDINAL 32 numbers " + QByteArray::number(own), true },
        { u"names another machine late"_s,
            "WM_CLIENT_MACHINE STRING 8 text " + QSysInfo::machineHostName().toUtf8(),
            "WM_CLIENT_MACHINE STRING 8 text elsewhere.example.org", false },
    };
    std::vector<quint32> windows;
    QStringList all;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto n = QByteArray::number(i);
        windows.push_back(windowOf(tell(client, "unmapped " + cases[i].title.toUtf8())));
        expectOk(client, "set " + n + ' ' + cases[i].before);
        expectOk(client, "map " + n);
        all.append(cases[i].title);
    }
    ASSERT_TRUE(tasksShown(all)) << titles().join(u", "_s).toStdString();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        expectOk(client, "set " + QByteArray::number(i) + ' ' + cases[i].after);
    // Retitled too: a task left behind with the process the window named before keeps the old title.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        expectOk(client,
            "set " + QByteArray::number(i) + " _NET_WM_NAME UTF8_STRING 8 text " + cases[i].title.toUtf8()
                + " now");
    for (QString& title : all)
        title += u" now"_s;
    ASSERT_TRUE(tasksShown(all)) << titles().join(u", "_s).toStdString();
    for (const auto& c : cases)
        EXPECT_FALSE(findTask(c.title)) << "left behind: " << c.title.toStdString();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(
            task(all[i]).processIdentifier, cases[i].ownAfter ? own : -static_cast<std::int32_t>(windows[i]))
            << all[i].toStdString();
}

// Any client may write the root window's properties, the window manager's desktops among them: an
// absurd count of desktops is taken as the most there can be, not built a list of.
TEST_F(HostileClientsOnX11, AnAbsurdCountOfDesktopsIsBounded)
{
    auto& client = start();
    const auto spaces = [&] {
        const auto displays = bundle->windowServer.managedDisplaySpaces();
        return displays && !displays->isEmpty() && displays->front().spaces ? displays->front().spaces->size()
                                                                            : qsizetype(0);
    };
    const auto before = spaces();
    ASSERT_GT(before, 0) << "the window manager's desktops";
    expectOk(client, "set root _NET_NUMBER_OF_DESKTOPS CARDINAL 32 numbers 5000000");
    EXPECT_TRUE(wait([&] { return spaces() != before; }));
    EXPECT_EQ(spaces(), 1000);
    expectOk(client, "set root _NET_NUMBER_OF_DESKTOPS CARDINAL 32 numbers " + QByteArray::number(before));
    EXPECT_TRUE(wait([&] { return spaces() == before; }));
}

} // namespace
