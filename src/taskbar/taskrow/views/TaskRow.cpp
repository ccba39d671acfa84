#include "taskbar/taskrow/views/TaskRow.h"

#include "appearance/TaskbarBackground.h"
#include "appearance/views/AppearanceScope.h"
#include "appearance/views/TaskbarBackgroundLayers.h"
#include "model/AppModel.h"
#include "platform/Platform.h"
#include "shell/PanelNotifications.h"
#include "shell/Requests.h"
#include "shell/views/ExternalHoverOnlyDropTarget.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/TaskbarLog.h"
#include "taskbar/effects/TaskbarRoutines.h"
#include "taskbar/groups/ColorMenuRules.h"
#include "taskbar/groups/GroupPopupRowRules.h"
#include "taskbar/groups/GroupTabRules.h"
#include "taskbar/groups/views/GroupWindowListPopup.h"
#include "taskbar/groups/views/RunningAppGroupButton.h"
#include "taskbar/groups/views/TabMenuItemViews.h"
#include "taskbar/taskrow/TaskColorActions.h"
#include "taskbar/taskrow/TaskOrderActions.h"
#include "taskbar/taskrow/TaskRowRules.h"
#include "taskbar/taskrow/TaskTabDrops.h"
#include "taskbar/taskrow/views/GroupTabDragAndDrop.h"
#include "taskbar/taskrow/views/GroupTabRowActions.h"
#include "taskbar/taskrow/views/PivoPriorityMenu.h"
#include "taskbar/taskrow/views/RunningAppButton.h"
#include "taskbar/taskrow/views/TaskContextMenu.h"
#include "taskbar/taskrow/views/TaskResizeHandle.h"
#include "taskbar/taskrow/views/WindowTaskActions.h"
#include "taskbar/taskrow/views/WorkspaceGroupSlot.h"
#include "taskbar/taskrow/views/WorkspaceGroupTaskButton.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

using namespace Qt::StringLiterals;

namespace deze {

namespace {

// Marks a drag as ours: plain text from elsewhere never reorders the row.
const QString& dragOriginFormat = shell::ExternalHoverOnlyDropTarget::ownDragFormat;

// The blue drop cue laid over a slot; it takes no input.
class DropCueOverlay final : public QWidget {
public:
    DropCueOverlay(TaskRow& row, QString slotID, bool isOverflow, bool mirrored, QWidget* parent)
        : QWidget(parent), row_(row), slotID_(std::move(slotID)), isOverflow_(isOverflow), mirrored_(mirrored)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        connect(&row, &TaskRow::stateChanged, this, qOverload<>(&QWidget::update));
    }

    void setPlace(bool isOverflow, bool mirrored)
    {
        isOverflow_ = isOverflow;
        mirrored_ = mirrored;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const TaskRowState& s = row_.state();
        // The capsule may stand 3 points outside the button in overflow rows: the overlay is
        // 3 points wider on both sides.
        const QSizeF button(width() - 6, height());
        const auto shape = dropCueShape(
            s.taskDropCue, s.draggedTaskID.has_value(), slotID_, button, isOverflow_, mirrored_);
        if (!shape)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = shape->rect.translated(3, 0);
        const QColor blue(0x0A, 0x84, 0xFF);
        if (shape->capsule) {
            p.setPen(Qt::NoPen);
            p.setBrush(blue);
            p.drawRoundedRect(r, r.width() / 2, r.width() / 2);
        } else {
            p.setPen(QPen(blue, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 4, 4);
        }
    }

private:
    TaskRow& row_;
    QString slotID_;
    bool isOverflow_;
    bool mirrored_;
};

// One window task's slot: the button, its drag source and short-drag click, its drop target and
// its cue.
class WindowTaskSlot final : public QWidget {
public:
    WindowTaskSlot(
        TaskRow& row, RunningAppButton* button, TaskSlotInputs inputs, bool draggable, QWidget* parent)
        : QWidget(parent), row_(row), button_(button), inputs_(std::move(inputs)), draggable_(draggable)
    {
        setObjectName(u"taskSlot:"_s + task().id);
        button_->setParent(this);
        button_->setFixedWidth(static_cast<int>(std::lround(inputs_.width)));
        // A file held over the tab brings its window forward after the hover delay (see event()).
        setAcceptDrops(true);
        if (draggable_) {
            button_->installEventFilter(this);
            row.attachResizeHandle(button_, task().id, inputs_.width);
        }
    }

