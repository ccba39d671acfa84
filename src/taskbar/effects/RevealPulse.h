#pragma once

#include "platform/Clock.h"

#include <QObject>

#include <optional>

namespace deze {

class AppModel;

// Ticks once per taskbar reveal (at most once a second); the strips grow on each tick. One for
// the whole program, made by the composition root.
class RevealPulse final : public QObject {
    Q_OBJECT
public:
    RevealPulse(AppModel& model, platform::Clock& clock, QObject* parent = nullptr);

    int count() const { return count_; }
    // When the last tick happened; nothing before the first.
    std::optional<platform::MonotonicTime> at() const { return at_; }
    void fire();

signals:
    void ticked();

private:
    platform::Clock& clock_;
    int count_ = 0;
    std::optional<platform::MonotonicTime> at_;
};

} // namespace deze
