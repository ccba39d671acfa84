/*
 * Draws one entry of a group's window list and turns mouse input on it into commands. face()
 * derives the look from the model, and painting and measuring both take the title's left edge from
 * labelLeft(), so the wrap that sizes the row is the wrap that is drawn. A click or the close
 * glyph closes the list first and then runs its command from local copies, while a hover
 * activation does not ask the list to close. A drag reports its start and end to the list, whose
 * closing is queued in between.
 */
#include "taskbar/groups/views/GroupPopupWindowRow.h"

#include "appearance/AppColors.h"
#include "appearance/IconTilt.h"
#include "appearance/NotificationBadge.h"
#include "appearance/views/AppearanceScope.h"
#include "appearance/views/NotificationBadgePainter.h"
#include "appearance/views/TaskbarColorSurface.h"
#include "model/AppModel.h"
#include "shell/views/BarMenu.h"
#include "shell/views/GroupPopupCheckbox.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/TaskbarLog.h"
#include "taskbar/effects/views/CloseGlyph.h"
#include "taskbar/effects/views/TaskIconPainter.h"
#include "taskbar/groups/GroupTabRules.h"
#include "taskbar/groups/views/CompactButtonBackgroundPainter.h"
#include "tracking/actions/AttentionIndicators.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace deze {

