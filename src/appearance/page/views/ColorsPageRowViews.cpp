/*
 * Builds the widgets for the rows of the colours page and wires their controls to the page, the
 * model and the pickers. Application, workspace and launch entry rows are built once from the
 * state at the call and do not listen for changes; the highlight editors and the transparency rows
 * subscribe to the model and refresh themselves. A click that needs a choice goes through
 * ColorsPageRowActions, whose callback hands the result to the page or the model. The slots hold
 * plain pointers to page, model and actions, so those must outlive the rows. ColorsPageRowFrame
 * wraps a finished row and paints its highlight.
 */
#include "appearance/page/views/ColorsPageRowViews.h"

#include "appearance/AppearanceLog.h"
#include "appearance/CustomIcons.h"
#include "appearance/Glyphs.h"
#include "appearance/IconFileNames.h"
#include "appearance/IconImages.h"
#include "appearance/page/ApplicationWindowColorsPage.h"
#include "appearance/page/views/ColorSwatch.h"
#include "model/AppModel.h"
#include "shell/views/StatusPaintNote.h"
#include "shell/views/SunkenLine.h"

#include <QCheckBox>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::Literals::StringLiterals;

namespace deze::appearance {

namespace {

// Opacity of a part that is also disabled.
constexpr double dimmed = 0.48;

// Takes 2.5 points off, so 13 pt becomes 10.5 pt. The floor of 1 keeps the size positive, also for
// a font sized in pixels, which reports -1 as its point size.
QFont captionFont(QFont font)
{
    font.setPointSizeF(std::max(1.0, font.pointSizeF() - 2.5));
    return font;
}

QLabel* textLabel(const QString& text, QWidget* parent, bool caption = false)
{
    auto* label = new QLabel(text, parent);
    // Names and details are shown literally. With QLabel's automatic format a name such as
    // "<b>x</b>" would be read as markup.
    label->setTextFormat(Qt::PlainText);
    if (caption) {
        label->setFont(captionFont(label->font()));
        label->setForegroundRole(QPalette::PlaceholderText);
    }
    return label;
}

// An invalid colour, the default, means the widget's button text colour. It is read from the
// palette at the call, so an icon made earlier does not follow a later palette change.
QIcon glyphIcon(QStringView name, const QWidget& widget, const QColor& color = {}, double size = 12)
{
    return Glyphs::icon(name, size, GlyphWeight::Regular,
        color.isValid() ? color : widget.palette().color(QPalette::ButtonText), 2.0);
}

// The small italic link-styled buttons ("Change Icon", "Defaults").
QPushButton* linkButton(const QString& title, QWidget* parent)
{
    auto* button = new QPushButton(title, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    QFont font = button->font();
    font.setPointSizeF(10 * 0.75);
    font.setItalic(true);
    button->setFont(font);
    QPalette colours = button->palette();
    colours.setColor(QPalette::ButtonText, colours.color(QPalette::Link));
    button->setPalette(colours);
    // The style sheet removes the border and narrows the padding but names no colour, so the text
    // keeps the link colour set in the palette above.
    button->setStyleSheet(u"QPushButton { border: none; padding: 0 2px; }"_s);
    return button;
}

QToolButton* plainButton(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    return button;
}

QToolButton* removeButton(QWidget* parent)
{
    QToolButton* button = plainButton(parent);
    // Drawn at 28 pixels for an icon shown at 14, which gives enough pixels for a screen with a
    // scale factor of 2.
    button->setIcon(QIcon(QPixmap::fromImage(removeBadgeImage(28))));
    button->setIconSize({ 14, 14 });
    button->setFixedSize(18, 18);
    return button;
}

// The label keeps its 24 × 24 size for a null image too, so the text after it starts at the same
// place with or without an icon.
QLabel* iconLabel(const QImage& image, QWidget* parent)
{
    auto* icon = new QLabel(parent);
    icon->setFixedSize(24, 24);
    if (!image.isNull())
        icon->setPixmap(fittedPixmap(image, QSize(24, 24), icon->devicePixelRatioF()));
    return icon;
}

// The colour button: the swatch as its label.
QToolButton* swatchButton(const std::optional<QString>& color, bool none, bool untinted, QWidget* parent)
{
    QToolButton* button = plainButton(parent);
    button->setObjectName(u"colorButton"_s);
    // The swatch is a child lying on the button and lets mouse events through, so a click on the
    // chip reaches the button beneath it.
    auto* swatch = new ColorSwatch({ .colorName = color, .none = none, .untintedGlass = untinted }, button);
    // Two pixels are left on each side of the swatch: a hint 84 wide gives a button 88 wide, with
    // the swatch moved to (2, 2).
    button->setFixedSize(swatch->sizeHint() + QSize(4, 4));
    swatch->move(2, 2);
    swatch->resize(swatch->sizeHint());
    return button;
}

QToolButton* clearButton(QWidget* parent)
{
    QToolButton* button = plainButton(parent);
    button->setObjectName(u"colorClear"_s);
    button->setText(u"\u24E7"_s);
    button->setFixedSize(24, 24);
    return button;
}

// The value is also kept as a property, where it can be read back without looking at the effect.
// Full opacity removes the effect, so the widget paints directly again instead of through an
// offscreen pixmap. Setting an effect deletes the one before it, so repeated calls do not pile up.
void setOpacity(QWidget* widget, double opacity)
{
    widget->setProperty("rowOpacity", opacity);
    if (opacity >= 1) {
        widget->setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(opacity);
    widget->setGraphicsEffect(effect);
}

} // namespace

// --- the row frame ---

ColorsPageRowFrame::ColorsPageRowFrame(const QString& identity, QWidget* content, QWidget* parent)
    : QWidget(parent), identity_(identity)
{
    // The identity becomes part of the object name, so identity "ql-local:7" gives
    // "colorsPageRow:ql-local:7". A row without an identity gets the bare name.
    setObjectName(identity.isEmpty() ? u"colorsPageRow"_s : u"colorsPageRow:"_s + identity);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 3, 4, 3);
    layout->setSpacing(10);
    // The frame becomes the content's parent and deletes it along with itself; callers must not
    // delete it separately.
    content->setParent(this);
    layout->addWidget(content, 1);
}

// Moves the highlight strength towards 1 or 0, at once or over 150 ms. An animated change starts
// at the strength shown now: a row switched off while at 0.6 fades from 0.6 and does not jump to 1
// first. The animation object is made at the first animated change and then reused.
void ColorsPageRowFrame::setHighlighted(bool on, bool animated)
{
    target_ = on ? 1 : 0;
    if (!animated) {
        // A fade still running would overwrite the strength at its next tick, so it is stopped
        // before the value is set.
        if (animation_)
            animation_->stop();
        highlight_ = target_;
        update();
        return;
    }
    if (!animation_) {
        animation_ = new QVariantAnimation(this);
        animation_->setDuration(150);
        animation_->setEasingCurve(QEasingCurve::InOutQuad);
        connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            highlight_ = value.toDouble();
            update();
        });
    }
    // Calling start on a running animation does nothing, so it has to be stopped for the new start
    // and end values to run from the beginning.
    animation_->stop();
    animation_->setStartValue(highlight_);
    animation_->setEndValue(target_);
    animation_->start();
}

