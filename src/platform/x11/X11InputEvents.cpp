/*
 * Turns synthetic events into window manager requests or faked key strokes, and answers where the
 * pointer is. A posted event is first tried as a shortcut, which acts through X11Clients; a key
 * event left over becomes XTest input. When the focus is between windows, events collect in a
 * queue, and a polling timer later puts them through the same two steps in arrival order. An empty
 * queue is what tells that no wait is running, so the queue and the timer have to change together.
 * Posting to a process goes past both the shortcuts and the queue.
 */
#include "platform/x11/X11InputEvents.h"

#include "platform/linux/ScreenSaverService.h"
#include "platform/x11/X11Log.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

namespace deze::x11 {

using namespace platform;

namespace {
// xcb hands out replies allocated with malloc, so they are released with free. A null reply is
// fine: unique_ptr doesn't call its deleter for it.
template<class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

constexpr std::uint32_t kShiftL = 0xffe1, kControlL = 0xffe3, kAltL = 0xffe9;
// Counted from the first key that had to wait, not from the latest: a key posted 900 ms into a
// wait is held for about 100 ms more.
constexpr int focusWaitLimitMs = 1000;
constexpr int focusPollMs = 20;

struct KeyName {
    std::uint16_t mac;
    std::uint32_t keysym;
};
// Printable keys are listed by their unshifted character, whose code is also its keysym; Shift is
// pressed separately by typeKey. A code without a row, such as 10, yields 0 from keysymFor and is
// not typed.
constexpr KeyName kKeys[] = {
    { 0, 'a' },
    { 1, 's' },
    { 2, 'd' },
    { 3, 'f' },
    { 4, 'h' },
    { 5, 'g' },
    { 6, 'z' },
    { 7, 'x' },
    { 8, 'c' },
    { 9, 'v' },
    { 11, 'b' },
    { 12, 'q' },
    { 13, 'w' },
    { 14, 'e' },
    { 15, 'r' },
    { 16, 'y' },
    { 17, 't' },
    { 18, '1' },
    { 19, '2' },
    { 20, '3' },
    { 21, '4' },
    { 22, '6' },
    { 23, '5' },
    { 24, '=' },
    { 25, '9' },
    { 26, '7' },
    { 27, '-' },
    { 28, '8' },
    { 29, '0' },
    { 30, ']' },
    { 31, 'o' },
    { 32, 'u' },
    { 33, '[' },
    { 34, 'i' },
    { 35, 'p' },
    { 36, 0xff0d },
    { 37, 'l' },
    { 38, 'j' },
    { 39, '\'' },
    { 40, 'k' },
    { 41, ';' },
    { 42, '\\' },
    { 43, ',' },
    { 44, '/' },
    { 45, 'n' },
    { 46, 'm' },
    { 47, '.' },
    { 48, 0xff09 },
    { 49, ' ' },
    { 50, '`' },
    { 51, 0xff08 },
    { 53, 0xff1b },
    { 96, 0xffc2 },
    { 97, 0xffc3 },
    { 98, 0xffc4 },
    { 99, 0xffc0 },
    { 100, 0xffc5 },
    { 101, 0xffc6 },
    { 103, 0xffc8 },
    { 105, 0xffca },
    { 107, 0xffcb },
    { 109, 0xffc7 },
    { 111, 0xffc9 },
    { 113, 0xffcc },
    { 115, 0xff50 },
    { 116, 0xff55 },
    { 117, 0xffff },
    { 118, 0xffc1 },
    { 119, 0xff57 },
    { 120, 0xffbf },
    { 121, 0xff56 },
    { 122, 0xffbe },
    { 123, 0xff51 },
    { 124, 0xff53 },
    { 125, 0xff54 },
    { 126, 0xff52 },
};

bool isKey(const SyntheticEvent& e)
{
    return e.type == SyntheticEvent::Type::KeyDown || e.type == SyntheticEvent::Type::KeyUp;
}
} // namespace

// Without a valid connection symbols_ stays null and xtest_ false, which typeKey checks before it
// types. The clients are held by reference and must outlive this object.
X11InputEvents::X11InputEvents(X11Clients& clients) : clients_(clients)
{
    auto& connection = clients_.connection();
    if (!connection.isValid())
        return;
    symbols_ = xcb_key_symbols_alloc(connection.xcb());
    // Owned by xcb's own cache, so it must not be freed.
    const auto* extension = xcb_get_extension_data(connection.xcb(), &xcb_test_id);
    xtest_ = extension && extension->present;
    focusPoll_.setInterval(focusPollMs);
    focusPoll_.callOnTimeout([this] {
        // Past the limit the keys are typed wherever the focus is then, rather than being lost.
        if (!focusIsOnTheWay() || waitingSince_.elapsed() >= focusWaitLimitMs)
            typeWaitingKeys();
    });
}

X11InputEvents::~X11InputEvents()
{
    if (symbols_)
        xcb_key_symbols_free(symbols_);
}

std::uint32_t X11InputEvents::keysymFor(std::uint16_t macKeyCode)
{
    for (const auto& k : kKeys)
        if (k.mac == macKeyCode)
            return k.keysym;
    return 0;
}

bool X11InputEvents::canCreateEventSource()
{
    return clients_.isValid();
}

// The flags keep their default: a caller that wants modifiers held sets them on the event before
// posting it.
std::optional<SyntheticEvent> X11InputEvents::createKeyboardEvent(std::uint16_t keyCode, bool down)
{
    if (!clients_.isValid())
        return std::nullopt;
    SyntheticEvent e;
    e.type = down ? SyntheticEvent::Type::KeyDown : SyntheticEvent::Type::KeyUp;
    e.keyCode = keyCode;
    return e;
}

std::optional<SyntheticEvent> X11InputEvents::createEvent()
{
    if (!clients_.isValid())
        return std::nullopt;
    return SyntheticEvent {};
}

std::optional<SyntheticEvent> X11InputEvents::createEventFromData(const QByteArray& data)
{
    if (!clients_.isValid())
        return std::nullopt;
    return SyntheticEvent::fromData(data);
}

// Stops at both ends instead of wrapping: with 4 desktops, a step forward from desktop 3 does
// nothing, as does a step back from 0.
void X11InputEvents::stepDesktop(bool forward)
{
    const auto state = clients_.desktopState();
    if (state.count == 0)
        return;
    if (forward && state.current + 1 < state.count)
        clients_.switchDesktop(state.current + 1);
    else if (!forward && state.current > 0)
        clients_.switchDesktop(state.current - 1);
}

void X11InputEvents::toggleShowDesktop()
{
    if (clients_.supports(Atom::NetShowingDesktop)) {
        // The window manager hides the windows and gives back what it hid.
        clients_.setShowingDesktop(!clients_.desktopState().showingDesktop);
        return;
    }
    const auto all = clients_.readAll();
    if (!all)
        return;
    constexpr std::uint32_t everyDesktop = 0xFFFFFFFF;
    const auto current = clients_.desktopState().current;
    const auto hidden = clients_.connection().atom(Atom::StateHidden);
    std::vector<ShowDesktopToggle::Window> windows;
    for (const auto& c : *all) {
        // A window that names no desktop counts as being on the current one, as does one shown on
        // all of them.
        const bool here = !c.desktop || *c.desktop == everyDesktop || *c.desktop == current;
        // Windows already minimized are passed too, marked as such, so that the toggle can tell
        // them from those still showing.
        if (here && clients_.isTaskWindow(c) && !clients_.isSheet(c))
            windows.push_back({ c.window, c.iconic || c.hasState(hidden) });
    }
    const auto press = showDesktop_.press(windows);
    for (const auto window : press.minimize)
        clients_.iconify(window);
    // Bottom to top, so the stacking comes back as it was.
    for (const auto window : press.restore)
        clients_.activate(window);
}

// True means the event is used up and must not be typed. Key shortcuts act on the press but claim
// the release as well; otherwise the focused window would get a release without its press.
bool X11InputEvents::handledAsShortcut(const SyntheticEvent& e)
{
    if (e.type == SyntheticEvent::Type::Null) {
        // A Dock-control gesture (field 55 = 30, 110 = 23) ends with phase 4; its field 129 gives
        // the direction: positive for forward in the legacy form, negative in the rebuilt one.
        if (e.integerField(55) == 30 && e.integerField(110) == 23 && e.integerField(132) == 4
            && e.doubleFields.contains(129))
            stepDesktop(e.payload.isEmpty() ? e.doubleField(129) > 0 : e.doubleField(129) < 0);
        return true; // other plain events (companions, the other phases) mean nothing here
    }
    const bool down = e.type == SyntheticEvent::Type::KeyDown;
    if ((e.flags & keys::ControlFlag) && (e.keyCode == keys::LeftArrow || e.keyCode == keys::RightArrow)) {
        if (down)
            stepDesktop(e.keyCode == keys::RightArrow);
        return true;
    }
    // With Command, Control or Option held, F11 is left to be typed as an ordinary key.
    if (e.keyCode == keys::F11
        && (e.flags & (keys::CommandFlag | keys::ControlFlag | keys::OptionFlag)) == 0) {
        if (down)
            toggleShowDesktop();
        return true;
    }
    if (e.keyCode == keys::Function)
        return true;
    // Mission Control's keys have no counterpart here; typed, they would reach the focused window.
    if (e.keyCode == keys::UpArrow && (e.flags & keys::ControlFlag) && !(e.flags & keys::CommandFlag))
        return true;
    // Control+Command+Q locks the screen.
    if (e.keyCode == 12 && (e.flags & keys::ControlFlag) && (e.flags & keys::CommandFlag)) {
        if (down)
            native::ScreenSaverService::lockScreen();
        return true;
    }
    // The notification list's key has no counterpart here; typed, it would be a bare "n".
    if (e.keyCode == keys::N && (e.flags & keys::SecondaryFnFlag))
        return true;
    if (e.keyCode == keys::F && (e.flags & keys::SecondaryFnFlag)) {
        if (down) {
            const auto active = clients_.desktopState().active;
            if (const auto client = active ? clients_.read(active) : std::nullopt)
                clients_.setFullScreen(
                    active, !client->hasState(clients_.connection().atom(Atom::StateFullscreen)));
        }
        return true;
    }
    return false;
}

// Sends nothing when no key of the current layout carries the keysym. The request is only queued
// here; typeKey flushes once after the whole chord.
void X11InputEvents::fake(std::uint8_t type, std::uint32_t keysym)
{
    auto& connection = clients_.connection();
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols_, keysym);
    if (!codes)
        return;
    if (codes[0] != XCB_NO_SYMBOL) {
        auto cookie = xcb_test_fake_input_checked(
            connection.xcb(), type, codes[0], XCB_CURRENT_TIME, connection.root(), 0, 0, 0);
        // A checked request keeps its error for the caller to collect; nobody does, so it is
        // discarded here.
        xcb_discard_reply(connection.xcb(), cookie.sequence);
    }
    std::free(codes);
}

