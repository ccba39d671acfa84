/*
 * Provides the fixture for tests of the workspaces component, with doubles that write down what
 * the component asks of window tracking and of the results presenter. ws() and trackingOf() build
 * their objects on first use, so a test can prepare the model, the options and the simulated
 * desktop beforehand. The component then works against the recording objects, and the test reads
 * their lists afterwards. Teardown goes from user to used: the component, then tracking, then the
 * model.
 */
#pragma once

#include "BuildConfig.h"
#include "model/AppModel.h"
#include "platform/Defaults.h"
#include "support/CountedRequests.h"
#include "support/Printers.h"
#include "support/ScriptedAlerts.h"
#include "support/SimModelFixture.h"
#include "tracking/Tracking.h"
#include "workspaces/CloseResultsPresenter.h"
#include "workspaces/Workspaces.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace deze::test {

// Window tracking on the simulated desktop, recording (instead of carrying out) what the
// workspaces ask of it.
class RecordingTracking final : public tracking::Tracking {
public:
    using Tracking::Tracking;

    // Requests to tracking as text, in the order made. take() empties this list but leaves
    // requests and actions as they are.
    QStringList calls;
    // Every refresh asked for, whole.
    QList<tracking::RefreshRequest> requests;
    // The window and application actions asked for.
    QStringList actions;
    // Set by a test; it answers both orderedTaskEntryIDs() and taskEntryPlaces(), so the two
    // always agree.
    QStringList order;
    // What a refresh that publishes puts in the model, when set.
    std::function<void(bool publish)> onRefresh;
    // Show Desktop finds a full-screen workspace current every time.
    bool showDesktopMoves = false;
    // The completion of the last showDesktopWorkspace() that returned true. It is not run here; a
    // test calls it to let the move finish.
    std::function<void()> pendingCompletion;

    // One letter for each flag in the order below: a request with just the badge scan and
    // publishing set reads "refresh(tfft)".
    static QString flags(tracking::RefreshRequest r)
    {
        auto f = [](bool v) { return v ? u't' : u'f'; };
        return QStringLiteral("refresh(%1%2%3%4)")
            .arg(f(r.forceBadgeScan))
            .arg(f(r.allowSkipUnchanged))
            .arg(f(r.dirtyOnly))
            .arg(f(r.publish));
    }
    void refreshRunningApps(tracking::RefreshRequest request) override
    {
        calls.append(flags(request));
        requests.append(request);
        // The request is recorded first, so the callback already finds it in the lists. The check
        // is needed because calling an empty std::function throws.
        if (onRefresh)
            onRefresh(request.publish);
    }
    void reconcileWorkspaceTaskState(const WorkspaceList& tasks) override
    {
        QStringList ids;
        for (const auto& t : tasks)
            ids.append(t.id);
        // All ids go into one entry: two workspaces a and b give "reconcile a,b".
        calls.append(QStringLiteral("reconcile ") + ids.join(u','));
    }
    QStringList orderedTaskEntryIDs() const override { return order; }
    tracking::TaskEntryPlaces taskEntryPlaces() const override { return tracking::TaskEntryPlaces(order); }
    void saveCustomGroups() override { calls.append(QStringLiteral("saveCustomGroups")); }
    void checkAccessibilityTrust() override { calls.append(QStringLiteral("checkAccessibilityTrust")); }
    void showPermissionSetup(bool) override { calls.append(QStringLiteral("showPermissionSetup")); }
    void setAXObserverDeliverySuspended(bool s) override
    {
        calls.append(QStringLiteral("suspend %1").arg(s ? u"on"_s : u"off"_s));
    }
    void runTaskbarShowScan() override { calls.append(QStringLiteral("runTaskbarShowScan")); }
    void scheduleActionRefresh() override { calls.append(QStringLiteral("scheduleActionRefresh")); }

