/*
 * Chains a file dialog, an image read and a crop step into one call, which ends with nothing as
 * soon as a step yields nothing. The dialogs, the alerts and the crop function are handed in at
 * construction, and no state is kept from one call to the next.
 */
#include "appearance/views/CroppedImageChooser.h"

#include "appearance/IconImages.h"
#include "appearance/views/StartMenuImageCropWindow.h"
#include "shell/Alerts.h"
#include "shell/FileDialogs.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace deze::appearance {

CroppedImageChooser::CroppedImageChooser(
    shell::FileDialogs& dialogs, QString picturesFolder, Crop crop, shell::Alerts* alerts)
    : dialogs_(dialogs), picturesFolder_(std::move(picturesFolder)), crop_(std::move(crop)), alerts_(alerts)
{
    // Calling an empty std::function throws, so the default goes in here and chooseCroppedImage()
    // can call crop_ unchecked.
    if (!crop_)
        crop_ = [](const QImage& image) { return StartMenuImageCropWindow(image).runModal(); };
}

std::optional<std::pair<QString, QImage>> CroppedImageChooser::chooseCroppedImage()
{
    shell::OpenPanel panel;
    panel.title = u"Choose Start Menu Image"_s;
    panel.prompt = u"Choose"_s;
    panel.message
        = u"Choose an image, then select the portion Deze should use. The original file will not be changed."_s;
    panel.extensions = { u"png"_s, u"jpg"_s, u"jpeg"_s, u"tiff"_s, u"tif"_s, u"gif"_s, u"bmp"_s, u"webp"_s,
        u"icns"_s, u"svg"_s };
    panel.directory = QFileInfo(picturesFolder_).isDir() ? picturesFolder_ : QString();
    const auto chosen = dialogs_.chooseFileToOpen(panel);
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    // canonicalFilePath() follows links and is empty when the target does not exist, so a dangling
    // link ends the choice here, without an alert.
    const QString resolved = QFileInfo(*chosen).canonicalFilePath();
    if (resolved.isEmpty())
        return std::nullopt;
    const auto image = readIconImageFile(resolved, largestBackgroundSide);
    if (!image) {
        if (alerts_) {
            shell::Alert alert;
            alert.style = shell::AlertStyle::Warning;
            alert.messageText = u"The image could not be opened."_s;
            alert.informativeText = message(image.error());
            (void)alerts_->presentTaskbarAlert(alert, 0.5);
        }
        return std::nullopt;
    }
    // A cancelled crop ends quietly too: the alert is kept for a file that could not be read.
    auto cropped = crop_(*image);
    if (!cropped)
        return std::nullopt;
    return std::pair { *chosen, std::move(*cropped) };
}

} // namespace deze::appearance
