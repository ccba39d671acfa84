#pragma once

#include "appearance/TaskbarPalette.h"
#include "appearance/TemplateImages.h"
#include "model/LauncherRecords.h"
#include "shell/ExternalTaskHoverCoordinator.h"
#include "shell/views/StatusPaintNote.h"
#include "taskbar/TaskbarLog.h"
#include "taskbar/taskrow/TaskbarOriginalIcon.h"
#include "taskbar/taskrow/TemplateIcon.h"

#include <QAbstractButton>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <optional>

class QMenu;
class QMimeData;

namespace deze::launchers {
class LaunchListMoves;
class QuicklyLaunchIconEditor;
class QuicklyLaunchRow;
} // namespace deze::launchers
namespace deze::platform {
class DraggedFiles;
}
namespace deze::shell {
class Requests;
}
namespace deze::taskbar {
class QuicklyLaunchFolderPopups;
}

namespace deze {

class AppModel;
class QuicklyLaunchView;
class SwellProbe;
class TaskbarSwellCoordinator;

// One pinned launcher of the row: its icon (as its bitmap is, or scaled to fill for files,
// launchers and links), the stack mark of a folder, the insertion bars of a drag, its drag and
// its menu.
class QuicklyLaunchItemButton final : public QAbstractButton {
    Q_OBJECT
public:
    // How much of its icon an item that nothing runs here shows.
    static constexpr double unavailableOpacity = 0.35;
    QuicklyLaunchItemButton(QuicklyLaunchView& row, QuicklyLaunchItem item, int side, QWidget* parent);

    const QuicklyLaunchItem& item() const { return item_; }
    // The item's menu as the right-click shows it.
    void fillMenu(QMenu& menu);
    // Hands the item to the bar's magnifier; its icon is left out while the copy shows.
    void magnifyWith(TaskbarSwellCoordinator& swell);
    const SwellProbe* swellProbe() const { return probe_; }
    bool iconCovered() const { return covered_; }
    // A running window of the item's application has a badge the attention rule lets through.
    bool badged() const;
    // Repaints the item only when its badge came or went since it was last drawn.
    void refreshBadge();
    // The icon is a shape tinted in the bar's text colour.
    bool templateIcon() const { return template_.isTemplate(); }
    const TemplateIcon& templateImage() const { return template_; }
    // The stack mark shows on this item (folders, as the glyph settings say).
    bool showsStackMark() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QString unavailable_; // why nothing here runs it; empty when something does
    void startDrag();
    void paintStackMark(QPainter& painter, const QRectF& icon);
    // The icon, its stack mark and the hover wash: what a top bar's shadow falls from.
    void paintItem(QPainter& painter, const QRectF& icon);
    void paintBadge(QPainter& painter, const QRectF& icon, bool whole);

    QuicklyLaunchView& row_;
    QuicklyLaunchItem item_;
    int side_;
    bool hovered_ = false;
    TaskbarOriginalIcon bitmap_;
    TemplateIcon template_;
    shell::StatusPaintNote note_ { lcTaskbar() };
    std::optional<QPointF> pressAt_;
    SwellProbe* probe_ = nullptr;
    bool covered_ = false;
    bool badgeShown_ = false; // as the last whole paint drew it
    // The last shadowed picture and what it was made from.
    struct ShadowKey {
        double opacity = 0;
        double blur = 0;
        QPointF offset;
        double ratio = 0;
        bool operator==(const ShadowKey&) const = default;
    };
    std::optional<ShadowKey> shadowKey_;
    QImage shadowSource_;
    QImage shadowed_;
};

// The pinned launchers beside the start button: one square button per visible item in one line
// (mirrored right to left), "Drop Apps Here" while empty. Items can be dragged to a new place,
// files dropped on it become items, and a file held over an item can open it (or show the
// desktop) after the hover delay. The switcher's item asks the program to open the switcher.
// A drag's files are asked of its source once, when it comes over the row, and taken when they
// come; a drop whose files have not come within a moment is refused, so the bar never waits on
// the program the drag comes from.
class QuicklyLaunchView final : public QWidget {
    Q_OBJECT
public:
    // How long a drop waits for files its source has not handed over yet.
    static constexpr std::chrono::milliseconds dropWait { 40 };

