#pragma once

#include "shell/TaskbarDialogs.h"

#include <deque>
#include <functional>
#include <vector>

namespace deze::test {

// Dialog runs that never block: each takes the next queued code, after the actions queued with
// it ran as the user's doing while it was open (picks in its lists, say); unanswered runs end
// with 0. Each run is recorded.
class ScriptedDialogs final : public shell::TaskbarDialogs {
public:
    struct Shown {
        QString identifier;
        double positionFraction = 0.5;
    };

    void answerDialog(int code, std::function<void()> userActions = {})
    {
        answers_.push_back({ code, std::move(userActions) });
    }

    int presentTaskbarDialog(QDialog&, const QString& identifier, double positionFraction = 0.5) override
    {
        shown.push_back({ identifier, positionFraction });
        if (answers_.empty())
            return 0;
        auto [code, actions] = std::move(answers_.front());
        answers_.pop_front();
        if (actions)
            actions();
        return code;
    }

    std::size_t pendingAnswers() const { return answers_.size(); }

    std::vector<Shown> shown;

private:
    std::deque<std::pair<int, std::function<void()>>> answers_;
};

} // namespace deze::test