void ColorsPageRowFrame::paintEvent(QPaintEvent*)
{
    if (highlight_ <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = palette().color(QPalette::Highlight);
    QPainterPath shape;
    // The inset of 1 is half the width of the 2-pixel line, which keeps the border from being cut
    // off at the widget's edge.
    shape.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    QColor fill = accent;
    // Fill and border fade together: at strength 0.5 the fill has alpha 0.175 and the border 0.5.
    fill.setAlphaF(float(0.35 * highlight_));
    p.fillPath(shape, fill);
    QColor line = accent;
    line.setAlphaF(float(highlight_));
    p.setPen(QPen(line, 2));
    p.drawPath(shape);
    // Each flash at full strength, for whoever reads the log.
    if (highlight_ >= 1) {
        // The note is made the first time the row is painted at full strength, so a row that has
        // not been lit carries none. A paint at partial strength makes an existing note forget,
        // and the next full one is passed to it again.
        if (!litNote_)
            litNote_ = std::make_unique<shell::StatusPaintNote>(lcAppearance(), u"rowLit:"_s + identity_);
        litNote_->painted(*this);
    } else if (litNote_) {
        litNote_->forget();
    }
}

// --- the tile and the badge ---

ThemeImageTile::ThemeImageTile(std::optional<QImage> image, bool startMenu, QWidget* parent)
    : QWidget(parent), image_(std::move(image)), startMenu_(startMenu)
{
    setObjectName(u"themeImageTile"_s);
    setFixedSize(tileSize(startMenu));
    // The tile lies on a button, which has to get the clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ThemeImageTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.fillPath(shape, QColor(0, 0, 0, int(0.15 * 255)));
    // The clip rounds the corners of the image. It has to be undone before the outline is drawn,
    // because the outline runs along the same path and would lose its outer half to the clip.
    p.save();
    p.setClipPath(shape);
    if (image_ && !image_->isNull()) {
        // Aspect fill, cropped to the tile.
        const QSizeF scaled = QSizeF(image_->size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
        // The part that sticks out is split evenly between both sides. A 200 × 100 image in a 50 ×
        // 50 tile is scaled to 100 × 50 and starts at x = -25, so 25 pixels are cropped left and
        // right.
        const QRectF target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled.width(),
            scaled.height());
        p.drawImage(target, *image_);
    } else {
        p.setFont(captionFont(font()));
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, u"Select an Image"_s);
    }
    p.restore();
    QColor outline = palette().color(QPalette::PlaceholderText);
    outline.setAlphaF(0.4f);
    p.setPen(QPen(outline, 1));
    p.drawPath(shape);
}

