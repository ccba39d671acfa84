// An X client that loads a taskbar the way hostile or busy programs do, for the soak scripts:
//
//   deze_load_client marks COUNT PERIOD_MS    one window titled with COUNT combining marks, retitled
//                                             every PERIOD_MS
//   deze_load_client long BYTES PERIOD_MS     one window with a title of BYTES bytes of UTF-8
//   deze_load_client windows COUNT PERIOD_MS  COUNT windows of this one process; every PERIOD_MS one
//                                             of them (in turn) is retitled
//   deze_load_client open COUNT PERIOD_MS     opens COUNT windows, one every PERIOD_MS, and keeps them
//   deze_load_client churn COUNT [PERIOD_MS [LIFE_MS]]
//                                             opens and closes COUNT windows one after another, each
//                                             once the window manager lists it (after LIFE_MS, when
//                                             given, and at most one every PERIOD_MS), and lives on
//                                             without windows
//   deze_load_client mapped TITLE             opens one window titled TITLE and prints "mapped", the
//                                             wall-clock time in milliseconds once it is mapped and
//                                             the window's number
//   deze_load_client retitled TITLE           opens one window titled TITLE; each line on its standard
//                                             input retitles it "TITLE take K" and prints
//                                             "retitled", the wall-clock time in milliseconds and K
//   deze_load_client flood COUNT [SECONDS [RATE]]
//                                             COUNT windows retitled in turn as fast as the X server
//                                             takes it (at most RATE changes a second, when given),
//                                             for SECONDS (20 by default); then prints "flooded" and
//                                             the number of title changes
//
// Prints "ready" once its windows are listed (for churn: once the last one is gone again) and runs
// until it is killed. Its windows answer _NET_WM_PING.
#include <xcb/xcb.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

xcb_connection_t* c = nullptr;
xcb_screen_t* screen = nullptr;
xcb_atom_t utf8 = XCB_NONE, netName = XCB_NONE, netPid = XCB_NONE, protocols = XCB_NONE, ping = XCB_NONE,
           clientList = XCB_NONE;

xcb_atom_t intern(const char* name)
{
    auto* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

void setTitle(xcb_window_t w, const std::string& title)
{
    const auto size = static_cast<std::uint32_t>(title.size());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, netName, utf8, 8, size, title.data());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, utf8, 8, size, title.data());
}

xcb_window_t openWindow(int index, const std::string& title, std::uint32_t eventMask = 0)
{
    const xcb_window_t w = xcb_generate_id(c);
    const std::uint32_t values[] = { screen->white_pixel, eventMask };
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, static_cast<std::int16_t>((index * 13) % 800),
        static_cast<std::int16_t>((index * 7) % 500), 320, 200, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
        screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    const xcb_atom_t list[] = { intern("WM_DELETE_WINDOW"), ping };
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, protocols, XCB_ATOM_ATOM, 32, 2, list);
    const auto pid = static_cast<std::uint32_t>(::getpid());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, netPid, XCB_ATOM_CARDINAL, 32, 1, &pid);
    const char cls[] = "deze-load\0DezeLoad";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof cls, cls);
    // Undecorated: a window manager that draws the title would have to shape it too.
    const std::uint32_t motif[] = { 2, 0, 0, 0, 0 }; // flags: decorations; decorations: none
    const auto motifHints = intern("_MOTIF_WM_HINTS");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, motifHints, motifHints, 32, 5, motif);
    setTitle(w, title);
    xcb_map_window(c, w);
    xcb_flush(c);
    return w;
}

std::vector<xcb_window_t> listed()
{
    std::vector<xcb_window_t> windows;
    auto* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, screen->root, clientList, XCB_ATOM_WINDOW, 0, 1 << 16), nullptr);
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
        windows.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return windows;
}

