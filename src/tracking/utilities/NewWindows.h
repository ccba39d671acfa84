#pragma once

#include "model/LauncherRecords.h"
#include "model/StateTypes.h"
#include "model/TaskRecords.h"
#include "platform/Workspace.h"
#include "tracking/utilities/DeferredCalls.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}

namespace deze::tracking {

class LauncherServices;
class ScriptActions;

// New windows and new tabs of an application, the fixed new-window scripts of the built-in
// applications, launching an application only when none runs, and the command-line splitter of
// custom application commands.
class NewWindows {
public:
    // What this needs of the other areas; a step whose service is missing is skipped.
    struct Services {
        LauncherServices* launchers = nullptr;
        std::function<void(const ManagedWorkspaceTask&)> openWorkspace;
        // Brings a task forward; the deferred activation runs when the task's Space is reached.
        std::function<void(const RunningAppItem&, std::function<void()> deferredActivation)>
            activateWorkspaceApplicationItem;
        std::function<void(const RunningAppItem&, bool minimizeIfActive)> activateTask;
        std::function<bool()> isCurrentWorkspaceNonDesktop;
    };

    NewWindows(AppModel& model, platform::Platform& platform, ScriptActions& scripts);
    ~NewWindows();

    Services services;

    void openNewWindowOfApplication(const std::optional<QString>& bundleIdentifier, qint32 pid);
    std::optional<QuicklyLaunchItem> newWindowLaunchItem(const QString& bundleIdentifier) const;
    std::optional<platform::RunningApplication> firstRunningApplication(const QString& bundleIdentifier);
    void postCommandN(const platform::RunningApplication& app);
    void openNewTabOfApplication(const TaskList& tasks, qint32 pid);
    std::optional<RunningAppItem> mostRecentlyTouchedItem(const TaskList& tasks) const;
    void postCommandT(qint32 pid);

    void openChromeNewWindow();
    void openFinderNewWindow();
    void openTextEditNewDocument();
    void openSafariNewDocument(const QString& address);

    bool launchApplicationIfNotRunning(const QString& bundleIdentifier, const std::optional<QString>& path);
    static QStringList splitCommandLineArguments(const QString& text);

private:
    void postCommandKey(qint32 pid, std::uint16_t keyCode);

    AppModel& model_;
    platform::Platform& platform_;
    ScriptActions& scripts_;
    DeferredCalls later_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace deze::tracking
