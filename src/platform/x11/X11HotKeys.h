#pragma once

#include "platform/HotKeys.h"
#include "platform/Scheduler.h"
#include "platform/x11/X11ModifierState.h"

#include <QAbstractNativeEventFilter>

#include <map>
#include <memory>
#include <optional>
#include <vector>

struct xcb_connection_t;
struct _XCBKeySymbols;

namespace deze::x11 {

// Global hot keys as passive key grabs on the root window, on Qt's own xcb connection. Each
// combination is grabbed four times, with and without CapsLock and NumLock, so the locks don't
// swallow the key. A grab another client holds (BadAccess) fails the registration. The keyboard
// grab for the switcher is an active grab on the root window on the same connection, so a
// Control+Tab pressed under it still reaches its hot key here; the modifiers come from XKB.
class X11HotKeys final : public platform::HotKeys, public QAbstractNativeEventFilter {
public:
    // Without an X11 application (no display, another platform plugin) every registration answers
    // NotAvailable.
    explicit X11HotKeys(platform::Scheduler& scheduler);
    ~X11HotKeys() override;
    X11HotKeys(const X11HotKeys&) = delete;
    X11HotKeys& operator=(const X11HotKeys&) = delete;

    std::expected<platform::HotKeyId, platform::HotKeyError> registerHotKey(
        const platform::KeyCombination& combination, std::function<void()> pressed) override;
    void unregisterHotKey(platform::HotKeyId id) override;
    bool grabKeyboard(std::function<void(const platform::GrabbedKey&)> pressed) override;
    void releaseKeyboard() override;
    std::uint64_t modifierFlags() override { return modifiers_.flags(); }
    void watchModifiers(std::function<void(std::uint64_t flags)> changed) override
    {
        modifiers_.watch(std::move(changed));
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // The X keysym of a Qt key, or nothing for keys we don't map.
    static std::optional<unsigned> keysymOf(int qtKey);
    // X modifier mask of Qt modifiers (Shift, Control, Alt = Mod1, Super = Mod4).
    static unsigned modifierMaskOf(Qt::KeyboardModifiers modifiers);
    // The key code (InputEvents.h `keys`) of a key the grab hands on, or nothing.
    static std::optional<std::uint16_t> grabbedKeyCodeOf(unsigned keysym);

private:
    struct Grab {
        platform::KeyCombination combination;
        std::vector<std::uint8_t> keycodes;
        unsigned modifiers = 0;
        std::function<void()> pressed;
    };
    std::expected<void, platform::HotKeyError> grab(
        const std::vector<std::uint8_t>& keycodes, unsigned modifiers);
    void ungrab(const std::vector<std::uint8_t>& keycodes, unsigned modifiers);
    std::vector<unsigned> lockVariants() const;
    bool deliverGrabbed(const void* press);
    unsigned numLockMask();

    platform::Scheduler& scheduler_;
    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    _XCBKeySymbols* symbols_ = nullptr;
    std::optional<unsigned> numLockMask_;
    std::map<platform::HotKeyId, Grab> grabs_;
    platform::HotKeyId next_ = 1;
    std::function<void(const platform::GrabbedKey&)> grabbed_;
    X11ModifierState modifiers_ { scheduler_ };
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace deze::x11
