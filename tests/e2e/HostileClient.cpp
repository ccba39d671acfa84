// An X client that lies and floods, for the tests of what outside clients may hand the bar. It
// opens no window until told, then takes commands on its input, one a line, each answered with
// "ok" (or the line "window N ID" for a new window) once the X server has it:
//   window TITLE           a new mapped window, numbered from 0, titled TITLE, of WM_CLASS
//                          "hostile", "HostileClient", with our _NET_WM_PID
//   unmapped TITLE         the same, not mapped yet (map N maps it)
//   set N PROP TYPE FORMAT VALUE
//                          replaces property PROP (an atom name) of window N with a value of
//                          type TYPE (an atom name) and format 8, 16 or 32. VALUE is one of:
//                            text STRING        the bytes of STRING, no NUL added
//                            fill COUNT BYTE    COUNT bytes of BYTE (decimal)
//                            numbers V...       format-sized values (decimal or 0x hex)
//                            count COUNT FIRST  COUNT values FIRST, FIRST+1, ...
//                            atoms NAME...      the atoms of those names
//                            window M           the id of window M; "root"; "gone" (one destroyed)
//   pid N WHAT             _NET_WM_PID of window N: a number, or "gone" (a process that ended)
//   nextpid WHAT           the _NET_WM_PID the next windows are mapped with (0: our own)
//   toggle N SECONDS       WM_HINTS urgency and _NET_WM_STATE_DEMANDS_ATTENTION of window N
//                          flipped 200 times a second for SECONDS
//   blink N SECONDS        window N unmapped and mapped again as fast as it goes for SECONDS
//   many COUNT             COUNT more mapped windows, titled "many 0" ...
//   burst COUNT            COUNT windows created, mapped and destroyed at once
//   unmap N / map N / destroy N
// It quits when its input closes.
#include <xcb/xcb.h>

#include <unistd.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {
xcb_connection_t* c = nullptr;
xcb_screen_t* screen = nullptr;
std::vector<xcb_window_t> windows;
std::uint32_t nextPid = 0; // 0: our own

xcb_atom_t intern(const std::string& name)
{
    auto* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.data()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

void roundTrip()
{
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

xcb_window_t newWindow(const std::string& title, bool map = true)
{
    const xcb_window_t w = xcb_generate_id(c);
    const uint32_t values[] = { screen->white_pixel };
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 200, 100, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
        static_cast<uint32_t>(title.size()), title.data());
    static const char wmClass[] = "hostile\0HostileClient";
    xcb_change_property(
        c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof wmClass, wmClass);
    const auto pid = nextPid ? nextPid : static_cast<uint32_t>(::getpid());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, intern("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
    if (map)
        xcb_map_window(c, w);
    return w;
}

xcb_window_t goneWindow()
{
    const xcb_window_t w = newWindow("gone", false);
    xcb_destroy_window(c, w);
    return w;
}

std::uint32_t gonePid()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return static_cast<std::uint32_t>(child);
}

xcb_window_t windowOf(const std::string& word)
{
    if (word == "root")
        return screen->root;
    if (word == "gone")
        return goneWindow();
    const auto n = std::stoul(word);
    return n < windows.size() ? windows[n] : XCB_NONE;
}

void setProperty(std::istringstream& in)
{
    std::string n, prop, type, kind;
    int format = 8;
    in >> n >> prop >> type >> format >> kind;
    const xcb_window_t w = windowOf(n);
    const int width = format / 8;
    std::vector<std::uint8_t> data;
    const auto push = [&](std::uint64_t v) {
        for (int b = 0; b < width; ++b) // the client's own byte order, as Xlib sends
            data.push_back(0);
        std::memcpy(data.data() + data.size() - width, &v, static_cast<std::size_t>(width));
    };
    if (kind == "text") {
        std::string text;
        std::getline(in >> std::ws, text);
        data.assign(text.begin(), text.end());
    } else if (kind == "fill") {
        std::size_t count = 0;
        unsigned byte = 0;
        in >> count >> byte;
        data.assign(count, static_cast<std::uint8_t>(byte));
    } else if (kind == "numbers") {
        for (std::string v; in >> v;)
            push(std::stoull(v, nullptr, 0));
    } else if (kind == "count") {
        std::size_t count = 0;
        std::string first;
        in >> count >> first;
        const auto start = std::stoull(first, nullptr, 0);
        for (std::size_t i = 0; i < count; ++i)
            push(start + i);
    } else if (kind == "atoms") {
        for (std::string name; in >> name;)
            push(intern(name));
    } else if (kind == "window") {
        std::string m;
        in >> m;
        push(windowOf(m));
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, intern(prop), intern(type), static_cast<uint8_t>(format),
        static_cast<uint32_t>(data.size() / static_cast<std::size_t>(width)), data.data());
}

void toggle(xcb_window_t w, double seconds)
{
    const xcb_atom_t state = intern("_NET_WM_STATE"), demands = intern("_NET_WM_STATE_DEMANDS_ATTENTION");
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (bool on = true; std::chrono::steady_clock::now() < end; on = !on) {
        uint32_t hints[9] = {};
        hints[0] = on ? 1u << 8 : 0u;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, hints);
        xcb_client_message_event_t event {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = w;
        event.type = state;
        event.data.data32[0] = on ? 1 : 0;
        event.data.data32[1] = demands;
        event.data.data32[3] = 1;
        xcb_send_event(c, 0, screen->root,
            XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
            reinterpret_cast<const char*>(&event));
        xcb_flush(c);
        ::usleep(5000);
    }
}

void blink(xcb_window_t w, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        xcb_unmap_window(c, w);
        xcb_map_window(c, w);
        roundTrip();
    }
}
} // namespace

