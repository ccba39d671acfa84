#pragma once

#include "launchers/views/EditorDropCue.h"
#include "launchers/views/EditorParts.h"
#include "model/LauncherRecords.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <optional>

class QMenu;
class QAbstractButton;
class QToolButton;
class QVBoxLayout;
class QLabel;
class QSlider;

namespace deze {
class AppModel;
}
namespace deze::platform {
class DraggedFiles;
}
namespace deze::shell {
class Alerts;
class Requests;
} // namespace deze::shell

namespace deze::launchers {

class EditorEndArea;
class EditorRow;
class LaunchEditorHost;
class LaunchListMoves;
class Launchers;

// The Quickly Launch tab: the row's items in taskbar order with each folder's items under it,
// selected, rearranged, grouped and removed through the launchers' operations, which store and
// publish every change. Keeps view state only: the selection, its anchor, the collapsed folders,
// the drop cue and whether the methods sheet shows. Main thread.
class QuicklyLaunchEditorView final : public QWidget {
    Q_OBJECT
public:
    struct Services {
        AppModel& model;
        Launchers& launchers;
        LaunchListMoves& lists;
        LaunchEditorHost& host;
        shell::Alerts& alerts;
        shell::Requests& requests;
        platform::DraggedFiles& draggedFiles;
    };
    struct Row {
        QuicklyLaunchItem item;
        int depth = 0;
    };
    static constexpr int rowHeight = 40;

    QuicklyLaunchEditorView(Services services, QWidget* parent = nullptr);

    QList<Row> visibleRows();
    const QSet<QString>& selectedIDs() const { return selection_.ids; }
    const std::optional<QString>& selectionAnchor() const { return selection_.anchor; }
    const QSet<QString>& collapsedFolders() const { return collapsedFolders_; }
    const std::optional<EditorDropCue>& dropCue() const { return dropCue_; }
    bool showingMethods() const { return methods_ != nullptr; }

    // What clicks, the toolbar, the menus and the drops do.
    void selectQuicklyLaunchRow(const QString& id, Qt::KeyboardModifiers modifiers);
    void toggleFolder(const QString& id);
    void clearSelection();
    QStringList dragIDs(const QString& id);
    void moveDroppedQuicklyLaunchRows(const QStringList& ids, const std::optional<EditorDropCue>& cue);
    void addDroppedQuicklyLaunchFile(const QString& path, const std::optional<EditorDropCue>& cue);
    bool handleQuicklyLaunchDrop(const QMimeData& mime, const std::optional<EditorDropCue>& cue);
    void promptNewQuicklyLaunchFolder(const QStringList& moving);
    void promptRenameQuicklyLaunchFolder(const QuicklyLaunchItem& item);
    void removeSelected();
    void showMethods();
    QMenu* rowContextMenu(const QString& id);
    // The Move To entries for these ids, into `menu`.
    void fillMoveToMenu(QMenu& menu, const QStringList& ids);
    QString detailLine(const QuicklyLaunchItem& item);
    static QString iconSizeText(double size);

    // The first and last of an item's siblings.
    bool isFirstAmongSiblings(const QString& id);
    bool isLastAmongSiblings(const QString& id);
    std::optional<QuicklyLaunchItem> singleSelectedItem();

private:
    // The desktop has the Finder: its texts name it, else the file manager.
    bool finder() const;
    void rebuild();
    // On the next turn: a row's own click or drop may be what changed the list.
    void scheduleRebuild();
    void showSelection();
    void updateToolbar();
    QStringList siblings(const QString& id);
    QWidget* rowWidget(const Row& row, QWidget* parent);
    // The ids of the rows shown, top to bottom.
    QStringList shownIDs();
    QStringList selectedInDisplayOrder();

    Services services_;
    editor::Selection selection_;
    std::optional<EditorDropCue> dropCue_;
    QSet<QString> collapsedFolders_;
    QPointer<QWidget> methods_;

    QVBoxLayout* rows_ = nullptr;
    QList<EditorRow*> rowWidgets_;
    EditorEndArea* endArea_ = nullptr;
    QToolButton* moveTo_ = nullptr;
    QAbstractButton* moveUp_ = nullptr;
    QAbstractButton* moveDown_ = nullptr;
    QAbstractButton* rename_ = nullptr;
    QAbstractButton* icon_ = nullptr;
    QAbstractButton* remove_ = nullptr;
    QSlider* iconSize_ = nullptr;
    QLabel* iconSizeValue_ = nullptr;
    QPointer<QMenu> menu_;
    bool rebuildQueued_ = false;
    bool dragging_ = false;
};

} // namespace deze::launchers
