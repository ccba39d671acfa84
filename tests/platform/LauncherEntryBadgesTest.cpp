// Runs under dbus-run-session: a private session bus that the tests send their signals on.

#include "platform/linux/LauncherEntryBadges.h"

#include "support/Printers.h"
#include "support/SimFixture.h"
#include "support/TempHome.h"
#include "tracking/actions/DockBadgeScan.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QProcess>
#include <QDBusMessage>
#include <QFile>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace deze::test {
namespace {

using native::LauncherEntryBadges;

// These tests drive LauncherEntryBadges over a real session bus, with a simulated desktop
// supplying the running applications. A second bus connection sends update signals, send() waits
// until they have been handled, and scanned() and label() then read the result: the first through
// the dock scan, the second from the stored badge. Updates accumulate within a test, so later
// steps rely on earlier ones. Without a session bus both pointers stay null and SetUp skips the
// test before its body can use them. The last three tests need no bus and use no fixture.
class LauncherEntryBadgesTest : public SimFixture {
protected:
    LauncherEntryBadgesTest()
    {
        // SetUp turns this early return into a skip, because GTEST_SKIP returns from its function
        // and cannot be used in a constructor.
        if (!QDBusConnection::sessionBus().isConnected())
            return;
        // A connection of its own makes each update travel through the bus, as one from another
        // process would.
        sender = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"launcher-entry-sender"_s));
        badges
            = std::make_unique<LauncherEntryBadges>(sim.desktop.workspace(), QDBusConnection::sessionBus());
        auto& editor = sim.desktop.addApplication({ .bundleIdentifier = u"org.example.Editor"_s,
            .name = u"Editor"_s,
            .bundlePath = u"/usr/share/applications/org.example.Editor.desktop"_s });
        editorPid = editor.pid;
        sim.desktop.addApplication({ .bundleIdentifier = u"chat"_s, .name = u"Chat"_s });
        // The listener's match rule reaches the bus a moment after it starts listening: until a
        // probe is heard, signals may pass unheard.
        const auto probe
            = sim.desktop.addApplication({ .bundleIdentifier = u"probe"_s, .name = u"Probe"_s }).pid;
        // Each try sends a count without making it visible, which is enough to create an entry.
        // The loop ends at the first one heard and gives up after 100.
        for (int i = 0; i < 100 && !badges->badges().contains(u"probe"_s); ++i)
            send(u"application://probe.desktop"_s, { { u"count"_s, qlonglong(1) } });
        // The probe quits before the scan below, so that scan leaves no probe entry behind. It is
        // also the scan from which the zero-read expectation of the unchanged-scan test starts.
        sim.desktop.quitApplication(probe);
        (void)badges->dockTree();
    }
    ~LauncherEntryBadgesTest() override
    {
        // The handle in sender must go before disconnectFromBus, since Qt closes a named
        // connection only once its last reference is dropped. The next test then opens the same
        // name afresh.
        badges.reset();
        sender.reset();
        QDBusConnection::disconnectFromBus(u"launcher-entry-sender"_s);
    }
    static QDBusMessage ping()
    {
        // The bus daemon answers this itself, so the reply only marks a point in the order of
        // messages.
        return QDBusMessage::createMethodCall(
            u"org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s, u"org.freedesktop.DBus.Peer"_s, u"Ping"_s);
    }
    void SetUp() override
    {
        if (!badges)
            GTEST_SKIP() << "no session bus: run under dbus-run-session";
        ASSERT_TRUE(badges->isListening());
    }

    // Sends one update and lets it arrive: the sender's round trip to the bus puts the signal
    // ahead of the listener's own round trip, whose answer therefore comes after it.
    void send(const QString& uri, const QVariantMap& properties)
    {
        auto message = QDBusMessage::createSignal(u"/com/canonical/unity/launcherentry/1"_s,
            LauncherEntryBadges::interfaceName, LauncherEntryBadges::signalName);
        // Qt marshals these two arguments as a string and an a{sv} dictionary.
        message << uri << properties;
        // A failed ASSERT leaves only send(), not the test that called it.
        ASSERT_TRUE(sender->send(message));
        (void)sender->call(ping());
        (void)QDBusConnection::sessionBus().call(ping());
        // The blocking calls above do not run the event loop, and a received signal is delivered
        // through it. Several passes also cover events posted while handling earlier ones; a pass
        // ends early when nothing is pending.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    // Gives one "name=path" string per item, in scan order, with "-" for an item without a URL:
    // the editor gives its desktop file's path, while Chat, added without a bundle path, gives
    // "Chat=-".
    QStringList scanned(bool wholeTree = false)
    {
        const auto found = tracking::scanDockBadges(*badges, wholeTree);
        QStringList out;
        for (const auto& info : found)
            out.append(info.name + u'=' + (info.url ? info.url->toLocalFile() : u"-"_s));
        return out;
    }
    QString label(const QString& id)
    {
        return badges->badges().count(id) ? badges->badges().at(id).label() : u"<none>"_s;
    }

    std::unique_ptr<QDBusConnection> sender;
    std::unique_ptr<LauncherEntryBadges> badges;
    std::int32_t editorPid = 0;
};

TEST_F(LauncherEntryBadgesTest, VisibleCountBecomesADockItemOfTheRunningApplication)
{
    // A running application without a badge makes no item, and the probe is gone too.
    EXPECT_TRUE(scanned().isEmpty());
    send(u"application://org.example.Editor.desktop"_s,
        { { u"count"_s, qlonglong(3) }, { u"count-visible"_s, true } });
    EXPECT_EQ(label(u"org.example.Editor"_s), u"3"_s);
    EXPECT_EQ(scanned(), (QStringList { u"Editor=/usr/share/applications/org.example.Editor.desktop"_s }));

    // The whole-tree scope reads the same items.
    EXPECT_EQ(
        scanned(true), (QStringList { u"Editor=/usr/share/applications/org.example.Editor.desktop"_s }));
}

TEST_F(LauncherEntryBadgesTest, UpdatesNameOnlyWhatChanged)
{
    send(u"application://chat.desktop"_s, { { u"count"_s, qlonglong(5) } });
    EXPECT_EQ(label(u"chat"_s), QString()) << "a count that is not visible shows nothing";
    // Only the visibility is sent, so the 5 must come from the update before it.
    send(u"application://chat.desktop"_s, { { u"count-visible"_s, true } });
    EXPECT_EQ(label(u"chat"_s), u"5"_s);
    EXPECT_EQ(scanned(), (QStringList { u"Chat=-"_s }));
    // The count is still marked visible here, yet 0 shows no number, which leaves the label to the
    // urgent mark. Clearing that mark next leaves nothing to show, and the item goes.
    send(u"application://chat.desktop"_s, { { u"count"_s, qlonglong(0) }, { u"urgent"_s, true } });
    EXPECT_EQ(label(u"chat"_s), u"!"_s) << "urgent asks for attention without a count";
    send(u"application://chat.desktop"_s, { { u"urgent"_s, false } });
    EXPECT_TRUE(scanned().isEmpty());
}

TEST_F(LauncherEntryBadgesTest, KeepsOnlyRunningApplicationsAndWellFormedValues)
{
    // The update itself is well formed; only the missing application keeps it out.
    send(u"application://not-running.desktop"_s,
        { { u"count"_s, qlonglong(1) }, { u"count-visible"_s, true } });
    send(u"file:///etc/passwd"_s, { { u"count"_s, qlonglong(1) } });
    // The id part contains a slash, so it is refused although it ends in the name of a running
    // application.
    send(u"application://../chat.desktop"_s, { { u"count"_s, qlonglong(1) } });
    EXPECT_TRUE(badges->badges().empty());

    send(u"application://chat.desktop"_s, { { u"count"_s, u"12"_s }, { u"count-visible"_s, u"yes"_s } });
    EXPECT_EQ(label(u"chat"_s), QString()) << "values of the wrong kind are ignored";
    send(u"application://chat.desktop"_s, { { u"count"_s, qlonglong(-4) }, { u"count-visible"_s, true } });
    EXPECT_EQ(label(u"chat"_s), QString());

    send(u"application://org.example.Editor.desktop"_s,
        { { u"count"_s, qlonglong(2) }, { u"count-visible"_s, true } });
    // Makes sure there is an item to lose before the editor quits.
    ASSERT_EQ(scanned().size(), 1);
    sim.desktop.quitApplication(editorPid);
    EXPECT_TRUE(scanned().isEmpty());
    EXPECT_EQ(badges->badges().count(u"org.example.Editor"_s), 0u) << "forgotten once it quit";
}

// A badge is the desktop entry's: two processes of one entry make one item. A window that asks
// for attention makes none: that request is the window's own, and tracking reads it there.
TEST_F(LauncherEntryBadgesTest, ABadgeIsTheDesktopEntrysAndAWindowsRequestIsNoDockItem)
{
    // Same identifier and path as the fixture's editor, but another process.
    const auto second = sim.desktop
                            .addApplication({ .bundleIdentifier = u"org.example.Editor"_s,
                                .name = u"Editor"_s,
                                .bundlePath = u"/usr/share/applications/org.example.Editor.desktop"_s })
                            .pid;
    const auto tool = sim.desktop.addApplication({ .name = u"Tool"_s }).pid; // no desktop entry
    // Both windows ask for attention, one with a desktop entry behind it and one without, and
    // neither may reach the dock list.
    sim.desktop.setWindowRequestsAttention(sim.desktop.addWindow(second, u"draft"_s).number, true);
    sim.desktop.setWindowRequestsAttention(sim.desktop.addWindow(tool, u"tool"_s).number, true);
    EXPECT_TRUE(scanned().isEmpty());
    send(u"application://org.example.Editor.desktop"_s,
        { { u"count"_s, qlonglong(7) }, { u"count-visible"_s, true } });
    EXPECT_EQ(scanned(), (QStringList { u"Editor=/usr/share/applications/org.example.Editor.desktop"_s }));
    // Quits the first editor process; the second still runs under the same identifier.
    sim.desktop.quitApplication(editorPid);
    EXPECT_EQ(scanned(), (QStringList { u"Editor=/usr/share/applications/org.example.Editor.desktop"_s }))
        << "the entry's other process keeps its badge";
}

// The scan runs every few seconds: while nothing changed it reads no application, and whatever
// changed shows in the very next scan.
TEST_F(LauncherEntryBadgesTest, AnUnchangedScanReadsNoApplicationAndAChangeShowsAtOnce)
{
    auto& workspace = sim.desktop.workspace();
    // Returns how many times one scan read the list of running applications, as the difference of
    // the workspace's running counter.
    const auto readsOfAScan = [&] {
        const int before = workspace.runningApplicationsReads;
        (void)scanned();
        return workspace.runningApplicationsReads - before;
    };
    EXPECT_EQ(readsOfAScan(), 0) << "nothing changed since the fixture's scan";

    const QString editor = u"Editor=/usr/share/applications/org.example.Editor.desktop"_s;
    std::int32_t tool = 0;
    // The steps run in order on shared state, each expected list building on the changes before
    // it. A program's start changes no list by itself, but its badge two lines on can show only if
    // the start was noticed.
    const struct {
        const char* change;
        std::function<void()> make;
        QStringList expected;
    } steps[] = {
        { "a badge is heard",
            [&] {
                send(u"application://org.example.Editor.desktop"_s,
                    { { u"count"_s, qlonglong(3) }, { u"count-visible"_s, true } });
            },
            { editor } },
        { "a program starts",
            [&] {
                tool = sim.desktop.addApplication({ .bundleIdentifier = u"tool"_s, .name = u"Tool"_s }).pid;
            },
            { editor } },
        { "its badge is heard",
            [&] {
                send(u"application://tool.desktop"_s, { { u"urgent"_s, true } });
            },
            { editor, u"Tool=-"_s } },
        { "its badge goes",
            [&] {
                send(u"application://tool.desktop"_s, { { u"urgent"_s, false } });
            },
            { editor } },
        { "the badged program quits", [&] { sim.desktop.quitApplication(editorPid); }, {} },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        // The first scan must already show the change, the second must read no application, and
        // the third must give the same list again.
        EXPECT_EQ(scanned(), step.expected);
        EXPECT_EQ(readsOfAScan(), 0);
        EXPECT_EQ(scanned(), step.expected);
    }
}

// Any process of the session can send this signal. Messages of another form, values of other
// kinds and oversized dictionaries change nothing, and the listener goes on hearing.
TEST_F(LauncherEntryBadgesTest, MalformedAndOversizedUpdatesChangeNothing)
{
    // Sets a visible 2 as the baseline, so that any hostile update taken up would alter the label.
    send(u"application://chat.desktop"_s, { { u"count"_s, qlonglong(2) }, { u"count-visible"_s, true } });
    ASSERT_EQ(label(u"chat"_s), u"2"_s);
    // gdbus builds its arguments from GVariant text, so it can send signatures that send() cannot.
    // The wait also fails if the program could not be started.
    const auto sendWithGdbus = [&](const QStringList& arguments) {
        QProcess gdbus;
        gdbus.start(u"gdbus"_s,
            QStringList { u"emit"_s, u"--session"_s, u"--object-path"_s, u"/x"_s, u"--signal"_s,
                u"com.canonical.Unity.LauncherEntry.Update"_s }
                + arguments);
        ASSERT_TRUE(gdbus.waitForFinished(10000));
        ASSERT_EQ(gdbus.exitCode(), 0) << gdbus.readAllStandardError().toStdString();
        (void)QDBusConnection::sessionBus().call(ping());
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    // The first three rows have the wrong signature: a{ss}, an array in place of the address, and
    // a{si}. The next two have the right one but hold strings, an array or a dictionary where a
    // number or flag belongs. The last adds a third argument.
    const QList<QStringList> hostile {
        { u"'application://chat.desktop'"_s, u"{'count': 'x'}"_s },
        { u"[<1>]"_s, u"@a{sv} {}"_s },
        { u"'application://chat.desktop'"_s, u"@a{si} {'count': 3}"_s },
        { u"'application://chat.desktop'"_s, u"{'count': <'x'>, 'count-visible': <'yes'>}"_s },
        { u"'application://chat.desktop'"_s, u"{'count': <[1, 2]>, 'urgent': <{'a': 1}>}"_s },
        { u"'application://chat.desktop'"_s, u"@a{sv} {}"_s, u"'more'"_s },
    };
    for (const auto& arguments : hostile) {
        sendWithGdbus(arguments);
        EXPECT_EQ(label(u"chat"_s), u"2"_s) << arguments.join(u' ').toStdString();
    }

    // The count is valid and visibility is already on, so accepting this update would show 9. The
    // map is sorted, which puts "count" ahead of the "k" keys: a listener that read only the first
    // entries would still take it.
    QVariantMap huge { { u"count"_s, qlonglong(9) } };
    for (int i = 0; i < 200'000; ++i)
        huge.insert(u"k"_s + QString::number(i), i);
    send(u"application://chat.desktop"_s, huge);
    EXPECT_EQ(label(u"chat"_s), u"2"_s) << "a dictionary past any update's size is refused";

    // The unknown key does not spoil the update: its count is taken, and visibility still holds
    // from the first one.
    send(u"application://chat.desktop"_s, { { u"count"_s, qlonglong(4) }, { u"other"_s, u"kept out"_s } });
    EXPECT_EQ(label(u"chat"_s), u"4"_s) << "still hearing";
}

TEST(LauncherEntryWithoutBus, TheDockStaysEmpty)
{
    TempHome home;
    sim::SimPlatform sim { home.path() };
    // No connection was opened under this name, so the object is a disconnected one.
    LauncherEntryBadges badges(sim.desktop.workspace(), QDBusConnection(u"nothing"_s));
    EXPECT_FALSE(badges.isListening());
    const auto pid = sim.desktop.addApplication({ .bundleIdentifier = u"chat"_s, .name = u"Chat"_s }).pid;
    // Even a running application whose window asks for attention gives no item here.
    sim.desktop.setWindowRequestsAttention(sim.desktop.addWindow(pid, u"chat"_s).number, true);
    EXPECT_TRUE(tracking::scanDockBadges(badges, false).isEmpty());
}

TEST(LauncherEntryUris, DesktopFileIds)
{
    EXPECT_EQ(LauncherEntryBadges::desktopIdOfUri(u"application://firefox.desktop"_s), u"firefox"_s);
    // The suffix is optional: with or without ".desktop" the bare id comes back.
    EXPECT_EQ(
        LauncherEntryBadges::desktopIdOfUri(u"application://org.gnome.Nautilus"_s), u"org.gnome.Nautilus"_s);
    EXPECT_FALSE(LauncherEntryBadges::desktopIdOfUri(u"application://"_s));
    EXPECT_FALSE(LauncherEntryBadges::desktopIdOfUri(u"application://a/b.desktop"_s));
    // An id of 300 characters is refused for its length alone, as its characters are plain
    // letters.
    EXPECT_FALSE(LauncherEntryBadges::desktopIdOfUri(u"application://"_s + QString(300, u'x')));
}

TEST(LauncherEntryBundles, IdentifierOfADesktopFile)
{
    TempHome home;
    sim::SimPlatform sim { home.path() };
    LauncherEntryBadges badges(sim.desktop.workspace(), QDBusConnection(u"nothing"_s));
    const QString path = home.path() + u"/org.example.Viewer.desktop"_s;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nType=Application\nName=Viewer\nExec=viewer\n");
    // Closing flushes the text to disk before the lookup needs the file.
    file.close();
    // The identifier follows the file's name without its suffix, not the Name=Viewer inside it.
    EXPECT_EQ(badges.applicationBundleIdentifier(QUrl::fromLocalFile(path)), u"org.example.Viewer"_s);
    EXPECT_FALSE(
        badges.applicationBundleIdentifier(QUrl::fromLocalFile(home.path() + u"/missing.desktop"_s)));
    // The path ends in ".desktop", but the URL is not a local file.
    EXPECT_FALSE(badges.applicationBundleIdentifier(QUrl(u"https://example.org/x.desktop"_s)));
}

} // namespace
} // namespace deze::test
