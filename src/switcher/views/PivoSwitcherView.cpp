/*
 * Shows the switcher's card, with its header, scrolling list and footer, and keeps it in step with
 * the switcher state and the model. A change in either queues one sync(), which refreshes the
 * title, controls and geometry, lets rebuildList() restyle or replace the list, and then answers a
 * pending scroll request. User input leaves through SwitcherViewActions, as do reports of tiles
 * coming into or leaving the visible part of the list. The view paints the card's background
 * itself, behind its child widgets, and filters application events to learn when its menus close.
 */
#include "switcher/views/PivoSwitcherView.h"

#include "appearance/Glyphs.h"
#include "appearance/IconImages.h"
#include "model/AppModel.h"
#include "shell/ExternalTaskHoverCoordinator.h"
#include "shell/views/ThinScrollBars.h"
#include "switcher/PivoSwitcherState.h"
#include "switcher/SwitcherLog.h"
#include "switcher/views/PivoViewControls.h"
#include "switcher/views/SwitcherPreviewBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace deze::switcher {

using namespace Qt::StringLiterals;

namespace {

QToolButton* glyphButton(
    const QString& symbol, double size, appearance::GlyphWeight weight, const QColor& ink, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(appearance::Glyphs::icon(symbol, size, weight, ink, 2.0));
    button->setStyleSheet(u"QToolButton { border: none; background: transparent; }"_s);
    return button;
}

// A null image still yields a label of full size, so the header keeps its spacing.
QLabel* iconLabel(const QImage& image, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFixedSize(30, 30);
    if (!image.isNull())
        label->setPixmap(appearance::fittedPixmap(image, QSize(30, 30), label->devicePixelRatioF()));
    return label;
}

} // namespace

// Tiles mode asks for room for four tiles: with thumbnails of 200 that is (200 + 12) * 4 + 80 =
// 928, while 150 gives 728 and is raised to 900. Either width is capped at the usable one, 1840 on
// a 1920-wide panel. The height stays between 360 and 620, so a 600-high panel gives 500. The
// floors of 440 and 360 hold on smaller panels too.
QSizeF PivoSwitcherView::cardSize(const QSizeF& panel, PivoPreviewMode mode, double thumbnailSize)
{
    const double usable = std::max(440.0, panel.width() - 80);
    const double width = mode == PivoPreviewMode::tiles
        ? std::min(usable, std::max(900.0, (thumbnailSize + 12) * 4 + 80))
        : std::min(usable, 720.0);
    const double height = std::min(620.0, std::max(360.0, panel.height() - 100));
    return { width, height };
}

// The strips are built from inputs_, not from the parameter, which has been moved from by then;
// inputs_ must therefore be initialised before strips_.
PivoSwitcherView::PivoSwitcherView(Inputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), strips_(inputs_.model, inputs_.state, inputs_.actions)
{
    // Without a scheduler hover_ stays null, and the list is built with a null coordinator.
    if (inputs_.scheduler)
        hover_ = std::make_unique<shell::ExternalTaskHoverCoordinator>(*inputs_.scheduler);
    setAttribute(Qt::WA_TranslucentBackground);
    card_ = new QWidget(this);
    card_->setObjectName(u"card"_s);
    auto* column = new QVBoxLayout(card_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeHeader());
    auto divider = [this] {
        auto* line = new QFrame(card_);
        line->setFrameShape(QFrame::HLine);
        line->setStyleSheet(u"color: rgba(255,255,255,40);"_s);
        return line;
    };
    column->addWidget(divider());
    scroll_ = new QScrollArea(card_);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    shell::useThinScrollBars(*scroll_);
    column->addWidget(scroll_, 1);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this,
        &PivoSwitcherView::scheduleVisibilityCheck);
    column->addWidget(divider());
    footer_ = new QWidget(card_);
    auto* footerRow = new QHBoxLayout(footer_);
    footerRow->setContentsMargins(16, 0, 16, 0);
    footerRow->setSpacing(12);
    auto* hint = new QLabel(footerText, footer_);
    hint->setObjectName(u"footerHint"_s);
    QFont caption = hint->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    hint->setFont(caption);
    hint->setStyleSheet(u"color: rgba(255,255,255,150);"_s);
    footerRow->addWidget(hint);
    footerRow->addStretch(1);
    preview_ = new SwitcherPreviewBox(footer_);
    footerRow->addWidget(preview_);
    column->addWidget(footer_);

    connect(&inputs_.state, &PivoSwitcherState::changed, this, &PivoSwitcherView::scheduleSync);
    inputs_.model.onChanges(contentReads(), this, [this] { scheduleSync(); });
    // Taken before the first sync(), which would otherwise see the stored mode as a change and
    // call setPreviewMode() while the view is still being built.
    lastPreviewMode_ = inputs_.model.piVoPreviewMode();
    sync();
    // A menu ungrabs the keyboard as it closes, the switcher's grab with it.
    qApp->installEventFilter(this);
}

