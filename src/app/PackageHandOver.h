#pragma once

#include <QStringList>

namespace deze::platform {
class InstanceChannel;
}

namespace deze::app {

enum class PackageHandOverOutcome {
    NothingToHandOver, // no package file that exists
    HandedOver, // the running instance took them: this one stops
    NoRunningInstance, // this instance imports them itself
    Failed, // the running instance did not answer: this one goes on
};

// The start-up's package hand-over: package files from the command line go to an instance that
// already runs.
PackageHandOverOutcome handOverPackages(platform::InstanceChannel& channel, const QStringList& packagePaths);

} // namespace deze::app
