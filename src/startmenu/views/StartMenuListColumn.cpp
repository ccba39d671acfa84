/*
 * Builds the Start Menu's list column: a row of tabs, a scroll area and a search area. The lists
 * all stand in the scroll area together, and showSelectedList() picks one by hiding the rest. A
 * tab click writes the choice to StartMenuState, whose changed signal brings control back to
 * showSelectedList(), so the state and not the widgets holds the selection. Model changes take the
 * same path while the column is visible; while it is hidden they only set listStale_, which
 * showEvent() settles. The host supplies the running applications and the favorites tree, and
 * fills the other lists at the end of construction.
 */
#include "startmenu/views/StartMenuListColumn.h"

#include "appearance/Glyphs.h"
#include "appearance/PanelAppearance.h"
#include "appearance/TaskbarPalette.h"
#include "appearance/views/AppearanceScope.h"
#include "model/AppModel.h"
#include "shell/views/ThinScrollBars.h"
#include "startmenu/StartMenuLocation.h"
#include "startmenu/StartMenuState.h"
#include "startmenu/views/StartMenuListTabButton.h"
#include "startmenu/views/StartMenuView.h"

#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

namespace {

// A tab's right click opens its own menu, or nothing at all.
class TabMenuFilter final : public QObject {
public:
    TabMenuFilter(StartMenuListColumn& column, QObject* parent) : QObject(parent), column_(column) { }

protected:
    // The cast holds because rebuildTabRow() installs this filter on tab buttons only. Returning
    // true even when there is no menu stops the event here, so a parent widget can't answer the
    // right click with a menu of its own.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ContextMenu)
            return false;
        auto* tab = static_cast<StartMenuListTabButton*>(watched);
        if (QMenu* menu = column_.tabContextMenu(tab->title()))
            menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }

private:
    StartMenuListColumn& column_;
};

// Callers add their rows through the area's layout(), so the layout is part of what this promises,
// not just decoration.
QWidget* emptyArea(QWidget* parent, const QString& name)
{
    auto* area = new QWidget(parent);
    area->setObjectName(name);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    return area;
}

} // namespace

// list_ starts without a parent and gets one from setWidget() further down. The host is owned by
// the column and has to be set before the body runs, which asks it for the favorites tree and then
// for the lists.
StartMenuListColumn::StartMenuListColumn(
    AppModel& model, StartMenuView& view, std::unique_ptr<StartMenuListColumnHost> host, QWidget* parent)
    : QWidget(parent),
      model_(model),
      view_(view),
      state_(view.state()),
      host_(std::move(host)),
      tabRow_(new QWidget(this)),
      scroll_(new QScrollArea(this)),
      list_(new QWidget),
      listLayout_(new QVBoxLayout(list_)),
      searchArea_(emptyArea(this, u"startMenuSearchArea"_s))
{
    setObjectName(u"startMenuListColumnContent"_s);
    tabRow_->setObjectName(u"startMenuListTabRow"_s);
    auto* tabLayout = new QHBoxLayout(tabRow_);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    tabLayout->setSpacing(static_cast<int>(StartMenuListTabs::tabSpacing));

    scroll_->setObjectName(u"startMenuListScroll"_s);
    scroll_->setFrameShape(QFrame::NoFrame);
    // Lets the list follow the viewport's width; with the horizontal scroll bar off, a list of
    // fixed width could be cut off with no way to reach the rest.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setAttribute(Qt::WA_TranslucentBackground);
    scroll_->viewport()->setAutoFillBackground(false);
    shell::useThinScrollBars(*scroll_);
    list_->setObjectName(u"startMenuList"_s);
    list_->setAutoFillBackground(false);
    listLayout_->setContentsMargins(0, 0, 0, 0);
    listLayout_->setSpacing(3);
    listLayout_->setAlignment(Qt::AlignTop);

    runningPanel_ = emptyArea(list_, u"startMenuRunningPanel"_s);
    auto* divider = new QFrame(list_);
    divider->setObjectName(u"startMenuRunningDivider"_s);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    runningDivider_ = divider;
    recentRows_ = emptyArea(list_, u"startMenuRecentRows"_s);
    searchResults_ = emptyArea(list_, u"startMenuSearchResults"_s);
    // The host may return null, so every later use of the tree is guarded.
    favoritesTree_ = host_->favoritesTree(view_, list_);
    emptyText_ = new QLabel(list_);
    emptyText_->setObjectName(u"startMenuEmptyText"_s);
    emptyText_->setAlignment(Qt::AlignCenter);
    emptyText_->setMinimumHeight(70);
    emptyText_->setWordWrap(true);
    listLayout_->addWidget(runningPanel_);
    listLayout_->addWidget(runningDivider_);
    listLayout_->addWidget(recentRows_);
    if (favoritesTree_)
        listLayout_->addWidget(favoritesTree_);
    listLayout_->addWidget(searchResults_);
    listLayout_->addWidget(emptyText_);
    scroll_->setWidget(list_);
    // The frame shows through: the scroll area would fill the list with the window colour.
    list_->setAutoFillBackground(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(7);
    // These calls depend on what stands above them: rebuildTabRow() needs the tab row's layout,
    // arrange() the column's own, and showSelectedList() every list widget. fillLists() comes last
    // because it receives the column itself and reaches into its areas.
    rebuildTabRow();
    arrange();
    showSelectedList();
    host_->fillLists(*this, view_);

    connect(&state_, &StartMenuState::changed, this, [this] {
        showSelectedList();
        for (auto* tab : tabs_)
            tab->update();
    });
    connect(&state_, &StartMenuState::runningApplicationsRefreshRequested, this,
        [this] { restartRunningApplicationsRefresh({}); });
    // The tab row and the order of the parts are corrected even while the column is hidden; only
    // the lists wait. Comparing with the stored startAtRightSide_ and mirrored_ keeps a change of
    // windows or colours from rebuilding tabs that are already right.
    model_.onChanges(ModelReads { setting::taskbarLocation, setting::startMenuRightPaneVisible,
                         setting::recentWindowIDs, state::runningApps }
            | appearance::PanelAppearance::reads(),
        this, [this] {
            const StartMenuLocation location { model_.taskbarLocation() };
            if (location.startAtRightSide() != startAtRightSide_)
                rebuildTabRow();
            if (location.taskbarIsTopOrLeft() != mirrored_)
                arrange();
            // The closed menu's lists follow the windows once it shows again.
            if (!isVisible()) {
                listStale_ = true;
                return;
            }
            showSelectedList();
        });
}

void StartMenuListColumn::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (listStale_)
        showSelectedList();
}

