/*
 * Lays out the preset title line and a row of tiles that lead to the chooser, the icons page, the
 * colour picker, export, import and the packager. `tile()` puts a title, an optional caption and a
 * tap mark around a control, `imageButton()` makes the plain picture buttons, and `later()` hands
 * an action to the scheduler rather than running it inside the click. The preview and the Start
 * button's image are drawn at construction, on each show, and on setting changes while the block
 * is visible. A hidden block skips those changes and catches up in `showEvent()`.
 */
#include "settings/views/PresetsBlock.h"

#include "appearance/Glyphs.h"
#include "appearance/KeptImagePainter.h"
#include "appearance/views/DezeTapGlyph.h"
#include "appearance/views/HelpButton.h"
#include "model/AppModel.h"
#include "platform/Scheduler.h"
#include "settings/SettingsTabActions.h"
#include "settings/presets/SettingsLines.h"
#include "shell/Requests.h"
#include "shell/views/SettingsSearchRow.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// The square that takes the click, and the picture centred in it: (84 - 72) / 2 leaves 6 on each
// side.
constexpr int tileSide = 84;
constexpr int imageSide = 72;

// The widget's own text colour at 55% opacity, so it follows the palette in force at the time of
// the call.
QColor secondaryColor(const QWidget& widget)
{
    QColor color = widget.palette().color(QPalette::WindowText);
    color.setAlphaF(0.55);
    return color;
}

// The fixed height gives titles and captions the same line height in every tile, which keeps the
// controls under them level across the row.
QLabel* smallText(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSizeF(9);
    label->setFont(font);
    label->setFixedHeight(14);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, secondaryColor(*label));
    label->setPalette(palette);
    return label;
}

// Renders a bundled SVG into a square pixmap. `side` is in logical units, so 72 at a ratio of 2
// gives 144 x 144 pixels. If the asset can't be read, nothing is drawn and the pixmap stays
// transparent.
QPixmap assetPixmap(const QString& name, int side, int clipRadius, double ratio)
{
    QImage image(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Set before the painter opens, so that the drawing below can use logical coordinates from 0
    // to `side` at any ratio.
    image.setDevicePixelRatio(ratio);
    appearance::KeptImagePainter kept(image);
    QPainter& painter = kept.painter();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A radius of 0 means no clipping, which leaves the corners of the picture as they are.
    if (clipRadius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(0, 0, side, side), clipRadius, clipRadius);
        painter.setClipPath(clip);
    }
    QImageReader reader(u":/deze/settings/"_s + name + u".svg"_s);
    // Asks the reader for the final pixel size, so the vector image is rasterised sharply instead
    // of being scaled up afterwards.
    reader.setScaledSize(QSize(side, side) * ratio);
    painter.drawImage(QRectF(0, 0, side, side), reader.read());
    painter.end();
    return QPixmap::fromImage(image);
}

// The swatch of the interface base colour.
class ColorSwatch final : public QWidget {
public:
    ColorSwatch(AppModel& model, QWidget* parent) : QWidget(parent), model_(model)
    {
        setFixedSize(68, 68);
        // Lets clicks fall through to the button that the swatch lies on.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        model.onChange(setting::interfaceBaseColor, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor border = secondaryColor(*this);
        border.setAlphaF(0.55);
        painter.setPen(QPen(border, 1));
        // A stored colour that `QColor` can't parse comes out invalid, and light grey is painted
        // instead.
        QColor fill(model_.interfaceBaseColor());
        painter.setBrush(fill.isValid() ? fill : QColor(0xD3, 0xD3, 0xD3));
        // The half-unit inset keeps the 1-wide outline inside the widget: its centre runs from 0.5
        // to 67.5 in a 68 square, so the stroke covers 0 to 68.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }

private:
    AppModel& model_;
};

} // namespace