int main()
{
    c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    static char buffer[1 << 16];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
        std::istringstream in(buffer);
        std::string command;
        in >> command;
        std::string answer = "ok";
        if (command == "window" || command == "unmapped") {
            std::string title;
            std::getline(in >> std::ws, title);
            windows.push_back(newWindow(title, command == "window"));
            answer = "window " + std::to_string(windows.size() - 1) + ' ' + std::to_string(windows.back());
        } else if (command == "set") {
            setProperty(in);
        } else if (command == "pid" || command == "nextpid") {
            std::string n, what;
            if (command == "pid")
                in >> n;
            in >> what;
            const std::uint32_t pid
                = what == "gone" ? gonePid() : static_cast<std::uint32_t>(std::stoul(what, nullptr, 0));
            if (command == "nextpid")
                nextPid = pid;
            else
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, windowOf(n), intern("_NET_WM_PID"),
                    XCB_ATOM_CARDINAL, 32, 1, &pid);
        } else if (command == "toggle" || command == "blink") {
            std::string n;
            double seconds = 1;
            in >> n >> seconds;
            (command == "toggle" ? toggle : blink)(windowOf(n), seconds);
        } else if (command == "many") {
            std::size_t count = 0;
            in >> count;
            for (std::size_t i = 0; i < count; ++i)
                windows.push_back(newWindow("many " + std::to_string(i)));
        } else if (command == "burst") {
            std::size_t count = 0;
            in >> count;
            std::vector<xcb_window_t> made;
            for (std::size_t i = 0; i < count; ++i)
                made.push_back(newWindow("burst " + std::to_string(i)));
            for (const auto w : made)
                xcb_destroy_window(c, w);
        } else if (command == "unmap" || command == "map" || command == "destroy") {
            std::string n;
            in >> n;
            const auto w = windowOf(n);
            if (command == "unmap")
                xcb_unmap_window(c, w);
            else if (command == "map")
                xcb_map_window(c, w);
            else
                xcb_destroy_window(c, w);
        } else {
            answer = "unknown " + command;
        }
        roundTrip();
        std::printf("%s\n", answer.c_str());
        std::fflush(stdout);
    }
    xcb_disconnect(c);
    return 0;
}
