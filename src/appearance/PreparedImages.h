#pragma once

#include "platform/Scheduler.h"

#include <QObject>

#include <functional>

namespace deze {
class AppModel;
}

namespace deze::appearance {

class GlyphTint;

// Images drawn ahead with the light-mode text colour in them (the Show Desktop image, the Quickly
// Launch rows' tinted icons): dropped when the mode, its colour or the text opacity changes, and
// the task icons drawn again 0.35 s after the last such change, so a burst of changes (a colour
// dragged in the picker) redraws them once. Nothing is dropped before a glyph was ever tinted.
// Main thread.
class PreparedImages : public QObject {
    Q_OBJECT
public:
    struct Services {
        // The prepared images, wherever they are kept.
        std::function<void()> dropPreparedImages;
        // Every task icon drawn again and the taskbar re-applied.
        std::function<void()> refreshIcons;
    };
    static constexpr platform::Duration refreshDelay = std::chrono::milliseconds(350);

    PreparedImages(AppModel& model, platform::Scheduler& scheduler, const GlyphTint& tint, Services services,
        QObject* parent = nullptr);

    void invalidatePreparedImages();
    // After a write of the light-mode colour: the model has stored its normalised form under its
    // own key; the glyph images are recoloured with it.
    void persistLightModeTextColor();
    bool refreshPending() const { return refresh_.isActive(); }

private:
    platform::Scheduler& scheduler_;
    const GlyphTint& tint_;
    Services services_;
    platform::ScopedTimer refresh_;
};

} // namespace deze::appearance