// `preview_` reads `inputs_` because the parameter has been moved from by then. This depends on
// `inputs_` being declared before `preview_`, since members are initialised in declaration order.
PresetsBlock::PresetsBlock(Inputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), preview_(inputs_.tiles.previewRenderer())
{
    setObjectName(u"presetsBlock"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    titleRow->addWidget(new appearance::HelpButton(u"Taskbar Presets"_s, inputs_.requests, this));
    auto* title = new QLabel(u"Taskbar Presets"_s, this);
    QFont headline = title->font();
    headline.setBold(true);
    title->setFont(headline);
    titleRow->addWidget(title);
    lastUsed_ = new QLabel(this);
    lastUsed_->setObjectName(u"lastUsedPreset"_s);
    QFont caption = lastUsed_->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    lastUsed_->setFont(caption);
    QPalette secondary = lastUsed_->palette();
    secondary.setColor(QPalette::WindowText, secondaryColor(*lastUsed_));
    lastUsed_->setPalette(secondary);
    titleRow->addWidget(lastUsed_, 0);
    titleRow->addStretch(1);
    auto* stackGlyph = new QLabel(this);
    stackGlyph->setPixmap(QPixmap::fromImage(appearance::Glyphs::image(u"square.stack.3d.up",
        caption.pointSizeF(), appearance::GlyphWeight::Regular, secondaryColor(*this), devicePixelRatioF())));
    titleRow->addWidget(stackGlyph);
    auto* packagesNote = new QLabel(u"Build, Export, or Import Custom Icon Packages"_s, this);
    packagesNote->setFont(caption);
    packagesNote->setPalette(secondary);
    titleRow->addSpacing(-5);
    titleRow->addWidget(packagesNote);
    column->addLayout(titleRow);
    inputs_.model.onChange(setting::lastUsedTaskbarPreset, this, [this] { showLastUsed(); });
    showLastUsed();

    tileRow_ = new shell::SettingsSearchRow(u"search.presets"_s, nullptr, this);
    auto* tiles = new QHBoxLayout(tileRow_);
    tiles->setContentsMargins(0, 0, 0, 0);
    tiles->setSpacing(12);

    // The preset column: the current look and Apps & Icons above "Choose a Preset".
    auto* presetColumn = new QVBoxLayout;
    presetColumn->setSpacing(4);
    auto* presetTiles = new QHBoxLayout;
    presetTiles->setSpacing(28);
    // Assigned before `tile()` is called, because `tile()` compares its control with this pointer
    // to shift the tap mark.
    previewButton_ = new QPushButton(tileRow_);
    previewButton_->setObjectName(u"presetPreviewButton"_s);
    previewButton_->setFlat(true);
    previewButton_->setFixedSize(104, tileSide);
    previewButton_->setIconSize(QSize(104, 65));
    connect(previewButton_, &QPushButton::clicked, this,
        [this] { later([this] { inputs_.tiles.showPresetsChooser(false); }); });
    previewTile_ = tile(u"tile.preview"_s, u"Taskbar Presets"_s, previewButton_, {});
    // Replaces the width that `tile()` worked out, so the tile stays exactly as wide as its
    // button.
    previewTile_->setFixedWidth(104);
    presetTiles->addWidget(previewTile_, 0, Qt::AlignTop);
    auto* apps = imageButton(
        u"appsIconsButton"_s, u"ApplicationsSettingsIcon"_s, [this] { inputs_.tiles.openIconsPage(); },
        false);
    presetTiles->addWidget(tile(u"tile.appsIcons"_s, u"Apps & Icons"_s, apps, {}), 0, Qt::AlignTop);
    presetTiles->addStretch(1);
    presetColumn->addLayout(presetTiles);

    auto* choose = new QPushButton(tileRow_);
    choose->setObjectName(u"choosePreset"_s);
    choose->setToolTip(
        u"Quick Pick: applies the preset you pick at once. Preset Manager opens the presets window."_s);
    // The button has no text of its own: a layout inside it puts the label at the left and the
    // chevron at the right. Both labels ignore the mouse so that the button receives the click.
    auto* chooseRow = new QHBoxLayout(choose);
    chooseRow->setContentsMargins(10, 0, 10, 0);
    chooseRow->setSpacing(6);
    auto* chooseText = new QLabel(u"Choose a Preset"_s, choose);
    chooseText->setAttribute(Qt::WA_TransparentForMouseEvents);
    chooseRow->addWidget(chooseText);
    chooseRow->addStretch(1);
    auto* chevron = new QLabel(choose);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    chevron->setPixmap(QPixmap::fromImage(appearance::Glyphs::image(u"chevron.down", caption.pointSizeF(),
        appearance::GlyphWeight::Semibold, palette().color(QPalette::ButtonText), devicePixelRatioF())));
    chooseRow->addWidget(chevron);
    // The inner row's 198 plus its two side margins of 10, 218 in all.
    choose->setFixedWidth(198 + 20);
    choose->setMinimumHeight(24);
    connect(choose, &QPushButton::clicked, this,
        [this] { later([this] { inputs_.tiles.showPresetQuickPick(); }); });
    presetColumn->addWidget(choose, 0, Qt::AlignLeft);
    tiles->addLayout(presetColumn);

    // The base colour's swatch.
    auto* colorButton = new QPushButton(tileRow_);
    colorButton->setObjectName(u"systemColorButton"_s);
    colorButton->setFlat(true);
    colorButton->setFixedSize(tileSide, tileSide);
    auto* swatchCentre = new QHBoxLayout(colorButton);
    swatchCentre->setContentsMargins(0, 0, 0, 0);
    swatch_ = new ColorSwatch(inputs_.model, colorButton);
    swatchCentre->addWidget(swatch_, 0, Qt::AlignCenter);
    connect(colorButton, &QPushButton::clicked, this, [this] {
        later([this] {
            // The base colour is read when the deferred action runs, not at the click, so the
            // picker opens on the value current at that moment.
            AppModel& model = inputs_.model;
            // The callback captures the model and not the block, so a colour picked after the
            // block is gone can still be applied as long as the model lives.
            inputs_.tiles.pickColor(u"Custom:"_s + model.interfaceBaseColor(),
                [&model](const std::optional<QString>& name) { applyPickedBaseColor(model, name); });
        });
    });
    tiles->addWidget(
        tile(u"tile.systemColor"_s, u"System Color"_s, colorButton, u"Click Image"_s), 0, Qt::AlignTop);

    // The Start button's image leads to its setting.
    auto* iconButton = new QPushButton(tileRow_);
    // Kept as a member because `showEvent()` has to redraw this button's image later.
    iconButton_ = iconButton;
    iconButton->setObjectName(u"dezeIconButton"_s);
    iconButton->setFlat(true);
    iconButton->setFixedSize(tileSide, tileSide);
    iconButton->setIconSize(QSize(tileSide, tileSide));
    showStartButtonImage(*iconButton);
    connect(iconButton, &QPushButton::clicked, this,
        [this] { requestSettingsContextHighlight(inputs_.model, u"search.startIcon"_s); });
    tiles->addWidget(tile(u"tile.dezeIcon"_s, u"Deze Icon"_s, iconButton, u"Click Image"_s), 0, Qt::AlignTop);

    tiles->addSpacing(32);
    tiles->addStretch(1);

    auto* save = imageButton(
        u"savePackageButton"_s, u"PresetExport"_s,
        [this] {
            // The name as stored, untrimmed: the dialog shows what the user typed.
            inputs_.tiles.exportTaskbarPreset(inputs_.model.lastUsedTaskbarPreset());
        },
        true, 16);
    tiles->addWidget(
        tile(u"tile.savePackage"_s, u"Save This Package"_s, save, u"Click Image"_s), 0, Qt::AlignTop);

    // The import button lies over the image and takes its clicks and drops.
    auto* packsSquare = new QWidget(tileRow_);
    packsSquare->setObjectName(u"installPacksSquare"_s);
    packsSquare->setFixedSize(tileSide, tileSide);
    auto* packsImage = new QLabel(packsSquare);
    packsImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    packsImage->setPixmap(assetPixmap(u"IconPackImport"_s, imageSide, 0, devicePixelRatioF()));
    // Placed by hand at (6, 6) with a size of 72 x 72, as this square is given no layout here.
    packsImage->setGeometry((tileSide - imageSide) / 2, (tileSide - imageSide) / 2, imageSide, imageSide);
    // Comes after the label is created, because Qt stacks later children above earlier ones. If no
    // import button could be attached, the tile stays visible but disabled.
    if (!inputs_.tiles.attachImportButton(*packsSquare))
        packsSquare->setEnabled(false);
    tiles->addWidget(
        tile(u"tile.installPacks"_s, u"Install Packs"_s, packsSquare, u"Click or Drop"_s), 0, Qt::AlignTop);

    // An empty function stands for "not available", and `imageButton()` then disables the button.
    // Availability is asked once, while the block is being built.
    auto* packager = imageButton(u"packagerButton"_s, u"DezePackageEditorIcon"_s,
        inputs_.tiles.packageEditorAvailable() ? std::function<void()>(
            [this] { inputs_.requests.showSettingsTab(shell::LaunchListTab::packager); })
                                               : std::function<void()>(),
        false);
    QWidget* packagerTile = tile(u"tile.packager"_s, u".QPAK Packager"_s, packager, u"Click Image"_s);
    packagerTile->setAccessibleName(u"qpak-packager-column"_s);
    tiles->addWidget(packagerTile, 0, Qt::AlignTop);

    column->addWidget(tileRow_);
    // The thumbnail and the Start button's image follow the look (the cache draws only anew).
    // A picture of the whole look: any setting may change it.
    inputs_.model.onChanges(ModelReads::allSettings(), this, [this, iconButton] {
        // Any setting can trigger this, so nothing is drawn while the block is hidden;
        // `showEvent()` redraws both pictures when it appears.
        if (!isVisible())
            return;
        refreshPreview();
        showStartButtonImage(*iconButton);
    });
    refreshPreview();
}

// The title must be the first item in the stack, since its width is read back through `itemAt(0)`
// further down. The control is reparented into the tile, which then owns it.
QWidget* PresetsBlock::tile(
    const QString& objectName, const QString& title, QWidget* control, const QString& caption)
{
    auto* tile = new QWidget(tileRow_);
    tile->setObjectName(objectName);
    auto* stack = new QVBoxLayout(tile);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(smallText(title, tile), 0, Qt::AlignHCenter);
    control->setParent(tile);
    stack->addWidget(control, 0, Qt::AlignHCenter);
    if (!caption.isEmpty())
        stack->addWidget(smallText(caption, tile), 0, Qt::AlignHCenter);
    // A title longer than the square widens its tile rather than being cut.
    const int titleWidth = stack->itemAt(0)->widget()->sizeHint().width();
    // Needs the control's size to be fixed before the call. An 84-wide control under a title of 95
    // gives a tile of 95; with a title of 60 it stays at 84.
    tile->setFixedWidth(std::max({ tileSide, control->width(), titleWidth }));
    // Controls that aren't push buttons, such as the import square, get no tap mark.
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        // The preview's mark sits a little outside its corner.
        const QPoint offset = button == previewButton_ ? QPoint(6, -6) : QPoint();
        (new appearance::DezeTapGlyph(1.0, tile))->attach(*button, offset);
    }
    return tile;
}

