/*
 * Shows the settings of one animation type as rows that are built from sheetRows and edit the
 * model directly. Choosing a type, a change in the model or an edit in a row leads to
 * refreshSheet, which either updates the existing widgets or rebuilds the section. Each editable
 * row leaves a function in refreshers_ that copies the model's value into its widgets with their
 * signals blocked. writing_ keeps a row's own edit from refreshing the sheet through the model's
 * signal as well.
 */
#include "panels/views/ScaleFadeAnimationSettingsView.h"

#include "model/AppModel.h"
#include "panels/AnimationStyles.h"
#include "shell/views/SunkenLine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace deze::panels {

using namespace Qt::StringLiterals;
using animation::SheetRow;

namespace {
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    label->setForegroundRole(QPalette::PlaceholderText);
    label->setWordWrap(true);
    return label;
}

// Compares, in order, only the kind, label and field; rows equal in these keep their widgets.
bool sameRows(const std::vector<SheetRow>& a, const std::vector<SheetRow>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || a[i].label != b[i].label || a[i].field != b[i].field)
            return false;
    return true;
}
} // namespace

// The returned function holds the model by reference, so the model must outlive it. Each call
// makes a new view owned by the given parent.
std::function<QWidget*(std::function<void()> close, QWidget* parent)> ScaleFadeAnimationSettingsView::sheet(
    AppModel& model)
{
    return [&model](std::function<void()> close, QWidget* parent) -> QWidget* {
        return new ScaleFadeAnimationSettingsView(model, std::move(close), animation::typeNames(), parent);
    };
}

ScaleFadeAnimationSettingsView::ScaleFadeAnimationSettingsView(
    AppModel& model, std::function<void()> close, QStringList types, QWidget* parent)
    : QWidget(parent),
      model_(model),
      close_(std::move(close)),
      types_(std::move(types)),
      selectedType_(QString(animation::scaleFade)),
      typePicker_(new QComboBox(this)),
      sectionHolder_(new QVBoxLayout),
      restoreButton_(new QPushButton(tr("Restore Animation Defaults"), this)),
      closeButton_(new QPushButton(tr("Close"), this))
{
    setFixedWidth(590);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);
    // Ties the sheet's size limits to the layout, so its height follows the rows when a section is
    // replaced.
    column->setSizeConstraint(QLayout::SetMinAndMaxSize);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(tr("Configure Animation"), this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    auto* xmark = new QToolButton(this);
    xmark->setAutoRaise(true);
    xmark->setIcon(QIcon::fromTheme(u"window-close"_s, style()->standardIcon(QStyle::SP_TitleBarCloseButton)));
    xmark->setToolTip(tr("Close"));
    header->addWidget(title);
    header->addStretch();
    header->addWidget(xmark);
    column->addLayout(header);

    auto* pickerRow = new QHBoxLayout;
    pickerRow->addWidget(new QLabel(tr("Animation type"), this));
    // The name is stored as item data too, so it can be read back on a choice and looked up with
    // findData.
    for (const QString& type : types_)
        typePicker_->addItem(type, type);
    pickerRow->addWidget(typePicker_, 1);
    column->addLayout(pickerRow);
    column->addWidget(caption(tr("Configure each type here; choose the active animation in Settings."), this));
    column->addWidget(shell::sunkenLine(this));
    sectionHolder_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(sectionHolder_);
    column->addWidget(shell::sunkenLine(this));

    auto* footer = new QHBoxLayout;
    footer->addWidget(restoreButton_);
    footer->addStretch();
    footer->addWidget(closeButton_);
    // Escape clicks this button and so takes the same path as the mouse.
    closeButton_->setShortcut(QKeySequence(Qt::Key_Escape));
    column->addLayout(footer);

    const auto runClose = [this] {
        if (close_)
            close_();
    };
    connect(xmark, &QToolButton::clicked, this, runClose);
    connect(closeButton_, &QPushButton::clicked, this, runClose);
    // Refreshes nothing itself; the redraw is left to the model's signals connected below.
    connect(restoreButton_, &QPushButton::clicked, this, [this] { animation::restoreSheetDefaults(model_); });
    // activated fires for the user's choices only, so setting the index in code does not come back
    // here.
    connect(typePicker_, &QComboBox::activated, this,
        [this](int index) { setSelectedType(typePicker_->itemData(index).toString()); });
    // Redrawn on the model's published changes; the row set changes with the record's travel.
    connect(&model_, &AppModel::settingChanged, this, [this] {
        // While a row writes, its write function refreshes once afterwards; refreshing here too
        // would do the work for each signal the write causes.
        if (!writing_)
            refreshSheet();
    });
    connect(&model_, &AppModel::settingsRestored, this, [this] { refreshSheet(); });
    // Builds the first section. It comes last because the rows go into sectionHolder_, which must
    // already be in the sheet's layout.
    setSelectedType(selectedType_);
}

void ScaleFadeAnimationSettingsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each showing starts on the active type, whatever that name is.
    setSelectedType(model_.animationStyle());
}

// The type is stored first because refreshSheet and the rows read it from selectedType_. A name
// the picker does not list gives index -1, which leaves the picker without a selection while the
// rows are still asked for that name.
void ScaleFadeAnimationSettingsView::setSelectedType(const QString& type)
{
    selectedType_ = type;
    const QSignalBlocker block(typePicker_);
    typePicker_->setCurrentIndex(typePicker_->findData(type));
    refreshSheet();
}

// Updates in place when the row set is unchanged. This matters during a drag: every slider step
// writes and comes back here, and a rebuild would take the slider from under the pointer.
void ScaleFadeAnimationSettingsView::refreshSheet()
{
    std::vector<SheetRow> rows = animation::sheetRows(model_, selectedType_);
    if (section_ && sameRows(rows, rows_)) {
        rows_ = std::move(rows);
        refreshValues();
        return;
    }
    rows_ = std::move(rows);
    rebuildSection();
}

void ScaleFadeAnimationSettingsView::rebuildSection()
{
    // The old functions hold plain pointers to widgets of the section about to go, so they are
    // dropped before anything can call them.
    refreshers_.clear();
    if (section_) {
        // Hidden at once so that it takes no room beside its successor, but deleted later: the
        // rebuild may have been started by a signal from one of its widgets, which must survive
        // until its handler returns.
        section_->hide();
        section_->deleteLater();
    }
    // Set before the loop, since makeRow uses it as the parent of the widgets.
    section_ = new QWidget(this);
    auto* layout = new QVBoxLayout(section_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    QVBoxLayout* travel = nullptr;
    for (const SheetRow& row : rows_) {
        QWidget* widget = makeRow(row);
        if (!row.travelGroup) {
            layout->addWidget(widget);
            continue;
        }
        // The group is created at the first travel row and stands at that place; later travel rows
        // join it even if other rows come between.
        if (!travel) {
            travel = new QVBoxLayout;
            travel->setSpacing(14);
            travel->setAlignment(Qt::AlignHCenter);
            layout->addLayout(travel);
        }
        travel->addWidget(widget);
    }
    sectionHolder_->addWidget(section_);
    // makeRow leaves the editors without their model values, so they are filled in here.
    refreshValues();
}

void ScaleFadeAnimationSettingsView::refreshValues()
{
    // The functions block widget signals. Otherwise setting a value could write, rebuild the
    // section and clear this list while it is being walked.
    for (const auto& refresh : refreshers_)
        refresh();
}

// Returns the row's widget and, for an editable kind, adds its refresher. The closures copy what
// they need from the row, because the reference points into rows_, which the next refreshSheet
// replaces; selectedType_ is read anew at each call.
QWidget* ScaleFadeAnimationSettingsView::makeRow(const SheetRow& row)
{
    const auto value = [this, field = row.field] { return animation::sheetValue(model_, selectedType_, field); };
    const auto write = [this, field = row.field](const QVariant& v) {
        // The row that wrote refreshes itself; the rest follow through the model's signal.
        writing_ = true;
        animation::setSheetValue(model_, selectedType_, field, v);
        writing_ = false;
        // Needed even after a plain value change, for the labels beside the editors, and because
        // the edit may have changed which rows exist.
        refreshSheet();
    };
    switch (row.kind) {
    case SheetRow::Kind::text:
        return new QLabel(row.label, section_);
    case SheetRow::Kind::caption:
        return caption(row.label, section_);
    case SheetRow::Kind::stepper: {
        auto* holder = new QWidget(section_);
        auto* h = new QHBoxLayout(holder);
        h->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(holder);
        auto* stepper = new QSpinBox(holder);
        // The range is set before valueChanged is connected, so a start value pushed up to the
        // minimum is not written to the model.
        stepper->setRange(static_cast<int>(row.minimum), static_cast<int>(row.maximum));
        stepper->setSingleStep(static_cast<int>(row.step));
        stepper->setAccessibleName(row.label);
        h->addWidget(label);
        h->addWidget(stepper);
        h->addStretch();
        connect(stepper, &QSpinBox::valueChanged, holder, [write](int v) { write(v); });
        refreshers_.push_back([label, stepper, value, row] {
            const int v = value().toInt();
            label->setText(row.label + u' ' + QString::number(v) + u' ' + row.unit);
            // setValue emits valueChanged when the number differs, which would write a value just
            // read from the model back to it.
            const QSignalBlocker block(stepper);
            stepper->setValue(v);
        });
        return holder;
    }
    case SheetRow::Kind::slider: {
        auto* holder = new QWidget(section_);
        auto* h = new QHBoxLayout(holder);
        h->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(row.label, holder);
        label->setFixedWidth(155);
        label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        auto* slider = new QSlider(Qt::Horizontal, holder);
        // QSlider counts whole numbers, so a position stands for a number of steps above the
        // minimum. From 0.5 to 2.0 in steps of 0.1 there are 15; position 7 writes 1.2. Rounding
        // rather than truncating keeps a quotient such as 6.999 from losing a step.
        const int steps = static_cast<int>(std::lround((row.maximum - row.minimum) / row.step));
        slider->setRange(0, steps);
        slider->setAccessibleName(row.label);
        auto* shown = new QLabel(holder);
        shown->setFixedWidth(75);
        shown->setAlignment(Qt::AlignCenter);
        shown->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        h->addWidget(label);
        h->addWidget(slider, 1);
        h->addWidget(shown);
        connect(slider, &QSlider::valueChanged, holder,
            [write, row](int position) { write(row.minimum + position * row.step); });
        refreshers_.push_back([slider, shown, value, row] {
            const double v = value().toDouble();
            // The text comes from the model's value, not from the slider's position, so a value
            // between two steps is not shown as the nearest step.
            shown->setText(animation::sheetValueText(v, row.decimals, row.unit));
            const QSignalBlocker block(slider);
            slider->setValue(static_cast<int>(std::lround((v - row.minimum) / row.step)));
        });
        return holder;
    }
    case SheetRow::Kind::picker: {
        auto* holder = new QWidget(section_);
        auto* h = new QHBoxLayout(holder);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new QLabel(row.label, holder));
        auto* box = new QComboBox(holder);
        box->setAccessibleName(row.label);
        for (const QString& choice : row.choices)
            box->addItem(choice, choice);
        h->addWidget(box, 1);
        connect(box, &QComboBox::activated, holder, [write, box](int i) { write(box->itemData(i)); });
        refreshers_.push_back([box, value] {
            const QSignalBlocker block(box);
            // A value that is not among the choices gives -1 and leaves the box without a
            // selection.
            box->setCurrentIndex(box->findData(value().toString()));
        });
        return holder;
    }
    case SheetRow::Kind::toggle: {
        auto* box = new QCheckBox(row.label, section_);
        connect(box, &QCheckBox::toggled, box, [write](bool on) { write(on); });
        refreshers_.push_back([box, value] {
            // toggled also fires when setChecked changes the state, unlike the activated signal
            // used for the picker.
            const QSignalBlocker block(box);
            box->setChecked(value().toBool());
        });
        return box;
    }
    }
    // Reached only by a kind without a case above; the empty widget gives rebuildSection something
    // valid to add.
    return new QWidget(section_);
}

} // namespace deze::panels
