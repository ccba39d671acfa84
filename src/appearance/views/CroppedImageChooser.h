#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace deze::shell {
class Alerts;
class FileDialogs;
} // namespace deze::shell

namespace deze::appearance {

// Picks an image file and lets the user cut the rounded square out of it; nothing is saved.
// Main thread.
class CroppedImageChooser {
public:
    // The crop step: the image in, the cut image out, nothing on cancel. By default the crop
    // window runs modally.
    using Crop = std::function<std::optional<QImage>(const QImage&)>;

    // With `alerts`, a file that is no image or is too large says why.
    CroppedImageChooser(
        shell::FileDialogs& dialogs, QString picturesFolder, Crop crop = {}, shell::Alerts* alerts = nullptr);

    // The file as the panel gave it (a link stays the link) and the image cut from its target;
    // nothing when the panel is cancelled, the file is no image or the crop is cancelled.
    std::optional<std::pair<QString, QImage>> chooseCroppedImage();

private:
    shell::FileDialogs& dialogs_;
    QString picturesFolder_;
    Crop crop_;
    shell::Alerts* alerts_ = nullptr;
};

} // namespace deze::appearance
