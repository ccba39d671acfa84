// A minimal X client for the tests: one window titled by its argument that answers _NET_WM_PING,
// so a test can stop it (SIGSTOP) and see a client that no longer answers.
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {
// Asks the server for the atom of `name`, creating it if it does not exist yet (the 0 argument),
// and waits for the reply. A failed request gives XCB_NONE; free() accepts the null reply.
xcb_atom_t intern(xcb_connection_t* c, const char* name)
{
    auto* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}
} // namespace

int main(int argc, char* argv[])
{
    const std::string title = argc > 1 ? argv[1] : "pinger";
    // xcb_connect() returns an object even on failure, so the error has to be asked for
    // separately.
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t w = xcb_generate_id(c);
    const uint32_t values[] = { screen->white_pixel };
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 320, 200, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
    const xcb_atom_t protocols = intern(c, "WM_PROTOCOLS"), ping = intern(c, "_NET_WM_PING");
    // The order matters: list[0] is compared again in the event loop to recognise a close request.
    const xcb_atom_t list[] = { intern(c, "WM_DELETE_WINDOW"), ping };
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, protocols, XCB_ATOM_ATOM, 32, 2, list);
    const uint32_t pid = static_cast<uint32_t>(::getpid());
    xcb_change_property(
        c, XCB_PROP_MODE_REPLACE, w, intern(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
    // Format 8 counts bytes, so the length is the title's size without a terminating zero.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
        static_cast<uint32_t>(title.size()), title.data());
    xcb_map_window(c, w);
    xcb_flush(c);
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        // The top bit marks events sent by another client and has to be masked off: a sent client
        // message arrives as 161, and 161 & 0x7f is 33, XCB_CLIENT_MESSAGE.
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            auto* m = reinterpret_cast<xcb_client_message_event_t*>(event);
            if (m->type == protocols && m->data.data32[0] == ping) {
                // The answer to a ping is the same message sent to the root window with only its
                // window field changed, so the window manager can match the data it sent.
                m->window = screen->root;
                xcb_send_event(c, 0, screen->root,
                    XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                    reinterpret_cast<const char*>(m));
                xcb_flush(c);
            } else if (m->type == protocols && m->data.data32[0] == list[0]) {
                // The break skips the free() at the end of the loop, so the event is released
                // here.
                std::free(event);
                break;
            }
        }
        std::free(event);
    }
    xcb_disconnect(c);
    return 0;
}
