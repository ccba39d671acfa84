/*
 * Reads what the frame looks like from the model into one snapshot, look_, draws that into a
 * cached picture and copies the picture to the screen at each paint. A model change reads a new
 * snapshot; if it differs, the cache is dropped, and if the taskbar moved, the columns and the
 * window's mask are set again too. The two column widgets are placed from the same snapshot, and
 * their content comes from the services once, during construction.
 */
#include "startmenu/views/StartMenuView.h"

#include "appearance/StartButtonFaces.h"
#include "appearance/TaskbarPalette.h"
#include "appearance/views/AppearanceScope.h"
#include "model/AppModel.h"
#include "model/NotificationCenter.h"
#include "shell/PanelNotifications.h"
#include "startmenu/StartMenuShapes.h"

#include <QPainter>
#include <QRegion>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

namespace {
// The position here is the index into look.surfaces and look.shaded, which readLook fills in a
// loop of five, so the order must match what reads those arrays.
constexpr StartMenuArea areas[] = { StartMenuArea::frame, StartMenuArea::header, StartMenuArea::body,
    StartMenuArea::listColumn, StartMenuArea::placesColumn };
} // namespace

// state_ takes the scheduler from services_, not from the parameter that was moved from, so
// services_ has to stay declared before state_.
StartMenuView::StartMenuView(
    AppModel& model, StartMenuViewServices services, StartMenuViewActions actions, QWidget* parent)
    : QWidget(parent),
      model_(model),
      services_(std::move(services)),
      actions_(std::move(actions)),
      state_(services_.scheduler),
      listColumn_(new QWidget(this)),
      placesColumn_(new QWidget(this))
{
    setObjectName(u"startMenuView"_s);
    setAttribute(Qt::WA_TranslucentBackground);
    listColumn_->setObjectName(u"startMenuListColumn"_s);
    placesColumn_->setObjectName(u"startMenuPlacesColumn"_s);
    // placeColumns works from look_.frame, so the look is read first. The list column is filled at
    // the very end, when geometry, layout and notifications are in place for the content to use.
    look_ = readLook();
    placeColumns();
    if (services_.content)
        if (QWidget* places = services_.content->placesColumn(*this, placesColumn_)) {
            auto* layout = new QVBoxLayout(placesColumn_);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(places);
        }

    connect(&model_, &AppModel::changed, this, &StartMenuView::modelChanged);
    // A state change repaints from the cached picture; it neither reads a new look nor drops the
    // cache.
    connect(&state_, &StartMenuState::changed, this, qOverload<>(&QWidget::update));
    NotificationCenter& center = model_.notificationCenter();
    center.observe(notification::hideTaskbarPopupsRequested, this, [this] { state_.hideTaskbarPopups(); });
    center.observe(notification::showRunningApplicationsOptions, this,
        [this] { state_.showRunningApplicationsOptions(); });
    center.observe(notification::startMenuDidOpen, this, [this] { state_.startMenuDidOpen(); });
    model_.onChange(
        state::taskbarPopupDismissGeneration, this, [this] { state_.popupDismissGenerationChanged(); });
    if (services_.content)
        services_.content->fillListColumn(*this, *listColumn_);
}

StartMenuZoom StartMenuView::zoom() const
{
    return StartMenuZoom::fromModel(model_);
}

std::optional<StartMenuZoom> StartMenuView::zoomFor(const QWidget* widget)
{
    // The search starts at the widget itself, so a view passed in finds its own zoom; a null
    // widget gives none.
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (const auto* view = qobject_cast<const StartMenuView*>(w))
            return view->zoom();
    return std::nullopt;
}

QSize StartMenuView::sizeHint() const
{
    return look_.frame.size.toSize();
}

