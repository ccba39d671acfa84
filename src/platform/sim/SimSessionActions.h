#pragma once

#include "platform/SessionActions.h"

#include <set>
#include <vector>

namespace deze::sim {

// Records every request; an action in `missing` finds no service.
class SimSessionActions final : public platform::SessionActions {
public:
    struct Request {
        platform::SessionAction action;
        bool confirm;
        friend bool operator==(const Request&, const Request&) = default;
    };

    bool request(platform::SessionAction action, bool confirm) override
    {
        if (missing.contains(action))
            return false;
        requests.push_back({ action, confirm });
        return true;
    }

    std::vector<Request> requests;
    std::set<platform::SessionAction> missing;
};

} // namespace deze::sim
