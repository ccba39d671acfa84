#pragma once

#include "platform/SessionActions.h"

#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace deze::sim {

// Records every request; an action in `missing` finds no service, one in `answers` gets that
// answer. With `answerLater` the answers wait for `answerAll`, as a slow service's would.
class SimSessionActions final : public platform::SessionActions {
public:
    struct Request {
        platform::SessionAction action;
        bool confirm;
        friend bool operator==(const Request&, const Request&) = default;
    };

    void request(platform::SessionAction action, bool confirm, Answer answered) override
    {
        auto outcome = platform::SessionRequestOutcome::NoService;
        if (!missing.contains(action)) {
            requests.push_back({ action, confirm });
            const auto found = answers.find(action);
            outcome = found == answers.end() ? platform::SessionRequestOutcome::Taken : found->second;
        }
        if (answerLater) {
            unanswered.push_back([answered = std::move(answered), outcome] { answered(outcome); });
            return;
        }
        answered(outcome);
    }
    void answerAll()
    {
        for (auto& answer : std::exchange(unanswered, {}))
            answer();
    }

    std::vector<Request> requests;
    std::set<platform::SessionAction> missing;
    std::map<platform::SessionAction, platform::SessionRequestOutcome> answers;
    bool answerLater = false;
    std::vector<std::function<void()>> unanswered;
};

} // namespace deze::sim
