#pragma once

#include "shell/Requests.h"

namespace deze::test {

// Requests that only count what was asked.
class CountedRequests final : public shell::Requests {
public:
    void quit() override { ++quits; }

    int quits = 0;
};

} // namespace deze::test
