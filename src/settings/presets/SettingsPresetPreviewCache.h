#pragma once

// The one-entry cache of the current-settings thumbnail (160 × 100): drawn again only when the
// summary lines or the identity of the taskbar image change. Main thread.

#include <QImage>
#include <QSize>
#include <QStringList>

#include <functional>
#include <optional>

namespace deze::settings {

class SettingsPresetPreviewCache {
public:
    static constexpr QSize thumbnailSize { 160, 100 };

    // Draws the synthetic preview of the lines over the background (a null image: none) at the
    // size given; a null image when it cannot draw.
    using Renderer = std::function<QImage(const QStringList& lines, const QImage& background, QSize size)>;

    explicit SettingsPresetPreviewCache(Renderer render) : render_(std::move(render)) { }

    // The same lines and the very same image (by identity, not by pixels) give the image drawn
    // last; anything else draws anew. A failed drawing leaves the cache as it was.
    QImage preview(const QStringList& changes, const QImage& taskbarImage);

private:
    Renderer render_;
    std::optional<QStringList> changes_;
    qint64 imageKey_ = 0;
    QImage cached_;
};

} // namespace deze::settings
