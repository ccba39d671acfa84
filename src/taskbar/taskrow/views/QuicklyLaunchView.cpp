/*
 * Shows a row of icon buttons that start programs, open folders or the switcher, and take drops of
 * files and of other entries. The launchers own the list: rebuild copies it and makes a button for
 * each item, and moves made here go back to the launchers, whose change notice updates the row.
 * Buttons pass their drag events on to the row, which holds the state they share: the dragged id,
 * the insertion cue and the data held over an item. Clicks, hover holds and folder picks all meet
 * in runItem.
 */
#include "taskbar/taskrow/views/QuicklyLaunchView.h"

#include "launchers/QuicklyLaunchIconEditor.h"
#include "launchers/QuicklyLaunchItems.h"
#include "taskbar/taskrow/QuicklyLaunchFolderPopups.h"

#include "appearance/CustomIcons.h"
#include "appearance/Glyphs.h"
#include "appearance/IconTilt.h"
#include "appearance/NotificationBadge.h"
#include "appearance/views/NotificationBadgePainter.h"
#include "launchers/LaunchListMoves.h"
#include "launchers/QuicklyLaunchRow.h"
#include "model/AppModel.h"
#include "platform/DraggedFiles.h"
#include "shell/Requests.h"
#include "shell/views/BarMenu.h"
#include "shell/views/DropShadow.h"
#include "shell/views/ExternalHoverOnlyDropTarget.h"
#include "taskbar/effects/views/MenuTitle.h"
#include "taskbar/groups/views/CompactButtonBackgroundPainter.h"
#include "taskbar/magnification/MagnificationOptions.h"
#include "taskbar/magnification/views/SwellProbe.h"
#include "taskbar/magnification/views/TaskbarSwellCoordinator.h"
#include "taskbar/taskrow/QuicklyLaunchRowRules.h"
#include "taskbar/view/TaskbarViewRoutines.h"
#include "tracking/actions/AttentionIndicators.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QUrl>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace deze {

namespace {
// The row and its buttons share this height, so the items fill the row from top to bottom.
constexpr double rowHeight = 27;
// Past this many points a press on an item becomes a drag.
constexpr double dragDistance = 4;

} // namespace

// --- one item ---

QuicklyLaunchItemButton::QuicklyLaunchItemButton(
    QuicklyLaunchView& row, QuicklyLaunchItem item, int side, QWidget* parent)
    : QAbstractButton(parent), row_(row), item_(std::move(item)), side_(side)
{
    // runItem looks the button up by this name to place a folder's pop-up beside it.
    setObjectName(u"quicklyLaunchItem:"_s + item_.id);
    setAccessibleName(item_.name);
    // An item nothing runs here stays, faded, and says why; its menu still removes it.
    unavailable_ = item_.unavailable;
    setToolTip(unavailable_.isEmpty() ? item_.name : item_.name + u"\n"_s + unavailable_);
    setFixedSize(side_, int(rowHeight));
    setAcceptDrops(true);
    setMouseTracking(true);
    bitmap_.setImage(item_.icon);
    template_.setImage(item_.icon, row_.templateImages());
    connect(this, &QAbstractButton::clicked, this, [this] { row_.runItem(item_); });
}

// Gives the button a probe that hands the magnifier a copy of its look. A button gets one probe at
// most, and none while the method is None. The probe belongs to this button, so a button made by a
// later rebuild needs the call again.
void QuicklyLaunchItemButton::magnifyWith(TaskbarSwellCoordinator& swell)
{
    AppModel& model = row_.model();
    const QString method = model.speedOverriddenString(u"magnification", model.taskbarMagnificationMode());
    if (method == u"None" || probe_)
        return;
    SwellProbeValues v;
    v.image = item_.icon;
    v.imageIsTemplate = templateIcon();
    // Trilinear for application bitmaps; files, launchers, links and shapes are drawn to fill.
    v.smoothMinification = drawsAsOriginalBitmap(item_, v.imageIsTemplate);
    v.location = model.taskbarLocation();
    v.stackBadge = showsStackMark();
    v.flippedX = mirrorsQuicklyLaunchIcon(item_.kind, v.location);
    takeTextLook(v, *this);
    v.mode = method;
    v.profile = magnificationProfile(
        swell.magnificationOptions().read(model.taskbarMagnificationOptions()), method);
    // Swell grows by 0.6 of the set amount: 0.5 becomes 0.3.
    if (method == u"Swell")
        v.profile.amount *= 0.6;
    v.coverContent = true;
    v.hideOriginalOnZoom = true;
    v.matchSideTaskbarRotation = true;
    // An item that cannot run is faded in the magnifier's copy as it is in paintItem.
    v.iconOpacity = std::clamp(model.iconElementOpacity(), 0.0, 1.0)
        * (unavailable_.isEmpty() ? 1.0 : unavailableOpacity);
    // While the copy covers the item, paintItem leaves the icon out. The repaint is needed at both
    // changes: without it the icon would show twice at first and be absent once the copy has gone.
    probe_ = new SwellProbe(swell, *this, [this](bool covered) {
        covered_ = covered;
        update();
    });
    probe_->apply(v);
}

// Asked of the model afresh on each call; the item is matched with the running applications by its
// name, not by its id.
bool QuicklyLaunchItemButton::badged() const
{
    const AppModel& model = row_.model();
    return quicklyLaunchItemBadged(model.runningApps(), item_.name,
        [&model](const QString& appName) { return tracking::showsAttentionIndicator(model, appName); });
}

