#pragma once

#include "launchers/views/EditorDropCue.h"
#include "launchers/views/EditorParts.h"
#include "model/ModelReads.h"

#include <QImage>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QMimeData;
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

// What the list editors use: the launchers' operations, which store and publish every change,
// the Settings window that hosts them, its questions, and the dragged files of other programs.
struct LaunchListEditorServices {
    AppModel& model;
    Launchers& launchers;
    LaunchListMoves& lists;
    LaunchEditorHost& host;
    shell::Alerts& alerts;
    shell::Requests& requests;
    platform::DraggedFiles& draggedFiles;
};

// The editor of a launch list shown as a tree with collapsible folders (the Quickly Launch row's,
// the favorites'): a title over a toolbar (Add, New Folder…, Move To, Move Up and Down, Rename…,
// Icon…, Remove, Save/Load), the rows, an end area after them and a footer with a line and the
// close button. It keeps the view state (the selection and its anchor, the collapsed folders, the
// drop cue), draws the rows again on the next turn after the list changed, drags its own rows and
// takes drops of files and of its rows. Each editor says what its rows show and what its buttons,
// menus and drops do. Main thread.
class TreeListEditor : public QWidget {
    Q_OBJECT
public:
    using Services = LaunchListEditorServices;

    // What sets one editor's frame apart.
    struct Look {
        QString objectName;
        QSize minimumSize;
        QString glyph;
        QString title;
        QString description;
        QString footer;
        // The row menu's object name.
        QString menuName;
        // What a drag of its rows carries before their ids (no other editor takes them).
        QString dragPrefix;
        int rowHeight = 36;
        // How far a level of the tree moves a row in, and the room between a row's parts.
        int indent = 18;
        int spacing = 8;
        // The notice of an empty list.
        QString emptyGlyph;
        QString emptyTitle;
        QString emptyHint;
        // What the rows show of the model: a change of it draws them again.
        ModelReads reads;
    };

    const QSet<QString>& selectedIDs() const { return selection_.ids; }
    const std::optional<QString>& selectionAnchor() const { return selection_.anchor; }
    const QSet<QString>& collapsedFolders() const { return collapsedFolders_; }
    const std::optional<EditorDropCue>& dropCue() const { return dropCue_; }

    // A click on a row: Control adds or takes one away, Shift selects from the anchor.
    void select(const QString& id, Qt::KeyboardModifiers modifiers);
    void toggleFolder(const QString& id);
    void clearSelection();
    // What a drag that starts on row `id` carries: the selection when it holds the row, else the
    // row alone, which becomes the selection.
    QStringList dragIDs(const QString& id);
    // A drop on a row (at `cue`) or after the rows (none): dropped files become entries, the
    // editor's own rows move there. Whether it was a drop the editor took.
    bool handleDrop(const QMimeData& mime, const std::optional<EditorDropCue>& cue);
    // The menu of the row `id`, shown by the row; none when no row shows that id.
    QMenu* rowContextMenu(const QString& id);
    // The Move To entries for these ids, into `menu`.
    virtual void fillMoveToMenu(QMenu& menu, const QStringList& ids) = 0;
    // The toolbar's Remove: the selected entries go (asking first where the lists ask).
    virtual void removeSelected() = 0;

protected:
    TreeListEditor(Services services, Look look, QWidget* parent);

    // What the toolbar's buttons may do for the selection now.
    struct ToolbarState {
        bool moveTo = false;
        bool moveUp = false;
        bool moveDown = false;
        bool rename = false;
        bool icon = false;
    };

    // The rows shown, top to bottom, each made through `addRow`.
    virtual void addRows() = 0;
    // The ids of the rows shown, top to bottom.
    virtual QStringList shownIDs() = 0;
    // Whether the list holds nothing: the notice shows and the end area draws no bar.
    virtual bool listIsEmpty() = 0;
    // The entries of row `id`'s menu; false when no row shows that id.
    virtual bool fillRowMenu(QMenu& menu, const QString& id) = 0;
    virtual ToolbarState toolbarState() = 0;
    // The toolbar's other buttons.
    virtual void promptNewFolder() = 0;
    virtual void moveSelectedOneStep(int direction) = 0;
    virtual void renameSelected() = 0;
    virtual void changeSelectedIcon() = 0;
    // The editor's own rows dropped at `cue` (none: after the rows), and a dropped file.
    virtual void dropRows(const QStringList& ids, const std::optional<EditorDropCue>& cue) = 0;
    virtual void dropFile(const QString& path, const std::optional<EditorDropCue>& cue) = 0;

    // One row, `depth` levels in, laid out across: the disclosure of a folder (or its room)
    // first, then what the editor adds to `line`.
    struct RowParts {
        EditorRow& row;
        QHBoxLayout& line;
    };
    RowParts addRow(const QString& id, int depth, bool folder);
    // The row's picture at `size`; the symbol where there is no picture.
    void addIcon(const RowParts& parts, const QImage& image, int size, const QString& fallbackSymbol = {});
    // The name over its detail line (elided in the middle); no detail line without `detail`.
    void addTexts(const RowParts& parts, const QString& name, const std::optional<QString>& detail);
    // The drag handle at the row's end.
    void addHandle(const RowParts& parts);
    // An entry of a menu with its symbol.
    QAction* addMenuEntry(
        QMenu& menu, const QString& symbol, const QString& title, std::function<void()> run);
    // A widget between the header and the rows.
    void addAboveList(QWidget* widget);

    // Makes the rows anew now (an editor does it once it is built).
    void rebuild();
    // The rows take the selection, the toolbar what it may do.
    void showSelection();
    // On the next turn: a row's own click or drop may be what changed the list.
    void scheduleRebuild();
    QStringList selectedInDisplayOrder() { return selection_.inOrder(shownIDs()); }
    // The one selected id, when one is.
    std::optional<QString> singleSelectedID() const;

    Services services_;
    editor::Selection selection_;
    QSet<QString> collapsedFolders_;
    std::optional<EditorDropCue> dropCue_;

private:
    Look look_;
    QVBoxLayout* column_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    QList<EditorRow*> rowWidgets_;
    EditorEndArea* endArea_ = nullptr;
    QToolButton* moveTo_ = nullptr;
    QAbstractButton* moveUp_ = nullptr;
    QAbstractButton* moveDown_ = nullptr;
    QAbstractButton* rename_ = nullptr;
    QAbstractButton* icon_ = nullptr;
    QAbstractButton* remove_ = nullptr;
    int aboveList_ = 0;
    QPointer<QMenu> menu_;
    bool rebuildQueued_ = false;
    bool dragging_ = false;
};

} // namespace deze::launchers
