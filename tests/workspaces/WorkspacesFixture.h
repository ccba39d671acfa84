#pragma once

#include "BuildConfig.h"
#include "model/AppModel.h"
#include "platform/Defaults.h"
#include "support/Printers.h"
#include "support/SimModelFixture.h"
#include "workspaces/UnwiredNeighbours.h"
#include "workspaces/Workspaces.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace deze::test {

// Window tracking as the workspaces see it, recording what they ask of it.
class RecordingTracking final : public workspaces::TrackingCalls {
public:
    QStringList calls;
    QStringList order;
    StringSet scope;
    // What a refresh that publishes puts in the model, when set.
    std::function<void(bool publish)> onRefresh;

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
        if (onRefresh)
            onRefresh(request.publish);
    }
    void refreshTabTimestamps() override { }
    void updateTabTimestamps(const TaskList&) override { }
    RunningAppItem makeWorkspaceTaskItem(const ManagedWorkspaceTask& task) override
    {
        return unwired.makeWorkspaceTaskItem(task);
    }
    void reconcileWorkspaceTaskState(const WorkspaceList& tasks) override
    {
        QStringList ids;
        for (const auto& t : tasks)
            ids.append(t.id);
        calls.append(QStringLiteral("reconcile ") + ids.join(u','));
    }
    QStringList orderedTaskEntryIDs() override { return order; }
    StringSet currentWorkspaceScopeIDs() override { return scope; }
    void pruneEmptyCustomGroups() override { }
    void saveCustomGroups() override { calls.append(QStringLiteral("saveCustomGroups")); }
    void checkAccessibilityTrust() override { calls.append(QStringLiteral("checkAccessibilityTrust")); }
    void showPermissionSetup(bool) override { calls.append(QStringLiteral("showPermissionSetup")); }
    void setAXObserverDeliverySuspended(bool s) override
    {
        calls.append(QStringLiteral("suspend %1").arg(s ? u"on"_s : u"off"_s));
    }
    PidSet observedApplicationPIDs() override { return {}; }
    void runTaskbarShowScan() override { calls.append(QStringLiteral("runTaskbarShowScan")); }
    void revealFreshRefresh() override { }
    void postHeavyLoadDotsDrawnIfNeeded(const PidSet&) override { }
    void scheduleActionRefresh() override { calls.append(QStringLiteral("scheduleActionRefresh")); }
    QString customLauncherID(const QString& path) override { return QStringLiteral("path:") + path; }
    std::optional<platform::SyntheticEvent> attachDockSwipeHIDPayload(
        const platform::SyntheticEvent&) override
    {
        return std::nullopt;
    }
    void saveQuicklyLaunchLocalIcon(const QImage&, const QString&) override { }

    QStringList take() { return std::exchange(calls, {}); }
    QStringList refreshes() const
    {
        QStringList r;
        for (const auto& c : calls)
            if (c.startsWith(QStringLiteral("refresh(")))
                r.append(c);
        return r;
    }

    workspaces::UnwiredTracking unwired;
};

// The workspaces component on the simulated desktop with a recording stand-in for tracking.
class WorkspacesFixture : public SimModelFixture {
protected:
    workspaces::Workspaces& ws()
    {
        if (!ws_) {
            ws_ = std::make_unique<workspaces::Workspaces>(model(), platform(), options);
            ws_->setTracking(&tracking);
        }
        return *ws_;
    }
    sim::SimDesktop& desktop() { return sim.desktop; }
    void runDue() { sim.clock.runDue(); }
    void resetAll()
    {
        ws_.reset();
        model_.reset();
        tracking.calls.clear();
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
    QStringList workspaceNames()
    {
        QStringList names;
        for (const auto& t : model().managedWorkspaceTasks())
            names.append(t.name + (t.isCurrent ? u"*"_s : QString()));
        return names;
    }
    ManagedWorkspaceTask workspaceNamed(const QString& name)
    {
        for (const auto& t : model().managedWorkspaceTasks())
            if (t.name == name)
                return t;
        ADD_FAILURE() << "no workspace " << name.toStdString();
        return {};
    }

    workspaces::WorkspacesOptions options;
    RecordingTracking tracking;
    std::unique_ptr<workspaces::Workspaces> ws_;
};

} // namespace deze::test