// Draws a white cross on a red disc, with its measures taken from the side. For 28 the cross runs
// from 8.96 to 19.04 with a line about 3.1 wide; sides below 13.5 get the minimum width of 1.5.
// The image sets no device pixel ratio, so a caller wanting a sharp icon asks for more pixels than
// it shows.
QImage removeBadgeImage(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 59, 48));
    p.drawEllipse(QRectF(0.5, 0.5, side - 1, side - 1));
    p.setPen(QPen(Qt::white, std::max(1.5, side / 9.0), Qt::SolidLine, Qt::RoundCap));
    const double m = side * 0.32;
    p.drawLine(QPointF(m, m), QPointF(side - m, side - m));
    p.drawLine(QPointF(side - m, m), QPointF(m, side - m));
    return image;
}

// --- application and theme rows ---

QWidget* makeApplicationRow(const AppRow& row, ApplicationWindowColorsPage& page, AppModel& model,
    CustomIcons& icons, ColorsPageRowActions& actions, QWidget* parent)
{
    // A row with a theme key stands for a theme item and one without for an application; that
    // decides the icon, the options and what stands at the right end. Custom icons, colours and
    // option values are read here once, so a later change shows when the row is made again.
    auto* box = new QWidget(parent);
    box->setObjectName(u"applicationRow:"_s + row.id);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    const std::optional<QString> key = row.themeKey;
    // True implies that the key is set, which the dereferences of the theme key in the background
    // branches below rely on.
    const bool background = key && isBackgroundThemeSlot(*key);
    // While the Start Menu uses the taskbar's image, its own image has no say, so that row's
    // labels and preview are dimmed at the end.
    const bool followsTaskbar = key == u"startMenuBackgroundImage"_s && model.useTaskbarImageOnStartMenu();

    QImage image = row.icon;
    // The row's own icon is the fallback. A theme item takes its theme image when there is one; an
    // application takes its custom icon, looked up by name and bundle identifier, where an empty
    // identifier is passed as none. Of these, just the custom application icon is tinted for the
    // light colour mode.
    if (key) {
        if (const auto theme = icons.themeIconImage(*key))
            image = *theme;
    } else if (const auto custom = icons.customAppIconImage(
                   row.name, row.bundleIdentifier.isEmpty() ? std::nullopt : std::optional(row.bundleIdentifier))) {
        image = icons.tintedForLightColorMode(*custom);
    }
    layout->addWidget(iconLabel(image, box));

    auto* labels = new QWidget(box);
    labels->setObjectName(u"rowLabels"_s);
    auto* line = new QHBoxLayout(labels);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    // The rows with options get a minimum label width, so that their check boxes start at the same
    // place as long as the labels fit in 270 pixels.
    if (background || key == u"dezeIcon"_s)
        labels->setMinimumWidth(270);
    line->addWidget(textLabel(row.name, labels));
    ApplicationWindowColorsPage* p = &page;
    // This row offers a glyph menu in place of the change link. A null result leaves it without
    // either.
    if (row.bundleIdentifier == "deze.theme.allWindowsIcon"_L1) {
        if (QWidget* menu = actions.allWindowsGlyphMenu(labels))
            line->addWidget(menu);
    } else if (key == u"notificationBadgeIcon"_s) {
        QPushButton* change = linkButton(u"Change Icon"_s, labels);
        change->setObjectName(u"changeIcon"_s);
        shell::notePaintsOf(*change, lcAppearance(), u"changeIcon:"_s + row.id);
        QObject::connect(change, &QPushButton::clicked, box, [p, a = &actions, box] {
            // The picker opens one turn of the event loop later, when the button's click has been
            // fully delivered, so a picker that runs its own loop or leads to this row's deletion
            // does not do so inside the button's signal. With box as the context, the call is
            // dropped if the row is gone by then. The inner callback holds the page and not the
            // row's widgets, so it does not depend on the row still existing.
            QTimer::singleShot(0, box, [p, a] {
                a->pickIcon(false, [p](const QImage& chosen, const std::optional<QString>& emoji) {
                    p->setNotificationBadgeIcon(chosen, emoji);
                });
            });
        });
        line->addWidget(change);
    } else {
        QPushButton* change = linkButton(background ? u"Change Image"_s : u"Change Icon"_s, labels);
        change->setObjectName(u"changeIcon"_s);
        shell::notePaintsOf(*change, lcAppearance(), u"changeIcon:"_s + row.id);
        // The row is captured by value, because the parameter is a reference that need not outlive
        // this call.
        QObject::connect(change, &QPushButton::clicked, box, [p, a = &actions, row, background, box] {
            QTimer::singleShot(0, box, [p, a, row, background] {
                if (background) {
                    // An empty result means that nothing was picked, and the present image stays.
                    if (const auto picked
                        = a->pickBackgroundImage(row.themeKey == u"startMenuBackgroundImage"_s))
                        p->setBackgroundThemeImage(*row.themeKey, *picked);
                } else {
                    // This callback ignores the emoji argument and uses the image alone; the badge
                    // row above passes both on.
                    a->pickIcon(true, [p, row](const QImage& chosen, const std::optional<QString>&) {
                        p->applyPickedApplicationIcon(row, chosen);
                    });
                }
            });
        });
        line->addWidget(change);
    }
    // Background items have their remove button on the preview tile instead, so they are left out
    // here.
    if (!background && page.hasCustomIcon(row)) {
        QToolButton* remove = removeButton(labels);
        remove->setObjectName(u"removeIcon"_s);
        remove->setToolTip(u"Remove "_s + row.name);
        QObject::connect(remove, &QToolButton::clicked, box,
            [p, row, box] { QTimer::singleShot(0, box, [p, row] { p->confirmRemoveCustomIcon(row); }); });
        line->addWidget(remove);
    }
    QLabel* detail = textLabel(ApplicationWindowColorsPage::rowDetail(row), labels, true);
    detail->setObjectName(u"rowDetail"_s);
    line->addWidget(detail);
    line->addStretch(1);
    layout->addWidget(labels);

    // The options of the three theme items that have them.
    const auto toggle = [&](const QString& title, QStringView symbol, bool value, const QString& help,
                            const QString& accessibility, std::function<void(bool)> set) {
        auto* check = new QCheckBox(title, box);
        check->setObjectName(accessibility);
        check->setIcon(glyphIcon(symbol, *box));
        // The value is set before the signal is connected, so building the row does not write the
        // setting back to the model.
        check->setChecked(value);
        check->setToolTip(help);
        QObject::connect(check, &QCheckBox::toggled, box, std::move(set));
        layout->addWidget(check);
        return check;
    };
    AppModel* m = &model;
    if (key == u"taskbarBackgroundImage"_s) {
        toggle(u"Swap Layers"_s, u"square.3.layers.3d", model.swapHighlightAndAppColorLayers(),
            u"On: taskbar image above the base color. Off: base color above the taskbar image."_s,
            u"application-colors-swap-layers"_s,
            [m](bool on) { m->set(setting::swapHighlightAndAppColorLayers, on); });
        toggle(u"Use on Start Menu"_s, u"menubar.rectangle", model.useTaskbarImageOnStartMenu(), {},
            u"colors-use-on-start-menu"_s, [m](bool on) { m->set(setting::useTaskbarImageOnStartMenu, on); });
    } else if (key == u"startMenuBackgroundImage"_s) {
        toggle(u"Swap Layers"_s, u"square.3.layers.3d", model.startMenuSwapLayers(),
            u"On: Start Menu image above the menu surface. Off: menu surface above the image."_s,
            u"application-colors-start-menu-swap-layers"_s,
            [m](bool on) { m->set(setting::startMenuSwapLayers, on); });
    } else if (key == u"dezeIcon"_s) {
        toggle(u"Grayscale"_s, u"circle.lefthalf.filled", model.startImageGrayscale(),
            u"Show the Deze Start Menu icon in grayscale. Saved in icon packs."_s,
            u"application-colors-deze-grayscale"_s, [m](bool on) { m->set(setting::startImageGrayscale, on); });
    }
    layout->addStretch(1);
    layout->addSpacing(10);

    if (!key) {
        // A row without a colour name shows the cross and "None".
        QToolButton* color = swatchButton(row.colorName, !row.colorName, actions.untintedGlass(), box);
        // The colour picker is opened directly from the click, with the colour the row had when it
        // was made as its starting point.
        QObject::connect(color, &QToolButton::clicked, box, [p, a = &actions, row] {
            a->pickColor(
                row.colorName, [p, row](const QString& name) { p->pickApplicationColor(row, name); });
        });
        layout->addWidget(color);
        if (row.colorName) {
            QToolButton* clear = clearButton(box);
            QObject::connect(clear, &QToolButton::clicked, box, [p, row] { p->clearApplicationColor(row); });
            layout->addWidget(clear);
        } else {
            // Takes the place of the clear button: its 24 pixels and the 10 of spacing before it,
            // 34 together, so that swatches line up in rows with and without one.
            layout->addSpacing(24 + layout->spacing());
        }
    } else if (background) {
        const bool startMenu = key == u"startMenuBackgroundImage"_s;
        const bool custom = icons.customThemeIcons().contains(*key);
        auto* preview = new QWidget(box);
        preview->setObjectName(u"themeImagePreview"_s);
        const QSize tile = ThemeImageTile::tileSize(startMenu);
        // The preview is 12 wider and 6 higher than the tile, which leaves room for the remove
        // badge to stick out at the top right. The tile's button therefore starts 6 pixels down.
        preview->setFixedSize(tile + QSize(6 + 6, 6));
        QToolButton* choose = plainButton(preview);
        choose->setObjectName(u"chooseThemeImage"_s);
        choose->setAccessibleName(row.name + u" preview"_s);
        choose->setGeometry(QRect(QPoint(0, 6), tile));
        // Without a custom image the tile gets none and shows its prompt to select one. The button
        // owns the tile, and both have the same size.
        new ThemeImageTile(custom ? icons.themeIconImage(*key) : std::nullopt, startMenu, choose);
        // The key is copied out of its optional here, so the slot needs no check of its own.
        QObject::connect(choose, &QToolButton::clicked, box, [p, a = &actions, key = *key, startMenu, box] {
            QTimer::singleShot(0, box, [p, a, key, startMenu] {
                if (const auto picked = a->pickBackgroundImage(startMenu))
                    p->setBackgroundThemeImage(key, *picked);
            });
        });
        if (custom) {
            QToolButton* remove = removeButton(preview);
            remove->setObjectName(u"removeThemeImage"_s);
            remove->setToolTip(u"Remove "_s + row.name);
            // The sum comes to the tile's width minus 6, so the 18-pixel badge overlaps the tile
            // by 6 and ends exactly at the preview's right edge, the tile's width plus 12.
            remove->move(tile.width() - 18 / 2 + 6 - 3, 0);
            QObject::connect(remove, &QToolButton::clicked, box,
                [p, row, box] { QTimer::singleShot(0, box, [p, row] { p->confirmRemoveCustomIcon(row); }); });
        }
        layout->addWidget(preview);
        if (followsTaskbar) {
            preview->setEnabled(false);
            setOpacity(preview, dimmed);
        }
    }
    // Labels and preview are disabled one by one and not through the whole box, so the Swap Layers
    // check box between them stays usable. The remove badge is a child of the preview and is
    // disabled with it.
    if (followsTaskbar) {
        labels->setEnabled(false);
        setOpacity(labels, dimmed);
    }
    return box;
}

