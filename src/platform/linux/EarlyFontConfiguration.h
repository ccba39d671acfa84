#pragma once

#include <thread>

namespace deze::native {

// Loads the font configuration (fontconfig's files and the caches of every font folder, about
// 10 ms) on a thread of its own while Qt and the platform start: the first font the bar asks for
// then finds it loaded instead of reading it on the main thread before the bar can show.
// Made before the first window, once the process's allocator is set up.
class EarlyFontConfiguration {
public:
    EarlyFontConfiguration();
    EarlyFontConfiguration(const EarlyFontConfiguration&) = delete;
    EarlyFontConfiguration& operator=(const EarlyFontConfiguration&) = delete;

private:
    std::jthread loader_;
};

} // namespace deze::native
