#pragma once

#include <QString>
#include <QThreadPool>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace deze {

// Priorities of background work, lowest first.
enum class DezeWorkPriority { background, utility, normal, high, ui };

// "Background", "Utility", "Default", "High", "UI": the stored names.
QString storedName(DezeWorkPriority priority);
std::optional<DezeWorkPriority> workPriorityFromStoredName(const QString& name);

// Thread pools whose threads run at the priority of their class; work handed to one runs once,
// off the main thread. Results go back to the main thread with a queued call.
class BackgroundWork {
public:
    BackgroundWork();
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    void dispatch(DezeWorkPriority priority, std::function<void()> work);
    // Waits until every job handed over has finished (for shutdown and tests).
    void waitForDone();

private:
    std::array<std::unique_ptr<QThreadPool>, 5> pools_;
};

} // namespace deze