// Command+Shift with key code 9 goes down as Control, Shift, v and comes up as v, Shift, Control.
// The modifiers to release are taken from the key-up's own flags, so it needs the same flags as
// its key-down, or a modifier stays pressed.
void X11InputEvents::typeKey(const SyntheticEvent& e)
{
    const auto keysym = keysymFor(e.keyCode);
    if (!keysym || !xtest_ || !symbols_)
        return;
    std::vector<std::uint32_t> modifiers;
    // One Control press stands for either flag or both.
    if (e.flags & (keys::CommandFlag | keys::ControlFlag))
        modifiers.push_back(kControlL);
    if (e.flags & keys::OptionFlag)
        modifiers.push_back(kAltL);
    if (e.flags & keys::ShiftFlag)
        modifiers.push_back(kShiftL);
    if (e.type == SyntheticEvent::Type::KeyDown) {
        for (auto m : modifiers)
            fake(XCB_KEY_PRESS, m);
        fake(XCB_KEY_PRESS, keysym);
    } else {
        fake(XCB_KEY_RELEASE, keysym);
        for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
            fake(XCB_KEY_RELEASE, *it);
    }
    clients_.connection().flush();
}

void X11InputEvents::post(const SyntheticEvent& event, EventTap)
{
    if (!clients_.isValid())
        return;
    // Behind keys still waiting, in their order.
    if (waiting_.empty()) {
        // Shortcuts come before the focus check, as they don't depend on which window holds the
        // keyboard.
        if (handledAsShortcut(event) || !isKey(event))
            return;
        if (!focusIsOnTheWay()) {
            typeKey(event);
            return;
        }
        qCDebug(lcX11) << "keys wait for the keyboard to reach another program's window";
        waitingSince_.start();
        focusPoll_.start();
    }
    // Shortcuts and events that aren't keys are queued too while a wait runs, and are sorted out
    // in typeWaitingKeys.
    waiting_.push_back(event);
}

