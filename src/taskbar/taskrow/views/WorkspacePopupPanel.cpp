/*
 * Builds, places and closes the window that lists the workspaces. The controller's showPanel()
 * closes any earlier list, sizes a new panel and its content for the taskbar's location, places it
 * by the anchor and shows it. Buttons and rows get a close callback that leads back to
 * closePanel(), while a close from elsewhere, such as Escape, is caught by the controller's event
 * filter and ends in dropPanel(). Both ways clear panel_, delete the panel later and emit
 * panelChanged() once. The same filter follows menus shown while the list is visible.
 */
#include "taskbar/taskrow/views/WorkspacePopupPanel.h"

#include "appearance/Glyphs.h"
#include "appearance/IconImages.h"
#include "appearance/views/AppearanceScope.h"
#include "model/AppModel.h"
#include "platform/PanelWindows.h"
#include "platform/Platform.h"
#include "platform/Screens.h"
#include "platform/SystemInfo.h"
#include "shell/TopMenuBar.h"
#include "shell/views/PanelWindow.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/effects/views/PopupActivationView.h"
#include "taskbar/effects/views/TaskIconPainter.h"
#include "taskbar/magnification/views/ScreenPoints.h"
#include "taskbar/taskrow/WorkspaceGroupButtonRules.h"
#include "taskbar/taskrow/WorkspacePopupPlacement.h"
#include "tracking/spaces/WorkspaceTitles.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace deze {

namespace {

// Shared by the painted background and the window mask in showPanel(), so the two outlines agree.
constexpr double cornerRadius = 10;

using appearance::Glyphs;
using appearance::GlyphWeight;

// A plain button of the header: an optional text, then a symbol, in the taskbar's text colour.
class HeaderButton final : public QAbstractButton {
public:
    HeaderButton(QString text, QString symbol, double symbolSize, GlyphWeight weight,
        appearance::TaskbarPalette ink, QWidget* parent)
        : QAbstractButton(parent),
          symbol_(std::move(symbol)),
          symbolSize_(symbolSize),
          weight_(weight),
          ink_(ink)
    {
        setText(std::move(text));
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
        // Set on the button itself, so that sizeHint() and paintEvent() measure the text with the
        // same font.
        QFont headline = font();
        headline.setPixelSize(13);
        headline.setBold(true);
        setFont(headline);
    }

