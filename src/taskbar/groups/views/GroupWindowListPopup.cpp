/*
 * Shows one group's windows in a pop-over anchored to the group's tab: a header, a row per window
 * and a footer of group actions. The tab holds the list's state, such as whether it is open, its
 * order, selection and sort mode; this object keeps a copy of the group, and of the last state for
 * a tab replaced while the list is up. Changes on the tab arrive through listChanged, which closes
 * the pop-over or runs present, and present rebuilds the content from the tab. Window actions in
 * the header and footer close the list through the tab before the task commands do the work.
 */
#include "taskbar/groups/views/GroupWindowListPopup.h"

#include "appearance/Glyphs.h"
#include "appearance/views/AppearanceScope.h"
#include "appearance/views/TaskbarColorSurface.h"
#include "model/AppModel.h"
#include "platform/Platform.h"
#include "shell/Alerts.h"
#include "shell/views/BarMenu.h"
#include "shell/views/GroupPopupCheckbox.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/effects/TaskbarPalette.h"
#include "taskbar/effects/views/TaskIconPainter.h"
#include "taskbar/groups/GroupIcon.h"
#include "taskbar/groups/GroupPopupBackground.h"
#include "taskbar/groups/GroupWindowListRules.h"
#include "taskbar/groups/GroupWindowOrder.h"
#include "taskbar/groups/views/GroupIconPainter.h"
#include "taskbar/groups/views/GroupPopoverWindowOpacity.h"
#include "taskbar/groups/views/GroupPopupWindowRow.h"
#include "taskbar/groups/views/RunningAppGroupButton.h"
#include "taskbar/status/views/StatusPopover.h"
#include "taskbar/view/views/HoverZoomButton.h"

#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace deze {

namespace {

constexpr int listWidth = 440;

// Scales the ink's own alpha rather than setting a fixed one, so a translucent ink stays fainter
// in proportion: alpha 0.8 becomes 0.52, an opaque ink 0.65.
QColor secondary(const TaskbarPalette& ink)
{
    QColor c = ink.color();
    c.setAlphaF(c.alphaF() * 0.65f);
    return c;
}

// A glyph and its text side by side, the whole frame clickable.
class GlyphTextButton final : public QAbstractButton {
public:
    GlyphTextButton(QString symbol, double glyphSize, const QString& text, int leading, int spacing,
        QColor ink, QWidget* parent)
        : QAbstractButton(parent),
          symbol_(std::move(symbol)),
          glyphSize_(glyphSize),
          leading_(leading),
          spacing_(spacing),
          ink_(std::move(ink))
    {
        setText(text);
        setAccessibleName(text);
        setMinimumHeight(30);
        setCursor(Qt::PointingHandCursor);
    }
    QSize sizeHint() const override
    {
        // Adds up the pieces that paintEvent lays out, plus 8 pixels at the end. With leading 8,
        // spacing 6, a glyph 16 wide and a text 100 wide, the width is 8 + 16 + 6 + 100 + 8 = 138.
        const double side = appearance::Glyphs::glyphSide(glyphSize_);
        return { int(leading_ + side + spacing_ + fontMetrics().horizontalAdvance(text()) + 8), 30 };
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The wash is white at alpha 14 on hover and 30 while pressed. Testing isDown as well
        // shows it for a press from the keyboard, when the pointer may be elsewhere.
        if (underMouse() || isDown())
            painter.fillRect(rect(), QColor(255, 255, 255, isDown() ? 30 : 14));
        const double side = appearance::Glyphs::glyphSide(glyphSize_);
        const QRectF glyph(leading_, (height() - side) / 2.0, side, side);
        appearance::Glyphs::draw(painter, glyph, symbol_, glyphSize_, appearance::GlyphWeight::Medium, ink_);
        painter.setPen(ink_);
        painter.drawText(QRectF(glyph.right() + spacing_, 0, width() - glyph.right() - spacing_, height()),
            Qt::AlignLeft | Qt::AlignVCenter, text());
    }
    // paintEvent reads underMouse, so entering and leaving both ask for a repaint; otherwise the
    // hover wash could come late or linger.
    void enterEvent(QEnterEvent* e) override
    {
        update();
        QAbstractButton::enterEvent(e);
    }
    void leaveEvent(QEvent* e) override
    {
        update();
        QAbstractButton::leaveEvent(e);
    }

private:
    QString symbol_;
    double glyphSize_;
    int leading_;
    int spacing_;
    QColor ink_;
};

// The group's icon at 22 points; for every group but a custom one it wears a small chevron over
// its top-trailing corner. The widget is grown by the chevron's offset on each side so that
// the chevron is not cut and the icon stays centred in the header.
class HeaderIcon final : public QAbstractButton {
public:
    using G = GroupListHeaderGeometry;

