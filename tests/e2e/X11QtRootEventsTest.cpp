#include "platform/x11/X11QtRootEvents.h"
#include "e2e/X11Desktop.h"
#include "platform/linux/QtScreens.h"
#include "platform/x11/X11Clients.h"
#include "platform/x11/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

using namespace deze;
using namespace std::chrono_literals;

namespace {

template<class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The root PropertyNotify events that reach Qt's connection, as Qt's own handling sees them.
class RootPropertyEvents final : public QAbstractNativeEventFilter {
public:
    explicit RootPropertyEvents(xcb_window_t root) : root_(root)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~RootPropertyEvents() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (eventType == "xcb_generic_event_t" && (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto& e = *reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (e.window == root_)
                seen.push_back({ e.atom, (event->response_type & 0x80) != 0 });
        }
        return false;
    }

    struct Seen {
        xcb_atom_t atom;
        bool synthetic;
    };
    std::vector<Seen> seen;

private:
    xcb_window_t root_;
};

// Qt's connection on the test's own desktop, beside the window layer that watches the root on a
// connection of its own.
class QtRootEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(connection.isValid() && clients.isValid());
    }

    std::uint32_t qtRootMask()
    {
        xcb_connection_t* c = connection.xcb();
        Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, connection.root()), nullptr),
            &std::free);
        return attributes ? attributes->your_event_mask : 0;
    }

    // Sets a property of the root from a client of the test's own, as another program would.
    void setOnRoot(xcb_connection_t* other, xcb_atom_t property, std::vector<std::uint32_t> values)
    {
        xcb_change_property(other, XCB_PROP_MODE_REPLACE, connection.root(), property, XCB_ATOM_CARDINAL, 32,
            static_cast<std::uint32_t>(values.size()), values.data());
        std::free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));
    }

    x11::X11Connection connection;
    x11::X11Clients clients { connection };
};

TEST_F(QtRootEvents, AWorkAreaSetByAnotherClientStillReachesQtsScreens)
{
    auto other = connection.openOwn();
    ASSERT_TRUE(other);
    const auto workArea = connection.atom(x11::Atom::NetWorkArea);
    const auto before = connection.property(connection.root(), workArea).cardinals();
    native::QtScreens screens;
    auto* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    const QRect full = screen->geometry();
    // Twice, so that the second shows it was no leftover of Qt's own selection.
    for (const int bottom : { 120, 64 }) {
        const QRect area(0, 0, full.width(), full.height() - bottom);
        setOnRoot(other->xcb(), workArea,
            { 0, 0, static_cast<std::uint32_t>(area.width()), static_cast<std::uint32_t>(area.height()) });
        EXPECT_TRUE(e2e::waitUntil(
            [&] {
                clients.desktopState(); // as any read of the window layer, takes in the root's events
                return screen->availableGeometry() == area;
            },
            5s))
            << "bottom " << bottom << ": " << screen->availableGeometry().height();
        ASSERT_FALSE(screens.screens().isEmpty());
        EXPECT_EQ(screens.screens().front().workArea, QRectF(area));
    }
    if (!before.empty())
        setOnRoot(other->xcb(), workArea, before);
}

TEST_F(QtRootEvents, QtsConnectionGetsNoneOfTheClientListsRewritesButKeepsItsOtherEvents)
{
    const std::uint32_t mask = qtRootMask();
    EXPECT_FALSE(mask & XCB_EVENT_MASK_PROPERTY_CHANGE);
    EXPECT_TRUE(mask & XCB_EVENT_MASK_STRUCTURE_NOTIFY) << "what else Qt selected on the root stays";

    RootPropertyEvents qtSees(connection.root());
    // A window the window manager manages: it rewrites both client lists when the window comes
    // and when it goes.
    auto other = connection.openOwn();
    ASSERT_TRUE(other);
    xcb_connection_t* c = other->xcb();
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, other->root(), 10, 10, 80, 60, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_map_window(c, window);
    xcb_flush(c);
    int added = 0, removed = 0;
    QObject counting;
    QObject::connect(
        &clients, &x11::X11Clients::clientAdded, &counting, [&](quint32 w, qint32) { added += w == window; });
    QObject::connect(&clients, &x11::X11Clients::clientRemoved, &counting,
        [&](quint32 w, qint32) { removed += w == window; });
    ASSERT_TRUE(e2e::waitUntil([&] { return added == 1; }, 5s));
    xcb_destroy_window(c, window);
    xcb_flush(c);
    ASSERT_TRUE(e2e::waitUntil([&] { return removed == 1; }, 5s));
    e2e::pause(2 * x11::X11QtRootEvents::clockGap);

    const auto lists
        = { connection.atom(x11::Atom::NetClientList), connection.atom(x11::Atom::NetClientListStacking) };
    for (const auto& seen : qtSees.seen) {
        EXPECT_TRUE(seen.synthetic) << "atom " << seen.atom << " came straight from the server";
        EXPECT_EQ(std::ranges::count(lists, seen.atom), 0) << "atom " << seen.atom;
    }
    EXPECT_FALSE(qtSees.seen.empty()) << "Qt's clock was told of the changes";
}

TEST_F(QtRootEvents, AWindowQtShowsCarriesTheTimeOfTheRootsLatestChange)
{
    // The test's own watch of the root, for the server's time of each change.
    auto watcher = connection.openOwn();
    ASSERT_TRUE(watcher);
    ASSERT_TRUE(watcher->selectEvents(watcher->root(), XCB_EVENT_MASK_PROPERTY_CHANGE));
    const auto atoms = x11::internAtomsOf(
        connection.xcb(), { "DEZE_TEST_ROOT_CHANGE", "_NET_WM_USER_TIME", "_NET_WM_USER_TIME_WINDOW" });
    // A burst faster than Qt's clock is told, its changes some milliseconds apart (the server's
    // clock counts them): the last one must reach it all the same.
    for (std::uint32_t i = 0; i < 5; ++i) {
        if (i > 0)
            QThread::msleep(10);
        setOnRoot(watcher->xcb(), atoms[0], { i });
    }
    xcb_timestamp_t latest = XCB_CURRENT_TIME;
    while (auto* event = xcb_poll_for_event(watcher->xcb())) {
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY)
            latest = reinterpret_cast<const xcb_property_notify_event_t*>(event)->time;
        std::free(event);
    }
    ASSERT_NE(latest, XCB_CURRENT_TIME);
    clients.desktopState();
    e2e::pause(2 * x11::X11QtRootEvents::clockGap);

    QWindow window;
    window.resize(60, 40);
    window.show();
    const auto windowId = static_cast<xcb_window_t>(window.winId());
    const auto timeWindow = connection.property(windowId, atoms[2]).cardinal().value_or(windowId);
    const auto userTime = connection.property(timeWindow, atoms[1]).cardinal();
    ASSERT_TRUE(userTime);
    // Server times wrap after 49 days: compared as the protocol does.
    EXPECT_LT(static_cast<std::int32_t>(latest - *userTime), 1)
        << "user time " << *userTime << ", the root changed at " << latest;
    xcb_delete_property(watcher->xcb(), watcher->root(), atoms[0]);
    xcb_flush(watcher->xcb());
}

} // namespace