    ~WindowTaskSlot() override
    {
        if (auto* hover = hoverActions())
            hover->cancel(hoverKey());
    }

    const QString& taskID() const { return task().id; }
    bool hasTrailing() const { return trailingPending_ || trailing_ != nullptr; }

    // The slot of the same task in a rebuilt row: the button takes the task's new state.
    void retake(TaskSlotInputs inputs, RunningAppButton::Config config)
    {
        inputs_ = std::move(inputs);
        button_->setFixedWidth(static_cast<int>(std::lround(inputs_.width)));
        button_->setConfig(std::move(config));
        if (cue_)
            cue_->setPlace(inputs_.isOverflow, inputs_.cueMirrored);
        if (draggable_)
            row_.attachResizeHandle(button_, task().id, inputs_.width);
    }

    void addTrailing(QWidget* widget)
    {
        trailing_ = widget;
        placeChildren();
        updateGeometry();
    }

    // What trails the button, made on the next turn if `wanted` still holds then: the first bar
    // is built before the start-up has asked whether it may act on windows, and the answer a
    // moment later replaces the slot.
    void addTrailingSoon(platform::Scheduler& scheduler, std::function<bool()> wanted,
        std::function<QWidget*(QWidget* parent)> make)
    {
        trailingPending_ = true;
        trailingSoon_ = scheduler.singleShot(
            platform::Duration::zero(), [this, wanted = std::move(wanted), make = std::move(make)] {
                trailingPending_ = false;
                if (wanted())
                    addTrailing(make(this));
            });
    }

    // The button and what trails it side by side, as a row of fixed widths lays them out; the
    // slot places them itself, where a layout object cost each of the bar's tabs its share.
    QSize sizeHint() const override
    {
        QSize size = button_->size();
        if (trailing_) {
            const QSize t = trailingSize();
            size = { size.width() + t.width(), std::max(size.height(), t.height()) };
        }
        return size;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::LayoutRequest:
            // A child's new size: the slot places its children again and tells its row.
            placeChildren();
            updateGeometry();
            return true;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
            // A drag from another program, before the row's own drags: the slot answers it
            // itself, where a drop target object on each of the bar's tabs cost its share.
            if (shell::ExternalHoverOnlyDropTarget::answer(
                    hoverActions(), hoverKey(), row_.model().dragHoverActivationSeconds(),
                    [r = &row_, id = task().id] { r->activateHeldTask(id); }, *event))
                return true;
            break;
        default:
            break;
        }
        return QWidget::event(event);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        placeChildren();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != button_)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            // A press on the close glyph is the glyph's: never the start of a drag or a nudged click.
            if (e->button() == Qt::LeftButton) {
                if (button_->closeGlyphAt(e->position()))
                    pressAt_.reset();
                else
                    pressAt_ = e->position();
            }
            break;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (pressAt_ && (e->buttons() & Qt::LeftButton) && distanceTo(e->position()) >= 8) {
                pressAt_.reset();
                button_->setDown(false);
                startDrag();
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() != Qt::LeftButton || !pressAt_)
                break;
            const double d = distanceTo(e->position());
            pressAt_.reset();
            if (isShortDragClick(d)) {
                // A nudge while clicking still counts as the click, but only once.
                button_->setDown(false);
                row_.shortDragClick(task());
                return true;
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (!acceptIfOurs(event))
            return;
        // The cue is made when the row's own drag first comes over the slot: the row's cue names
        // a window's slot only from that slot's own drag events.
        if (!cue_) {
            cue_ = new DropCueOverlay(row_, task().id, inputs_.isOverflow, inputs_.cueMirrored, this);
            placeChildren();
            cue_->show();
        }
        row_.hoverTab(task().id, leadingX(*event), inputs_.width);
    }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        if (acceptIfOurs(event))
            row_.hoverTab(task().id, leadingX(*event), inputs_.width);
    }
    void dragLeaveEvent(QDragLeaveEvent*) override { row_.leaveTab(task().id); }
    void dropEvent(QDropEvent* event) override
    {
        if (!acceptIfOurs(event))
            return;
        if (row_.dropOnWindowTab(task(), leadingX(*event), inputs_))
            event->acceptProposedAction();
        else
            event->ignore();
    }

private:
    // None once the row's hover actions have gone before the slot.
    shell::ExternalTaskHoverCoordinator* hoverActions() const
    {
        return hoverAlive_.expired() ? nullptr : &row_.hoverActions();
    }
    QString hoverKey() const { return u"item:"_s + task().id; }
    // The task as its button shows it: the slot and the button are always handed the same.
    const RunningAppItem& task() const { return button_->config().item; }

