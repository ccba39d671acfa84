#pragma once

#include "platform/InstalledApplications.h"

#include <QMutex>

#include <atomic>

namespace deze::sim {

// The applications a test installs; each scan is counted. A scan may run on a worker thread.
class SimInstalledApplications final : public platform::InstalledApplications {
public:
    QList<platform::InstalledApplication> scan() override
    {
        ++scans;
        const QMutexLocker lock(&mutex_);
        return applications;
    }
    // Counted as it is made; it holds the applications as they stand now, so that a worker
    // still out when the test ends finds them.
    Scan scanner() override
    {
        ++scans;
        const QMutexLocker lock(&mutex_);
        return [now = applications] { return now; };
    }
    void watch(std::function<void()> changed) override { changed_ = std::move(changed); }
    QStringList declaredURLSchemes() override
    {
        const QMutexLocker lock(&mutex_);
        return urlSchemes;
    }

    // What the folders hold from now on; the watcher is told as the folders' watch would tell it.
    void change(QList<platform::InstalledApplication> now)
    {
        {
            const QMutexLocker lock(&mutex_);
            applications = std::move(now);
        }
        if (changed_)
            changed_();
    }
    bool watched() const { return bool(changed_); }

    QList<platform::InstalledApplication> applications;
    // What the applications declare, as the folders' scan would give it.
    QStringList urlSchemes;
    std::atomic<int> scans = 0;

private:
    QMutex mutex_;
    std::function<void()> changed_;
};

} // namespace deze::sim