// Only observes: each path returns false, so the event still reaches its widget.
bool PivoSwitcherView::eventFilter(QObject* watched, QEvent* event)
{
    const bool shown = event->type() == QEvent::Show;
    if ((!shown && event->type() != QEvent::Hide) || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->windowType() != Qt::Popup)
        return false;
    // Walks up the parents so that only popups opened from within this view count; those of other
    // windows are ignored.
    const QWidget* owner = widget->parentWidget();
    while (owner && owner != this)
        owner = owner->parentWidget();
    if (!owner)
        return false;
    if (shown) {
        // The menu is the timer's context object, so the callback is dropped if the menu is
        // deleted first.
        if (auto* menu = qobject_cast<QMenu*>(widget); menu && lcSwitcher().isDebugEnabled()) {
            // Where each entry is, for the end-to-end checks that choose them.
            QTimer::singleShot(0, menu, [menu] {
                for (QAction* action : menu->actions()) {
                    if (action->isSeparator())
                        continue;
                    const QPoint centre = menu->mapToGlobal(menu->actionGeometry(action).center());
                    qCDebug(lcSwitcher).noquote()
                        << "element menu:" + action->text() << "at" << centre.x() << centre.y();
                }
            });
        }
        return false;
    }
    // Once every menu of the chain has gone.
    QTimer::singleShot(0, this, [this] {
        // A closing submenu is hidden while its parent menu is still open, and then an active
        // popup remains and nothing is reported. Since each hidden popup queues its own check,
        // menuClosed() can be called more than once for one chain.
        if (!QApplication::activePopupWidget())
            inputs_.actions.menuClosed();
    });
    return false;
}

// Left to QWidget, the children would be deleted only after this class's members, and hover_ would
// already be gone when the rows cancel on it.
PivoSwitcherView::~PivoSwitcherView()
{
    // The rows' drop targets cancel on the coordinator as they go.
    delete card_;
}