    HeaderIcon(RunningAppGroup group, GroupIconLook look, std::optional<QString> chevron, QColor chevronInk,
        QWidget* parent)
        : QAbstractButton(parent),
          group_(std::move(group)),
          look_(std::move(look)),
          chevron_(std::move(chevron)),
          chevronInk_(std::move(chevronInk))
    {
        // The width gains the chevron's offset once, on the trailing side, while the height gains
        // it above and below. iconFrame starts at that offset, which centres the icon vertically.
        setFixedSize(G::iconSide + G::iconChevronOffset, G::iconSide + 2 * G::iconChevronOffset);
    }
    QRectF iconFrame() const
    {
        return { 0, double(G::iconChevronOffset), double(G::iconSide), double(G::iconSide) };
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF icon = iconFrame();
        paintGroupIcon(painter, icons_, icon, group_, look_);
        if (chevron_) {
            const double side = appearance::Glyphs::glyphSide(7);
            // This point is the widget's own top-right corner: the icon ends at x = iconSide and
            // starts at y = iconChevronOffset, and the offset is added to the one and taken from
            // the other. The glyph's box is then hung to the left of it, so it stays inside the
            // widget.
            const QPointF topTrailing
                = icon.topRight() + QPointF(G::iconChevronOffset, -G::iconChevronOffset);
            appearance::Glyphs::draw(painter, QRectF(topTrailing.x() - side, topTrailing.y(), side, side),
                *chevron_, 7, appearance::GlyphWeight::Bold, chevronInk_);
        }
    }

private:
    RunningAppGroup group_;
    GroupIconLook look_;
    std::optional<QString> chevron_;
    QColor chevronInk_;
    TaskIconPainter icons_;
};

// The group's name, cut with an ellipsis where the header runs out of room.
class HeaderTitle final : public QLabel {
public:
    using QLabel::QLabel;
    // A zero minimum width lets the layout squeeze the title below the length of its text. With
    // QLabel's own hint a long name would hold the row open and never be elided.
    QSize minimumSizeHint() const override { return { 0, QLabel::minimumSizeHint().height() }; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(foregroundRole()));
        const QRect box = contentsRect();
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
            fontMetrics().elidedText(text(), Qt::ElideRight, box.width()));
    }
};

// The header: a press outside its controls runs the header click; its context menu is the
// list's tab menu.
class ListHeader final : public QWidget {
public:
    ListHeader(std::function<void()> clicked, std::function<void(QMenu&)> fillMenu, QWidget* parent)
        : QWidget(parent), clicked_(std::move(clicked)), fillMenu_(std::move(fillMenu))
    {
        setObjectName(u"groupListHeader"_s);
    }

    void fillMenu(QMenu& menu) const
    {
        if (fillMenu_)
            fillMenu_(menu);
    }
    // A control that floats over the header's top-trailing corner, outside its row.
    void setCornerControl(QWidget* control)
    {
        // The control is in no layout, so its place is worked out here and again on each resize.
        // The pointer is guarded because the control can be deleted before the header.
        corner_ = control;
        placeCorner();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        placeCorner();
    }
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        shell::execBarMenu(*this, event->globalPos(), [this](QMenu& menu) { fillMenu(menu); });
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Releasing outside the header cancels the click, as with a button.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && clicked_)
            clicked_();
    }
    // Accepting the press makes the header the receiver of the matching release. QWidget's default
    // ignores it, the press would pass to the parent, and mouseReleaseEvent would not run.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }

private:
    void placeCorner()
    {
        if (QWidget* corner = corner_.data()) {
            corner->setGeometry(
                GroupListHeaderGeometry::hideListFrame(size(), corner->sizeHint(), layoutDirection()));
            // Keeps the control above the row's widgets, which may reach under it, so that it is
            // drawn on top and gets its own clicks.
            corner->raise();
        }
    }

    std::function<void()> clicked_;
    std::function<void(QMenu&)> fillMenu_;
    QPointer<QWidget> corner_;
};

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(u"background: rgba(255,255,255,40); border: none;"_s);
    return line;
}

} // namespace

