/*
 * Runs the X11 backend against a live desktop and checks it both through its own readers and
 * through outside tools such as xprop and wmctrl. One connection and one client tracker sit under
 * the accessibility, window server, workspace and input layers, so these layers work from the same
 * tracked windows. A test makes a change through the backend, through a started process or Qt
 * window, or by writing X properties directly, and then polls until the backend agrees. Tests that
 * count requests take their base count just before the change and use a round trip to the X server
 * so that the events are queued before the next count. Several tests rely on xterms titled alpha
 * and beta that the session has already opened.
 */
#include "e2e/X11Desktop.h"
#include "platform/linux/QtScheduler.h"
#include "platform/linux/SystemClock.h"
#include "platform/linux/XdgIconFiles.h"
#include "platform/linux/XdgPaths.h"
#include "platform/x11/X11Accessibility.h"
#include "platform/x11/X11Clients.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11InputEvents.h"
#include "platform/x11/X11Title.h"
#include "platform/x11/X11WindowServer.h"
#include "platform/x11/X11Workspace.h"
#include "support/WindowLayerContract.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QWindow>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <functional>
#include <map>
#include <memory>

using namespace deze;
using namespace deze::platform;
using namespace std::chrono_literals;

namespace {

// The window layer on the test's own X desktop, with xterm windows as the other applications.
class X11WindowLayer : public ::testing::Test, public test::WindowLayerDriver {
protected:
    void SetUp() override
    {
        // The skip returns before the validity check, so a run on another Qt platform reports
        // skipped tests and not failures. The fixture's members are already built at this point,
        // and TearDown still runs afterwards, then over an empty xterms.
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(connection.isValid());
    }

    // Ends whatever a test put into xterms, also after a failed ASSERT left the test early. A
    // process that a test has already ended reports pid 0, so it gets no signal here, and killing
    // and waiting for it again does nothing.
    void TearDown() override
    {
        for (auto& p : xterms) {
            // Never pid 0: that would reach the whole process group.
            if (const auto pid = static_cast<pid_t>(p->processId()); pid > 0)
                ::kill(pid, SIGCONT);
            p->kill();
            // Reaps the process here, for at most 3 seconds each, so that it is not left to
            // QProcess's destructor, which would have to kill and wait for a child still running.
            p->waitForFinished(3000);
        }
    }

    Accessibility& accessibility() override { return ax; }
    WindowServer& windowServer() override { return server; }
    Workspace& workspace() override { return apps; }

    // Returns once the process has started, not once its window is up, so callers wait for the
    // window themselves. The shell inside sleeps 120 seconds, after which the xterm closes on its
    // own. A retitleTo of "new" is written one second after the start through printf. It stands
    // inside single quotes in printf's format, so it must hold no single quote, percent sign or
    // backslash.
    void openWindow(const QString& title, const QString& retitleTo) override
    {
        QStringList arguments { QStringLiteral("-T"), title };
        // An xterm retitles itself with the OSC 0 sequence.
        const QString script = retitleTo.isEmpty()
            ? QStringLiteral("sleep 120")
            : QStringLiteral("sleep 1; printf '\\033]0;%1\\007'; sleep 120").arg(retitleTo);
        // The -e option has to come last, as xterm takes everything after it as the command to
        // run. The script is a single argument to sh -c, so its spaces and semicolons need no
        // further quoting.
        arguments << QStringLiteral("-e") << QStringLiteral("sh") << QStringLiteral("-c") << script;
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral("xterm"), arguments);
        process->waitForStarted(5000);
        // Added last, so that xterms.back() is the newest process. Tests read its pid or kill it
        // through that right after opening a window.
        xterms.push_back(std::move(process));
    }

    // Cuts the time to whole milliseconds: 10 seconds become 10000 ms, and 0.25 become 250 ms.
    bool waitFor(const std::function<bool()>& condition, double seconds) override
    {
        return e2e::waitUntil(condition, std::chrono::milliseconds(static_cast<int>(seconds * 1000)));
    }

    // Reads one property as xprop prints it. The tool is a separate X client, so its answer comes
    // from the server and shows nothing of the backend's snapshots. The window id goes in as a
    // decimal number, which xprop accepts beside the hexadecimal form.
    QString xprop(quint32 window, const QString& property)
    {
        return e2e::tool(
            QStringLiteral("xprop"), { QStringLiteral("-id"), QString::number(window), property });
    }

    // The order of these members matters. They are constructed from top to bottom and several take
    // earlier ones as arguments: clients needs connection, and ax, server, apps and input need
    // clients. Destruction runs the other way, so the layers go before the tracker and the tracker
    // before its connection.
    native::SystemClock clock;
    native::QtScheduler scheduler;
    native::XdgPaths paths;
    x11::X11Connection connection;
    x11::X11Clients clients { connection };
    x11::X11Accessibility ax { clients, clock, scheduler };
    x11::X11WindowServer server { clients };
    native::XdgIconFiles iconFiles { native::IconThemes::setupFor(
        QProcessEnvironment::systemEnvironment(), {}) };
    x11::X11Workspace apps { clients, paths, scheduler, iconFiles };
    x11::X11InputEvents input { clients };
    // Owns each process a test starts, newest last. Programs other than xterm go in here too, so
    // that TearDown ends them.
    std::vector<std::unique_ptr<QProcess>> xterms;
};

// The Contract tests hand the fixture itself to shared checks, which see it only as a
// WindowLayerDriver. They reach the backend through the overrides above, so a change to openWindow
// or waitFor changes what these checks run on.
TEST_F(X11WindowLayer, ContractWindowIsListedByAccessibilityAndTheWindowServer)
{
    test::windowIsListedByAccessibilityAndTheWindowServer(*this);
}
TEST_F(X11WindowLayer, ContractMinimizingAndRestoring)
{
    test::minimizingAndRestoringIsSeenEverywhere(*this);
}
TEST_F(X11WindowLayer, ContractRaisingFocuses)
{
    test::raisingFocusesTheWindowAndTellsTheObserver(*this);
}
TEST_F(X11WindowLayer, ContractRetitling)
{
    test::retitlingIsReadAndObserved(*this);
}
TEST_F(X11WindowLayer, ContractClosing)
{
    test::closingThroughTheCloseButtonDestroysTheElement(*this);
}
TEST_F(X11WindowLayer, ContractSpaces)
{
    test::desktopSpacesAreListedWithACurrentOne(*this);
}