// Compares with what the last whole paint drew, so the frequent changes of the running windows
// repaint only the items whose badge comes or goes.
void QuicklyLaunchItemButton::refreshBadge()
{
    if (badged() != badgeShown_)
        update();
}

// Only folders carry the mark. A chosen glyph that is empty means no mark at all, not a fall back
// to the copies of the icon.
bool QuicklyLaunchItemButton::showsStackMark() const
{
    const AppModel& model = row_.model();
    return item_.kind == QuicklyLaunchItem::Kind::folder && model.showStacksGlyphWithoutLabels()
        && !(model.allWindowsGlyphChosen() && model.allWindowsGlyph().isEmpty());
}

// Draws the hover plate, the icon and the stack mark, but not the badge. paintEvent calls it on
// the widget itself or on the layer the shadow is made from, so it must use nothing but the
// painter it is given.
void QuicklyLaunchItemButton::paintItem(QPainter& p, const QRectF& icon)
{
    AppModel& model = row_.model();
    if (hovered_)
        paintHoverHighlight(p, QRectF(rect()), model, row_.ink());
    p.save();
    // Mirrored about the icon's centre, so the icon keeps its place; the hover plate is already
    // drawn and is not turned.
    if (mirrorsQuicklyLaunchIcon(item_.kind, model.taskbarLocation())) {
        p.translate(icon.center());
        p.scale(-1, 1);
        p.translate(-icon.center());
    }
    const double tilt = appearance::iconTiltRotation(
        model, appearance::TiltIconsArea::quicklyLaunch, layoutDirection() == Qt::RightToLeft);
    const double opacity = model.iconElementOpacity() * (unavailable_.isEmpty() ? 1.0 : unavailableOpacity);
    if (covered_) {
        // The magnifier's copy stands in for the icon.
    } else if (template_.isTemplate()) {
        // A shape takes the bar's text colour, kept per colour and opacity.
        const appearance::TaskbarPalette& ink = row_.ink();
        const QString key = appearance::CustomIcons::glyphTintColorKey(
            ink.light ? ink.storedColor : u"#FFFFFF"_s, ink.opacity);
        template_.paint(p, icon, ink.color(), key, opacity, tilt);
    } else if (drawsAsOriginalBitmap(item_, false)) {
        bitmap_.paint(p, icon, opacity, tilt);
    } else {
        // Files, launchers and links fill their square.
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.translate(icon.center());
        p.rotate(tilt);
        p.translate(-icon.center());
        p.setOpacity(opacity);
        p.drawImage(icon, item_.icon);
    }
    if (showsStackMark())
        paintStackMark(p, icon);
    p.restore();
}

// Finds the badge's place in three steps: the corner for the bar's location, the change of sides
// for right to left, then the layout's own offset. A badge 10 wide in a right corner of a 20-point
// icon starts 10 from the icon's left, as right() of a QRectF is left plus width.
void QuicklyLaunchItemButton::paintBadge(QPainter& p, const QRectF& icon, bool whole)
{
    const bool shown = badged();
    // What a paint of part of the item drew says nothing of the badge's corner.
    if (whole)
        badgeShown_ = shown;
    if (!shown)
        return;
    const AppModel& model = row_.model();
    const QString style = model.speedOverriddenString(u"badgeStyle", model.notificationBadgeStyle());
    const QImage custom = row_.launchers().customBadgeImage();
    const auto layout = appearance::notificationBadgeLayout(
        style, 10, false, false, false, !custom.isNull(), model.notificationBadgeImageOpacity());
    if (layout.drawsNothing())
        return;
    const QuicklyLaunchBadgePlace place = quicklyLaunchBadgePlace(model.taskbarLocation());
    // The corner is leading or trailing: mirrored right to left.
    bool left = place.corner & Qt::AlignLeft;
    if (layoutDirection() == Qt::RightToLeft)
        left = !left;
    const QSizeF size = layout.frame;
    QRectF frame(QPointF(left ? icon.left() : icon.right() - size.width(),
                     place.corner & Qt::AlignTop ? icon.top() : icon.bottom() - size.height()),
        size);
    frame.translate(layout.offset);
    p.save();
    // Turned upside down about its own centre, so it stays in the place worked out above.
    if (place.flipped) {
        const QPointF c = frame.center();
        p.translate(c);
        p.scale(1, -1);
        p.translate(-c);
    }
    const appearance::NotificationBadgeLook look { appearance::badgeColorFromSetting(
                                                       model.notificationBadgeColor()),
        model.iconElementOpacity(), row_.ink().color(), custom };
    appearance::paintNotificationBadge(p, frame, layout, look);
    p.restore();
}

