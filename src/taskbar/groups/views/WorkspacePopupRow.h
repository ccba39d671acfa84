#pragma once

#include "appearance/TaskbarPalette.h"
#include "model/TaskRecords.h"
#include "shell/views/StatusPaintNote.h"
#include "taskbar/effects/views/TaskIconPainter.h"
#include "taskbar/groups/WorkspaceRowRules.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <memory>

class QMenu;

namespace deze::appearance {
class TabSystemColorPicker;
}

namespace deze {

class AppModel;
class RevealPulse;
class StripGrow;
namespace taskbar {
class TaskCommands;
}
namespace platform {
struct Platform;
}

// One workspace in the workspace list: for a full-screen workspace a chevron that takes it out
// of full screen, then its icon with its badge, its time, its title and, for the current one, a
// check mark, then (full-screen workspaces only) a red close mark; its strip along the bottom and
// its colour behind. A click on the label switches to it and closes the list; a right-click
// opens its menu.
class WorkspacePopupRow final : public QWidget {
    Q_OBJECT
public:
    struct Services {
        AppModel& model;
        taskbar::TaskCommands& commands;
        // What the menu's "Color Picker…" entries open.
        appearance::TabSystemColorPicker& colorPicker;
        // The taskbar's reveal pulse and the clock it runs on: the current strip grows on each
        // reveal; without them it stays still.
        platform::Platform* platform = nullptr;
        RevealPulse* pulse = nullptr;
    };

    WorkspacePopupRow(Services services, appearance::TaskbarPalette ink, ManagedWorkspaceTask workspace,
        std::function<void()> dismiss, QWidget* parent = nullptr);
    ~WorkspacePopupRow() override;

    const ManagedWorkspaceTask& workspace() const { return workspace_; }
    QString title() const { return title_; }
    WorkspaceRowFace face() const { return face_; }
    QImage icon() const { return icon_; }
    // The strip's frame along the bottom now (empty without a strip).
    QRectF stripRect() const;

    // The row's three buttons; no chevron and no close mark on a desktop Space.
    QAbstractButton* labelButton() const { return label_; }
    QAbstractButton* chevronButton() const { return chevron_; }
    QAbstractButton* closeButton() const { return close_; }
    // A click on the label: switch, then close the list.
    void click();
    void fillContextMenu(QMenu& menu);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void layoutButtons();

    Services services_;
    appearance::TaskbarPalette ink_;
    ManagedWorkspaceTask workspace_;
    std::function<void()> dismiss_;
    QString title_;
    QImage icon_;
    TaskIconPainter icons_;
    WorkspaceRowFace face_;
    QAbstractButton* chevron_ = nullptr;
    QAbstractButton* label_ = nullptr;
    QAbstractButton* close_ = nullptr;
    shell::StatusPaintNote paintNote_;
    std::unique_ptr<StripGrow> grow_;
};

} // namespace deze
