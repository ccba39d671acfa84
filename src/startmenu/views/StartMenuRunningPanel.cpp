/*
 * Builds the list of running applications with a bar of bulk actions above it. The list column
 * owns the applications and their ticks; this panel reads them, writes tick changes back and
 * redraws when the column reports a refresh. Clicks, menus and drag hovers are passed on to the
 * running applications service and the host, either of which may be absent, in which case the
 * matching controls are disabled or do nothing. A change to the whole list goes through rebuild,
 * which ends in updateBar; a single tick needs updateBar alone.
 */
#include "startmenu/views/StartMenuRunningPanel.h"

#include "appearance/Glyphs.h"
#include "appearance/IconImages.h"
#include "appearance/TaskbarPalette.h"
#include "appearance/views/AppearanceScope.h"
#include "model/AppModel.h"
#include "shell/ExternalTaskHoverCoordinator.h"
#include "shell/views/ExternalHoverOnlyDropTarget.h"
#include "shell/views/GroupPopupCheckbox.h"
#include "startmenu/StartMenuRunningApplications.h"
#include "startmenu/views/StartMenuListColumn.h"
#include "startmenu/views/StartMenuRowButton.h"
#include "startmenu/views/StartMenuView.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

namespace {

using Application = RunningApplicationTicks::Application;

const QColor quitRed = QColor::fromRgbF(0.82f, 0.24f, 0.22f);

// Opens a menu on a right click, also over a disabled control.
class MenuOnRightClick final : public QObject {
public:
    // The target is the parent, so the filter dies with it and callers need not keep the pointer.
    // The menu is asked for at each click and so reflects the ticks of that moment.
    MenuOnRightClick(QWidget& target, std::function<QMenu*()> menu) : QObject(&target), menu_(std::move(menu))
    {
        target.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ContextMenu)
            return false;
        // A null menu shows nothing, yet the event is still consumed, so it does not travel on to
        // a parent that has a menu of its own.
        if (QMenu* menu = menu_())
            menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }

private:
    std::function<QMenu*()> menu_;
};

QIcon symbolIcon(const QString& symbol, const QColor& color)
{
    return QIcon(QPixmap::fromImage(
        appearance::Glyphs::image(symbol, 13, appearance::GlyphWeight::Regular, color, 2.0)));
}

} // namespace

