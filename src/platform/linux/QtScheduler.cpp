#include "platform/linux/QtScheduler.h"

#include <QTimerEvent>

namespace deze::native {

using platform::Duration;

class QtScheduler::Entry final : public platform::TimerControl {
public:
    Entry(QtScheduler* owner, int id, std::function<void()> callback, bool repeats)
        : owner_(owner), id_(id), callback_(std::move(callback)), repeats_(repeats)
    { }

    void cancel() override
    {
        if (active_)
            owner_->cancel(id_);
    }
    bool isActive() const override { return active_; }

    QtScheduler* owner_;
    int id_;
    std::function<void()> callback_;
    bool repeats_;
    bool active_ = true;
};

QtScheduler::QtScheduler(QObject* parent) : QObject(parent)
{ }

QtScheduler::~QtScheduler()
{
    for (auto& [id, entry] : entries_) {
        killTimer(id);
        entry->active_ = false;
    }
}

platform::TimerHandle QtScheduler::singleShot(
    Duration delay, std::function<void()> callback, Duration tolerance)
{
    return add(delay, std::move(callback), false, tolerance);
}

platform::TimerHandle QtScheduler::repeating(
    Duration interval, std::function<void()> callback, Duration tolerance)
{
    return add(interval, std::move(callback), true, tolerance);
}

platform::TimerHandle QtScheduler::add(
    Duration delay, std::function<void()> callback, bool repeats, Duration tolerance)
{
    // Round up, so a timer never fires before its time; a repeating one needs at least 1 ms.
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(std::max(delay, Duration::zero()));
    if (repeats && ms.count() == 0)
        ms = std::chrono::milliseconds(1);
    const Qt::TimerType type = tolerance > Duration::zero() ? Qt::CoarseTimer : Qt::PreciseTimer;
    const int id = startTimer(ms, type);
    if (id == 0)
        return {};
    auto entry = std::make_shared<Entry>(this, id, std::move(callback), repeats);
    entries_.emplace(id, entry);
    return platform::TimerHandle(entry);
}

void QtScheduler::cancel(int id)
{
    auto it = entries_.find(id);
    if (it == entries_.end())
        return;
    killTimer(id);
    it->second->active_ = false;
    // A handle may outlive its timer: what the callback holds goes now.
    it->second->callback_ = nullptr;
    entries_.erase(it);
}

void QtScheduler::timerEvent(QTimerEvent* event)
{
    auto it = entries_.find(event->timerId());
    if (it == entries_.end()) {
        killTimer(event->timerId());
        return;
    }
    // Keep the entry alive through the callback: it may cancel itself or schedule others.
    std::shared_ptr<Entry> entry = it->second;
    if (!entry->repeats_) {
        const auto callback = std::move(entry->callback_);
        cancel(entry->id_);
        if (callback)
            callback();
        return;
    }
    auto callback = entry->callback_;
    if (callback)
        callback();
}

} // namespace deze::native
