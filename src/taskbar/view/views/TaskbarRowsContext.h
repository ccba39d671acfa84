#pragma once

#include "model/AppearanceRecords.h"
#include "model/LauncherRecords.h"
#include "model/TaskRecords.h"
#include "taskbar/view/RowViewSettings.h"
#include "taskbar/view/TaskDrops.h"
#include "taskbar/view/TaskRowPlacement.h"

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QWidget>

class QMenu;

#include <functional>
#include <optional>

namespace deze {
class AppModel;
class TaskbarSwellCoordinator;
} // namespace deze
namespace deze::launchers {
class LaunchListMoves;
class QuicklyLaunchIconEditor;
class QuicklyLaunchRow;
}
namespace deze::appearance {
class StartButtonFaces;
}
namespace deze::platform {
class Clock;
class DraggedFiles;
class EventMonitors;
class InputEvents;
class Scheduler;
} // namespace deze::platform
namespace deze::shell {
class Alerts;
class Requests;
} // namespace deze::shell

namespace deze::taskbar {

class DisplayAwakeSession;
class QuicklyLaunchFolderPopups;
class OverflowRowHover;
class StartButtonActions;
class StatusServices;
class TaskEntryWidgets;
class TaskCommands;

// One task entry's place in a row, for the factory of its widget.
struct TaskEntrySlot {
    const TaskbarEntry& entry;
    double width = 0;
    // The row shows the entry's title.
    bool titled = false;
    bool isOverflow = false;
    const QList<TaskbarEntry>& displayEntries;
    int mainRowCount = 0;
    // Asks the host for a new layout capture (the workspaces group's "Refresh All Lists").
    std::function<void()> requestLayoutCapture;
    // The widget the entry had in the rows before: the factory hands it the slot and returns it,
    // or returns a new widget when it cannot take the slot.
    QWidget* reuse = nullptr;
    // The entry's place in `displayEntries`.
    qsizetype index = -1;
};

// Makes the widget of one task entry in a row; the task buttons implement it.
class TaskEntryWidgetFactory {
public:
    virtual ~TaskEntryWidgetFactory() = default;
    // Nullptr: the entry keeps the plain face.
    virtual QWidget* taskEntryWidget(const TaskEntrySlot& slot, QWidget* parent) = 0;
};

// What the rows ask of the taskbar view that hosts them; the view implements it.
class TaskbarRowsHost {
public:
    virtual ~TaskbarRowsHost() = default;

    // refreshTaskbarLayout's request for a new capture (pending, generation + 1).
    virtual void requestLayoutCapture() = 0;
    // The snapshot notice was acknowledged (the host redraws).
    virtual void snapshotAcknowledged() = 0;
    // A drag reached a collapsed row: the rows open for it.
    virtual void overflowDragRevealed() = 0;
    // A drag entered (true) or left (false) the overflow chevron.
    virtual void overflowArrowHoverChanged(bool entered) = 0;
    // A drop changed the drag state or the cue (the host redraws).
    virtual void dragStateChanged() = 0;
    // Lays the centre arrows behind the task area `area` of the bar row for its placement.
    virtual void placeCenterArrows(QWidget& area, const TaskRowPlacement& placement) = 0;
};

// What the row views share with the taskbar view that hosts them: the model, the view's settings
// and state, the time and input they run on, the program's requests, and the commands to window
// tracking and the workspaces (none for a bar that only lays out). The host owns it and outlives
// the rows.
struct TaskbarRowsContext {
    AppModel& model;
    platform::Scheduler& scheduler;
    platform::Clock& clock;
    // The popovers' watch for presses elsewhere.
    platform::EventMonitors& eventMonitors;
    // The pointer's buttons during a drag.
    platform::InputEvents& input;
    // The files of a drag from another program, read without waiting for it.
    platform::DraggedFiles& draggedFiles;
    // Settings (at a key too), the Start Menu and the switcher.
    shell::Requests& requests;
    TaskbarRowsHost& host;
    OverflowRowHover& hover;
    RowViewSettings settings;
    TaskCommands* commands = nullptr;
    shell::Alerts* alerts = nullptr;

    TaskDragState drag;
    std::optional<QString> armedResizeID;
    std::optional<double> tabShiftDuringResize;
    QSet<QString> draggedWindowIDs;
    bool snapshotBulkControlsAcknowledged = false;
    LayoutCapture capture;
    StretchTaskWidths stretch;
    std::optional<QImage> backgroundImage;

    // The stored magnification options, decoded.
    MagnificationOptions magnificationOptions;
    // The "Zoom" profile's scale (1 + amount / 100) and duration in seconds, from the
    // magnification options; zoom itself is on while the taskbar's magnification is active.
    double zoomScale = 1;
    double zoomDuration = 0;
    // The bar's entries in display order and how many of them the main row holds (the order
    // actions of a task's menu need its neighbours).
    QList<TaskbarEntry> displayEntries;
    int mainRowCount = 0;
    // What the bar row's start button does; without it its slot stays empty.
    StartButtonActions* startButtonActions = nullptr;
    // What the start button shows; none: its glyph alone.
    appearance::StartButtonFaces* startButtonFaces = nullptr;
    // The theme image the start button was built with (its faces' key).
    qint64 startThemeImageKey = 0;
    // The devices' readings for the status controls; none: their slots stay empty.
    StatusServices* status = nullptr;
    // What the Quickly Launch row asks of the launchers; none: its slot stays empty.
    launchers::QuicklyLaunchRow* quicklyLaunch = nullptr;
    // The row's removals, copies and favorite drops; none: shown disabled.
    launchers::LaunchListMoves* launchLists = nullptr;
    // Opens the icon settings at an item's row; none: "Change Icon…" is shown disabled.
    launchers::QuicklyLaunchIconEditor* iconEditor = nullptr;
    QuicklyLaunchFolderPopups* folderPopups = nullptr;
    // The display hold that row 1's end cap switches; none: the cap only keeps its place.
    DisplayAwakeSession* displayAwake = nullptr;
    // The widget of one task entry in a row; a plain face while none is installed or it answers
    // nullptr.
    TaskEntryWidgetFactory* taskEntries = nullptr;
    // The entries' widgets kept across builds of the rows; none: every build makes new ones.
    TaskEntryWidgets* taskWidgets = nullptr;
    // The magnifier the bar's items hand their copies to; none: nothing is magnified.
    TaskbarSwellCoordinator* swell = nullptr;
    // The main row's stretched tab widths at its last layout (empty while nothing stretches):
    // when they change, the magnifier is asked for a pass on the next turn; a bar without one
    // asks nothing.
    QList<double> stretchedWidths;
    std::function<void()> magnificationUpdate;
};

// The widget of one task entry: the installed one, else the plain face.
// `index`: the entry's place in the plan's display entries.
QWidget* makeTaskEntryWidget(TaskbarRowsContext& context, const TaskbarEntry& entry, qsizetype index,
    double width, bool titled, bool isOverflow, QWidget* parent);

// The one place where the right-hand locations are mirrored: a rectangle laid out left to right
// in a container `containerWidth` wide, placed for the row's direction.
inline QRectF directed(const QRectF& ltr, double containerWidth, bool rightToLeft)
{
    if (!rightToLeft)
        return ltr;
    return QRectF(containerWidth - ltr.x() - ltr.width(), ltr.y(), ltr.width(), ltr.height());
}

inline void place(QWidget* child, const QRectF& ltr, double containerWidth, bool rightToLeft)
{
    child->setGeometry(directed(ltr, containerWidth, rightToLeft).toAlignedRect());
}

} // namespace deze::taskbar
