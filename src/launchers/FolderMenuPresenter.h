#pragma once

#include "model/LauncherRecords.h"

#include <QList>
#include <QString>

#include <functional>

namespace deze::launchers {

// Where running a Quickly Launch folder pops up the menu of its items; the Settings window's
// folder menu implements it. The choice comes back as the chosen item's id, which the caller looks
// up again before it runs anything (the item may have gone meanwhile).
class FolderMenuPresenter {
public:
    virtual ~FolderMenuPresenter() = default;
    // At the pointer; returns at once.
    virtual void showFolderMenu(
        const QList<QuicklyLaunchItem>& items, std::function<void(const QString& id)> chosen)
        = 0;
};

} // namespace deze::launchers
