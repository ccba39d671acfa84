#pragma once

#include "tracking/utilities/DeferredCalls.h"

#include <QString>

#include <functional>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}

namespace deze::tracking {

class ApplicationOpening;
class ScriptActions;

// The Start Menu's system launcher and App Folder actions.
class AppFolder {
public:
    AppFolder(const AppModel& model, platform::Platform& platform, ApplicationOpening& opening,
        ScriptActions& scripts);

    // Whether something exists at a path (the file system unless a test sets its own).
    std::function<bool(const QString&)> exists;
    // The system beep (the composition root plugs in the toolkit's).
    std::function<void()> beep;

    void openMacOSLauncher();
    void performAppFolderBehavior();
    void openUserApplicationsFolder();

private:
    void openFolder(const QString& path);

    const AppModel& model_;
    platform::Platform& platform_;
    ApplicationOpening& opening_;
    ScriptActions& scripts_;
    DeferredCalls later_;
};

} // namespace deze::tracking
