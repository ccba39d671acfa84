#pragma once

#include "platform/HotKeys.h"
#include "platform/Scheduler.h"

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
// swallow the key. A grab another client holds (BadAccess) fails the registration.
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

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // The X keysym of a Qt key, or nothing for keys we don't map.
    static std::optional<unsigned> keysymOf(int qtKey);
    // X modifier mask of Qt modifiers (Shift, Control, Alt = Mod1, Super = Mod4).
    static unsigned modifierMaskOf(Qt::KeyboardModifiers modifiers);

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
    unsigned numLockMask();

    platform::Scheduler& scheduler_;
    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    _XCBKeySymbols* symbols_ = nullptr;
    std::optional<unsigned> numLockMask_;
    std::map<platform::HotKeyId, Grab> grabs_;
    platform::HotKeyId next_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace deze::x11
