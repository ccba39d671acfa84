/*
 * Registers combinations under rising ids and turns simulated presses into callbacks posted to the
 * scheduler. A keyboard grab and a modifier watcher stand beside the registrations, one callback
 * each; a grab does not hold back the press of a registered combination.
 */
#include "platform/sim/SimHotKeys.h"

#include "platform/sim/SimLog.h"

#include <algorithm>

namespace deze::sim {

using platform::HotKeyError;

std::expected<platform::HotKeyId, HotKeyError> SimHotKeys::registerHotKey(
    const platform::KeyCombination& combination, std::function<void()> pressed)
{
    auto fail = [&](HotKeyError error) -> std::expected<platform::HotKeyId, HotKeyError> {
        qCWarning(lcSim).noquote() << "hot key" << platform::describe(combination)
                                   << "not registered:" << platform::message(error);
        return std::unexpected(error);
    };
    // The first reason that applies is reported: a combination that is both refused and registered
    // here answers AlreadyTaken.
    if (!available_)
        return fail(HotKeyError::NotAvailable);
    if (combination.key == 0 || combination.key == Qt::Key_unknown)
        return fail(HotKeyError::UnknownKey);
    if (std::ranges::find(refused_, combination) != refused_.end())
        return fail(HotKeyError::AlreadyTaken);
    if (isRegistered(combination))
        return fail(HotKeyError::AlreadyRegistered);
    // Ids are not reused: once 2 is unregistered the next is 3, so a press still queued for 2
    // cannot reach a newer registration.
    const auto id = next_++;
    entries_.emplace(id, Entry { combination, std::move(pressed) });
    return id;
}

void SimHotKeys::unregisterHotKey(platform::HotKeyId id)
{
    entries_.erase(id);
}

bool SimHotKeys::press(const platform::KeyCombination& combination)
{
    for (const auto& [id, entry] : entries_) {
        if (entry.combination != combination)
            continue;
        const auto registration = id;
        scheduler_.post([this, registration] {
            // Unregistered between the press and its delivery: the press is dropped.
            if (auto it = entries_.find(registration); it != entries_.end() && it->second.pressed)
                it->second.pressed();
        });
        // registerHotKey keeps combinations unique, so the first match is the only one.
        return true;
    }
    return false;
}

bool SimHotKeys::isRegistered(const platform::KeyCombination& combination) const
{
    return std::ranges::any_of(entries_, [&](const auto& e) { return e.second.combination == combination; });
}

std::vector<platform::KeyCombination> SimHotKeys::registered() const
{
    std::vector<platform::KeyCombination> list;
    for (const auto& [id, entry] : entries_)
        list.push_back(entry.combination);
    return list;
}

bool SimHotKeys::grabKeyboard(std::function<void(const platform::GrabbedKey&)> pressed)
{
    if (grabFails || !available_)
        return false;
    // A second grab replaces the first callback instead of failing.
    grab_ = std::move(pressed);
    return true;
}

bool SimHotKeys::pressGrabbed(std::uint16_t keyCode, std::uint64_t flags)
{
    if (!grab_)
        return false;
    // The grab is looked up on delivery: a release in between drops the key, and a new grab in
    // between receives it.
    scheduler_.post([this, key = platform::GrabbedKey { keyCode, flags }] {
        if (grab_)
            grab_(key);
    });
    return true;
}

void SimHotKeys::setModifierFlags(std::uint64_t flags)
{
    // modifierFlags answers the new value at once. The watcher gets the flags of its own change,
    // even if they have changed again since.
    flags_ = flags;
    scheduler_.post([this, flags] {
        if (watcher_)
            watcher_(flags);
    });
}

} // namespace deze::sim