// The same changes as the desktop's own tools see them.
TEST_F(X11WindowLayer, ChangesMadeThroughTheBackendAreSeenByWmctrlAndXprop)
{
    const auto alpha = test::waitForWindow(*this, QStringLiteral("alpha"));
    const auto beta = test::waitForWindow(*this, QStringLiteral("beta"));
    // Both optionals are dereferenced from here on, so the test has to stop if either window is
    // missing.
    ASSERT_TRUE(alpha && beta) << "the session's xterms are listed";
    const auto alphaId = static_cast<quint32>(alpha->object());
    EXPECT_EQ(e2e::windowTitled(QStringLiteral("alpha"))->id, alphaId)
        << "the window number is the X window id";

    // The call's own result and its effect are checked apart. The window manager applies the state
    // in its own time, so the effect is polled for through xprop for up to 10 seconds.
    ASSERT_EQ(ax.setAttributeValue(*alpha, ax::Minimized, true), AXError::Success);
    EXPECT_TRUE(waitFor(
        [&] {
            return xprop(alphaId, QStringLiteral("_NET_WM_STATE"))
                .contains(QStringLiteral("_NET_WM_STATE_HIDDEN"));
        },
        10));

    // The window is still minimized here, so raising it has to restore it as well as make it
    // active. That is why the hidden state is looked at once more below.
    ASSERT_EQ(ax.performAction(*alpha, ax::RaiseAction), AXError::Success);
    EXPECT_TRUE(waitFor(
        [&] {
            // xprop prints window ids in hexadecimal, so the number is converted before the
            // search: id 4194318 is looked for as 0x40000e.
            return e2e::tool(
                QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW") })
                .contains(QStringLiteral("0x%1").arg(alphaId, 0, 16));
        },
        10));
    EXPECT_FALSE(
        xprop(alphaId, QStringLiteral("_NET_WM_STATE")).contains(QStringLiteral("_NET_WM_STATE_HIDDEN")));

    // Hiding an application iconifies its windows and keeps the flag.
    ASSERT_TRUE(apps.hide(beta->pid()));
    const auto betaId = static_cast<quint32>(beta->object());
    EXPECT_TRUE(waitFor(
        [&] {
            return xprop(betaId, QStringLiteral("_NET_WM_STATE"))
                .contains(QStringLiteral("_NET_WM_STATE_HIDDEN"));
        },
        10));
    // Read only after xprop has reported the window as hidden, and not straight after hide(), so
    // the flag is checked once the iconifying has taken effect.
    EXPECT_TRUE(apps.runningApplication(beta->pid())->isHidden);
    ASSERT_TRUE(apps.unhide(beta->pid()));
    EXPECT_TRUE(waitFor(
        [&] {
            return !xprop(betaId, QStringLiteral("_NET_WM_STATE"))
                        .contains(QStringLiteral("_NET_WM_STATE_HIDDEN"));
        },
        10));

    ASSERT_EQ(ax.setAttributeValue(*alpha, ax::FullScreen, true), AXError::Success);
    EXPECT_TRUE(waitFor(
        [&] {
            return xprop(alphaId, QStringLiteral("_NET_WM_STATE"))
                .contains(QStringLiteral("_NET_WM_STATE_FULLSCREEN"));
        },
        10));
    // Full screen is left, and seen to be left, before the window is moved below, because a window
    // manager decides itself where a full-screen window lies.
    ASSERT_EQ(ax.setAttributeValue(*alpha, ax::FullScreen, false), AXError::Success);
    EXPECT_TRUE(waitFor(
        [&] {
            return !xprop(alphaId, QStringLiteral("_NET_WM_STATE"))
                        .contains(QStringLiteral("_NET_WM_STATE_FULLSCREEN"));
        },
        10));

    ASSERT_EQ(ax.setAttributeValue(*alpha, ax::Position, QPointF(100, 80)), AXError::Success);
    EXPECT_TRUE(waitFor(
        [&] {
            // The position is read back through the same interface that set it and must match
            // exactly, so writing and reading have to mean the same corner of the window. A failed
            // read or a value of another type gives a null pointer from axAs and counts as not
            // there yet.
            auto pos = ax.copyAttributeValue(*alpha, ax::Position);
            return axAs<QPointF>(pos) && *axAs<QPointF>(pos) == QPointF(100, 80);
        },
        10));

    // The close button is an element of its own, obtained as an attribute of the window. Pressing
    // it is judged by the window leaving wmctrl's list and not by the returned error. The
    // session's alpha is gone after this.
    const auto button = ax.copyAttributeValue(*alpha, ax::CloseButton);
    ASSERT_TRUE(axAs<AXElement>(button));
    ax.performAction(*axAs<AXElement>(button), ax::PressAction);
    EXPECT_TRUE(waitFor(
        [&] {
            // wmctrl prints the title at the end of each line after the host name, so the leading
            // space anchors the match at the start of the title.
            return !e2e::tool(QStringLiteral("wmctrl"), { QStringLiteral("-l") })
                        .contains(QStringLiteral(" alpha"));
        },
        10));
    e2e::screenshot(QStringLiteral("window-layer"));
}

// The backend answers from one snapshot per window and asks the X server again only for what an
// event names.
TEST_F(X11WindowLayer, EachChangeRefreshesTheSnapshotOfItsOwnWindowAlone)
{
    // Finds the first client whose title matches exactly and returns a copy of its snapshot. A
    // list that can't be read counts as no match, so the callers can poll with it.
    const auto byTitle = [&](const QString& title) -> std::optional<x11::ClientInfo> {
        if (const auto all = clients.readAll())
            for (const auto& client : *all)
                if (client.title == title)
                    return client;
        return std::nullopt;
    };
    ASSERT_TRUE(
        waitFor([&] { return byTitle(QStringLiteral("alpha")) && byTitle(QStringLiteral("beta")); }, 10));
    const auto alpha = byTitle(QStringLiteral("alpha"))->window;
    // The base is taken once both windows are known, so the requests that first read them are not
    // counted. Asking for the count also takes in waiting events, so reads that those cause are
    // already part of the base.
    const auto requests = clients.requestsSent();
    const auto scan = test::findWindow(*this, QStringLiteral("beta"));
    EXPECT_TRUE(scan && server.copyWindowList(WindowListOnScreenOnly, 0));
    EXPECT_EQ(clients.requestsSent(), requests) << "lists and attributes come from the snapshots";

    // The new title is written by another X client, as a real retitling would be. The 8u format
    // makes xprop store it as a UTF-8 string.
    e2e::tool(QStringLiteral("xprop"),
        { QStringLiteral("-id"), QString::number(alpha), QStringLiteral("-f"), QStringLiteral("_NET_WM_NAME"),
            QStringLiteral("8u"), QStringLiteral("-set"), QStringLiteral("_NET_WM_NAME"),
            QStringLiteral("alpha renamed") });
    EXPECT_EQ(clients.read(alpha)->title, QStringLiteral("alpha renamed"))
        << "the change is seen by the first read after it, before Qt dispatched anything";
    EXPECT_EQ(byTitle(QStringLiteral("alpha renamed"))->window, alpha);
    // The one extra request was spent by the read of alpha two checks above. The search by title
    // after it must come from the refreshed snapshot, or the count would be higher.
    EXPECT_EQ(clients.requestsSent(), requests + 1) << "the one property was read again, and nothing else";

    openWindow(QStringLiteral("delta"), {});
    ASSERT_TRUE(waitFor([&] { return byTitle(QStringLiteral("delta")).has_value(); }, 10));
    const auto delta = byTitle(QStringLiteral("delta"))->window;
    // QProcess starts xterm directly with no shell around it, so the process id it reports is the
    // one the window belongs to.
    EXPECT_EQ(clients.read(delta)->pid, xterms.back()->processId());
    xterms.back()->kill();
    xterms.back()->waitForFinished(3000);
    // The window has to disappear from the whole list and from a direct read by its id; a snapshot
    // kept under the id alone would still satisfy the first half.
    EXPECT_TRUE(waitFor([&] { return !byTitle(QStringLiteral("delta")) && !clients.read(delta); }, 10));
}

// A client that retitles its window faster than anyone can draw: the changes that came between
// two reads are read once and told once, at the latest title, instead of one read and one
// notice queued for each.
TEST_F(X11WindowLayer, AFloodOfTitlesIsReadAndToldOnceAtItsLatest)
{
    ASSERT_TRUE(waitFor([&] { return clients.readAll() && !clients.readAll()->empty(); }, 10));
    const auto window = clients.readAll()->front().window;
    int told = 0;
    // Serves as the context of the connection. It is declared after the counter and so destroyed
    // before it, which ends the connection while the counter still exists; clients itself outlives
    // the test body.
    QObject counting;
    QObject::connect(&clients, &x11::X11Clients::titleChanged, &counting,
        [&](quint32 retitled, qint32) { told += retitled == window; });
    const auto requests = clients.requestsSent();
    const auto atom = connection.atom(x11::Atom::NetWmName);
    // All 500 changes go out on the backend's own connection with no read in between, so their
    // events gather in the queue that the backend reads from.
    for (int take = 1; take <= 500; ++take) {
        const QByteArray title = "flood " + QByteArray::number(take);
        xcb_change_property(connection.xcb(), XCB_PROP_MODE_REPLACE, window, atom,
            connection.atom(x11::Atom::Utf8String), 8, static_cast<std::uint32_t>(title.size()),
            title.constData());
    }
    // A round trip as a barrier: the server answers requests in order, so once this reply is here,
    // the events of all 500 changes have arrived too. Without it the read below could find only
    // part of the flood and an earlier title. The reply is allocated with malloc and has to be
    // freed.
    std::free(xcb_get_input_focus_reply(connection.xcb(), xcb_get_input_focus(connection.xcb()), nullptr));
    EXPECT_EQ(clients.read(window)->title, QStringLiteral("flood 500"));
    // The limit of 10 leaves room for a few batches, yet lies far below the 500 requests that one
    // read per change would take.
    EXPECT_LE(clients.requestsSent(), requests + 10) << "one read per batch of changes, not per change";
    // The read above may have left notices waiting for the event loop, so it gets a turn before
    // they are counted. At least one must have come, and again far fewer than 500.
    QCoreApplication::processEvents();
    EXPECT_GE(told, 1);
    EXPECT_LE(told, 10);
}

// The window manager rewrites both client lists for each window it maps or unmaps: the two
// changes coming together are read together, once.
TEST_F(X11WindowLayer, BothClientListsChangedTogetherAreReadOnce)
{
    ASSERT_TRUE(waitFor([&] { return clients.readAll() && clients.readAll()->size() >= 2; }, 10));
    // Announces a change of each named list in the given order and then makes a round trip, so
    // that all the events are queued when the caller next asks for the count.
    const auto touch = [&](std::initializer_list<x11::Atom> lists) {
        // Appending nothing announces a change and keeps the list as it is.
        for (const auto list : lists)
            xcb_change_property(connection.xcb(), XCB_PROP_MODE_APPEND, connection.root(),
                connection.atom(list), XCB_ATOM_WINDOW, 32, 0, nullptr);
        std::free(
            xcb_get_input_focus_reply(connection.xcb(), xcb_get_input_focus(connection.xcb()), nullptr));
    };
    const auto windows = clients.readAll()->size();
    // One, two and three changes, with the same list named twice in the last case. Each case must
    // cost the same: from a base of 40 requests the count goes to 42, and not to 44 or 46.
    const std::initializer_list<x11::Atom> cases[] = {
        { x11::Atom::NetClientList },
        { x11::Atom::NetClientList, x11::Atom::NetClientListStacking },
        { x11::Atom::NetClientListStacking, x11::Atom::NetClientList, x11::Atom::NetClientListStacking },
    };
    for (const auto& lists : cases) {
        // The count has to be taken anew for each case, since the case before has raised it.
        // Asking for it after touch() is also what makes the backend take in the queued events and
        // read the lists.
        const auto requests = clients.requestsSent();
        touch(lists);
        // One read of the two lists is two requests sent together.
        EXPECT_EQ(clients.requestsSent(), requests + 2) << lists.size() << " changes";
        EXPECT_EQ(clients.readAll()->size(), windows);
    }
}

// A client may title its window with anything; every reader gets the bounded form the backend
// keeps, however long the property is.
TEST_F(X11WindowLayer, AHostileTitleReachesEveryReaderBounded)
{
    std::optional<xcb_window_t> alpha;
    ASSERT_TRUE(waitFor(
        [&] {
            if (const auto all = clients.readAll())
                for (const auto& client : *all)
                    if (client.title == QStringLiteral("alpha"))
                        alpha = client.window;
            return alpha.has_value();
        },
        10));
    // One letter under 100,000 combining marks, as the client would set it.
    QByteArray flood = "x";
    // The two bytes are the UTF-8 form of U+0301, so the title comes to 1 + 2 × 100,000 = 200,001
    // bytes. That still fits into one core X request, which can hold 262,140 bytes.
    for (int i = 0; i < 100000; ++i)
        flood += "\xCC\x81";
    xcb_change_property(connection.xcb(), XCB_PROP_MODE_REPLACE, *alpha,
        connection.atom(x11::Atom::NetWmName), connection.atom(x11::Atom::Utf8String), 8,
        static_cast<std::uint32_t>(flood.size()), flood.constData());
    // xcb only buffers the request. With nothing here waiting for a reply, the flush makes sure
    // that it leaves for the server.
    connection.flush();
    // The expected form counts the letter as part of the cluster. With a limit of 4, it would be
    // the x, three marks and then the cut mark.
    QString bounded = QStringLiteral("x");
    bounded.append(QString(x11::X11Title::maxClusterLength - 1, QChar(0x0301)));
    bounded.append(QChar(x11::X11Title::cutMark));
    std::optional<x11::ClientInfo> seen;
    EXPECT_TRUE(waitFor(
        [&] {
            seen = clients.read(*alpha);
            return seen && seen->title == bounded;
        },
        10))
        << "the snapshot keeps the letter with its first marks";
    ASSERT_TRUE(seen);
    // The element is built from the process and window ids and not looked up by title, so this
    // check depends on nothing but how Accessibility reads the title of a known window.
    const AXElement window(AXElement::Kind::Window, seen->pid, *alpha);
    EXPECT_EQ(test::titleOf(ax, window), bounded) << "Accessibility reads the same form";
}

TEST_F(X11WindowLayer, WorkspaceReportsLaunchesActivationAndTerminations)
{
    std::vector<RunningApplication> launched, terminated, activated;
    QObject::connect(
        &apps, &Workspace::applicationLaunched, [&](const RunningApplication& a) { launched.push_back(a); });
    QObject::connect(&apps, &Workspace::applicationTerminated,
        [&](const RunningApplication& a) { terminated.push_back(a); });
    QObject::connect(&apps, &Workspace::applicationActivated,
        [&](const RunningApplication& a) { activated.push_back(a); });

    // Opened only after the three handlers are connected, so its launch can't slip past them.
    openWindow(QStringLiteral("gamma"), {});
    ASSERT_TRUE(waitFor([&] { return !launched.empty(); }, 10));
    const auto gamma = launched.front();
    EXPECT_EQ(gamma.pid, xterms.back()->processId());
    // The identifier is the name of the desktop entry's file without its suffix, so the test needs
    // the entry debian-xterm.desktop to be installed.
    EXPECT_EQ(gamma.bundleIdentifier, QStringLiteral("debian-xterm"))
        << "matched by WM_CLASS to its desktop entry";
    EXPECT_EQ(gamma.localizedName, QStringLiteral("XTerm"));
    EXPECT_EQ(gamma.activationPolicy, ActivationPolicy::Regular);
    EXPECT_TRUE(gamma.executablePath.endsWith(QStringLiteral("xterm")));
    EXPECT_TRUE(gamma.launchDate.isValid());

    ASSERT_TRUE(apps.activate(gamma.pid, ActivationOption::None));
    // Looks at the newest activation, as others may have been reported before this one, the new
    // window's own on opening among them.
    EXPECT_TRUE(waitFor([&] { return !activated.empty() && activated.back().pid == gamma.pid; }, 10));
    EXPECT_TRUE(apps.runningApplication(gamma.pid)->isActive);

    // Deze's own process is never signalled, nor a process it does not list.
    EXPECT_FALSE(apps.terminate(apps.ownPid()));
    // Pid 1 exists on a running system but owns no window here, so it stands for the unlisted
    // process. Both refusals are checked before the call that does terminate something.
    EXPECT_FALSE(apps.terminate(1));
    ASSERT_TRUE(apps.terminate(gamma.pid));
    EXPECT_TRUE(waitFor([&] { return !terminated.empty(); }, 10));
    EXPECT_EQ(terminated.front().pid, gamma.pid);
    EXPECT_FALSE(apps.runningApplication(gamma.pid));
}

// A workspace made while a window is open reads the desktop entries aside and matches the window
// by its entries' file names meanwhile. The xterm's entry only its StartupWMClass finds: asked
// for, the xterm has it, though another question took the entries once they were in and the
// loop has not turned since.
TEST_F(X11WindowLayer, AWindowOpenAtStartGetsItsEntryOnceTheEntriesAreIn)
{
    openWindow(QStringLiteral("early"), {});
    const auto pid = static_cast<std::int32_t>(xterms.back()->processId());
    // Waits until the fixture's workspace lists the xterm, so the shared tracker already knows the
    // window when the second workspace is made below.
    ASSERT_TRUE(waitFor([&] { return apps.runningApplication(pid).has_value(); }, 10));

    // The pool's threads held, so the read waits until the workspace is made.
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int threads = pool.maxThreadCount();
    // With a single thread allowed and that one blocked on the semaphore, work handed to the pool
    // stays queued until the gate opens. The semaphore starts at zero, so acquire() blocks at
    // once.
    pool.setMaxThreadCount(1);
    QSemaphore gate;
    pool.start([&gate] { gate.acquire(); });
    x11::X11Workspace started { clients, paths, scheduler, iconFiles };
    // Opened only after the constructor has returned. A constructor that waited for the pool to
    // read the entries would never get here, and the test would hang.
    gate.release();
    // The pool is shared by the whole test program, so its old limit has to come back for whatever
    // runs next.
    pool.setMaxThreadCount(threads);

    // Sleeps and does not poll: waitFor would run the event loop and deliver the notice that the
    // entries are in. The reading gets 300 ms to finish while this thread dispatches nothing.
    QThread::msleep(300);
    // This question comes first on purpose. It takes in the entries that were read, and the window
    // must then be matched against them although no event has been handled in between.
    EXPECT_TRUE(started.urlForApplication(QStringLiteral("debian-xterm")).has_value());
    const auto xterm = started.runningApplication(pid);
    ASSERT_TRUE(xterm.has_value());
    EXPECT_EQ(xterm->bundleIdentifier, QStringLiteral("debian-xterm"));
    EXPECT_EQ(xterm->localizedName, QStringLiteral("XTerm"));
    EXPECT_TRUE(xterm->bundlePath.endsWith(QStringLiteral("/debian-xterm.desktop")));
}

TEST_F(X11WindowLayer, DesktopsAreSpacesAndControlArrowSwitchesThem)
{
    const auto before = server.currentSpaceId();
    ASSERT_TRUE(before);
    int changes = 0;
    QObject::connect(&apps, &Workspace::activeSpaceChanged, [&] { ++changes; });
    auto down = *input.createKeyboardEvent(keys::RightArrow, true);
    auto up = *input.createKeyboardEvent(keys::RightArrow, false);
    // The press and the release carry the same modifiers, so the pair reads as one shortcut. No
    // separate events are posted for the modifier keys.
    down.flags = up.flags = keys::ControlFlag | keys::SecondaryFnFlag;
    input.post(down, EventTap::Hid);
    input.post(up, EventTap::Hid);
    // Relies on neighbouring desktops having consecutive Space ids and on there being a desktop to
    // the right of the current one.
    EXPECT_TRUE(waitFor([&] { return server.currentSpaceId() == *before + 1; }, 10));
    EXPECT_TRUE(waitFor([&] { return changes == 1; }, 10));
    // The property counts desktops from zero, while Space ids are one higher. Starting in Space 1,
    // the switch leads to Space 2, which xprop shows as desktop 1, the same number as the old
    // Space id.
    EXPECT_TRUE(e2e::tool(
        QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_CURRENT_DESKTOP") })
                    .contains(QStringLiteral("= %1").arg(*before)));

    // The alpha window lives on the first desktop: not on screen now, and not in this Space.
    const auto alpha = test::findWindow(*this, QStringLiteral("alpha"));
    ASSERT_TRUE(alpha);
    EXPECT_FALSE(test::onScreenEntry(*this, static_cast<std::uint32_t>(alpha->object())));
    // Asked for both Spaces, so that a window reported in every Space, or in none, fails one of
    // the two checks.
    EXPECT_FALSE(server.windowsInSpace(*before + 1)->contains(static_cast<std::uint32_t>(alpha->object())));
    EXPECT_TRUE(server.windowsInSpace(*before)->contains(static_cast<std::uint32_t>(alpha->object())));

    // A finished legacy Dock swipe backwards.
    auto gesture = *input.createEvent();
    gesture.integerFields = { { 55, 30 }, { 110, 23 }, { 132, 4 } };
    gesture.doubleFields = { { 129, -400.0 } };
    input.post(gesture, EventTap::Session);
    // Going back also leaves the session on the desktop the test found it on.
    EXPECT_TRUE(waitFor([&] { return server.currentSpaceId() == *before; }, 10));
}

TEST_F(X11WindowLayer, TheNotificationListKeyTypesNothingIntoTheFocusedWindow)
{
    // The xterm keeps the first line it reads.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString line = folder.filePath(QStringLiteral("line"));
    auto process = std::make_unique<QProcess>();
    // The path is the argument after the script, so the shell sees it as $0 and the script needs
    // no quoting for it. The empty IFS and -r keep blanks and backslashes as typed. The bar
    // written after the line makes even an empty line leave one byte, so a non-empty file means
    // that a line was read.
    process->start(QStringLiteral("xterm"),
        { QStringLiteral("-T"), QStringLiteral("reader"), QStringLiteral("-e"), QStringLiteral("sh"),
            QStringLiteral("-c"), QStringLiteral("IFS= read -r l; printf '%s|' \"$l\" > \"$0\"; sleep 120"),
            line });
    ASSERT_TRUE(process->waitForStarted(5000));
    // Read before the move below, after which the local pointer is null.
    const auto pid = static_cast<std::int32_t>(process->processId());
    xterms.push_back(std::move(process));
    ASSERT_TRUE(test::waitForWindow(*this, QStringLiteral("reader")));
    ASSERT_TRUE(apps.activate(pid, ActivationOption::None));
    // Key presses go to the window that has the focus, so nothing may be typed before the xterm is
    // reported as active.
    ASSERT_TRUE(
        waitFor([&] { return apps.runningApplication(pid) && apps.runningApplication(pid)->isActive; }, 10));

    // Posts a full key stroke, press and release, with the same modifiers on both; flags of 0 mean
    // the plain key.
    const auto press = [&](std::uint16_t key, std::uint64_t flags) {
        auto down = *input.createKeyboardEvent(key, true);
        auto up = *input.createKeyboardEvent(key, false);
        down.flags = up.flags = flags;
        input.post(down, EventTap::Hid);
        input.post(up, EventTap::Hid);
    };
    // Comes before the plain key so that a leak shows in the file: had this stroke typed its
    // letter, the line would read "nn|" and not "n|".
    press(keys::N, keys::SecondaryFnFlag);
    // A plain "n" and Return show that keys do reach the window.
    press(keys::N, 0);
    press(36, 0);
    // The shell creates the file before printf writes into it, so the size is polled and not the
    // file's existence. Each poll makes a new QFileInfo, which therefore holds no size from an
    // earlier look.
    ASSERT_TRUE(waitFor([&] { return QFileInfo(line).size() > 0; }, 10));
    QFile file(line);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("n|")) << "fn+N typed nothing, the plain key one n";
}

TEST_F(X11WindowLayer, AClientThatStopsAnsweringPingsTimesOutInsteadOfBlocking)
{
    auto process = std::make_unique<QProcess>();
    process->start(QStringLiteral(DEZE_PINGER), { QStringLiteral("pinger") });
    ASSERT_TRUE(process->waitForStarted(5000));
    const auto pid = static_cast<pid_t>(process->processId());
    xterms.push_back(std::move(process));
    auto window = test::waitForWindow(*this, QStringLiteral("pinger"));
    ASSERT_TRUE(window);
    // The timeout of a quarter of a second is set on this element. The application element further
    // down gets its own, as it is obtained separately.
    window->setMessagingTimeout(0.25);
    const auto answers = [&] { return ax.copyAttributeValue(*window, ax::Title).has_value(); };
    EXPECT_TRUE(waitFor(answers, 10)) << "a client that answers its pings answers";

    // A stopped process keeps its X connection and its window, so the window remains on the
    // desktop while nobody answers for it. Killing the process would test a vanished window
    // instead.
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
    AXError error = AXError::Success;
    // Polled, as reads made just after the stop may still succeed. The last error is kept outside
    // the lambda so that a failure can print it.
    EXPECT_TRUE(waitFor(
        [&] {
            const auto title = ax.copyAttributeValue(*window, ax::Title);
            error = title ? AXError::Success : title.error();
            return error == AXError::CannotComplete;
        },
        10))
        << "a stopped client counts as not answering; last answer " << static_cast<int>(error);
    auto application = ax.applicationElement(pid);
    application.setMessagingTimeout(0.25);
    // Asks for two attributes at once and expects the request as a whole to fail, not a list that
    // holds an error for each attribute.
    const auto app = ax.copyMultipleAttributeValues(application, { ax::Windows, ax::FocusedWindow });
    ASSERT_FALSE(app.has_value());
    EXPECT_EQ(app.error(), AXError::CannotComplete);

    ::kill(pid, SIGCONT);
    EXPECT_TRUE(waitFor(answers, 10)) << "it answers again once it runs";
}

// A pop-up of ours that holds the focus and closes just before a window is brought forward: the
// window manager's focus fallback for the closed pop-up must not give the focus back to the window
// that had it before. Several rounds, as the race needs the window manager to lag.
TEST_F(X11WindowLayer, AWindowActivatedAsOurFocusedPopUpClosesKeepsTheFocus)
{
    const auto alpha = test::waitForWindow(*this, QStringLiteral("alpha"));
    const auto beta = test::waitForWindow(*this, QStringLiteral("beta"));
    ASSERT_TRUE(alpha && beta);
    const xcb_window_t windows[]
        = { static_cast<xcb_window_t>(alpha->object()), static_cast<xcb_window_t>(beta->object()) };
    const auto active = [&] { return clients.desktopState().active; };
    QWindow popup;
    popup.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    popup.setGeometry(200, 200, 240, 120);
    for (int round = 0; round < 6; ++round) {
        // The two windows swap roles each round: round 0 goes from alpha to beta, round 1 from
        // beta to alpha. The target therefore never has the focus already when a round begins.
        const xcb_window_t before = windows[round % 2], target = windows[(round + 1) % 2];
        clients.activate(before);
        ASSERT_TRUE(waitFor([&] { return active() == before; }, 5)) << "round " << round;
        popup.show();
        const auto own = static_cast<xcb_window_t>(popup.winId());
        // The pop-up must be known to the backend before it is activated. Its having the focus is
        // then confirmed as well, since without it there is no fallback to provoke.
        ASSERT_TRUE(waitFor([&] { return clients.read(own).has_value(); }, 5));
        clients.activate(own);
        ASSERT_TRUE(waitFor([&] { return active() == own; }, 5)) << "round " << round;

        // Hiding and activating follow each other with no wait in between, which keeps the two
        // close together for the window manager. A wait here would let the fallback finish first.
        popup.hide();
        clients.activate(target);
        EXPECT_TRUE(waitFor([&] { return active() == target; }, 5)) << "round " << round;
        // The condition is never true, so this lets the full 300 ms pass while changes still come
        // in. A late fallback would take the focus in that time, and the check below would see it.
        e2e::waitUntil([] { return false; }, 300ms);
        EXPECT_EQ(active(), target) << "the focus stays after the fallback, round " << round;
    }
}

TEST_F(X11WindowLayer, WindowsShowingOneIconShareOneCopyOfIt)
{
    const auto iconOf = [](QRgb colour) {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(colour);
        return QIcon(QPixmap::fromImage(image));
    };
    std::vector<std::unique_ptr<QWindow>> windows;
    // Each window gets an icon object of its own, also the two with the same colour. The first two
    // icons thus have only their pixels in common, and sharing has to come from comparing those.
    for (const QRgb colour : { 0xFF2E9E4Fu, 0xFF2E9E4Fu, 0xFFC0392Bu }) {
        // The reference is to the QWindow itself and not to the vector's slot, so it stays valid
        // while the vector grows.
        auto& window = *windows.emplace_back(std::make_unique<QWindow>());
        window.setIcon(iconOf(colour));
        window.setGeometry(100, 100, 120, 80);
        window.show();
    }
    const auto icon
        = [&](std::size_t i) { return clients.icon(static_cast<xcb_window_t>(windows[i]->winId())); };
    // Until the window manager lists all three.
    ASSERT_TRUE(waitFor(
        [&] {
            const auto listed = clients.clientsOf(clients.ownPid());
            return listed && std::ranges::count_if(*listed, [&](const x11::ClientInfo& client) {
                return std::ranges::any_of(
                    windows, [&](const auto& w) { return w->winId() == client.window; });
            }) == 3;
        },
        10));
    // The three images are held until the end of the test. This keeps their pixels alive, so equal
    // addresses below mean one shared buffer and not memory that was freed and used again.
    const QImage green = icon(0), alsoGreen = icon(1), red = icon(2);
    ASSERT_FALSE(green.isNull());
    EXPECT_EQ(green.pixel(0, 0), 0xFF2E9E4Fu);
    EXPECT_EQ(red.pixel(0, 0), 0xFFC0392Bu);
    // constBits() is essential here, since bits() would detach the image and give each one a copy
    // of its own.
    EXPECT_EQ(green.constBits(), alsoGreen.constBits()) << "one copy for two windows";
    EXPECT_NE(green.constBits(), red.constBits());
    // A window whose icon changes to the other's shares that one instead.
    windows[1]->setIcon(iconOf(0xFFC0392Bu));
    EXPECT_TRUE(waitFor([&] { return icon(1).constBits() == red.constBits(); }, 10));
    // The first window must keep its green copy, so the new icon may not be written into the
    // buffer the two windows shared.
    EXPECT_EQ(icon(0).constBits(), green.constBits());
}

TEST_F(X11WindowLayer, AProcesssLastFocusedWindowIsForgottenOnceItCloses)
{
    std::vector<std::unique_ptr<QWindow>> windows;
    for (int i = 0; i < 2; ++i) {
        auto& window = *windows.emplace_back(std::make_unique<QWindow>());
        window.setGeometry(100 + 150 * i, 100, 120, 80);
        window.show();
    }
    const auto id = [&](std::size_t i) { return static_cast<xcb_window_t>(windows[i]->winId()); };
    ASSERT_TRUE(waitFor([&] { return clients.read(id(0)) && clients.read(id(1)); }, 10));
    // Focuses the second window and then the first, so both have been the last focused one and the
    // first is the one remembered when they close.
    for (const std::size_t focused : { 1u, 0u }) {
        clients.activate(id(focused));
        ASSERT_TRUE(waitFor([&] { return clients.lastFocused(clients.ownPid()) == id(focused); }, 5));
    }
    // The ids are copied now because the lambda looks them up in the vector, which is empty after
    // the clear().
    const xcb_window_t ids[] = { id(0), id(1) };
    // The window manager may hand the focus to the other one as the first goes.
    windows.clear();
    // Waits until neither window is listed. A list that can't be read does not count as empty, so
    // a failed read can't end the wait early.
    ASSERT_TRUE(waitFor(
        [&] {
            const auto listed = clients.clientsOf(clients.ownPid());
            return listed && std::ranges::none_of(*listed, [&](const x11::ClientInfo& client) {
                return std::ranges::find(ids, client.window) != std::end(ids);
            });
        },
        10));
    EXPECT_EQ(clients.lastFocused(clients.ownPid()), xcb_window_t(XCB_NONE))
        << "nothing kept of the closed windows";
}

// As a window manager unmanages windows closing together: each client destroyed, its frame
// unmapped and destroyed, the list written again. The lists are read once for the whole burst,
// and every client leaves once.
TEST_F(X11WindowLayer, WindowsClosingTogetherLeaveInOneReadOfTheLists)
{
    xcb_connection_t* c = connection.xcb();
    const auto sync = [&] { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); };
    const auto list = connection.atom(x11::Atom::NetClientList);
    // Replaces the whole client list on the root, as a window manager does. It only queues the
    // request; the callers follow it with sync() when they need the server to have handled it.
    const auto writeList = [&](const std::vector<xcb_window_t>& windows) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, connection.root(), list, XCB_ATOM_WINDOW, 32,
            static_cast<std::uint32_t>(windows.size()), windows.data());
    };
    const auto before = connection.property(connection.root(), list, 65536).cardinals();
    std::vector<xcb_window_t> listed(before.begin(), before.end());
    // Out of the window manager's hands, so the list names them for as long as we say.
    const auto makeWindow = [&] {
        const xcb_window_t window = xcb_generate_id(c);
        const std::uint32_t overrideRedirect = 1;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, connection.root(), 10, 10, 50, 40, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
        xcb_map_window(c, window);
        return window;
    };
    constexpr int count = 6;
    std::vector<xcb_window_t> closing, frames;
    // The closing windows go into the list and play the clients. The frames are never listed, so
    // their unmapping and destruction only add events that must cost no read.
    for (int i = 0; i < count; ++i) {
        closing.push_back(makeWindow());
        frames.push_back(makeWindow());
    }
    std::map<quint32, int> added, removed;
    QObject counting;
    QObject::connect(
        &clients, &x11::X11Clients::clientAdded, &counting, [&](quint32 w, qint32) { ++added[w]; });
    QObject::connect(
        &clients, &x11::X11Clients::clientRemoved, &counting, [&](quint32 w, qint32) { ++removed[w]; });
    listed.insert(listed.end(), closing.begin(), closing.end());
    writeList(listed);
    sync();
    // All six must be known before the closing starts, or the requests that first read them would
    // fall into the counted part.
    ASSERT_TRUE(waitFor([&] { return added.size() == closing.size(); }, 5));

    const auto requests = clients.requestsSent();
    // Each window is destroyed while the list still names it, and the list is rewritten just
    // after. That makes six rewrites in one burst, which would cost 12 requests if the lists were
    // read for each.
    for (int i = 0; i < count; ++i) {
        xcb_destroy_window(c, closing[i]);
        xcb_unmap_window(c, frames[i]);
        xcb_destroy_window(c, frames[i]);
        std::erase(listed, closing[i]);
        writeList(listed);
    }
    // Brings the events of the whole burst into the queue before the count is asked for. Otherwise
    // the burst could be taken in pieces and read more than once.
    sync();
    // One read of the two lists is two requests sent together.
    EXPECT_EQ(clients.requestsSent(), requests + 2);
    QCoreApplication::processEvents();
    const auto all = clients.readAll();
    ASSERT_TRUE(all);
    for (const auto window : closing) {
        EXPECT_EQ(added[window], 1);
        EXPECT_EQ(removed[window], 1);
        EXPECT_TRUE(std::ranges::none_of(
            *all, [&](const x11::ClientInfo& client) { return client.window == window; }));
    }
    // With the six gone, the list holds what it held at the start, so the test leaves the root as
    // it found it.
    EXPECT_EQ(all->size(), before.size());
}

