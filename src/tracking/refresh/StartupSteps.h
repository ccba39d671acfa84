#pragma once

#include "platform/Clock.h"

#include <QString>

#include <array>
#include <optional>

namespace deze::tracking {

// The steps a start takes to the bar's first window list, each with when it was asked for and
// when it was done. Each change goes to the debug log, so that a start that never lists its
// windows shows which step was asked for and never came; the window-list watchdog puts the
// whole table in its warning.
class StartupSteps {
public:
    enum class Step {
        // The model's observers and the start-up refresh task (the workspaces' start).
        modelObservers,
        startupRefresh,
        // The first refresh that reached its end, and the first that published windows.
        firstFullRefresh,
        firstWindowsListed,
        // The first background reads of the applications' windows, asked and delivered.
        windowAnswers,
    };
    static constexpr std::size_t stepCount = 5;

    explicit StartupSteps(const platform::Clock& clock);

    // The first request and the first completion count; later ones change nothing.
    void requested(Step step);
    void completed(Step step);
    bool isCompleted(Step step) const { return times_[index(step)].completed.has_value(); }
    // "model observers asked 0.143 s, done 0.143 s; start-up refresh asked 0.143 s, not done;
    // first windows listed not yet; …", in seconds since the window tracking was made.
    QString describe() const;

private:
    struct Times {
        std::optional<platform::MonotonicTime> requested;
        std::optional<platform::MonotonicTime> completed;
    };
    static std::size_t index(Step step) { return static_cast<std::size_t>(step); }
    static QString name(Step step);
    QString secondsAt(platform::MonotonicTime time) const;

    const platform::Clock& clock_;
    platform::MonotonicTime made_;
    std::array<Times, stepCount> times_ {};
};

} // namespace deze::tracking