    QSize trailingSize() const
    {
        return trailing_->sizeHint().expandedTo(trailing_->minimumSize()).boundedTo(trailing_->maximumSize());
    }

    void placeChildren()
    {
        button_->move(0, 0);
        if (trailing_)
            trailing_->setGeometry(button_->width(), 0, trailingSize().width(), height());
        if (cue_) {
            cue_->setGeometry(button_->geometry().adjusted(-3, 0, 3, 0));
            cue_->raise();
        }
    }

    double distanceTo(QPointF p) const { return std::hypot(p.x() - pressAt_->x(), p.y() - pressAt_->y()); }

    // From the tab's leading edge, which is its right one where the cues are mirrored.
    double leadingX(const QDropEvent& event) const
    {
        const double x = event.position().x() - button_->x();
        return inputs_.cueMirrored ? inputs_.width - x : x;
    }

    bool acceptIfOurs(QDropEvent* event)
    {
        const QMimeData* mime = event->mimeData();
        // Only a drag that began in this program carries a task key.
        if (!draggable_ || !event->source() || !mime->hasFormat(dragOriginFormat) || !mime->hasText()) {
            event->ignore();
            return false;
        }
        event->acceptProposedAction();
        return true;
    }

    void startDrag()
    {
        const QString id = task().id;
        row_.beginDrag(id, { id });
        auto* mime = new QMimeData;
        mime->setText(id);
        mime->setData(dragOriginFormat, QByteArray("1"));
        QPointer<QDrag> drag = new QDrag(this);
        drag->setMimeData(mime);
        drag->setPixmap(button_->grab());
        TaskRow* row = &row_;
        drag->exec(Qt::MoveAction);
        // However the drag ended; this slot may already be gone with a rebuilt row.
        row->finishDrag();
    }

    TaskRow& row_;
    RunningAppButton* button_;
    TaskSlotInputs inputs_;
    bool draggable_;
    std::weak_ptr<const void> hoverAlive_ = row_.hoverActions().lifetime();
    QWidget* trailing_ = nullptr;
    bool trailingPending_ = false;
    platform::ScopedTimer trailingSoon_;
    DropCueOverlay* cue_ = nullptr; // none until the row's own drag first comes over the slot
    std::optional<QPointF> pressAt_;
};

// The cues stand at the tab's leading end, mirrored on right-anchored bars; whether "before"
// means after in the model's order follows from that and from the row's drawing order.
bool modelReversed(const TaskSlotInputs& inputs)
{
    return inputs.placeAfterTarget != inputs.cueMirrored;
}

} // namespace

