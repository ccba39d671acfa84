#pragma once

#include "model/LauncherRecords.h"

#include <QRect>
#include <QString>

#include <functional>

namespace deze::taskbar {

// The popup a Quickly Launch folder opens as: the row asks for it, the program shows it.
class QuicklyLaunchFolderPopups {
public:
    virtual ~QuicklyLaunchFolderPopups() = default;

    // The folder's items beside `anchor` (screen coordinates), replacing any folder shown.
    // `run` starts a picked item; `closed` hears when the popup goes by itself (its close
    // button), not when the row closes it.
    virtual void showFolderPopup(const QString& folderID, const QRect& anchor,
        std::function<void(const QuicklyLaunchItem&)> run, std::function<void()> closed)
        = 0;
    virtual void closeFolderPopup() = 0;
};

} // namespace deze::taskbar
