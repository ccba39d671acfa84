/*
 * Checks that one X11PanelWindows object notices a compositing manager coming and going, by asking
 * compositingAvailable() before, during and after the _NET_WM_CM_S0 selection has an owner. A
 * second xcb connection plays the manager: it claims the selection with a window of its own, then
 * disconnects. The test relies on screen 0 and on nobody owning the selection at the start.
 */
#include "platform/x11/X11PanelWindows.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

using namespace deze;

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    auto reply
        = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    // A failed request gives a null reply, which becomes XCB_ATOM_NONE; free() accepts that null
    // too.
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

// The test desktop runs no compositing manager; one that takes the screen's selection is seen.
TEST(X11Compositing, FollowsTheCompositingManagerSelection)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        GTEST_SKIP() << "needs an X display";
    x11::X11PanelWindows panels;
    EXPECT_FALSE(panels.compositingAvailable());

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(c), 0);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t owner = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, owner, screen->root, 0, 0, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(c, owner, atom(c, "_NET_WM_CM_S0"), XCB_CURRENT_TIME);
    // xcb queues requests, so waiting for this reply flushes them and shows that the server has
    // handled the ownership change before the next check.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); // a round trip
    EXPECT_TRUE(panels.compositingAvailable());
    xcb_disconnect(c);
    // The server drops the selection once it has seen the owner's connection close.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (panels.compositingAvailable() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(panels.compositingAvailable()) << "the selection goes with its owner";
}

} // namespace