// An empty `action` gives a disabled button with no connection. `deferred` sends the action
// through `later()`, while false runs it directly in the click handler. The picture is always
// rendered at a ratio of 2.
QWidget* PresetsBlock::imageButton(const QString& objectName, const QString& image,
    std::function<void()> action, bool deferred, int clipRadius)
{
    auto* button = new QPushButton(tileRow_);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setFixedSize(tileSide, tileSide);
    button->setIconSize(QSize(imageSide, imageSide));
    button->setIcon(QIcon(assetPixmap(image, imageSide, clipRadius, 2.0)));
    button->setEnabled(bool(action));
    if (action)
        connect(button, &QPushButton::clicked, this, [this, action, deferred] {
            if (deferred)
                later(action);
            else
                action();
        });
    return button;
}

// Posts the action with a `QPointer` to the block. If the block has been destroyed by the time the
// action's turn comes, the pointer is null and the action is dropped, so actions passed here may
// capture `this`.
void PresetsBlock::later(std::function<void()> action)
{
    if (!action)
        return;
    inputs_.scheduler.post([guard = QPointer(this), action = std::move(action)] {
        if (guard.data())
            action();
    });
}

void PresetsBlock::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Brings both pictures up to date with settings that changed while the block was hidden.
    refreshPreview();
    showStartButtonImage(*iconButton_);
}

