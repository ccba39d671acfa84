#pragma once

#include "launchers/views/EditorDropCue.h"
#include "launchers/views/EditorParts.h"
#include "model/LauncherRecords.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QMenu;
class QToolButton;
class QVBoxLayout;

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

// The Favorites tab: the Start Menu favorites as an indented tree with collapsible folders,
// selected, rearranged and edited through the favorites operations, which renumber and store
// every change. Keeps view state only. Main thread.
class StartMenuFavoritesEditorView final : public QWidget {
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
    struct VisibleNode {
        StartFavorite favorite;
        int depth = 0;
    };
    static constexpr int rowHeight = 36;

    StartMenuFavoritesEditorView(Services services, QWidget* parent = nullptr);

    QList<VisibleNode> visibleRows() const;
    const QSet<QString>& selectedIDs() const { return selection_.ids; }
    const std::optional<QString>& selectionAnchor() const { return selection_.anchor; }
    const QSet<QString>& collapsedFolders() const { return collapsedFolders_; }
    const std::optional<EditorDropCue>& dropCue() const { return dropCue_; }

    void selectFavorite(const QString& id, Qt::KeyboardModifiers modifiers);
    void toggleFolderCollapsed(const QString& id);
    void clearSelection();
    std::optional<StartFavorite> selectedFavorite() const;
    QStringList dragIDs(const QString& id);
    bool handleFavoritesDrop(const QMimeData& mime, const std::optional<EditorDropCue>& cue);
    void applyDroppedFavoriteIDs(const QStringList& ids, const std::optional<EditorDropCue>& cue);
    void addDroppedFavoriteFile(const QString& path, const std::optional<EditorDropCue>& cue);
    void promptNewFavoritesFolder(const std::optional<QString>& parent, const QSet<QString>& moving);
    void promptRename(const StartFavorite& favorite);
    void removeFavorites(const QSet<QString>& ids);
    void setQuicklyLaunch(const StartFavorite& favorite, bool on);
    void changeIcon(const StartFavorite& favorite);
    QMenu* rowContextMenu(const QString& id);
    void fillMoveToMenu(QMenu& menu, const QSet<QString>& ids);
    std::optional<QString> quicklyLaunchID(const StartFavorite& favorite) const;
    bool isFirstChild(const StartFavorite& favorite) const;
    bool isLastChild(const StartFavorite& favorite) const;

private:
    // The desktop has the Finder: its texts name it, else the file manager.
    bool finder() const;
    void rebuild();
    // On the next turn: a row's own click or drop may be what changed the list.
    void scheduleRebuild();
    void showSelection();
    QWidget* rowWidget(const VisibleNode& node, QWidget* parent);
    // The ids of the rows shown, top to bottom.
    QStringList shownIDs() const;
    QStringList selectedInDisplayOrder() const;
    std::optional<StartFavorite> favorite(const QString& id) const;

    Services services_;
    editor::Selection selection_;
    QSet<QString> collapsedFolders_;
    std::optional<EditorDropCue> dropCue_;

    QVBoxLayout* rows_ = nullptr;
    QList<EditorRow*> rowWidgets_;
    EditorEndArea* endArea_ = nullptr;
    QToolButton* moveTo_ = nullptr;
    QAbstractButton* moveUp_ = nullptr;
    QAbstractButton* moveDown_ = nullptr;
    QAbstractButton* rename_ = nullptr;
    QAbstractButton* icon_ = nullptr;
    QAbstractButton* remove_ = nullptr;
    QPointer<QMenu> menu_;
    bool rebuildQueued_ = false;
    bool dragging_ = false;
};

} // namespace deze::launchers
