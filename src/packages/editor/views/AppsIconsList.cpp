/*
 * Shows the preview image, the theme's slots and the application entries as one list with header
 * rows between them, and ties the selected row to the document's selected name. rebuild() empties
 * and refills the list when the search, the applications or the theme icons change, storing texts,
 * image and colour in item roles from which the delegate paints. showSelection() then marks the
 * row that the document names, and runs alone when just the selection has changed. While either
 * works, rebuilding_ keeps the list's own selection signal from reaching the document. Search text
 * takes a round trip through the view's state, whose signal starts the rebuild.
 */
#include "packages/editor/views/AppsIconsList.h"

#include "packages/editor/views/EditorPaneParts.h"

#include "appearance/Glyphs.h"
#include "packages/PackagesLog.h"
#include "packages/editor/DezePackageDocument.h"
#include "packages/editor/EditorViewState.h"
#include "platform/Scheduler.h"
#include "platform/SystemInfo.h"
#include "shell/views/StatusPaintNote.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <map>

using namespace Qt::StringLiterals;

namespace deze::packages {

namespace {

// What a row stands for in the document's selection: the preview's name, a theme row's title or an
// application's key. It is also the row's display text.
constexpr int valueRole = Qt::UserRole;
constexpr int captionRole = Qt::UserRole + 1;
constexpr int imageRole = Qt::UserRole + 2;
constexpr int colorRole = Qt::UserRole + 3;
// Set on headers alone. Other rows lack it, and a missing value reads as false.
constexpr int headerRole = Qt::UserRole + 4;
constexpr int pictureSide = 23;

// One string in three uses: the row's title, its selection value and the name under which the
// document is asked for the preview picture.
const QString previewValue = u"Preview Image"_s;

QImage symbolImage(QStringView name, const QColor& ink)
{
    return appearance::Glyphs::image(name, 15, appearance::GlyphWeight::Regular, ink, 2.0);
}

// Draws a row: its picture in 23 × 23, the title over its caption, and for a coloured entry its
// tint and swatch.
class RowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Where each row was painted, in the packages' log: "editorRow:<selection value>".
    void notePaint(const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
        // With debug logging off nothing is looked up or stored, so painting stays cheap.
        if (!view || !lcPackages().isDebugEnabled())
            return;
        const QString value = index.data(valueRole).toString();
        // A row keeps one note across its paints, found by its value; the note is made at the
        // first paint that gets this far.
        auto note = notes_.find(value);
        if (note == notes_.end())
            note = notes_.emplace(value, shell::StatusPaintNote(lcPackages(), u"editorRow:"_s + value)).first;
        // The rectangle in the option is in the viewport's coordinates, not those of the view
        // around it.
        note->second.painted(*view->viewport(), option.rect);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.data(headerRole).toBool())
            return { option.rect.width(), option.fontMetrics.height() + 12 };
        // Room for the picture or for two lines of text, whichever is taller, and 10 pixels of
        // air. A font 16 high gives max(23, 34) + 10 = 44, one 10 high gives max(23, 22) + 10 =
        // 33.
        return { option.rect.width(), std::max(pictureSide, option.fontMetrics.height() * 2 + 2) + 10 };
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QPalette& palette = option.palette;
        QRect area = option.rect;
        if (index.data(headerRole).toBool()) {
            QFont font = option.font;
            font.setBold(true);
            font.setPointSizeF(font.pointSizeF() * 0.9);
            painter->setFont(font);
            painter->setPen(palette.color(QPalette::PlaceholderText));
            painter->drawText(area.adjusted(6, 4, -6, 0), Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
            // The early return needs its own restore, to match the save at the top.
            painter->restore();
            return;
        }
        notePaint(option, index);
        // An entry without a colour stores an invalid one, which leaves out both the tint and the
        // swatch.
        const QColor color = index.data(colorRole).value<QColor>();
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const QRectF body = QRectF(area).adjusted(2, 1, -2, -1);
        QPainterPath shape;
        shape.addRoundedRect(body, 7, 7);
        // The highlight takes the place of the tint, but the swatch is still drawn, so a selected
        // entry goes on showing its colour.
        if (selected)
            painter->fillPath(shape, palette.color(QPalette::Highlight));
        else if (color.isValid()) {
            QColor tint = color;
            tint.setAlphaF(0.3f);
            painter->fillPath(shape, tint);
        }
        const QRect inner = area.adjusted(5 + 2, 3, -5 - 2, -3);
        // Centred on the row: with the centre at y = 100 the top is 100 - 11 = 89, and 23 pixels
        // reach to 111.
        const QRect picture(inner.left(), inner.center().y() - pictureSide / 2, pictureSide, pictureSide);
        const QImage image = index.data(imageRole).value<QImage>();
        if (!image.isNull()) {
            // Fits the image into the square with its proportions kept, enlarging small ones: 46 ×
            // 23 becomes 23 × 11.5, and 10 × 10 becomes 23 × 23. What is left over is shared out
            // evenly by centring.
            const QSizeF fitted = QSizeF(image.size()).scaled(picture.size(), Qt::KeepAspectRatio);
            QRectF target(QPointF(), fitted);
            target.moveCenter(QRectF(picture).center());
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawImage(target, image);
        }
        int right = inner.right();
        if (color.isValid()) {
            const QRectF swatch(right - 24, inner.center().y() - 6.5, 24, 13);
            QPainterPath well;
            well.addRoundedRect(swatch, 4, 4);
            painter->fillPath(well, color);
            // The swatch's 24 pixels and a gap of 6, so that both texts elide before they reach
            // it.
            right -= 30;
        }
        const QColor text = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        // On the highlight the caption takes the title's colour, since the muted one is chosen for
        // the plain background.
        const QColor secondary = selected ? text : palette.color(QPalette::PlaceholderText);
        const int left = picture.right() + 8;
        const QFontMetrics metrics(option.font);
        QFont caption = option.font;
        caption.setPointSizeF(caption.pointSizeF() * 0.85);
        // The two lines meet at the middle of the row. With a line height of 16 and the centre at
        // 100, the title fills 84 to 99 and the caption starts at 100.
        const int lineTop = inner.center().y() - metrics.height();
        painter->setFont(option.font);
        painter->setPen(text);
        painter->drawText(QRect(left, lineTop, right - left, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(index.data().toString(), Qt::ElideRight, right - left));
        painter->setFont(caption);
        painter->setPen(secondary);
        const QFontMetrics small(caption);
        painter->drawText(QRect(left, lineTop + metrics.height(), right - left, metrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter,
            small.elidedText(index.data(captionRole).toString(), Qt::ElideRight, right - left));
        painter->restore();
    }

private:
    // Mutable because paint() is const and yet adds to it. The notes are kept by value and not by
    // row, so they outlast a rebuild of the list.
    mutable std::map<QString, shell::StatusPaintNote> notes_;
};

} // namespace

const QStringList& AppsIconsList::themeRowTitles()
{
    // These are selection values as well as titles: rebuild() passes them to slotImage, and a
    // click hands them to the document, so a changed wording changes both.
    static const QStringList titles { u"Taskbar Background Image"_s, u"Start Menu Image"_s, u"Deze Start Menu"_s,
        u"Custom Button"_s, u"Pivo Switcher"_s, u"Show Desktop"_s, u"Screenshot"_s, u"Custom Group"_s,
        u"Notification Badge"_s };
    return titles;
}

QStringList AppsIconsList::applicationRowKeys(const QStringList& own, const QStringList& filtered)
{
    // The package's own keys come first and in their own order, whether or not the search matches
    // them; the filtered ones follow unless already there. Own {B, A} with filtered {A, C} gives
    // {B, A, C}.
    QStringList keys = own;
    for (const QString& key : filtered)
        if (!own.contains(key))
            keys.append(key);
    return keys;
}

QString AppsIconsList::countText(const DezePackageDocument& document)
{
    // Counts all the document's applications, so the number doesn't shrink with a search.
    return u"Applications ("_s + QString::number(document.applications().size()) + u')';
}

AppsIconsList::AppsIconsList(Inputs inputs, QWidget* parent) : QWidget(parent), inputs_(std::move(inputs))
{
    setObjectName(u"appsIconsList"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* header = new QHBoxLayout;
    count_ = new QLabel(this);
    count_->setObjectName(u"applicationCount"_s);
    count_->setFont(editorparts::headlineFont(*count_));
    header->addWidget(count_);
    header->addStretch(1);
    auto* preview = new QLabel(u"Preview"_s, this);
    preview->setForegroundRole(QPalette::PlaceholderText);
    header->addWidget(preview);
    applyNow_ = new QPushButton(u"Apply Now"_s, this);
    applyNow_->setObjectName(u"applyNow"_s);
    applyNow_->setAutoDefault(false);
    applyNow_->setIcon(QIcon(QPixmap::fromImage(symbolImage(u"checkmark.circle", palette().color(QPalette::ButtonText)))));
    header->addWidget(applyNow_);
    column->addLayout(header);

    auto* hint = new QLabel(inputs_.document.desktopOffers(platform::DesktopFeature::Finder)
            ? u"Drop an .app bundle or file from Finder into this window. App discovery never copies native application artwork."_s
            : u"Drop an application's desktop entry or a file from the file manager into this window. App discovery never copies native application artwork."_s,
        this);
    hint->setWordWrap(true);
    QFont small = hint->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    hint->setFont(small);
    hint->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(hint);

    search_ = new QLineEdit(this);
    search_->setObjectName(u"applicationSearch"_s);
    search_->setPlaceholderText(u"Search app or bundle identifier"_s);
    search_->setClearButtonEnabled(true);
    // Filled before the signal is connected, so the state isn't written with its own text.
    search_->setText(inputs_.state.search());
    column->addWidget(search_);

    list_ = new QListWidget(this);
    list_->setObjectName(u"applicationList"_s);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setItemDelegate(new RowDelegate(list_));
    // Headers and rows differ in height, so the list must measure each item.
    list_->setUniformItemSizes(false);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Rows fit the column: their texts elide.
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(list_, 1);
    shell::notePaintsOf(*list_->viewport(), lcPackages(), u"applicationList"_s);
    shell::notePaintsOf(*search_, lcPackages(), u"applicationSearch"_s);

    rebuild();

    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) { inputs_.state.setSearch(text); });
    connect(&inputs_.state, &EditorViewState::searchChanged, this, [this] {
        // When the change began with typing here the texts are equal, and leaving the field alone
        // keeps the cursor in place.
        if (search_->text() != inputs_.state.search())
            search_->setText(inputs_.state.search());
        rebuild();
    });
    DezePackageDocument* document = &inputs_.document;
    connect(document, &DezePackageDocument::applicationsChanged, this, &AppsIconsList::rebuild);
    connect(document, &DezePackageDocument::themeIconsChanged, this, &AppsIconsList::rebuild);
    connect(document, &DezePackageDocument::selectedNameChanged, this, &AppsIconsList::showSelection);
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        // Clearing the list drops its selection; without this guard that would count as the user
        // deselecting and wipe the document's selection on every rebuild.
        if (rebuilding_)
            return;
        const QList<QListWidgetItem*> chosen = list_->selectedItems();
        if (chosen.isEmpty())
            inputs_.document.setSelectedName(std::nullopt);
        else
            inputs_.document.setSelectedName(chosen.first()->data(valueRole).toString());
    });
    connect(applyNow_, &QPushButton::clicked, this, [this] {
        // After the button has finished with its click.
        QPointer<DezePackageDocument> target(&inputs_.document);
        // The posted job doesn't keep the document alive. By the time it runs the document may be
        // destroyed, which empties the pointer, or disposed, and in both cases nothing is applied.
        inputs_.scheduler.post([target] {
            DezePackageDocument* doc = target.data();
            if (doc != nullptr && !doc->isDisposed())
                doc->applyNow();
        });
    });
}

