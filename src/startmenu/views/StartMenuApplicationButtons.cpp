/*
 * Runs the two application buttons beside the search field: a click follows the behaviour
 * configured for that button, which is to open folders, open the system launcher or toggle a
 * pop-up list. The pop-ups are driven by two flags in the Start Menu's state: clicks, hovering and
 * row choices only set a flag, and syncLists() creates or closes the frame to match. A pop-up that
 * closes by itself reports back through eventFilter(), which clears its flag. The arrow button
 * also zooms under the pointer and opens its list after a delay.
 */
#include "startmenu/views/StartMenuApplicationButtons.h"

#include "appearance/ColorValues.h"
#include "appearance/Glyphs.h"
#include "appearance/TaskbarPalette.h"
#include "appearance/views/AppearanceScope.h"
#include "model/AppModel.h"
#include "model/AppearanceRecords.h"
#include "model/NotificationCenter.h"
#include "platform/SystemInfo.h"
#include "shell/Requests.h"
#include "shell/UnavailableReasons.h"
#include "shell/views/ThinScrollBars.h"
#include "startmenu/StartMenuLocation.h"
#include "startmenu/StartMenuState.h"
#include "startmenu/views/StartMenuRowButton.h"
#include "startmenu/views/StartMenuView.h"

#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

namespace {

// Used both to size a pop-up and to place it before it is shown, so the two can't drift apart.
constexpr QSize listSize(280, 360);
constexpr double glyphPoints = 12;

QIcon menuIcon(const QString& symbol)
{
    return QIcon(QPixmap::fromImage(
        appearance::Glyphs::image(symbol, 13, appearance::GlyphWeight::Regular, Qt::black, 2.0)));
}

// The slot of a kind in lists_: 0 for the arrow's list, 1 for the folder's. eventFilter() uses
// these numbers directly, so they must change together.
int index(AppButtonBehavior::Kind kind)
{
    return kind == AppButtonBehavior::Kind::list ? 0 : 1;
}

} // namespace

StartMenuApplicationButtons::StartMenuApplicationButtons(AppModel& model, StartMenuView& view,
    AppButtonBehavior& behaviors, StartMenuApplicationButtonsServices services, QWidget* parent)
    : QWidget(parent),
      model_(model),
      view_(view),
      behaviors_(behaviors),
      services_(std::move(services)),
      // The arrow zooms by itself; its row look follows no hover.
      listButton_(new StartMenuRowButton(model, StartMenuRowButton::Style::menuRow, this, false)),
      folderButton_(new StartMenuRowButton(model, StartMenuRowButton::Style::menuRow, this))
{
    setObjectName(u"startMenuApplicationButtons"_s);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    listButton_->setObjectName(u"startMenuApplicationsList"_s);
    listButton_->setPaintNote(u"startMenuApplicationsList"_s);
    listButton_->setAccessibleName(u"Applications List"_s);
    folderButton_->setObjectName(u"startMenuAppFolder"_s);
    folderButton_->setPaintNote(u"startMenuAppFolder"_s);
    folderButton_->setAccessibleName(u"App Folder"_s);
    const double side = appearance::Glyphs::glyphSide(glyphPoints);
    // The width is the whole part of the glyph's side plus 8, which leaves about 4 pixels free on
    // either side of the icon.
    for (auto* button : { listButton_, folderButton_ }) {
        button->setCentredIcon(side);
        button->setFixedWidth(static_cast<int>(side) + 8);
        button->setContextMenuPolicy(Qt::CustomContextMenu);
    }
    // The buttons stand on the start button's side of the field, so the arrow is outermost there.
    const bool mirrored = StartMenuLocation { model_.taskbarLocation() }.startAtRightSide();
    layout->addWidget(mirrored ? folderButton_ : listButton_);
    layout->addWidget(mirrored ? listButton_ : folderButton_);
    updateArrow();

    connect(listButton_, &QAbstractButton::clicked, this, [this] { pressed(Kind::list); });
    connect(folderButton_, &QAbstractButton::clicked, this, [this] { pressed(Kind::folder); });
    // popup() returns at once, so the menu can't be deleted here; it is built for this one click
    // and deletes itself on closing.
    connect(listButton_, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        auto* menu = contextMenu(Kind::list, this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(listButton_->mapToGlobal(at));
    });
    connect(folderButton_, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        auto* menu = contextMenu(Kind::folder, this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(folderButton_->mapToGlobal(at));
    });
    // The filter brings the arrow's enter and leave events. The folder button has none, so
    // hovering over it opens nothing.
    listButton_->installEventFilter(this);
    connect(&view_.state(), &StartMenuState::changed, this, [this] { syncLists(); });
    // Stops only a hover opening that is still pending; a list already open is not touched here.
    model_.notificationCenter().observe(
        u"dezeHideTaskbarPopupsRequested"_s, this, [this](const QVariantMap&) { hoverOpen_.cancel(); });
    // Any setting may reach the first test: it compares the wanted zoom with the current target
    // and does nothing when they agree, so it needs no list of zoom settings.
    connect(&model_, &AppModel::settingChanged, this, [this](SettingId id) {
        // Only hovering animates the arrow; a changed zoom setting shows at once.
        if (arrowScaleTarget() != arrowScale_.target()) {
            arrowScale_.set(arrowScaleTarget());
            showArrowScale();
        }
        // The location decides the arrow's direction; the other three settings go into the icon
        // colours.
        if (id == SettingId::taskbarLocation || id == SettingId::useLightColorMode
            || id == SettingId::lightModeTextColor || id == SettingId::textItemOpacity)
            updateArrow();
    });
}