// Paints from back to front: the item, with its shadow where one is due, then the badge, then the
// insertion bar. The badge is not part of the layer, so it casts no shadow, and its coming or
// going does not spoil the kept shadow picture.
void QuicklyLaunchItemButton::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppModel& model = row_.model();
    // The button is as wide as the side, so x is 0; a side of 20 in the height of 27 gives y =
    // 3.5.
    const QRectF icon((width() - side_) / 2.0, (height() - side_) / 2.0, side_, side_);
    const QuicklyLaunchItemShadow shadow
        = quicklyLaunchItemShadow(model.taskbarLocation(), model.topBufferShadowEnabled(),
            model.topBufferShadowOpacity(), model.topBufferShadowBlur(), model.topBufferShadowHeight());
    if (shadow.enabled) {
        // On a top bar the item casts its shadow below it.
        const double dpr = std::max(p.deviceTransform().map(QLineF(0, 0, 1, 0)).length(), 1.0);
        // Sized in device pixels to stay sharp: 20 by 27 points at a ratio of 2 make 40 by 54
        // pixels. The ratio is measured from the painter's transform, so it follows the surface
        // painted on, and it is at least 1.
        QImage layer((QSizeF(size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(dpr);
        // A new QImage holds whatever was in its memory, so it is cleared before anything is
        // drawn.
        layer.fill(Qt::transparent);
        {
            // The inner scope ends this painter before the layer is compared and blurred.
            QPainter lp(&layer);
            lp.setRenderHint(QPainter::Antialiasing);
            paintItem(lp, icon);
        }
        // The blur is most of the paint and the bar draws its items again on every step of its
        // growth: the same picture under the same shadow reuses the last result.
        const ShadowKey key { shadow.opacity, shadow.blur, shadow.offset, dpr };
        if (shadowKey_ != key || layer != shadowSource_) {
            // Kept before the shadow is drawn into the layer. The copy shares its pixels until
            // that write, and the next paint then compares one plain picture with another.
            shadowSource_ = layer;
            shell::addDropShadow(
                layer, QColor::fromRgbF(0, 0, 0, float(shadow.opacity)), shadow.blur, shadow.offset);
            shadowed_ = layer;
            shadowKey_ = key;
        }
        p.drawImage(QPointF(0, 0), shadowed_);
    } else {
        paintItem(p, icon);
    }
    paintBadge(p, icon, event->rect().contains(rect()));

    // The insertion bars of a drag over the row.
    const std::optional<QString>& cue = row_.dropCue();
    const bool before = cue == u"before:"_s + item_.id;
    const bool after = cue == u"after:"_s + item_.id;
    if (before || after) {
        // A side of 20 gives a bar 26 high that starts at y = 0.5; from a side of 24 on the limit
        // of 30 holds.
        const double h = std::min(side_ + 6.0, 30.0);
        // The two tests differ in just the cases that want the left edge: before in a
        // left-to-right row, after in a right-to-left one.
        const bool leftEdge = before != (layoutDirection() == Qt::RightToLeft);
        const QRectF bar(leftEdge ? 0 : width() - 3, (height() - h) / 2, 3, h);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x0A, 0x84, 0xFF));
        p.drawRoundedRect(bar, 1.5, 1.5);
    }
    note_.painted(*this);
}

// Puts a mark of 0.4 of the side into the icon's lower right corner: 8 points for a side of 20. A
// preset overlay text wins over a chosen glyph, and the copies of the icon come last.
void QuicklyLaunchItemButton::paintStackMark(QPainter& p, const QRectF& icon)
{
    const AppModel& model = row_.model();
    const double g = std::round(side_ * 0.4);
    const QRectF mark(icon.right() - g, icon.bottom() - g, g, g);
    if (!model.freePresetGroupOverlay().isEmpty()) {
        QFont font = p.font();
        // QFont takes no pixel size of 0, so a tiny mark still gets 1.
        font.setPixelSize(std::max(1, int(g * 0.9)));
        p.setFont(font);
        p.setPen(row_.ink().color());
        p.drawText(mark, Qt::AlignCenter, model.freePresetGroupOverlay());
    } else if (model.allWindowsGlyphChosen()) {
        appearance::Glyphs::draw(
            p, mark, model.allWindowsGlyph(), g, appearance::GlyphWeight::Regular, row_.ink().color());
    } else {
        // Two copies of the folder's own icon, the back one fainter.
        const QSizeF copy(0.8 * g, 0.8 * g);
        // Two copies of 0.8 g, each moved by 0.1 g, together span the square: with g = 8 the back
        // one covers 0 to 6.4 and the front one 1.6 to 8.
        const QPointF centre = mark.center() - QPointF(copy.width() / 2, copy.height() / 2);
        p.save();
        p.setOpacity(p.opacity() * 0.55);
        p.drawImage(QRectF(centre - QPointF(0.1 * g, 0.1 * g), copy), item_.icon);
        p.restore();
        p.drawImage(QRectF(centre + QPointF(0.1 * g, 0.1 * g), copy), item_.icon);
    }
}

void QuicklyLaunchItemButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    // The setting is read on entry, so a change of it while the pointer rests here shows from the
    // next entry on.
    hovered_ = row_.model().dezeHoverHighlights();
    update();
}

void QuicklyLaunchItemButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    hovered_ = false;
    update();
}

void QuicklyLaunchItemButton::mousePressEvent(QMouseEvent* event)
{
    // Other buttons leave pressAt_ alone, so only a left press can become a drag.
    if (event->button() == Qt::LeftButton)
        pressAt_ = event->position();
    QAbstractButton::mousePressEvent(event);
}

void QuicklyLaunchItemButton::mouseMoveEvent(QMouseEvent* event)
{
    if (pressAt_ && (event->buttons() & Qt::LeftButton)) {
        // Measured in a straight line from the press: 3 across and 3 down is about 4.24 and starts
        // a drag, while 2 and 3 is about 3.6 and may still be a click.
        const QPointF d = event->position() - *pressAt_;
        if (std::hypot(d.x(), d.y()) >= dragDistance) {
            // Cleared before startDrag blocks, so one press starts one drag. The button is let up
            // by hand, because the drag takes the release and the button would stay pressed.
            pressAt_.reset();
            setDown(false);
            startDrag();
            return;
        }
    }
    QAbstractButton::mouseMoveEvent(event);
}