// Answers the pings among the events that came; waits at most `ms` for the first.
void serve(int ms)
{
    pollfd p { xcb_get_file_descriptor(c), POLLIN, 0 };
    ::poll(&p, 1, ms);
    while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
        if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
            if (m->type == protocols && m->data.data32[0] == ping) {
                m->window = screen->root;
                xcb_send_event(c, 0, screen->root,
                    XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                    reinterpret_cast<const char*>(m));
            }
        }
        std::free(e);
    }
    xcb_flush(c);
    if (xcb_connection_has_error(c))
        std::exit(1);
}

// Until every window is listed by the window manager (or none is, for `present` false).
void awaitListed(const std::vector<xcb_window_t>& windows, bool present)
{
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < until) {
        const auto now = listed();
        const bool done = std::all_of(windows.begin(), windows.end(),
            [&](xcb_window_t w) { return (std::find(now.begin(), now.end(), w) != now.end()) == present; });
        if (done)
            return;
        serve(5);
    }
    std::fprintf(stderr, "deze_load_client: the window manager did not list the windows in time\n");
    std::exit(1);
}

std::string marks(int count, int take)
{
    // The take first, so every take changes what any reader keeps of the title.
    std::string title = "take " + std::to_string(take) + " x";
    for (int i = 0; i < count; ++i)
        title += "\xCC\x81"; // U+0301 COMBINING ACUTE ACCENT
    return title;
}

std::string longTitle(int bytes, int take)
{
    std::string title = "take " + std::to_string(take) + " ";
    static const std::string piece = "Ünïcødé 長いタイトル 🎉 ";
    while (title.size() + piece.size() <= static_cast<std::size_t>(bytes))
        title += piece;
    return title;
}

