#pragma once

#include "model/StateTypes.h"
#include "platform/Accessibility.h"
#include "platform/Workspace.h"
#include "tracking/accessibility/ApplicationObserverListener.h"
#include "tracking/accessibility/WindowCache.h"

#include <QHash>

#include <functional>
#include <memory>

namespace deze {
class AppModel;
}

namespace deze::tracking {

class Refreshing;

// One Accessibility observer per running application: a notification only marks its application
// dirty, and the next refresh rescans it. Applications that refuse observers are polled. Also
// the per-window notifications of the scanned windows, and the dirty marks of background answers.
class ApplicationObservers {
public:
    ApplicationObservers(AppModel& model, platform::Accessibility& ax, AXWindowCacheMap& windowCache,
        Refreshing& refreshes, ApplicationObserverListener& listener);
    ~ApplicationObservers();

    void registerApplicationObservers(const QList<platform::RunningApplication>& apps);
    void removeAllApplicationObservers();
    void setAXObserverDeliverySuspended(bool suspended);
    void markApplicationsDirty(const PidSet& answered, const PidSet& stale);
    platform::AXElementList mergeObservedWindows(const platform::AXElementList& fresh, qint32 pid);
    void observeApplicationWindows(const platform::AXElementList& windows, qint32 pid);

    // The observer callback: runs on the main thread for a notification of process pid.
    void observerCallback(qint32 pid, const platform::AXElement& element, const QString& notification);

    // The processes with an observer (the taskbar-show path marks them dirty).
    PidSet observedPIDs() const;
    const QHash<qint32, platform::AXElementList>& observedAXWindowsByPID() const { return observedWindows_; }
    bool hasObserver(qint32 pid) const { return observers_.contains(pid); }

    // The processes the next dirty-only scan reads again.
    const PidSet& dirtyPIDs() const { return dirty_; }
    void markDirty(const PidSet& pids) { dirty_.unite(pids); }
    void clearDirty(const PidSet& pids) { dirty_.subtract(pids); }
    bool deliverySuspended() const { return deliverySuspended_; }

private:
    void forget(qint32 pid);

    AppModel& model_;
    platform::Accessibility& ax_;
    AXWindowCacheMap& windowCache_;
    // Background answers run the dirty-only scan and its publishing pass.
    Refreshing& refreshes_;
    ApplicationObserverListener& listener_;
    QHash<qint32, platform::AXObserverId> observers_;
    QHash<qint32, platform::AXElementList> observedWindows_;
    PidSet dirty_;
    bool deliverySuspended_ = false;
    // The callbacks hold this weakly: a notification that arrives after we are gone is dropped.
    std::shared_ptr<ApplicationObservers*> alive_;
};

} // namespace deze::tracking
