/*
 * Ties the button's icon, colours, highlight and magnified copy to the model, and its click and
 * menu to the workspace list and the commands. The constructor reads the look once, and refresh()
 * reads it again for a button the row keeps. Two probes push state in through callbacks: the
 * highlight probe sets hovered_, the swell probe sets covered_, and paintEvent() turns both into
 * what is drawn. Without a highlight probe the button's own enter and leave events set hovered_
 * instead.
 */
#include "taskbar/taskrow/views/WorkspaceGroupTaskButton.h"

#include "appearance/IconTilt.h"
#include "appearance/views/AppearanceScope.h"
#include "model/AppModel.h"
#include "platform/Platform.h"
#include "shell/views/BarMenu.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/groups/views/CompactButtonBackgroundPainter.h"
#include "taskbar/groups/views/TaskbarHighlightCoordinator.h"
#include "taskbar/groups/views/WorkspaceRowMenu.h"
#include "taskbar/magnification/MagnificationOptions.h"
#include "taskbar/magnification/views/ScreenPoints.h"
#include "taskbar/magnification/views/SwellProbe.h"
#include "taskbar/magnification/views/TaskbarSwellCoordinator.h"
#include "taskbar/taskrow/views/TaskContextMenu.h"
#include "taskbar/taskrow/views/WorkspacePopupPanel.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace deze {

namespace {

constexpr int buttonWidth = 48;
constexpr int buttonHeight = 28;

} // namespace

// The colours come from the parent's appearance scope, as they do again in refresh(), so the two
// readings can be compared.
WorkspaceGroupTaskButton::WorkspaceGroupTaskButton(Services services, Config config, QWidget* parent)
    : QAbstractButton(parent),
      services_(services),
      config_(std::move(config)),
      ink_(appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(parent))),
      iconKey_(services.commands.workspaceIconKey())
{
    originalIcon_.setImage(services_.commands.workspaceIcon());
    // The callback fetches the whole picture again when a step other than the kept one is wanted.
    // It captures this, which holds because originalIcon_ is a member and goes with the button.
    originalIcon_.keepDrawnStepOnly([this] { return services_.commands.workspaceIcon(); });
    setObjectName(u"workspaceGroupButton"_s);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
    // Whatever width the row computed, the group keeps its own frame.
    setFixedSize(buttonWidth, buttonHeight);
    connect(this, &QAbstractButton::clicked, this, &WorkspaceGroupTaskButton::toggleWorkspacePopup);
    highlight_ = TaskbarHighlightProbe::attach(services_.hover, *this, [this](bool hovered) {
        // A report that changes nothing costs no repaint.
        if (hovered_ == hovered)
            return;
        hovered_ = hovered;
        update();
    });
    // Comes last because it reads iconKey_ and may make a probe on this button.
    updateMagnification();
}

WorkspaceGroupTaskButton::~WorkspaceGroupTaskButton()
{
    // Both probes hold callbacks that write to this button, so they go first, while its members
    // and its widget base are still whole.
    highlight_.reset();
    delete probe_;
}

void WorkspaceGroupTaskButton::refresh()
{
    appearance::TaskbarPalette ink
        = appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(parentWidget()));
    QString key = services_.commands.workspaceIconKey();
    const bool newIcon = key != iconKey_;
    // Has to be worked out before ink_ and iconKey_ are overwritten below; afterwards the old and
    // new values could no longer be told apart.
    const bool differs = ink != ink_ || newIcon;
    ink_ = std::move(ink);
    if (newIcon) {
        iconKey_ = std::move(key);
        originalIcon_.setImage(services_.commands.workspaceIcon());
    }
    // Runs even when colours and icon are the same: the mode, the taskbar's location and the
    // magnification options can change on their own and are not part of the comparison above.
    updateMagnification();
    if (differs)
        update();
}

QSize WorkspaceGroupTaskButton::sizeHint() const
{
    return { buttonWidth, buttonHeight };
}

QRectF WorkspaceGroupTaskButton::taskFrame() const
{
    return ScreenPoints::of(services_.platform.screens).widgetRect(*this, QRectF(rect()));
}

void WorkspaceGroupTaskButton::toggleWorkspacePopup()
{
    WorkspacePopupPanelController& popup = services_.workspacePopup;
    // A panel that exists but is hidden does not count as open: the click then goes on to
    // showPanel(), which replaces it.
    if (const WorkspaceKeyPanel* panel = popup.panel(); panel && panel->isVisible()) {
        popup.closePanel();
        return;
    }
    openWorkspaceList();
}

void WorkspaceGroupTaskButton::openWorkspaceList()
{
    // The frame is taken at the moment of opening, so the list is placed by where the button
    // stands now.
    services_.workspacePopup.showPanel(taskFrame(),
        { services_.model, services_.platform, services_.commands, services_.colorPicker, services_.pulse },
        config_.workspaces);
}

