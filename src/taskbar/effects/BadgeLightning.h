#pragma once

#include "platform/Scheduler.h"
#include "shell/AnimatedValue.h"

#include <QObject>

#include <optional>

namespace deze::platform {
struct Platform;
}

namespace deze {

class AppModel;

// The indication of a badged task button: a bounce, a burst of light or a lightning strike when
// the taskbar has just been revealed, or (when asked for) when a badge appears. One per button.
class BadgeLightning final : public QObject {
    Q_OBJECT
public:
    BadgeLightning(AppModel& model, platform::Platform& platform, bool badged, bool allWindows,
        QObject* parent = nullptr);

    // The button's badge state; a change to true may strike (not the initial value).
    void setBadged(bool badged);
    bool badged() const { return badged_; }

    // The look at this moment.
    double scale() const;
    double flash() const;
    double bounceOffset() const;
    bool isAnimating() const;

    // "badgeIndicationEnabled": on when absent or not a Bool.
    static bool indicationEnabledSetting(const AppModel& model);

signals:
    // The look changes; repaint. Emitted about sixty times a second while an indication runs.
    void changed();

private:
    void revealTrigger();
    void strikeFromStyleCheck();
    void run(const QString& style);
    void after(double seconds, std::function<void()> step);
    void keepRepainting();

    AppModel& model_;
    platform::Clock& clock_;
    platform::Scheduler& scheduler_;
    bool badged_;
    bool allWindows_;
    shell::AnimatedValue scale_ { 1.0 };
    shell::AnimatedValue flash_ { 0.0 };
    shell::AnimatedValue bounce_ { 0.0 };
    std::optional<platform::MonotonicTime> lastStrike_;
    shell::FrameTicker repaint_;
};

} // namespace deze
