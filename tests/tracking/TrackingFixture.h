#pragma once

#include "BuildConfig.h"
#include "model/AppModel.h"
#include "platform/Defaults.h"
#include "support/CountedRequests.h"
#include "support/Printers.h"
#include "support/ScriptedAlerts.h"
#include "support/SimFixture.h"
#include "tracking/Tracking.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/accessibility/BackgroundAsk.h"

#include <deque>
#include <memory>

namespace deze::test {

// The tracking component on the simulated desktop, trusted and past the start-up guard, with the
// background reads off unless a test turns them on.
class TrackingFixture : public SimFixture {
protected:
    TrackingFixture()
    {
        defaults().setValue(QStringLiteral("expertHeavyLoadMethodTwo"), false);
        model_ = std::make_unique<AppModel>(platform());
        makeTracking({});
        model().set(state::accessibilityTrusted, true);
        model().set(state::initialWindowListReady, true);
    }

    // A tracking component started with these options, in place of the one there is.
    void makeTracking(tracking::TrackingOptions options)
    {
        tracking_.reset();
        tracking_ = std::make_unique<tracking::Tracking>(
            *model_, platform(), alerts, requests,
            [this](const tracking::RuntimeIssue& issue) { issues.push_back(issue); }, options);
        tracking_->backgroundAsk().setExecutor(
            [this](std::function<void()> job) { jobs.push_back(std::move(job)); });
    }

    // The program started again over the settings the last one stored, on the same desktop.
    void restart()
    {
        tracking_.reset();
        model_.reset();
        model_ = std::make_unique<AppModel>(platform());
        makeTracking({});
        model().set(state::accessibilityTrusted, true);
        model().set(state::initialWindowListReady, true);
    }

    AppModel& model() { return *model_; }
    tracking::Tracking& tracking() { return *tracking_; }
    sim::SimDesktop& desktop() { return sim.desktop; }
    platform::DefaultsDomain& defaults()
    {
        return sim.defaults.domain(QString::fromLatin1(build::bundleIdentifier));
    }

    void refresh(tracking::RefreshRequest request) { tracking().refreshRunningApps(request); }
    void fullRefresh() { refresh({ .forceBadgeScan = true, .publish = true }); }
    void dirtyScan() { refresh({ .allowSkipUnchanged = true, .dirtyOnly = true }); }
    // Exactly these processes are marked dirty.
    void setDirty(const PidSet& pids)
    {
        auto& observers = tracking().applicationObservers();
        observers.clearDirty(PidSet(observers.dirtyPIDs()));
        observers.markDirty(pids);
    }
    // Runs the background reads queued so far, on this thread.
    void runJobs()
    {
        auto queued = std::exchange(jobs, {});
        for (auto& job : queued)
            job();
    }
    void runDue() { sim.clock.runDue(); }
    // The published task of that title; an empty one when there is none.
    RunningAppItem publishedTask(const QString& title)
    {
        for (const auto& t : model().runningApps())
            if (t.name == title)
                return t;
        return {};
    }
    // The simulated window's number.
    quint32 number(const QString& title) { return desktop().windowTitled(title)->number; }

    static QStringList titles(const TaskList& tasks)
    {
        QStringList list;
        for (const auto& task : tasks)
            list.append(task.name);
        return list;
    }
    static QStringList ids(const TaskList& tasks)
    {
        QStringList list;
        for (const auto& task : tasks)
            list.append(task.id);
        return list;
    }
    QStringList published() const { return titles(model_->runningApps()); }
    QStringList scanned() const { return titles(model_->scannedRunningApps().value_or(TaskList {})); }

    platform::RunningApplication running(std::int32_t pid)
    {
        return *platform().workspace.runningApplication(pid);
    }
    // An application with windows of the given titles (front-most first).
    sim::SimApplication& app(const QString& name, const QStringList& windowTitles = {})
    {
        auto& added = desktop().addApplication(QStringLiteral("org.example.") + name.toLower(), name);
        for (auto it = windowTitles.crbegin(); it != windowTitles.crend(); ++it)
            desktop().addWindow(added.pid, *it);
        return added;
    }

    ScriptedAlerts alerts;
    // Quits asked for by tracking's questions.
    CountedRequests requests;
    std::vector<tracking::RuntimeIssue> issues;
    std::deque<std::function<void()>> jobs;

private:
    std::unique_ptr<AppModel> model_;
    std::unique_ptr<tracking::Tracking> tracking_;
};

} // namespace deze::test
