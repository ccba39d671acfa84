/*
 * Answers the hand-over's system calls from plain fields and records what it asks for, without
 * starting or ending a process. Tests set the fields first, as make() copies the identity values
 * into the Environment and later changes do not reach it. Time moves only through advance(), which
 * runs the scheduled blocks.
 */
#pragma once

#include "install/InstallationHandoff.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace deze::test {

// The hand-over's environment driven by a test: a clock the test moves, the running copies it
// lists, and every start, failure and quit recorded.
struct ScriptedInstallEnvironment final : install::DezeInstallationHandoff::System {
    using Application = install::DezeInstallationHandoff::Application;

    QString currentURL = QStringLiteral("/home/u/Applications/Deze.app");
    qint32 currentPID = 500;
    std::optional<QString> bundleID = QStringLiteral("com.dezesoftware.deze");
    QString build = QStringLiteral("7");
    QStringList arguments { QStringLiteral("/home/u/Applications/Deze.app/Contents/MacOS/deze") };
    QString applicationsDirectory = QStringLiteral("/home/u/Applications");
    std::optional<QString> copiedBuildOfCopy = QStringLiteral("7");

    double now = 1000.0;
    // Keyed by the absolute time they are due; timers due at the same moment keep the order they
    // were added in.
    std::multimap<double, std::function<void()>> timers;
    std::map<qint32, Application> running;

    struct Open {
        QString bundle;
        QStringList arguments;
        // Kept and not called here, so a test decides when and how a start is reported as
        // finished.
        install::DezeInstallationHandoff::System::OpenCompletion completion;
    };
    std::vector<Open> opened;
    QStringList failures;
    int quits = 0;

    install::DezeInstallationHandoff::Environment make()
    {
        install::DezeInstallationHandoff::Environment environment;
        environment.currentURL = currentURL;
        environment.currentPID = currentPID;
        environment.bundleID = bundleID;
        environment.build = build;
        environment.arguments = arguments;
        environment.applicationsDirectory = applicationsDirectory;
        return environment;
    }

    std::optional<Application> lookup(qint32 pid) override
    {
        const auto it = running.find(pid);
        if (it == running.end())
            return std::nullopt;
        return it->second;
    }
    // Gives the same answer for any path.
    std::optional<QString> copiedBuild(const QString&) override { return copiedBuildOfCopy; }
    void open(const QString& bundle, const QStringList& args, OpenCompletion completion) override
    {
        opened.push_back({ bundle, args, std::move(completion) });
    }
    void quit() override { ++quits; }
    void fail(const QString& message) override { failures.append(message); }
    double uptime() override { return now; }
    void schedule(double delay, std::function<void()> block) override
    {
        // Even a delay of 0 waits for the next advance().
        timers.emplace(now + delay, std::move(block));
    }

    // Runs every timer due until `seconds` from now, in order.
    void advance(double seconds)
    {
        const double until = now + seconds;
        while (!timers.empty() && timers.begin()->first <= until) {
            auto it = timers.begin();
            now = it->first;
            // Moved out and erased before it runs, as the block may schedule further timers. Those
            // due by `until` still run in this call: from 1000, advance(5) runs a timer at 1002,
            // and one that it sets 2 seconds ahead runs at 1004.
            auto block = std::move(it->second);
            timers.erase(it);
            block();
        }
        // The clock ends at the full time asked for, here 1005, even if no timer was due.
        now = until;
    }
};

} // namespace deze::test