// --- workspace rows ---

QWidget* makeWorkspaceColorRow(const WorkspaceRow& row, const std::optional<QString>& colorName,
    ApplicationWindowColorsPage& page, ColorsPageRowActions& actions, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(u"workspaceRow:"_s + row.id);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(iconLabel(row.icon, box));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(textLabel(row.name, box));
    texts->addWidget(textLabel(row.detail, box, true));
    layout->addLayout(texts);
    layout->addStretch(1);
    layout->addSpacing(10);
    ApplicationWindowColorsPage* p = &page;
    QToolButton* color = swatchButton(colorName, !colorName, actions.untintedGlass(), box);
    // The picker starts from the row's temporary colour when it has one, otherwise from the colour
    // passed in. The swatch shows the passed colour in both cases.
    const std::optional<QString> initial = row.temporaryColorName ? row.temporaryColorName : colorName;
    QObject::connect(color, &QToolButton::clicked, box, [p, a = &actions, row, initial] {
        a->pickColor(initial, [p, row](const QString& name) { p->pickWorkspaceColor(row, name); });
    });
    layout->addWidget(color);
    // The page decides whether there is something to clear; the colour name alone does not, unlike
    // in the application rows.
    if (page.showsWorkspaceClear(row)) {
        QToolButton* clear = clearButton(box);
        QObject::connect(clear, &QToolButton::clicked, box, [p, row] { p->clearWorkspaceColor(row); });
        layout->addWidget(clear);
    } else {
        // The same 34 pixels as a clear button with its spacing, to keep the swatches in line.
        layout->addSpacing(24 + layout->spacing());
    }
    return box;
}