// The pop-over is made before this object is given its parent, as the tear-down described below
// depends on that order of children. The host and the alerts in services may be null and are
// tested before use.
GroupWindowListPopup::GroupWindowListPopup(Services services, RunningAppGroupButton& button, QWidget* owner)
    : services_(std::move(services))
{
    popover_ = new taskbar::StatusPopover(
        services_.platform.eventMonitors, services_.platform.scheduler, &button, owner);
    // A window that goes deletes its children in order: the pop-over first, then this list, which
    // finds it gone. Deleting a sibling widget from here while the window is half torn down
    // crashed the program on its way out with a list open.
    setParent(owner);
    // Clears the pointer when the window deletes the pop-over first, which turns the destructor's
    // delete into a no-op instead of a second delete.
    connect(popover_, &QObject::destroyed, this, [this] { popover_ = nullptr; });
    popover_->setObjectName(u"groupWindowList"_s);
    popover_->paintBubble = [this](QPainter& painter, const QPainterPath& bubble) {
        paintBubble(painter, bubble.boundingRect());
    };
    // A dismissal starts in the pop-over, so the tab has to be told, or it would go on counting
    // its list as open. The tab may already be gone by then; hidden is still emitted.
    popover_->dismissed = [this] {
        if (button_)
            button_->setShowWindowList(false);
        emit hidden();
    };
    follow(button);
    // A repaint is enough for the bubble, as paintBubble reads the model afresh each time. The
    // rows are not rebuilt here.
    connect(&services_.model, &AppModel::changed, this, [this] {
        if (isShown())
            popover_->update();
    });
}

GroupWindowListPopup::~GroupWindowListPopup()
{
    delete popover_;
}

// Makes button the tab this list reads from and answers to. The old connections must go first:
// otherwise the destruction of the previous tab would clear button_ although it already points to
// the new one, and changes on the old tab would still drive this list.
void GroupWindowListPopup::follow(RunningAppGroupButton& button)
{
    disconnect(listConnection_);
    disconnect(goneConnection_);
    button_ = &button;
    goneConnection_ = connect(&button, &QObject::destroyed, this, [this] { button_ = nullptr; });
    group_ = button.group();
    listConnection_
        = connect(&button, &RunningAppGroupButton::windowListChanged, this, [this] { listChanged(); });
    popover_->setAnchor(&button);
}

// Moves the list to the tab that now stands for the group, for example after the row was rebuilt.
// An open list keeps its state across the change.
void GroupWindowListPopup::attach(RunningAppGroupButton& button)
{
    if (button_ == &button) {
        // A kept tab took its group's new state: the list's actions act on that.
        group_ = button.group();
        return;
    }
    // The state is handed over before follow switches the connections, so a change signal from the
    // new tab does not reach this list halfway through. If the old tab is already destroyed, the
    // copy in lastState_ stands in for it, but only while the pop-over is on screen.
    if (button_ && button_->showsWindowList())
        button.resumeWindowList(button_->windowListState());
    else if (!button_ && isShown() && lastState_)
        button.resumeWindowList(*lastState_);
    follow(button);
}

bool GroupWindowListPopup::isShown() const
{
    return popover_->isVisible();
}

QList<GroupPopupWindowRow*> GroupWindowListPopup::rows() const
{
    // Searching the current content alone leaves out the rows of a replaced content that still
    // waits for its deferred deletion.
    return content_ ? content_->findChildren<GroupPopupWindowRow*>() : QList<GroupPopupWindowRow*>();
}

// Shows the list, or refreshes it if it is already up, from the tab's present state. It does
// nothing unless the tab says its list is open, so the tab's flag has to be set before this is
// called.
void GroupWindowListPopup::present()
{
    if (!button_ || !button_->showsWindowList())
        return;
    // Copied at each showing, because a tab that is destroyed can no longer be asked for its state
    // when attach needs it.
    lastState_ = button_->windowListState();
    rebuild();
    popover_->present(groupPopupArrowEdge(services_.model.taskbarLocation()));
}