    QSize sizeHint() const override
    {
        const double glyph = Glyphs::glyphSide(symbolSize_);
        // The 5 is the gap between text and symbol, and paintEvent() uses the same number: a text
        // 90 wide with a glyph side of 13.2 gives 90 + 5 + 14 = 109. Without text there is no gap
        // either.
        const int textWidth = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text()) + 5;
        return { textWidth + int(std::ceil(glyph)), std::max(fontMetrics().height(), int(std::ceil(glyph))) };
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor c = ink_.color();
        if (!isEnabled())
            c.setAlphaF(c.alphaF() * 0.4);
        double x = 0;
        if (!text().isEmpty()) {
            p.setPen(c);
            const int w = fontMetrics().horizontalAdvance(text());
            p.drawText(QRectF(0, 0, w, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
            x = w + 5;
        }
        const double glyph = Glyphs::glyphSide(symbolSize_);
        // A button without text gives its symbol the shorter of its two sides: the close button,
        // fixed at 20 by 20, draws into the full 20 by 20 square. With text the symbol keeps its
        // glyph side and is centred in height.
        const double side = text().isEmpty() ? std::min(width(), height()) : glyph;
        Glyphs::draw(p, QRectF(x, (height() - side) / 2, side, side), symbol_, symbolSize_, weight_, c);
    }

private:
    QString symbol_;
    double symbolSize_;
    GlyphWeight weight_;
    appearance::TaskbarPalette ink_;
};

class Divider final : public QWidget {
public:
    Divider(appearance::TaskbarPalette ink, QWidget* parent) : QWidget(parent), ink_(ink)
    {
        setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QColor c = ink_.color();
        // Scales the colour's own alpha, so a text colour that is already translucent gives a
        // fainter line still.
        c.setAlphaF(c.alphaF() * 0.2f);
        p.fillRect(rect(), c);
    }

private:
    appearance::TaskbarPalette ink_;
};

} // namespace

// --- panel ---

WorkspaceKeyPanel::WorkspaceKeyPanel(bool glass, double glassStrength, QWidget* parent)
    : QWidget(parent), glass_(glass), glassStrength_(glassStrength)
{
    setObjectName(u"workspacePopupPanel"_s);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
}

// The content needs its final size before this call, because a turned one takes its centre and
// scene bounds from it. Whichever widget ends up directly inside the panel, the content or the
// view around it, becomes holder_ and is resized with the panel.
void WorkspaceKeyPanel::setContent(QWidget* content, int quarterTurn)
{
    content_ = content;
    quarterTurn_ = quarterTurn;
    if (quarterTurn == 0) {
        content->setParent(this);
        holder_ = content;
        return;
    }
    // A side taskbar's list is turned a quarter; a proxy in a scene keeps its clicks working.
    auto* view = new QGraphicsView(this);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setStyleSheet(u"background: transparent"_s);
    view->viewport()->setAutoFillBackground(false);
    auto* scene = new QGraphicsScene(view);
    // A proxy takes only a widget without a parent, so the content must arrive unparented. The
    // proxy then owns it, the scene owns the proxy, and the view owns the scene, so all go with
    // the panel.
    QGraphicsProxyWidget* proxy = scene->addWidget(content);
    // Turning about the centre moves the corners: content of 200 by 300 turned by 90 degrees keeps
    // its centre at (100, 150) and covers x from -50 to 250 and y from 50 to 250. The scene
    // rectangle is therefore read after the rotation, giving 300 by 200.
    proxy->setTransformOriginPoint(QRectF(QPointF(0, 0), QSizeF(content->size())).center());
    proxy->setRotation(quarterTurn);
    scene->setSceneRect(proxy->sceneBoundingRect());
    view->setScene(scene);
    holder_ = view;
}

void WorkspaceKeyPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize can come before setContent() has run, when there is nothing to fit yet.
    if (holder_)
        holder_->setGeometry(rect());
}

void WorkspaceKeyPanel::keyPressEvent(QKeyEvent* event)
{
    // Other keys go to the base class, which leaves them unaccepted so they can travel on.
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Its controller hears the close and lets the list go.
    close();
}

void WorkspaceKeyPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette().color(QPalette::Window);
    if (glass_) {
        // No blur behind windows here: the glass is a dark surface at the glass strength.
        fill = QColor(28, 28, 30);
        // The strength is a setting and may lie outside the range an alpha can take: 1.4 becomes
        // 1, fully opaque.
        fill.setAlphaF(float(std::clamp(glassStrength_, 0.0, 1.0)));
    }
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    p.fillPath(shape, fill);
}

// --- content ---

