#pragma once

#include <QString>

namespace deze::launchers {

// Runs the user's local scripts, which a Quickly Launch item or a favorite may point at; the
// Start Menu's scripts implement it.
class LocalScriptRunner {
public:
    virtual ~LocalScriptRunner() = default;
    // Reports nothing.
    virtual void runLocalScript(const QString& path) = 0;
};

} // namespace deze::launchers
