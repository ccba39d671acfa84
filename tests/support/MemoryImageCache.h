/*
 * Implements the image cache interface over a public hash, so a test can seed or inspect entries
 * directly.
 */
#pragma once

#include "appearance/ImageCache.h"

#include <QHash>

namespace deze::test {

// Prepared images kept in memory only.
class MemoryImageCache final : public appearance::ImageCache {
public:
    QHash<QString, QImage> images;
    std::optional<QImage> cached(const QString& key) override
    {
        const auto it = images.constFind(key);
        // A stored null image still counts as a hit; only an absent key gives nullopt.
        return it == images.cend() ? std::nullopt : std::optional(*it);
    }
    void store(const QString& key, const QImage& image) override { images.insert(key, image); }
    void remove(const QString& key) override { images.remove(key); }
};

} // namespace deze::test
