/*
 * Draws one group of running windows as a taskbar button and turns its clicks, close glyph and
 * context menu into task commands. Look and paint are apart: refresh() works out the face and the
 * other paint inputs, keeps them and asks for a repaint when they changed, and paintEvent draws
 * from what was kept. A new config enters through setConfig, which refuses one that needs a
 * different button. The button also owns the state of its open window list (snapshot, sort mode,
 * selection), changes it mostly through setShowWindowList and announces it with windowListChanged,
 * while the row in the config does the presenting.
 */
#include "taskbar/groups/views/RunningAppGroupButton.h"

#include "appearance/AppColors.h"
#include "appearance/Glyphs.h"
#include "appearance/IconTilt.h"
#include "appearance/LiveTabColors.h"
#include "appearance/TabColors.h"
#include "appearance/views/AppearanceScope.h"
#include "appearance/views/NotificationBadgePainter.h"
#include "model/AppModel.h"
#include "model/EntryId.h"
#include "shell/Alerts.h"
#include "shell/views/BarMenu.h"
#include "shell/views/FontCacheRelease.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/TaskbarLog.h"
#include "taskbar/effects/StripGrow.h"
#include "taskbar/effects/TabGeometry.h"
#include "taskbar/effects/views/BulkCloseMenuBuilder.h"
#include "taskbar/effects/views/CloseGlyph.h"
#include "taskbar/effects/views/TabTitleFont.h"
#include "taskbar/groups/GroupIcon.h"
#include "taskbar/groups/GroupTabLook.h"
#include "taskbar/groups/GroupWindowOrder.h"
#include "taskbar/groups/TabToolTips.h"
#include "taskbar/groups/views/CompactButtonBackgroundPainter.h"
#include "taskbar/groups/views/GroupIconPainter.h"
#include "taskbar/groups/views/GroupTabWatch.h"
#include "taskbar/groups/views/TaskbarHighlightCoordinator.h"
#include "taskbar/magnification/MagnificationOptions.h"
#include "taskbar/magnification/views/SwellProbe.h"
#include "taskbar/magnification/views/TaskbarSwellCoordinator.h"
#include "tracking/actions/AttentionIndicators.h"
#include "tracking/spaces/CurrentWorkspace.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace deze {

using appearance::iconTiltRotation;
using appearance::TiltIconsArea;
using tabGeometry::iconEdge;
using tabGeometry::mirrored;
using tabGeometry::padding;
using tabGeometry::tabHeight;

namespace {

// The notification badge colour as a tab-colour name: "#RRGGBB" gains the prefix, "SystemRed"
// is the system red.
std::optional<QString> badgeColorName(const QString& stored)
{
    // Every tab reads it on every change of the model; the setting itself seldom changes.
    static QString lastStored;
    static std::optional<QString> lastName;
    // A default QString compares equal to an empty one, so without this flag a first call with an
    // empty setting would return the unset name instead of working it out. The three statics are
    // shared by the tabs without a lock, which ties the function to one thread.
    static bool known = false;
    if (!known || stored != lastStored) {
        lastName = appearance::customTabColorName(appearance::badgeColorFromSetting(stored));
        lastStored = stored;
        known = true;
    }
    return lastName;
}

// A group tab's answer to a screen reader, made only when one asks: a name set on the widget makes
// the answer at once, for every one of the bar's tabs, whether anyone ever reads it or not.
class GroupTabAccessible final : public QAccessibleWidget {
public:
    explicit GroupTabAccessible(RunningAppGroupButton& tab) : QAccessibleWidget(&tab, QAccessible::Button) { }

    QString text(QAccessible::Text t) const override
    {
        // A name set on the widget wins; otherwise the group's name is read from the config at the
        // moment of the question, so it follows a rename by itself.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return tab().group().appName;
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = tab().isDown();
        return s;
    }
    QStringList actionNames() const override
    {
        QStringList names;
        // A disabled tab offers no press, and doAction refuses one as well, since a client may
        // hold an older list of actions.
        if (widget()->isEnabled())
            names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (!widget()->isEnabled())
            return;
        // animateClick() shows the button down and clicks it a moment later from a timer, so the
        // action returns before activate() runs.
        if (action == pressAction())
            tab().animateClick();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    RunningAppGroupButton& tab() const { return *static_cast<RunningAppGroupButton*>(widget()); }
};

// Qt offers a factory the object's class name and then the names of its base classes; null passes
// the question on. An exact name match is therefore enough for a subclass too, which is answered
// when Qt reaches this class in the chain. Qt owns the answer that is returned.
QAccessibleInterface* groupTabAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1StringView(RunningAppGroupButton::staticMetaObject.className()))
        return nullptr;
    auto* tab = qobject_cast<RunningAppGroupButton*>(object);
    return tab ? new GroupTabAccessible(*tab) : nullptr;
}

} // namespace