// Runs the whole drag in an event loop inside exec and comes back after the drop or the cancel.
// The row is told the id first, as its move and drop handlers look at it during the drag. The row
// may be gone by the end, so it is reached through a guarded pointer.
void QuicklyLaunchItemButton::startDrag()
{
    row_.beginItemDrag(item_.id);
    auto* mime = new QMimeData;
    mime->setText(item_.id);
    // Marks the drag as one of the bar's own; the row's dragEnterEvent looks for this format and
    // then does not light up.
    mime->setData(shell::ExternalHoverOnlyDropTarget::ownDragFormat, QByteArray("1"));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(grab());
    QPointer<QuicklyLaunchView> row = &row_;
    drag->exec(Qt::MoveAction);
    if (row)
        row->endItemDrag();
}

// The entries work on a copy of the item, as a rebuild can remove this button while its menu is
// open. Where the icon editor or the lists are not set, their entries still show but are disabled,
// so the menu keeps its shape.
void QuicklyLaunchItemButton::fillMenu(QMenu& menu)
{
    launchers::QuicklyLaunchRow& launchers = row_.launchers();
    // The entries whose owners are not there yet.
    const auto unavailable = [&](const QString& title, const QString& symbol) {
        menu.addAction(menuGlyphIcon(menu, symbol), menuTitle(title))->setEnabled(false);
    };
    const QuicklyLaunchItem item = item_;
    QPointer<QuicklyLaunchView> row = &row_;
    QAction* first = menu.addAction(
        QIcon(QPixmap::fromImage(item.icon.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation))),
        menuTitle(item.name));
    QObject::connect(first, &QAction::triggered, &menu, [row, item] {
        if (row)
            row->runItem(item);
    });
    menu.addSeparator();
    // The view is the context of the queued call, so Qt drops the call if the row is destroyed
    // before its turn.
    if (launchers::QuicklyLaunchIconEditor* editor = row_.iconEditor) {
        QObject::connect(menu.addAction(menuGlyphIcon(menu, u"photo"_s), menuTitle(u"Change Icon…"_s)),
            &QAction::triggered, &menu, [row, editor, item] {
                // Once the menu has closed.
                if (QuicklyLaunchView* view = row.data())
                    QMetaObject::invokeMethod(
                        view, [editor, item] { editor->editQuicklyLaunchItemIcon(item); },
                        Qt::QueuedConnection);
            });
    } else {
        unavailable(u"Change Icon…"_s, u"photo"_s);
    }
    if (launchers::LaunchListMoves* lists = row_.lists()) {
        QObject::connect(menu.addAction(menuGlyphIcon(menu, u"trash"_s), menuTitle(u"Remove "_s + item.name)),
            &QAction::triggered, &menu, [row, lists, item] {
                // Asked once the menu has closed.
                if (QuicklyLaunchView* view = row.data())
                    QMetaObject::invokeMethod(
                        view, [lists, item] { lists->removeQuicklyLaunchItemsAsking({ item }); },
                        Qt::QueuedConnection);
            });
        QObject::connect(menu.addAction(menuGlyphIcon(menu, u"star"_s), menuTitle(u"Copy to Favorites"_s)),
            &QAction::triggered, &menu,
            [lists, item] { (void)lists->addQuicklyLaunchItemToFavorites(item, std::nullopt); });
    } else {
        unavailable(u"Remove "_s + item.name, u"trash"_s);
        unavailable(u"Copy to Favorites"_s, u"star"_s);
    }
    menu.addSeparator();
    QMenu* move = menu.addMenu(menuGlyphIcon(menu, u"arrow.left.arrow.right"_s), menuTitle(u"Move"_s));
    // Left and right follow the screen, so the step in the list depends on the layout direction.
    // With a leftOffset of 1, Left moves the item by 1 and Right by -1.
    const QuicklyLaunchMoves moves
        = quicklyLaunchMoves(row_.itemIDs(), item.id, row_.layoutDirection() == Qt::RightToLeft);
    const auto addMove
        = [&](const QString& title, const QString& symbol, bool enabled, std::function<void()> run) {
              QAction* a = move->addAction(menuGlyphIcon(*move, symbol), menuTitle(title));
              a->setEnabled(enabled);
              QObject::connect(a, &QAction::triggered, move, std::move(run));
          };
    const int offset = moves.leftOffset;
    addMove(u"Left"_s, u"arrow.left"_s, moves.left,
        [&launchers, id = item.id, offset] { launchers.moveItemOneStep(id, offset); });
    addMove(u"Right"_s, u"arrow.right"_s, moves.right,
        [&launchers, id = item.id, offset] { launchers.moveItemOneStep(id, -offset); });
    move->addSeparator();
    // First and Last name the ends of the list and not the sides of the screen, so they need no
    // change for right to left.
    addMove(u"First"_s, u"arrow.backward.to.line"_s, moves.first,
        [&launchers, id = item.id] { launchers.moveItemToEdge(id, true); });
    addMove(u"Last"_s, u"arrow.forward.to.line"_s, moves.last,
        [&launchers, id = item.id] { launchers.moveItemToEdge(id, false); });
    menu.addSeparator();
    QObject::connect(
        menu.addAction(menuGlyphIcon(menu, u"list.bullet.rectangle"_s), menuTitle(u"Edit List"_s)),
        &QAction::triggered, &menu, [view = &row_] {
            // After the menu has closed.
            QMetaObject::invokeMethod(
                view, [view] { view->editList(); }, Qt::QueuedConnection);
        });
}

