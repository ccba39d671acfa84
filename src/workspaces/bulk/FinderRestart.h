#pragma once

#include "model/StateTypes.h"
#include "platform/Scheduler.h"
#include "workspaces/timers/Deferred.h"

#include <QList>

#include <memory>

namespace deze {
class AppModel;
}
namespace deze::platform {
class Workspace;
}
namespace deze::tracking {
class Tracking;
}

namespace deze::workspaces {

class ModelStartup;

// Restarting the file manager where the program would otherwise quit it: ask its processes to
// quit, force them only when they do not end in time, forget what was known of them, and open it
// again in the background. One restart at a time.
class FinderRestart {
public:
    FinderRestart(AppModel& model, platform::Workspace& workspace, platform::Scheduler& scheduler,
        tracking::Tracking& tracking, ModelStartup& startup)
        : model_(model), workspace_(workspace), tracking_(tracking), startup_(startup), deferred_(scheduler)
    { }
    ~FinderRestart();

    static inline const QString finderID = QStringLiteral("com.apple.finder");
    // Asked politely first; file operations in progress get this long to finish.
    static constexpr double politeQuitSeconds = 5.0;
    static constexpr double exitWaitSeconds = 5.0;
    static constexpr double pollSeconds = 0.1;

    void restartFinder();
    bool isRestarting() const { return running_; }
    // The model's teardown: the restart stops at its next step, quietly.
    void cancel();

private:
    enum class Phase { Polite, Forced };
    void awaitFinderRestart(Phase phase, double waited);
    bool oldProcessesEnded() const;
    void cleanUpAndRelaunch();
    void end();
    // A failure the user should hear of, as a runtime issue.
    void recordRuntimeIssue(const QString& title, const QString& detail);

    AppModel& model_;
    platform::Workspace& workspace_;
    tracking::Tracking& tracking_;
    ModelStartup& startup_;
    Deferred deferred_;
    // The relaunch's answer may come after this is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool running_ = false;
    QList<qint32> old_;
    platform::TimerHandle poll_;
};

} // namespace deze::workspaces