// `column` must not have a layout yet, as a widget takes only one. The new content is its child,
// so the returned reference is good for as long as `column` lives.
StartMenuListColumn& StartMenuListColumn::install(
    AppModel& model, StartMenuView& view, QWidget& column, std::unique_ptr<StartMenuListColumnHost> host)
{
    auto* content = new StartMenuListColumn(model, view, std::move(host), &column);
    auto* layout = new QVBoxLayout(&column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return *content;
}

// Null when no tab in the present row has this title. The pointer lasts only until rebuildTabRow()
// deletes the buttons.
StartMenuListTabButton* StartMenuListColumn::tab(const QString& title) const
{
    for (auto* tab : tabs_)
        if (tab->title() == title)
            return tab;
    return nullptr;
}

void StartMenuListColumn::rebuildTabRow()
{
    startAtRightSide_ = StartMenuLocation { model_.taskbarLocation() }.startAtRightSide();
    // Deleting a button also takes it out of the row's layout, so the new ones are appended to an
    // empty row in their new order. The list must be cleared right after, since tab() and the
    // state handler walk it.
    qDeleteAll(tabs_);
    tabs_.clear();
    auto* filter = new TabMenuFilter(*this, tabRow_);
    for (const auto& tab : StartMenuListTabs::tabRow(startAtRightSide_)) {
        auto* button = new StartMenuListTabButton(model_, state_, tab, tabRow_);
        button->installEventFilter(filter);
        // The title is copied into the handler because `tab` refers to an element of a temporary
        // list that is gone after the loop.
        connect(button, &QAbstractButton::clicked, this, [this, title = tab.title] { selectListTab(title); });
        tabRow_->layout()->addWidget(button);
        tabs_.append(button);
    }
}

// removeWidget() takes a part out of the layout without deleting it, and does no harm on the first
// call, when nothing has been added yet. With taskbarIsTopOrLeft() true the column runs search
// area, lists, tabs from top to bottom, otherwise the reverse. The scroll area alone has stretch,
// so it absorbs changes in height.
void StartMenuListColumn::arrange()
{
    mirrored_ = StartMenuLocation { model_.taskbarLocation() }.taskbarIsTopOrLeft();
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->removeWidget(tabRow_);
    layout->removeWidget(scroll_);
    layout->removeWidget(searchArea_);
    // Away from the taskbar: the tabs nearest it, the search area farthest.
    const QList<QWidget*> order = mirrored_ ? QList<QWidget*> { searchArea_, scroll_, tabRow_ }
                                            : QList<QWidget*> { tabRow_, scroll_, searchArea_ };
    for (QWidget* w : order)
        layout->addWidget(w, w == scroll_ ? 1 : 0);
}

// The menu stays the column's: each call that has entries deletes the one before, so callers must
// not delete it or keep the pointer past the next call. Null means the tab has no entries.
QMenu* StartMenuListColumn::tabContextMenu(const QString& title)
{
    const auto entries = StartMenuListTabs::contextMenu(title, title == StartMenuListTabs::recents);
    if (entries.isEmpty())
        return nullptr;
    delete menu_;
    menu_ = new QMenu(this);
    menu_->setObjectName(u"startMenuListTabMenu"_s);
    for (const auto& entry : entries) {
        QAction* action
            = menu_->addAction(appearance::Glyphs::icon(entry.symbol, 13, appearance::GlyphWeight::Regular,
                                   palette().color(QPalette::WindowText), devicePixelRatioF()),
                entry.title);
        // Entries are matched by their visible text, so a title reworded in StartMenuListTabs has
        // to be reworded here too. An entry that matches neither, or "Edit List" with a host that
        // offers no editor, is shown greyed out.
        if (entry.title == u"Clear Recents")
            connect(action, &QAction::triggered, this, [this] { host_->clearRecents(); });
        else if (entry.title == u"Edit List" && host_->offersEditor())
            connect(action, &QAction::triggered, this, [this] { host_->editFavorites(); });
        else
            action->setEnabled(false);
    }
    return menu_;
}

// The refresh is asked for on each click on the Running tab, including a click while that list is
// already selected.
void StartMenuListColumn::selectListTab(const QString& title)
{
    if (title == StartMenuListTabs::running)
        restartRunningApplicationsRefresh({});
    state_.setSelectedList(title);
}

// The new timer takes the place of the last one in refresh_, which therefore holds one pending
// refresh at a time.
void StartMenuListColumn::restartRunningApplicationsRefresh(platform::Duration delay)
{
    refresh_ = view_.scheduler().singleShot(delay, [this] { refreshRunningApplications(); });
}

// running_ is updated first because showSelectedList() reads it to decide on the empty text; the
// signal goes out last, when data and display agree.
void StartMenuListColumn::refreshRunningApplications()
{
    running_.refresh(host_->runningApplications());
    showSelectedList();
    Q_EMIT runningApplicationsRefreshed();
}

// Asks about visibility relative to the list, because isVisible() would be false whenever the menu
// itself is closed.
QString StartMenuListColumn::emptyText() const
{
    return emptyText_->isVisibleTo(list_) ? emptyText_->text() : QString();
}

void StartMenuListColumn::showSelectedList()
{
    listStale_ = false;
    const QString& selected = state_.selectedList();
    const bool runningList = selected == StartMenuListTabs::running;
    const bool recentsList = selected == StartMenuListTabs::recents;
    const bool favoritesList = selected == StartMenuListTabs::favorites;
    runningPanel_->setVisible(runningList);
    runningDivider_->setVisible(runningList);
    recentRows_->setVisible(recentsList);
    searchResults_->setVisible(selected == StartMenuListTabs::search);
    if (favoritesTree_)
        favoritesTree_->setVisible(favoritesList);
    // Only Running and Recents can set a text; for the other lists it stays empty and the label is
    // hidden, so its minimum height of 70 takes no room.
    QString empty;
    if (runningList && running_.runningApplications().isEmpty())
        empty = u"No running applications with windows"_s;
    else if (recentsList && model_.recentWindowIDs().isEmpty())
        empty = u"No recent tabs"_s;
    emptyText_->setText(empty);
    emptyText_->setVisible(!empty.isEmpty());
    const QColor ink = appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(this)).color();
    QColor secondary = ink;
    // Scales the ink's own alpha instead of setting a fixed one: an ink at 0.8 gives 0.44. The
    // colours are worked out on every call, which is how a change of appearance reaches the label
    // and the divider; a plain frame line is drawn in WindowText.
    secondary.setAlphaF(ink.alphaF() * 0.55f);
    QPalette p = emptyText_->palette();
    p.setColor(QPalette::WindowText, secondary);
    emptyText_->setPalette(p);
    QPalette d = runningDivider_->palette();
    d.setColor(QPalette::WindowText, secondary);
    runningDivider_->setPalette(d);
}

} // namespace deze::startmenu