QWidget* PivoSwitcherView::makeHeader()
{
    auto* header = new QWidget(card_);
    header->setFixedHeight(52);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(18, 0, 18, 0);
    row->addWidget(iconLabel(inputs_.programIcon, header));
    row->addWidget(iconLabel(inputs_.switcherIcon, header));
    title_ = new QLabel(header);
    title_->setObjectName(u"title"_s);
    QFont titleFont = title_->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setWeight(QFont::DemiBold);
    title_->setFont(titleFont);
    title_->setStyleSheet(u"color: white;"_s);
    row->addWidget(title_);
    controls_ = new PivoViewControls(
        PivoViewControls::Fields {
            .model = inputs_.model,
            .actions = &inputs_.actions,
            .displayedMode = inputs_.state.previewMode(),
            .settingsStyle = false,
        },
        header);
    row->addWidget(controls_);
    row->addStretch(1);

    // The bulk buttons: close all above hide all.
    auto* bulk = new QWidget(header);
    bulk->setFixedSize(18, 28);
    auto* bulkColumn = new QVBoxLayout(bulk);
    bulkColumn->setContentsMargins(0, 0, 0, 0);
    bulkColumn->setSpacing(-2);
    // The button handlers capture the actions object itself, so they need nothing else from the
    // view.
    SwitcherViewActions& actions = inputs_.actions;
    auto* closeAll = glyphButton(
        u"xmark"_s, 10, appearance::GlyphWeight::Bold, QColor::fromRgbF(1.0f, 0.18f, 0.18f, 0.65f), bulk);
    closeAll->setObjectName(u"closeAll"_s);
    closeAll->setFixedSize(18, 14);
    connect(closeAll, &QToolButton::clicked, this, [&actions] { actions.closeAllWindows(); });
    auto* hideAll
        = glyphButton(u"arrow.down"_s, 10, appearance::GlyphWeight::Medium, QColor(255, 255, 255, 209), bulk);
    hideAll->setObjectName(u"hideAll"_s);
    hideAll->setFixedSize(18, 14);
    connect(hideAll, &QToolButton::clicked, this, [&actions] { actions.hideAllWindows(); });
    hideAll->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(hideAll, &QWidget::customContextMenuRequested, this, [this, hideAll, &actions](const QPoint& at) {
        // Being a child of this view, the menu passes the owner test in eventFilter(), so its
        // closing is reported. exec() returns only once the menu has closed.
        QMenu menu(this);
        menu.addAction(u"Minimize"_s, [&actions] { actions.hideAllWindows(); });
        menu.addAction(u"Hide All"_s, [&actions] { actions.hideApplicationsWithWindows(); });
        menu.addAction(u"Desktop"_s, [&actions] { actions.showDesktop(); });
        menu.addSeparator();
        // Has no handler: choosing it just closes the menu.
        menu.addAction(u"Cancel"_s);
        menu.exec(hideAll->mapToGlobal(at));
    });
    bulkColumn->addWidget(closeAll);
    bulkColumn->addWidget(hideAll);
    row->addWidget(bulk);

    auto* refresh
        = glyphButton(u"arrow.clockwise"_s, 16, appearance::GlyphWeight::Regular, Qt::white, header);
    refresh->setObjectName(u"refresh"_s);
    refresh->setFixedSize(24, 24);
    connect(refresh, &QToolButton::clicked, this, [&actions] { actions.refreshList(); });
    row->addWidget(refresh);
    auto* close = glyphButton(u"xmark"_s, 16, appearance::GlyphWeight::Regular, Qt::white, header);
    close->setObjectName(u"close"_s);
    close->setFixedSize(24, 24);
    connect(close, &QToolButton::clicked, this, [&actions] { actions.dismissSwitcher(); });
    row->addWidget(close);
    return header;
}

QString PivoSwitcherView::titleText() const
{
    return inputs_.model.screenCaptureTrusted() ? u"Pivo Switcher"_s
                                                : u"Pivo Switcher \u2014 Screen permission required"_s;
}

QSizeF PivoSwitcherView::cardSizeOn(const QSizeF& panel) const
{
    return cardSize(panel, inputs_.state.previewMode(), inputs_.model.piVoThumbnailSize());
}

// Uses the same mode and thumbnail size as cardSizeOn(), so the painted background, the child
// widget and the size the panel asks for agree.
QRect PivoSwitcherView::cardRect() const
{
    // Without a compositor the window is the card.
    if (!inputs_.dims)
        return rect();
    const QSizeF size
        = cardSize(QSizeF(this->size()), inputs_.state.previewMode(), inputs_.model.piVoThumbnailSize());
    return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size).toRect();
}

// Sets by hand what no layout does: card_ is a plain child of the view, placed over the background
// that paintEvent() draws.
void PivoSwitcherView::layoutCard()
{
    card_->setGeometry(cardRect());
    const PivoSwitcherState& state = inputs_.state;
    const bool thumbnails = state.previewMode() == PivoPreviewMode::thumbnails;
    const double t = inputs_.model.piVoThumbnailSize();
    // The footer grows with the thumbnail to hold the preview box: a size of 150 gives 166 pixels.
    // The other modes need room for the hint only.
    footer_->setFixedHeight(thumbnails ? qRound(t + 16) : 38);
    preview_->setVisible(thumbnails);
    if (thumbnails) {
        // With nothing selected the box gets a null image and is not marked as closed.
        const auto& windowID = state.selection().windowID;
        preview_->setContent(windowID ? state.thumbnailImage() : QImage(), windowID == pivo::showDesktop,
            windowID && state.closedWindowIDs().contains(*windowID), t);
    }
}

// The model values whose changes queue a sync. A value that the view or its rows start to read has
// to be added here, or the list keeps showing the old one until something else triggers a sync.
ModelReads PivoSwitcherView::contentReads()
{
    return { setting::piVoLockOpen, setting::piVoPreviewMode, setting::piVoThumbnailSize,
        setting::tabColorOpacity, setting::iconElementOpacity, setting::textItemOpacity,
        setting::blueStripsEnabled, setting::activeWindowStripColor, setting::lastWindowStripColor,
        setting::notificationBadgeStyle, setting::notificationBadgeColor,
        setting::notificationBadgeImageOpacity, setting::dragHoverActivationSeconds,
        state::machineSpeedRevision, state::screenCaptureTrusted, state::activeBlueStripWindowID };
}