// The frames are children and would be deleted by the base class anyway, but by then this object's
// own part is gone. The filter is removed first because deleting a visible frame hides it, and
// eventFilter() would then ask the state.
StartMenuApplicationButtons::~StartMenuApplicationButtons()
{
    // The Start Menu's state may be gone already: a list closing now tells it nothing.
    for (auto*& list : lists_) {
        if (list)
            list->removeEventFilter(this);
        delete std::exchange(list, nullptr);
    }
}

void StartMenuApplicationButtons::updateArrow()
{
    const QColor ink = appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(this)).color();
    // The arrow points the way the list opens: down for a taskbar at the top or left, up
    // otherwise. syncLists() uses the same test to place the list.
    const bool down = StartMenuLocation { model_.taskbarLocation() }.taskbarIsTopOrLeft();
    listButton_->setIcon(appearance::Glyphs::image(
        down ? u"arrow.down" : u"arrow.up", glyphPoints, appearance::GlyphWeight::Regular, ink, 2.0));
    // The folder is gray unless the light colour mode gives the text colour.
    QColor folder = model_.useLightColorMode()
        ? appearance::textItemNSColor(model_.lightModeTextColor(), model_.textItemOpacity())
        : QColor(142, 142, 147);
    // The opacity is clamped because setAlphaF() expects 0 to 1. For the opaque gray a setting of
    // 0.5 gives alpha 0.5, and 1.4 counts as 1.
    folder.setAlphaF(folder.alphaF() * static_cast<float>(std::clamp(model_.textItemOpacity(), 0.0, 1.0)));
    folderButton_->setIcon(
        appearance::Glyphs::image(u"folder", glyphPoints, appearance::GlyphWeight::Regular, folder, 2.0));
}

// Gives null both for a list that was not made and for one that exists but is hidden.
QFrame* StartMenuApplicationButtons::shownList(Kind kind) const
{
    QFrame* list = lists_[index(kind)];
    return list && list->isVisible() ? list : nullptr;
}

// The behaviour is read at each press, so a changed configuration counts at once. The two kinds
// differ in their fallback: an unrecognised value toggles the list for the arrow, but opens the
// selected folders for the folder button. Toggling a list leaves the Start Menu open, as the list
// belongs to it; the other paths dismiss it.
void StartMenuApplicationButtons::pressed(Kind kind)
{
    const QString behavior = behaviors_.behavior(kind);
    auto& state = view_.state();
    if (kind == Kind::list) {
        if (behavior == AppButtonBehavior::finderFolders) {
            behaviors_.openSelectedFolders(Kind::list);
            view_.actions().dismiss();
        } else if (behavior == AppButtonBehavior::macOSLauncher) {
            if (services_.openMacOSLauncher)
                services_.openMacOSLauncher();
            view_.actions().dismiss();
        } else {
            // Only the flag is turned over; the state's changed signal leads to syncLists(), which
            // does the rest.
            state.setShowingApplicationsList(!state.showingApplicationsList());
        }
        return;
    }
    if (behavior == AppButtonBehavior::applicationsList) {
        state.setShowingFolderApplicationsList(!state.showingFolderApplicationsList());
        return;
    }
    if (behavior == AppButtonBehavior::macOSLauncher) {
        if (services_.openMacOSLauncher)
            services_.openMacOSLauncher();
    } else {
        behaviors_.openSelectedFolders(Kind::folder);
    }
    view_.actions().dismiss();
}

// The size the arrow is heading for, not the one shown now: with zoom enabled at a scale of 1.2 it
// is 1.2 under the pointer and 1.0 elsewhere. arrowScale() gives the value in between while an
// animation runs.
double StartMenuApplicationButtons::arrowScaleTarget() const
{
    const StartMenuZoom zoom = StartMenuZoom::fromModel(model_);
    return zoom.enabled && arrowHovered_ ? zoom.scale : 1.0;
}

