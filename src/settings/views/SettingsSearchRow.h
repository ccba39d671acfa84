#pragma once

#include "shell/AnimatedValue.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace deze::platform {
class Clock;
class Scheduler;
} // namespace deze::platform

namespace deze::settings {

// A row of the Settings tab that the settings search can reach: it is known by its search target
// (its object name, which the page scrolls to) and lies on a yellow rounded highlight while that
// target is the highlighted one. Main thread.
class SettingsSearchRow final : public QWidget {
    Q_OBJECT
public:
    // Takes `content` over; none leaves the row empty for a layout of its own.
    SettingsSearchRow(const QString& targetID, QWidget* content = nullptr, QWidget* parent = nullptr);

    const QString& targetID() const { return targetID_; }
    // The target the search highlights now, if any.
    void setSelectedID(const std::optional<QString>& selectedID);
    bool isHighlighted() const { return highlighted_; }
    // From now on a highlight that ends fades out over 0.25 s (ease-out) on `clock`; without
    // these it goes at once. Both outlive the row.
    void fadeOn(const platform::Clock& clock, platform::Scheduler& scheduler);
    // How much of the highlight shows: 1 while lit, falling to 0 as it fades.
    double highlightPresence() const;
    // Of the highlight: yellow at 0.38.
    static QColor highlightColor();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString targetID_;
    bool highlighted_ = false;
    const platform::Clock* clock_ = nullptr;
    platform::Scheduler* scheduler_ = nullptr;
    shell::AnimatedValue presence_;
    shell::FrameTicker fading_;
};

} // namespace deze::settings
