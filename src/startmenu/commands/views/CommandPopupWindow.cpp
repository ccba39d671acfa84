/*
 * Base for the popups that list commands beside an anchor: it provides the window, its drawn
 * surface and the parts a popup is built from. Header and list are appended to one column in the
 * order they are made, while rows are handed back for the caller to lay out. The look is read from
 * the model at each paint, and model changes trigger a repaint. While shown, the popup keeps its
 * group's id in the model's set of open lists, which the show and hide events maintain.
 */
#include "startmenu/commands/views/CommandPopupWindow.h"

#include "appearance/Glyphs.h"
#include "appearance/IconImages.h"
#include "appearance/TaskbarBackground.h"
#include "appearance/views/TaskbarBackgroundLayers.h"
#include "model/AppModel.h"
#include "startmenu/commands/CommandPopupSurface.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

CommandPopupWindow::CommandPopupWindow(AppModel& model, QString groupID, int width, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      model_(model),
      groupID_(std::move(groupID))
{
    // The popup appears without taking the keyboard focus from the window in use.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The width stays fixed, so adjustSize() later changes the height alone.
    setFixedWidth(width);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 4, 0, 4);
    column_->setSpacing(4);
    setWindowOpacity(CommandPopupSurface::of(model_).windowOpacity);
    // What the surface is drawn from.
    model_.onChanges(appearance::TaskbarBackground::reads()
            | ModelReads { setting::glassGroupPopups, setting::groupGlassEffectStrength,
                setting::groupPopupOpacity, setting::interfaceBaseColorMode, setting::interfaceBaseColor,
                setting::useTaskbarGradient, state::machineSpeedRevision },
        this, [this] {
            setWindowOpacity(CommandPopupSurface::of(model_).windowOpacity);
            update();
        });
}

QImage CommandPopupWindow::glyph(const QString& name, double size)
{
    // In the ink the rows' texts are drawn in.
    return appearance::Glyphs::image(
        name, size, appearance::GlyphWeight::Regular, QGuiApplication::palette().color(QPalette::WindowText));
}

QWidget* CommandPopupWindow::makeHeader(
    const QImage& icon, int iconSide, const QString& title, const QString& closeName)
{
    // Appends the header and a divider to the column, so it has to be called before makeList() for
    // the title to stand on top.
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(8, 6, 8, 0);
    if (!icon.isNull()) {
        auto* picture = new QLabel(header);
        // iconSide is the width of the column the icon is centred in, not the icon's size, which
        // is fitted into 20 by 20. With a null icon there is no such column and the title moves to
        // the left edge.
        picture->setFixedSize(iconSide, 20);
        picture->setAlignment(Qt::AlignCenter);
        picture->setPixmap(appearance::fittedPixmap(icon, QSize(20, 20), picture->devicePixelRatioF()));
        row->addWidget(picture);
    }
    auto* label = new QLabel(title, header);
    label->setObjectName(u"popupTitle"_s);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    row->addWidget(label);
    row->addStretch(1);
    auto* close = new QToolButton(header);
    close->setObjectName(u"popupClose"_s);
    close->setAutoRaise(true);
    close->setFixedSize(20, 20);
    close->setIcon(QPixmap::fromImage(appearance::Glyphs::image(u"xmark", 10, appearance::GlyphWeight::Bold,
        QGuiApplication::palette().color(QPalette::WindowText))));
    close->setToolTip(u"Close"_s);
    // Assistive tools get closeName, while the tooltip just says "Close".
    close->setAccessibleName(closeName);
    connect(close, &QToolButton::clicked, this, [this] { closeRequested(); });
    row->addWidget(close);
    column_->addWidget(header);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    column_->addWidget(divider);
    return header;
}

QScrollArea* CommandPopupWindow::makeList(const QString& name)
{
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(name);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content widget, which the caller sets, is stretched to the viewport's width; with the
    // horizontal bar off, rows wider than that are cut.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows lie on the popup's own surface.
    scroll->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    scroll->viewport()->setAutoFillBackground(false);
    column_->addWidget(scroll);
    return scroll;
}

