/*
 * Leads from a file choice to a rendered background in one chain: the open panel gives a path, the
 * path is checked and decoded, the user picks a fit, and the image is rendered at the slot's size.
 * An empty result at one step ends the chain. The startMenu flag passes through the steps and
 * selects titles, wording and target size. A refused file raises a warning, while a cancelled
 * question ends quietly.
 */
#include "appearance/views/TaskbarBackgroundImageManager.h"

#include "appearance/IconImages.h"
#include "shell/Alerts.h"
#include "shell/FileDialogs.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace deze::appearance {

namespace {
QString messageTitle(bool startMenu)
{
    return startMenu ? u"Start Menu Image"_s : u"Taskbar Background Image"_s;
}
} // namespace

TaskbarBackgroundImageManager::TaskbarBackgroundImageManager(
    shell::Alerts& alerts, shell::FileDialogs& dialogs)
    : alerts_(alerts), dialogs_(dialogs)
{ }

std::optional<QImage> TaskbarBackgroundImageManager::pickBackgroundImage(bool startMenu)
{
    shell::OpenPanel panel;
    panel.title = startMenu ? u"Choose Start Menu Image"_s : u"Choose Taskbar Background Image"_s;
    panel.extensions = { u"png"_s, u"jpg"_s, u"jpeg"_s, u"tiff"_s, u"tif"_s, u"gif"_s, u"bmp"_s, u"heic"_s,
        u"webp"_s, u"icns"_s };
    const auto chosen = dialogs_.chooseFileToOpen(panel);
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    return chooseBackgroundImage(*chosen, startMenu);
}

std::optional<QImage> TaskbarBackgroundImageManager::chooseBackgroundImage(
    const QString& path, bool startMenu)
{
    const QFileInfo info(path);
    // The size is tested before decoding, so an oversized file is turned away early; a folder, a
    // missing path and an empty file get the same message.
    if (!info.isFile() || info.size() < 1 || info.size() > largestBackgroundFileBytes) {
        shell::Alert alert;
        alert.style = shell::AlertStyle::Warning;
        alert.messageText = messageTitle(startMenu);
        alert.informativeText = u"Choose an image between 1 byte and 16 MB."_s;
        (void)alerts_.presentTaskbarAlert(alert, 0.5);
        return std::nullopt;
    }
    const auto image = readIconImageFile(path, largestBackgroundSide);
    if (!image) {
        shell::Alert alert;
        alert.style = shell::AlertStyle::Warning;
        alert.messageText = messageTitle(startMenu);
        alert.informativeText = message(image.error());
        (void)alerts_.presentTaskbarAlert(alert, 0.5);
        return std::nullopt;
    }
    // Asked once the image has decoded, so an unreadable file does not bring up the fit question.
    const auto fit = askBackgroundImageFit(startMenu);
    if (!fit)
        return std::nullopt;
    const QSizeF target = startMenu ? startMenuBackgroundSize : taskbarBackgroundSize;
    return renderFittedImage(*image, *fit, target.width(), target.height());
}

std::optional<BackgroundImageFit> TaskbarBackgroundImageManager::askBackgroundImageFit(bool startMenu)
{
    shell::Alert alert;
    alert.messageText = messageTitle(startMenu);
    alert.informativeText = startMenu
        ? u"Create a Start Menu-sized image (780×1048) from the selected artwork."_s
        : u"Create a taskbar-sized image (3840×68) from the selected artwork."_s;
    shell::AlertAccessoryField popUp;
    popUp.kind = shell::AlertAccessoryField::Kind::PopUp;
    popUp.frame = QRect(0, 0, 260, 26);
    popUp.items = backgroundImageFitTitles();
    popUp.selected = 0;
    alert.accessory = shell::AlertAccessory { QSize(260, 26), { popUp } };
    alert.buttons = { u"Use"_s, u"Cancel"_s };
    const auto answer = alerts_.presentTaskbarAlert(alert, 0.5);
    // Only "Use", the first button, goes on; "Cancel" or another response counts as no choice.
    if (answer.response != shell::alertFirstButton)
        return std::nullopt;
    // The pop-up is the single accessory field, so its chosen title is value 0; the titles offered
    // above must be ones this mapping knows.
    return backgroundImageFitFromTitle(answer.accessoryValues.value(0));
}

} // namespace deze::appearance