// Asks the server on each call and waits for its answer. A failed query counts as settled, so keys
// are typed at once.
bool X11InputEvents::focusIsOnTheWay()
{
    auto& connection = clients_.connection();
    if (!connection.isValid() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    Reply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection.xcb(), xcb_get_input_focus(connection.xcb()), nullptr),
        &std::free);
    if (!reply)
        return false;
    // Between our window going and the window manager focusing the next one, the server gives the
    // keyboard to the root or to nothing.
    if (reply->focus == XCB_NONE || reply->focus == XCB_INPUT_FOCUS_POINTER_ROOT
        || reply->focus == connection.root())
        return true;
    const auto windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.begin(), windows.end(), [&](const QWindow* window) {
        // The handle is tested first because winId() would create a native window for a QWindow
        // that has none yet.
        return window->handle() && window->isVisible() && window->winId() == reply->focus;
    });
}

void X11InputEvents::typeWaitingKeys()
{
    focusPoll_.stop();
    qCDebug(lcX11) << "typing" << waiting_.size() << "waiting key events after"
                   << waitingSince_.elapsed() << "ms";
    // Emptied before anything is sent, so the next post checks the focus afresh.
    const auto events = std::exchange(waiting_, {});
    for (const auto& event : events)
        if (!handledAsShortcut(event) && isKey(event))
            typeKey(event);
}