    void activateTask(const RunningAppItem& item, bool minimize) override
    {
        // For the id "ax:1:a" this gives "activate ax:1:a", with " minimize" added when that was
        // allowed.
        actions.append(u"activate "_s + item.id + (minimize ? u" minimize"_s : QString()));
    }
    void hideTaskWindow(const RunningAppItem& item) override { actions.append(u"hide "_s + item.id); }
    void noteRecentWindow(const RunningAppItem& item) override { actions.append(u"record "_s + item.id); }
    void openApplicationAtURL(const QString& path, const std::optional<QString>&) override
    {
        actions.append(u"open "_s + path);
    }
    void raiseFocusedWindowOfApplication(const QString& id) override { actions.append(u"raise "_s + id); }
    bool showDesktopWorkspace(std::function<void()> completion) override
    {
        actions.append(u"showDesktopWorkspace"_s);
        // False means no move was begun, and the completion is dropped without being called.
        if (!showDesktopMoves)
            return false;
        pendingCompletion = std::move(completion);
        return true;
    }
    void hideWorkspaceApplications(const std::optional<PidSet>&) override
    {
        actions.append(u"hideWorkspaceApplications"_s);
    }
    // No entry is ever reported as belonging to a Space.
    std::optional<ManagedWorkspaceTask> spaceOfTaskEntry(const RunningAppItem&) override
    {
        return std::nullopt;
    }

    // Hands over the calls since the last take() and leaves the list empty, so successive checks
    // do not see each other's calls.
    QStringList take() { return std::exchange(calls, {}); }
    // Picks out the refreshes without emptying the list, unlike take().
    QStringList refreshes() const
    {
        QStringList r;
        for (const auto& c : calls)
            if (c.startsWith(QStringLiteral("refresh(")))
                r.append(c);
        return r;
    }
};

class RecordingPresenter final : public workspaces::CloseResultsPresenter {
public:
    QStringList shown;
    void showCloseResults(const QString& message) override { shown.append(message); }
};

// The workspaces component on the simulated desktop with a recording window tracking.
class WorkspacesFixture : public SimModelFixture {
protected:
    ~WorkspacesFixture() override
    {
        // The component was built on the tracking object, so it has to go first.
        ws_.reset();
        tracking_.reset();
    }
    // The options are handed over when the component is built, so a test sets them before its
    // first call of ws().
    workspaces::Workspaces& ws()
    {
        if (!ws_)
            ws_ = std::make_unique<workspaces::Workspaces>(
                model(), platform(), trackingOf(), alerts, presenter, options);
        return *ws_;
    }
    // ws() calls this too, so tracking exists whenever the component does, whichever a test asks
    // for first.
    RecordingTracking& trackingOf()
    {
        if (!tracking_)
            tracking_ = std::make_unique<RecordingTracking>(model(), platform(), alerts, requests,
                [this](const tracking::RuntimeIssue& issue) { trackingIssues.append(issue); });
        return *tracking_;
    }
    sim::SimDesktop& desktop() { return sim.desktop; }
    void runDue() { sim.clock.runDue(); }
    // Imitates a restart: the component, tracking and the model go, while the simulation, the
    // alerts and the presenter stay. References a test took from the old objects are dangling
    // afterwards.
    void resetAll()
    {
        ws_.reset();
        tracking_.reset();
        model_.reset();
    }

    static RunningAppItem task(const QString& id, qint32 pid, const QString& name = QStringLiteral("w"))
    {
        RunningAppItem item;
        item.id = id;
        item.processIdentifier = pid;
        item.name = name;
        return item;
    }
    // Ready for refreshes: trusted and past the start-up wait.
    void ready()
    {
        model().set(state::accessibilityTrusted, true);
        model().set(state::initialWindowListReady, true);
    }
    // Names in list order with a star behind the current one, such as "Desktop 1*", so one
    // comparison covers the names, their order and which is current.
    QStringList workspaceNames()
    {
        QStringList names;
        for (const auto& t : model().managedWorkspaceTasks())
            names.append(t.name + (t.isCurrent ? u"*"_s : QString()));
        return names;
    }
    // Returns the first match. ADD_FAILURE does not end the test, so without a match it goes on
    // with a default task.
    ManagedWorkspaceTask workspaceNamed(const QString& name)
    {
        for (const auto& t : model().managedWorkspaceTasks())
            if (t.name == name)
                return t;
        ADD_FAILURE() << "no workspace " << name.toStdString();
        return {};
    }

    workspaces::WorkspacesOptions options;
    ScriptedAlerts alerts;
    CountedRequests requests;
    // The runtime issues tracking was told of.
    QList<tracking::RuntimeIssue> trackingIssues;
    RecordingPresenter presenter;
    // Declared before ws_ because members are destroyed in reverse order, which also takes the
    // component down first.
    std::unique_ptr<RecordingTracking> tracking_;
    std::unique_ptr<workspaces::Workspaces> ws_;
};

} // namespace deze::test
