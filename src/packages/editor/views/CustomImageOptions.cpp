/*
 * Shows the image of the selected entry or slot and turns clicks, drops, buttons and check boxes
 * into changes of the document. The results come back through four document signals, which lead to
 * `rebuild`; it reads the selection again and refreshes the texts, the picture and the boxes.
 * Choosing runs from the drop area or the button through `choose` to `chooseIconForSelection`,
 * after the click has been handled. The drop area takes its hover look from the shared
 * `EditorViewState`.
 */
#include "packages/editor/views/CustomImageOptions.h"

#include "appearance/Glyphs.h"
#include "appearance/IconImages.h"
#include "appearance/views/NotificationBadgeIconPicker.h"
#include "packages/editor/DezePackageDocument.h"
#include "packages/editor/EditorViewRules.h"
#include "packages/editor/EditorViewState.h"
#include "packages/editor/views/EditorDrops.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace deze::packages {

using namespace Qt::StringLiterals;

namespace {

// The system grey the icon-source menu tints glyphs and text with.
const QColor systemGray(0x8e, 0x8e, 0x93);

// Replaces the alpha of the palette's text colour, so the shade follows a light or dark palette:
// 0.06 gives a faint fill, 0.6 muted text.
QColor secondary(const QWidget& widget, double alpha)
{
    QColor color = widget.palette().color(QPalette::WindowText);
    color.setAlphaF(float(alpha));
    return color;
}

// A font set in pixels reports a point size of -1 and keeps its size; just the weight changes.
// Otherwise the delta applies with a floor of 6 points: 9 with -2 gives 7, but 7 with -2 stops at
// 6.
QFont sized(QFont font, double delta, bool bold)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(std::max(6.0, font.pointSizeF() + delta));
    font.setBold(bold);
    return font;
}

// The dashed, rounded area that takes a click anywhere on it.
class ImageDropArea final : public QWidget {
public:
    ImageDropArea(EditorViewState& state, std::function<void()> clicked)
        : state_(state)
        , clicked_(std::move(clicked))
    {
        setFixedHeight(CustomImageOptions::dropAreaHeight);
        setCursor(Qt::PointingHandCursor);
        connect(&state_, &EditorViewState::iconDropHoverChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double line = 1.5;
        // A pen is centred on its path, so the frame moves in by half the line, 0.75 a side. An
        // area 218 high gets a path 216.5 high, and the stroke is not cut off at the edges.
        const QRectF frame = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
        QPainterPath path;
        path.addRoundedRect(frame, 14, 14);
        const bool hover = state_.iconDropHover();
        QColor accent = palette().color(QPalette::Highlight);
        QColor fill = accent;
        fill.setAlphaF(0.14F);
        painter.fillPath(path, hover ? fill : secondary(*this, 0.06));
        QPen pen(hover ? accent : secondary(*this, 0.6), line);
        // Qt counts dashes in pen widths, hence the division: 6 / 1.5 = 4 widths draws a dash of 6
        // and a gap of 4.
        pen.setDashPattern({ 6 / line, 4 / line });
        painter.setPen(pen);
        painter.drawPath(path);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The release comes to the pressed widget even when the pointer has left it, so the
        // `rect()` test lets the user drag off to cancel.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && clicked_)
            clicked_();
    }

private:
    EditorViewState& state_;
    std::function<void()> clicked_;
};

} // namespace

void chooseIconForSelection(DezePackageDocument& document, appearance::DezeNotificationBadgeIconPicker& picker)
{
    if (document.isImageSlotSelected()) {
        document.chooseCustomImage();
        return;
    }
    // The badge slot passes no colour to the menu; the other selections that get this far pass the
    // grey.
    const bool badge = document.selectedThemeSlotKey() == u"notificationBadgeIcon"_s;
    picker.notificationBadgeIconMenu(
        [doc = QPointer<DezePackageDocument>(&document)](const QImage& image) {
            // The image can arrive after the editor has closed. The `QPointer` catches a deleted
            // document, `isDisposed` one that is finished but still held by a shared pointer.
            if (DezePackageDocument* live = doc.data(); live != nullptr && !live->isDisposed())
                live->setCustomImage(image);
        },
        badge ? std::nullopt : std::optional<QColor>(systemGray));
}

