// A minimal X client for the tests: one window titled by its first argument, of the WM_CLASS
// class given as the second ("AttentionClient" by default), with no _NET_WM_PID (as many older
// toolkits leave it) and no icon until it is told one, driven by lines on its input:
//   icon RRGGBB     sets a 16 x 16 _NET_WM_ICON of that colour (AARRGGBB: with that opacity)
//   icons N [N...]  sets a _NET_WM_ICON of green squares N pixels wide, in that order
//   urgent 1|0      sets or clears the WM_HINTS urgency hint
//   demands 1|0     asks the window manager to add or remove _NET_WM_STATE_DEMANDS_ATTENTION
// It answers each line with "ok" once the X server has it, and quits when its input closes.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
xcb_atom_t intern(xcb_connection_t* c, const char* name)
{
    auto* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

// Waits until the X server has handled everything sent so far.
void sync(xcb_connection_t* c)
{
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}
} // namespace

int main(int argc, char* argv[])
{
    const std::string title = argc > 1 ? argv[1] : "attention";
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t w = xcb_generate_id(c);
    const uint32_t values[] = { screen->white_pixel };
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 320, 200, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
        static_cast<uint32_t>(title.size()), title.data());
    // The instance, then the class, each ending in a zero byte.
    std::string wmClass = std::string("attention") + '\0' + (argc > 2 ? argv[2] : "AttentionClient") + '\0';
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
        static_cast<uint32_t>(wmClass.size()), wmClass.data());
    const xcb_atom_t icon = intern(c, "_NET_WM_ICON"), state = intern(c, "_NET_WM_STATE");
    const xcb_atom_t demands = intern(c, "_NET_WM_STATE_DEMANDS_ATTENTION");
    xcb_map_window(c, w);
    sync(c);
    std::puts("mapped");
    std::fflush(stdout);

    char line[256];
    while (std::fgets(line, sizeof line, stdin)) {
        const std::string command(line);
        if (command.rfind("icon ", 0) == 0) {
            char* end = nullptr;
            const auto argb = static_cast<uint32_t>(std::strtoul(command.c_str() + 5, &end, 16));
            const bool opaque = end - (command.c_str() + 5) <= 6;
            std::vector<uint32_t> data { 16, 16 };
            data.resize(2 + 16 * 16, opaque ? 0xFF000000u | argb : argb);
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, icon, XCB_ATOM_CARDINAL, 32,
                static_cast<uint32_t>(data.size()), data.data());
        } else if (command.rfind("icons ", 0) == 0) {
            std::vector<uint32_t> data;
            const char* at = command.c_str() + 6;
            for (char* end = nullptr;; at = end) {
                const auto size = static_cast<uint32_t>(std::strtoul(at, &end, 10));
                if (end == at)
                    break;
                data.push_back(size);
                data.push_back(size);
                data.resize(data.size() + std::size_t(size) * size, 0xFF00FF00u);
            }
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, icon, XCB_ATOM_CARDINAL, 32,
                static_cast<uint32_t>(data.size()), data.data());
        } else if (command.rfind("urgent ", 0) == 0) {
            // flags, input, initial state, icon pixmap, icon window, icon x, y, icon mask, group
            uint32_t hints[9] = {};
            hints[0] = command[7] == '1' ? 1u << 8 : 0u;
            xcb_change_property(
                c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, hints);
        } else if (command.rfind("demands ", 0) == 0) {
            xcb_client_message_event_t event {};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = w;
            event.type = state;
            event.data.data32[0] = command[8] == '1' ? 1 : 0;
            event.data.data32[1] = demands;
            event.data.data32[3] = 1;
            xcb_send_event(c, 0, screen->root,
                XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                reinterpret_cast<const char*>(&event));
        }
        sync(c);
        std::puts("ok");
        std::fflush(stdout);
    }
    xcb_disconnect(c);
    return 0;
}