// Everything a paint reads besides the hover wash, the strip's growth and the magnifier's cover,
// which repaint the tab themselves, and besides the ink (the tab's own, compared as it is read).
struct RunningAppGroupButton::PaintInputs {
    // The icon and the strip's side come from the config's group and place as they are: a new
    // group redraws the tab by itself (setConfig).
    bool blueStripAtTop = false;
    GroupFace face;
    bool boldText = false;
    // The pictures are compared by QImage::cacheKey, an integer, instead of by their pixels. A
    // null image gives 0, and a picture loaded anew counts as a change even when it looks the
    // same.
    qint64 badgeImage = 0;
    qint64 groupPicture = 0;
    double hue = 0;
    // Both angles are in degrees, the first for the tab's own icon, the second for the magnifier's
    // copy. paintEvent also reads the second one to decide whether the tab leaves its icon out.
    double tilt = 0;
    double zoomTilt = 0;
    SharedBarLook bar;

    // The defaulted comparison takes in each member, so an input added to this struct joins the
    // repaint test in refresh() without further work, provided its type can be compared.
    bool operator==(const PaintInputs&) const = default;
};

// The order of the body matters: joining the watch and the first refresh() come last, when the
// config, the close glyph and the hover probe are in place. The ink starts from the parent's scope
// and is read again from the button's own by that refresh().
RunningAppGroupButton::RunningAppGroupButton(Services services, Config config, QWidget* parent)
    : QAbstractButton(parent),
      services_(services),
      config_(std::move(config)),
      ink_(appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(parent)))
{
    // The factory serves the whole process, so a function-local static installs it once, with the
    // first tab that is made.
    static const bool answersScreenReaders = (QAccessible::installFactory(&groupTabAccessible), true);
    Q_UNUSED(answersScreenReaders);
    setObjectName(u"groupButton:"_s + config_.group.id);
    setToolTip(taskbar::groupTabToolTip(config_.group));
    // The planned width is fractional and the widget's is whole: 120.4 becomes 120 and 120.5
    // becomes 121. The face still gets the unrounded width.
    setFixedSize(int(std::round(config_.width)), int(tabHeight));
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    connect(this, &QAbstractButton::clicked, this, [this] { activate(); });
    updateCloseGlyph();
    AppModel& model = services_.model;
    probe_ = TaskbarHighlightProbe::attach(services_.hover, *this, [this](bool hovered) {
        // A report that repeats the known state ends here and costs no repaint.
        if (hovered_ == hovered)
            return;
        hovered_ = hovered;
        update();
    });
    watch_ = &Watch::of(model);
    watch_->add(*this);
    refresh();
}

RunningAppGroupButton::~RunningAppGroupButton()
{
    // The watch can be gone before the tab is, so it is tested before the tab signs off.
    if (Watch* watch = watch_.data())
        watch->remove(*this);
    // The probes report their last clearing to this button: they go while the button is whole.
    probe_.reset();
    delete swellProbe_;
}

// The row sees each event first, and a true from it ends the handling: the button's own mouse,
// paint and menu handlers do not run for that event.
bool RunningAppGroupButton::event(QEvent* event)
{
    // Held here: a drop may rebuild the row, which hands the tab a new config.
    if (const std::shared_ptr<Row> row = config_.row; row && row->tabEvent(*this, *event))
        return true;
    // The laid-out title holds its font engine: it goes with the font cache, and the next paint
    // lays the title out again with the engine the cache then loads.
    if (event->type() == shell::fontCacheReleaseEvent()) {
        // An empty layout fails the cache test in paintIconRow, which then builds a new one.
        titleLayout_ = {};
        return true;
    }
    return QAbstractButton::event(event);
}

void RunningAppGroupButton::showEvent(QShowEvent* event)
{
    if (probe_)
        probe_->itemShown();
    QAbstractButton::showEvent(event);
}

// Rereads what the look depends on and repaints if it changed. The ink and the two pictures come
// first, because face(), iconLook() and paintInputs() read them from the members; the strip and
// the magnifier follow from the face, and the comparison with the last paint comes at the end.
void RunningAppGroupButton::refresh()
{
    AppModel& model = services_.model;
    appearance::TaskbarPalette ink
        = appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(this));
    const bool newInk = ink != ink_;
    ink_ = std::move(ink);
    // Parent and direction are noted for setConfig, whose shortcut holds only while the tab is
    // still where this refresh read its look.
    refreshedIn_ = parentWidget();
    refreshedDirection_ = layoutDirection();
    badgeImage_ = services_.commands.customBadgeImage();
    groupPicture_ = config_.group.isCustom ? services_.commands.customGroupIconImage() : QImage();
    const GroupFace f = face();
    // Only the current strip grows: the bar's other tabs hold no grower, nor repaint on a reveal.
    if (f.strip.kind != GroupStrip::Kind::Current || !services_.pulse || !services_.platform) {
        // A grower whose resting height still fits is kept, so a refresh in the middle of a growth
        // does not start it over. It is replaced when the height changes and dropped when the
        // strip is no longer the current one.
        strip_.reset();
    } else if (!strip_ || strip_->restingHeight() != f.strip.height) {
        strip_ = std::make_unique<StripGrow>(f.strip.height, *services_.pulse, model, *services_.platform);
        connect(strip_.get(), &StripGrow::changed, this, qOverload<>(&QWidget::update));
    }
    // This runs before the early return below, because the probe takes values the paint inputs
    // leave out, such as the taskbar's location, and needs them even when the tab itself has
    // nothing to repaint.
    updateMagnification(f);
    PaintInputs inputs = paintInputs(f);
    // The ink is not among the inputs, so its change is tested apart. Past this point painted_ is
    // set in either case, which paintEvent relies on.
    if (painted_ && !newInk && *painted_ == inputs)
        return;
    painted_ = std::make_unique<PaintInputs>(std::move(inputs));
    update();
}

