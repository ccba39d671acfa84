#pragma once

#include "launchers/FolderMenuPresenter.h"

#include <QMenu>
#include <QObject>
#include <QPointer>

namespace deze::settings {

// The menu a Quickly Launch folder pops up at the pointer: one entry per item inside it, by name
// with its icon, or one disabled "Empty Folder". An entry carries its item's id, and choosing it
// hands that id back. Made anew at every showing; one for the program. Main thread.
class QuicklyLaunchFolderMenu final : public QObject, public launchers::FolderMenuPresenter {
    Q_OBJECT
public:
    // Where the menu pops up: the pointer's position on the screen.
    explicit QuicklyLaunchFolderMenu(std::function<QPoint()> pointer);
    ~QuicklyLaunchFolderMenu() override;

    void showFolderMenu(
        const QList<QuicklyLaunchItem>& items, std::function<void(const QString& id)> chosen) override;

    // The menu of the last showing while it is open.
    QMenu* openMenu() const { return menu_.data(); }
    // Fills `menu` with the entries for `items`; a chosen entry hands its id to `chosen`.
    static void fill(
        QMenu& menu, const QList<QuicklyLaunchItem>& items, std::function<void(const QString& id)> chosen);

private:
    std::function<QPoint()> pointer_;
    QPointer<QMenu> menu_;
};

} // namespace deze::settings
