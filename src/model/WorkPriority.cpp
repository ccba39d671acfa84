/*
 * Ties stored names and thread pools to the priority enum: names are found by comparing with
 * storedName, and a job goes to the pool whose index is the enum's number.
 */
#include "model/WorkPriority.h"

#include <QThread>

namespace deze {

using namespace Qt::Literals::StringLiterals;

QString storedName(DezeWorkPriority priority)
{
    switch (priority) {
    case DezeWorkPriority::background:
        return u"Background"_s;
    case DezeWorkPriority::utility:
        return u"Utility"_s;
    case DezeWorkPriority::normal:
        return u"Default"_s;
    case DezeWorkPriority::high:
        return u"High"_s;
    case DezeWorkPriority::ui:
        return u"UI"_s;
    }
    return u"UI"_s;
}

std::optional<DezeWorkPriority> workPriorityFromStoredName(const QString& name)
{
    for (auto p : { DezeWorkPriority::background, DezeWorkPriority::utility, DezeWorkPriority::normal,
             DezeWorkPriority::high, DezeWorkPriority::ui }) {
        // An exact, case-sensitive comparison: "utility" finds nothing, and neither does an empty
        // name.
        if (name == storedName(p))
            return p;
    }
    return std::nullopt;
}

BackgroundWork::BackgroundWork()
{
    // Must keep the enum's order, because dispatch indexes pools_ by the enum value: utility is 1
    // and so gets LowPriority.
    constexpr std::array<QThread::Priority, 5> threadPriorities {
        QThread::IdlePriority,
        QThread::LowPriority,
        QThread::NormalPriority,
        QThread::HighPriority,
        QThread::HighestPriority,
    };
    for (std::size_t i = 0; i < pools_.size(); ++i) {
        pools_[i] = std::make_unique<QThreadPool>();
        pools_[i]->setThreadPriority(threadPriorities[i]);
        // In milliseconds: a thread idle for 30 seconds ends, and the pool starts a new one when
        // needed.
        pools_[i]->setExpiryTimeout(30000);
    }
}

BackgroundWork::~BackgroundWork()
{
    // Blocks until the jobs have run, so whatever they capture must outlive this object.
    waitForDone();
}

void BackgroundWork::dispatch(DezeWorkPriority priority, std::function<void()> work)
{
    pools_[static_cast<std::size_t>(priority)]->start(std::move(work));
}

void BackgroundWork::waitForDone()
{
    for (auto& pool : pools_)
        pool->waitForDone();
}

} // namespace deze
