#pragma once

#include "platform/Scheduler.h"
#include "shell/AnimatedValue.h"

#include <QObject>

namespace deze::platform {
struct Platform;
}

namespace deze {

class AppModel;
class RevealPulse;

// The current-window strip's height and side padding, growing threefold for a moment on each
// reveal tick.
class StripGrow final : public QObject {
    Q_OBJECT
public:
    // A strip made within half a second of a tick grows at once.
    StripGrow(double height, RevealPulse& pulse, AppModel& model, platform::Platform& platform,
        QObject* parent = nullptr);

    bool grown() const { return grown_; }
    double restingHeight() const { return height_; }
    // The strip's height and side padding at this moment (they animate with `grown`).
    double height() const;
    double sidePadding() const;
    bool isAnimating() const;

    // "stripVisualEffects": on when absent or not a Bool.
    static bool effectsSetting(const AppModel& model);

signals:
    void changed();

private:
    void grow();
    void setGrown(bool grown, double seconds, shell::AnimatedValue::Curve curve);
    void keepRepainting();

    double height_;
    AppModel& model_;
    platform::Clock& clock_;
    platform::Scheduler& scheduler_;
    bool grown_ = false;
    shell::AnimatedValue progress_ { 0.0 }; // 0 resting, 1 grown
    platform::ScopedTimer shrink_;
    shell::FrameTicker repaint_;
};

} // namespace deze
