/*
 * Reacts to light-mode and opacity changes by dropping prepared images at once and scheduling one
 * delayed icon refresh.
 */
#include "appearance/PreparedImages.h"

#include "appearance/GlyphTint.h"
#include "model/AppModel.h"

namespace deze::appearance {

PreparedImages::PreparedImages(AppModel& model, platform::Scheduler& scheduler, const GlyphTint& tint,
    Services services, QObject* parent)
    : QObject(parent), scheduler_(scheduler), tint_(tint), services_(std::move(services))
{
    model.onChange(setting::useLightColorMode, this, [this] { invalidatePreparedImages(); });
    model.onChange(setting::textItemOpacity, this, [this] { invalidatePreparedImages(); });
    model.onChange(setting::lightModeTextColor, this, [this] { persistLightModeTextColor(); });
}

void PreparedImages::invalidatePreparedImages()
{
    // Returning here also leaves the refresh unscheduled.
    if (!tint_.maskPrepared())
        return;
    // Dropped on every call, not after the delay. Changes at 0 and 0.2 s drop twice but refresh
    // once, at about 0.55 s.
    if (services_.dropPreparedImages)
        services_.dropPreparedImages();
    // The pending refresh is cancelled by its replacement.
    refresh_ = scheduler_.singleShot(refreshDelay, [this] {
        if (services_.refreshIcons)
            services_.refreshIcons();
    });
}

// Writes nothing itself; it only invalidates.
void PreparedImages::persistLightModeTextColor()
{
    invalidatePreparedImages();
}

} // namespace deze::appearance
