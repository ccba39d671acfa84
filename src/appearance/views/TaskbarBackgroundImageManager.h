#pragma once

#include "appearance/BackgroundImageFitting.h"

#include <QImage>
#include <QString>

#include <optional>

namespace deze::shell {
class Alerts;
class FileDialogs;
} // namespace deze::shell

namespace deze::appearance {

// Turns a picked image file into the Start Menu background (780 × 1048) or the taskbar's
// (3840 × 68): the file's size checked, the fit asked for, a new image rendered. Stores nothing:
// the caller keeps the result as the slot's theme image. The picked file is never written.
// Main thread; the panel and the questions are modal.
class TaskbarBackgroundImageManager {
public:
    TaskbarBackgroundImageManager(shell::Alerts& alerts, shell::FileDialogs& dialogs);

    std::optional<QImage> pickBackgroundImage(bool startMenu);
    std::optional<QImage> chooseBackgroundImage(const QString& path, bool startMenu);
    // Nothing when cancelled.
    std::optional<BackgroundImageFit> askBackgroundImageFit(bool startMenu);

private:
    shell::Alerts& alerts_;
    shell::FileDialogs& dialogs_;
};

} // namespace deze::appearance