QStringList AppsIconsList::rowValues() const
{
    // In the order shown and without the headers, which carry no value.
    QStringList values;
    for (int i = 0; i < list_->count(); ++i)
        if (!list_->item(i)->data(headerRole).toBool())
            values.append(list_->item(i)->data(valueRole).toString());
    return values;
}

void AppsIconsList::rebuild()
{
    DezePackageDocument& document = inputs_.document;
    count_->setText(countText(document));
    // Raised before the clearing and held until the last row is in.
    rebuilding_ = true;
    const QColor secondary = palette().color(QPalette::PlaceholderText);
    list_->clear();
    const auto addHeader = [this](const QString& title) {
        // Passing the list to the constructor appends the item at once, so the order of the calls
        // below is the order on screen.
        auto* item = new QListWidgetItem(title, list_);
        item->setData(headerRole, true);
        // Neither selectable nor reached by the arrow keys.
        item->setFlags(Qt::NoItemFlags);
    };
    const auto addRow = [this](const QString& value, const QString& caption, const QImage& image, const QColor& color) {
        auto* item = new QListWidgetItem(value, list_);
        item->setData(valueRole, value);
        item->setData(captionRole, caption);
        item->setData(imageRole, image);
        item->setData(colorRole, color);
        item->setToolTip(value);
    };

    addHeader(u"Exported Package Preview"_s);
    addRow(previewValue, u"Optional · saved as oPreview.png in the package"_s,
        document.previewImage(previewValue).value_or(symbolImage(u"photo", secondary)), QColor());

    addHeader(u"Deze Theme Specific"_s);
    for (const QString& title : themeRowTitles()) {
        std::optional<QImage> image = inputs_.slotImage ? inputs_.slotImage(title) : std::nullopt;
        addRow(title, u"Theme icon · custom artwork only"_s,
            image ? *image : symbolImage(u"square.stack.3d.up.fill", secondary), QColor());
    }

    addHeader(u"Applications"_s);
    // Without a filter function all the document's keys are listed, in its sorted order.
    const QStringList keys = applicationRowKeys(document.ownApplicationKeys(),
        inputs_.filteredNames ? inputs_.filteredNames() : document.sortedApplicationKeys());
    for (const QString& key : keys) {
        const QJsonObject entry = document.applications().value(key);
        const QJsonValue identifier = entry.value(u"bundleIdentifier"_s);
        const QColor color = document.color(key).value_or(QColor());
        std::optional<QImage> image = document.previewImage(key);
        // The symbol is drawn in the entry's own colour if it has one, otherwise in the muted text
        // colour.
        if (!image)
            image = symbolImage(u"app.dashed", color.isValid() ? color : secondary);
        addRow(key, identifier.isString() ? identifier.toString() : u"No bundle identifier"_s, *image, color);
    }
    // Lowered first, because showSelection() raises and lowers the same flag. That call also
    // brings back the selection lost in the clearing.
    rebuilding_ = false;
    showSelection();
}

void AppsIconsList::showSelection()
{
    const std::optional<QString>& selected = inputs_.document.selectedName();
    rebuilding_ = true;
    QListWidgetItem* current = nullptr;
    // Stops at the first row with the selected value and passes over headers. If the search has
    // hidden that row, none is found: the list shows no selection while the document keeps its
    // own.
    if (selected)
        for (int i = 0; i < list_->count() && !current; ++i)
            if (!list_->item(i)->data(headerRole).toBool() && list_->item(i)->data(valueRole).toString() == *selected)
                current = list_->item(i);
    if (current) {
        list_->setCurrentItem(current);
        current->setSelected(true);
    } else
        list_->clearSelection();
    rebuilding_ = false;
}

} // namespace deze::packages
