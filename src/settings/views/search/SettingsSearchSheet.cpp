/*
 * Shows a window-modal search sheet: a field, the matching settings and a footer with hints. The
 * query, the selected index and the shown flag live in the opening's state, so they outlast the
 * sheet. Typing goes through setQuery, which stores the query, returns to the first result and
 * calls refresh; that fetches the list, resets the model and picks the page. Arrow keys arrive
 * through the field's event filter and only move the selection. Closing goes by the flag: the
 * handler of the opening's change signal ends the dialog.
 */
#include "settings/views/search/SettingsSearchSheet.h"

#include "appearance/Glyphs.h"
#include "settings/SettingsSearchOpening.h"
#include "settings/SettingsTabState.h"
#include "settings/search/SettingsSearchMatching.h"
#include "settings/views/TabChrome.h"
#include "shell/views/TabHeader.h"

#include <QAbstractListModel>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// The sizes are the design's points, which are logical pixels here.
QFont sizedFont(const QFont& base, int pixels, QFont::Weight weight = QFont::Normal)
{
    QFont font = base;
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

// Multiplies the alpha the colour already has: 0.5 taken at 0.55 gives 0.275, so a translucent
// palette colour stays fainter than an opaque one.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(static_cast<float>(color.alphaF() * alpha));
    return color;
}

QColor secondary(const QWidget* widget)
{
    return withAlpha(widget->palette().color(QPalette::WindowText), 0.55);
}

QLabel* glyphLabel(const QString& symbol, int pixels, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    QPixmap glyph = QPixmap::fromImage(
        appearance::Glyphs::image(symbol, pixels, appearance::GlyphWeight::Regular, color, 2.0));
    // A pixmap marked with a ratio of 2 is laid out at half its pixel size; unmarked, the glyph
    // would show twice as large.
    glyph.setDevicePixelRatio(2.0);
    label->setPixmap(glyph);
    return label;
}

enum Role { TitleRole = Qt::DisplayRole, LabelRole = Qt::UserRole, SelectedRole };

constexpr int rowSpacing = 2;
constexpr int listPadding = 8;

// The search field's rounded box: the text background, outlined in the accent colour.
class FieldBox final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // Half a pixel in on each side: the 1-pixel pen is centred on the path, so the outline
        // fills whole pixels and none of it is cut off at the edge.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
        painter.fillPath(path, palette().color(QPalette::Base));
        painter.setPen(QPen(withAlpha(palette().color(QPalette::Highlight), 0.55), 1));
        painter.drawPath(path);
    }
};

// The results, padded on every side.
class ResultsList final : public QListView {
public:
    // setViewportMargins is protected in Qt's scroll area, so the padding has to be set from a
    // subclass.
    explicit ResultsList(QWidget* parent) : QListView(parent)
    {
        setViewportMargins(listPadding, listPadding, listPadding, listPadding);
    }
};

// A row: the title, the section label and, on the selected row, the arrow.
class ResultRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The title's height, at least 16, plus the 6 that paint leaves free above and below and the
    // gap to the next row: 16 + 12 + 2 = 30. The bolder weight is measured, so the selected row's
    // title fits as well.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        const QFontMetrics title(sizedFont(option.font, 13, QFont::DemiBold));
        return { 200, std::max(title.height(), 16) + 12 + rowSpacing };
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto* widget = option.widget;
        const bool selected = index.data(SelectedRole).toBool();
        const QRectF box = QRectF(option.rect).adjusted(0, 0, 0, -rowSpacing);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(box, 6, 6);
        const QColor text = widget->palette().color(QPalette::WindowText);
        if (selected)
            painter->fillPath(path, withAlpha(widget->palette().color(QPalette::Highlight), 0.22));
        else if (index.row() % 2 == 0)
            painter->fillPath(path, withAlpha(text, 0.035));

        const QRectF inner = box.adjusted(10, 6, -10, -6);
        const double arrowSide = appearance::Glyphs::glyphSide(13);
        // The arrow's place is kept on each row, drawn or not, so the label and the title do not
        // shift when the selection moves.
        const QRectF arrow(
            inner.right() - arrowSide, inner.center().y() - arrowSide / 2, arrowSide, arrowSide);
        if (selected)
            appearance::Glyphs::draw(*painter, arrow, u"arrow.right.circle.fill", 13,
                appearance::GlyphWeight::Regular, widget->palette().color(QPalette::Highlight));

        const QFont captionFont = sizedFont(option.font, 10);
        const QFontMetrics caption(captionFont);
        const QString label = index.data(LabelRole).toString();
        const double labelRight = arrow.left() - 10;
        // Whole pixels and one to spare, so a label that fits is never elided.
        const double labelWidth
            = std::min<double>(std::ceil(caption.horizontalAdvance(label)) + 1, inner.width() / 2);
        // The label gets at most half of the inner width, which leaves the title room: with 500
        // inside, a label measuring 120 gets 121, and one measuring 300 is elided to 250.
        const QRectF labelRect(labelRight - labelWidth, inner.top(), labelWidth, inner.height());
        painter->setFont(captionFont);
        painter->setPen(withAlpha(text, 0.55));
        painter->drawText(labelRect, Qt::AlignRight | Qt::AlignVCenter,
            caption.elidedText(label, Qt::ElideRight, int(labelRect.width())));

        const QFont titleFont = sizedFont(option.font, 13, selected ? QFont::DemiBold : QFont::Normal);
        const QRectF titleRect(
            inner.left(), inner.top(), labelRect.left() - 12 - inner.left(), inner.height());
        painter->setFont(titleFont);
        painter->setPen(text);
        painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(titleFont).elidedText(
                index.data(TitleRole).toString(), Qt::ElideRight, int(titleRect.width())));
        painter->restore();
    }
};

} // namespace