RunningAppGroupButton::PaintInputs RunningAppGroupButton::paintInputs(const GroupFace& f) const
{
    const AppModel& model = services_.model;
    return { .blueStripAtTop = config_.blueStripAtTop,
        .face = f,
        .boldText = appearance::AppearanceScope::of(this).boldText,
        .badgeImage = badgeImage_.cacheKey(),
        .groupPicture = groupPicture_.cacheKey(),
        .hue = iconLook().hue,
        .tilt = tilt(f, false),
        .zoomTilt = tilt(f, true),
        .bar = SharedBarLook::of(model) };
}

void RunningAppGroupButton::updateMagnification(const GroupFace& f)
{
    if (!services_.swell || !f.magnifying) {
        delete swellProbe_;
        swellProbe_ = nullptr;
        // With the probe gone nobody reports the end of a cover, so the flag is cleared here; left
        // set, it could keep the icon hidden with no enlarged copy in its place.
        covered_ = false;
        return;
    }
    const AppModel& model = services_.model;
    const RunningAppGroup& group = config_.group;
    SwellProbeValues v;
    if (!f.allWindows)
        v.image = group.icon;
    v.glyph = group.customIconGlyph;
    v.location = model.taskbarLocation();
    // The first window decides for the whole group. The emptiness test has to stand first, because
    // front() needs a non-empty list.
    v.workspace
        = !group.windows.isEmpty() && EntryId::kindOf(group.windows.front().id) == EntryId::Kind::Workspace;
    v.stackBadge = f.showsStackGlyph;
    takeTextLook(v, *this);
    v.mode = f.magnificationMode;
    v.profile = magnificationProfile(
        services_.swell->magnificationOptions().read(model.taskbarMagnificationOptions()), v.mode);
    v.visualRect = f.visualRect;
    v.coverContent = f.coverContent;
    v.labelExtraWidth = f.labelExtraWidth;
    // The label is rendered when the magnifier asks, which may be after the tab has gone, so the
    // callback holds a guarded pointer and then answers with a null image. Without a zoom label
    // the callback stays empty.
    if (f.hasZoomLabel)
        v.render = [self = QPointer(this)](QSizeF size, double ratio) {
            return self ? self->renderZoomLabel(size, ratio) : QImage();
        };
    // One probe lives through the refreshes and gets new values by apply(); it is made when the
    // face first magnifies.
    if (!swellProbe_)
        swellProbe_ = new SwellProbe(*services_.swell, *this, [this](bool covered) {
            covered_ = covered;
            update();
        });
    swellProbe_->apply(v);
}

// The size is in logical units and the ratio turns it into pixels: 100 by 30 at ratio 2 makes an
// image of 200 by 60 that is still painted in coordinates of 100 by 30. The face is worked out
// afresh here, not taken from the last refresh.
QImage RunningAppGroupButton::renderZoomLabel(QSizeF size, double ratio) const
{
    QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised pixels, and the label does not cover them all.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintIconRow(painter, face(), true, size.width());
    return image;
}

// Takes a new plan for the same group, or returns false and changes nothing when the group's id
// differs or the close glyph would appear or go. A disabled glyph counts as present: a group that
// moves from closing one window to asking first is taken, one that can no longer be closed is
// refused.
bool RunningAppGroupButton::setConfig(Config config)
{
    const bool closes = groupClose(config.group) != GroupClose::None;
    if (config.group.id != config_.group.id || closes != (closeGlyph_ != Glyph::None))
        return false;
    // The tab refreshed itself on the model change that brought this plan: a config that shows
    // the same in the same place and colours has nothing new to read.
    const bool sameFace = painted_ && config.group == config_.group && config.width == config_.width
        && config.blueStripAtTop == config_.blueStripAtTop && config.isOverflow == config_.isOverflow
        && config.titleVisible == config_.titleVisible && config.zoomTaskbarTexts == config_.zoomTaskbarTexts
        && refreshedIn_ == parentWidget() && refreshedDirection_ == layoutDirection()
        && appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(this)) == ink_;
    // Both compare the old group with the new one, so they must be read before the config is moved
    // in below.
    const bool renamed = config.group.appName != config_.group.appName;
    const bool regrouped = !(config.group == config_.group);
    // The config is stored even when the face stays the same, because it also carries the row,
    // which the test above does not compare.
    config_ = std::move(config);
    setToolTip(taskbar::groupTabToolTip(config_.group));
    // A screen reader that listens hears the new name; without one no answer is made for it.
    if (renamed && QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (sameFace)
        return true;
    setFixedSize(int(std::round(config_.width)), int(tabHeight));
    updateCloseGlyph();
    refresh();
    // The icon and the windows it counts are drawn from the group itself, which the kept inputs
    // leave out.
    if (regrouped)
        update();
    return true;
}

