/*
 * Finds a preset's PNG, stretches it to the taskbar's size and caches the result by preset. The
 * lookup by name goes through the lookup by preset, so both share the cache.
 */
#include "packages/BlueTaskbarPresetImages.h"

#include "appearance/BackgroundImageFitting.h"

#include <QFileInfo>
#include <QImageReader>

namespace deze::packages {

using namespace Qt::Literals::StringLiterals;

std::optional<QImage> BlueTaskbarPresetImages::backgroundImageNamed(const QString& presetName)
{
    const auto preset = blueTaskbarPreset(presetName);
    return preset ? backgroundImage(*preset) : std::nullopt;
}

std::optional<QImage> BlueTaskbarPresetImages::backgroundImage(DezeBlueTaskbarPreset preset)
{
    // A reference, so the assignment at the end fills the cache slot itself. The enum value is the
    // index.
    std::optional<QImage>& cached = cache_[std::size_t(preset)];
    if (cached)
        return cached;
    const QString file = resourceName(preset) + u".png"_s;
    QString path = root_ + u'/' + file;
    if (!QFileInfo(path).isFile())
        path = root_ + u"/ThemeBackgroundSamples/"_s + file;
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QImageReader reader(path, "png");
    const QImage source = reader.read();
    if (source.isNull())
        return std::nullopt;
    const auto fitted = appearance::renderFittedImage(source, appearance::BackgroundImageFit::stretch,
        appearance::taskbarBackgroundSize.width(), appearance::taskbarBackgroundSize.height());
    if (!fitted)
        return std::nullopt;
    // Reached only on success; the failures above leave the slot empty.
    cached = *fitted;
    return cached;
}

} // namespace deze::packages
