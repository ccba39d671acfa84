#pragma once

#include "platform/Platform.h"

#include <memory>

namespace deze::native {

// The real backends of this machine, owned in one place; platform() hands them out.
class NativePlatform {
public:
    NativePlatform();
    ~NativePlatform();
    NativePlatform(const NativePlatform&) = delete;
    NativePlatform& operator=(const NativePlatform&) = delete;

    platform::Platform& platform() { return *platform_; }

private:
    // Every backend object, in the order they need each other.
    struct Backends;
    std::unique_ptr<Backends> backends_;
    std::unique_ptr<platform::Platform> platform_;
};

} // namespace deze::native