ModelReads TaskRow::reads()
{
    return { setting::activeHighlightColor, setting::activeHighlightOpacity, setting::activeWindowStripColor,
        setting::allWindowsGlyph, setting::allWindowsGlyphChosen, setting::badgeIndicationAllWindows,
        setting::badgeIndicationEnabled, setting::badgeIndicationNotify, setting::badgeIndicationStyle,
        setting::blueStripsEnabled, setting::dezeHoverHighlights, setting::dragHoverActivationSeconds,
        setting::forcedUngroupedWindows, setting::freePresetGroupOverlay, setting::glassGroupPopups,
        setting::groupPopupOpacity, setting::iconElementOpacity, setting::inactiveHighlightColor,
        setting::inactiveHighlightOpacity, setting::includeSingleAppWindowsInPreviousStrips,
        setting::interfaceBaseColor, setting::interfaceBaseColorMode, setting::invertTaskbarButtonHighlight,
        setting::lastWindowStripColor, setting::notificationBadgeColor, setting::notificationBadgeFull,
        setting::notificationBadgeImageOpacity, setting::notificationBadgeStyle,
        setting::showStacksGlyphWithoutLabels, setting::stripVisualEffect, setting::stripVisualEffects,
        setting::tabColorOpacity, setting::taskbarLocation, setting::taskbarMagnificationMode,
        setting::taskbarMagnificationOptions, setting::taskbarStretchToFit, setting::tiltIconsQuicklyLaunch,
        setting::tiltIconsStartMenu, setting::tiltIconsSwell, setting::tiltIconsTaskbar,
        setting::tiltIconsWorkspaces, setting::tiltIconsZoom, setting::useTaskbarGradient,
        setting::workspaceGroupDefaultColor, setting::workspaceIconSize, setting::workspaceTaskbarBehavior,
        setting::zoomAlwaysTitle, setting::zudizovDovrinMode };
}

TaskRow::TaskRow(Services services, QObject* parent)
    : QObject(parent),
      services_(services),
      hoverActions_(services_.platform.scheduler),
      groupDrags_(std::make_unique<GroupTabDragAndDrop>(*this))
{ }

TaskRow::~TaskRow()
{
    // The lists' rows cancel their hover actions here as they go.
    for (const QPointer<GroupWindowListPopup>& list : std::as_const(lists_))
        delete list.data();
}

platform::Scheduler& TaskRow::scheduler() const
{
    return services_.platform.scheduler;
}

GroupWindowListPopup* TaskRow::windowList(const QString& groupID) const
{
    return lists_.value(groupID).data();
}

QWidget* TaskRow::taskEntryView(
    int index, const TaskbarEntry& entry, const TaskSlotInputs& inputs, QWidget* parent, QWidget* reuse)
{
    Q_UNUSED(index);
    if (const auto* group = std::get_if<WorkspaceGroup>(&entry.content))
        return workspaceGroupEntryView(entry, *group, inputs, parent, reuse);
    if (const auto* group = std::get_if<RunningAppGroup>(&entry.content))
        return groupEntryView(*group, inputs, parent, reuse);
    const auto* item = std::get_if<RunningAppItem>(&entry.content);
    if (!item)
        return nullptr;
    AppModel& model = services_.model;
    WindowTaskSlotInputs slot { *item, inputs.width, inputs.blueStripAtTop, inputs.setLastUnlocks,
        inputs.entries, inputs.mainRowCount };
    RunningAppButton::Config config = windowTaskButtonConfig(windowTaskRow(), slot);
    config.stale = model.revealStalePIDs().contains(item->processIdentifier);
    const bool hinted = item->id == u"deze-settings"_s && !model.accessibilityTrusted();
    if (auto* kept = dynamic_cast<WindowTaskSlot*>(reuse);
        kept && kept->taskID() == item->id && kept->hasTrailing() == hinted) {
        kept->retake(inputs, std::move(config));
        return kept;
    }
    // Made inside the row, not as a window of its own: a window's font asks for its screen, and
    // the top-level data that brings stays with the tab once its slot takes it.
    auto* button = new RunningAppButton(
        { model, services_.platform, services_.commands, services_.pulse, services_.swell, services_.hover },
        std::move(config), parent);
    button->setObjectName(u"taskButton:"_s + item->id);
    const bool styles = item->id == u"deze-styles"_s;
    auto* view = new WindowTaskSlot(*this, button, inputs, !styles, parent);
    // Laying out the hint's text asks fontconfig for a bold face and a fallback for its arrow
    // (about 2 ms): a start that holds the permission never makes it.
    if (hinted)
        view->addTrailingSoon(
            scheduler(), [m = &model] { return !m->accessibilityTrusted(); },
            [](QWidget* taskSlot) {
                auto* hint = new QLabel(tr("⬅︎ Enable or Reset Accessibility"), taskSlot);
                QFont font = hint->font();
                font.setPixelSize(18);
                font.setBold(true);
                hint->setFont(font);
                hint->setStyleSheet(u"color: red"_s);
                hint->setAttribute(Qt::WA_TransparentForMouseEvents);
                hint->setFixedWidth(hint->sizeHint().width());
                hint->show();
                return hint;
            });
    return view;
}