// Follows a change on the tab. It closes or refreshes a visible pop-over but does not open a
// hidden one; that takes a call to present.
void GroupWindowListPopup::listChanged()
{
    if (!button_)
        return;
    lastState_ = button_->windowListState();
    if (!button_->showsWindowList()) {
        // A closed list leaves no state behind, so attach cannot reopen it on a later tab.
        lastState_.reset();
        if (popover_->isVisible()) {
            popover_->close();
            emit hidden();
        }
        return;
    }
    if (popover_->isVisible())
        present();
}

// Paints in two layers: the base chosen by the background rules, then the group's colour over it
// if there is one. Both fill the bubble's bounding rectangle, not its outline.
void GroupWindowListPopup::paintBubble(QPainter& painter, const QRectF& bounds) const
{
    const GroupPopupBackground b = GroupPopupBackground::of(services_.model, group_);
    switch (b.base) {
    case GroupPopupBackground::Base::DockGlass:
        painter.save();
        // Multiplies into the opacity already set on the painter instead of replacing it. With a
        // painter at 1 and a base opacity of 0.5, the fill's alpha of 200 counts as 100. The
        // restore afterwards keeps this factor off the colour layer.
        painter.setOpacity(painter.opacity() * b.baseOpacity);
        painter.fillRect(bounds, QColor(20, 22, 26, 200));
        painter.restore();
        break;
    case GroupPopupBackground::Base::NativeGlass:
        painter.save();
        painter.setOpacity(painter.opacity() * b.baseOpacity);
        painter.fillRect(bounds, QColor(44, 46, 52, 210));
        painter.restore();
        break;
    case GroupPopupBackground::Base::TaskbarLook:
        // The host draws the bar's own look; without one a plain opaque dark fill takes its place.
        // The base opacity is not applied in this case.
        if (services_.host)
            services_.host->paintTaskbarLook(painter, bounds);
        else
            painter.fillRect(bounds, QColor(40, 40, 44));
        break;
    }
    if (b.color) {
        const appearance::DezeTaskbarColorSurface surface { .color = *b.color,
            .opacity = b.colorOpacity,
            .cornerRadius = 0,
            .glass = b.colorGlass,
            .tinted = b.colorTinted };
        surface.paint(painter, bounds);
    }
}

// Builds the header, rows and footer anew from group_ and the tab's snapshot. button_ must be set;
// present, the caller, has checked it.
void GroupWindowListPopup::rebuild()
{
    if (content_) {
        // Deletion is deferred because the rebuild can be started by a control inside this very
        // content, such as the select-all box or the group icon, whose signal is still being
        // delivered. Hiding it takes the old content off the screen at once.
        content_->hide();
        content_->deleteLater();
    }
    content_ = new QWidget(popover_);
    content_->setObjectName(u"groupListContent"_s);
    content_->setFixedWidth(listWidth);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(4);
    column->addWidget(buildHeader(content_));
    column->addWidget(divider(content_));

    // The rows follow the snapshot held by the tab, which carries the sorted order, and not
    // group_.windows.
    const QList<RunningAppItem> shown = button_->popupWindowSnapshot();
    if (groupPopupRowsScroll(group_)) {
        auto* scroll = new QScrollArea(content_);
        scroll->setObjectName(u"groupListScroll"_s);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        scroll->setWidgetResizable(true);
        scroll->viewport()->setAutoFillBackground(false);
        // Made without a parent, as setWidget below hands it to the scroll area, which then owns
        // it.
        auto* inner = new QWidget;
        inner->setAutoFillBackground(false);
        auto* list = new QVBoxLayout(inner);
        list->setContentsMargins(0, 0, 0, 0);
        list->setSpacing(4);
        for (const RunningAppItem& item : shown)
            list->addWidget(buildRow(item, inner));
        list->addStretch();
        scroll->setWidget(inner);
        scroll->setMaximumHeight(groupPopupScrollMaxHeight);
        // Lets a short list keep its natural height and stops a long one at the cap. Rows that ask
        // for 200 pixels under a larger cap get 200; rows that ask for more than the cap get the
        // cap and scroll.
        scroll->setMinimumHeight(std::min(groupPopupScrollMaxHeight, inner->sizeHint().height()));
        column->addWidget(scroll);
    } else {
        for (const RunningAppItem& item : shown)
            column->addWidget(buildRow(item, content_));
    }
    column->addWidget(divider(content_));
    column->addWidget(buildFooter(content_));
    new GroupPopoverWindowOpacity(services_.platform.panelWindows,
        GroupPopupBackground::of(services_.model, group_).windowOpacity, content_);
    popover_->content()->addWidget(content_);
}