// The glyph is disabled when the group would need the close question and there are no alerts to
// ask it. It is still painted then, but closeGlyphAt() refuses it, so the mouse does not find it.
void RunningAppGroupButton::updateCloseGlyph()
{
    const GroupClose close = groupClose(config_.group);
    Glyph glyph = Glyph::Enabled;
    if (close == GroupClose::None)
        glyph = Glyph::None;
    else if (close == GroupClose::ConfirmCloseGroup && !services_.alerts)
        glyph = Glyph::Disabled;
    if (glyph == closeGlyph_)
        return;
    closeGlyph_ = glyph;
    // A plan can arrive while the mouse is held on the glyph; the press begun there must not
    // outlive an enabled glyph.
    if (glyph != Glyph::Enabled)
        glyphPress_.cancel();
}

QRect RunningAppGroupButton::closeGlyphRect() const
{
    // The empty rectangle contains no point and is what drawCloseGlyph tests, so a tab without a
    // glyph needs no test of its own in either place.
    if (closeGlyph_ == Glyph::None)
        return {};
    return tabGeometry::closeGlyphRect(width(), layoutDirection() == Qt::RightToLeft);
}

bool RunningAppGroupButton::closeGlyphAt(QPointF pos) const
{
    return closeGlyph_ == Glyph::Enabled && closeGlyphRect().contains(pos.toPoint());
}

QSize RunningAppGroupButton::sizeHint() const
{
    return { int(std::round(config_.width)), int(tabHeight) };
}

// Gathers what the look depends on from the config, the model and the ink, and leaves the choices
// to groupFace(). It reads ink_, so refresh() renews that first.
GroupFace RunningAppGroupButton::face() const
{
    AppModel& model = services_.model;
    const RunningAppGroup& group = config_.group;
    GroupFace::Inputs in;
    in.buttonWidth = config_.width;
    in.blueStripAtTop = config_.blueStripAtTop;
    in.titleVisible = config_.titleVisible;
    // The size test comes first and makes front() valid. With two windows the flag is false
    // whatever the setting says; with one it also needs the setting to be off and the window to be
    // the previous task.
    in.lonePreviousTask = group.windows.size() == 1 && !model.includeSingleAppWindowsInPreviousStrips()
        && services_.commands.isPreviousTaskEntry(group.windows.front());
    in.attentionLabel = tracking::groupAttentionLabel(model, group);
    in.attention = !in.attentionLabel.isEmpty();
    in.currentWorkspaceNonDesktop = tracking::isCurrentWorkspaceNonDesktop(model);
    in.rightToLeft = layoutDirection() == Qt::RightToLeft;
    in.zoomTaskbarTexts = config_.zoomTaskbarTexts;
    in.lightInk = ink_.light;
    in.badgeColorName = badgeColorName(model.notificationBadgeColor());
    std::optional<QString> application;
    // An ordinary group passes its first window's application to the colour lookup. A custom group
    // or an empty one passes none, and its colour is looked up without an application.
    if (!group.isCustom && !group.windows.isEmpty())
        application = group.windows.front().bundleIdentifier;
    in.ownColorName = appearance::effectiveTaskColorName(
        model, groupColorID(model, group), application, tracking::isCurrentWorkspaceNonDesktop(model));
    return groupFace(model, group, in);
}

// What a click does is decided from the model at the click, not kept from the last refresh. Two of
// the cases take the first window, so groupClick() must not answer them for a group without
// windows.
void RunningAppGroupButton::activate()
{
    const RunningAppGroup& group = config_.group;
    switch (groupClick(services_.model, group)) {
    case GroupClick::OpenWorkspace:
        // The workspace is looked up by id and may not be found; the click then does nothing.
        if (const auto ws = workspaceTask(services_.model, group.windows.front().id))
            services_.commands.run(taskbar::WorkspaceCommand::Open, *ws);
        return;
    case GroupClick::ActivateWindow:
        services_.commands.run(taskbar::TaskCommand::Activate, group.windows.front());
        return;
    case GroupClick::OpenWindowList:
        runOpeningSteps();
        return;
    }
}

// Opens the list with a fresh order. The snapshot is taken before the state is set, because
// setShowWindowList() signals the change and its listeners should find the windows there. If the
// list is already open that call returns at once, and the row still presents the new snapshot.
void RunningAppGroupButton::runOpeningSteps()
{
    // Without a list to show, opening would only hold the taskbar for nothing.
    const std::shared_ptr<Row> row = config_.row;
    if (!row)
        return;
    sortMode_.reset();
    snapshot_ = sortedGroupWindows(services_.model, config_.group.windows);
    setShowWindowList(true);
    row->presentWindowList(*this);
}

void RunningAppGroupButton::openWindowList()
{
    runOpeningSteps();
}

void RunningAppGroupButton::closeWindowList()
{
    setShowWindowList(false);
}