StartMenuRunningPanel::StartMenuRunningPanel(AppModel& model, StartMenuView& view,
    StartMenuListColumn& column, StartMenuRunningPanelServices services, QWidget* parent)
    : QWidget(parent),
      model_(model),
      view_(view),
      column_(column),
      services_(std::move(services)),
      hover_(std::make_unique<shell::ExternalTaskHoverCoordinator>(view.scheduler()))
{
    setObjectName(u"startMenuRunningApplications"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    auto* title = new QLabel(u"Running Applications"_s, this);
    title->setObjectName(u"startMenuRunningTitle"_s);
    QFont headline = title->font();
    headline.setPointSizeF(headline.pointSizeF() * 1.15);
    headline.setBold(true);
    title->setFont(headline);
    title->setMinimumHeight(30);
    layout->addWidget(title);
    bar_ = new QWidget(this);
    bar_->setObjectName(u"startMenuRunningBar"_s);
    bar_->setMinimumHeight(30);
    layout->addWidget(bar_);
    rows_ = new QWidget(this);
    rows_->setObjectName(u"startMenuRunningRows"_s);
    auto* rowLayout = new QVBoxLayout(rows_);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    layout->addWidget(rows_);

    auto* barLayout = new QHBoxLayout(bar_);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(8);
    // Ticking all changes the tick of each row, so the rows are rebuilt. That is possible from
    // this callback because the checkbox sits in the bar, which rebuild leaves standing.
    auto* all = new shell::GroupPopupCheckbox(
        u"All applications"_s,
        [this](bool on) {
            column_.running().setAllRunningApplicationsTicked(on);
            rebuild();
        },
        bar_);
    // updateBar finds the bar's controls by these object names and uses the result unchecked, so a
    // name changed here must change there too.
    all->setObjectName(u"startMenuRunningAll"_s);
    all->setToolTip(u"Include or exclude all applications from bulk actions"_s);
    barLayout->addWidget(all);

    const QColor ink
        = appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(&view_)).color();
    // The fixed size leaves 4 around the given size on each side: 14 by 14 becomes a button of 22
    // by 22. The captures are by reference, so the helper is for use within this constructor only.
    auto button = [&](const QString& name, const QString& symbol, const QColor& color, QSize size,
                      const QString& help) {
        auto* b = new StartMenuRowButton(model_, StartMenuRowButton::Style::hoverOnly, bar_);
        b->setObjectName(name);
        b->setPaintNote(name);
        b->setIcon(appearance::Glyphs::image(symbol, 13, appearance::GlyphWeight::Regular, color, 2.0));
        b->setFixedSize(size + QSize(8, 8));
        b->setToolTip(help);
        b->setAccessibleName(help);
        return b;
    };
    auto* refresh = button(u"startMenuRunningRefresh"_s, u"arrow.clockwise"_s, ink, { 14, 14 }, u"Refresh"_s);
    // The button takes the size of the larger arrow; the smaller one is drawn in its middle and
    // alone follows the zoom.
    refresh->setIcon(
        appearance::Glyphs::image(u"arrow.clockwise", 10, appearance::GlyphWeight::Medium, ink, 2.0));
    refresh->setCentredIcon(appearance::Glyphs::glyphSide(10));
    const double refreshSide = appearance::Glyphs::glyphSide(12);
    refresh->setFixedSize(QSizeF(refreshSide, refreshSide).toSize() + QSize(8, 8));
    connect(
        refresh, &QAbstractButton::clicked, this, [this] { column_.restartRunningApplicationsRefresh({}); });
    barLayout->addWidget(refresh);
    barLayout->addStretch(1);
    QColor gray = ink;
    // This replaces the ink's alpha with the model's text opacity instead of multiplying the two.
    gray.setAlphaF(model_.textItemOpacity());
    auto* monitor = button(u"startMenuRunningMonitor"_s, u"waveform.path.ecg.rectangle"_s, gray, { 20, 14 },
        u"Activity Monitor"_s);
    // The host is used without a check because updateBar disables this button while there is none.
    connect(monitor, &QAbstractButton::clicked, this, [this] {
        services_.host->openActivityMonitor();
        view_.actions().dismiss();
    });
    barLayout->addWidget(monitor);
    auto* minimize = button(u"startMenuRunningMinimize"_s, u"arrow.down"_s, ink, { 18, 14 },
        u"Minimize checked application windows"_s);
    connect(minimize, &QAbstractButton::clicked, this, [this] { minimizeTickedApplications(); });
    new MenuOnRightClick(*minimize, [this] { return minimizeMenu(); });
    barLayout->addWidget(minimize);
    auto* quit
        = button(u"startMenuRunningQuit"_s, u"xmark"_s, quitRed, { 18, 18 }, u"Quit checked applications"_s);
    connect(quit, &QAbstractButton::clicked, this, [this] { quitTickedApplications(); });
    new MenuOnRightClick(*quit, [this] { return quitMenu(); });
    barLayout->addWidget(quit);

    connect(&column_, &StartMenuListColumn::runningApplicationsRefreshed, this, [this] { rebuild(); });
    // The first fill has to come last, since updateBar expects the bar's controls to exist.
    rebuild();
}

// Members are destroyed before the QWidget base deletes its children, so left to themselves the
// rows would outlive hover_. Deleting rows_ by hand also takes it off the child list, so it is not
// deleted twice.
StartMenuRunningPanel::~StartMenuRunningPanel()
{
    // The rows' hover targets cancel on the coordinator as they go, so they go before it.
    delete rows_;
}

// The column's running panel must already have a layout; it becomes the parent and owner of the
// new panel.
StartMenuRunningPanel& StartMenuRunningPanel::install(
    AppModel& model, StartMenuView& view, StartMenuListColumn& column, StartMenuRunningPanelServices services)
{
    auto* panel = new StartMenuRunningPanel(model, view, column, std::move(services), &column.runningPanel());
    column.runningPanel().layout()->addWidget(panel);
    return *panel;
}

