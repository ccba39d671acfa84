/*
 * Shows one workspace as a row in a popup list and turns clicks on it into workspace commands. The
 * constructor works out the row's face once, and painting reads from it; afterwards only the title
 * and the growing strip change, each asking for a repaint. The row paints everything but the
 * symbols of the two small buttons, while an invisible label button over the rest takes the click.
 * layoutButtons() sets that button's area, and paintEvent() takes its left and right limits from
 * it, so the geometry must be up to date before painting.
 */
#include "taskbar/groups/views/WorkspacePopupRow.h"

#include "appearance/Glyphs.h"
#include "appearance/IconTilt.h"
#include "appearance/NotificationBadge.h"
#include "appearance/views/NotificationBadgePainter.h"
#include "appearance/views/TaskbarColorSurface.h"
#include "model/AppModel.h"
#include "shell/views/BarMenu.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/TaskbarLog.h"
#include "taskbar/effects/StripGrow.h"
#include "taskbar/effects/views/TaskIconPainter.h"
#include "taskbar/groups/views/CompactButtonBackgroundPainter.h"
#include "taskbar/groups/views/WorkspaceRowMenu.h"
#include "tracking/spaces/WorkspaceTitles.h"

#include <QContextMenuEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QThread>

using namespace Qt::StringLiterals;