// Starts or ends the two watches according to showWindowList_, so it has to be called after that
// flag is set, as setShowWindowList and resumeWindowList do.
void RunningAppGroupButton::watchListDismissal()
{
    // Only a tab that shows its list listens: every state change reaches every listener, and the
    // bar holds hundreds of tabs.
    if (!showWindowList_) {
        QObject::disconnect(listHiddenWatch_);
        QObject::disconnect(listDismissWatch_);
        listHiddenWatch_ = {};
        listDismissWatch_ = {};
        return;
    }
    // The two watches are made and emptied together, so one speaks for both. Without this test a
    // second call on an open list would connect them again.
    if (listHiddenWatch_)
        return;
    AppModel& model = services_.model;
    listHiddenWatch_ = model.onChange(state::taskbarIsHidden, this, [this] {
        // The state changes on showing as well as on hiding, so the new value is read before the
        // list is closed.
        if (services_.model.taskbarIsHidden() && showWindowList_)
            setShowWindowList(false);
    });
    // The number itself is not read: a change of it is the request to close.
    listDismissWatch_ = model.onChange(state::taskbarPopupDismissGeneration, this, [this] {
        if (showWindowList_)
            setShowWindowList(false);
    });
}

// Opens or closes the list as a state, without presenting it. A call that repeats the current
// state does nothing, so the overflow hold, the commands and the listeners hear once of each real
// change. Ticks from the last opening do not carry over, since the selection is cleared both ways.
void RunningAppGroupButton::setShowWindowList(bool shown)
{
    if (shown == showWindowList_)
        return;
    showWindowList_ = shown;
    watchListDismissal();
    selectiveCloseVisible_ = false;
    selectedIDs_.clear();
    // runOpeningSteps has filled the snapshot already; this serves an opening that comes by
    // another path. Closing empties it, so that the next opening does not show an old order.
    if (shown && snapshot_.isEmpty()) {
        sortMode_.reset();
        snapshot_ = sortedGroupWindows(services_.model, config_.group.windows);
    } else if (!shown) {
        snapshot_.clear();
    }
    if (config_.isOverflow && config_.row)
        config_.row->setOverflowPopupHold(shown);
    services_.commands.setGroupedListOpen(shown, config_.group.id);
    // The signal goes last, so that listeners read the finished state.
    emit windowListChanged();
}

void RunningAppGroupButton::setPopupWindowSnapshot(QList<RunningAppItem> windows)
{
    snapshot_ = std::move(windows);
    emit windowListChanged();
}

void RunningAppGroupButton::setPopupSelectiveCloseVisible(bool visible)
{
    selectiveCloseVisible_ = visible;
    emit windowListChanged();
}

// Takes over a list that is already open. The fields are set directly, because setShowWindowList()
// would clear the selection and report an opening anew; so neither the overflow hold, the commands
// nor windowListChanged hear of it, and the caller has to bring the shown list into line.
void RunningAppGroupButton::resumeWindowList(WindowListState state)
{
    showWindowList_ = true;
    watchListDismissal();
    snapshot_ = std::move(state.snapshot);
    sortMode_ = std::move(state.sortMode);
    selectiveCloseVisible_ = state.selectiveCloseVisible;
    selectedIDs_ = std::move(state.selectedIDs);
}

// The kind of closing is worked out at the release, so a group that changed while the mouse was
// down is closed by what it holds now.
void RunningAppGroupButton::closeFromGlyph()
{
    const RunningAppGroup& group = config_.group;
    switch (groupClose(group)) {
    case GroupClose::None:
        return;
    case GroupClose::CloseWorkspace:
        if (const auto ws = workspaceTask(services_.model, group.windows.front().id))
            services_.commands.run(taskbar::WorkspaceCommand::Close, *ws);
        return;
    case GroupClose::CloseWindow:
        services_.commands.run(taskbar::TaskCommand::Close, group.windows.front());
        return;
    case GroupClose::ConfirmCloseGroup:
        confirmCloseGroup();
        return;
    }
}

void RunningAppGroupButton::confirmCloseGroup()
{
    if (!services_.alerts)
        return;
    shell::Alert alert;
    alert.messageText = groupCloseQuestion;
    // Continue has to stay first: the answer is tested by the button's position, and any other
    // response leaves the windows open.
    alert.buttons = { tr("Continue"), tr("Cancel") };
    // The row may rebuild and take this button while the question is up: keep what it needs.
    const RunningAppGroup group = config_.group;
    // With the list open, the windows to close are those it showed when the question was asked.
    // With it closed, they are the group's windows as copied here, put in order after the answer.
    const QList<RunningAppItem> shown = showWindowList_ ? snapshot_ : QList<RunningAppItem>();
    const bool listShown = showWindowList_;
    // These references are taken for the same reason as the copies: past the alert no member may
    // be read, as the button may no longer exist.
    taskbar::TaskCommands& commands = services_.commands;
    const AppModel& model = services_.model;
    if (services_.alerts->presentTaskbarAlert(alert, 0.5).response != shell::alertFirstButton)
        return;
    RunningAppGroup closing = group;
    closing.windows = listShown ? shown : sortedGroupWindows(model, group.windows);
    if (closing.windows.isEmpty())
        return;
    commands.closeGroupWindows(closing);
}