// A group tab's reach into the row, with the tab's slot of this plan; the tab hands its group.
class TaskRow::GroupTabHost final : public RunningAppGroupButton::Row {
public:
    GroupTabHost(TaskRow& row, TaskSlotInputs inputs) : row_(row), inputs_(std::move(inputs)) { }

    void setOverflowPopupHold(bool held) override
    {
        if (row_.state_.overflowPopupHold == held)
            return;
        row_.state_.overflowPopupHold = held;
        emit row_.stateChanged();
    }
    void presentWindowList(RunningAppGroupButton& button) override
    {
        row_.presentWindowList(button, inputs_);
    }
    std::shared_ptr<TabRowActions> menuActions(const RunningAppGroup& group) override
    {
        return row_.groupMenuActions(group, inputs_);
    }
    bool tabEvent(RunningAppGroupButton& button, QEvent& event) override
    {
        return row_.groupDrags_->answer(button, inputs_, event);
    }

private:
    TaskRow& row_;
    TaskSlotInputs inputs_;
};

QWidget* TaskRow::groupEntryView(
    const RunningAppGroup& group, const TaskSlotInputs& inputs, QWidget* parent, QWidget* reuse)
{
    RunningAppGroupButton::Config config;
    config.group = group;
    config.width = inputs.width;
    config.blueStripAtTop = inputs.blueStripAtTop;
    config.isOverflow = inputs.isOverflow;
    config.titleVisible = inputs.titled;
    config.zoomTaskbarTexts = services_.zoomTaskbarTexts;
    config.row = std::make_shared<GroupTabHost>(*this, inputs);
    // The group's tab of the rows before takes the new config and keeps its window list's state.
    auto* button = qobject_cast<RunningAppGroupButton*>(reuse);
    if (!button || !button->setConfig(config)) {
        button = new RunningAppGroupButton(
            { services_.model, services_.commands, services_.alerts, services_.hover, &services_.platform,
                &services_.pulse, services_.swell },
            std::move(config), parent);
    }
    // Its drags and drops go to the row's one handling, through the tab's config.
    button->setAcceptDrops(true);
    // A rebuilt row hands an open list to the tab that now shows its group.
    if (GroupWindowListPopup* list = windowList(group.id); list && list->isShown())
        list->attach(*button);
    // A kept tab keeps its handle, which takes the tab's new width.
    if (!isAllWindowsGroup(group))
        attachResizeHandle(button, group.id, inputs.width);
    return button;
}

const std::shared_ptr<const WindowTaskRowContext>& TaskRow::windowTaskRow()
{
    if (!windowTaskRow_)
        windowTaskRow_ = std::make_shared<const WindowTaskRowContext>(WindowTaskRowContext { services_.model,
            services_.platform, services_.commands, services_.colorPicker, services_.requests,
            services_.zoomTaskbarTexts, [this](const QString& id) { toggleArmResize(id); },
            [this](const PidSet& processes) { rescanStale(processes); } });
    return windowTaskRow_;
}

std::shared_ptr<TabRowActions> TaskRow::groupMenuActions(
    const RunningAppGroup& group, const TaskSlotInputs& inputs)
{
    AppModel& model = services_.model;
    // The lone window's colours, else the group's, falling back to its first window's application.
    const std::optional<RunningAppItem> lone = loneWindowItem(model, group);
    RunningAppItem task = lone.value_or(RunningAppItem());
    if (!lone) {
        task.id = group.id;
        task.appName = group.appName;
    }
    if (!task.bundleIdentifier && !group.windows.isEmpty())
        task.bundleIdentifier = group.windows.front().bundleIdentifier;
    TaskColorActions colors(
        model, services_.commands, task, windowTaskColorName(model, task), workspaceOfTask(model, task.id));
    if (group.isCustom)
        colors.keepToTheTab();
    else if (!lone && task.bundleIdentifier)
        // A default colour set for the whole group releases the group and all its windows.
        colors.releaseOnDefault(releasedTaskIDs(group, std::nullopt));
    return std::make_shared<GroupTabRowActions>(*windowTaskRow(), group,
        TaskOrderActions(model, services_.commands, groupSubject(group),
            { group.id, inputs.entries, inputs.mainRowCount, inputs.setLastUnlocks }),
        std::move(colors));
}