namespace {

constexpr int inset = 8;
constexpr int iconSide = 20;
// minimumSizeHint() in the header repeats this 28 as a literal, so change both together.
constexpr int minHeight = 28;
constexpr int gap = 6;

// Marks a drag as the taskbar's own, as the task row's drags are marked.
const QString ownDragFormat = u"application/x-deze-task-drag"_s;

// The title in at most two lines, the second cut with an ellipsis when more would follow.
QStringList twoLines(const QString& text, const QFont& font, double width)
{
    QStringList lines;
    // With no room there are no lines; heightForWidth() still counts one, and the paint loop draws
    // no title.
    if (width <= 0)
        return lines;
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (int i = 0; i < 2; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (i == 1) {
            // The second line takes all the remaining text, not just what the layout would put on
            // it, so that elidedText() can tell whether it overflows. simplified() turns line
            // breaks inside the title into single spaces.
            const QString rest = text.mid(line.textStart());
            lines << QFontMetricsF(font).elidedText(rest.simplified(), Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

} // namespace

// The palette is read once, from the parent's appearance scope, and is not refreshed later by this
// class.
GroupPopupWindowRow::GroupPopupWindowRow(Services services, Config config, QWidget* parent)
    : QWidget(parent),
      services_(std::move(services)),
      config_(std::move(config)),
      ink_(TaskbarPalette::fromContext(appearance::AppearanceScope::of(parent)))
{
    setObjectName(u"groupPopupRow:"_s + config_.item.id);
    setAccessibleName(config_.item.name);
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    setMinimumWidth(220);
    setMaximumWidth(440);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (config_.selectiveCloseVisible) {
        // The callback holds the list and a copy of the id, not the row, so it reads no row state
        // while the list reacts to the switch.
        checkbox_ = new shell::GroupPopupCheckbox(
            u"Close "_s + config_.item.name,
            [&list = services_.list, id = config_.item.id](bool on) { list.setRowSelected(id, on); }, this);
        checkbox_->setFixedSize(20, 24);
        checkbox_->setBound(config_.selected);
    }
    // Made for every row, which is why mainArea(), heightForWidth() and resizeEvent() use it
    // without the null check that checkbox_ needs.
    closeGlyph_ = new CloseGlyph(
        ink_, services_.commands, [this] { closeFromGlyph(); }, this);
    closeGlyph_->resize(closeGlyph_->sizeHint());
    services_.list.hoverOnlyDrop(*this, groupPopupRowHoverKey(config_.item.id), [this] { hoverActivate(); });
}

// Nothing is cached: the face is built again on each call, also through labelLeft(), so a model
// change shows at the next paint without any invalidation here.
GroupPopupRowFace GroupPopupWindowRow::face() const
{
    AppModel& model = services_.model;
    const RunningAppItem& item = config_.item;
    GroupPopupRowFace::Inputs in;
    in.activeStrip = item.isActive || model.activeBlueStripWindowID() == item.id;
    in.previous = services_.commands.isPreviousTaskEntry(item);
    in.attention = tracking::showsAttentionIndicator(model, item.appName);
    return groupPopupRowFace(model, item, in);
}

void GroupPopupWindowRow::setSelected(bool selected)
{
    config_.selected = selected;
    if (checkbox_)
        checkbox_->setBound(selected);
}

// An id that stands for a known workspace opens that workspace; any other id activates the window.
// The list is not asked to close, unlike in click().
void GroupPopupWindowRow::openTarget()
{
    if (const auto ws = workspaceTask(services_.model, config_.item.id))
        services_.commands.run(taskbar::WorkspaceCommand::Open, *ws);
    else
        services_.commands.run(taskbar::TaskCommand::Activate, config_.item);
}

void GroupPopupWindowRow::click()
{
    // The list goes first: bringing a window forward may rebuild the row that shows it.
    taskbar::TaskCommands& commands = services_.commands;
    AppModel& model = services_.model;
    // A copy, so that nothing after closeList() has to read a member of this row.
    const RunningAppItem item = config_.item;
    services_.list.closeList();
    if (const auto ws = workspaceTask(model, item.id))
        commands.run(taskbar::WorkspaceCommand::Open, *ws);
    else
        commands.run(taskbar::TaskCommand::Activate, item);
}

void GroupPopupWindowRow::hoverActivate()
{
    openTarget();
}

void GroupPopupWindowRow::closeFromGlyph()
{
    taskbar::TaskCommands& commands = services_.commands;
    // Looked up before the list closes, so that only locals are used afterwards.
    const auto ws = workspaceTask(services_.model, config_.item.id);
    const RunningAppItem item = config_.item;
    services_.list.closeList();
    if (ws)
        commands.run(taskbar::WorkspaceCommand::Close, *ws);
    else
        commands.run(taskbar::TaskCommand::Close, item);
}

QFont GroupPopupWindowRow::titleFont() const
{
    QFont f = font();
    f.setPixelSize(13);
    return f;
}

// The title starts at 8 + 20 + 6 = 34, or further right when the face has a time: the wider of the
// time and day texts plus another 6 is added. A 30-pixel time over a 20-pixel day gives 34 + 30 +
// 6 = 70.
double GroupPopupWindowRow::labelLeft() const
{
    double left = inset + iconSide + gap;
    const GroupPopupRowFace f = face();
    if (f.timeText) {
        QFont small = font();
        // Must stay the size paintEvent() draws the time with, or the title would run into the
        // time or stand too far from it.
        small.setPixelSize(9);
        const QFontMetricsF m(small);
        left += std::max(m.horizontalAdvance(*f.timeText), f.dayText ? m.horizontalAdvance(*f.dayText) : 0.0)
            + gap;
    }
    return left;
}

// The full-height area where a left press can become a click or a drag; its right edge also bounds
// the title. In a 300-pixel row with an 18-pixel glyph it ends at 300 - 8 - 18 - 2 = 272, and at
// 250 when the 20-pixel checkbox shows.
QRectF GroupPopupWindowRow::mainArea() const
{
    double right = width() - inset - closeGlyph_->width() - 2;
    if (checkbox_)
        right -= checkbox_->width() + 2;
    return QRectF(inset, 0, std::max(right - inset, 0.0), height());
}

int GroupPopupWindowRow::heightForWidth(int w) const
{
    // The same right edge as in mainArea(), but for the proposed width instead of the current one.
    // Keep the two in step, or the height would fit a different wrap than the one painted.
    double right = w - inset - closeGlyph_->width() - 2 - (checkbox_ ? checkbox_->width() + 2 : 0);
    const double titleWidth = right - labelLeft();
    const QFont f = titleFont();
    const int lines = std::max<int>(1, int(twoLines(config_.item.name, f, titleWidth).size()));
    // With a line spacing of 16, two lines give 32 + 8 = 40, while one gives 24 and is raised to
    // the minimum of 28.
    return std::max(minHeight, int(std::ceil(lines * QFontMetricsF(f).lineSpacing())) + 8);
}

QSize GroupPopupWindowRow::sizeHint() const
{
    return { 440, heightForWidth(440) };
}

void GroupPopupWindowRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // x moves leftwards from the right inset: the glyph first, then the checkbox 2 pixels before
    // it, matching what mainArea() subtracts.
    int x = width() - inset - closeGlyph_->width();
    closeGlyph_->move(x, (height() - closeGlyph_->height()) / 2);
    if (checkbox_) {
        x -= 2 + checkbox_->width();
        checkbox_->move(x, (height() - checkbox_->height()) / 2);
    }
}

void GroupPopupWindowRow::paintEvent(QPaintEvent*)
{
    AppModel& model = services_.model;
    const GroupPopupRowFace f = face();
    // As the tabs do: where the row is and what it shows, for the log's reader; again whenever
    // the list has moved since, so the reader never clicks where the row was.
    if (const QRect r(mapToGlobal(QPoint(0, 0)), size()); r != paintedAt_) {
        paintedAt_ = r;
        qCDebug(lcTaskbar).noquote() << "painted" << QDateTime::currentMSecsSinceEpoch()
                                     << u"%1,%2,%3,%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                                     << config_.item.name;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(rect());
    // From here the layers go back to front: tab colour, strip, hover highlight, icon, time, title
    // and badge. Moving one changes what it covers.
    if (f.surfaceColor) {
        appearance::DezeTaskbarColorSurface surface { .color = *f.surfaceColor,
            .opacity = model.tabColorOpacity(),
            .cornerRadius = 4,
            .glass = f.surfaceGlass,
            .tinted = model.applicationColorsGlassTinted() };
        surface.paint(painter, box);
    }
    if (f.strip.kind != GroupStrip::Kind::None) {
        const double h = f.strip.height;
        QColor c = f.strip.color;
        // The colour's own alpha is scaled, not replaced: a half-transparent colour at opacity 0.5
        // ends up at a quarter.
        c.setAlphaF(c.alphaF() * float(f.strip.opacity));
        QPainterPath capsule;
        // Seven pixels stay free at each side, and a radius of half the height makes the ends
        // round. The lower bound keeps the width from going negative.
        capsule.addRoundedRect(QRectF(7, height() - h, std::max(width() - 14.0, 0.0), h), h / 2, h / 2);
        painter.fillPath(capsule, c);
    }
    if (hovered_)
        paintHoverHighlight(painter, box, model, ink_);

    const QRectF iconBox(inset, (height() - iconSide) / 2.0, iconSide, iconSide);
    icons_.paintWorkspaceAwareTaskIcon(painter, iconBox, config_.item.icon, f.workspace,
        model.iconElementOpacity(), ink_.color(),
        appearance::iconTiltRotation(model, f.tiltArea, layoutDirection() == Qt::RightToLeft));

    double x = iconBox.right() + gap;
    if (f.timeText) {
        QFont small = font();
        small.setPixelSize(9);
        const QFontMetricsF m(small);
        QColor secondary = ink_.color();
        secondary.setAlphaF(secondary.alphaF() * 0.65f);
        painter.save();
        painter.setFont(small);
        painter.setPen(secondary);
        const double lineHeight = m.height();
        const int count = f.dayText ? 2 : 1;
        // Centres the one or two lines as a block: in a 40-pixel row with 11-pixel lines, two
        // start at (40 - 22) / 2 = 9.
        double y = (height() - count * lineHeight) / 2.0;
        painter.drawText(QRectF(x, y, 200, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, *f.timeText);
        if (f.dayText)
            painter.drawText(
                QRectF(x, y + lineHeight, 200, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, *f.dayText);
        painter.restore();
    }
    const double left = labelLeft();
    const QRectF area = mainArea();
    const QFont tf = titleFont();
    const QStringList lines = twoLines(config_.item.name, tf, area.right() - left);
    const QFontMetricsF tm(tf);
    painter.setFont(tf);
    painter.setPen(ink_.color());
    double y = (height() - lines.size() * tm.lineSpacing()) / 2.0;
    for (const QString& line : lines) {
        painter.drawText(
            QRectF(left, y, area.right() - left, tm.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += tm.lineSpacing();
    }

    if (f.badge) {
        auto layout = appearance::notificationBadgeLayout(
            f.badgeStyle, 13, true, true, false, false, model.notificationBadgeImageOpacity());
        layout.text = appearance::notificationBadgeDotText(config_.item.notificationBadgeLabel);
        if (!layout.drawsNothing()) {
            // The layout's offset is counted from the row's top left corner, not from the icon
            // box.
            QRectF frame(QPointF(0, 0), layout.frame);
            frame.translate(layout.offset);
            const appearance::NotificationBadgeLook look { appearance::badgeColorFromSetting(
                                                               model.notificationBadgeColor()),
                model.iconElementOpacity(), ink_.color(), services_.commands.customBadgeImage() };
            appearance::paintNotificationBadge(painter, frame, layout, look);
        }
    }
}

// Arms the gesture that the move and release handlers finish: pressed_ marks a left press inside
// mainArea(), and pressAt_ is where the drag distance is measured from. Presses elsewhere go to
// the base class and arm nothing.
void GroupPopupWindowRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && mainArea().contains(event->position())) {
        pressed_ = true;
        pressAt_ = event->position().toPoint();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void GroupPopupWindowRow::mouseMoveEvent(QMouseEvent* event)
{
    // The distance is the sum of both axes, so 6 pixels across and 4 down count as 10.
    if (pressed_ && (event->buttons() & Qt::LeftButton)
        && (event->position().toPoint() - pressAt_).manhattanLength() >= QApplication::startDragDistance()) {
        // Cleared before the drag starts, so that a later release cannot also count as a click.
        pressed_ = false;
        startDrag();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void GroupPopupWindowRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Any release ends the press, and one outside mainArea() cancels the click. The flag is
    // cleared before click(), after which the row is left alone because its list has been closed.
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && event->button() == Qt::LeftButton && mainArea().contains(event->position())) {
        click();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void GroupPopupWindowRow::startDrag()
{
    const QString id = config_.item.id;
    const QString dragID = groupPopupRowDragID(id);
    List& list = services_.list;
    // Reported before the closing is queued, so the list already knows of the drag when
    // closeList() reaches it.
    list.rowDragStarted(id);
    auto* mime = new QMimeData;
    mime->setText(dragID);
    mime->setData(ownDragFormat, QByteArray("1"));
    // QDrag takes ownership of the mime data and Qt deletes the drag object itself, so neither is
    // freed here.
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(grab());
    // The list hides on the next turn, once the drag runs; this row stays until the drag ends,
    // since the list only hides.
    QTimer::singleShot(0, this, [&list] { list.closeList(); });
    // Nothing of the row is read once the drag returns: the list outlives its rows' drags.
    drag->exec(Qt::MoveAction);
    list.rowDragEnded();
}

void GroupPopupWindowRow::enterEvent(QEnterEvent* event)
{
    // The setting is read on entry only, so switching it on while the pointer is inside shows at
    // the next entry.
    hovered_ = services_.model.dezeHoverHighlights();
    update();
    QWidget::enterEvent(event);
}

void GroupPopupWindowRow::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QWidget::leaveEvent(event);
}

void GroupPopupWindowRow::contextMenuEvent(QContextMenuEvent* event)
{
    shell::execBarMenu(*this, event->globalPos(),
        [&list = services_.list, item = config_.item](QMenu& menu) { list.fillRowMenu(menu, item); });
}

} // namespace deze
