// A small X client for the group tests: one process that opens a window for each title it is
// given, all of one WM_CLASS ("groupclient", "GroupClient"), with _NET_WM_PID and a small green
// icon. Each window takes WM_DELETE_WINDOW and goes alone; the client ends when none is left.
#include <xcb/xcb.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {
xcb_atom_t intern(xcb_connection_t* c, const char* name)
{
    // The 0 asks the server to create a missing atom. Each call waits for its reply, and a failed
    // one yields XCB_NONE.
    auto* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}
} // namespace

int main(int argc, char* argv[])
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even when it fails, so the error has to be asked for.
    if (xcb_connection_has_error(c) || argc < 2)
        return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_atom_t protocols = intern(c, "WM_PROTOCOLS"), deleteWindow = intern(c, "WM_DELETE_WINDOW");
    const xcb_atom_t pidAtom = intern(c, "_NET_WM_PID"), icon = intern(c, "_NET_WM_ICON");
    const uint32_t pid = static_cast<uint32_t>(getpid());
    char host[256] = {};
    // The zeroed last byte stays out of reach, so a cut-off name still ends where strlen expects.
    gethostname(host, sizeof host - 1);
    std::vector<uint32_t> iconData { 16, 16 };
    // Keeps the width and height in front and fills 256 opaque ARGB pixels behind them, 258 values
    // in all.
    iconData.resize(2 + 16 * 16, 0xFF2E9E4Fu);
    // WM_CLASS holds two null-terminated strings; appending each null as a char keeps it, giving
    // 24 bytes.
    const std::string wmClass = std::string("groupclient") + '\0' + "GroupClient" + '\0';
    std::set<xcb_window_t> open;
    for (int i = 1; i < argc; ++i) {
        const xcb_window_t w = xcb_generate_id(c);
        const uint32_t values[] = { screen->white_pixel };
        xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, int16_t(40 * i), int16_t(40 * i), 320, 200, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
            static_cast<uint32_t>(std::strlen(argv[i])), argv[i]);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
            static_cast<uint32_t>(wmClass.size()), wmClass.data());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, 8,
            static_cast<uint32_t>(std::strlen(host)), host);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, pidAtom, XCB_ATOM_CARDINAL, 32, 1, &pid);
        // With this protocol announced, a window manager can ask for one window to close instead
        // of cutting the connection, which would take them all.
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, protocols, XCB_ATOM_ATOM, 32, 1, &deleteWindow);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, icon, XCB_ATOM_CARDINAL, 32,
            static_cast<uint32_t>(iconData.size()), iconData.data());
        // Mapped last, so the properties are already set when the window manager first looks.
        xcb_map_window(c, w);
        open.insert(w);
    }
    // The requests must leave the buffer before "mapped" is printed, since a test starts looking
    // for the windows after that line.
    xcb_flush(c);
    std::puts("mapped");
    std::fflush(stdout);

    while (!open.empty()) {
        xcb_generic_event_t* event = xcb_wait_for_event(c);
        if (!event)
            break;
        // The mask drops the top bit, which marks events sent by another client, as close requests
        // are.
        if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            // Erasing as part of the condition means a repeated request for the same window finds
            // nothing and destroys nothing twice.
            if (message->type == protocols && message->data.data32[0] == deleteWindow
                && open.erase(message->window) > 0) {
                xcb_destroy_window(c, message->window);
                xcb_flush(c);
            }
        }
        std::free(event);
    }
    xcb_disconnect(c);
    return 0;
}