QWidget* CommandPopupWindow::makeRow(const QImage& icon, const QString& text, int indent, QWidget* parent)
{
    // The row belongs to the given parent but is in no layout yet, unlike the header and the list.
    auto* row = new QToolButton(parent);
    row->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    row->setAutoRaise(true);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row->setMinimumHeight(28);
    row->setIcon(QPixmap::fromImage(icon));
    row->setText(text);
    // The indent is added to a base padding of 8: an indent of 16 puts the row's content 24 pixels
    // in.
    row->setStyleSheet(
        u"QToolButton { text-align: left; padding-left: %1px; padding-right: 8px; }"_s.arg(indent + 8));
    return row;
}

void CommandPopupWindow::showBeside(const QRect& anchor)
{
    // Remembered so that the popup can be placed again when its content changes height. Placing
    // comes before show(), so the window does not appear elsewhere first and then jump.
    anchor_ = anchor;
    placeBesideAnchor();
    show();
    raise();
}

void CommandPopupWindow::placeBesideAnchor()
{
    if (!anchor_)
        return;
    // Copied out of the member, in global coordinates, as the screen lookup and move() expect for
    // a top-level window.
    const QRect anchor = *anchor_;
    adjustSize();
    // The anchor's centre decides the screen. If it lies on none, a 1920 by 1080 area at the
    // origin stands in.
    const QScreen* screen = QGuiApplication::screenAt(anchor.center());
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
    // The height the window takes, which its rows' heights for its width decide, not its hint:
    // placed by a shorter one it would lie over the anchor and take the click meant for it.
    const QSize size = this->size();
    // Above the anchor comes first: an anchor at 1040 and a height of 300 give 740, so the popup
    // ends right above it. With the anchor at 100 the result is -200, outside an area that starts
    // at 0, and the popup goes below. bottom() is the last row inside a QRect, hence the + 1.
    int y = anchor.top() - size.height();
    if (y < area.top())
        y = anchor.bottom() + 1;
    // std::clamp needs its lower bound not to exceed the upper. For a window larger than the area
    // the max() makes both equal, and the window starts at the area's left or top edge.
    const int x = std::clamp(anchor.left(), area.left(), std::max(area.left(), area.right() - size.width()));
    move(x, std::clamp(y, area.top(), std::max(area.top(), area.bottom() - size.height())));
}

void CommandPopupWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Read anew at each paint. A setting that this drawing comes to depend on must also join the
    // list in the constructor, or an open popup keeps its old look until something else repaints
    // it.
    const CommandPopupSurface surface = CommandPopupSurface::of(model_);
    if (surface.glass) {
        // Multiplies with the fill's own alpha: 210 of 255 is about 0.82, so a glassOpacity of 0.5
        // gives about 0.41, before the window's opacity is applied on top.
        painter.setOpacity(surface.glassOpacity);
        painter.fillRect(rect(), QColor(44, 46, 52, 210));
    } else {
        appearance::paintTaskbarBackground(painter, QRectF(rect()),
            appearance::TaskbarBackground::of(model_, 1.0, model_.interfaceBaseColorMode(),
                model_.interfaceBaseColor(), false, model_.useTaskbarGradient()));
    }
}

void CommandPopupWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    setWindowOpacity(CommandPopupSurface::of(model_).windowOpacity);
    // The set is read, extended and written back whole, so the ids of other open popups stay in
    // it. Showing twice adds the id once.
    StringSet open = model_.openGroupedLists();
    open.insert(groupID_);
    model_.set(state::openGroupedLists, open);
}

void CommandPopupWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Read again rather than kept from showEvent(), since other popups may have opened or closed
    // in between; only this group's id is taken out.
    StringSet open = model_.openGroupedLists();
    open.remove(groupID_);
    model_.set(state::openGroupedLists, open);
}

} // namespace deze::startmenu