void QuicklyLaunchItemButton::contextMenuEvent(QContextMenuEvent* event)
{
    shell::execBarMenu(*this, event->globalPos(), [this](QMenu& menu) { fillMenu(menu); });
}

namespace {
// The distance from the edge where reading starts, so that before and after keep their sense in
// both directions: x = 5 in a 20-point item gives 5 left to right and 15 right to left.
double leadingX(const QWidget& w, QPointF position)
{
    return w.layoutDirection() == Qt::RightToLeft ? w.width() - position.x() : position.x();
}
} // namespace

// The row first sets up the hover hold or the insertion bar; dragMoveEvent then gives the answer,
// so enter and move accept by the same rule.
void QuicklyLaunchItemButton::dragEnterEvent(QDragEnterEvent* event)
{
    row_.enterItem(item_.id, *event->mimeData(), leadingX(*this, event->position()), side_);
    dragMoveEvent(event);
}

void QuicklyLaunchItemButton::dragMoveEvent(QDragMoveEvent* event)
{
    const auto action
        = row_.moveOverItem(item_.id, *event->mimeData(), leadingX(*this, event->position()), side_);
    if (!action)
        return event->ignore();
    // accept() keeps the action set here, where acceptProposedAction() would put the proposed one
    // back.
    event->setDropAction(*action);
    event->accept();
}

void QuicklyLaunchItemButton::dragLeaveEvent(QDragLeaveEvent*)
{
    row_.exitItem(item_.id);
}

void QuicklyLaunchItemButton::dropEvent(QDropEvent* event)
{
    // No value from the row turns the drop down; otherwise the source is told which action the row
    // took.
    if (const auto action
        = row_.dropOnItem(item_.id, *event->mimeData(), leadingX(*this, event->position()), side_)) {
        event->setDropAction(*action);
        event->accept();
    } else {
        event->ignore();
    }
}

// --- the row ---

QuicklyLaunchView::QuicklyLaunchView(AppModel& model, platform::Scheduler& scheduler,
    launchers::QuicklyLaunchRow& launchers, shell::Requests& requests, platform::DraggedFiles& draggedFiles,
    appearance::TaskbarPalette ink, launchers::LaunchListMoves* lists, QWidget* parent,
    taskbar::QuicklyLaunchFolderPopups* folderPopups)
    : QWidget(parent),
      model_(model),
      launchers_(launchers),
      lists_(lists),
      requests_(requests),
      draggedFiles_(draggedFiles),
      ink_(ink),
      hoverActions_(scheduler),
      folderPopups_(folderPopups)
{
    connect(&draggedFiles_, &platform::DraggedFiles::filesArrived, this, &QuicklyLaunchView::filesArrived);
    setObjectName(u"quicklyLaunch"_s);
    setAcceptDrops(true);
    auto* layout = new QHBoxLayout(this);
    // rebuild fixes the row's width from quicklyLaunchRowWidth and not from this layout, so a
    // change of the margins or the spacing has to agree with that sum.
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(1);
    layout->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    // Set before the two notices below are registered, as showDesktopVisibilityChanged compares
    // the new state with it.
    showDesktopVisible_ = model_.quicklyLaunchDesktop() && !model_.taskbarIsHidden();
    model_.onChange(state::taskbarIsHidden, this, [this] { showDesktopVisibilityChanged(); });
    model_.onChange(setting::quicklyLaunchDesktop, this, [this] { showDesktopVisibilityChanged(); });
    // The items come from the launchers' kept list: only a change of it rebuilds the buttons; a
    // setting they draw with repaints them.
    model_.onChanges(launchers::QuicklyLaunchItems::reads() | taskbar::taskbarMagnificationReads()
            | ModelReads { setting::taskbarLocation, setting::taskbarMagnificationOptions,
                setting::iconElementOpacity, setting::showStacksGlyphWithoutLabels,
                setting::allWindowsGlyphChosen, setting::allWindowsGlyph, setting::notificationBadgeStyle,
                setting::notificationBadgeImageOpacity, setting::notificationBadgeColor,
                setting::topBufferShadowEnabled, setting::topBufferShadowOpacity,
                setting::topBufferShadowBlur, setting::topBufferShadowHeight, setting::freePresetGroupOverlay,
                setting::iconQuality, setting::maximumCachedAppIcons, setting::tiltIconsEnabled,
                setting::tiltIconsDegrees, setting::tiltIconsDirection, setting::tiltIconsQuicklyLaunch,
                setting::attentionIndicatorApps, setting::showAttentionApps },
        this, [this] { rebuild(); });
    // Windows come and go all the time; of them the items draw only their badges.
    model_.onChanges(
        ModelReads { state::runningApps, setting::showAttentionApps, setting::attentionIndicatorApps,
            setting::attentionIndicatorPolicy, setting::notificationBadgeStyle, state::machineSpeedRevision },
        this, [this] { refreshBadges(); });
    // An item that comes later (its application was not known at start) is this row's alone.
    launchers_.onItemsChanged(this, [this] { rebuild(); });
    // Fills the row for the first time; the calls above only answer later changes.
    rebuild();
}

