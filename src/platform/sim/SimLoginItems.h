/*
 * Keeps a single registered flag that the two calls set and clear, and that isRegistered reads
 * back.
 */
#pragma once

#include "platform/LoginItems.h"

#include <optional>

namespace deze::sim {

// The login item in memory. A test can make the next calls fail.
class SimLoginItems final : public platform::LoginItems {
public:
    std::expected<void, platform::LoginItemError> registerProgram() override
    {
        // Counted before the failure check, so a refused attempt counts too; the flag then keeps
        // its old value.
        ++registerCalls;
        if (failure)
            return std::unexpected(*failure);
        registered_ = true;
        return {};
    }
    std::expected<void, platform::LoginItemError> unregisterProgram() override
    {
        ++unregisterCalls;
        if (failure)
            return std::unexpected(*failure);
        registered_ = false;
        return {};
    }
    bool isRegistered() const override { return registered_; }

    // Sets the state directly, without counting a call or looking at failure.
    void setRegistered(bool registered) { registered_ = registered; }
    // Stays in force for both calls until it is reset.
    std::optional<platform::LoginItemError> failure;
    int registerCalls = 0;
    int unregisterCalls = 0;

private:
    bool registered_ = false;
};

} // namespace deze::sim
