/*
 * Shows the recent windows and workspaces as a column of clickable rows. The list is rebuilt from
 * the model's recent ids on each showing, and again when those ids change while it is visible.
 * Each id is resolved through the running applications object at that moment, and the answer
 * decides the row's texts, icon and what its click opens. The ids last drawn are kept so that a
 * change that leaves them equal costs nothing.
 */
#include "startmenu/views/StartMenuRecentRows.h"

#include "appearance/IconImages.h"
#include "appearance/TaskbarPalette.h"
#include "appearance/views/AppearanceScope.h"
#include "model/AppModel.h"
#include "startmenu/StartMenuRunningApplications.h"
#include "startmenu/views/StartMenuRowButton.h"
#include "startmenu/views/StartMenuView.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

StartMenuRecentRows::StartMenuRecentRows(
    AppModel& model, StartMenuView& view, StartMenuRunningApplications* running, QWidget* parent)
    : QWidget(parent), model_(model), view_(view), running_(running)
{
    setObjectName(u"startMenuRecents"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    // Changes that arrive while the list is hidden are left to showEvent, which rebuilds
    // regardless.
    model_.onChanges({ setting::recentWindowIDs }, this, [this] {
        if (isVisible() && shown_ != model_.recentWindowIDs())
            rebuild();
    });
}

// The slot must already have a layout. It becomes the parent of the new rows and so owns them; the
// caller gets only a reference.
StartMenuRecentRows& StartMenuRecentRows::install(
    AppModel& model, StartMenuView& view, QWidget& slot, StartMenuRunningApplications* running)
{
    auto* rows = new StartMenuRecentRows(model, view, running, &slot);
    slot.layout()->addWidget(rows);
    return *rows;
}

void StartMenuRecentRows::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    rebuild();
}

void StartMenuRecentRows::rebuild()
{
    auto* layout = this->layout();
    // takeAt hands over the layout item alone, so the row's widget and the item are both deleted
    // here.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The raw id list is recorded before anything can return or skip, so the comparison in the
    // change handler also covers ids that get no row.
    shown_ = model_.recentWindowIDs();
    auto* actions = running_;
    if (!actions)
        return;
    const QColor ink = appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(this)).color();
    QColor secondary = ink;
    // The caption is relative to the ink's own alpha: ink at 0.8 gives a caption at 0.44.
    secondary.setAlphaF(ink.alphaF() * 0.55f);
    for (const auto& id : shown_) {
        const auto row = actions->recentRow(id);
        QString title;
        QString caption;
        QImage icon;
        std::function<void()> open;
        if (const auto* workspace = std::get_if<StartMenuRunningApplications::RecentWorkspace>(&row)) {
            title = workspace->title;
            caption = u"Workspace"_s;
            icon = workspace->icon;
            open = [actions, id] { actions->openRecentWorkspace(id); };
        } else if (const auto* item = std::get_if<RunningAppItem>(&row)) {
            title = item->name;
            caption = item->appName;
            icon = item->icon;
            // The item is copied because `row` lives only for this pass of the loop, while the
            // click comes later.
            open = [actions, task = *item] { actions->activateWindow(task); };
        } else {
            continue;
        }
        auto* button
            = new StartMenuRowButton(model_, StartMenuRowButton::Style::menuRow, this, true, QPointF(0, 0.5));
        button->setObjectName(u"startMenuRecentRow"_s);
        button->setPaintNote(u"recent:"_s + title);
        button->setAccessibleName(title);
        button->setIcon(appearance::fadedImage(icon, model_.iconElementOpacity()));
        button->setMinimumHeight(36);
        // The title and its caption stand beside the icon the row paints.
        auto* lines = new QVBoxLayout(button);
        // The button has no text of its own, so it paints only the icon, from 7 to 27; the labels
        // start at 38, clear of it.
        lines->setContentsMargins(38, 2, 7, 2);
        lines->setSpacing(0);
        auto* first = new QLabel(title, button);
        // Without this the labels would take the clicks meant for the button beneath them.
        first->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette p = first->palette();
        p.setColor(QPalette::WindowText, ink);
        first->setPalette(p);
        auto* second = new QLabel(caption, button);
        second->setObjectName(u"startMenuRecentCaption"_s);
        second->setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont small = second->font();
        small.setPointSizeF(small.pointSizeF() * 0.8);
        second->setFont(small);
        p.setColor(QPalette::WindowText, secondary);
        second->setPalette(p);
        lines->addWidget(first);
        lines->addWidget(second);
        connect(button, &QAbstractButton::clicked, this, [this, open] {
            open();
            view_.actions().dismiss();
        });
        layout->addWidget(button);
    }
}

} // namespace deze::startmenu