WorkspacePopupPanelContent::WorkspacePopupPanelContent(WorkspacePopupServices services,
    appearance::TaskbarPalette ink, QList<ManagedWorkspaceTask> workspaces, std::function<void()> close,
    QSize size, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"workspacePopupContent"_s);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(size);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(4);

    const QImage icon = services.commands.workspaceIcon();
    auto* header = new QHBoxLayout;
    header->setContentsMargins(8, 6, 8, 0);
    header->setSpacing(8);
    auto* iconLabel = new QLabel(this);
    iconLabel->setFixedSize(18, 18);
    if (!icon.isNull()) {
        // The pixmap is made for the screen's pixel ratio, so the 18 by 18 icon stays sharp on
        // dense displays.
        iconLabel->setPixmap(appearance::fittedPixmap(icon, QSize(18, 18), devicePixelRatioF()));
    }
    header->addWidget(iconLabel);
    workspacesButton_
        = new HeaderButton(tr("WORKSPACES"), u"rectangle.stack"_s, 11, GlyphWeight::Semibold, ink, this);
    workspacesButton_->setObjectName(u"workspacesButton"_s);
    // A pointer to the commands is captured because the services struct is a by-value parameter
    // that ends with this constructor.
    taskbar::TaskCommands* actions = &services.commands;
    connect(workspacesButton_, &QAbstractButton::clicked, this, [close, actions] {
        // The list goes before Mission Control opens. Closing from inside this handler works
        // because closePanel() deletes the panel only later, so the button and what this handler
        // captured are still there for the next line.
        if (close)
            close();
        actions->run(taskbar::TaskbarCommand::OpenMissionControl);
    });
    // It opens Mission Control, which a desktop may not have.
    workspacesButton_->setEnabled(
        services.platform.systemInfo.hasFeature(platform::DesktopFeature::MissionControl));
    header->addWidget(workspacesButton_);
    header->addStretch(1);
    closeButton_ = new HeaderButton(QString(), u"xmark"_s, 8, GlyphWeight::Bold, ink, this);
    closeButton_->setObjectName(u"closeButton"_s);
    closeButton_->setFixedSize(20, 20);
    connect(closeButton_, &QAbstractButton::clicked, this, [close] {
        if (close)
            close();
    });
    header->addWidget(closeButton_);
    column->addLayout(header);
    column->addWidget(new Divider(ink, this));
    for (const ManagedWorkspaceTask& ws : workspaces)
        column->addWidget(new WorkspacePopupRow(
            { services.model, services.commands, services.colorPicker, &services.platform, services.pulse },
            ink, ws, close, this));
    // Takes up spare height, so the rows stay together under the divider.
    column->addStretch(1);
}

QList<WorkspacePopupRow*> WorkspacePopupPanelContent::rows() const
{
    // The rows are made with the content as parent, so a search of direct children finds them
    // without descending into the rows themselves.
    return findChildren<WorkspacePopupRow*>(Qt::FindDirectChildrenOnly);
}

// --- controller ---

WorkspacePopupPanelController::WorkspacePopupPanelController(QObject* parent) : QObject(parent)
{
    // Menus anywhere in the program: their showing and hiding tell when one is being tracked.
    QCoreApplication::instance()->installEventFilter(this);
}

WorkspacePopupPanelController::~WorkspacePopupPanelController()
{
    // Its rows act through services that go with the controller's owner.
    closePanel();
}

void WorkspacePopupPanelController::closePanel()
{
    // Widgets may be touched only on the thread they live on.
    Q_ASSERT(QThread::currentThread() == thread());
    if (!panel_)
        return;
    // panel_ is cleared before the window is closed: close() sends a Close event through
    // eventFilter(), which would otherwise still recognise the panel and emit panelChanged() a
    // second time.
    WorkspaceKeyPanel* panel = panel_;
    panel_.clear();
    panel->hide();
    panel->close();
    // A click inside the list may be what closes it.
    panel->deleteLater();
    emit panelChanged();
}

void WorkspacePopupPanelController::dropPanel(WorkspaceKeyPanel* panel)
{
    // Acts only on the list now held, so a late close of one already replaced leaves the new one
    // alone.
    if (!panel || panel != panel_)
        return;
    panel_.clear();
    panel->deleteLater();
    emit panelChanged();
}

// Installed on the application, so it sees the events of every object on its thread and has to
// stay cheap. It returns false throughout: it watches and never holds an event back.
bool WorkspacePopupPanelController::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Close:
        // Closed some other way (the window manager, a shortcut): the list is gone all the same.
        if (panel_ && watched == panel_.data())
            dropPanel(panel_);
        break;
    case QEvent::Show:
        // A menu counts only when it appears while the list is visible; one opened with no list on
        // screen leaves the flag as it is.
        if (const WorkspaceKeyPanel* panel = panel_;
            panel && panel->isVisible() && qobject_cast<QMenu*>(watched))
            contextMenuIsTracking_ = true;
        break;
    case QEvent::Hide:
        if (qobject_cast<QMenu*>(watched)) {
            // A submenu closing while its menu stays open is still the same tracking.
            bool stillOpen = false;
            // Looks for another visible menu, leaving out the one now hiding. With a menu and its
            // submenu open, hiding the submenu finds the parent menu and keeps the flag; hiding
            // the parent then finds none and clears it.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != watched && w->isVisible() && qobject_cast<QMenu*>(w))
                    stillOpen = true;
            if (!stillOpen)
                contextMenuIsTracking_ = false;
        }
        break;
    default:
        break;
    }
    return false;
}

