#pragma once

#include "platform/HotKeys.h"
#include "platform/Scheduler.h"

#include <map>
#include <vector>

namespace deze::sim {

// Hot keys that tests press. A combination can be marked as held by another program, or the
// whole desktop as without hot keys.
class SimHotKeys final : public platform::HotKeys {
public:
    explicit SimHotKeys(platform::Scheduler& scheduler) : scheduler_(scheduler) { }

    std::expected<platform::HotKeyId, platform::HotKeyError> registerHotKey(
        const platform::KeyCombination& combination, std::function<void()> pressed) override;
    void unregisterHotKey(platform::HotKeyId id) override;
    bool grabKeyboard(std::function<void(const platform::GrabbedKey&)> pressed) override;
    void releaseKeyboard() override { grab_ = nullptr; }
    std::uint64_t modifierFlags() override { return flags_; }
    void watchModifiers(std::function<void(std::uint64_t flags)> changed) override
    {
        watcher_ = std::move(changed);
    }

    // Another program holds the combination: registering it fails with AlreadyTaken.
    void refuse(const platform::KeyCombination& combination) { refused_.push_back(combination); }
    void setAvailable(bool available) { available_ = available; }

    // Presses the combination; the callback runs on the next turn of the (manual) clock. Answers
    // whether a registration took the press.
    bool press(const platform::KeyCombination& combination);
    bool isRegistered(const platform::KeyCombination& combination) const;
    std::vector<platform::KeyCombination> registered() const;

    // The keyboard: whether it is grabbed, a key pressed while it is (delivered on the next turn;
    // false when nothing holds the grab), and the modifiers held (the watcher hears the change on
    // the next turn).
    bool keyboardGrabbed() const { return static_cast<bool>(grab_); }
    bool grabFails = false;
    bool pressGrabbed(std::uint16_t keyCode, std::uint64_t flags = 0);
    void setModifierFlags(std::uint64_t flags);

private:
    struct Entry {
        platform::KeyCombination combination;
        std::function<void()> pressed;
    };
    platform::Scheduler& scheduler_;
    std::map<platform::HotKeyId, Entry> entries_;
    std::vector<platform::KeyCombination> refused_;
    platform::HotKeyId next_ = 1;
    bool available_ = true;
    std::function<void(const platform::GrabbedKey&)> grab_;
    std::function<void(std::uint64_t)> watcher_;
    std::uint64_t flags_ = 0;
};

} // namespace deze::sim
