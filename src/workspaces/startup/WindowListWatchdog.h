#pragma once

#include "platform/Clock.h"
#include "platform/Scheduler.h"

#include <QMetaObject>
#include <QSet>

#include <cstdint>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}
namespace deze::tracking {
class Tracking;
}

namespace deze::workspaces {

// Keeps the bar's core promise, that the windows the window manager lists are shown. While the
// bar is shown with an empty task list it looks at the window manager's list every
// `watchSeconds`; a normal window of another program that is there at two looks in a row has
// gone unlisted for a whole wait, and a full refresh that reads every application at once runs.
// When that refresh lists windows (so a refresh that should have run was lost on the way) a
// warning with the state of the start-up steps goes to the log. A look that finds no window, or
// a refresh that still lists nothing (every window blacklisted, say), is no fault: the looks
// then come less often, up to one a minute. Nothing runs while the list has tasks or the bar is
// hidden, so a bar at rest with its windows pays nothing. Main thread only.
class WindowListWatchdog {
public:
    static constexpr double watchSeconds = 5.0;
    static constexpr double longestWaitSeconds = 60.0;

    WindowListWatchdog(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking);
    ~WindowListWatchdog();
    WindowListWatchdog(const WindowListWatchdog&) = delete;
    WindowListWatchdog& operator=(const WindowListWatchdog&) = delete;

    void start();
    void stop();
    // The warnings given so far (a lost refresh each).
    int warnings() const { return warnings_; }

private:
    // Something the model publishes changed: the look is armed, kept or dropped.
    void update();
    // The bar is shown, with an empty list it could fill (not paused, not on a full-screen
    // workspace, not held by a drag or a resize).
    bool watching() const;
    void lookIn(double seconds);
    // The window numbers of the normal windows of other programs' regular applications.
    QSet<std::uint32_t> openNormalWindows() const;
    void look();

    AppModel& model_;
    platform::Platform& platform_;
    tracking::Tracking& tracking_;
    QMetaObject::Connection changes_;
    platform::ScopedTimer timer_;
    double waitSeconds_ = watchSeconds;
    // The normal windows open at the last look, while the list was empty.
    QSet<std::uint32_t> suspects_;
    int warnings_ = 0;
};

} // namespace deze::workspaces