// Null before the first list is built, so callers must check the result.
QWidget* PivoSwitcherView::element(const QString& id) const
{
    return mode_ ? mode_->element(id) : nullptr;
}

// A scroll can change the bar's value many times in one turn; the flag folds these into a single
// check.
void PivoSwitcherView::scheduleVisibilityCheck()
{
    if (visibilityQueued_)
        return;
    visibilityQueued_ = true;
    QTimer::singleShot(0, this, [this] { reportTileVisibility(); });
}

// Compares the tiles now in view with those of the last check and reports only the differences. If
// A and B were visible and scrolling leaves B and C, A is reported as gone, C as come, and B not
// at all.
void PivoSwitcherView::reportTileVisibility()
{
    visibilityQueued_ = false;
    if (lcSwitcher().isDebugEnabled() && isVisible() && mode_) {
        // Where each element is on the screen, for the end-to-end checks that click them.
        auto report = [](const QString& id, const QWidget* element) {
            const QRect place(element->mapToGlobal(QPoint(0, 0)), element->size());
            qCDebug(lcSwitcher).noquote()
                << "element" << id << "at" << place.center().x() << place.center().y();
        };
        const auto& elements = mode_->elements();
        for (auto it = elements.constBegin(); it != elements.constEnd(); ++it)
            report(it.key(), it.value());
        report(u"controls:menu"_s, controls_->menuButton());
        report(u"controls:lock"_s, controls_->lockBox());
    }
    const bool reporting = mode_ && isVisible() && inputs_.state.previewMode() == PivoPreviewMode::tiles;
    if (!reporting) {
        // Outside Tiles mode, or hidden: the controller has dropped its tiles already.
        visibleTiles_.clear();
        return;
    }
    const QRect viewport = scroll_->viewport()->rect();
    QHash<QString, RunningAppItem> now;
    const QHash<QString, RunningAppItem>& tiles = mode_->windowTiles();
    for (auto it = tiles.constBegin(); it != tiles.constEnd(); ++it) {
        const QWidget* tile = mode_->element(it.key());
        if (!tile)
            continue;
        // Mapping to the viewport takes the scroll position into account. A tile that is only
        // partly in view counts as visible.
        const QRect place(tile->mapTo(scroll_->viewport(), QPoint(0, 0)), tile->size());
        if (place.intersects(viewport))
            now.insert(it.key(), it.value());
    }
    SwitcherViewActions& actions = inputs_.actions;
    // Departures go out before arrivals. They use the stored window records, since a window that
    // has gone is no longer among the current tiles.
    for (auto it = visibleTiles_.constBegin(); it != visibleTiles_.constEnd(); ++it) {
        if (!now.contains(it.key()))
            actions.setTileVisible(it.value(), false);
    }
    for (auto it = now.constBegin(); it != now.constEnd(); ++it) {
        if (!visibleTiles_.contains(it.key()))
            actions.setTileVisible(it.value(), true);
    }
    visibleTiles_ = std::move(now);
}

// The card's place depends on the view's size, so it is worked out again on each resize.
void PivoSwitcherView::resizeEvent(QResizeEvent*)
{
    layoutCard();
}

// Folds all changes made in one turn of the event loop into one sync; sync() clears the flag.
void PivoSwitcherView::scheduleSync()
{
    if (syncQueued_)
        return;
    syncQueued_ = true;
    QTimer::singleShot(0, this, [this] { sync(); });
}

void PivoSwitcherView::rebuildList()
{
    // Read before the content is replaced, so that the new list can be put back at the same
    // position.
    const int scrollValue = scroll_->verticalScrollBar()->value();
    if (inputs_.state.previewMode() != PivoPreviewMode::tiles && visibleTiles_.size() > 0)
        visibleTiles_.clear(); // leaving Tiles mode reports nothing
    // The same elements of the same mode keep their widgets, so a drag held on a row stays on it.
    const SwitcherModeMaker maker = switcherModeMaker(inputs_.state.previewMode());
    // When restyle() returns false, or the mode has a different maker, the list is built anew
    // below.
    if (mode_ && maker == modeMaker_ && mode_->restyle())
        return;
    modeMaker_ = maker;
    // mode_ is pointed at the new content before setWidget() deletes the old, so it never refers
    // to a deleted widget.
    mode_ = maker({ inputs_.model, inputs_.state, inputs_.actions, strips_, inputs_.colorPicker,
        inputs_.showDesktopIcon, hover_.get() });
    scroll_->setWidget(mode_); // deletes the old content
    scroll_->verticalScrollBar()->setValue(scrollValue);
    scheduleVisibilityCheck();
}