// The event loop reads lists that keep changing at a pace of its own: each change is told all
// the same, with no reader asking for it.
TEST_F(X11WindowLayer, ListChangesComingFastAreEachToldWithoutAReader)
{
    xcb_connection_t* c = connection.xcb();
    const auto list = connection.atom(x11::Atom::NetClientList);
    const auto before = connection.property(connection.root(), list, 65536).cardinals();
    std::vector<xcb_window_t> listed(before.begin(), before.end());
    // Out of the window manager's hands, so the list names them for as long as we say.
    std::vector<xcb_window_t> opened;
    for (int i = 0; i < 6; ++i) {
        const xcb_window_t window = xcb_generate_id(c);
        const std::uint32_t overrideRedirect = 1;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, connection.root(), 10, 10, 50, 40, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
        opened.push_back(window);
    }
    // Makes sure that the server has created the windows before the list names the first of them.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    // One that nothing reads from: the fixture's readers would take the lists in themselves.
    x11::X11Clients watched { connection };
    // Only flushes and makes no round trip, and nothing in the test asks the new tracker a
    // question. What it reports can therefore come only from the event loop that runs inside
    // waitFor.
    const auto addToList = [&](xcb_window_t window) {
        listed.push_back(window);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, connection.root(), list, XCB_ATOM_WINDOW, 32,
            static_cast<std::uint32_t>(listed.size()), listed.data());
        xcb_flush(c);
    };
    // Each window is listed the moment the one before it is told, so the change comes right
    // after the lists were read.
    std::map<quint32, int> added;
    // Each notice triggers the next change: the first window's lists the second, and so on up to
    // the sixth, which has no successor and ends the chain. One lost notice stops it, and the wait
    // below then runs out.
    QObject::connect(&watched, &x11::X11Clients::clientAdded, [&](quint32 w, qint32) {
        ++added[w];
        const auto next = std::ranges::find(opened, w);
        if (next != opened.end() && next + 1 != opened.end())
            addToList(*(next + 1));
    });
    addToList(opened.front());
    EXPECT_TRUE(waitFor([&] { return added.size() == opened.size(); }, 5));
    for (const auto window : opened)
        EXPECT_EQ(added[window], 1);
    for (const auto window : opened)
        xcb_destroy_window(c, window);
    xcb_flush(c);
}