void PresetsBlock::showStartButtonImage(QPushButton& button)
{
    // A null image clears the icon. Otherwise the picture is scaled to fit 168 x 168 pixels, twice
    // the tile's side, which leaves enough detail for high-density screens, and its proportions
    // are kept.
    const QImage image = inputs_.tiles.startButtonImage();
    button.setIcon(image.isNull() ? QIcon()
                                  : QIcon(QPixmap::fromImage(image.scaled(QSize(tileSide, tileSide) * 2,
                                      Qt::KeepAspectRatio, Qt::SmoothTransformation))));
}

// Fetches the installed profile anew on each call, because the display name is worked out from the
// stored preset name and that profile together.
void PresetsBlock::showLastUsed()
{
    const auto profile = inputs_.tiles.installedProfile();
    lastUsed_->setText(
        u"Last Used: "_s + lastUsedPresetDisplayName(inputs_.model.lastUsedTaskbarPreset(), profile));
}

QString PresetsBlock::lastUsedText() const
{
    return lastUsed_->text();
}

void PresetsBlock::refreshPreview()
{
    const QImage preview
        = preview_.preview(currentSettingsSummary(inputs_.model), inputs_.tiles.currentLookBackground());
    // Without a preview the whole tile disappears, title included, and the old icon is left in
    // place. A later call that gets an image shows the tile again.
    previewTile_->setVisible(!preview.isNull());
    if (preview.isNull())
        return;
    // 104 x 65 logical units at a ratio of 2, so 208 x 130 pixels; the drawing below uses the
    // logical units.
    QImage framed(QSize(104, 65) * 2, QImage::Format_ARGB32_Premultiplied);
    framed.fill(Qt::transparent);
    framed.setDevicePixelRatio(2.0);
    QPainter painter(&framed);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    const QRectF frame(0.5, 0.5, 103, 64);
    clip.addRoundedRect(frame, 5, 5);
    painter.setClipPath(clip);
    // Fits the preview inside the 103 x 64 frame without distortion and centres it. A 320 x 180
    // preview becomes about 103 x 58, drawn from x = 0.5 and y = 3.5, with the strips above and
    // below left transparent.
    const QSizeF fitted = QSizeF(preview.size()).scaled(frame.size(), Qt::KeepAspectRatio);
    painter.drawImage(
        QRectF(QPointF((104 - fitted.width()) / 2, (65 - fitted.height()) / 2), fitted), preview);
    // The clip follows the same path as the border, so leaving it on would cut away the outer half
    // of the line.
    painter.setClipping(false);
    QColor border = secondaryColor(*this);
    border.setAlphaF(0.35);
    painter.setPen(QPen(border, 1));
    painter.drawRoundedRect(frame, 5, 5);
    // The painter has to finish before the image it draws on is turned into a pixmap.
    painter.end();
    previewButton_->setIcon(QIcon(QPixmap::fromImage(framed)));
}

} // namespace deze::settings