GroupIconLook RunningAppGroupButton::iconLook() const
{
    GroupIconLook look { .ink = ink_.color(), .iconOpacity = services_.model.iconElementOpacity() };
    // The stored hue is for a custom group that still has the default glyph; with another glyph,
    // or in an ordinary group, the look keeps its default hue.
    if (config_.group.isCustom && config_.group.customIconGlyph == defaultCustomGroupGlyph)
        look.hue = services_.commands.customGroupIconHue(config_.group.id);
    if (!groupPicture_.isNull())
        look.themeImage = groupPicture_;
    return look;
}

// The result is in degrees. In the copy, the mode "Zoom" takes the zoom area and the other modes
// take the swell area.
double RunningAppGroupButton::tilt(const GroupFace& face, bool forZoom) const
{
    // The enlarged copy turns by its magnifier's area.
    TiltIconsArea area = face.tiltArea;
    if (forZoom)
        area = face.magnificationMode == u"Zoom"_s ? TiltIconsArea::zoom : TiltIconsArea::swell;
    return iconTiltRotation(services_.model, area, layoutDirection() == Qt::RightToLeft);
}

void RunningAppGroupButton::paintStackGlyph(QPainter& painter, const QRectF& frame) const
{
    const StackGlyph glyph = stackGlyph(services_.model);
    const QColor inkColor = ink_.color();
    switch (glyph.kind) {
    case StackGlyph::Kind::Text: {
        painter.save();
        QFont font = painter.font();
        font.setPixelSize(9);
        painter.setFont(font);
        painter.setPen(inkColor);
        painter.drawText(frame, Qt::AlignCenter, glyph.text);
        painter.restore();
        return;
    }
    case StackGlyph::Kind::Symbol:
        appearance::Glyphs::draw(painter, frame, glyph.text, 8, appearance::GlyphWeight::Regular, inkColor);
        return;
    case StackGlyph::Kind::TwoIcons: {
        const GroupIconLook look = iconLook();
        // The two icons together fill the frame: in a frame from 0 to 10 the centred box runs from
        // 1 to 9, the rear icon from 0 to 8 and the front one from 2 to 10.
        const QRectF small(frame.center() - QPointF(4, 4), QSizeF(8, 8));
        painter.save();
        // The factor multiplies the painter's opacity instead of replacing it, so a fade set
        // outside still applies. The faint icon is drawn first and lies behind.
        painter.setOpacity(painter.opacity() * 0.55);
        paintGroupIcon(painter, icons_, small.translated(-1, -1), config_.group, look);
        painter.restore();
        paintGroupIcon(painter, icons_, small.translated(1, 1), config_.group, look);
        return;
    }
    }
}

// Draws the icon, its stack glyph and the title, both for the tab and for the magnifier's copy,
// which passes its own width. Although const, it fills titleLayout_, the kept text layout.
void RunningAppGroupButton::paintIconRow(
    QPainter& painter, const GroupFace& face, bool forZoom, double w) const
{
    AppModel& model = services_.model;
    const QColor inkColor = ink_.color();
    if (face.allWindows) {
        const QString glyph = model.allWindowsGlyph();
        if (glyph.isEmpty())
            return;
        QColor c = inkColor;
        c.setAlphaF(c.alphaF() * 0.65f);
        const double side = appearance::Glyphs::glyphSide(8);
        QRectF box(QPointF(w / 2 - side / 2, tabHeight / 2 - side / 2 + 2.5), QSizeF(side, side));
        painter.save();
        const double degrees = tilt(face, forZoom);
        if (degrees != 0.0) {
            // Moving the origin to the centre, turning and moving back makes the glyph turn in
            // place; a bare rotate() would swing it around the tab's corner.
            painter.translate(box.center());
            painter.rotate(degrees);
            painter.translate(-box.center());
        }
        appearance::Glyphs::draw(painter, box, glyph, 8, appearance::GlyphWeight::Bold, c);
        painter.restore();
        return;
    }
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The enlarged copy starts at the padding: the stretch inset is the tab's, not the label's.
    const double inset = forZoom ? 0.0 : face.stretchToFitInset.value_or(0);
    const QRectF iconBox = mirrored(QRectF(inset + padding, 1.5, iconEdge, iconEdge), w, rtl);
    const double degrees = tilt(face, forZoom);
    painter.save();
    if (degrees != 0.0) {
        // The icon and its stack glyph turn together.
        painter.translate(iconBox.center());
        painter.rotate(degrees);
        painter.translate(-iconBox.center());
    }
    paintGroupIcon(painter, icons_, iconBox, config_.group, iconLook());
    if (face.showsStackGlyph)
        paintStackGlyph(
            painter, QRectF(rtl ? iconBox.left() : iconBox.right() - 10, iconBox.bottom() - 10, 10, 10));
    painter.restore();
    // The enlarged copy may show a title that the tab itself has no room for or hides.
    if (!face.showsTitle && !(forZoom && face.zoomShowsHiddenTitle))
        return;
    const double left = inset + padding + iconEdge + 7;
    // The width is held at zero for a tab too narrow for more than its icon, where the subtraction
    // would go negative.
    const QRectF titleBox = mirrored(QRectF(left, 0, std::max(w - left - padding, 0.0), tabHeight), w, rtl);
    // The magnifier may ask for its copy during the first refresh(), before painted_ is set; the
    // scope is asked then.
    const QFont font = tabTitleFont(
        painter, painted_ ? painted_->boldText : appearance::AppearanceScope::of(this).boldText);
    painter.save();
    painter.setFont(font);
    painter.setPen(inkColor);
    painter.setOpacity(painter.opacity() * face.titleOpacity);
    TitleLayout& layout = titleLayout_;
    // Title, font and width are the key of the one layout that is kept. The tab and its enlarged
    // copy share it, so a change between their widths lays the title out again. Colour and opacity
    // come from the painter and need no new layout.
    if (!layout.text || layout.title != face.title || layout.font != font
        || layout.width != titleBox.width()) {
        layout.title = face.title;
        layout.font = font;
        layout.width = titleBox.width();
        QStaticText& text = layout.text.emplace(
            QFontMetricsF(font).elidedText(face.title, Qt::ElideRight, titleBox.width()));
        // Left to detect the format itself, QStaticText could read a title with angle brackets as
        // markup; here it shows as written.
        text.setTextFormat(Qt::PlainText);
        text.setPerformanceHint(QStaticText::AggressiveCaching);
        text.prepare(QTransform(), font);
        const QFontMetricsF metrics(font);
        layout.lineHeight = metrics.ascent() + metrics.descent();
        layout.textWidth = text.size().width();
    }
    // Centred on the box's middle and on its leading edge, as a one-line drawText places it.
    const double textWidth = layout.textWidth;
    const QPointF at(rtl ? titleBox.right() - textWidth : titleBox.left(),
        titleBox.top() + (titleBox.height() - layout.lineHeight) / 2);
    painter.drawStaticText(at, *layout.text);
    painter.restore();
}

