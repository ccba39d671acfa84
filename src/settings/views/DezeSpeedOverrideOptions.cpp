/*
 * Shows a foldable table in which each catalogue item has a switch and a value for the Medium and
 * the Low speed level. The header button, the banner box and the restore button live as long as
 * the widget, while the table exists only when open and is made anew by rebuild(). Its controls
 * are filled from the model first and connected afterwards, so filling them stores nothing; later
 * edits go straight to the model. The open state belongs to the expanded binding, and shownOpen_
 * remembers which state was last drawn.
 */
#include "settings/views/DezeSpeedOverrideOptions.h"

#include "appearance/Glyphs.h"
#include "model/AppModel.h"
#include "settings/ExpertRowRules.h"
#include "settings/views/CardRowParts.h"
#include "settings/views/ExpertChoicePicker.h"
#include "settings/views/FollowCard.h"
#include "settings/views/SymbolLabel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

constexpr int levels[] = { 1, 0 }; // the Medium column, then Low

// Draws the symbol in the widget's current text colour, which then stays fixed in the pixmap.
QPixmap symbol(const QString& name, const QWidget& widget, double size)
{
    return QPixmap::fromImage(appearance::Glyphs::image(
        name, size, appearance::GlyphWeight::Semibold, widget.palette().color(QPalette::WindowText), 2.0));
}

} // namespace