TEST_F(X11WindowLayer, AClientDestroyedBeforeTheListForgetsItIsNotAddedAgain)
{
    xcb_connection_t* c = connection.xcb();
    const auto sync = [&] { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); };
    const auto list = connection.atom(x11::Atom::NetClientList);
    // With a window, appends it to the list; with nothing, only announces a change. Either way it
    // returns after a round trip, so the event is queued.
    const auto rewriteList = [&](std::optional<xcb_window_t> appended) {
        // Appending nothing announces a change and keeps the list as it is.
        xcb_change_property(c, XCB_PROP_MODE_APPEND, connection.root(), list, XCB_ATOM_WINDOW, 32,
            appended ? 1 : 0, appended ? &*appended : nullptr);
        sync();
    };
    // Out of the window manager's hands, so the list names it for as long as we say.
    const xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t overrideRedirect = 1;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, connection.root(), 10, 10, 50, 40, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
    int added = 0, removed = 0;
    QObject counting;
    QObject::connect(
        &clients, &x11::X11Clients::clientAdded, &counting, [&](quint32 w, qint32) { added += w == window; });
    QObject::connect(&clients, &x11::X11Clients::clientRemoved, &counting,
        [&](quint32 w, qint32) { removed += w == window; });
    rewriteList(window);
    ASSERT_TRUE(waitFor([&] { return added == 1; }, 5));

    xcb_destroy_window(c, window);
    sync();
    // The list still names the window, so the removal has to follow from the destruction itself.
    ASSERT_TRUE(waitFor([&] { return removed == 1; }, 5));
    // Now the backend has reason to read the list again and finds the destroyed window in it. This
    // is the moment at which it could be added a second time.
    rewriteList(std::nullopt);
    clients.requestsSent(); // takes in the events, the list's change among them
    QCoreApplication::processEvents();
    EXPECT_EQ(added, 1) << "the destroyed window is not added again";
    EXPECT_FALSE(clients.read(window));
    const auto all = clients.readAll();
    ASSERT_TRUE(all);
    EXPECT_TRUE(
        std::ranges::none_of(*all, [&](const x11::ClientInfo& client) { return client.window == window; }));

    // The window manager's next list forgets it; ours is left as the window manager keeps it.
    const auto values = connection.property(connection.root(), list, 65536).cardinals();
    std::vector<xcb_window_t> kept;
    // Drops only the test's window and keeps the order of the others, so that the window manager's
    // own entries go back unchanged.
    for (const auto value : values)
        if (value != window)
            kept.push_back(value);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, connection.root(), list, XCB_ATOM_WINDOW, 32,
        static_cast<std::uint32_t>(kept.size()), kept.data());
    sync();
    clients.requestsSent();
    QCoreApplication::processEvents();
    EXPECT_EQ(added, 1);
    // The window left when it was destroyed, so its disappearing from the list must not be told as
    // a second removal.
    EXPECT_EQ(removed, 1);
}

