// How long a running program's main thread is kept from its event loop, seen from outside: pings
// one of its windows (_NET_WM_PING) back to back and times each answer. Qt answers a ping on the
// main thread when it takes the event there, so the slowest answer is the worst main-thread stall
// of the measured time (give or take the X server's round trip).
//
//   deze_stall_probe PID SECONDS [LABEL]
//
// Prints one line: "LABEL: N pings, worst W ms, p99 P ms, median M ms"; exits 2 when the process
// has no window that answers pings.
#include <xcb/xcb.h>

#include <poll.h>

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

xcb_atom_t intern(xcb_connection_t* c, const char* name)
{
    auto* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

std::vector<std::uint32_t> cardinals(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property)
{
    std::vector<std::uint32_t> values;
    auto* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

// The first window of the tree below `w` that belongs to `pid` and takes pings.
xcb_window_t findPingable(xcb_connection_t* c, xcb_window_t w, std::uint32_t pid, xcb_atom_t netPid,
    xcb_atom_t protocols, xcb_atom_t ping)
{
    const auto owner = cardinals(c, w, netPid);
    if (!owner.empty() && owner.front() == pid) {
        const auto list = cardinals(c, w, protocols);
        if (std::find(list.begin(), list.end(), ping) != list.end())
            return w;
    }
    auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    if (!tree)
        return XCB_NONE;
    const auto* children = xcb_query_tree_children(tree);
    xcb_window_t found = XCB_NONE;
    for (int i = 0; i < xcb_query_tree_children_length(tree) && found == XCB_NONE; ++i)
        found = findPingable(c, children[i], pid, netPid, protocols, ping);
    std::free(tree);
    return found;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    return values[index];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PID SECONDS [LABEL]\n", argv[0]);
        return 2;
    }
    const auto pid = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
    const double seconds = std::strtod(argv[2], nullptr);
    const std::string label = argc > 3 ? argv[3] : "stall";
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 2;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const auto netPid = intern(c, "_NET_WM_PID"), protocols = intern(c, "WM_PROTOCOLS");
    const auto ping = intern(c, "_NET_WM_PING");
    const xcb_window_t target = findPingable(c, root, pid, netPid, protocols, ping);
    if (target == XCB_NONE) {
        std::fprintf(stderr, "%s: process %u has no window that takes pings\n", label.c_str(), pid);
        return 2;
    }
    // The answer is sent to the root window.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    std::vector<double> answers;
    std::uint32_t token = 0x40000000; // far from the timestamps the window manager and Deze send
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    const int fd = xcb_get_file_descriptor(c);
    while (Clock::now() < end) {
        xcb_client_message_event_t event {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = target;
        event.type = protocols;
        event.data.data32[0] = ping;
        event.data.data32[1] = ++token;
        event.data.data32[2] = target;
        const auto sent = Clock::now();
        xcb_send_event(c, 0, target, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        xcb_flush(c);
        bool answered = false;
        while (!answered && Clock::now() < end + std::chrono::seconds(5)) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
                if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                    const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
                    answered
                        |= m->type == protocols && m->data.data32[0] == ping && m->data.data32[1] == token;
                }
                std::free(e);
            }
            if (xcb_connection_has_error(c))
                return 2;
            if (!answered) {
                pollfd p { fd, POLLIN, 0 };
                ::poll(&p, 1, 50);
            }
        }
        if (!answered)
            break;
        answers.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        // A short pause, so the probe itself is no load worth speaking of.
        ::poll(nullptr, 0, 2);
    }
    xcb_disconnect(c);
    const double worst = answers.empty() ? 0 : *std::max_element(answers.begin(), answers.end());
    std::printf("%s: %zu pings, worst %.1f ms, p99 %.1f ms, median %.2f ms\n", label.c_str(), answers.size(),
        worst, percentile(answers, 0.99), percentile(answers, 0.5));
    return 0;
}
