#pragma once

#include <QString>

namespace deze::platform {
class DefaultsDomain;
class ProcessScheduling;
} // namespace deze::platform

namespace deze::app {

// The process steps of the heavy-load methods: method two asks for the foreground scheduling
// role; either method holds one latency-critical activity, which ends when neither is on. Run at
// start-up, before the model exists, and after every change of a method.
class HeavyLoadProcess {
public:
    static inline const QString activityReason = QStringLiteral("Deze taskbar: instant reveal and input");

    explicit HeavyLoadProcess(platform::ProcessScheduling& scheduling) : scheduling_(scheduling) { }

    void applyHeavyLoadProcessSettings(bool methodOneEffective, bool methodTwoEffective);
    // Reads the methods from the user defaults the way the model does.
    void applyHeavyLoadProcessSettings(const platform::DefaultsDomain& defaults);

    static bool methodOneEffective(const platform::DefaultsDomain& defaults);
    static bool methodTwoEffective(const platform::DefaultsDomain& defaults);

    bool holdsActivity() const { return activityHeld_; }

private:
    platform::ProcessScheduling& scheduling_;
    bool activityHeld_ = false;
};

} // namespace deze::app