// True means the active window belongs to the process and the event went to typeKey. Shortcuts
// aren't looked at, so Control+Left is typed here instead of switching the desktop.
bool X11InputEvents::postToPid(const SyntheticEvent& event, std::int32_t pid)
{
    if (!clients_.isValid() || !isKey(event))
        return false;
    const auto active = clients_.desktopState().active;
    const auto client = active ? clients_.read(active) : std::nullopt;
    if (!client || client->pid != pid)
        return false;
    typeKey(event);
    return true;
}

QPointF X11InputEvents::pointerPosition()
{
    return pointerState().position;
}

MouseButtons X11InputEvents::pressedMouseButtons()
{
    return pointerState().buttons;
}

// Position and buttons come from one reply and so belong to the same moment; calling
// pointerPosition and pressedMouseButtons in turn makes two queries. A failed query gives the
// default state.
platform::InputEvents::PointerState X11InputEvents::pointerState()
{
    auto& connection = clients_.connection();
    if (!connection.isValid())
        return {};
    Reply<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(
            connection.xcb(), xcb_query_pointer(connection.xcb(), connection.root()), nullptr),
        &std::free);
    if (!reply)
        return {};
    return { { reply->root_x * clients_.scale(), reply->root_y * clients_.scale() },
        mouseButtonsOfMask(reply->mask) };
}

// X numbers the middle button 2 and the right one 3, while the result has right as 2 and middle as
// 4. Left and right together give 1 | 2 = 3; buttons 4 and 5 share the middle button's bit.
MouseButtons mouseButtonsOfMask(std::uint16_t mask)
{
    MouseButtons buttons = 0;
    if (mask & XCB_BUTTON_MASK_1)
        buttons |= 1;
    if (mask & XCB_BUTTON_MASK_3)
        buttons |= 2;
    if (mask & (XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_4 | XCB_BUTTON_MASK_5))
        buttons |= 4;
    return buttons;
}

} // namespace deze::x11