// Takes the selection state from the tab at the moment of building, so a row's tick survives a
// rebuild. It needs a live button_, which holds during rebuild.
GroupPopupWindowRow* GroupWindowListPopup::buildRow(const RunningAppItem& item, QWidget* parent)
{
    RunningAppGroupButton& button = *button_;
    GroupPopupWindowRow::Config config;
    config.group = group_;
    config.item = item;
    config.selectiveCloseVisible = button.popupSelectiveCloseVisible();
    config.selected = button.popupSelectedWindowIDs().contains(item.id);
    return new GroupPopupWindowRow({ services_.model, services_.commands, *this }, std::move(config), parent);
}

// Edits the tab's selection in place. Changing the set directly sends no signal, so the saved
// state and the select-all tick are brought up to date here by hand, without rebuilding the rows.
void GroupWindowListPopup::setRowSelected(const QString& windowID, bool selected)
{
    if (!button_)
        return;
    if (selected)
        button_->popupSelectedWindowIDs().insert(windowID);
    else
        button_->popupSelectedWindowIDs().remove(windowID);
    lastState_ = button_->windowListState();
    if (auto* all = content_ ? content_->findChild<shell::GroupPopupCheckbox*>(u"selectAll"_s) : nullptr)
        all->setBound(selectAllValue());
}

void GroupWindowListPopup::closeList()
{
    if (button_)
        button_->closeWindowList();
}

void GroupWindowListPopup::rowDragStarted(const QString& windowID)
{
    if (services_.host)
        services_.host->rowDragStarted(windowID);
}

void GroupWindowListPopup::rowDragEnded()
{
    if (services_.host)
        services_.host->rowDragEnded();
}

void GroupWindowListPopup::fillRowMenu(QMenu& menu, const RunningAppItem& window)
{
    // The context carries the list's own copy of the group and a callback to close the list. With
    // no host the row's actions are null.
    WindowRowMenuContext context { services_.model, services_.commands, group_, window,
        [this] { closeList(); }, services_.host ? services_.host->rowActions(group_, window) : nullptr };
    fillWindowRowMenu(menu, context);
}

// Hands the place and its callback to the host. Without a host, activate is dropped and the place
// does not react.
void GroupWindowListPopup::hoverOnlyDrop(QWidget& place, const QString& key, std::function<void()> activate)
{
    if (services_.host)
        services_.host->hoverOnlyDrop(place, key, std::move(activate));
}