[[noreturn]] void retitleForever(const std::vector<xcb_window_t>& windows, int period, auto title)
{
    std::puts("ready");
    std::fflush(stdout);
    for (int take = 1;; ++take) {
        const auto next = Clock::now() + std::chrono::milliseconds(period);
        setTitle(windows[static_cast<std::size_t>(take) % windows.size()], title(take));
        xcb_flush(c);
        while (Clock::now() < next)
            serve(static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count() + 1));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr,
            "usage: %s marks|long|windows|open COUNT [PERIOD_MS] | churn COUNT [PERIOD_MS [LIFE_MS]] |\n"
            "       flood COUNT [SECONDS [RATE]] | mapped TITLE | retitled TITLE\n",
            argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    const int count = std::atoi(argv[2]);
    const bool periodGiven = argc > 3;
    const int period = periodGiven ? std::max(1, std::atoi(argv[3])) : 500;
    c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    utf8 = intern("UTF8_STRING");
    netName = intern("_NET_WM_NAME");
    netPid = intern("_NET_WM_PID");
    protocols = intern("WM_PROTOCOLS");
    ping = intern("_NET_WM_PING");
    clientList = intern("_NET_CLIENT_LIST");

    if (mode == "marks") {
        const std::vector<xcb_window_t> windows { openWindow(0, marks(count, 0)) };
        awaitListed(windows, true);
        retitleForever(windows, period, [count](int take) { return marks(count, take); });
    }
    if (mode == "long") {
        const std::vector<xcb_window_t> windows { openWindow(0, longTitle(count, 0)) };
        awaitListed(windows, true);
        retitleForever(windows, period, [count](int take) { return longTitle(count, take); });
    }
    if (mode == "windows") {
        std::vector<xcb_window_t> windows;
        for (int i = 0; i < count; ++i)
            windows.push_back(openWindow(i, "load window " + std::to_string(i)));
        awaitListed(windows, true);
        retitleForever(windows, period, [count](int take) {
            return "load window " + std::to_string(take % count) + " take " + std::to_string(take);
        });
    }
    if (mode == "open") {
        for (int i = 0; i < count; ++i) {
            openWindow(i, "opened window " + std::to_string(i));
            xcb_flush(c);
            const auto next = Clock::now() + std::chrono::milliseconds(period);
            while (Clock::now() < next)
                serve(static_cast<int>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count() + 1));
        }
        std::puts("ready");
        std::fflush(stdout);
        while (true)
            serve(1000);
    }
    if (mode == "churn") {
        const int life = argc > 4 ? std::max(0, std::atoi(argv[4])) : 0;
        for (int i = 0; i < count; ++i) {
            const auto next = Clock::now() + std::chrono::milliseconds(periodGiven ? period : 0);
            const xcb_window_t w = openWindow(i, "churn window " + std::to_string(i));
            awaitListed({ w }, true);
            // Long enough for a bar to show it, as a short-lived dialog is.
            const auto closes = Clock::now() + std::chrono::milliseconds(life);
            while (Clock::now() < closes)
                serve(static_cast<int>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(closes - Clock::now()).count()
                    + 1));
            xcb_destroy_window(c, w);
            xcb_flush(c);
            awaitListed({ w }, false);
            while (Clock::now() < next)
                serve(static_cast<int>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count() + 1));
        }
        std::puts("ready");
        std::fflush(stdout);
        while (true)
            serve(1000);
    }
    if (mode == "flood") {
        const int seconds = periodGiven ? std::max(1, std::atoi(argv[3])) : 20;
        std::vector<xcb_window_t> windows;
        for (int i = 0; i < std::max(count, 1); ++i)
            windows.push_back(openWindow(i, "flood window " + std::to_string(i)));
        awaitListed(windows, true);
        std::puts("ready");
        std::fflush(stdout);
        const long long rate = argc > 4 ? std::atoll(argv[4]) : 0;
        const auto began = Clock::now();
        const auto until = began + std::chrono::seconds(seconds);
        long long take = 0;
        while (Clock::now() < until) {
            if (rate > 0) {
                const auto due = began + std::chrono::microseconds(take * 1000000 / rate);
                if (due > Clock::now()) {
                    serve(static_cast<int>(
                        std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now()).count()));
                    continue;
                }
            }
            // In runs of a few, so that its pings are answered meanwhile.
            for (int i = 0; i < 64; ++i, ++take) {
                const auto at = static_cast<std::size_t>(take) % windows.size();
                setTitle(windows[at], "flood window " + std::to_string(at) + " take " + std::to_string(take));
            }
            serve(0);
        }
        std::printf("flooded %lld\n", take);
        std::fflush(stdout);
        while (true)
            serve(1000);
    }
    if (mode == "retitled") {
        const std::string title = argv[2];
        const xcb_window_t w = openWindow(0, title);
        awaitListed({ w }, true);
        std::puts("ready");
        std::fflush(stdout);
        for (int take = 1;; ++take) {
            for (;;) {
                pollfd in { STDIN_FILENO, POLLIN, 0 };
                if (::poll(&in, 1, 0) > 0)
                    break;
                serve(20);
            }
            char line[256];
            if (!std::fgets(line, sizeof line, stdin))
                return 0;
            setTitle(w, title + " take " + std::to_string(take));
            xcb_flush(c);
            const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::system_clock::now().time_since_epoch());
            std::printf("retitled %lld %d\n", static_cast<long long>(now.count()), take);
            std::fflush(stdout);
        }
    }
    if (mode == "mapped") {
        const xcb_window_t w = openWindow(0, argv[2], XCB_EVENT_MASK_STRUCTURE_NOTIFY);
        while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
            const bool mapped = (e->response_type & 0x7f) == XCB_MAP_NOTIFY
                && reinterpret_cast<xcb_map_notify_event_t*>(e)->window == w;
            std::free(e);
            if (mapped)
                break;
        }
        const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        std::printf("mapped %lld %u\n", static_cast<long long>(now.count()), w);
        std::fflush(stdout);
        awaitListed({ w }, true);
        std::puts("ready");
        std::fflush(stdout);
        while (true)
            serve(1000);
    }
    std::fprintf(stderr, "deze_load_client: unknown mode %s\n", mode.c_str());
    return 2;
}