CustomImageOptions::CustomImageOptions(Inputs inputs, QWidget* parent)
    : QWidget(parent)
    , inputs_(inputs)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    title_ = new QLabel(this);
    title_->setFont(sized(font(), 0, true));
    column->addWidget(title_);

    // Made without a parent; `addWidget` below gives it to this widget.
    dropArea_ = new ImageDropArea(inputs_.state, [this] { choose(); });
    auto* inside = new QVBoxLayout(dropArea_);
    inside->setSpacing(8);
    inside->addStretch();
    preview_ = new QLabel(dropArea_);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setMinimumSize(previewSide, previewSide);
    status_ = new QLabel(dropArea_);
    hint_ = new QLabel(dropArea_);
    for (QLabel* label : { status_, hint_ }) {
        label->setFont(sized(font(), -2, false));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, secondary(*this, 0.6));
        label->setPalette(palette);
        label->setAlignment(Qt::AlignCenter);
    }
    // Clicks on the labels go to the drop area beneath them, so its whole surface acts as one
    // button.
    for (QLabel* label : { preview_, status_, hint_ }) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        inside->addWidget(label);
    }
    inside->addStretch();
    column->addWidget(dropArea_);
    // The handler keeps a plain pointer, so the document must outlive this widget, as must the
    // other references in `inputs_`.
    dropTarget_ = new EditorDropTarget(*dropArea_, inputs_.state, EditorDropHover::icon, inputs_.draggedFiles,
        [doc = &inputs_.document](const QStringList& files) { return handleIconDrop(*doc, files); });

    auto* buttons = new QHBoxLayout;
    choose_ = new QPushButton(this);
    remove_ = new QPushButton(this);
    choose_->setIcon(appearance::DezeNotificationBadgeIconPicker::symbolMenuIcon(u"photo"_s, *choose_));
    remove_->setIcon(appearance::DezeNotificationBadgeIconPicker::symbolMenuIcon(u"trash"_s, *remove_));
    // The destructive role's red.
    remove_->setStyleSheet(u"color: #d70015;"_s);
    connect(choose_, &QPushButton::clicked, this, [this] { choose(); });
    connect(remove_, &QPushButton::clicked, this, [this] { inputs_.document.removeCustomImage(); });
    buttons->addWidget(choose_);
    buttons->addWidget(remove_);
    buttons->addStretch();
    column->addLayout(buttons);

    options_ = new QWidget(this);
    auto* optionsRow = new QHBoxLayout(options_);
    optionsRow->setContentsMargins(0, 0, 0, 0);
    optionsRow->setSpacing(16);
    column->addWidget(options_);

    DezePackageDocument& doc = inputs_.document;
    // The loop's list needs one element type, so the signals in it must share a signature; one
    // with other arguments needs its own `connect`.
    for (auto signal : { &DezePackageDocument::selectedNameChanged, &DezePackageDocument::applicationsChanged,
             &DezePackageDocument::themeIconsChanged, &DezePackageDocument::rawMetadataChanged })
        connect(&doc, signal, this, &CustomImageOptions::rebuild);
    // The signals tell of later changes only, so the present selection is read here, once all the
    // widgets exist.
    rebuild();
}

// The queued call is dropped if this widget is destroyed first, and it acts on the selection as it
// stands when it runs, not as it was at the click.
void CustomImageOptions::choose()
{
    // After the click has been handled: the chooser and the menu are modal.
    QMetaObject::invokeMethod(
        this, [this] { chooseIconForSelection(inputs_.document, inputs_.iconPicker); }, Qt::QueuedConnection);
}

