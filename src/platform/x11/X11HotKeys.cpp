/*
 * Registers global hot keys as passive key grabs on the root window, and can take the whole
 * keyboard for a while. Both use Qt's own X connection, so the key presses arrive in
 * nativeEventFilter among Qt's events. A keyboard grab gets the first look at a press through
 * deliverGrabbed; what it declines is compared with the registered combinations. Callbacks are
 * posted to the scheduler and check again, when they run, that the object and the registration or
 * grab still exist. Without an X connection connection_ stays null, and registering or grabbing
 * fails.
 */
#include "platform/x11/X11HotKeys.h"

#include "platform/InputEvents.h"
#include "platform/x11/X11Log.h"

#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <algorithm>
#include <cstdlib>

namespace deze::x11 {

using platform::HotKeyError;

namespace {
constexpr unsigned keysymNumLock = 0xff7f;
constexpr std::uint8_t badAccess = 10;
// The bits a combination ignores: locks, and the pointer buttons that also show in the state.
constexpr unsigned relevantModifiers
    = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
} // namespace

X11HotKeys::X11HotKeys(platform::Scheduler& scheduler) : scheduler_(scheduler)
{
    auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!app || !app->connection())
        return;
    connection_ = app->connection();
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    if (!screens.rem) {
        connection_ = nullptr;
        return;
    }
    root_ = screens.data->root;
    symbols_ = xcb_key_symbols_alloc(connection_);
    // Installed last, so the filter runs only for an object whose connection, root window and
    // symbol table are set.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

// The connection belongs to Qt and stays open, so the server would keep the grabs if they were not
// given back here. The symbol table goes last.
X11HotKeys::~X11HotKeys()
{
    *alive_ = false;
    if (!connection_)
        return;
    if (grabbed_)
        xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
    if (auto* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
    for (const auto& [id, g] : grabs_)
        ungrab(g.keycodes, g.modifiers);
    xcb_flush(connection_);
    xcb_key_symbols_free(symbols_);
}

// Gives the keysym of the unshifted key, since Shift travels in the modifier mask: Key_C becomes
// 'a' + 2 = 'c', and Key_F5 becomes 0xffbe + 4 = 0xffc2. Keys outside the list cannot be hot keys.
std::optional<unsigned> X11HotKeys::keysymOf(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<unsigned>('a' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<unsigned>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 0xffbeu + static_cast<unsigned>(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Escape:
        return 0xff1bu;
    case Qt::Key_Tab:
    // Qt reports Tab with Shift as Backtab; both are the same physical key.
    case Qt::Key_Backtab:
        return 0xff09u;
    case Qt::Key_Space:
        return 0x20u;
    case Qt::Key_Return:
        return 0xff0du;
    case Qt::Key_Backspace:
        return 0xff08u;
    case Qt::Key_Delete:
        return 0xffffu;
    case Qt::Key_Left:
        return 0xff51u;
    case Qt::Key_Up:
        return 0xff52u;
    case Qt::Key_Right:
        return 0xff53u;
    case Qt::Key_Down:
        return 0xff54u;
    default:
        return std::nullopt;
    }
}

unsigned X11HotKeys::modifierMaskOf(Qt::KeyboardModifiers modifiers)
{
    unsigned mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & Qt::AltModifier)
        mask |= XCB_MOD_MASK_1;
    if (modifiers & Qt::MetaModifier)
        mask |= XCB_MOD_MASK_4;
    return mask;
}

// Looks up the modifier once and keeps it, so that ungrab later names the same lock variants that
// grab used. If the mapping or NumLock's keycode cannot be had, Mod2 stands.
unsigned X11HotKeys::numLockMask()
{
    if (numLockMask_)
        return *numLockMask_;
    // The modifier that NumLock's key is mapped to; Mod2 on nearly every keyboard.
    unsigned mask = XCB_MOD_MASK_2;
    xcb_keycode_t* numLockCodes = xcb_key_symbols_get_keycode(symbols_, keysymNumLock);
    auto* reply = xcb_get_modifier_mapping_reply(connection_, xcb_get_modifier_mapping(connection_), nullptr);
    if (reply && numLockCodes) {
        const xcb_keycode_t* map = xcb_get_modifier_mapping_keycodes(reply);
        const int perModifier = reply->keycodes_per_modifier;
        // The map holds eight rows of perModifier keycodes, in the order Shift, Lock, Control,
        // Mod1 to Mod5. With four per row, a NumLock code at index 17 is in row 4, which gives 1
        // << 4, the bit of Mod2. A code of 0 is an unused slot.
        for (int modifier = 0; modifier < 8; ++modifier) {
            for (int i = 0; i < perModifier; ++i) {
                const xcb_keycode_t code = map[modifier * perModifier + i];
                for (const xcb_keycode_t* n = numLockCodes; code && *n; ++n) {
                    if (*n == code)
                        mask = 1u << modifier;
                }
            }
        }
    }
    std::free(reply);
    std::free(numLockCodes);
    numLockMask_ = mask;
    return mask;
}

// numLockMask must have run before, as the cached value is read without a test. A passive grab
// matches the modifier state exactly, so a combination needs one grab for each state of CapsLock
// and NumLock.
std::vector<unsigned> X11HotKeys::lockVariants() const
{
    const unsigned numLock = *numLockMask_;
    return { 0, XCB_MOD_MASK_LOCK, numLock, XCB_MOD_MASK_LOCK | numLock };
}

// All or nothing: two keycodes make eight grabs, and if the sixth is refused the five before it
// are undone. The caller never has a hot key that works only with some lock states.
std::expected<void, HotKeyError> X11HotKeys::grab(
    const std::vector<std::uint8_t>& keycodes, unsigned modifiers)
{
    std::vector<std::pair<std::uint8_t, unsigned>> done;
    for (const std::uint8_t code : keycodes) {
        for (const unsigned variant : lockVariants()) {
            // With owner_events 0 the presses are reported on root_, which nativeEventFilter
            // relies on to tell them from Qt's ordinary key events.
            const auto cookie
                = xcb_grab_key_checked(connection_, 0, root_, static_cast<std::uint16_t>(modifiers | variant),
                    code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            // Waits for the server's verdict on this one grab. BadAccess means another client
            // already holds the combination; other errors are reported as an unknown key.
            if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
                const bool taken = error->error_code == badAccess;
                std::free(error);
                for (const auto& [c, m] : done)
                    xcb_ungrab_key(connection_, c, root_, static_cast<std::uint16_t>(m));
                xcb_flush(connection_);
                return std::unexpected(taken ? HotKeyError::AlreadyTaken : HotKeyError::UnknownKey);
            }
            done.emplace_back(code, modifiers | variant);
        }
    }
    return {};
}

void X11HotKeys::ungrab(const std::vector<std::uint8_t>& keycodes, unsigned modifiers)
{
    for (const std::uint8_t code : keycodes) {
        for (const unsigned variant : lockVariants())
            xcb_ungrab_key(connection_, code, root_, static_cast<std::uint16_t>(modifiers | variant));
    }
}

std::expected<platform::HotKeyId, HotKeyError> X11HotKeys::registerHotKey(
    const platform::KeyCombination& combination, std::function<void()> pressed)
{
    auto fail = [&](HotKeyError error) -> std::expected<platform::HotKeyId, HotKeyError> {
        qCWarning(lcX11).noquote() << "hot key" << platform::describe(combination)
                                   << "not registered:" << platform::message(error);
        return std::unexpected(error);
    };
    if (!connection_)
        return fail(HotKeyError::NotAvailable);
    // The server would not object here: it refuses only grabs held by other clients, and a second
    // grab by the same one succeeds.
    if (std::ranges::any_of(grabs_, [&](const auto& g) { return g.second.combination == combination; }))
        return fail(HotKeyError::AlreadyRegistered);
    const auto keysym = keysymOf(combination.key);
    if (!keysym)
        return fail(HotKeyError::UnknownKey);
    std::vector<std::uint8_t> keycodes;
    if (xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols_, *keysym)) {
        // A symbol can sit on several keys, and each of them should trigger. The list ends with 0
        // and may name a keycode twice.
        for (const xcb_keycode_t* c = codes; *c; ++c) {
            if (std::ranges::find(keycodes, *c) == keycodes.end())
                keycodes.push_back(*c);
        }
        std::free(codes);
    }
    if (keycodes.empty())
        return fail(HotKeyError::UnknownKey);
    // Fills the cache that lockVariants reads, so it has to come before grab.
    numLockMask();
    const unsigned modifiers = modifierMaskOf(combination.modifiers);
    if (auto ok = grab(keycodes, modifiers); !ok)
        return fail(ok.error());
    xcb_flush(connection_);
    const auto id = next_++;
    grabs_.emplace(id, Grab { combination, std::move(keycodes), modifiers, std::move(pressed) });
    return id;
}

// Unknown ids are ignored. The entry is erased last because ungrab still needs its keycodes and
// modifiers.
void X11HotKeys::unregisterHotKey(platform::HotKeyId id)
{
    auto it = grabs_.find(id);
    if (it == grabs_.end())
        return;
    ungrab(it->second.keycodes, it->second.modifiers);
    xcb_flush(connection_);
    grabs_.erase(it);
}

// The keys a keyboard grab passes to its handler; for others deliverGrabbed declines, and they go
// on to the hot keys and then to Qt.
std::optional<std::uint16_t> X11HotKeys::grabbedKeyCodeOf(unsigned keysym)
{
    namespace keys = platform::keys;
    switch (keysym) {
    case 0xff0du: // Return
        return keys::Return;
    case 0x20u: // space
        return keys::Space;
    case 0xff8du: // KP_Enter
        return keys::KeypadEnter;
    case 0xff09u: // Tab
    case 0xfe20u: // ISO_Left_Tab
        return keys::Tab;
    case 0xff1bu: // Escape
        return keys::Escape;
    case 0xff52u: // Up
        return keys::UpArrow;
    case 0xff54u: // Down
        return keys::DownArrow;
    default:
        return std::nullopt;
    }
}

bool X11HotKeys::grabKeyboard(std::function<void(const platform::GrabbedKey&)> pressed)
{
    if (!connection_)
        return false;
    // On Qt's connection: while a passive grab of ours holds the keyboard (the Control+Tab that
    // opened the switcher) the same client may take it over; another client's would refuse us.
    auto* reply = xcb_grab_keyboard_reply(connection_,
        xcb_grab_keyboard(connection_, 0, root_, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
        nullptr);
    const bool taken = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    if (!taken)
        qCWarning(lcX11) << "keyboard not grabbed: status" << (reply ? int(reply->status) : -1);
    std::free(reply);
    // A non-empty grabbed_ also marks the grab as held, so it is set only on success. A refused
    // attempt leaves it as it was.
    if (taken)
        grabbed_ = std::move(pressed);
    return taken;
}

void X11HotKeys::releaseKeyboard()
{
    if (!connection_ || !grabbed_)
        return;
    grabbed_ = nullptr;
    xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
    xcb_flush(connection_);
}

bool X11HotKeys::deliverGrabbed(const void* message)
{
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    // Column 0 is the symbol without Shift, so Shift+Tab is still found as Tab; the Shift itself
    // is reported in the flags.
    const auto code = grabbedKeyCodeOf(xcb_key_symbols_get_keysym(symbols_, press->detail, 0));
    if (!code)
        return false;
    const std::uint64_t flags = X11ModifierState::flagsOf(press->state);
    // Control+Tab and Control+Shift+Tab stay the hot keys' (one step limit for both ways in).
    if (*code == platform::keys::Tab && (flags & platform::keys::ControlFlag))
        return false;
    // grabbed_ is tested again when the task runs, so a press still queued when releaseKeyboard is
    // called reaches no handler.
    scheduler_.post([this, alive = std::weak_ptr<bool>(alive_), key = platform::GrabbedKey { *code, flags }] {
        if (!alive.expired() && grabbed_)
            grabbed_(key);
    });
    return true;
}

// Returning true keeps the event from Qt. That happens only for a press the keyboard grab took or
// one that matches a hot key.
bool X11HotKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || (grabs_.empty() && !grabbed_))
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client, so it is masked off before the type is
    // compared.
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
        return false;
    const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
    if (press->event != root_)
        return false;
    if (grabbed_ && deliverGrabbed(press))
        return true;
    // Control with CapsLock and NumLock (on Mod2) gives 4 + 2 + 16 = 22; the mask leaves 4, which
    // equals the stored modifiers of a Control combination. Without it the lock variants that were
    // grabbed would arrive but match nothing.
    const unsigned state = press->state & relevantModifiers;
    for (const auto& [id, g] : grabs_) {
        if (g.modifiers != state || std::ranges::find(g.keycodes, press->detail) == g.keycodes.end())
            continue;
        const auto registration = id;
        // Deliver on a later turn, never inside Qt's event processing.
        scheduler_.post([this, alive = std::weak_ptr<bool>(alive_), registration] {
            if (alive.expired())
                return;
            // Looked up by id because the hot key may have been unregistered since the press.
            if (auto found = grabs_.find(registration); found != grabs_.end() && found->second.pressed)
                found->second.pressed();
        });
        return true;
    }
    return false;
}

} // namespace deze::x11