// The list as the view reads it; the sheet hands it each new list and selection.
class SettingsSearchResultsModel final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // Keeps the pointer, not a copy: the list must live on in the sheet, and after its contents
    // change it has to be handed over again, so that the reset makes the view read the rows and
    // their number afresh.
    void setEntries(const QList<SettingsSearchEntry>* entries, int selected)
    {
        beginResetModel();
        entries_ = entries;
        selected_ = selected;
        endResetModel();
    }
    // Going from row 3 to 4 reports just those two as changed, so the view keeps its place and its
    // other rows. A row outside the list is stored but not reported.
    void setSelected(int row)
    {
        const int old = std::exchange(selected_, row);
        for (const int r : { old, row })
            if (r >= 0 && r < rowCount())
                emit dataChanged(index(r), index(r), { SelectedRole });
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !entries_ ? 0 : int(entries_->size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const SettingsSearchEntry& entry = entries_->at(index.row());
        switch (role) {
        case TitleRole:
            return entry.title;
        case LabelRole:
            return settingsSearchSectionTitle(entry.targetID);
        case SelectedRole:
            return index.row() == selected_;
        // For screen readers, which cannot read what the delegate paints: title and section in one
        // phrase.
        case Qt::AccessibleTextRole:
            return QString(entry.title + u", "_s + settingsSearchSectionTitle(entry.targetID));
        default:
            return {};
        }
    }

private:
    const QList<SettingsSearchEntry>* entries_ = nullptr;
    int selected_ = 0;
};

SettingsSearchSheet::SettingsSearchSheet(SettingsSearchOpening& opening, QWidget* settingsWindow)
    : QDialog(settingsWindow), opening_(opening)
{
    setObjectName(u"settingsSearchSheet"_s);
    setWindowTitle(u"Search Settings"_s);
    setWindowModality(Qt::WindowModal);
    setFixedWidth(sheetWidth);
    setSizeGripEnabled(false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addWidget(new shell::ThinDivider(this));
    column->addWidget(buildField());
    column->addWidget(buildResults());
    column->addWidget(new shell::ThinDivider(this));
    column->addWidget(buildFooter());
    // Fixed once all parts are in the column, so the sheet keeps its size whatever the results;
    // the list scrolls inside its own fixed height.
    setFixedSize(sheetWidth, column->sizeHint().height());

    // Closing through the opening (an entry opened) closes the sheet.
    connect(&opening_, &SettingsSearchOpening::changed, this, [this] {
        if (!opening_.state().showingSettingsSearch && isVisible())
            QDialog::done(QDialog::Rejected);
    });
    // setText emits textChanged but not textEdited, so setQuery does not run and the stored result
    // index is kept. The first refresh therefore has to be called here.
    field_->setText(opening_.state().settingsSearchQuery);
    refresh();
}

SettingsSearchSheet::~SettingsSearchSheet() = default;

// The opening is told first and the sheet built afterwards, since the constructor fills itself
// from the opening's state. The sheet deletes itself on closing, so the returned pointer must not
// be used past that.
SettingsSearchSheet* SettingsSearchSheet::present(SettingsSearchOpening& opening, QWidget* settingsWindow)
{
    opening.showSettingsSearch();
    auto* sheet = new SettingsSearchSheet(opening, settingsWindow);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
    return sheet;
}

QWidget* SettingsSearchSheet::buildHeader()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(10);
    layout->addWidget(glyphLabel(u"magnifyingglass"_s, 17, palette().color(QPalette::WindowText), row));
    auto* title = new QLabel(u"Search Settings"_s, row);
    title->setFont(sizedFont(font(), 17, QFont::DemiBold));
    layout->addWidget(title);
    layout->addStretch(1);
    auto* count
        = new QLabel(QString::number(settingsSearchFixedEntries().size()) + u" settings indexed"_s, row);
    count->setObjectName(u"settingsSearchIndexed"_s);
    count->setFont(sizedFont(font(), 10));
    QPalette muted = count->palette();
    muted.setColor(QPalette::WindowText, secondary(this));
    count->setPalette(muted);
    layout->addWidget(count);
    return row;
}