void CustomImageOptions::rebuild()
{
    DezePackageDocument& doc = inputs_.document;
    const QString selected = doc.selectedName().value_or(QString());
    const bool picture = doc.isImageSlotSelected();
    // `selected` is empty both for no selection and for an empty name, so `selectedName()` is
    // tested again before the document is asked about an image.
    const bool has = doc.selectedName() && doc.hasImage(selected);

    title_->setText(picture ? selected : u"Custom Replacement Icon"_s);
    const auto image = doc.selectedName() ? themeSlotListImage(selected, doc, inputs_.themeImages) : std::nullopt;
    if (image && !image->isNull()) {
        preview_->setPixmap(
            appearance::fittedPixmap(*image, QSize(previewSide, previewSide), devicePixelRatioF()));
        preview_->setAccessibleName(has ? u"Custom icon"_s : u"Installed app icon preview only"_s);
    } else {
        preview_->setPixmap(QPixmap::fromImage(appearance::Glyphs::image(u"square.grid.2x2"_s, 52,
            appearance::GlyphWeight::Regular, secondary(*this, 0.5), devicePixelRatioF())));
        preview_->setAccessibleName(QString());
    }
    // `has` goes first: a packaged image is named as such even though `image` may be set too, and
    // a picture without one is marked as a mere preview.
    status_->setText(has ? u"Custom replacement in package"_s
            : image        ? u"Default image — preview only; not exported"_s
                           : u"No image assigned"_s);
    hint_->setText(picture ? u"Drop your artwork or click to choose"_s : u"Drop your replacement image or click to choose"_s);
    choose_->setText(picture ? u"Choose Image"_s : u"Change Icon…"_s);
    remove_->setText(picture ? u"Remove Image"_s : u"Remove Icon"_s);

    // The boxes are made again only for another slot: a box's own change comes back here.
    const QString slot = doc.selectedThemeSlotKey().value_or(QString());
    const QList<ThemeImageOption> options = themeImageOptions(slot);
    // The slot the boxes were made for is kept in a dynamic property. Before the first build it is
    // unset and reads as an empty string, the same as no slot, so the counts are compared as well.
    if (options_->property("slot").toString() != slot || boxes_.size() != options.size()) {
        QLayout* row = options_->layout();
        while (QLayoutItem* item = row->takeAt(0)) {
            // `takeAt` hands over the item but not its widget, which still belongs to `options_`.
            // The closing stretch is an item without a widget.
            if (QWidget* old = item->widget()) {
                // This can run inside the `toggled` signal of one of these boxes, so deletion
                // waits for the event loop; hiding keeps the old boxes from showing beside the new
                // ones.
                old->hide();
                old->deleteLater();
            }
            delete item;
        }
        boxes_.clear();
        for (const ThemeImageOption& option : options) {
            auto* box = new QCheckBox(option.title, options_);
            if (!option.symbol.isEmpty())
                box->setIcon(appearance::DezeNotificationBadgeIconPicker::symbolMenuIcon(option.symbol, *box));
            // The key is copied because `options` ends with this call while the box lives on.
            connect(box, &QCheckBox::toggled, this, [doc = &inputs_.document, key = option.key](bool on) {
                doc->setColorAppearanceFlag(key, on);
            });
            row->addWidget(box);
            boxes_.append(box);
        }
        // `addStretch` is not part of `QLayout`; the cast holds because the constructor gave
        // `options_` a `QHBoxLayout`.
        static_cast<QHBoxLayout*>(row)->addStretch();
        options_->setProperty("slot", slot);
    }
    const QList<QCheckBox*>& boxes = boxes_;
    for (qsizetype i = 0; i < boxes.size() && i < options.size(); ++i) {
        // Without the blocker, `setChecked` would emit `toggled`, write a mere default into the
        // document as if the user had picked it, and could lead back into `rebuild`.
        const QSignalBlocker quiet(boxes[i]);
        boxes[i]->setChecked(doc.colorAppearanceFlag(options[i].key, options[i].defaultValue));
    }
    options_->setVisible(!options.isEmpty());
}

} // namespace deze::packages
