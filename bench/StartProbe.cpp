// Starts a program and times, from outside, when its first dock window (a bar) is mapped:
//
//   deze_start_probe PROGRAM [ARGUMENTS...]
//
// Prints "started MS PID" (the time taken just before the program is executed, and its process) and "bar-mapped MS WINDOW" once the
// X server maps the first window of that process whose type is _NET_WM_WINDOW_TYPE_DOCK (wall-clock
// milliseconds, the clock the program's own paint lines use). Then waits for the program to end
// and ends with its status; a termination signal is passed on to it.
#include <xcb/xcb.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

pid_t child = -1;

void passOn(int signal)
{
    if (child > 0)
        ::kill(child, signal);
}

long long nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch())
        .count();
}

xcb_atom_t intern(xcb_connection_t* c, const char* name)
{
    auto* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

// The first 32-bit value of a window's property, or 0.
std::uint32_t cardinal(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type)
{
    auto* reply = xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 1), nullptr);
    std::uint32_t value = 0;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        std::memcpy(&value, xcb_get_property_value(reply), 4);
    std::free(reply);
    return value;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_atom_t type = intern(c, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t dock = intern(c, "_NET_WM_WINDOW_TYPE_DOCK");
    const xcb_atom_t netPid = intern(c, "_NET_WM_PID");
    // New top-level windows are reported here; each is then watched for its own map, wherever the
    // window manager puts it.
    const std::uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &rootMask);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    ::signal(SIGTERM, passOn);
    ::signal(SIGINT, passOn);
    const long long started = nowMs();
    child = ::fork();
    if (child == 0) {
        ::execvp(argv[1], argv + 1);
        std::perror("deze_start_probe: exec");
        std::_Exit(127);
    }
    if (child < 0)
        return 1;
    std::printf("started %lld %d\n", started, static_cast<int>(child));
    std::fflush(stdout);

    while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
        const int kind = e->response_type & 0x7f;
        if (kind == XCB_CREATE_NOTIFY) {
            const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(
                c, reinterpret_cast<xcb_create_notify_event_t*>(e)->window, XCB_CW_EVENT_MASK, &mask);
            xcb_flush(c);
        } else if (kind == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(e);
            // Only the window's own report (the parent's names the same window too).
            if (map->event == map->window) {
                const long long at = nowMs();
                if (cardinal(c, map->window, type, XCB_ATOM_ATOM) == dock
                    && static_cast<pid_t>(cardinal(c, map->window, netPid, XCB_ATOM_CARDINAL)) == child) {
                    std::printf("bar-mapped %lld %u\n", at, map->window);
                    std::fflush(stdout);
                    std::free(e);
                    break;
                }
            }
        }
        std::free(e);
    }
    xcb_disconnect(c);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