QWidget* SettingsSearchSheet::buildField()
{
    auto* outer = new QWidget(this);
    auto* padding = new QHBoxLayout(outer);
    padding->setContentsMargins(18, 10, 18, 10);
    auto* box = new FieldBox(outer);
    padding->addWidget(box);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(10, 7, 10, 7);
    layout->setSpacing(8);
    layout->addWidget(glyphLabel(u"magnifyingglass"_s, 14, secondary(this), box));
    field_ = new QLineEdit(box);
    field_->setObjectName(u"settingsSearchField"_s);
    field_->setFrame(false);
    field_->setPlaceholderText(u"Search control names, descriptions, keywords, or what they do"_s);
    field_->setFont(sizedFont(font(), 14));
    // The field is frameless and see-through: the FieldBox behind it paints the background and the
    // outline.
    QPalette clearBase = field_->palette();
    clearBase.setColor(QPalette::Base, Qt::transparent);
    field_->setPalette(clearBase);
    field_->installEventFilter(this);
    layout->addWidget(field_, 1);
    clear_ = new QToolButton(box);
    clear_->setObjectName(u"settingsSearchClear"_s);
    clear_->setAutoRaise(true);
    // A click on the button leaves the keyboard focus in the field, so typing can go on.
    clear_->setFocusPolicy(Qt::NoFocus);
    clear_->setToolTip(u"Clear"_s);
    clear_->setIcon(appearance::Glyphs::icon(
        u"xmark.circle.fill", 14, appearance::GlyphWeight::Regular, secondary(this), 2.0));
    layout->addWidget(clear_);

    connect(field_, &QLineEdit::textEdited, this, &SettingsSearchSheet::setQuery);
    connect(clear_, &QToolButton::clicked, this, [this] {
        // clear() does not emit textEdited, so the stored query and the results are reset by the
        // call after it.
        field_->clear();
        setQuery(QString());
    });
    connect(field_, &QLineEdit::returnPressed, this, &SettingsSearchSheet::activateSelected);
    return outer;
}

QWidget* SettingsSearchSheet::buildResults()
{
    results_ = new QStackedWidget(this);
    results_->setFixedHeight(resultsHeight);
    list_ = new ResultsList(results_);
    list_->setObjectName(u"settingsSearchResults"_s);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setUniformItemSizes(true);
    // The view's own selection is off: the selected row stands in the opening's state and reaches
    // the delegate through SelectedRole.
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setMouseTracking(true);
    QPalette clear = list_->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    list_->setPalette(clear);
    list_->viewport()->setAutoFillBackground(false);
    model_ = new SettingsSearchResultsModel(list_);
    list_->setModel(model_);
    list_->setItemDelegate(new ResultRowDelegate(list_));
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index.row() < entries_.size())
            opening_.activateSettingsSearchEntry(entries_.at(index.row()));
    });
    // The list is page 0 and the notice added below is page 1. refresh switches by these numbers,
    // so the order of the two calls counts.
    results_->addWidget(list_);

    auto* empty = new QWidget(results_);
    empty->setObjectName(u"settingsSearchNoMatch"_s);
    auto* column = new QVBoxLayout(empty);
    column->setSpacing(6);
    column->addStretch(1);
    auto* headline = new QLabel(u"No matching settings found."_s, empty);
    headline->setFont(sizedFont(font(), 13, QFont::DemiBold));
    auto* hint = new QLabel(
        u"Try: volume, startup, overflow, animation, cache, workspace, grouping, tilt, icons."_s, empty);
    hint->setFont(sizedFont(font(), 10));
    for (auto* label : { headline, hint }) {
        QPalette muted = label->palette();
        muted.setColor(QPalette::WindowText, secondary(this));
        label->setPalette(muted);
        label->setAlignment(Qt::AlignHCenter);
        column->addWidget(label);
    }
    column->addStretch(1);
    results_->addWidget(empty);
    return results_;
}