namespace deze {

namespace {

constexpr int rowHeight = 34;
constexpr double padding = 10;
constexpr double spacing = 4;
constexpr double labelSpacing = 8;
constexpr double iconSide = 22;
constexpr QSize chevronSize { 20, 28 };
constexpr QSize closeSize { 18, 28 };

using appearance::Glyphs;
using appearance::GlyphWeight;

// A plain button that draws one symbol, centred; the label button draws nothing (the row paints
// what it shows).
class SymbolButton final : public QAbstractButton {
public:
    // The button takes no focus, so a click on it leaves the keyboard focus where it was.
    SymbolButton(QString symbol, double size, GlyphWeight weight, QColor color, QWidget* parent)
        : QAbstractButton(parent), symbol_(std::move(symbol)), size_(size), weight_(weight), color_(color)
    {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    // With an empty symbol nothing is drawn, and the row's own painting shows through while the
    // button still takes clicks.
    void paintEvent(QPaintEvent*) override
    {
        if (symbol_.isEmpty())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double side = Glyphs::glyphSide(size_);
        Glyphs::draw(p, QRectF((width() - side) / 2, (height() - side) / 2, side, side), symbol_, size_,
            weight_, color_);
    }

private:
    QString symbol_;
    double size_;
    GlyphWeight weight_;
    QColor color_;
};

// The size is in pixels because the row's height is fixed in pixels too; the family and style stay
// those of the row.
QFont timeFont(const QFont& base)
{
    QFont f = base;
    f.setPixelSize(9);
    return f;
}

} // namespace

// The title is made from workspace_ and the paint note from both, after the parameter has been
// moved from. Members initialise in the order they are declared, so workspace_ must come before
// title_, and title_ before paintNote_.
WorkspacePopupRow::WorkspacePopupRow(Services services, appearance::TaskbarPalette ink,
    ManagedWorkspaceTask workspace, std::function<void()> dismiss, QWidget* parent)
    : QWidget(parent),
      services_(services),
      ink_(ink),
      workspace_(std::move(workspace)),
      dismiss_(std::move(dismiss)),
      title_(tracking::workspaceDisplayTitle(services.model, workspace_)),
      // The current one is marked in the log, as its check mark shows it.
      paintNote_(lcTaskbar(),
          u"workspaceRow:"_s + workspace_.id + (workspace_.isCurrent ? u"*"_s : QString()) + u' ' + title_)
{
    Q_ASSERT(QThread::currentThread() == thread());
    setObjectName(u"workspaceRow:"_s + workspace_.id);
    setFixedHeight(rowHeight);
    setToolTip(title_);
    taskbar::TaskCommands& commands = services_.commands;
    // The face is derived from this snapshot and is not rebuilt, so a later change to the look or
    // to the previous task does not reach an existing row.
    WorkspaceRowFace::Inputs in;
    in.look = commands.workspaceRowLook(workspace_);
    in.task = commands.workspaceTaskItem(workspace_);
    in.previous = commands.isPreviousTaskEntry(in.task);
    face_ = workspaceRowFace(services_.model, workspace_, in);
    // The dereference counts on the face claiming an application icon only when the look has one.
    icon_ = face_.applicationIcon ? *in.look.applicationIcon : commands.workspaceIcon();

    // The actions hold copies: the list, and this row with it, may be gone once `dismiss` returns.
    taskbar::TaskCommands* c = &commands;
    const ManagedWorkspaceTask ws = workspace_;
    const std::function<void()> close = dismiss_;
    // Without these buttons both pointers stay null, which layoutButtons() checks for before it
    // gives them room.
    if (face_.fullScreenButtons) {
        chevron_ = new SymbolButton(u"chevron.down"_s, 10, GlyphWeight::Bold, ink_.color(), this);
        chevron_->setObjectName(u"unfullscreen"_s);
        chevron_->setAccessibleName(tr("Un-Fullscreen"));
        chevron_->setFixedSize(chevronSize);
        // The list closes before the command runs, the reverse of the label's order below. The
        // handler uses only its captures after `close`, never the row.
        connect(chevron_, &QAbstractButton::clicked, this, [c, ws, close] {
            if (close)
                close();
            c->run(taskbar::WorkspaceCommand::Unfullscreen, ws);
        });
        close_
            = new SymbolButton(u"xmark"_s, 9, GlyphWeight::Bold, QColor::fromRgbF(1.0f, 0.18f, 0.18f), this);
        close_->setObjectName(u"close"_s);
        close_->setAccessibleName(tr("Close"));
        close_->setFixedSize(closeSize);
        connect(close_, &QAbstractButton::clicked, this, [c, ws, close] {
            if (close)
                close();
            c->run(taskbar::WorkspaceCommand::ConfirmClose, ws);
        });
    }
    // Made for every row, as click(), the layout and the painting use it without a null check.
    label_ = new SymbolButton(QString(), 0, GlyphWeight::Regular, ink_.color(), this);
    label_->setObjectName(u"label"_s);
    label_->setAccessibleName(title_);
    connect(label_, &QAbstractButton::clicked, this, [c, ws, close] {
        // Switch first, then close.
        c->run(taskbar::WorkspaceCommand::SwitchTo, ws);
        if (close)
            close();
    });
    // Only the current workspace's strip grows, and only with both services present. Otherwise
    // grow_ stays null and stripRect() uses the face's fixed measures.
    if (face_.strip.kind == GroupStrip::Kind::Current && services_.pulse && services_.platform) {
        grow_ = std::make_unique<StripGrow>(
            face_.strip.height, *services_.pulse, services_.model, *services_.platform);
        connect(grow_.get(), &StripGrow::changed, this, qOverload<>(&QWidget::update));
    }
    // A name given from the row's own menu shows while the list stays open. Only the name is
    // followed, so the watch is an object of its own and not the row that draws the rest.
    auto* titleWatch = new QObject(this);
    services_.model.onChange(state::workspaceCustomTitles, titleWatch, [this] {
        // The display title is worked out afresh, so removing a custom name is handled like
        // setting one. The tooltip and accessible name are copies and must be renewed with it.
        title_ = tracking::workspaceDisplayTitle(services_.model, workspace_);
        setToolTip(title_);
        label_->setAccessibleName(title_);
        update();
    });
    // Needs label_ to exist, so it comes after the buttons are made.
    layoutButtons();
}

// Defined here, where StripGrow is a complete type, as destroying grow_ requires.
WorkspacePopupRow::~WorkspacePopupRow() = default;

// The strip lies along the bottom edge. In a row 270 wide and 34 high, a height of 4 and an inset
// of 10 give x 10, y 30, width 250. Without a strip, or when the insets use up the width, the
// result is empty and paintEvent() skips it.
QRectF WorkspacePopupRow::stripRect() const
{
    if (face_.strip.kind == GroupStrip::Kind::None)
        return {};
    const double h = grow_ ? grow_->height() : face_.strip.height;
    const double inset = grow_ ? grow_->sidePadding() : face_.stripInset;
    return QRectF(inset, height() - h, std::max(0.0, width() - 2 * inset), h);
}

// Goes through the label button, so a click from code takes the same path as the user's: switch,
// then close.
void WorkspacePopupRow::click()
{
    label_->click();
}

QSize WorkspacePopupRow::sizeHint() const
{
    return { 270, rowHeight };
}

void WorkspacePopupRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutButtons();
}

// The buttons take room from both ends and the label gets the rest. At width 270 with both
// buttons, the chevron sits at 10, the label runs from 34 to 238 and the close button starts at
// 242; without them the label runs from 10 to 260. A row too narrow gives the label zero width,
// not a negative one.
void WorkspacePopupRow::layoutButtons()
{
    double left = padding;
    double right = width() - padding;
    const auto centred = [this](QSize s) { return (height() - s.height()) / 2; };
    if (chevron_) {
        chevron_->move(int(left), centred(chevronSize));
        left += chevronSize.width() + spacing;
    }
    if (close_) {
        right -= closeSize.width();
        close_->move(int(right), centred(closeSize));
        right -= spacing;
    }
    label_->setGeometry(QRectF(left, 0, std::max(0.0, right - left), height()).toRect());
}

void WorkspacePopupRow::fillContextMenu(QMenu& menu)
{
    fillWorkspaceRowMenu(
        menu, services_.model, services_.commands, services_.colorPicker, workspace_, dismiss_);
}

void WorkspacePopupRow::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    // The fill callback may find the row gone, so it holds a guarded pointer and leaves the menu
    // unfilled in that case.
    QPointer<WorkspacePopupRow> self(this);
    shell::execBarMenu(*this, event->globalPos(), [self](QMenu& menu) {
        if (self)
            self->fillContextMenu(menu);
    });
}

