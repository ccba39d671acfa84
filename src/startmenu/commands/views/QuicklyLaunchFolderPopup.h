#pragma once

#include "model/LauncherRecords.h"
#include "startmenu/commands/views/CommandPopupWindow.h"

#include <QList>
#include <QPointer>

#include <functional>

class QScrollArea;

namespace deze::launchers {
class Launchers;
}

namespace deze::startmenu {

// A Quickly Launch folder opened as a popup list of its items; picking one hands it to `run`,
// and the popup stays (its creator decides). The items are read again on every change, so the
// list follows the folder while it is shown.
class QuicklyLaunchFolderPopup final : public CommandPopupWindow {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const QuicklyLaunchItem&)> run;
        std::function<void()> close;
    };

    static constexpr int maximumListHeight = 380;

    QuicklyLaunchFolderPopup(
        AppModel& model, launchers::Launchers& launchers, QString folderID, Actions actions, QWidget* parent);

    const QString& folderID() const { return folderID_; }
    int listHeight() const;

protected:
    void closeRequested() override;

private:
    void rebuild();

    launchers::Launchers& launchers_;
    QString folderID_;
    Actions actions_;
    QWidget* header_ = nullptr;
    QWidget* empty_ = nullptr;
    QScrollArea* list_ = nullptr;
    int count_ = 0;
};

// The one folder popup of the program: a new folder replaces the shown one.
class QuicklyLaunchFolderPopupHost {
public:
    QuicklyLaunchFolderPopupHost(AppModel& model, launchers::Launchers& launchers)
        : model_(model), launchers_(launchers)
    { }
    ~QuicklyLaunchFolderPopupHost();

    void show(const QString& folderID, const QRect& anchor, std::function<void(const QuicklyLaunchItem&)> run,
        std::function<void()> closed);
    void close();
    QuicklyLaunchFolderPopup* popup() const { return popup_; }

private:
    AppModel& model_;
    launchers::Launchers& launchers_;
    QuicklyLaunchFolderPopup* popup_ = nullptr;
    // Closed pop-ups waiting for their deferred delete: gone with the host at the latest, since
    // the launchers they read may go right after it.
    QList<QPointer<QuicklyLaunchFolderPopup>> leaving_;
};

} // namespace deze::startmenu