    // Without `lists`, removing, copying to the favorites and taking favorites in are not offered.
    QuicklyLaunchView(AppModel& model, platform::Scheduler& scheduler, launchers::QuicklyLaunchRow& launchers,
        shell::Requests& requests, platform::DraggedFiles& draggedFiles, appearance::TaskbarPalette ink,
        launchers::LaunchListMoves* lists = nullptr, QWidget* parent = nullptr,
        taskbar::QuicklyLaunchFolderPopups* folderPopups = nullptr);
    ~QuicklyLaunchView() override;

    AppModel& model() const { return model_; }
    launchers::QuicklyLaunchRow& launchers() const { return launchers_; }
    launchers::LaunchListMoves* lists() const { return lists_; }
    // The items' "Edit List": the list's tab of the Settings window.
    void editList();
    // The items' "Change Icon…": the item's row of the icon settings; none shows it disabled.
    launchers::QuicklyLaunchIconEditor* iconEditor = nullptr;
    const appearance::TaskbarPalette& ink() const { return ink_; }
    shell::ExternalTaskHoverCoordinator& hoverActions() { return hoverActions_; }
    // Which of the items' icons are shapes, for every item the row makes.
    appearance::TemplateImages& templateImages() { return templateImages_; }
    QList<QuicklyLaunchItemButton*> itemButtons() const;
    // The items, now and after every rebuild, take part in the bar's magnification.
    void magnifyWith(TaskbarSwellCoordinator& swell);
    QStringList itemIDs() const;

    // The row's drag state: the item being dragged out of it and the insertion cue.
    const std::optional<QString>& draggedItemID() const { return draggedItemID_; }
    const std::optional<QString>& dropCue() const { return dropCue_; }
    const std::optional<QString>& openFolderID() const { return openFolderID_; }
    // The folder's popup went by its own close button.
    void folderPopupClosed(const QString& folderID);
    bool dropTargeted() const { return dropTargeted_; }
    void beginItemDrag(const QString& id);
    // However the drag ended: the dragged id and the cue go, so a later drag never shows cues
    // for or moves this one's item.
    void endItemDrag();

    // A click on an item (and its menu's first entry): the switcher opens, a folder toggles its
    // pop-up, anything else runs.
    void runItem(const QuicklyLaunchItem& item);

    // A drag over the item `targetID` (`width` wide; `x` from its leading edge).
    void enterItem(const QString& targetID, const QMimeData& mime, double x, double width);
    // The action the drag proposes there; none for a drag that is neither ours nor text.
    std::optional<Qt::DropAction> moveOverItem(
        const QString& targetID, const QMimeData& mime, double x, double width);
    void exitItem(const QString& targetID);
    // The action a drop took (a copy for files, a move otherwise); none: refused, as a drop of
    // files that did not come in time is.
    std::optional<Qt::DropAction> dropOnItem(
        const QString& targetID, const QMimeData& mime, double x, double width);
    // A drop beside the items: files are added, a favorite's id moves it to the row's end; other
    // text is taken and changes nothing.
    std::optional<Qt::DropAction> dropOnRow(const QMimeData& mime);

signals:
    // The row's width changed with its items: the bar lays out again.
    void widthChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void rebuild();
    void refreshBadges();
    void setDropCue(std::optional<QString> cue);
    void cancelHover(const QString& targetID);
    void showDesktopVisibilityChanged();
    // The drag offers files: its URLs, until its source said none of them is a local file.
    bool offersFiles(const QMimeData& mime) const;
    // The drop's files; none: they did not come (the drop is refused). Empty for a drop without.
    std::optional<QStringList> dropFiles(const QMimeData& mime);
    void filesArrived();

    AppModel& model_;
    launchers::QuicklyLaunchRow& launchers_;
    launchers::LaunchListMoves* lists_;
    shell::Requests& requests_;
    platform::DraggedFiles& draggedFiles_;
    appearance::TaskbarPalette ink_;
    shell::ExternalTaskHoverCoordinator hoverActions_;
    appearance::TemplateImages templateImages_;
    QList<QuicklyLaunchItem> items_;
    QList<QPointer<QuicklyLaunchItemButton>> buttons_;
    int side_ = 22;
    std::optional<QString> draggedItemID_;
    std::optional<QString> dropCue_;
    std::optional<QString> openFolderID_;
    taskbar::QuicklyLaunchFolderPopups* folderPopups_ = nullptr;
    bool dropTargeted_ = false;
    bool showDesktopVisible_ = false;
    QPointer<TaskbarSwellCoordinator> swell_;
    // The data of the drag held over an item; only compared, never read (it goes with the drag).
    const QMimeData* heldMime_ = nullptr;
    QString heldTargetID_;
};

} // namespace deze
