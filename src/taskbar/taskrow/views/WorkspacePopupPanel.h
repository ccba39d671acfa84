#pragma once

#include "appearance/TaskbarPalette.h"
#include "model/TaskRecords.h"
#include "taskbar/groups/views/WorkspacePopupRow.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace deze::platform {
struct Platform;
}

namespace deze::appearance {
class TabSystemColorPicker;
}

namespace deze {

class AppModel;
class RevealPulse;
namespace taskbar {
class TaskCommands;
}

// What the workspace list reaches: the model, the screens and panels, and the workspace commands.
struct WorkspacePopupServices {
    AppModel& model;
    platform::Platform& platform;
    taskbar::TaskCommands& commands;
    // What the rows' "Color Picker…" entries open.
    appearance::TabSystemColorPicker& colorPicker;
    // The taskbar's reveal pulse the rows' current strips grow with; none: they stay still.
    RevealPulse* pulse = nullptr;
};

// The list's window: frameless, above other windows, on every desktop, and able to take the
// keyboard: Escape closes it. It paints the rounded background the content sits on.
class WorkspaceKeyPanel final : public QWidget {
    Q_OBJECT
public:
    WorkspaceKeyPanel(bool glass, double glassStrength, QWidget* parent = nullptr);

    // The content as laid out before any quarter turn (the turned content sits in a scene).
    QWidget* content() const { return content_; }
    int quarterTurn() const { return quarterTurn_; }
    void setContent(QWidget* content, int quarterTurn);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool glass_;
    double glassStrength_;
    QWidget* content_ = nullptr;
    QWidget* holder_ = nullptr;
    int quarterTurn_ = 0;
};

// The list: a header with the workspace icon, "WORKSPACES" (closes, then shows the overview of
// all workspaces) and a close mark, a divider and one row per workspace.
class WorkspacePopupPanelContent final : public QWidget {
    Q_OBJECT
public:
    WorkspacePopupPanelContent(WorkspacePopupServices services, appearance::TaskbarPalette ink,
        QList<ManagedWorkspaceTask> workspaces, std::function<void()> close, QSize size,
        QWidget* parent = nullptr);

    QList<WorkspacePopupRow*> rows() const;
    QAbstractButton* workspacesButton() const { return workspacesButton_; }
    QAbstractButton* closeButton() const { return closeButton_; }

private:
    QAbstractButton* workspacesButton_ = nullptr;
    QAbstractButton* closeButton_ = nullptr;
};

// Owns the one workspace list of the program: opens it beside the workspaces group button,
// closes it, and tells whether a menu is open over it (the auto-hiding taskbar waits for that).
// The owner of the task buttons holds the one controller; a list still open goes with it.
class WorkspacePopupPanelController final : public QObject {
    Q_OBJECT
public:
    explicit WorkspacePopupPanelController(QObject* parent = nullptr);
    ~WorkspacePopupPanelController() override;

    WorkspaceKeyPanel* panel() const { return panel_; }
    bool contextMenuIsTracking() const { return contextMenuIsTracking_; }

    // Hides and closes the list if there is one; always leaves none.
    void closePanel();
    // A new list for `anchor` (the button's frame on screen, bottom-left origin), replacing any
    // open one.
    void showPanel(
        const QRectF& anchor, WorkspacePopupServices services, const QList<ManagedWorkspaceTask>& workspaces);

signals:
    // A list opened or went.
    void panelChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dropPanel(WorkspaceKeyPanel* panel);

    QPointer<WorkspaceKeyPanel> panel_;
    bool contextMenuIsTracking_ = false;
};

} // namespace deze
