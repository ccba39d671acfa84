#pragma once

#include <QImage>
#include <QString>

#include <expected>
#include <optional>

namespace deze::appearance {

// The custom Start Menu image of the user's data folder ("UserData/StartMenuCustomImage.png" in
// the program's support folder) and a copy of it in memory. Read and deleted here, never
// written. Main thread.
class StartMenuCustomImage {
public:
    static inline const QString fileName = QStringLiteral("StartMenuCustomImage.png");

    // Loads the image when the file holds one.
    explicit StartMenuCustomImage(const QString& supportFolder);

    const QString& imageURL() const { return imageURL_; }
    const std::optional<QImage>& cachedImage() const { return cachedImage_; }
    // Loads the file again while nothing is kept (it stays empty when the file is missing or is
    // no image).
    void reloadIfNeeded();
    // Empties the copy, then deletes the file; a failed deletion (a missing file too) is told.
    std::expected<void, QString> removeImage();

private:
    QString imageURL_;
    std::optional<QImage> cachedImage_;
};

} // namespace deze::appearance
