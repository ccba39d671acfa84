#pragma once

#include "model/StateTypes.h"
#include "platform/Scheduler.h"

#include <QList>

namespace deze::workspaces {

class WindowOperations;

// Restarting the file manager where the program would otherwise quit it: ask its processes to
// quit, force them only when they do not end in time, forget what was known of them, and open it
// again in the background. One restart at a time.
class FinderRestart {
public:
    explicit FinderRestart(WindowOperations& ops) : ops_(ops) { }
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

    WindowOperations& ops_;
    bool running_ = false;
    QList<qint32> old_;
    platform::TimerHandle poll_;
};

} // namespace deze::workspaces