// A process's clients are those of the stacking that it owns, bottom to top, however the lists,
// the windows and their owners change between two asks.
TEST_F(X11WindowLayer, EachProcesssClientsFollowTheStackingAndTheirOwners)
{
    // The windows come over TCP, whose clients the X server names no process of: their
    // _NET_WM_PID stands (a local client is the process the server names).
    const QString display = qEnvironmentVariable("DISPLAY");
    // Keeps the display number and puts the loopback host before it, so the connection goes over
    // TCP whatever host part DISPLAY has: both ":99" and "host:99" contribute ":99".
    const QByteArray overTcp = "127.0.0.1" + display.mid(display.indexOf(u':')).toLatin1();
    xcb_connection_t* c = xcb_connect(overTcp.constData(), nullptr);
    // xcb_connect returns an object even when it fails, and that has to be disconnected too, so
    // the owner is set up before the error check. Closing the connection also destroys the windows
    // made on it if the test stops early.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> closeTcp(c, &xcb_disconnect);
    ASSERT_FALSE(xcb_connection_has_error(c)) << "the session's X server takes TCP clients";
    const auto sync = [&] { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); };
    const auto list = connection.atom(x11::Atom::NetClientList);
    const auto stackingList = connection.atom(x11::Atom::NetClientListStacking);
    const auto pidAtom = connection.atom(x11::Atom::NetWmPid);
    // What the window manager lists at the start. The test's windows are always written after
    // these entries, and the lists are put back to them at the end.
    const auto kept = connection.property(connection.root(), list, 65536).cardinals();
    const auto keptStacking = connection.property(connection.root(), stackingList, 65536).cardinals();
    // Processes of the test's own, alive while it runs: a claim of one that has ended names none.
    struct Sleepers {
        std::array<pid_t, 3> pids {};
        Sleepers()
        {
            // Each child does nothing but wait for a signal. It leaves through _exit so that it
            // never runs the destructors and exit handlers it inherited from the test program.
            for (auto& pid : pids)
                if ((pid = ::fork()) == 0) {
                    ::pause();
                    ::_exit(0);
                }
        }
        ~Sleepers()
        {
            // A failed fork leaves -1 here, and kill() with -1 would signal every process it may
            // reach, so only positive pids are used. The waitpid() keeps the ended children from
            // staying behind as zombies.
            for (const auto pid : pids)
                if (pid > 0) {
                    ::kill(pid, SIGKILL);
                    ::waitpid(pid, nullptr, 0);
                }
        }
    } sleepers;
    const std::int32_t first = sleepers.pids[0], second = sleepers.pids[1], third = sleepers.pids[2];
    // This map and the stacking below are the test's own model. The expected answers are worked
    // out from them alone, so each change has to update the model together with the X server.
    std::map<xcb_window_t, std::int32_t> owner;
    std::vector<xcb_window_t> stacking; // ours, bottom to top
    const auto setOwner = [&](xcb_window_t window, std::int32_t pid) {
        owner[window] = pid;
        const auto value = static_cast<std::uint32_t>(pid);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, pidAtom, XCB_ATOM_CARDINAL, 32, 1, &value);
    };
    // Writes both lists in full, the kept entries first and the model's windows on top. The round
    // trip is made on the TCP connection and says nothing about when the events reach the
    // backend's connection, so the results are polled for.
    const auto writeLists = [&] {
        std::vector<xcb_window_t> all(kept.begin(), kept.end()),
            stacked(keptStacking.begin(), keptStacking.end());
        all.insert(all.end(), stacking.begin(), stacking.end());
        stacked.insert(stacked.end(), stacking.begin(), stacking.end());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, connection.root(), list, XCB_ATOM_WINDOW, 32,
            static_cast<std::uint32_t>(all.size()), all.data());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, connection.root(), stackingList, XCB_ATOM_WINDOW, 32,
            static_cast<std::uint32_t>(stacked.size()), stacked.data());
        sync();
    };
    const auto windowsOf = [&](std::int32_t pid) {
        std::vector<xcb_window_t> expected;
        for (const auto window : stacking)
            if (owner[window] == pid)
                expected.push_back(window);
        return expected;
    };
    // An answer that can't be read gives an empty list, which looks the same as a process without
    // windows.
    const auto listedOf = [&](std::int32_t pid) {
        std::vector<xcb_window_t> listed;
        if (const auto clientsOfPid = clients.clientsOf(pid))
            for (const auto& client : *clientsOfPid)
                listed.push_back(client.window);
        return listed;
    };
    const auto agree = [&] {
        return std::ranges::all_of(std::array { first, second, third },
            [&](std::int32_t pid) { return listedOf(pid) == windowsOf(pid); });
    };
    // Out of the window manager's hands, so the lists name them as we say.
    for (const std::int32_t pid : { first, second, first, third, second, first }) {
        const xcb_window_t window = xcb_generate_id(c);
        const std::uint32_t overrideRedirect = 1;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, connection.root(), 10, 10, 50, 40, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
        setOwner(window, pid);
        stacking.push_back(window);
    }
    writeLists();
    // Asked once before each change, so that what it keeps of the last answer is there to go stale.
    ASSERT_TRUE(waitFor(agree, 5)) << "listed";

    // The steps build on each other and must run in this order. The name of each is printed when
    // the backend does not come to agree after it.
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        { "restacked",
            [&] {
                // Moves the two lowest windows to the top, giving w2 w3 w4 w5 w0 w1. The first
                // process's windows now run w2, w5, w0, so an answer kept in the old order fails.
                std::rotate(stacking.begin(), stacking.begin() + 2, stacking.end());
                writeLists();
            } },
        { "one destroyed, still listed",
            [&] {
                // Destroys w3, the third process's only window, and leaves the lists alone. The
                // backend must drop it because of its destruction, although both lists still name
                // it.
                xcb_destroy_window(c, stacking[1]);
                owner.erase(stacking[1]);
                stacking.erase(stacking.begin() + 1);
                sync();
            } },
        { "the lists rewritten without it", writeLists },
        { "one given to another process",
            [&] {
                // Gives w2 to the third process, which had no window left. Neither list changes,
                // so the new owner has to be noticed from the window's own property.
                setOwner(stacking.front(), third);
                sync();
            } },
        { "another destroyed with its lists",
            [&] {
                // Destroys w1 at the top and rewrites the lists with it. What remains is w2 for
                // the third process, w4 for the second, and w5 and w0 for the first.
                xcb_destroy_window(c, stacking.back());
                owner.erase(stacking.back());
                stacking.pop_back();
                writeLists();
            } },
    };
    for (const auto& change : changes) {
        change.make();
        // The successful poll also serves as the question before the next change, so each step
        // starts with fresh answers that it can make stale.
        EXPECT_TRUE(waitFor(agree, 5)) << change.change;
    }
    for (const auto window : stacking)
        xcb_destroy_window(c, window);
    // With the model empty, writeLists() writes just the entries that were there at the start.
    stacking.clear();
    writeLists();
}

} // namespace