double StartMenuApplicationButtons::arrowScale() const
{
    return arrowScale_.value(view_.clock().monotonicNow());
}

void StartMenuApplicationButtons::showArrowScale()
{
    listButton_->setLabelScale(arrowScale());
}

void StartMenuApplicationButtons::listHoverChanged(bool hovering)
{
    // A repeated report of the same hover state does not restart the animation, though it does
    // restart the delay below.
    if (hovering != arrowHovered_) {
        arrowHovered_ = hovering;
        // The animation takes seconds, hence the division by 1000.
        const double seconds
            = MagnificationOptions::fromText(model_.taskbarMagnificationOptions()).zoom.duration / 1000;
        arrowScale_.animate(arrowScaleTarget(), view_.clock().monotonicNow(), seconds,
            shell::AnimatedValue::Curve::easeInOut);
        // The first function applies the current scale to the button, the second tells whether the
        // animation still runs.
        arrowFrames_.keepTicking(
            view_.scheduler(), [this] { showArrowScale(); },
            [this] { return arrowScale_.isAnimating(view_.clock().monotonicNow()); });
    }
    // Cancelled on entering and on leaving alike, so a pointer that only passes over the arrow
    // opens nothing and two delays can't run side by side.
    hoverOpen_.cancel();
    if (!hovering)
        return;
    // The behaviour is checked when the delay ends, not when it starts, so a change in between
    // counts. The flag is set and not toggled: a list opened by a click meanwhile stays open.
    hoverOpen_ = view_.scheduler().singleShot(std::chrono::milliseconds(hoverOpenMilliseconds), [this] {
        if (behaviors_.behavior(Kind::list) == AppButtonBehavior::applicationsList)
            view_.state().setShowingApplicationsList(true);
    });
}

bool StartMenuApplicationButtons::eventFilter(QObject* watched, QEvent* event)
{
    // This is how a pop-up closed by a click elsewhere clears its flag. A frame closed by
    // syncLists() has already left its slot, so it matches neither test and the flag is not
    // written a second time.
    if (event->type() == QEvent::Hide) {
        if (watched == lists_[0] && view_.state().showingApplicationsList())
            view_.state().setShowingApplicationsList(false);
        else if (watched == lists_[1] && view_.state().showingFolderApplicationsList())
            view_.state().setShowingFolderApplicationsList(false);
    }
    if (watched == listButton_) {
        if (event->type() == QEvent::Enter)
            listHoverChanged(true);
        else if (event->type() == QEvent::Leave)
            listHoverChanged(false);
    }
    // The events are only observed; they go on to the button or frame as usual.
    return QWidget::eventFilter(watched, event);
}

void StartMenuApplicationButtons::hideEvent(QHideEvent* event)
{
    // A delay still running would otherwise set the list's flag after the menu is hidden.
    hoverOpen_.cancel();
    // No leave comes once the menu is gone: the arrow rests at its own size for the next opening.
    // The Start Menu may be going away itself, so its clock is not asked.
    arrowHovered_ = false;
    arrowScale_.set(1.0);
    listButton_->setLabelScale(1.0);
    QWidget::hideEvent(event);
}

// Brings the frames in line with the flags. The state signals many other changes too, so a call
// that finds flag and frame in agreement must do nothing, and does.
void StartMenuApplicationButtons::syncLists()
{
    const auto& state = view_.state();
    for (const Kind kind : { Kind::list, Kind::folder }) {
        const bool wanted
            = kind == Kind::list ? state.showingApplicationsList() : state.showingFolderApplicationsList();
        // A reference to the slot, so that assigning or exchanging below changes lists_ itself.
        QFrame*& list = lists_[index(kind)];
        if (wanted && !list) {
            list = makeList(kind);
            StartMenuRowButton& anchor = kind == Kind::list ? *listButton_ : *folderButton_;
            // Above the button, its arrow edge toward it; below when the menu opens downward.
            const bool below = StartMenuLocation { model_.taskbarLocation() }.taskbarIsTopOrLeft();
            // Centres the list on the button. For a button 28 wide the left edge is 14 - 140 =
            // -126 from the button's own; the top is 360 above the button, or at its lower edge
            // when opening downward.
            const QPoint corner = anchor.mapToGlobal(QPoint(
                anchor.width() / 2 - listSize.width() / 2, below ? anchor.height() : -listSize.height()));
            list->move(corner);
            list->show();
        } else if (!wanted && list) {
            // The slot is emptied before hiding, so the Hide event is not taken for a closing by
            // the user. Deletion has to wait: this can run inside the frame's own Hide event or
            // inside the click of one of its rows.
            QFrame* closing = std::exchange(list, nullptr);
            closing->hide();
            closing->deleteLater();
        }
    }
}

