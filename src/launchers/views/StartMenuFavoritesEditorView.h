#pragma once

#include "launchers/views/TreeListEditor.h"
#include "model/LauncherRecords.h"

#include <QList>

#include <optional>

namespace deze::launchers {

// The Favorites tab: the Start Menu favorites as an indented tree with collapsible folders,
// selected, rearranged and edited through the favorites operations, which renumber and store
// every change. Keeps view state only. Main thread.
class StartMenuFavoritesEditorView final : public TreeListEditor {
    Q_OBJECT
public:
    struct VisibleNode {
        StartFavorite favorite;
        int depth = 0;
    };
    static constexpr int rowHeight = 36;

    StartMenuFavoritesEditorView(Services services, QWidget* parent = nullptr);

    QList<VisibleNode> visibleRows() const;
    std::optional<StartFavorite> selectedFavorite() const;
    void applyDroppedFavoriteIDs(const QStringList& ids, const std::optional<EditorDropCue>& cue);
    void addDroppedFavoriteFile(const QString& path, const std::optional<EditorDropCue>& cue);
    // The new folder's name asked for; it goes into `parent` and `moving` into it.
    void promptNewFavoritesFolder(const std::optional<QString>& parent, const QSet<QString>& moving);
    void promptRename(const StartFavorite& favorite);
    void removeFavorites(const QSet<QString>& ids);
    void removeSelected() override { removeFavorites(selection_.ids); }
    void setQuicklyLaunch(const StartFavorite& favorite, bool on);
    void changeIcon(const StartFavorite& favorite);
    void fillMoveToMenu(QMenu& menu, const QStringList& ids) override;
    std::optional<QString> quicklyLaunchID(const StartFavorite& favorite) const;
    bool isFirstChild(const StartFavorite& favorite) const;
    bool isLastChild(const StartFavorite& favorite) const;

protected:
    void addRows() override;
    QStringList shownIDs() override;
    bool listIsEmpty() override { return visibleRows().isEmpty(); }
    bool fillRowMenu(QMenu& menu, const QString& id) override;
    ToolbarState toolbarState() override;
    void promptNewFolder() override { promptNewFavoritesFolder(std::nullopt, {}); }
    void moveSelectedOneStep(int direction) override;
    void renameSelected() override;
    void changeSelectedIcon() override;
    void dropRows(const QStringList& ids, const std::optional<EditorDropCue>& cue) override
    {
        applyDroppedFavoriteIDs(ids, cue);
    }
    void dropFile(const QString& path, const std::optional<EditorDropCue>& cue) override
    {
        addDroppedFavoriteFile(path, cue);
    }

private:
    // The desktop has the Finder: its texts name it, else the file manager.
    bool finder() const;
    std::optional<StartFavorite> favorite(const QString& id) const;
};

} // namespace deze::launchers