void WorkspacePopupPanelController::showPanel(
    const QRectF& anchor, WorkspacePopupServices services, const QList<ManagedWorkspaceTask>& workspaces)
{
    Q_ASSERT(QThread::currentThread() == thread());
    // When a list was open, this emits panelChanged() once for its going, and the end of this
    // method emits it again for the new one.
    closePanel();
    AppModel& model = services.model;
    platform::Platform& desk = services.platform;
    QPointer<WorkspacePopupPanelController> self(this);
    // Copies of this callback live in the content and its rows; the guarded pointer turns a call
    // into nothing once the controller is gone.
    auto close = [self] {
        if (self)
            self->closePanel();
    };
    const QString location = model.taskbarLocation();
    const QSizeF size = workspacePopupSize(workspaces.size(), location);
    const int turn = workspacePopupQuarterTurn(location);
    // The size is that of the window as it stands on screen. Turned content is laid out with the
    // sides swapped, so a window of 300 by 200 holds content of 200 by 300 that fills it after the
    // quarter turn.
    const QSize contentSize = (turn == 0 ? size : size.transposed()).toSize();
    const bool glass = model.speedOverriddenBool(u"glassGroupPopups", model.glassGroupPopups());

    auto* panel = new WorkspaceKeyPanel(glass, model.groupGlassEffectStrength());
    // Has to come before the content is made, since the palette below is read from the scope of
    // this panel.
    appearance::AppearanceScope::install(*panel, model);
    // Made before the content is put in, so as the earlier child it lies beneath it.
    auto* activation = new PopupActivationView(desk.scheduler, panel);
    activation->setGeometry(QRect(QPoint(0, 0), size.toSize()));
    panel->setContent(new WorkspacePopupPanelContent(services,
                          appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(panel)),
                          workspaces, close, contentSize),
        turn);
    // Follows setContent(), so the resize it causes finds a holder and fits it to the panel.
    panel->setFixedSize(size.toSize());
    panel->setWindowOpacity(workspacePopupAlpha(model));
    shell::makePanelWindow(*panel, platform::PanelKind::Utility, desk.panelWindows);
    // The placement is set on the native window, so it waits until the panel has been made one and
    // is left out if there is no handle.
    if (QWindow* handle = panel->windowHandle())
        desk.panelWindows.setPanelPlacement(*handle, true, true);
    // Without compositing the translucent corners cannot show what is behind them, so the window
    // itself is cut to the rounded shape.
    if (!desk.panelWindows.compositingAvailable()) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(QPointF(0, 0), size), cornerRadius, cornerRadius);
        panel->setMask(QRegion(shape.toFillPolygon().toPolygon()));
    }

    // The placement works on screen points (bottom-left origin); the window on the layer's.
    const ScreenPoints points = ScreenPoints::of(desk.screens);
    // Both frames of each screen are converted, because the placement compares them with the
    // anchor, which is in screen points too.
    QList<PopupScreen> screens;
    for (const platform::ScreenInfo& s : desk.screens.screens())
        screens << PopupScreen { points.fromLayer(s.frame), points.fromLayer(s.visibleFrame) };
    const QPointF origin = workspacePopupOrigin(
        anchor, size, location, screens, shell::topMenuBarIsHidden(model, std::nullopt));
    const QRectF frame = points.toLayer(QRectF(origin, size));
    // The window moves in whole units, so the position is rounded to the nearest one.
    panel->move(qRound(frame.x()), qRound(frame.y()));

    // Recorded before show(), so a close or a menu that arrives as soon as the window appears is
    // already matched with this panel by eventFilter().
    panel_ = panel;
    panel->show();
    panel->raise();
    // The panel needs the keyboard for Escape to reach keyPressEvent().
    panel->activateWindow();
    emit panelChanged();
}

} // namespace deze
