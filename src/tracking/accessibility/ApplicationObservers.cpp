/*
 * Keeps an Accessibility observer for each listed process that accepts one, and lists the others
 * in the model for polling. A notification does no scanning: observerCallback() marks the process
 * dirty and tells the hooks, and a later scan reads it. That scan calls mergeObservedWindows() and
 * then observeApplicationWindows(), which share the per-process window list. Answers read in the
 * background arrive through markApplicationsDirty(), which can start a dirty-only refresh itself.
 */
#include "tracking/accessibility/ApplicationObservers.h"

#include "model/AppModel.h"
#include "tracking/Refreshing.h"

namespace deze::tracking {

using platform::AXElement;
using platform::AXElementList;
using platform::AXError;
namespace ax = platform::ax;

ApplicationObservers::ApplicationObservers(AppModel& model, platform::Accessibility& ax,
    AXWindowCacheMap& windowCache, Refreshing& refreshes, Hooks hooks)
    : model_(model),
      ax_(ax),
      windowCache_(windowCache),
      refreshes_(refreshes),
      hooks_(std::move(hooks)),
      alive_(std::make_shared<ApplicationObservers*>(this))
{ }

// Releases the platform observers only. The model's sets and the window cache stay as they are,
// unlike after removeAllApplicationObservers().
ApplicationObservers::~ApplicationObservers()
{
    for (const auto observer : std::as_const(observers_))
        ax_.destroyObserver(observer);
}

PidSet ApplicationObservers::observedPIDs() const
{
    PidSet pids;
    for (auto it = observers_.cbegin(); it != observers_.cend(); ++it)
        pids.insert(it.key());
    return pids;
}

// Erases a process from the observers, the dirty marks, the window cache and the model's sets. It
// also works for a polled process, which has no observer to destroy. The hook runs last, when
// nothing of the process is left here.
void ApplicationObservers::forget(qint32 pid)
{
    if (const auto it = observers_.constFind(pid); it != observers_.cend()) {
        ax_.destroyObserver(*it);
        observers_.erase(it);
    }
    // The list must go with its observer: observeApplicationWindows() skips windows already
    // listed, so a later observer for the same pid would never register them.
    observedWindows_.remove(pid);
    model_.modify(state::closeArtifactSuppressionPIDs, [pid](PidSet& s) { s.remove(pid); });
    dirty_.remove(pid);
    model_.modify(state::fallbackAXPollingPIDs, [pid](PidSet& s) { s.remove(pid); });
    windowCache_.remove(pid);
    if (hooks_.forgotten)
        hooks_.forgotten(pid);
}

void ApplicationObservers::removeAllApplicationObservers()
{
    // The pids are copied first because forget() removes entries from both sources while the loop
    // runs.
    PidSet known = observedPIDs();
    known.unite(model_.fallbackAXPollingPIDs());
    for (const qint32 pid : known)
        forget(pid);
}

// Brings the observers in line with the list of running applications: processes no longer listed
// are forgotten, new ones get an observer or are polled. Without the Accessibility permission
// everything is dropped, the polled processes included.
void ApplicationObservers::registerApplicationObservers(const QList<platform::RunningApplication>& apps)
{
    if (!model_.accessibilityTrusted()) {
        removeAllApplicationObservers();
        return;
    }
    PidSet listed;
    for (const auto& app : apps)
        listed.insert(app.pid);
    PidSet known = observedPIDs();
    known.unite(model_.fallbackAXPollingPIDs());
    for (const qint32 pid : known)
        if (!listed.contains(pid))
            forget(pid);

    std::weak_ptr<ApplicationObservers*> weak = alive_;
    for (const auto& app : apps) {
        const qint32 pid = app.pid;
        // A process that was refused stays polled and is not tried again until forget() clears it.
        if (observers_.contains(pid) || model_.fallbackAXPollingPIDs().contains(pid))
            continue;
        const auto created
            = ax_.createObserver(pid, [weak, pid](const AXElement& element, const QString& notification) {
                  if (const auto self = weak.lock())
                      (*self)->observerCallback(pid, element, notification);
              });
        if (!created) {
            model_.modify(state::fallbackAXPollingPIDs, [pid](PidSet& s) { s.insert(pid); });
            continue;
        }
        const auto element = ax_.applicationElement(pid);
        bool usable = true;
        for (const auto& name : { ax::WindowCreated, ax::FocusedWindowChanged }) {
            const auto result = ax_.addNotification(*created, element, name);
            // An existing registration is as good as a new one. Any other error on either
            // notification gives up the observer, since one that reports only half of the changes
            // would leave the process neither fully observed nor polled.
            if (result != AXError::Success && result != AXError::NotificationAlreadyRegistered)
                usable = false;
        }
        if (!usable) {
            ax_.destroyObserver(*created);
            model_.modify(state::fallbackAXPollingPIDs, [pid](PidSet& s) { s.insert(pid); });
            continue;
        }
        observers_.insert(pid, *created);
        // While delivery is suspended the observer is kept detached;
        // setAXObserverDeliverySuspended(false) attaches it later with the others.
        ax_.setObserverAttached(*created, !deliverySuspended_);
        // No notification tells of windows that were open before, so the first dirty-only scan has
        // to include the process.
        dirty_.insert(pid);
    }
}

// Detaches or attaches all observers without destroying them, so their registrations need not be
// made again.
void ApplicationObservers::setAXObserverDeliverySuspended(bool suspended)
{
    if (suspended == deliverySuspended_)
        return;
    deliverySuspended_ = suspended;
    for (const auto observer : std::as_const(observers_))
        ax_.setObserverAttached(observer, !suspended);
}

void ApplicationObservers::observerCallback(qint32 pid, const AXElement& element, const QString& notification)
{
    if (notification == ax::ElementDestroyed) {
        if (auto it = observedWindows_.find(pid); it != observedWindows_.end()) {
            // Without this, mergeObservedWindows() would put the closed window back into the next
            // scan.
            it->removeAll(element);
            if (const auto observer = observers_.constFind(pid); observer != observers_.cend())
                ax_.removeNotification(*observer, element, ax::TitleChanged);
        }
    }
    // A title is read from its window at the scan; the list of windows and the focus come from
    // the application's answer, which must then be read again.
    if (notification != ax::TitleChanged && hooks_.windowsChanged)
        hooks_.windowsChanged(pid);
    dirty_.insert(pid);
    if (hooks_.marked)
        hooks_.marked(pid);
}

// Joins the recorded windows with a fresh list, recorded ones first so that their order holds
// between scans. With A, B recorded and B, C fresh the result is A, B, C.
AXElementList ApplicationObservers::mergeObservedWindows(const AXElementList& fresh, qint32 pid)
{
    // Destruction notices do not arrive while suspended, so the record may hold closed windows and
    // only the fresh list counts.
    if (deliverySuspended_)
        return fresh;
    AXElementList merged;
    const bool polled = model_.fallbackAXPollingPIDs().contains(pid);
    for (const auto& window : observedWindows_.value(pid)) {
        // A polled process sends no destruction notices: ask whether the window still exists.
        if (polled && !ax_.copyAttributeValue(window, ax::Role))
            continue;
        merged.append(window);
    }
    // Fresh windows are compared with the recorded part only, not with each other; the caller
    // removes duplicates beforehand.
    const qsizetype recorded = merged.size();
    for (const auto& window : fresh) {
        bool known = false;
        for (qsizetype i = 0; i < recorded; ++i)
            if (merged.at(i) == window) {
                known = true;
                break;
            }
        if (!known)
            merged.append(window);
    }
    return merged;
}

// Registers only the difference from the last call: going from A, B to B, C adds both
// notifications for C and removes both for A. A process without an observer gets no record.
void ApplicationObservers::observeApplicationWindows(const AXElementList& windows, qint32 pid)
{
    const auto observer = observers_.constFind(pid);
    if (observer == observers_.cend())
        return;
    const AXElementList previous = observedWindows_.value(pid);
    for (const auto& window : windows) {
        if (previous.contains(window))
            continue;
        ax_.addNotification(*observer, window, ax::ElementDestroyed);
        ax_.addNotification(*observer, window, ax::TitleChanged);
    }
    for (const auto& window : previous) {
        if (windows.contains(window))
            continue;
        ax_.removeNotification(*observer, window, ax::ElementDestroyed);
        ax_.removeNotification(*observer, window, ax::TitleChanged);
    }
    observedWindows_.insert(pid, windows);
}

// Takes a batch of background results under heavy-load method two. Answered processes are
// rescanned at once; stale ones are only marked and wait for a refresh, which may be the one
// started here.
void ApplicationObservers::markApplicationsDirty(const PidSet& answered, const PidSet& stale)
{
    if (!model_.heavyLoadMethodTwoEnabled())
        return;
    // A hidden bar refreshes nothing: the answers wait as marks for the scan that shows it again,
    // or they would be lost with the refresh that asked for them.
    if (model_.taskbarIsHidden()) {
        dirty_.unite(answered);
        return;
    }
    if (!stale.isEmpty()) {
        model_.set(state::revealStalePIDs, PidSet(model_.revealStalePIDs()).unite(stale));
        dirty_.unite(stale);
    }
    if (!answered.isEmpty()) {
        // The marks must be set before the refresh, which reads only dirty processes.
        dirty_.unite(answered);
        refreshes_.refreshRunningApps({ .allowSkipUnchanged = true, .dirtyOnly = true });
        refreshes_.desktopScanDidRefresh();
        if (hooks_.scheduleSwellUpdate)
            hooks_.scheduleSwellUpdate();
    }
}

} // namespace deze::tracking