// Brings the bar in line with the ticks and services. Minimize and Quit need at least one ticked
// application and a running applications service.
void StartMenuRunningPanel::updateBar()
{
    auto& ticks = column_.running();
    bool any = false;
    for (const auto& app : ticks.runningApplications())
        any |= ticks.runningApplicationTicked(app.processIdentifier);
    bar_->findChild<shell::GroupPopupCheckbox*>(u"startMenuRunningAll"_s)
        ->setBound(ticks.allRunningApplicationsTicked());
    const bool ready = services_.running != nullptr;
    bar_->findChild<QWidget*>(u"startMenuRunningMinimize"_s)->setEnabled(any && ready);
    bar_->findChild<QWidget*>(u"startMenuRunningQuit"_s)->setEnabled(any && ready);
    // Without a host the reason is empty, so the button is off but keeps its plain tooltip. With a
    // host, a non-empty reason turns the button off and becomes its tooltip.
    const QString noMonitor = services_.host ? services_.host->activityMonitorUnavailable() : QString();
    auto* monitor = bar_->findChild<QWidget*>(u"startMenuRunningMonitor"_s);
    monitor->setEnabled(services_.host && noMonitor.isEmpty());
    monitor->setToolTip(noMonitor.isEmpty() ? u"Activity Monitor"_s : noMonitor);
}

// Deletes the rows at once and makes new ones from the column's current list. It must not be
// called from a row's own checkbox callback, which would delete the checkbox while it is still
// running.
void StartMenuRunningPanel::rebuild()
{
    auto* layout = rows_->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const auto& app : column_.running().runningApplications())
        layout->addWidget(makeRow(app));
    updateBar();
}

// Makes one row: a checkbox, the button that activates the application, and a right-click menu
// over the whole row. The callbacks hold the pid or a copy of the application, because the
// reference passed in need not last until a click.
QWidget* StartMenuRunningPanel::makeRow(const Application& application)
{
    auto* row = new QWidget(rows_);
    row->setObjectName(u"startMenuRunningRow:"_s + QString::number(application.processIdentifier));
    row->setMinimumHeight(30);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(7, 0, 7, 0);
    layout->setSpacing(9);
    const auto pid = application.processIdentifier;
    auto* tick = new shell::GroupPopupCheckbox(
        u"Include "_s + application.name + u" in bulk actions"_s,
        [this, pid](bool on) {
            // Only the bar depends on a single tick, and the checkbox already shows its new state,
            // so the rows stay.
            column_.running().setRunningApplicationTicked(pid, on);
            updateBar();
        },
        row);
    tick->setToolTip(u"Include "_s + application.name + u" in bulk actions"_s);
    // Ticks are kept in the column by pid, so a rebuilt row comes back with the tick it had.
    tick->setBound(column_.running().runningApplicationTicked(pid));
    layout->addWidget(tick);
    auto* button = new StartMenuRowButton(model_, StartMenuRowButton::Style::menuRow, row);
    button->setObjectName(u"startMenuRunningOpen"_s);
    button->setText(application.name);
    button->setIconSide(24);
    button->setPaintNote(u"running:"_s + QString::number(application.processIdentifier));
    // Without the service no icon is set, and the row button then starts its text at the margin.
    if (auto* actions = services_.running) {
        button->setIcon(appearance::fadedImage(actions->icon(application), model_.iconElementOpacity()));
    }
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(button, &QAbstractButton::clicked, this, [this, application] { activate(application); });
    layout->addWidget(button, 1);
    // Holding a drag over the button for the model's delay does the same as a click. The pid in
    // the key tells the rows apart on the shared coordinator.
    new shell::ExternalHoverOnlyDropTarget(*hover_, *button, u"start-running:"_s + QString::number(pid),
        model_.dragHoverActivationSeconds(), [this, application] { activate(application); });
    new MenuOnRightClick(*row, [this, application] { return rowMenu(application); });
    return row;
}

// The panel has one context menu at a time: the previous one is deleted together with its actions
// and submenus, so no caller may keep a menu from an earlier call.
QMenu* StartMenuRunningPanel::freshMenu()
{
    delete menu_;
    menu_ = new QMenu(this);
    menu_->setObjectName(u"startMenuRunningMenu"_s);
    return menu_;
}

// Shared by the click and the drag hover. The Start Menu closes even when there is no service to
// activate anything.
void StartMenuRunningPanel::activate(const Application& application)
{
    if (auto* actions = services_.running)
        actions->activate(application);
    view_.actions().dismiss();
}