// --- launch entry rows ---

QWidget* makeLaunchEntryRow(const LaunchEntryRow& entry, ApplicationWindowColorsPage& page,
    ColorsPageRowActions& actions, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(u"launchEntryRow:"_s + entry.id);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // The icon is loaded here, while the row is made, so the cost of loading falls on building the
    // row. An entry without a loader gets an empty label of the same size.
    layout->addWidget(iconLabel(entry.iconLoader ? entry.iconLoader() : QImage(), box));
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    line->addWidget(textLabel(entry.name, box));
    ApplicationWindowColorsPage* p = &page;
    QPushButton* change = linkButton(u"Change Icon"_s, box);
    change->setObjectName(u"changeIcon"_s);
    shell::notePaintsOf(*change, lcAppearance(), u"changeIcon:ql-local:"_s + entry.id);
    // The entry is copied into the slot and again into the picker's callback, so the chosen image
    // goes to the right entry even if the row has been replaced meanwhile. The delay by one turn
    // works as in the application rows.
    QObject::connect(change, &QPushButton::clicked, box, [p, a = &actions, entry, box] {
        QTimer::singleShot(0, box, [p, a, entry] {
            a->pickIcon(true, [p, entry](const QImage& image, const std::optional<QString>&) {
                p->changeLaunchEntryIcon(entry, image);
            });
        });
    });
    line->addWidget(change);
    if (page.hasLaunchEntryIcon(entry)) {
        QToolButton* remove = removeButton(box);
        remove->setObjectName(u"removeIcon"_s);
        // The confirmation also waits for the next turn, outside the button's own signal, and is
        // dropped if the row is deleted before that.
        QObject::connect(remove, &QToolButton::clicked, box,
            [p, entry, box] { QTimer::singleShot(0, box, [p, entry] { p->confirmRemoveLaunchEntryIcon(entry); }); });
        line->addWidget(remove);
    }
    QLabel* detail = textLabel(ApplicationWindowColorsPage::launchEntryDetail(entry), box, true);
    detail->setObjectName(u"rowDetail"_s);
    line->addWidget(detail);
    layout->addLayout(line);
    layout->addStretch(1);
    layout->addSpacing(10);
    return box;
}