DezeSpeedOverrideOptions::DezeSpeedOverrideOptions(
    AppModel& model, SettingBinding<bool> expanded, QWidget* parent)
    : QWidget(parent), model_(model), expanded_(std::move(expanded)), header_(new QToolButton(this))
{
    setObjectName(u"speedOverrideOptions"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    header_->setObjectName(u"speedOverrideHeader"_s);
    header_->setAutoRaise(true);
    header_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header_->setText(u"Speed Override Options"_s);
    QFont headline = header_->font();
    headline.setBold(true);
    header_->setFont(headline);
    connect(header_, &QToolButton::clicked, this, [this] {
        // Flips the stored flag first, because rebuild() reads the state to draw from the binding.
        expanded_.set(!expanded_.get());
        rebuild();
    });
    top->addWidget(header_);

    SettingBinding<bool> banner { [&model] { return speedChangeBanner(model); },
        [&model](const bool& on) { setSpeedChangeBanner(model, on); }, {} };
    auto* bannerBox = boundCheckBox(u"Banner when speed goes up"_s, banner, this);
    bannerBox->setObjectName(u"speedChangeBanner"_s);
    bannerBox->setToolTip(
        u"Low to Medium or Medium to High: a short banner says the taskbar preset may need to be re-applied"_s);
    top->addWidget(bannerBox);
    auto* restore = new QPushButton(u"Restore Override Defaults"_s, this);
    restore->setObjectName(u"restoreOverrideDefaults"_s);
    connect(restore, &QPushButton::clicked, this, &DezeSpeedOverrideOptions::restoreOverrideDefaults);
    top->addWidget(restore);
    top->addStretch(1);
    column->addLayout(top);
    expanded_.follow(this, [this] { rebuild(); });
    // A search that opens the options while the card is open sets the flag the card re-reads.
    followCardWhenShown(*this, [this] {
        // Rebuilds only on a real difference, since a rebuild deletes the table together with the
        // editor the user may be in.
        if (expanded_.get() != shownOpen_)
            rebuild();
    });
    rebuild();
}

// The table's controls do not follow the model, so restored values become visible only through the
// rebuild at the end.
void DezeSpeedOverrideOptions::restoreOverrideDefaults()
{
    model_.restoreSpeedOverrideDefaults();
    // The banner's binding is given nothing to follow, and the box is not part of the table that
    // rebuild() replaces, so it is switched here.
    for (auto* box : findChildren<QCheckBox*>(u"speedChangeBanner"_s)) {
        const QSignalBlocker quiet(box);
        box->setChecked(false);
    }
    rebuild();
}

// Draws the header icon for the current state, then drops the table and, when open, makes a new
// one from the model.
void DezeSpeedOverrideOptions::rebuild()
{
    ++revision_;
    const bool open = expanded_.get();
    shownOpen_ = open;
    // The chevron, then the gauge, as one icon of the header button.
    const QPixmap chevron = symbol(open ? u"chevron.down"_s : u"chevron.right"_s, *header_, 10);
    const QPixmap gauge
        = symbol(u"gauge.with.dots.needle.33percent"_s, *header_, header_->font().pointSizeF());
    const QSize logical = chevron.deviceIndependentSize().toSize();
    const QSize gaugeSize = gauge.deviceIndependentSize().toSize();
    // Sizes are counted in points and doubled for pixels. A chevron 10 wide and a gauge 13 wide
    // give 10 + 4 + 13 = 27 points, so 54 pixels; the height is that of the taller one.
    QPixmap both(
        QSize(logical.width() + 4 + gaugeSize.width(), std::max(logical.height(), gaugeSize.height())) * 2);
    both.setDevicePixelRatio(2.0);
    both.fill(Qt::transparent);
    {
        // The braces end the painter before the pixmap is measured and made into an icon. Each
        // symbol is centred in height: one 8 high in a picture 14 high starts at 3.
        QPainter painter(&both);
        painter.drawPixmap(
            QPointF(0, (both.deviceIndependentSize().height() - logical.height()) / 2), chevron);
        painter.drawPixmap(
            QPointF(logical.width() + 4, (both.deviceIndependentSize().height() - gaugeSize.height()) / 2),
            gauge);
    }
    header_->setIconSize(both.deviceIndependentSize().toSize());
    header_->setIcon(QIcon(both));
    // Takes all labels, boxes and editors of the old table with it. The pointer is cleared because
    // a closed table returns just below.
    delete table_;
    table_ = nullptr;
    if (!open)
        return;

    table_ = new QWidget(this);
    table_->setObjectName(u"speedOverrideTable"_s);
    auto* column = new QVBoxLayout(table_);
    column->setContentsMargins(0, 0, 0, 0);
    auto* caption = secondaryLabel(u"High uses your own settings. Medium and Low use the ticked values below "
                                   u"instead; your settings stay "
                                   u"as they are and come back as soon as the slider is at High."_s,
        table_);
    column->addWidget(caption);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    grid->addWidget(new QLabel(u"Setting"_s, table_), 0, 0);
    grid->addWidget(glyphTextLabel(u"hare"_s, u"Medium"_s, false, table_), 0, 1, 1, 2);
    grid->addWidget(glyphTextLabel(u"tortoise"_s, u"Low"_s, false, table_), 0, 3, 1, 2);
    // Row 0 holds the headings, each level's heading spanning the two columns of its switch and
    // value.
    int line = 1;
    for (const auto& item : speedOverrideCatalogue())
        addItemLine(*grid, line++, QString(item.id));
    // Column 5 is empty and takes the spare width, which keeps the columns before it together on
    // the left.
    grid->setColumnStretch(5, 1);
    column->addLayout(grid);
    static_cast<QVBoxLayout*>(layout())->addWidget(table_);
}

// Adds the title in column 0, then a switch and an editor for each level: Medium in columns 1 and
// 2, Low in 3 and 4. The item must be in the catalogue, as its entry is used without a check.
void DezeSpeedOverrideOptions::addItemLine(QGridLayout& grid, int line, QStringView item)
{
    const auto* entry = findSpeedOverrideItem(item);
    grid.addWidget(new QLabel(QString(entry->title), table_), line, 0);
    int gridColumn = 1;
    for (int level : levels) {
        // An owned copy for the click handler: the view points into a string that rebuild() makes
        // for this call only.
        const QString id = item.toString();
        auto* on = new QCheckBox(table_);
        on->setObjectName(u"override."_s + id + (level == 0 ? u".low"_s : u".medium"_s));
        on->setToolTip(u"Use this value at "_s + levelName(level));
        on->setChecked(speedOverrideSwitch(model_, item, level));
        QWidget* editor = valueEditor(item, level, table_);
        editor->setObjectName(on->objectName() + u".value"_s);
        // The value stays visible but cannot be edited while its switch is off. The handler below
        // keeps the two in step, and can hold the bare editor pointer because both are children of
        // the same table.
        editor->setEnabled(on->isChecked());
        connect(on, &QCheckBox::toggled, this, [this, id, level, editor](bool checked) {
            setSpeedOverrideSwitch(model_, id, level, checked);
            editor->setEnabled(checked);
        });
        grid.addWidget(on, line, gridColumn++);
        grid.addWidget(editor, line, gridColumn++, Qt::AlignLeft);
    }
}

// Makes the editor that fits the item's kind. The item is copied into the handlers, as they run
// after the view has ended.
QWidget* DezeSpeedOverrideOptions::valueEditor(QStringView item, int level, QWidget* parent)
{
    const auto* entry = findSpeedOverrideItem(item);
    const QString id = item.toString();
    const QVariant value = speedOverrideValue(model_, item, level);
    switch (entry->kind) {
    case SpeedOverrideKind::Seconds: {
        auto* stepper = new QDoubleSpinBox(parent);
        stepper->setDecimals(1);
        stepper->setSingleStep(0.1);
        stepper->setRange(0.0, 60.0);
        stepper->setSuffix(u" s"_s);
        // The range is already set, so a stored 75 shows as 60. It is not written back, since the
        // connection is made only afterwards.
        stepper->setValue(value.toDouble());
        connect(stepper, &QDoubleSpinBox::valueChanged, this,
            [this, id, level](double seconds) { setSpeedOverrideValue(model_, id, level, seconds); });
        return stepper;
    }
    case SpeedOverrideKind::Number: {
        SettingBinding<int> number { [this, id, level] {
                                        return speedOverrideValue(model_, id, level).toInt();
                                    },
            [this, id, level](
                const int& chosen) { setSpeedOverrideValue(model_, id, level, qlonglong(chosen)); },
            {} };
        return new ExpertChoicePicker(speedOverrideNumberChoices(item), number, 120, parent);
    }
    case SpeedOverrideKind::Choice: {
        SettingBinding<QString> choice {
            [this, id, level] { return speedOverrideValue(model_, id, level).toString(); },
            [this, id, level](const QString& chosen) { setSpeedOverrideValue(model_, id, level, chosen); }, {}
        };
        return new TextChoicePicker(sameTextChoices(entry->choices), choice, 170, parent);
    }
    case SpeedOverrideKind::Toggle:
        break;
    }
    // Only Toggle items get here, as the other kinds have returned. Off and On are two buttons in
    // a group that keeps one of them checked.
    auto* segments = new QWidget(parent);
    segments->setFixedWidth(90);
    auto* row = new QHBoxLayout(segments);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* group = new QButtonGroup(segments);
    for (bool on : { false, true }) {
        auto* segment = new QToolButton(segments);
        segment->setText(on ? u"On"_s : u"Off"_s);
        segment->setCheckable(true);
        segment->setChecked(value.toBool() == on);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        group->addButton(segment, on ? 1 : 0);
        row->addWidget(segment);
    }
    // The ids are 0 for Off and 1 for On, so the comparison gives the bool to store. idClicked
    // answers the user's clicks and not setChecked.
    connect(group, &QButtonGroup::idClicked, this,
        [this, id, level](int chosen) { setSpeedOverrideValue(model_, id, level, chosen == 1); });
    return segments;
}

} // namespace deze::settings