// A group's window list's reach into the row, with the tab's slot as it was when the list opened.
class TaskRow::ListHost final : public GroupWindowListHost {
public:
    ListHost(TaskRow& row, TaskSlotInputs inputs) : row_(row), inputs_(std::move(inputs)) { }

    void hoverOnlyDrop(QWidget& place, const QString& key, std::function<void()> activate) override
    {
        new shell::ExternalHoverOnlyDropTarget(row_.hoverActions_, place, key,
            row_.services_.model.dragHoverActivationSeconds(), std::move(activate));
    }
    void paintTaskbarLook(QPainter& painter, const QRectF& rect) override
    {
        const AppModel& m = row_.services_.model;
        appearance::paintTaskbarBackground(painter, rect,
            appearance::TaskbarBackground::of(
                m, 1.0, m.interfaceBaseColorMode(), m.interfaceBaseColor(), false, m.useTaskbarGradient()));
    }
    std::shared_ptr<TabRowActions> rowActions(
        const RunningAppGroup& group, const RunningAppItem& task) override
    {
        auto actions = std::make_shared<WindowTaskActions>(row_.windowTaskRow(),
            WindowTaskSlotInputs { task, inputs_.width, inputs_.blueStripAtTop, inputs_.setLastUnlocks,
                inputs_.entries, inputs_.mainRowCount });
        // The colours fall back to the application of the group's first window.
        RunningAppItem colourTask = task;
        if (!colourTask.bundleIdentifier && !group.windows.isEmpty())
            colourTask.bundleIdentifier = group.windows.front().bundleIdentifier;
        if (colourTask.bundleIdentifier != task.bundleIdentifier) {
            AppModel& m = row_.services_.model;
            actions->setColors(TaskColorActions(m, row_.services_.commands, colourTask,
                windowTaskColorName(m, colourTask), workspaceOfTask(m, colourTask.id)));
        }
        return actions;
    }
    void rowDragStarted(const QString& windowID) override
    {
        row_.beginDrag(groupPopupRowDragID(windowID), { windowID });
    }
    void rowDragEnded() override
    {
        row_.finishDrag();
        row_.dropHiddenLists();
    }

private:
    TaskRow& row_;
    TaskSlotInputs inputs_;
};

void TaskRow::presentWindowList(RunningAppGroupButton& button, const TaskSlotInputs& inputs)
{
    QPointer<GroupWindowListPopup>& list = lists_[button.group().id];
    if (list) {
        list->attach(button);
        list->present();
        return;
    }
    GroupWindowListPopup::Services popup { services_.model, services_.commands, services_.platform };
    popup.alerts = services_.alerts;
    popup.host = std::make_shared<ListHost>(*this, inputs);
    list = new GroupWindowListPopup(std::move(popup), button, button.window());
    connect(
        list, &GroupWindowListPopup::hidden, this, [this] { dropHiddenLists(); }, Qt::QueuedConnection);
    list->present();
}

void TaskRow::dropHiddenLists()
{
    if (state_.draggedTaskID)
        return;
    for (auto it = lists_.begin(); it != lists_.end();) {
        if (!it.value()) {
            it = lists_.erase(it);
        } else if (!it.value()->isShown()) {
            it.value()->deleteLater();
            it = lists_.erase(it);
        } else {
            ++it;
        }
    }
}

void TaskRow::toggleArmResize(const QString& id)
{
    if (state_.armedResizeID == id)
        state_.armedResizeID.reset();
    else
        state_.armedResizeID = id;
    makeArmedHandles();
    emit stateChanged();
}

void TaskRow::attachResizeHandle(QWidget* tab, const QString& id, double width)
{
    auto found = resizable_.find(tab);
    if (found == resizable_.end()) {
        found = resizable_.insert(tab, { id, width, {} });
        connect(tab, &QObject::destroyed, this, [this, tab] { resizable_.remove(tab); });
    } else {
        found->id = id;
        found->width = width;
        if (found->handle)
            found->handle->setTab(
                appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(tab)), width);
    }
    if (state_.armedResizeID == id)
        makeArmedHandles();
}

