#include "settings/presets/SettingsPresetPreviewCache.h"

namespace deze::settings {

QImage SettingsPresetPreviewCache::preview(const QStringList& changes, const QImage& taskbarImage)
{
    // A null image stands for none; all null images are the same absence.
    const qint64 key = taskbarImage.isNull() ? 0 : taskbarImage.cacheKey();
    if (changes_ && *changes_ == changes && imageKey_ == key)
        return cached_;
    if (!render_)
        return {};
    QImage drawn = render_(changes, taskbarImage, thumbnailSize);
    if (drawn.isNull())
        return {};
    changes_ = changes;
    imageKey_ = key;
    cached_ = std::move(drawn);
    return cached_;
}

} // namespace deze::settings