// Closes a folder's pop-up only if this row has one open, and takes back a hold that would still
// show the desktop.
QuicklyLaunchView::~QuicklyLaunchView()
{
    if (folderPopups_ && openFolderID_)
        folderPopups_->closeFolderPopup();
    hoverActions_.cancel(quicklyLaunchShowDesktopKey);
}

// The item needs both the setting and a shown taskbar. When either goes, a waiting hold is
// cancelled so that it does not fire for an item that is no longer there. A change that leaves the
// result as it was ends early, such as the taskbar hiding while the setting is off.
void QuicklyLaunchView::showDesktopVisibilityChanged()
{
    const bool visible = model_.quicklyLaunchDesktop() && !model_.taskbarIsHidden();
    if (visible == showDesktopVisible_)
        return;
    showDesktopVisible_ = visible;
    if (!visible)
        hoverActions_.cancel(quicklyLaunchShowDesktopKey);
}

void QuicklyLaunchView::editList()
{
    requests_.showSettingsTab(shell::LaunchListTab::quicklyLaunch);
}

// Entries that have become null are left out, so the result can be shorter than buttons_.
QList<QuicklyLaunchItemButton*> QuicklyLaunchView::itemButtons() const
{
    QList<QuicklyLaunchItemButton*> out;
    for (const auto& b : buttons_)
        if (b)
            out << b;
    return out;
}

QStringList QuicklyLaunchView::itemIDs() const
{
    QStringList ids;
    for (const QuicklyLaunchItem& item : items_)
        ids << item.id;
    return ids;
}

void QuicklyLaunchView::magnifyWith(TaskbarSwellCoordinator& swell)
{
    // Kept for the buttons a later rebuild makes; the ones already there are served now.
    swell_ = &swell;
    for (const auto& b : std::as_const(buttons_))
        if (b)
            b->magnifyWith(swell);
}

// Brings the row in line with the launchers' list. It runs for many settings, so the same items at
// the same side are only repainted; another list, order or side replaces all the buttons.
void QuicklyLaunchView::rebuild()
{
    const QList<QuicklyLaunchItem> items = launchers_.rowItems();
    const int side = quicklyLaunchIconSide(model_.quicklyLaunchIconSize());
    if (items == items_ && side == side_ && buttons_.size() == items.size()) {
        // The same items: a setting they draw with (tilt, opacity, stack mark) may have changed.
        for (const auto& b : std::as_const(buttons_))
            if (b)
                b->update();
        return;
    }
    // A drag from one of the buttons may still run in this event: the old ones go after it.
    for (const auto& b : std::as_const(buttons_)) {
        if (!b)
            continue;
        // Taken out of the layout and hidden at once, because until the deferred delete runs the
        // old button is still a child of the row.
        layout()->removeWidget(b);
        b->hide();
        b->deleteLater();
    }
    buttons_.clear();
    // Read before setFixedSize, so widthChanged goes out only when the width is really another;
    // two items that change places keep it.
    const int oldWidth = width();
    items_ = items;
    side_ = side;
    for (const QuicklyLaunchItem& item : std::as_const(items_)) {
        auto* button = new QuicklyLaunchItemButton(*this, item, side_, this);
        if (swell_)
            button->magnifyWith(*swell_);
        layout()->addWidget(button);
        button->show();
        buttons_.append(button);
    }
    // A broken sum is rounded up so that the last item is not cut: 64.2 becomes 65.
    setFixedSize(int(std::ceil(quicklyLaunchRowWidth(int(items_.size()), side_))), int(rowHeight));
    update();
    if (width() != oldWidth)
        emit widthChanged();
}

void QuicklyLaunchView::refreshBadges()
{
    for (const auto& b : std::as_const(buttons_))
        if (b)
            b->refreshBadge();
}

// The blue lies under the buttons, as children paint after their parent. The hint shows only in a
// row without items.
void QuicklyLaunchView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (dropTargeted_) {
        QColor blue(Qt::blue);
        blue.setAlphaF(0.18f);
        p.fillRect(rect(), blue);
    }
    if (items_.isEmpty()) {
        QFont font = p.font();
        font.setPixelSize(9);
        p.setFont(font);
        QColor hint = ink_.color();
        hint.setAlphaF(hint.alphaF() * 0.35f);
        p.setPen(hint);
        p.drawText(QRectF(rect()), Qt::AlignCenter, u"Drop Apps Here"_s);
    }
}

// Move events repeat while the pointer hardly moves, so an unchanged cue ends here without a
// paint. A changed one repaints all the buttons, since the bar leaves one of them and may appear
// on another.
void QuicklyLaunchView::setDropCue(std::optional<QString> cue)
{
    if (cue == dropCue_)
        return;
    dropCue_ = std::move(cue);
    for (const auto& b : std::as_const(buttons_))
        if (b)
            b->update();
}

// While an id is set, the items take the drag even if its data carries no text.
void QuicklyLaunchView::beginItemDrag(const QString& id)
{
    draggedItemID_ = id;
}

// Reached from startDrag after a drag, whether it was dropped or given up, and from a drop of
// files; a second call changes nothing.
void QuicklyLaunchView::endItemDrag()
{
    draggedItemID_.reset();
    setDropCue(std::nullopt);
}