TaskResizeHandle* TaskRow::resizeHandle(const QWidget* tab) const
{
    const auto found = resizable_.constFind(tab);
    return found == resizable_.cend() ? nullptr : found->handle.data();
}

void TaskRow::makeArmedHandles()
{
    if (!state_.armedResizeID)
        return;
    for (auto it = resizable_.begin(); it != resizable_.end(); ++it) {
        if (it->handle || it->id != *state_.armedResizeID)
            continue;
        auto* tab = const_cast<QWidget*>(it.key());
        const QString id = it->id;
        auto* handle = new TaskResizeHandle(services_.platform, tab,
            appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(tab)), it->width,
            resizeTarget(id));
        it->handle = handle;
        const auto armed = [this, handle, id] { handle->setArmed(state_.armedResizeID == id); };
        connect(this, &TaskRow::stateChanged, handle, armed);
        armed();
    }
}

// A tab's resize: the refresh waits, the width is kept, and the tab's handle disarms.
class TaskRow::ResizeTarget final : public TaskResizeTarget {
public:
    ResizeTarget(TaskRow& row, QString id) : row_(row), id_(std::move(id)) { }

    void beginResize() override
    {
        row_.services_.commands.run(taskbar::RefreshCommand::SuspendForTaskResize);
    }
    void commitWidth(double width) override
    {
        row_.services_.model.modify(
            state::taskWidthOverrides, [&](DoubleMap& widths) { widths.insert(id_, width); });
    }
    void endResize() override { row_.endResize(); }
    void disarm() override
    {
        if (row_.state_.armedResizeID == id_) {
            row_.state_.armedResizeID.reset();
            emit row_.stateChanged();
        }
    }

private:
    TaskRow& row_;
    QString id_;
};

std::unique_ptr<TaskResizeTarget> TaskRow::resizeTarget(const QString& id)
{
    return std::make_unique<ResizeTarget>(*this, id);
}

void TaskRow::endResize()
{
    AppModel& model = services_.model;
    if (!model.taskResizeSuspended())
        return;
    model.set(state::taskResizeSuspended, false);
    services_.commands.run(taskbar::RefreshCommand::ResumeAfterTaskResize);
}

void TaskRow::rescanStale(const PidSet& processIdentifiers)
{
    AppModel& model = services_.model;
    if (!model.heavyLoadMethodTwoEnabled() || model.taskbarIsHidden())
        return;
    services_.commands.rescanProcesses(processIdentifiers);
}

void TaskRow::beginDrag(const QString& key, const QSet<QString>& windowIDs)
{
    qCDebug(lcTaskbar).noquote() << "task drag began" << key;
    state_.draggedWindowIDs = windowIDs;
    state_.draggedTaskID = key;
    if (!services_.model.taskbarDragInProgress()) {
        // The refresh stands still while the task list is under the pointer.
        services_.commands.run(taskbar::RefreshCommand::SuspendForTaskbarDrag);
        if (!services_.model.taskbarDragInProgress())
            services_.model.set(state::taskbarDragInProgress, true);
    }
    emit stateChanged();
}

void TaskRow::finishDrag()
{
    const bool had = state_.draggedTaskID || state_.taskDropCue || !state_.draggedWindowIDs.isEmpty();
    state_.draggedTaskID.reset();
    state_.taskDropCue.reset();
    state_.draggedWindowIDs.clear();
    finishTaskbarDrag(services_.model, &services_.commands);
    if (had)
        emit stateChanged();
}

void TaskRow::setDropCue(const std::optional<QString>& cue)
{
    if (state_.taskDropCue == cue)
        return;
    state_.taskDropCue = cue;
    emit stateChanged();
}

void TaskRow::shortDragClick(const RunningAppItem& task)
{
    if (const auto ws = workspaceOfTask(services_.model, task.id)) {
        services_.commands.run(taskbar::WorkspaceCommand::Open, *ws);
        return;
    }
    services_.commands.run(taskbar::TaskCommand::Activate, task);
}

void TaskRow::activateHeldTask(const QString& taskID)
{
    for (const RunningAppItem& task : services_.model.runningApps()) {
        if (task.id == taskID) {
            services_.commands.run(taskbar::TaskCommand::Activate, task);
            return;
        }
    }
}