// Builds the frame with one row per application. The applications are asked for at each opening,
// so a list shows the configuration of that moment. The caller must store the frame in its slot,
// or eventFilter() won't recognise it.
QFrame* StartMenuApplicationButtons::makeList(Kind kind)
{
    // The parent gives ownership, while the Popup flag makes it a window of its own that closes on
    // a click outside.
    auto* frame = new QFrame(this, Qt::Popup | Qt::FramelessWindowHint);
    frame->setObjectName(
        kind == Kind::list ? u"startMenuApplicationsListPopover"_s : u"startMenuAppFolderPopover"_s);
    frame->setFixedSize(listSize);
    auto* outer = new QVBoxLayout(frame);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(frame);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    shell::useThinScrollBars(*scroll);
    if (kind == Kind::list) {
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(8, 8, 8, 8);
    rows->setSpacing(3);
    for (const auto& path : behaviors_.applications(kind)) {
        auto* row = new StartMenuRowButton(
            model_, StartMenuRowButton::Style::menuRow, content, true, QPointF(0, 0.5));
        // The rows share one object name; the path that tells them apart is in the accessible
        // name.
        row->setObjectName(u"startMenuApplicationRow"_s);
        row->setText(
            behaviors_.displayName ? behaviors_.displayName(path) : QFileInfo(path).completeBaseName());
        row->setAccessibleName(path);
        if (services_.icon)
            row->setIcon(services_.icon(path));
        // kind and path are captured by value, as the loop variable is gone by the time of a
        // click.
        connect(row, &QAbstractButton::clicked, this, [this, kind, path] {
            if (services_.openApplication)
                services_.openApplication(path);
            // Clearing the flag closes the frame through syncLists(), whose delayed deletion keeps
            // this row alive until the handler is done.
            if (kind == Kind::list)
                view_.state().setShowingApplicationsList(false);
            else
                view_.state().setShowingFolderApplicationsList(false);
            view_.actions().dismiss();
        });
        rows->addWidget(row);
    }
    // Takes up the spare height, so a few rows stay together at the top.
    rows->addStretch(1);
    scroll->setWidget(content);
    // A click elsewhere closes the pop-up: the flag follows.
    frame->installEventFilter(this);
    return frame;
}

// Builds a new menu on each call and hands it to the parent; deleting it on close is up to the
// caller. Both kinds end with Configure, and the folder's menu puts its opening entries before it.
QMenu* StartMenuApplicationButtons::contextMenu(Kind kind, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    if (kind == Kind::folder) {
        menu->addAction(menuIcon(u"folder"_s), u"Open Applications"_s, this, [this] {
            // A service that was not supplied is skipped, yet the entry still closes the Start
            // Menu.
            if (services_.openApplicationsFolder)
                services_.openApplicationsFolder();
            view_.actions().dismiss();
        });
        menu->addAction(menuIcon(u"person.crop.square"_s), u"Open ~User Apps"_s, this, [this] {
            if (services_.openUserApplicationsFolder)
                services_.openUserApplicationsFolder();
            view_.actions().dismiss();
        });
        menu->addSeparator();
        QAction* launcher
            = menu->addAction(menuIcon(u"square.grid.3x3.fill"_s), u"macOS Launcher"_s, this, [this] {
                  if (services_.openMacOSLauncher)
                      services_.openMacOSLauncher();
                  view_.actions().dismiss();
              });
        // The system's own launcher is macOS's; the entry stays, off, and says why.
        if (!model_.desktopOffers(platform::DesktopFeature::MacOSServices)) {
            launcher->setEnabled(false);
            launcher->setToolTip(shell::unavailable::applicationLauncher);
            // QMenu doesn't show the tool tips of its actions by default, so without this the
            // reason would stay hidden.
            menu->setToolTipsVisible(true);
        }
        menu->addSeparator();
    }
    menu->addAction(
        menuIcon(u"gearshape"_s), u"Configure"_s, this, [this] { configureApplicationButtons(); });
    return menu;
}

// Closes the Start Menu first, then asks for the settings at the section of these buttons and
// passes the request on to the behaviours.
void StartMenuApplicationButtons::configureApplicationButtons()
{
    view_.actions().dismiss();
    view_.requests().showSettingsAt(u"search.startLock"_s);
    behaviors_.requestConfiguration();
}

} // namespace deze::startmenu
