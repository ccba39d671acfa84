// A small X client for the launcher tests: each process appends "start" and its arguments to the
// file named by DEZE_LAUNCH_LOG and opens a window; Control+N in one of its windows appends "new"
// and opens another. Its class is "deze-launch-client", the id of its desktop entry.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

xcb_atom_t intern(xcb_connection_t* c, const char* name)
{
    auto* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

void note(const std::string& line)
{
    if (const char* path = std::getenv("DEZE_LAUNCH_LOG")) {
        if (FILE* f = std::fopen(path, "a")) {
            std::fprintf(f, "%s\n", line.c_str());
            std::fclose(f);
        }
    }
}

void openWindow(xcb_connection_t* c, xcb_screen_t* screen, int number)
{
    const xcb_window_t w = xcb_generate_id(c);
    const uint32_t values[] = { screen->white_pixel, XCB_EVENT_MASK_KEY_PRESS };
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 320, 200, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    const uint32_t pid = static_cast<uint32_t>(::getpid());
    xcb_change_property(
        c, XCB_PROP_MODE_REPLACE, w, intern(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
    const std::string title = "launch-client " + std::to_string(pid) + "." + std::to_string(number);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
        static_cast<uint32_t>(title.size()), title.data());
    static const char cls[] = "deze-launch-client\0deze-launch-client";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof(cls), cls);
    xcb_map_window(c, w);
    xcb_flush(c);
}

} // namespace

int main(int argc, char* argv[])
{
    std::string line = "start";
    for (int i = 1; i < argc; ++i)
        line += std::string("|") + argv[i];
    note(line);
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    int windows = 0;
    openWindow(c, screen, ++windows);
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        if ((event->response_type & 0x7f) == XCB_KEY_PRESS) {
            const auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
            // Any key with Control held: the test types only Control+N.
            if (key->state & XCB_MOD_MASK_CONTROL) {
                note("new");
                openWindow(c, screen, ++windows);
            }
        }
        std::free(event);
    }
    xcb_disconnect(c);
    return 0;
}
