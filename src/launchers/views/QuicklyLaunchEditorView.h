#pragma once

#include "launchers/views/TreeListEditor.h"
#include "model/LauncherRecords.h"

#include <QList>
#include <QPointer>

#include <optional>

class QLabel;
class QSlider;

namespace deze::launchers {

// The Quickly Launch tab: the row's items in taskbar order with each folder's items under it,
// selected, rearranged, grouped and removed through the launchers' operations, which store and
// publish every change; the built-in items' switches, the icon size and the new window methods
// above them. Keeps view state only: the selection, its anchor, the collapsed folders, the drop
// cue and whether the methods sheet shows. Main thread.
class QuicklyLaunchEditorView final : public TreeListEditor {
    Q_OBJECT
public:
    struct Row {
        QuicklyLaunchItem item;
        int depth = 0;
    };
    static constexpr int rowHeight = 40;

    QuicklyLaunchEditorView(Services services, QWidget* parent = nullptr);

    QList<Row> visibleRows();
    bool showingMethods() const { return methods_ != nullptr; }

    void moveDroppedQuicklyLaunchRows(const QStringList& ids, const std::optional<EditorDropCue>& cue);
    void addDroppedQuicklyLaunchFile(const QString& path, const std::optional<EditorDropCue>& cue);
    // The new folder's name asked for; `moving` goes into it.
    void promptNewQuicklyLaunchFolder(const QStringList& moving);
    void promptRenameQuicklyLaunchFolder(const QuicklyLaunchItem& item);
    void removeSelected() override;
    void showMethods();
    void fillMoveToMenu(QMenu& menu, const QStringList& ids) override;
    QString detailLine(const QuicklyLaunchItem& item);
    static QString iconSizeText(double size);

    // The first and last of an item's siblings.
    bool isFirstAmongSiblings(const QString& id);
    bool isLastAmongSiblings(const QString& id);
    std::optional<QuicklyLaunchItem> singleSelectedItem();

protected:
    void addRows() override;
    QStringList shownIDs() override;
    bool listIsEmpty() override;
    bool fillRowMenu(QMenu& menu, const QString& id) override;
    ToolbarState toolbarState() override;
    void promptNewFolder() override { promptNewQuicklyLaunchFolder({}); }
    void moveSelectedOneStep(int direction) override;
    void renameSelected() override;
    void changeSelectedIcon() override;
    void dropRows(const QStringList& ids, const std::optional<EditorDropCue>& cue) override
    {
        moveDroppedQuicklyLaunchRows(ids, cue);
    }
    void dropFile(const QString& path, const std::optional<EditorDropCue>& cue) override
    {
        addDroppedQuicklyLaunchFile(path, cue);
    }

private:
    // The desktop has the Finder: its texts name it, else the file manager.
    bool finder() const;
    QWidget* makeSettingsRows();
    QStringList siblings(const QString& id);

    QPointer<QWidget> methods_;
    QSlider* iconSize_ = nullptr;
    QLabel* iconSizeValue_ = nullptr;
};

} // namespace deze::launchers