void PivoSwitcherView::sync()
{
    const readcheck::ContextScope checked(this);
    // Cleared before anything else, so a change made during this sync, such as one that follows
    // from setPreviewMode() below, queues another.
    syncQueued_ = false;
    // A new preview mode chosen elsewhere reaches the controller (never for the first value).
    if (const QString mode = inputs_.model.piVoPreviewMode(); mode != lastPreviewMode_) {
        // Stored before the call, so that a nested or later sync does not report the same mode
        // again.
        lastPreviewMode_ = mode;
        inputs_.actions.setPreviewMode(previewModeFromRaw(mode));
    }
    title_->setText(titleText());
    controls_->setDisplayedMode(inputs_.state.previewMode());
    layoutCard();
    rebuildList();
    update();
    // Only the newest request of the turn scrolls, and only to an element that exists.
    const int serial = inputs_.state.scrollRequestSerial();
    if (serial == scrolledSerial_)
        return;
    // Marked as handled before the lookup: a request whose element does not exist is dropped, not
    // tried again. Going by the serial lets a repeated request for the same target scroll again.
    scrolledSerial_ = serial;
    const QString target = inputs_.state.scrollRequestTarget();
    QWidget* found = element(target);
    if (!found)
        return;
    // Newly built rows have no final positions until their layout has run, and the mapping below
    // would give a wrong centre.
    scroll_->widget()->layout()->activate();
    const int centre = found->mapTo(scroll_->widget(), QPoint(0, found->height() / 2)).y();
    // Puts the element in the middle of the viewport: a centre at 900 in a 400-high viewport gives
    // 700. The scroll bar limits the value to its range, so elements near either end stay off
    // centre.
    scroll_->verticalScrollBar()->setValue(centre - scroll_->viewport()->height() / 2);
    Q_EMIT scrolled(target);
}

void PivoSwitcherView::showEvent(QShowEvent*)
{
    paintedSinceShow_ = false;
    // A check made while the view is hidden clears the stored tiles, so a new one is needed on
    // show to report those in view.
    scheduleVisibilityCheck();
}

void PivoSwitcherView::paintEvent(QPaintEvent*)
{
    if (!paintedSinceShow_) {
        paintedSinceShow_ = true;
        // What bench/switcher-show reads.
        qCDebug(lcSwitcher).noquote() << "first paint" << QDateTime::currentMSecsSinceEpoch();
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (inputs_.dims)
        p.fillRect(rect(), QColor(0, 0, 0, qRound(0.32 * 255)));
    // The half-pixel inset puts the centre of the one-pixel outline on pixel centres, which keeps
    // its straight edges sharp.
    const QRectF card = QRectF(cardRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(card, 14, 14);
    if (inputs_.dims) {
        // The shadow: a few soft rings below the card.
        for (int i = 8; i > 0; --i) {
            // Drawn from the outermost ring inwards: at i = 8 it reaches 28 pixels past the card,
            // with a radius of 42 and an alpha of 2; at i = 1 it reaches 3.5 pixels, with an alpha
            // of 7. The rings overlap, so the shadow deepens towards the card.
            QPainterPath ring;
            ring.addRoundedRect(card.translated(0, 10).adjusted(-i * 3.5, -i * 3.5, i * 3.5, i * 3.5),
                14 + i * 3.5, 14 + i * 3.5);
            p.fillPath(ring, QColor(0, 0, 0, qRound(0.45 * 255 / 8 / (i + 1))));
        }
    }
    // The taskbar's tinted glass.
    p.fillPath(shape, QColor(28, 30, 36, 238));
    p.setPen(QPen(QColor(255, 255, 255, qRound(0.18 * 255)), 1));
    p.drawPath(shape);
}

} // namespace deze::switcher
