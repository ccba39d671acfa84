#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace deze::appearance {

// The program's memory cache of drawn icons, keyed by text: window tracking keeps it beside the
// application icons; the program's own images (its icon, the Start button's file image) live in
// it too.
class ImageCache {
public:
    virtual ~ImageCache() = default;

    virtual std::optional<QImage> cached(const QString& key) = 0;
    virtual void store(const QString& key, const QImage& image) = 0;
    virtual void remove(const QString& key) = 0;
};

} // namespace deze::appearance