void QuicklyLaunchView::runItem(const QuicklyLaunchItem& item)
{
    // Asked of the launchers now and not read from the item, which may be an older copy held by a
    // menu or a hover hold.
    if (!launchers_.unavailableReason(item.id).isEmpty())
        return;
    switch (item.kind) {
    case QuicklyLaunchItem::Kind::piVo:
        requests_.openSwitcher();
        return;
    case QuicklyLaunchItem::Kind::folder:
        // A second click closes the folder's pop-up; a click on another folder moves it.
        if (openFolderID_ == item.id) {
            openFolderID_.reset();
            if (folderPopups_)
                folderPopups_->closeFolderPopup();
        } else {
            // Set before the pop-up shows. If moving it from folder A to folder B reports A as
            // closed, folderPopupClosed finds B here and leaves it alone.
            openFolderID_ = item.id;
            if (folderPopups_) {
                // The anchor is in screen coordinates. An item without a button gets the whole row
                // as its anchor.
                const QWidget* button = findChild<QWidget*>(u"quicklyLaunchItem:"_s + item.id);
                const QRect anchor = button ? QRect(button->mapToGlobal(QPoint(0, 0)), button->size())
                                            : QRect(mapToGlobal(QPoint(0, 0)), size());
                // The callbacks may be called after the row is gone, so they hold a guarded
                // pointer.
                QPointer<QuicklyLaunchView> self(this);
                folderPopups_->showFolderPopup(
                    item.id, anchor,
                    [self](const QuicklyLaunchItem& picked) {
                        // A pick goes through runItem again and so meets the same check and the
                        // same folder handling as a click.
                        if (QuicklyLaunchView* view = self.data(); view != nullptr)
                            view->runItem(picked);
                    },
                    [self, id = item.id] {
                        if (QuicklyLaunchView* view = self.data(); view != nullptr)
                            view->folderPopupClosed(id);
                    });
            }
        }
        return;
    default:
        launchers_.runItem(item);
        return;
    }
}

// Compares the ids first, so a late notice for one folder does not clear the id of another that
// has been opened since.
void QuicklyLaunchView::folderPopupClosed(const QString& folderID)
{
    if (openFolderID_ == folderID)
        openFolderID_.reset();
}

// The desktop item and the other items wait under different keys; these must be the keys enterItem
// schedules with, or the hold would go on.
void QuicklyLaunchView::cancelHover(const QString& targetID)
{
    hoverActions_.cancel(
        targetID == quicklyLaunchDesktopID ? quicklyLaunchShowDesktopKey : quicklyLaunchHoldKey(targetID));
}

// files() gives no value while the paths are not yet known, and such a drag counts as files until
// the answer comes. A known but empty list means links that lead to no files.
bool QuicklyLaunchView::offersFiles(const QMimeData& mime) const
{
    if (!mime.hasUrls())
        return false;
    const auto files = draggedFiles_.files(mime);
    return !files || !files->isEmpty();
}

// Looks again at a drag that was taken for files before its paths were known. heldMime_ is
// borrowed from the drag event and not owned; exitItem and dropFiles set it back to null.
void QuicklyLaunchView::filesArrived()
{
    // A drag of links to elsewhere holds nothing open.
    if (heldMime_ && !offersFiles(*heldMime_))
        cancelHover(heldTargetID_);
}

// Starts what a drag over an item brings: for files a hold that opens the item after the delay,
// for text or a dragged item the insertion bar. Asking for the paths here lets their answer come
// while the hold still waits.
void QuicklyLaunchView::enterItem(const QString& targetID, const QMimeData& mime, double x, double width)
{
    if (offersFiles(mime)) {
        draggedFiles_.ask(mime);
        heldMime_ = &mime;
        heldTargetID_ = targetID;
        const double delay = model_.dragHoverActivationSeconds();
        if (targetID != quicklyLaunchDesktopID) {
            if (!model_.hoverQuicklyLaunchItemToOpen())
                return;
            const auto it
                = std::find_if(items_.begin(), items_.end(), [&](const auto& i) { return i.id == targetID; });
            if (it == items_.end())
                return;
            // Captures a copy of the item: a rebuild within the delay replaces items_, and the
            // iterator would no longer be valid.
            hoverActions_.schedule(
                quicklyLaunchHoldKey(targetID), delay, [this, item = *it] { runItem(item); });
        } else if (isShowDesktopHoldTarget(
                       targetID, model_.quicklyLaunchDesktop(), model_.taskbarIsHidden())) {
            // Checked again when the delay ends: the item may be off or the taskbar hidden by then.
            hoverActions_.schedule(quicklyLaunchShowDesktopKey, delay, [this] {
                if (model_.quicklyLaunchDesktop() && !model_.taskbarIsHidden())
                    launchers_.showDesktop();
            });
        }
        return;
    }
    // Neither an item of this row nor text, so there is nothing to place and no bar to show.
    if (!draggedItemID_ && !mime.hasText())
        return;
    setDropCue(quicklyLaunchDropCue(x, width, targetID));
}

// Applies the tests of enterItem but does not schedule the hold again, so moving about within an
// item does not restart its delay. Files are copied, text and items are moved, and no value makes
// the button ignore the drag.
std::optional<Qt::DropAction> QuicklyLaunchView::moveOverItem(
    const QString& targetID, const QMimeData& mime, double x, double width)
{
    if (offersFiles(mime)) {
        draggedFiles_.ask(mime);
        return Qt::CopyAction;
    }
    if (!draggedItemID_ && !mime.hasText())
        return std::nullopt;
    setDropCue(quicklyLaunchDropCue(x, width, targetID));
    return Qt::MoveAction;
}