// --- highlight editors ---

QString HighlightEditor::title(DezeTaskbarHighlight kind)
{
    // A kind other than active counts as inactive.
    return kind == DezeTaskbarHighlight::active ? u"Active Highlight"_s : u"Inactive Highlight"_s;
}

// Edits the colour and transparency of one highlight and writes straight to the model without
// going through the page. The colour name is taken at construction and is both the swatch's colour
// and the picker's starting point; refresh updates just the slider and the percentage.
HighlightEditor::HighlightEditor(DezeTaskbarHighlight kind, const QString& colorName, AppModel& model,
    ColorsPageRowActions& actions, QWidget* parent)
    : QWidget(parent), kind_(kind), model_(model)
{
    const QString name = title(kind);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* symbol = new QLabel(this);
    symbol->setPixmap(glyphIcon(u"square.stack.3d.up.fill", *this, {}, 16).pixmap(24, 24));
    layout->addWidget(symbol);
    auto* column = new QVBoxLayout;
    column->setSpacing(3);
    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(textLabel(name, this));
    QPushButton* defaults = linkButton(u"Defaults"_s, this);
    defaults->setObjectName(u"highlightDefaults"_s);
    defaults->setAccessibleName(u"Restore "_s + name + u" defaults"_s);
    AppModel* m = &model;
    connect(defaults, &QPushButton::clicked, this, [m, kind] { restoreHighlightDefaults(*m, kind); });
    top->addWidget(defaults);
    top->addStretch(1);
    column->addLayout(top);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    bottom->addWidget(textLabel(u"Transparency"_s, this, true));
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(u"highlightTransparency"_s);
    slider_->setRange(0, 200); // steps of 0.005
    slider_->setAccessibleName(name + u" transparency"_s);
    // The slider shows transparency, while the model is read as opacity; refresh turns one into
    // the other.
    slider_->setMinimumWidth(180);
    // A slider value of 50 is passed on as a transparency of 0.25. Since refresh blocks the
    // slider's signals, this slot runs for changes made by the user and not for values coming from
    // the model.
    connect(slider_, &QSlider::valueChanged, this,
        [m, kind](int value) { setHighlightTransparency(*m, value / 200.0, kind); });
    bottom->addWidget(slider_);
    percent_ = textLabel({}, this, true);
    percent_->setObjectName(u"highlightPercent"_s);
    percent_->setFixedWidth(42);
    percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bottom->addWidget(percent_);
    column->addLayout(bottom);
    layout->addLayout(column);
    layout->addStretch(1);
    layout->addSpacing(10);
    // The none flag stays false, so a highlight without a colour name shows the palette's base
    // colour and no cross.
    QToolButton* color = swatchButton(colorName, false, actions.untintedGlass(), this);
    color->setAccessibleName(name + u" color"_s);
    connect(color, &QToolButton::clicked, this, [m, kind, colorName, a = &actions] {
        a->pickColor(colorName, [m, kind](const QString& picked) { setHighlightColor(*m, picked, kind); });
    });
    layout->addWidget(color);
    QToolButton* clear = clearButton(this);
    clear->setObjectName(u"highlightRestore"_s);
    clear->setToolTip(u"Restore this highlight's default color and transparency."_s);
    connect(clear, &QToolButton::clicked, this, [m, kind] { restoreHighlightDefaults(*m, kind); });
    layout->addWidget(clear);
    // Both opacities are watched whichever kind is edited; refresh reads just its own, so a change
    // to the other one has no visible effect.
    model.onChanges(
        { setting::activeHighlightOpacity, setting::inactiveHighlightOpacity }, this, [this] { refresh(); });
    // Fills slider and percentage for the first time, as the subscription covers later changes.
    refresh();
}

