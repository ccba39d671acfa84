/*
 * Loads the image once, at construction, and serves it from memory; a failed read keeps nothing,
 * so each later reloadIfNeeded() tries the file again.
 */
#include "appearance/StartMenuCustomImage.h"

#include "appearance/IconImages.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace deze::appearance {

StartMenuCustomImage::StartMenuCustomImage(const QString& supportFolder)
    : imageURL_(supportFolder + u"/UserData/"_s + fileName)
{
    reloadIfNeeded();
}

void StartMenuCustomImage::reloadIfNeeded()
{
    if (cachedImage_)
        return;
    if (auto image = readIconImageFile(imageURL_, largestBackgroundSide))
        cachedImage_ = std::move(*image);
}

std::expected<void, QString> StartMenuCustomImage::removeImage()
{
    // The copy goes even if the deletion fails; reloadIfNeeded() then picks the surviving file up
    // again.
    cachedImage_.reset();
    QFile file(imageURL_);
    if (!file.remove())
        return std::unexpected(file.errorString());
    return {};
}

} // namespace deze::appearance