void TaskRow::hoverTab(const QString& entryID, double x, double width)
{
    if (state_.draggedTaskID)
        setDropCue(dropZoneCue(x, width, entryID));
}

void TaskRow::leaveTab(const QString& entryID)
{
    if (isTabCueOf(state_.taskDropCue, entryID))
        setDropCue(std::nullopt);
}

template<typename Outcome>
bool TaskRow::commitTabDrop(const QString& entryID, double x, const TaskSlotInputs& inputs, Outcome outcome)
{
    if (!state_.draggedTaskID) {
        setDropCue(std::nullopt);
        return false;
    }
    const QString cue = dropZoneCue(x, inputs.width, entryID);
    qCDebug(lcTaskbar).noquote() << "task drop" << *state_.draggedTaskID << cue;
    state_.taskDropCue.reset();
    const QString dragged = *std::exchange(state_.draggedTaskID, std::nullopt);
    emit stateChanged();
    const TabDropOutcome made = outcome(dragged, cue);
    if (made.change != TabDropOutcome::Change::Nothing && inputs.onDropCommitted)
        inputs.onDropCommitted(dragged, made.change == TabDropOutcome::Change::Move);
    finishDrag();
    return true;
}

bool TaskRow::dropOnWindowTab(const RunningAppItem& target, double x, const TaskSlotInputs& inputs)
{
    return commitTabDrop(target.id, x, inputs, [&](const QString& dragged, const QString& cue) {
        const TabDropOutcome made = windowTabDrop(dragged, target.id, cue, modelReversed(inputs));
        applyTabDrop(services_.commands, dragged, made);
        return made;
    });
}

bool TaskRow::dropOnGroupTab(const RunningAppGroup& group, double x, const TaskSlotInputs& inputs)
{
    return commitTabDrop(group.id, x, inputs, [&](const QString& dragged, const QString& cue) {
        const TabDropOutcome made = groupTabDrop(dragged, group, cue, modelReversed(inputs));
        applyTabDrop(services_.commands, dragged, made, &group);
        return made;
    });
}

QWidget* TaskRow::workspaceGroupEntryView(const TaskbarEntry& entry, const WorkspaceGroup& group,
    const TaskSlotInputs& inputs, QWidget* parent, QWidget* reuse)
{
    WorkspaceGroupSlot::Made made { group.workspaces, inputs.width, inputs.blueStripAtTop,
        services_.model.dragHoverActivationSeconds() };
    // The rows before made it for the same workspaces and place: kept, and its button reads what
    // a setting may have changed of its look.
    WorkspaceGroupSlot* slot = WorkspaceGroupSlot::keptFor(reuse, made);
    if (slot) {
        slot->button().refresh();
    } else {
        WorkspaceGroupTaskButton::Config config;
        config.workspaces = group.workspaces;
        config.buttonWidth = inputs.width;
        config.blueStripAtTop = inputs.blueStripAtTop;
        config.armResize = [this, id = entry.id] { toggleArmResize(id); };
        config.refreshAllLists = [this, capture = inputs.requestLayoutCapture] { refreshAllLists(capture); };
        config.openDisplaySettings = [r = &services_.requests] {
            r->showSettingsTab(shell::LaunchListTab::settings, u"search.workspaceDisplayMenu"_s);
        };
        slot = new WorkspaceGroupSlot(
            { services_.model, services_.platform, services_.commands, services_.workspacePopup,
                services_.colorPicker, services_.swell, services_.hover, &services_.pulse },
            std::move(config), std::move(made), parent);
        slot->setObjectName(u"taskSlot:"_s + entry.id);
    }
    attachResizeHandle(&slot->button(), entry.id, inputs.width);
    return slot;
}

void TaskRow::refreshAllLists(const std::function<void()>& ownerCapture)
{
    state_.taskbarLayoutCapturePending = true;
    ++state_.taskbarLayoutCaptureGeneration;
    if (ownerCapture)
        ownerCapture();
    emit stateChanged();
    services_.commands.run(taskbar::TaskbarCommand::Reapply);
}

} // namespace deze
