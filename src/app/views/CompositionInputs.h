#pragma once

#include "BuildConfig.h"
#include "platform/Defaults.h"
#include "platform/Platform.h"

#include <QString>

#include <functional>

namespace deze {
class AppModel;
}
namespace deze::shell {
class Alerts;
class ContentModals;
class Requests;
class TaskbarDialogs;
} // namespace deze::shell

namespace deze::app {

class HeavyLoadProcess;
class RuntimeIssues;
class SingleInstance;
struct CommandLine;

// What every layer of the program is built from: the model, the platform, the shell's services
// and the program's own lifecycle pieces. All outlive the layers.
struct CompositionInputs {
    AppModel& model;
    platform::Platform& platform;
    shell::Alerts& alerts;
    shell::TaskbarDialogs& dialogs;
    shell::ContentModals& modals;
    shell::Requests& requests;
    RuntimeIssues& runtimeIssues;
    const CommandLine& commandLine;
    SingleInstance& singleInstance;
    HeavyLoadProcess& heavyLoad;

    // The program's own user-defaults domain.
    platform::DefaultsDomain& ownDefaults() const
    {
        return platform.defaults.domain(QString::fromLatin1(build::bundleIdentifier));
    }
};

// Runs `step` when it goes: a teardown step at its place among a layer's members.
struct OnTeardown {
    std::function<void()> step;
    ~OnTeardown() { step(); }
};

} // namespace deze::app