QWidget* SettingsSearchSheet::buildFooter()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(18, 12, 18, 12);
    footer_ = new QLabel(row);
    footer_->setObjectName(u"settingsSearchFooter"_s);
    footer_->setFont(sizedFont(font(), 10));
    QPalette muted = footer_->palette();
    muted.setColor(QPalette::WindowText, secondary(this));
    footer_->setPalette(muted);
    layout->addWidget(footer_);
    layout->addStretch(1);
    auto* close = new QPushButton(u"Close"_s, row);
    close->setObjectName(u"settingsSearchClose"_s);
    // In a dialog an auto-default button can be clicked by Return, which in the field has to open
    // the selected result instead.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, [this] { opening_.hideSettingsSearch(); });
    // Escape is the button's action, at once (a button's own shortcut clicks 100 ms later).
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, close, &QPushButton::click);
    layout->addWidget(close);
    return row;
}

// Holds the stored index within the present list: 7 with three entries gives 2. An empty list is
// answered first, as std::clamp with an upper bound of -1 below its lower bound would be
// undefined.
int SettingsSearchSheet::selectedRow() const
{
    if (entries_.isEmpty())
        return 0;
    return std::clamp(opening_.state().settingsSearchResultIndex, 0, int(entries_.size()) - 1);
}

QString SettingsSearchSheet::footerText() const
{
    return footer_->text();
}

void SettingsSearchSheet::setQuery(const QString& query)
{
    SettingsTabState& state = opening_.state();
    state.settingsSearchQuery = query;
    // The old index would point at an unrelated row of the new list, so the selection goes back to
    // the top.
    state.settingsSearchResultIndex = 0;
    refresh();
}

void SettingsSearchSheet::refresh()
{
    const QString& query = opening_.state().settingsSearchQuery;
    // Blanks alone count as no query here: the footer then shows its general text and the clear
    // button is hidden.
    const bool hasQuery = !query.trimmed().isEmpty();
    entries_ = settingsSearchList(query);
    // Only after entries_ has its new list, as selectedRow bounds the index by it and the model
    // reads its rows from it.
    model_->setEntries(&entries_, selectedRow());
    results_->setCurrentIndex(entries_.isEmpty() ? 1 : 0);
    clear_->setVisible(hasQuery);
    const QString count
        = QString::number(entries_.size()) + u" result"_s + (entries_.size() == 1 ? u""_s : u"s"_s);
    footer_->setText((hasQuery ? count : u"Every setting \u00B7 type to narrow the list"_s)
        + u"  \u00B7  \u2191 \u2193 to choose  \u00B7  Return opens it  \u00B7  Esc closes"_s);
    if (!entries_.isEmpty())
        list_->scrollTo(model_->index(selectedRow()), QAbstractItemView::EnsureVisible);
}

// Needs a row within the list; the arrow keys bound theirs before calling. The state and the model
// each hold the index, so both are set, and as the list itself is unchanged no refresh is needed.
void SettingsSearchSheet::select(int row)
{
    opening_.state().settingsSearchResultIndex = row;
    model_->setSelected(row);
    // The least scrolling that shows the row, at once.
    list_->scrollTo(model_->index(row), QAbstractItemView::EnsureVisible);
}

void SettingsSearchSheet::activateSelected()
{
    if (entries_.isEmpty())
        return;
    opening_.activateSettingsSearchEntry(entries_.at(selectedRow()));
}

bool SettingsSearchSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field_) {
        // Focus changes are only noted and still go on to the field. So do keys other than the two
        // arrows, and the arrows themselves while the list is empty.
        if (event->type() == QEvent::FocusIn)
            opening_.state().settingsSearchFieldFocused = true;
        else if (event->type() == QEvent::FocusOut)
            opening_.state().settingsSearchFieldFocused = false;
        else if (event->type() == QEvent::KeyPress && !entries_.isEmpty()) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const int last = int(entries_.size()) - 1;
            if (key == Qt::Key_Down) {
                // Stops at the ends without wrapping: with five entries, Down on row 4 gives
                // min(5, 4) = 4. The key is consumed even then, so the field does not see it.
                select(std::min(selectedRow() + 1, last));
                return true;
            }
            if (key == Qt::Key_Up) {
                select(std::max(selectedRow() - 1, 0));
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SettingsSearchSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    QTimer::singleShot(0, this, [this] {
        field_->setFocus(Qt::OtherFocusReason);
        // The last query shows selected: what is typed now replaces it rather than running on.
        field_->selectAll();
        // Set here as well, since FocusIn reaches the filter only when the window is active.
        opening_.state().settingsSearchFieldFocused = true;
    });
}

void SettingsSearchSheet::done(int result)
{
    // Every way out (Escape, the window's close) goes through the flag, whose change closes.
    if (opening_.state().showingSettingsSearch) {
        // The change signal can run its handler within this call and end the dialog there. If the
        // sheet is no longer visible, the base version must not run a second time; if it still is,
        // or the flag was already down, the call at the end closes it.
        opening_.hideSettingsSearch();
        if (!isVisible())
            return;
    }
    QDialog::done(result);
}

} // namespace deze::settings