void WorkspaceGroupTaskButton::fillContextMenu(QMenu& menu)
{
    AppModel* model = &services_.model;
    taskbar::TaskCommands* actions = &services_.commands;
    // The button may be deleted while its menu is open. The entry that calls back into it checks
    // this pointer; the others hold the model, the commands or copies, and do not need the button.
    QPointer<WorkspaceGroupTaskButton> self(this);
    addMenuEntry(menu, tr("Open WS List"), u"list.bullet.rectangle"_s, [self] {
        if (self)
            self->openWorkspaceList();
    });
    menu.addSeparator();
    addMenuEntry(menu, tr("Refresh All Lists"), u"arrow.clockwise"_s, config_.refreshAllLists);

    addWorkspaceTaskbarBehaviorMenu(menu, *model, *actions);
    menu.addSeparator();

    fillTemporaryColorList(*addSubmenu(menu, tr("Select Temporary Color"), u"paintbrush"_s), tint().name,
        services_.colorPicker, [actions](const std::optional<QString>& name) {
            // The temporary colour is filed under the group's own task ID, not under that of a
            // single workspace.
            actions->setTabColor(workspaceGroupTaskID.toString(), name);
        });
    fillDefaultColorList(*addSubmenu(menu, tr("Set Default Workspaces Color"), u"paintbrush.fill"_s),
        model->workspaceGroupDefaultColor(), services_.colorPicker,
        [model, actions](
            const std::optional<QString>& name) { setWorkspaceGroupDefaultColor(*model, *actions, name); });
    addMenuEntry(menu, tr("Remove/Hide WS Icon & List"), u"eye.slash"_s, config_.openDisplaySettings);
    menu.addSeparator();
    // The workspaces are copied into the entry; when none of them is a desktop, choosing it does
    // nothing.
    addMenuEntry(menu, tr("Desktop View"), u"desktopcomputer"_s, [actions, workspaces = config_.workspaces] {
        if (const auto desktop = firstDesktopWorkspace(workspaces))
            actions->run(taskbar::WorkspaceCommand::SwitchTo, *desktop);
    });
}

double WorkspaceGroupTaskButton::tilt() const
{
    return appearance::iconTiltRotation(
        services_.model, appearance::TiltIconsArea::workspaces, layoutDirection() == Qt::RightToLeft);
}

// Brings the swell probe in line with the settings: removes it when magnification cannot apply,
// otherwise makes it on first need and hands it a full set of values.
void WorkspaceGroupTaskButton::updateMagnification()
{
    AppModel& model = services_.model;
    const QString mode = model.speedOverriddenString(u"magnification", model.taskbarMagnificationMode());
    if (!services_.swell || mode == u"None"_s || model.taskbarIsHidden()) {
        delete probe_;
        probe_ = nullptr;
        // With the probe gone nobody would report the icon uncovered again; left true, this would
        // make paintEvent() skip the icon for good. Dropping the picture frees it while
        // magnification is off.
        covered_ = false;
        magnified_ = {};
        return;
    }
    // The magnified copy is drawn from the whole picture, taken again only for a new look.
    if (magnified_.first != iconKey_ || magnified_.second.isNull())
        magnified_ = { iconKey_, services_.commands.workspaceIcon() };
    SwellProbeValues v;
    v.image = magnified_.second;
    v.location = model.taskbarLocation();
    takeTextLook(v, *this);
    v.mode = mode;
    v.profile = magnificationProfile(
        services_.swell->magnificationOptions().read(model.taskbarMagnificationOptions()), mode);
    v.coverContent = true;
    // Made once and then reused, so later calls only apply new values to it.
    if (!probe_)
        probe_ = new SwellProbe(*services_.swell, *this, [this](bool covered) {
            covered_ = covered;
            update();
        });
    probe_->apply(v);
}

void WorkspaceGroupTaskButton::paintEvent(QPaintEvent*)
{
    paintNote_.painted(*this);
    AppModel& model = services_.model;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    // Never the active tab: lit only when the highlight is inverted.
    const WorkspaceGroupTint t = tint();
    // Painted before the button background, which therefore lies over it.
    if (hovered_)
        paintHoverHighlight(p, box, model, ink_);
    paintCompactButtonBackground(p, box, model, ink_,
        { .isActive = false,
            .inverted = model.invertTaskbarButtonHighlight(),
            .customColor = t.color,
            .customColorOpacity = t.opacity,
            .fallbackColor = std::nullopt });
    if (covered_)
        return; // the magnified copy stands in for the icon
    // A negative size setting counts as 0. The square is centred: in the 48 by 28 button a size of
    // 20 gives left 24 - 10 = 14 and top 14 - 10 = 4.
    const double edge = std::max(0.0, model.workspaceIconSize());
    const QRectF square(box.center().x() - edge / 2, box.center().y() - edge / 2, edge, edge);
    originalIcon_.paint(p, square, 1.0, tilt());
}

void WorkspaceGroupTaskButton::showEvent(QShowEvent* event)
{
    if (highlight_)
        highlight_->itemShown();
    QAbstractButton::showEvent(event);
}

void WorkspaceGroupTaskButton::enterEvent(QEnterEvent* event)
{
    // With a probe attached, hovered_ belongs to its callback alone; writing it here too would let
    // two sources disagree.
    if (!highlight_) {
        hovered_ = true;
        update();
    }
    QAbstractButton::enterEvent(event);
}

void WorkspaceGroupTaskButton::leaveEvent(QEvent* event)
{
    if (!highlight_) {
        hovered_ = false;
        update();
    }
    QAbstractButton::leaveEvent(event);
}

void WorkspaceGroupTaskButton::contextMenuEvent(QContextMenuEvent* event)
{
    shell::execBarMenu(*this, event->globalPos(), [this](QMenu& menu) { fillContextMenu(menu); });
}

} // namespace deze
