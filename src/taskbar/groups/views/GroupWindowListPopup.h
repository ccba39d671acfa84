#pragma once

#include "model/TaskRecords.h"
#include "taskbar/groups/views/GroupPopupWindowRow.h"
#include "taskbar/groups/views/RunningAppGroupButton.h"
#include "taskbar/groups/views/WindowRowMenu.h"

#include <QObject>
#include <QPointer>
#include <QRectF>

#include <functional>
#include <memory>

class QMenu;
class QPainter;
class QWidget;

namespace deze::platform {
struct Platform;
}
namespace deze::shell {
class Alerts;
}
namespace deze::taskbar {
class StatusPopover;
class TaskCommands;
} // namespace deze::taskbar

namespace deze {

class AppModel;

// What a group's window list asks of the task row that opened it.
class GroupWindowListHost {
public:
    virtual ~GroupWindowListHost() = default;
    // Makes a row answer a drag from another program after the hover delay.
    virtual void hoverOnlyDrop(QWidget& place, const QString& key, std::function<void()> activate) = 0;
    // The taskbar's own look, behind a list without glass.
    virtual void paintTaskbarLook(QPainter& painter, const QRectF& rect) = 0;
    // The task row's part of a row's menu.
    virtual std::shared_ptr<TabRowActions> rowActions(
        const RunningAppGroup& group, const RunningAppItem& window)
        = 0;
    // A row's drag begins (the window's bare id) and ends.
    virtual void rowDragStarted(const QString& windowID) = 0;
    virtual void rowDragEnded() = 0;
};

// The window list of a group tab, hung from the tab in the taskbar's pop-over: the header with
// the group's icon and name, its new-window buttons and "Hide List"; one row per window of the
// tab's snapshot (in a scroll view from 21 windows on); the footer with "Hide All Windows" and
// "Sort". It shows while its tab's list is open and follows the tab that takes the group's place
// when the row is rebuilt. Closing only hides it, so a row's running drag keeps its source.
class GroupWindowListPopup final : public QObject, private GroupPopupWindowRow::List {
    Q_OBJECT
public:
    struct Services {
        AppModel& model;
        taskbar::TaskCommands& commands;
        platform::Platform& platform;
        // The close questions; without them the red close button is disabled.
        shell::Alerts* alerts = nullptr;
        // The task row's part; none: no drops, drags or row menus of the row's, a plain look.
        std::shared_ptr<GroupWindowListHost> host;
    };

    GroupWindowListPopup(Services services, RunningAppGroupButton& button, QWidget* owner);
    ~GroupWindowListPopup() override;

    // Shows the list as the tab's state says.
    void present();
    // Follows the tab that now shows the group, carrying the open list's state over.
    void attach(RunningAppGroupButton& button);
    RunningAppGroupButton* button() const { return button_; }
    bool isShown() const;
    taskbar::StatusPopover* popover() const { return popover_; }
    QList<GroupPopupWindowRow*> rows() const;
    QWidget* content() const { return content_; }

    // The header and footer actions, as their controls run them.
    void headerClick();
    // The header's context menu: the group's tab menu, arranged for the list.
    void fillTabMenu(QMenu& menu);
    void hideList();
    void hideAllWindows();
    void toggleSort();
    void newWindow();
    void newTab();
    void storeName(const QString& name);
    // The "Close All" controls: the select-all box and the red close button.
    bool selectAllValue() const;
    void setSelectAll(bool on);
    void closeAllPressed();

signals:
    // The list was hidden, by any path.
    void hidden();

private:
    // What the rows ask.
    void setRowSelected(const QString& windowID, bool selected) override;
    void closeList() override;
    void rowDragStarted(const QString& windowID) override;
    void rowDragEnded() override;
    void fillRowMenu(QMenu& menu, const RunningAppItem& window) override;
    void hoverOnlyDrop(QWidget& place, const QString& key, std::function<void()> activate) override;

    void follow(RunningAppGroupButton& button);
    void listChanged();
    void rebuild();
    QWidget* buildHeader(QWidget* parent);
    QWidget* buildFooter(QWidget* parent);
    GroupPopupWindowRow* buildRow(const RunningAppItem& item, QWidget* parent);
    void paintBubble(QPainter& painter, const QRectF& bounds) const;

    Services services_;
    RunningAppGroupButton* button_ = nullptr; // cleared when it goes
    // The open list's state as last seen, for a tab that comes after this one went.
    std::optional<RunningAppGroupButton::WindowListState> lastState_;
    RunningAppGroup group_;
    // The owner may delete it first, as its child, when its window goes: then it is cleared.
    taskbar::StatusPopover* popover_ = nullptr;
    QWidget* content_ = nullptr;
    QMetaObject::Connection listConnection_;
    QMetaObject::Connection goneConnection_;
};

} // namespace deze