void StartMenuRunningPanel::quitTickedApplications()
{
    auto* actions = services_.running;
    // The rows are rebuilt only when the service returns true; otherwise the list stays as it is.
    if (actions && actions->quitTickedApplications(column_.running()))
        rebuild();
}

void StartMenuRunningPanel::minimizeTickedApplications()
{
    if (auto* actions = services_.running)
        actions->minimizeTickedApplications(column_.running());
}

// Returns null without the service, and the right click then shows nothing. Its first entry takes
// the same path as a left click on the button, while the next two go straight to the service and
// ignore the ticks.
QMenu* StartMenuRunningPanel::minimizeMenu()
{
    auto* actions = services_.running;
    if (!actions)
        return nullptr;
    QMenu* menu = freshMenu();
    const QColor ink = palette().color(QPalette::WindowText);
    connect(menu->addAction(symbolIcon(u"minus.rectangle"_s, ink), u"Minimize"_s), &QAction::triggered, this,
        [this] { minimizeTickedApplications(); });
    // The service pointer itself is captured, so the service has to outlive the menu.
    connect(menu->addAction(symbolIcon(u"eye.slash"_s, ink), u"Hide All"_s), &QAction::triggered, this,
        [actions] { actions->hideAllRunningApplications(); });
    connect(menu->addAction(symbolIcon(u"desktopcomputer"_s, ink), u"Desktop"_s), &QAction::triggered, this,
        [actions] { actions->showDesktop(); });
    menu->addSeparator();
    // No handler is connected: choosing it just closes the menu.
    menu->addAction(symbolIcon(u"xmark.circle"_s, ink), u"Cancel"_s);
    return menu;
}

QMenu* StartMenuRunningPanel::quitMenu()
{
    if (!services_.running)
        return nullptr;
    QMenu* menu = freshMenu();
    const QColor ink = palette().color(QPalette::WindowText);
    // This runs the same code as a left click on the button, so it covers the ticked applications
    // and leaves the rest alone.
    connect(menu->addAction(symbolIcon(u"power"_s, ink), u"Quit Everything"_s), &QAction::triggered, this,
        [this] { quitTickedApplications(); });
    menu->addSeparator();
    if (services_.host) {
        auto& ticks = column_.running();
        // The ticked pids are collected as the menu is made: with 101 and 103 ticked and 102 not,
        // the host receives 101 and 103.
        PidSet pids;
        for (const auto& app : ticks.runningApplications())
            if (ticks.runningApplicationTicked(app.processIdentifier))
                pids.insert(app.processIdentifier);
        services_.host->fillBulkCloseMenu(*menu, pids);
    }
    return menu;
}

// Builds the menu for one row, asking the service for the application's windows each time it
// opens, so the submenu lists the windows of that moment.
QMenu* StartMenuRunningPanel::rowMenu(const Application& application)
{
    auto* actions = services_.running;
    if (!actions)
        return nullptr;
    QMenu* menu = freshMenu();
    const QColor ink = palette().color(QPalette::WindowText);
    QMenu* windows = menu->addMenu(symbolIcon(u"macwindow.on.rectangle"_s, ink), u"Windows"_s);
    windows->setObjectName(u"startMenuRunningWindows"_s);
    const auto items = actions->windows(application);
    // A disabled entry stands in for an empty list, so the submenu never opens blank.
    if (items.isEmpty())
        windows->addAction(u"No windows"_s)->setEnabled(false);
    for (const auto& item : items)
        connect(windows->addAction(
                    symbolIcon(u"macwindow"_s, ink), StartMenuRunningApplications::windowTitle(item)),
            &QAction::triggered, this, [this, actions, item] {
                // The window item was copied into the handler, since the list it came from is gone
                // by the time an entry is chosen.
                actions->activateWindow(item);
                view_.actions().dismiss();
            });
    menu->addSeparator();
    connect(menu->addAction(symbolIcon(u"power"_s, ink), u"Quit "_s + application.name), &QAction::triggered,
        this, [this, actions, application] {
            // The Start Menu stays open here. Only when the service returns true is the column's
            // refresh restarted, with 600 ms; the row goes once a refresh no longer lists the
            // application.
            if (actions->quitRunningApplication(application))
                column_.restartRunningApplicationsRefresh(std::chrono::milliseconds(600));
        });
    return menu;
}

} // namespace deze::startmenu