void RunningAppGroupButton::paintStrip(QPainter& painter, const GroupFace& face) const
{
    if (face.strip.kind == GroupStrip::Kind::None)
        return;
    double h = face.strip.height;
    double side = padding;
    if (face.strip.kind == GroupStrip::Kind::Current && strip_) {
        // The current strip grows for a moment on each reveal.
        h = strip_->height();
        side = strip_->sidePadding();
    }
    // With a width of 100, a side of 6 and a height of 3, the capsule runs from 6 to 94 and gets
    // round ends of radius 1.5. It lies flush with the tab's top or bottom edge, so a growing
    // strip extends inward.
    const QRectF capsule(
        side, config_.blueStripAtTop ? 0.0 : tabHeight - h, std::max(width() - 2 * side, 0.0), h);
    QColor c = face.strip.color;
    c.setAlphaF(c.alphaF() * float(face.strip.opacity));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(capsule, h / 2, h / 2);
    painter.fillPath(path, c);
    painter.restore();
}

void RunningAppGroupButton::paintBadge(QPainter& painter, const GroupFace& face) const
{
    if (!face.badge)
        return;
    const AppModel& model = services_.model;
    auto layout = appearance::notificationBadgeLayout(
        face.badgeStyle, 13, true, true, false, !badgeImage_.isNull(), model.notificationBadgeImageOpacity());
    layout.text = face.badgeText;
    if (layout.drawsNothing())
        return;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The badge is placed and shifted as for a left-to-right layout and mirrored last, so the
    // style's offset is mirrored with it.
    QRectF frame(QPointF(0, face.badgeAtBottom ? tabHeight - layout.frame.height() : 0), layout.frame);
    frame.translate(layout.offset);
    frame = mirrored(frame, width(), rtl);
    painter.save();
    const QPointF c = frame.center();
    // The turn is made about the badge's own centre, which keeps it in its corner. A turn other
    // than the flip is a quarter turn counter-clockwise.
    if (face.badgeTurn != appearance::BadgeTurn::none) {
        painter.translate(c);
        if (face.badgeTurn == appearance::BadgeTurn::flipVertically)
            painter.scale(1, -1);
        else
            painter.rotate(-90);
        painter.translate(-c);
    }
    const appearance::NotificationBadgeLook look { appearance::badgeColorFromSetting(
                                                       model.notificationBadgeColor()),
        model.iconElementOpacity(), ink_.color(), badgeImage_ };
    appearance::paintNotificationBadge(painter, frame, layout, look);
    painter.restore();
}