void QuicklyLaunchView::exitItem(const QString& targetID)
{
    cancelHover(targetID);
    heldMime_ = nullptr;
    // A cue that already belongs to another item is kept, so it does not matter whether the leave
    // of one item or the enter of the next comes first.
    if (isQuicklyLaunchCueOf(dropCue_, targetID))
        setDropCue(std::nullopt);
}

// Has three outcomes: a list of paths, an empty list for a drag without files, and no value when
// the paths could not be had. The callers refuse the drop in the last case and go on to the text
// in the second.
std::optional<QStringList> QuicklyLaunchView::dropFiles(const QMimeData& mime)
{
    heldMime_ = nullptr;
    if (!mime.hasUrls())
        return QStringList();
    return draggedFiles_.filesAtDrop(mime, dropWait);
}

// Settles a drop in a fixed order: files first, then a dragged item without text, then text as the
// id of a favorite or of an item in this row. Files have to come first, as a drag of files can
// carry text as well.
std::optional<Qt::DropAction> QuicklyLaunchView::dropOnItem(
    const QString& targetID, const QMimeData& mime, double x, double width)
{
    // A drop brings no leave event, so the hold ends here; otherwise the item would still open
    // after the drop.
    cancelHover(targetID);
    const auto files = dropFiles(mime);
    if (!files || !files->isEmpty()) {
        endItemDrag();
        if (!files)
            return std::nullopt;
        // The files land where the launchers append their paths; the target plays no part.
        for (const QString& path : *files)
            launchers_.addDroppedPath(path);
        return Qt::CopyAction;
    }
    // Asks the same function as the insertion bar, so the item lands where the bar stood.
    const bool after = quicklyLaunchDropCue(x, width, targetID).startsWith(u"after:"_s);
    setDropCue(std::nullopt);
    // Taken and cleared in one step, so the endItemDrag that follows the drag finds no id left.
    const std::optional<QString> dragged = std::exchange(draggedItemID_, std::nullopt);
    // The id kept by the row stands in for the text that is absent; an item dropped on itself
    // stays where it is.
    if (!mime.hasText()) {
        if (dragged && *dragged != targetID)
            launchers_.placeItems({ *dragged }, targetID, after);
        return Qt::MoveAction;
    }
    // Another program's text names none of the items (and reading it would wait for it).
    if (draggedFiles_.fromOtherProgram(mime))
        return Qt::MoveAction;
    const QString id = mime.text();
    // The id is copied into the queued call, because the mime data belongs to the drag and may be
    // gone when the call runs.
    if (lists_ && lists_->hasStartFavorite(id)) {
        // The Start Menu row the drag came from goes with the favorite: after the drag.
        QMetaObject::invokeMethod(
            this,
            [lists = lists_, id, targetID, after] {
                lists->moveFavoriteToQuicklyLaunch(id, targetID, after);
            },
            Qt::QueuedConnection);
        return Qt::MoveAction;
    }
    // Text that is not the id of another item in the row places nothing.
    if (id != targetID && launchers_.rowItem(id))
        launchers_.placeItems({ id }, targetID, after);
    return Qt::MoveAction;
}

// Takes the drops that no item gets: in the gaps, at the margins and in an empty row. There is no
// target to place by, so files are handed over in their order and a favorite is sent on without a
// target id.
std::optional<Qt::DropAction> QuicklyLaunchView::dropOnRow(const QMimeData& mime)
{
    const auto files = dropFiles(mime);
    if (!files)
        return std::nullopt;
    if (!files->isEmpty()) {
        for (const QString& path : *files)
            launchers_.addDroppedPath(path);
        return Qt::CopyAction;
    }
    // Text is taken: a favorite's id moves it to the end of the row; a dragged item stays where
    // it is.
    if (mime.hasText()) {
        // The origin is asked before the text is read, so the text of another program is never
        // waited for here.
        if (lists_ && !draggedFiles_.fromOtherProgram(mime))
            if (const QString id = mime.text(); lists_->hasStartFavorite(id))
                QMetaObject::invokeMethod(
                    this,
                    [lists = lists_, id] { lists->moveFavoriteToQuicklyLaunch(id, std::nullopt, true); },
                    Qt::QueuedConnection);
        return Qt::MoveAction;
    }
    return std::nullopt;
}

void QuicklyLaunchView::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData& mime = *event->mimeData();
    if (!offersFiles(mime) && !mime.hasText())
        return event->ignore();
    // Asked for on entry, so the paths have the rest of the drag to arrive before the drop needs
    // them.
    if (mime.hasUrls())
        draggedFiles_.ask(mime);
    // Lit for drags from elsewhere; the row's own items show their insertion bars instead.
    dropTargeted_ = !mime.hasFormat(shell::ExternalHoverOnlyDropTarget::ownDragFormat);
    update();
    event->acceptProposedAction();
}

void QuicklyLaunchView::dragMoveEvent(QDragMoveEvent* event)
{
    // Qt sends moves only after an accepted enter, so the data needs no second look.
    event->acceptProposedAction();
}

// Also comes when the pointer passes on to an item, so the row is lit only while the drag is over
// the row itself.
void QuicklyLaunchView::dragLeaveEvent(QDragLeaveEvent*)
{
    dropTargeted_ = false;
    update();
}

void QuicklyLaunchView::dropEvent(QDropEvent* event)
{
    // No leave event follows a drop, so the light has to be put out here.
    dropTargeted_ = false;
    update();
    if (const auto action = dropOnRow(*event->mimeData())) {
        event->setDropAction(*action);
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace deze