void HighlightEditor::refresh()
{
    // An opacity of 0.7 is a transparency of 0.3, which puts the slider at 60 of 200.
    const double transparency = 1 - highlightOpacity(model_, kind_);
    // During a drag the user's hand sets the slider and the model follows, so just the percentage
    // is updated.
    if (!slider_->isSliderDown()) {
        // Unblocked, the slider would write its rounded position back to the model: a transparency
        // of 0.3333 lands on step 67 and would be stored as 0.335.
        const QSignalBlocker quiet(slider_);
        slider_->setValue(int(std::lround(transparency * 200)));
    }
    percent_->setText(QString::number(ApplicationWindowColorsPage::percent(transparency)) + u"%"_s);
}

// --- the transparency rows and the note ---

TransparencyRows::TransparencyRows(
    AppModel& model, ApplicationWindowColorsPage& page, std::function<void()> openSettings, QWidget* parent)
    : QWidget(parent), model_(model), page_(page)
{
    // Five slider rows, then a divider and the note with its link to the settings. The sliders
    // write to the model, the model announces the change, and refresh shows the result in the
    // rows.
    setObjectName(u"transparencyRows"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    tab_ = makeRow(u"Custom Tab Color Transparency"_s, u"drop.halffull"_s);
    taskbarImage_ = makeRow(u"Taskbar Image Transparency"_s, u"photo.on.rectangle"_s);
    menuImage_ = makeRow(u"Menu Image Transparency"_s, u"photo"_s);
    menuImage_.widget->setObjectName(u"colors-menu-image-transparency"_s);
    menuImage_.slider->setAccessibleName(u"Menu Image Transparency"_s);
    taskbar_ = makeRow(u"Taskbar Transparency"_s, u"dock.rectangle"_s);
    menus_ = makeRow(u"Menu Transparency"_s, u"list.bullet.rectangle"_s);
    for (const Row* row : { &tab_, &taskbarImage_, &menuImage_, &taskbar_, &menus_ })
        layout->addWidget(row->widget);

    AppModel* m = &model;
    // The sliders run from 0 to 100 in transparency. The tab setting holds an opacity, so 30 is
    // stored as 0.7; the two image settings below hold a transparency, so there 30 is stored as
    // 0.3.
    connect(tab_.slider, &QSlider::valueChanged, this,
        [m](int v) { m->set(setting::tabColorOpacity, 1 - v / 100.0); });
    connect(taskbarImage_.slider, &QSlider::valueChanged, this,
        [m](int v) { m->set(setting::taskbarImageTransparency, v / 100.0); });
    connect(menuImage_.slider, &QSlider::valueChanged, this,
        [m](int v) { m->set(setting::menuImageTransparency, v / 100.0); });
    // Glass is checked when the slider moves and not when it is connected, so the same slider
    // writes the glass strength or the plain opacity depending on the current mode. refresh has to
    // read the same pair, or the slider would show one setting and change another.
    connect(taskbar_.slider, &QSlider::valueChanged, this, [m](int v) {
        if (m->glassEffectEnabled())
            m->set(setting::glassEffectStrength, 1 - v / 100.0);
        else
            m->set(setting::barOpacity, 1 - v / 100.0);
    });
    connect(menus_.slider, &QSlider::valueChanged, this, [m](int v) {
        if (m->glassEffectEnabled())
            m->set(setting::menuGlassEffectStrength, 1 - v / 100.0);
        else
            m->set(setting::menuOpacity, 1 - v / 100.0);
    });

    auto* divider = shell::sunkenLine(this);
    layout->addWidget(divider);
    auto* note = new QWidget(this);
    note->setObjectName(u"themeNote"_s);
    auto* noteLayout = new QHBoxLayout(note);
    noteLayout->setContentsMargins(0, 0, 0, 0);
    noteLayout->setSpacing(12);
    QLabel* specific = textLabel(u"Deze Theme Specific"_s, note);
    QFont bold = specific->font();
    bold.setBold(true);
    specific->setFont(bold);
    noteLayout->addWidget(specific);
    QLabel* important
        = textLabel(u"*Important: Set taskbar and start menu transparency / glass values in settings"_s, note);
    important->setForegroundRole(QPalette::PlaceholderText);
    noteLayout->addWidget(important);
    auto* here = new QPushButton(u"[Here]"_s, note);
    here->setObjectName(u"openTransparencySettings"_s);
    here->setFlat(true);
    here->setCursor(Qt::PointingHandCursor);
    here->setToolTip(u"Open Settings at the Transparency table"_s);
    QPalette link = here->palette();
    link.setColor(QPalette::ButtonText, link.color(QPalette::Link));
    here->setPalette(link);
    here->setStyleSheet(u"QPushButton { border: none; padding: 0 2px; }"_s);
    connect(here, &QPushButton::clicked, this, [openSettings = std::move(openSettings)] {
        // Calling an empty std::function throws, so without a handler the click does nothing.
        if (openSettings)
            openSettings();
    });
    noteLayout->addWidget(here);
    noteLayout->addStretch(1);
    layout->addWidget(note);

    // The image rows follow the custom icons, which are announced without an id.
    model.onChanges(ModelReads { setting::glassEffectEnabled, setting::tabColorOpacity,
                        setting::taskbarImageTransparency, setting::menuImageTransparency,
                        setting::glassEffectStrength, setting::barOpacity, setting::menuGlassEffectStrength,
                        setting::menuOpacity, setting::useTaskbarImageOnStartMenu, setting::taskbarLocation },
        this, [this] { refresh(); });
    // Sets the first values, titles and enabled states; until here the rows have just their names
    // and sliders at 0.
    refresh();
}

// Makes one row of label, slider and value, and returns pointers to the parts that show changes
// later. The widgets belong to their Qt parents, so a Row can be copied or dropped freely. The
// caller still has to put the widget in a layout and connect the slider.
TransparencyRows::Row TransparencyRows::makeRow(const QString& name, const QString& symbol)
{
    Row row;
    row.widget = new QWidget(this);
    auto* layout = new QHBoxLayout(row.widget);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(10);
    auto* label = new QWidget(row.widget);
    // A fixed width for the labels, like the one for the values, makes the sliders of the rows
    // start and end at the same places.
    label->setFixedWidth(250);
    auto* labelLayout = new QHBoxLayout(label);
    labelLayout->setContentsMargins(0, 0, 0, 0);
    labelLayout->setSpacing(4);
    auto* icon = new QLabel(label);
    icon->setPixmap(glyphIcon(symbol, *this, {}, 13).pixmap(16, 16));
    labelLayout->addWidget(icon);
    row.title = textLabel(name, label);
    QFont bold = row.title->font();
    bold.setBold(true);
    row.title->setFont(bold);
    labelLayout->addWidget(row.title, 1);
    layout->addWidget(label);
    row.slider = new QSlider(Qt::Horizontal, row.widget);
    row.slider->setRange(0, 100);
    row.slider->setAccessibleName(name);
    layout->addWidget(row.slider, 1);
    row.value = textLabel({}, row.widget);
    row.value->setFixedWidth(42);
    row.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(row.value);
    return row;
}

// Takes a transparency from 0 to 1 and brings title, slider, percentage and enabled state up to
// date. An empty title keeps the present one, so the rows whose name is fixed leave it out.
void TransparencyRows::show(const Row& row, double value, bool enabled, const QString& title)
{
    if (!title.isEmpty() && row.title->text() != title) {
        row.title->setText(title);
        row.slider->setAccessibleName(title);
    }
    // As in the highlight editor, a slider being dragged is left where it is, and the blocked
    // signals keep the rounded value from going back to the model: 0.333 lands on 33 and would be
    // stored as 0.33.
    if (!row.slider->isSliderDown()) {
        const QSignalBlocker quiet(row.slider);
        row.slider->setValue(int(std::lround(value * 100)));
    }
    row.value->setText(QString::number(ApplicationWindowColorsPage::percent(value)) + u"%"_s);
    // Acts on a change alone, so repeated refreshes do not make a new opacity effect for a row
    // that stays disabled. A new row starts enabled, so its first pass does nothing here unless it
    // has to be dimmed.
    if (row.widget->isEnabled() != enabled) {
        row.widget->setEnabled(enabled);
        setOpacity(row.widget, enabled ? 1.0 : dimmed);
    }
}

// Reads the whole state again whichever setting changed. Opacities and glass strengths are turned
// into transparencies on the way, and the page decides whether the two image rows can be used.
void TransparencyRows::refresh()
{
    const bool glass = model_.glassEffectEnabled();
    show(tab_, 1 - model_.tabColorOpacity(), true);
    show(taskbarImage_, model_.taskbarImageTransparency(), page_.taskbarImageRowEnabled());
    show(menuImage_, model_.menuImageTransparency(), page_.menuImageRowEnabled());
    // With glass on, a strength of 0.8 puts the slider at 20 under the title "Taskbar Glass"; with
    // glass off, the bar's opacity is shown under the plain title. Value and title have to switch
    // together, here and in the menu row below.
    show(taskbar_, glass ? 1 - model_.glassEffectStrength() : 1 - model_.barOpacity(), true,
        glass ? u"Taskbar Glass"_s : u"Taskbar Transparency"_s);
    show(menus_, glass ? 1 - model_.menuGlassEffectStrength() : 1 - model_.menuOpacity(), true,
        glass ? u"Menu Glass"_s : u"Menu Transparency"_s);
}

} // namespace deze::appearance
