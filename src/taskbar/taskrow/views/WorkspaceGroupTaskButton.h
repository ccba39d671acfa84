#pragma once

#include "appearance/TaskbarPalette.h"
#include "model/TaskRecords.h"
#include "shell/views/StatusPaintNote.h"
#include "taskbar/TaskbarLog.h"
#include "taskbar/taskrow/TaskbarOriginalIcon.h"
#include "taskbar/taskrow/WorkspaceGroupButtonRules.h"

#include <QAbstractButton>

#include <functional>
#include <memory>
#include <utility>

class QMenu;

namespace deze::platform {
struct Platform;
}

namespace deze::appearance {
class TabSystemColorPicker;
}

namespace deze {

class RevealPulse;
class SwellProbe;
class TaskbarHighlightCoordinator;
class TaskbarHighlightProbe;
namespace taskbar {
class TaskCommands;
}
class TaskbarSwellCoordinator;
class WorkspacePopupPanelController;

// The one slot that stands for every workspace: the workspace icon on the group's tab colour. A
// click opens or closes the workspace list; its menu offers the display behaviour, the group's
// colours, the list, a refresh of every list and the desktop workspace.
class WorkspaceGroupTaskButton final : public QAbstractButton {
    Q_OBJECT
public:
    struct Config {
        QList<ManagedWorkspaceTask> workspaces;
        double buttonWidth = 48; // the row's width for the slot; the button keeps its own
        bool blueStripAtTop = false;
        std::function<void()> armResize;
        std::function<void()> refreshAllLists;
        // "Remove/Hide WS Icon & List": the Settings tab at the workspace list's row; none shows
        // the entry disabled.
        std::function<void()> openDisplaySettings;
    };

    struct Services {
        AppModel& model;
        platform::Platform& platform;
        taskbar::TaskCommands& commands;
        WorkspacePopupPanelController& workspacePopup;
        // What the menu's "Color Picker…" entries open, and the workspace list's rows'.
        appearance::TabSystemColorPicker& colorPicker;
        TaskbarSwellCoordinator* swell = nullptr; // none: never magnified
        // The shared hover tracking; without it the tab follows its own enter and leave.
        TaskbarHighlightCoordinator* hover = nullptr;
        // The taskbar's reveal pulse, handed to the workspace list's rows.
        RevealPulse* pulse = nullptr;
    };

    WorkspaceGroupTaskButton(Services services, Config config, QWidget* parent = nullptr);
    ~WorkspaceGroupTaskButton() override;

    const Config& config() const { return config_; }
    // The button's frame on screen (bottom-left origin), wherever its window stands now.
    QRectF taskFrame() const;
    WorkspaceGroupTint tint() const { return workspaceGroupTint(services_.model); }
    bool isMagnified() const { return probe_ != nullptr; }
    bool isCoveredByMagnification() const { return covered_; }

    // The click: closes a shown list, otherwise opens one at the button.
    void toggleWorkspacePopup();
    void fillContextMenu(QMenu& menu);
    QSize sizeHint() const override;
    // A kept button reads again what it keeps of the model: its colours, its icon and its
    // magnification.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    shell::StatusPaintNote paintNote_ { lcTaskbar(), QStringLiteral("workspaceGroup") };
    void openWorkspaceList();
    void updateMagnification();
    double tilt() const;

    Services services_;
    Config config_;
    appearance::TaskbarPalette ink_;
    // The symbol's key; of its picture only the drawn size is kept.
    QString iconKey_;
    TaskbarOriginalIcon originalIcon_;
    std::pair<QString, QImage> magnified_; // while magnification is on
    bool hovered_ = false;
    bool covered_ = false;
    SwellProbe* probe_ = nullptr;
    std::unique_ptr<TaskbarHighlightProbe> highlight_;
};

} // namespace deze
