#pragma once

#include "platform/Scheduler.h"
#include "startmenu/RunningApplicationTicks.h"

#include <QList>
#include <QWidget>

#include <memory>

class QLabel;
class QMenu;
class QScrollArea;
class QVBoxLayout;

namespace deze {
class AppModel;
}

namespace deze::startmenu {

class StartMenuListColumn;
class StartMenuListTabButton;
class StartMenuState;
class StartMenuView;

// What the list column reaches outside the Start Menu; the menu's assembly gives it.
class StartMenuListColumnHost {
public:
    virtual ~StartMenuListColumnHost() = default;

    // The regular applications that run now, sorted by name.
    virtual QList<RunningApplicationTicks::Application> runningApplications() = 0;
    // Asks, then forgets the Recents list.
    virtual void clearRecents() = 0;
    // "Edit List": the favorites' editor; false shows it disabled.
    virtual bool offersEditor() const = 0;
    virtual void editFavorites() = 0;
    // The favorites tree for the Favorites list; none leaves that list empty.
    virtual QWidget* favoritesTree(StartMenuView& view, QWidget* parent) = 0;
    // Fills the Running and Recents slots once the column stands.
    virtual void fillLists(StartMenuListColumn& column, StartMenuView& view) = 0;
};

// The Start Menu's list column: the four list tabs, the list they choose in its scroll view, and
// the search area under it (mirrored for a top or left taskbar so the tabs stay nearest the bar).
// The Running list keeps its applications and ticks here; each Running refresh ticks all again.
class StartMenuListColumn final : public QWidget {
    Q_OBJECT
public:
    StartMenuListColumn(AppModel& model, StartMenuView& view, std::unique_ptr<StartMenuListColumnHost> host,
        QWidget* parent = nullptr);

    // Made inside `column`, filling it.
    static StartMenuListColumn& install(
        AppModel& model, StartMenuView& view, QWidget& column, std::unique_ptr<StartMenuListColumnHost> host);

    RunningApplicationTicks& running() { return running_; }
    const QList<StartMenuListTabButton*>& tabs() const { return tabs_; }
    StartMenuListTabButton* tab(const QString& title) const;
    // The context menu a tab offers; null for a tab without one.
    QMenu* tabContextMenu(const QString& title);
    // Where the Find Anything field and the application buttons go.
    QWidget& searchArea() const { return *searchArea_; }
    // Where the search results go while the Search list is shown.
    QWidget& searchResults() const { return *searchResults_; }
    // Where the Running list's options bar and rows, and the Recents rows, go.
    QWidget& runningPanel() const { return *runningPanel_; }
    QWidget& recentRows() const { return *recentRows_; }
    QWidget* favoritesTree() const { return favoritesTree_; }
    // The empty-state text shown now, if any.
    QString emptyText() const;

    void selectListTab(const QString& title);
    // A refresh of the Running list after `delay`; a newer request replaces one not yet run.
    void restartRunningApplicationsRefresh(platform::Duration delay);

signals:
    // The Running list was read again and every application ticked.
    void runningApplicationsRefreshed();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuildTabRow();
    void arrange();
    void showSelectedList();
    void refreshRunningApplications();

    AppModel& model_;
    StartMenuView& view_;
    StartMenuState& state_;
    std::unique_ptr<StartMenuListColumnHost> host_;
    RunningApplicationTicks running_;
    platform::ScopedTimer refresh_;
    QWidget* tabRow_;
    QList<StartMenuListTabButton*> tabs_;
    QScrollArea* scroll_;
    QWidget* list_;
    QVBoxLayout* listLayout_;
    QWidget* runningPanel_;
    QWidget* runningDivider_;
    QWidget* recentRows_;
    QWidget* searchResults_;
    QWidget* favoritesTree_ = nullptr;
    QLabel* emptyText_;
    QWidget* searchArea_;
    QMenu* menu_ = nullptr;
    bool startAtRightSide_ = false;
    bool mirrored_ = false;
    // The lists missed a change while the menu was closed.
    bool listStale_ = false;
};

} // namespace deze::startmenu
