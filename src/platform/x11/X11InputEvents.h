#pragma once

#include "platform/InputEvents.h"
#include "platform/ShowDesktopToggle.h"
#include "platform/x11/X11Clients.h"

#include <QElapsedTimer>
#include <QTimer>

#include <xcb/xcb_keysyms.h>

#include <vector>

namespace deze::x11 {

// Synthetic input on X11. What the system shortcuts do on the other platform is done here with
// EWMH, since no X11 window manager knows those keys: Control+Left/Right and a finished Dock swipe
// switch the desktop one step, F11 toggles Show Desktop (_NET_SHOWING_DESKTOP, or where the window
// manager has none, minimizing and restoring the windows itself), fn+F toggles full screen of the
// active window. Every other key is typed with XTest (Command and Control as Control, Option as
// Alt), into the window that holds the keyboard: while this program's own window still holds it
// (a menu that is closing), or nobody does yet, the keys wait for another window, a second at
// most.
class X11InputEvents final : public platform::InputEvents {
public:
    explicit X11InputEvents(X11Clients& clients);
    ~X11InputEvents() override;
    X11InputEvents(const X11InputEvents&) = delete;
    X11InputEvents& operator=(const X11InputEvents&) = delete;

    bool canCreateEventSource() override;
    std::optional<platform::SyntheticEvent> createKeyboardEvent(std::uint16_t keyCode, bool down) override;
    std::optional<platform::SyntheticEvent> createEvent() override;
    std::optional<platform::SyntheticEvent> createEventFromData(const QByteArray& data) override;
    void post(const platform::SyntheticEvent& event, platform::EventTap tap) override;
    // Only to the application that holds the focus: X11 clients ignore sent key events.
    bool postToPid(const platform::SyntheticEvent& event, std::int32_t pid) override;
    QPointF pointerPosition() override;
    platform::MouseButtons pressedMouseButtons() override;
    PointerState pointerState() override;

    // The X keysym of a key code of the Mac keyboard; 0 when it has none here.
    static std::uint32_t keysymFor(std::uint16_t macKeyCode);

private:
    bool handledAsShortcut(const platform::SyntheticEvent& event);
    void stepDesktop(bool forward);
    void toggleShowDesktop();
    void typeKey(const platform::SyntheticEvent& event);
    bool focusIsOnTheWay();
    void typeWaitingKeys();
    void fake(std::uint8_t type, std::uint32_t keysym);

    X11Clients& clients_;
    xcb_key_symbols_t* symbols_ = nullptr;
    bool xtest_ = false;
    platform::ShowDesktopToggle showDesktop_;
    std::vector<platform::SyntheticEvent> waiting_;
    QElapsedTimer waitingSince_;
    QTimer focusPoll_;
};

// The buttons held in the key and button mask of a pointer query or event.
platform::MouseButtons mouseButtonsOfMask(std::uint16_t mask);

} // namespace deze::x11