// Paints from back to front: background, strip, tint, icon and badge, then the texts. `x` and
// `right` close in on the title from both sides, so each optional part must move its edge before
// the title is drawn.
void WorkspacePopupRow::paintEvent(QPaintEvent*)
{
    paintNote_.painted(*this);
    AppModel& model = services_.model;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(rect());
    paintCompactButtonBackground(p, box, model, ink_,
        { .isActive = workspace_.isCurrent,
            .inverted = model.invertTaskbarButtonHighlight(),
            .customColor = face_.customColor,
            .customColorOpacity = model.tabColorOpacity(),
            .fallbackColor = std::nullopt });
    if (const QRectF strip = stripRect(); !strip.isEmpty()) {
        const double h = strip.height();
        QColor c = face_.strip.color;
        // The two opacities multiply: a colour with alpha 0.8 at opacity 0.5 is painted at 0.4.
        c.setAlphaF(c.alphaF() * float(face_.strip.opacity));
        QPainterPath capsule;
        capsule.addRoundedRect(strip, h / 2, h / 2);
        p.fillPath(capsule, c);
    }

    // The tint fills only this area, which keeps it from under the chevron and close buttons.
    const QRectF label = QRectF(label_->geometry());
    if (face_.badgeTint) {
        appearance::DezeTaskbarColorSurface surface { .color = *face_.badgeTint,
            .opacity = model.tabColorOpacity(),
            .cornerRadius = 0,
            .glass = face_.badgeTintGlass,
            .tinted = model.applicationColorsGlassTinted() };
        surface.paint(p, label);
    }

    // Centred in the 34 pixel row, the icon's top is at 6. With the label at 10 the icon ends at
    // 32 and the text starts at 40.
    const QRectF iconBox(label.left(), (height() - iconSide) / 2.0, iconSide, iconSide);
    icons_.paintWorkspaceAwareTaskIcon(p, iconBox, icon_, face_.applicationIcon, model.iconElementOpacity(),
        ink_.color(),
        appearance::iconTiltRotation(
            model, appearance::TiltIconsArea::workspaces, layoutDirection() == Qt::RightToLeft));
    if (face_.badge) {
        const auto layout = appearance::notificationBadgeLayout(face_.badgeStyle, 10, false, true, false,
            !services_.commands.customBadgeImage().isNull(), model.notificationBadgeImageOpacity());
        if (!layout.drawsNothing()) {
            // Over the icon's top-leading corner.
            QRectF frame(QPointF(0, 0), layout.frame);
            // The badge is centred on the corner, moved by the layout's offset, so part of it may
            // lie outside the icon.
            frame.moveCenter(iconBox.topLeft() + layout.offset);
            const appearance::NotificationBadgeLook look { appearance::badgeColorFromSetting(
                                                               model.notificationBadgeColor()),
                model.iconElementOpacity(), ink_.color(), services_.commands.customBadgeImage() };
            appearance::paintNotificationBadge(p, frame, layout, look);
        }
    }

    double x = iconBox.right() + labelSpacing;
    if (face_.timeText) {
        const QFont small = timeFont(font());
        const QFontMetricsF m(small);
        QColor secondary = ink_.color();
        secondary.setAlphaF(secondary.alphaF() * 0.65f);
        // Save and restore keep the small font and faded pen from reaching the check mark and
        // title.
        p.save();
        p.setFont(small);
        p.setPen(secondary);
        const double lineHeight = m.height();
        const int lines = face_.dayText ? 2 : 1;
        // One or two lines are centred as a block: at a line height of 11, one line starts at 11.5
        // and two start at 6.
        const double y = (height() - lines * lineHeight) / 2.0;
        // The 200 is only drawing room; the measured width decides where the title starts. The day
        // is drawn only along with a time, and the wider of the two counts: widths of 24 and 31
        // move `x` by 31 plus the spacing of 8.
        p.drawText(QRectF(x, y, 200, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, *face_.timeText);
        double w = m.horizontalAdvance(*face_.timeText);
        if (face_.dayText) {
            p.drawText(
                QRectF(x, y + lineHeight, 200, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, *face_.dayText);
            w = std::max(w, m.horizontalAdvance(*face_.dayText));
        }
        p.restore();
        x += w + labelSpacing;
    }
    double right = label.right();
    if (face_.check) {
        const double side = Glyphs::glyphSide(10);
        Glyphs::draw(p, QRectF(right - side, (height() - side) / 2, side, side), u"checkmark", 10,
            GlyphWeight::Semibold, ink_.color());
        // The title gives up this room only when the check mark is there.
        right -= side + labelSpacing;
    }
    p.setPen(ink_.color());
    // With the label from 34 to 238, no time and no check mark, the title starts at 64 and has 174
    // pixels. The maximum keeps the width from going negative when the other parts fill the row.
    const double room = std::max(0.0, right - x);
    p.drawText(QRectF(x, 0, room, height()), Qt::AlignVCenter | Qt::AlignLeft,
        fontMetrics().elidedText(title_, Qt::ElideRight, int(room)));
}

} // namespace deze