// Builds the header to the shape GroupListHeader gives for this group: an editable name or a plain
// title, with or without the new window and new tab buttons. Parts without an action of their own
// let the mouse through, so that a click on them counts as a click on the header.
QWidget* GroupWindowListPopup::buildHeader(QWidget* parent)
{
    const TaskbarPalette ink = TaskbarPalette::fromContext(appearance::AppearanceScope::of(parent));
    const GroupListHeader header = GroupListHeader::of(group_, services_.model.taskbarLocation());
    auto* widget
        = new ListHeader([this] { headerClick(); }, [this](QMenu& menu) { fillTabMenu(menu); }, parent);
    auto* row = new QHBoxLayout(widget);
    using G = GroupListHeaderGeometry;
    row->setContentsMargins(G::paddingLeading, G::paddingTop, G::paddingTrailing, 0);
    row->setAlignment(Qt::AlignVCenter);

    GroupIconLook look { .ink = ink.color(), .iconOpacity = services_.model.iconElementOpacity() };
    // Only a custom group that still has the default glyph is given a hue here; other icons are
    // painted with the look as it stands.
    if (group_.isCustom && group_.customIconGlyph == defaultCustomGroupGlyph)
        look.hue = services_.commands.customGroupIconHue(group_.id);
    auto* icon = new HeaderIcon(group_, look,
        header.iconChevron ? std::optional<QString>(header.chevronSymbol) : std::nullopt, secondary(ink),
        widget);
    icon->setObjectName(u"groupListIcon"_s);
    if (header.customName) {
        icon->setToolTip(tr("Choose another color for this group icon"));
        icon->setCursor(Qt::PointingHandCursor);
        // Three things follow the new hue: the commands store it, the tab repaints its icon, and
        // present rebuilds this list, including the icon just clicked.
        connect(icon, &QAbstractButton::clicked, this, [this] {
            services_.commands.advanceCustomGroupIconHue(group_.id);
            if (button_)
                button_->update();
            present();
        });
    } else {
        // Lets the press through to the header, whose click may open the application. An icon that
        // took the press as a button would swallow it.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    row->addWidget(icon);

    if (header.newWindowButtons) {
        auto* pair = new QHBoxLayout;
        pair->setSpacing(2);
        row->addLayout(pair);
        // The action is passed as a member function pointer, so both buttons share this set-up and
        // differ in symbol, tip and method.
        const auto glyphButton
            = [&](const QString& symbol, const QString& tip, void (GroupWindowListPopup::*run)()) {
                  auto* b = new taskbar::HoverZoomButton(symbol, 13, appearance::GlyphWeight::Medium, widget);
                  b->setFixedSize(22, 22);
                  b->setLabelColor(ink.color());
                  b->setToolTip(tip);
                  b->setAccessibleName(tip);
                  connect(b, &QAbstractButton::clicked, this, [this, run] { (this->*run)(); });
                  pair->addWidget(b);
              };
        glyphButton(u"macwindow.badge.plus"_s, tr("New Window"), &GroupWindowListPopup::newWindow);
        glyphButton(u"plus.square.on.square"_s, tr("New Tab"), &GroupWindowListPopup::newTab);
    }

    QFont headline = widget->font();
    headline.setPixelSize(13);
    headline.setBold(true);
    if (header.customName) {
        auto* name = new QLineEdit(widget);
        name->setObjectName(u"groupName"_s);
        name->setPlaceholderText(tr("Group Name"));
        name->setFont(headline);
        name->setFrame(false);
        name->setText(group_.appName);
        name->setStyleSheet(u"background: transparent; color: %1;"_s.arg(ink.color().name(QColor::HexArgb)));
        // textEdited fires for the user's typing but not for the setText above, so building the
        // header does not store the name again. Each keystroke is stored at once, and Return
        // stores the text once more.
        connect(name, &QLineEdit::textEdited, this, [this](const QString& text) { storeName(text); });
        connect(name, &QLineEdit::returnPressed, this, [this, name] { storeName(name->text()); });
        row->addWidget(name, 1);
    } else {
        auto* title = new HeaderTitle(group_.appName, widget);
        // With the Ignored policy the text's length does not count in the layout; the stretch
        // factor gives the title the room that is left, and it elides to fit.
        title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        title->setObjectName(u"groupTitle"_s);
        title->setFont(headline);
        QPalette colours = title->palette();
        colours.setColor(QPalette::WindowText, ink.color());
        title->setPalette(colours);
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(title, 1);
    }
    row->addStretch();

    // This control is a child of the header but is not added to its row. It floats in the corner,
    // where setCornerControl puts it.
    auto* hide = new QWidget(widget);
    hide->setObjectName(u"hideListControl"_s);
    auto* hideRow = new QHBoxLayout(hide);
    hideRow->setContentsMargins(0, 0, 0, 0);
    hideRow->setSpacing(4);
    auto* hideText = new QLabel(tr("Hide List"), hide);
    QFont small = hideText->font();
    small.setPixelSize(8);
    hideText->setFont(small);
    hideText->setStyleSheet(u"color: %1;"_s.arg(secondary(ink).name(QColor::HexArgb)));
    hideRow->addWidget(hideText, 0, Qt::AlignVCenter);
    QWidget* close = taskbar::StatusPopover::closeGlyph(
        ink.color(), [this] { hideList(); }, hide);
    close->setObjectName(u"hideList"_s);
    hideRow->addWidget(close, 0, Qt::AlignVCenter);

    // The hidden trailing chevron: not drawn, but its place is kept at the row's end.
    const int chevronSide = int(std::ceil(appearance::Glyphs::glyphSide(G::trailingChevronPointSize)));
    // Since the floating control takes no part in the row, this spacer holds room for it so that
    // the name does not run underneath. A layout's spacing can be negative when it is left to the
    // style, hence the fallback of 6.
    row->addSpacerItem(new QSpacerItem(G::trailingChevronRoom(chevronSide, hide->sizeHint().width(),
                                           row->spacing() < 0 ? 6 : row->spacing()),
        chevronSide, QSizePolicy::Fixed, QSizePolicy::Fixed));
    widget->setCornerControl(hide);
    return widget;
}

// Builds the footer: hiding and sorting at the leading end, closing at the trailing end. The
// select-all box and the close button work on the same selection that the rows edit through
// setRowSelected.
QWidget* GroupWindowListPopup::buildFooter(QWidget* parent)
{
    const TaskbarPalette ink = TaskbarPalette::fromContext(appearance::AppearanceScope::of(parent));
    auto* footer = new QWidget(parent);
    footer->setObjectName(u"groupListFooter"_s);
    footer->setMinimumSize(220, 30);
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* hideAll
        = new GlyphTextButton(u"arrow.down"_s, 13, tr("Hide All Windows"), 8, 6, ink.color(), footer);
    connect(hideAll, &QAbstractButton::clicked, this, [this] { hideAllWindows(); });
    row->addWidget(hideAll);
    auto* sort = new GlyphTextButton(u"arrow.up.arrow.down"_s, 11, tr("Sort"), 14, 4, ink.color(), footer);
    connect(sort, &QAbstractButton::clicked, this, [this] { toggleSort(); });
    row->addWidget(sort);
    row->addStretch();
    row->addSpacing(8);

    auto* closeAll = new QLabel(tr("Close All"), footer);
    QFont small = closeAll->font();
    small.setPixelSize(8);
    closeAll->setFont(small);
    closeAll->setStyleSheet(u"color: %1;"_s.arg(secondary(ink).name(QColor::HexArgb)));
    closeAll->setContentsMargins(0, 0, 7, 0);
    row->addWidget(closeAll);
    auto* selectAll = new shell::GroupPopupCheckbox(
        tr("Select all items to close"), [this](bool on) { setSelectAll(on); }, footer);
    selectAll->setObjectName(u"selectAll"_s);
    selectAll->setToolTip(tr("Select individual items to close"));
    selectAll->setFixedSize(20, 30);
    selectAll->setBound(selectAllValue());
    row->addWidget(selectAll);
    auto* red = new taskbar::HoverZoomButton(u"xmark"_s, 10, appearance::GlyphWeight::Bold, footer);
    red->setObjectName(u"closeAll"_s);
    red->setAccessibleName(tr("Close All"));
    red->setFixedSize(24, 30);
    red->setLabelColor(QColor::fromRgbF(1.0f, 0.18f, 0.18f));
    red->setLabelOpacity(0.65);
    // Closing asks a question first, so without alerts the button is disabled; closeAllPressed
    // tests for them again.
    red->setEnabled(services_.alerts != nullptr);
    connect(red, &QAbstractButton::clicked, this, [this] { closeAllPressed(); });
    row->addWidget(red);
    row->addSpacing(4);
    return footer;
}

// Tells whether every window shown is selected. With a, b and c shown, a selection of a and b
// gives false, and a, b, c and d gives true, as ids that are not shown do not count.
bool GroupWindowListPopup::selectAllValue() const
{
    if (!button_)
        return false;
    const QList<RunningAppItem>& shown = button_->popupWindowSnapshot();
    // Needed because all_of is true for an empty range, which would tick the box on a list without
    // windows.
    if (shown.isEmpty())
        return false;
    const QSet<QString>& selected = button_->popupSelectedWindowIDs();
    return std::all_of(
        shown.begin(), shown.end(), [&](const RunningAppItem& w) { return selected.contains(w.id); });
}

// Selects every window in the snapshot, or none, and then has the list redrawn.
void GroupWindowListPopup::setSelectAll(bool on)
{
    if (!button_)
        return;
    QSet<QString>& selected = button_->popupSelectedWindowIDs();
    // Clearing first, even when ticking, also drops ids of windows that are no longer in the
    // snapshot.
    selected.clear();
    if (on) {
        for (const RunningAppItem& w : button_->popupWindowSnapshot())
            selected.insert(w.id);
    }
    // Unticking keeps the rows' boxes: the list stays in its selecting state.
    if (on && !button_->popupSelectiveCloseVisible())
        button_->setPopupSelectiveCloseVisible(true); // rebuilds the rows with their boxes
    else
        present();
}

// Closes the whole group, or just the ticked windows once the rows show their boxes. Each path has
// its own question: the tab asks the first, this method the second.
void GroupWindowListPopup::closeAllPressed()
{
    if (!button_ || !services_.alerts)
        return;
    RunningAppGroupButton* button = button_;
    if (!button->popupSelectiveCloseVisible()) {
        button->closeWindowList();
        button->confirmCloseGroup();
        return;
    }
    TaskList ticked;
    // Walks the snapshot and not the set, which gives the windows in the order shown and skips
    // selected ids that have left the list. It is done before the list closes, so what closing
    // does to the selection has no effect on it.
    for (const RunningAppItem& w : button->popupWindowSnapshot())
        if (button->popupSelectedWindowIDs().contains(w.id))
            ticked.append(w);
    if (ticked.isEmpty())
        return;
    // The close is prepared before the question is put. An empty function means there is nothing
    // to start, so the list stays open and nothing is asked.
    const std::function<void()> start = services_.commands.prepareSelectedWindowsClose(ticked);
    if (!start)
        return;
    button->closeWindowList();
    shell::Alert alert;
    alert.messageText = tr("Close selected items?");
    alert.buttons = { tr("Continue"), tr("Cancel") };
    // Only the first button, Continue, starts the prepared close; any other answer drops it.
    if (services_.alerts->presentTaskbarAlert(alert, 0.5).response == shell::alertFirstButton)
        start();
}

// Runs for a click on the header outside its controls, and only where the header rules let that
// click open the application. The list closes even if the group has no windows to open.
void GroupWindowListPopup::headerClick()
{
    if (!button_ || !GroupListHeader::of(group_, services_.model.taskbarLocation()).clickOpensApplication)
        return;
    button_->closeWindowList();
    if (group_.windows.isEmpty())
        return;
    // Every window of the application un-minimized, the first raised, the application active.
    services_.commands.run(taskbar::TaskCommand::OpenApplication, group_.windows.front());
}

void GroupWindowListPopup::fillTabMenu(QMenu& menu)
{
    if (!button_)
        return;
    // Starts from the tab's own context, so the menu gets the same actions and callbacks as the
    // tab's menu, and replaces only the group.
    GroupTabMenuContext context = button_->menuContext();
    // The list's own group as it shows it.
    context.group = group_;
    fillGroupListTabMenu(menu, context);
}

void GroupWindowListPopup::hideList()
{
    if (button_)
        button_->closeWindowList();
}

// Works on the list's copy of the group, so the windows are minimized even if the tab has gone;
// closing the list is the only step that needs the tab.
void GroupWindowListPopup::hideAllWindows()
{
    if (button_)
        button_->closeWindowList();
    services_.commands.minimizeGroupWindows(group_);
}

void GroupWindowListPopup::toggleSort()
{
    if (!button_)
        return;
    const QString next = nextPopupSortMode(button_->popupSortMode(), services_.model.groupStackSorting());
    button_->setPopupSortMode(next);
    // Sorts the group's windows rather than the snapshot on show, so the result does not depend on
    // the order the previous mode left behind.
    button_->setPopupWindowSnapshot(
        sortedGroupWindows(group_.windows, services_.model.tabCreationOrModificationTimes(), next));
}

void GroupWindowListPopup::newWindow()
{
    if (button_)
        button_->closeWindowList();
    // For an empty group the command still runs, with a default-constructed item, whereas newTab
    // below returns without a window to act on.
    RunningAppItem first;
    if (!group_.windows.isEmpty())
        first = group_.windows.front();
    services_.commands.run(taskbar::TaskCommand::NewWindow, first);
}

void GroupWindowListPopup::newTab()
{
    if (button_)
        button_->closeWindowList();
    if (group_.windows.isEmpty())
        return;
    services_.commands.run(taskbar::TaskCommand::NewTab, group_.windows.front());
}

void GroupWindowListPopup::storeName(const QString& name)
{
    // Names are stored for custom groups alone; the All Windows group is kept out even if it is
    // marked as custom.
    if (!group_.isCustom || isAllWindowsGroup(group_))
        return;
    services_.commands.setCustomGroupName(customGroupKey(group_), name);
}

} // namespace deze