StartMenuLook StartMenuView::readLook()
{
    StartMenuLook look;
    look.location = model_.taskbarLocation();
    const StartMenuLocation location { look.location };
    look.frame = StartMenuFrame::forLocation(location);
    const QRectF whole(QPointF(0, 0), look.frame.size);
    look.outline = StartMenuShapes::outerShape(location.notchCorner(), whole);
    look.notch = StartMenuShapes::notchCutoutShape(location.notchCorner(), whole);
    look.compositing = services_.compositing;
    for (int i = 0; i < 5; ++i) {
        look.surfaces[i] = StartMenuColors::startMenuSurface(model_, areas[i]);
        look.shaded[i] = StartMenuColors::interfaceBaseShadedColor(model_.interfaceBaseColorMode(),
            model_.interfaceBaseColor(), StartMenuColors::defaultColor(areas[i]),
            StartMenuColors::shade(areas[i]));
    }
    look.imageAboveSurface = model_.startMenuSwapLayers();
    if (services_.content) {
        const QString key = model_.useTaskbarImageOnStartMenu() ? u"taskbarBackgroundImage"_s
                                                                : u"startMenuBackgroundImage"_s;
        if (const auto image = services_.content->themeImage(key)) {
            // Stretched to the frame once per image and size, not at every paint.
            const QSize size = look.frame.size.toSize();
            // The cache key changes with the picture's contents, so a replaced image is scaled
            // again even when the size stays the same.
            if (image->cacheKey() != scaledSource_ || scaled_.size() != size) {
                scaledSource_ = image->cacheKey();
                scaled_ = image->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            }
            look.backgroundImage = scaled_;
        }
    }
    look.backgroundImageOpacity = StartMenuRowStyles::backgroundImageOpacity(model_.menuImageTransparency());
    look.ink = appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(this)).color();
    look.topBufferShadow = topBufferShadow(model_);
    look.title = u"My Applications Container"_s;
    look.versionLine = u"Deze\u2122\uFE0F Desktop \u2022 "_s + services_.versionText;
    look.containerImage = containerImageRect(model_);
    look.containerGlyph
        = appearance::StartButtonFaces::startButtonGlyph(model_.startIconChoice(), model_.customStartIcon());
    // The glyph above is set in either case; the image is added to the look when the start button
    // shows one.
    if (auto* faces = services_.startButtonFaces; faces && faces->startButtonShowsImage())
        look.containerIcon = faces->startButtonDisplayImage();
    look.containerOpacity = model_.iconElementOpacity();
    return look;
}

void StartMenuView::modelChanged()
{
    // Rows read their zoom, tilt and highlight settings as they paint.
    for (QWidget* child : findChildren<QWidget*>())
        child->update();
    StartMenuLook look = readLook();
    // Most changes of the model are not the frame's.
    if (look == look_)
        return;
    // Compared before look_ is overwritten. The frame and its columns are derived from the
    // location alone, so other changes need a new picture but no new geometry.
    const bool reshaped = look.location != look_.location;
    look_ = std::move(look);
    cache_ = {};
    if (reshaped) {
        placeColumns();
        updateGeometry();
        applyWindowShape();
    }
    update();
}

void StartMenuView::placeColumns()
{
    const StartMenuFrame& f = look_.frame;
    // toAlignedRect rounds outward: a left edge at 8.5 becomes 8 and a right edge at 100.2 becomes
    // 101.
    const auto inset
        = [](const QRectF& r, double by) { return r.adjusted(by, by, -by, -by).toAlignedRect(); };
    listColumn_->setGeometry(inset(f.listColumn, StartMenuFrame::listPadding));
    placesColumn_->setGeometry(inset(f.placesColumn, StartMenuFrame::placesPadding));
}

QRegion StartMenuView::windowShape() const
{
    // The region is made of whole pixels, so curved corners have stepped edges here, unlike in the
    // painted picture.
    const QPainterPath open = look_.outline.subtracted(look_.notch);
    return QRegion(open.toFillPolygon().toPolygon());
}

void StartMenuView::applyWindowShape()
{
    QWidget* top = window();
    if (services_.compositing || top == this)
        return;
    // The mask is in the window's coordinates: a view at (10, 20) inside it moves the shape by
    // that much.
    top->setMask(windowShape().translated(mapTo(top, QPoint(0, 0))));
}

void StartMenuView::paintEvent(QPaintEvent*)
{
    const double scale = devicePixelRatioF();
    // A window that moves to a screen of another scale needs a new picture. Sizes round up so that
    // no edge is lost: 401 wide at 1.25 is 501.25, hence 502 pixels.
    if (cache_.isNull() || cache_.devicePixelRatio() != scale) {
        const QSizeF size = look_.frame.size * scale;
        cache_ = QImage(
            QSize(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))),
            QImage::Format_ARGB32_Premultiplied);
        cache_.setDevicePixelRatio(scale);
        cache_.fill(Qt::transparent);
        QPainter painter(&cache_);
        painter.setFont(font());
        StartMenuPainter::paint(painter, look_);
    }
    QPainter painter(this);
    // Source mode replaces what was there. Filling with transparent in the usual mode would change
    // nothing, and the translucent parts would pile up over older pixels.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(QPointF(0, 0), cache_);
}

void StartMenuView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The constructor does not cut the window, so each show does, with the window the view sits in
    // by then.
    applyWindowShape();
}

void StartMenuView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    state_.stopStartMenuTasks();
    // The frame's picture is most of what the menu keeps while closed (0.8 MB at its usual size);
    // drawing it again takes a few milliseconds of the next opening.
    cache_ = {};
}

} // namespace deze::startmenu