// Paints in layers: hover wash, background, strip, icon and title, badge, close glyph. Each lies
// over the ones before it, so the order is part of the look.
void RunningAppGroupButton::paintEvent(QPaintEvent*)
{
    // The face the last refresh worked out: every change of the model, the theme or the config
    // refreshes it, and the bar draws its tabs again far more often than any of them changes.
    if (!painted_)
        refresh();
    const GroupFace& f = painted_->face;
    // As the window buttons do: where the tab is and what it shows, again after a move.
    if (lcTaskbar().isDebugEnabled()) {
        const QRect r(mapToGlobal(QPoint(0, 0)), size());
        if (r != paintedAt_ || f.title != paintedTitle_) {
            paintedAt_ = r;
            paintedTitle_ = f.title;
            qCDebug(lcTaskbar).noquote()
                << "painted" << QDateTime::currentMSecsSinceEpoch()
                << u"%1,%2,%3,%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()) << f.title;
        }
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(rect());
    AppModel& model = services_.model;
    if (hovered_)
        paintHoverHighlight(painter, box, model, ink_);
    paintCompactButtonBackground(painter, box, model, ink_,
        { .isActive = f.isActive,
            .inverted = f.inverted,
            .customColor = appearance::tabDisplayColor(f.colorName),
            .customColorOpacity = model.tabColorOpacity(),
            .fallbackColor = f.fallbackColor });
    paintStrip(painter, f);
    // While the magnifier shows the enlarged copy in the tab's place, the tab leaves it the room.
    const bool hidden = covered_ && f.coverContent
        && (f.magnificationMode == u"Swell"_s || f.hasZoomLabel
            || (f.magnificationMode == u"Zoom"_s && !f.visualRect && painted_->zoomTilt != 0.0));
    if (!hidden)
        paintIconRow(painter, f, false, width());
    paintBadge(painter, f);
    drawCloseGlyph(painter);
}

void RunningAppGroupButton::drawCloseGlyph(QPainter& painter) const
{
    // Over everything else, as a widget of its own over the tab was drawn.
    const QRect glyph = closeGlyphRect();
    if (glyph.isEmpty())
        return;
    paintCloseGlyph(painter, glyph, ink_);
}

void RunningAppGroupButton::enterEvent(QEnterEvent* event)
{
    // With a probe, hovered_ follows its reports alone; these two handlers stand in for a tab
    // without one, so the two sources do not contradict each other.
    if (!probe_) {
        hovered_ = true;
        update();
    }
    QAbstractButton::enterEvent(event);
}

void RunningAppGroupButton::leaveEvent(QEvent* event)
{
    if (!probe_) {
        hovered_ = false;
        update();
    }
    QAbstractButton::leaveEvent(event);
}

// The callbacks hold a guarded pointer, because an action in the menu can rebuild the row and take
// the tab with it. The close question is offered when there are alerts to ask it, and the row's
// actions are null without a row.
GroupTabMenuContext RunningAppGroupButton::menuContext()
{
    const QPointer<RunningAppGroupButton> self(this);
    GroupTabMenuContext context { services_.model, services_.commands, services_.alerts, config_.group,
        config_.row ? config_.row->menuActions(config_.group) : nullptr, {}, [self] {
            if (self)
                self->closeWindowList();
        } };
    if (services_.alerts)
        context.confirmCloseGroup = [self] {
            if (self)
                self->confirmCloseGroup();
        };
    return context;
}

void RunningAppGroupButton::fillContextMenu(QMenu& menu)
{
    fillGroupTabMenu(menu, menuContext());
}

void RunningAppGroupButton::contextMenuEvent(QContextMenuEvent* event)
{
    // The glyph's own menu closes applications in bulk.
    if (closeGlyphAt(event->pos())) {
        shell::execBarMenu(*this, event->globalPos(),
            [this](QMenu& menu) { addBulkCloseMenu(menu, services_.commands, std::nullopt, false); });
        return;
    }
    // This test stands after the glyph's, so the group of all windows has no tab menu, yet a click
    // on an enabled glyph is still answered.
    if (isAllWindowsGroup(config_.group))
        return;
    shell::execBarMenu(*this, event->globalPos(), [this](QMenu& menu) { fillContextMenu(menu); });
}

// A press that the glyph takes does not reach the base class, so the button does not go down and
// no clicked signal runs activate(). The move and release handlers divide the events in the same
// way.
void RunningAppGroupButton::mousePressEvent(QMouseEvent* event)
{
    if (!glyphPress_.press(*event, closeGlyphAt(event->position())))
        QAbstractButton::mousePressEvent(event);
}

void RunningAppGroupButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!glyphPress_.move(*event))
        QAbstractButton::mouseMoveEvent(event);
}

void RunningAppGroupButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The position is tested again at the release, because the mouse may have left the glyph since
    // the press, or the glyph may have been disabled.
    if (!glyphPress_.release(*event, closeGlyphAt(event->position()), [this] { closeFromGlyph(); }))
        QAbstractButton::mouseReleaseEvent(event);
}

void RunningAppGroupButton::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    // The face reads the direction and the theme: the kept one follows them.
    switch (event->type()) {
    case QEvent::LayoutDirectionChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        if (painted_) {
            // Dropping the kept inputs makes the refresh repaint for certain, even when they come
            // out equal; the widget's font, for one, is not among them. Before the first refresh
            // there is nothing to renew, so an early change event does no work.
            painted_.reset();
            refresh();
        }
        break;
    default:
        break;
    }
}

} // namespace deze
