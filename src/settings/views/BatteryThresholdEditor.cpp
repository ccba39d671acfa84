/*
 * Builds the three battery colour rows, the two threshold steppers and the check box that
 * simulates missing battery information. Each control writes to the model at once, and callbacks
 * on the model bring the stored value back into the controls. The steppers depend on each other: a
 * change of either threshold runs refresh(), which works out both ranges again from the stored
 * values. The rows have to be built before the steppers are connected, since batteryThresholdRow()
 * is what fills high_ and mid_.
 */
#include "settings/views/BatteryThresholdEditor.h"

#include "appearance/Glyphs.h"
#include "model/AppModel.h"
#include "settings/BatteryThresholds.h"
#include "settings/SettingColors.h"
#include "settings/SettingsLog.h"
#include "settings/views/ColorWell.h"
#include "settings/views/SettingRows.h"
#include "shell/views/StatusPaintNote.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// A "#RRGGBB" text setting as a colour; a picked colour is stored as upper-case "#RRGGBB".
template<SettingId I> SettingBinding<QColor> hexColorBinding(AppModel& model, SettingKey<I> key)
{
    // The lambdas keep their own copy of the text binding, so the returned binding does not depend
    // on this call's locals. Passing on `watch` makes the colour follow changes of the text.
    auto text = modelBinding(model, key);
    return {
        [text] { return colorFromHexText(text.get()); },
        [text](const QColor& color) { text.set(hexTextFromColor(color)); },
        text.watch,
    };
}

QFont captionFont(const QWidget& widget)
{
    QFont font = widget.font();
    // Relative to the widget's font: 13 points become about 11.
    font.setPointSizeF(font.pointSizeF() * 0.85);
    return font;
}

QLabel* secondary(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(captionFont(*parent));
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

} // namespace

BatteryThresholdEditor::BatteryThresholdEditor(
    AppModel& model, appearance::TabSystemColorPicker& picker, QWidget* parent)
    : QWidget(parent), model_(model), picker_(picker)
{
    setObjectName(u"batteryThresholdEditor"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(batteryColorsHeader());

    auto* rows = new QVBoxLayout;
    rows->setSpacing(8);
    // The first two calls hand their spin boxes back through the last argument. The low band has
    // no threshold of its own, so it passes null and gets a caption instead.
    rows->addWidget(batteryThresholdRow(u"High"_s, 0, &high_));
    rows->addWidget(batteryThresholdRow(u"Mid"_s, 1, &mid_));
    rows->addWidget(batteryThresholdRow(u"Low"_s, 2, nullptr));
    column->addLayout(rows);

    // A spin box reports values while they are being typed unless told otherwise, so a threshold
    // can be stored before the user leaves the field.
    connect(high_, &QSpinBox::valueChanged, this,
        [this](int value) { model_.set(setting::batteryHighThreshold, value); });
    connect(mid_, &QSpinBox::valueChanged, this,
        [this](int value) { model_.set(setting::batteryMidThreshold, value); });
    // Both thresholds lead to the same refresh(), because each one limits the range of the other
    // stepper.
    model_.onChange(setting::batteryHighThreshold, this, [this] { refresh(); });
    model_.onChange(setting::batteryMidThreshold, this, [this] { refresh(); });
    // A new spin box starts at 0 with a range of 0 to 99; this first call puts in the stored
    // ranges and values.
    refresh();
}

QWidget* BatteryThresholdEditor::batteryColorsHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel(header);
    // 14 against the body's 13.
    QFont title = font();
    title.setPointSizeF(font().pointSizeF() * 14.0 / 13.0);
    title.setWeight(QFont::DemiBold);
    icon->setPixmap(QPixmap::fromImage(appearance::Glyphs::image(u"battery.75percent", title.pointSizeF(),
        appearance::GlyphWeight::Semibold, palette().color(QPalette::PlaceholderText), 2.0)));
    row->addWidget(icon);
    auto* text = new QLabel(u"Battery Colors"_s, header);
    text->setFont(title);
    text->setForegroundRole(QPalette::PlaceholderText);
    row->addWidget(text);
    row->addStretch(1);

    auto* simulate = new QCheckBox(u"Simulate no battery information"_s, header);
    simulate->setObjectName(u"simulateNoBatteryInformation"_s);
    simulate->setFont(captionFont(*header));
    // Without the blocker, showing the stored state would emit toggled and write the setting
    // again.
    auto show = [this, simulate] {
        const QSignalBlocker quiet(simulate);
        simulate->setChecked(model_.simulateNoBatteryInformation());
    };
    connect(simulate, &QCheckBox::toggled, this,
        [this](bool on) { model_.set(setting::simulateNoBatteryInformation, on); });
    model_.onChange(setting::simulateNoBatteryInformation, simulate, show);
    show();
    row->addWidget(simulate);
    return header;
}

// `colorRow` 0 is the high band, 1 the mid band and any other value the low one; it picks both the
// colour binding and the text shown at the end of the row. With a non-null `stepper` the new spin
// box is stored there, still without its range and value, which only refresh() sets.
QWidget* BatteryThresholdEditor::batteryThresholdRow(const QString& title, int colorRow, QSpinBox** stepper)
{
    auto* widget = new QWidget(this);
    widget->setObjectName(u"batteryRow."_s + title);
    auto* row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);

    auto* name = new QLabel(title, widget);
    QFont subheadline = font();
    subheadline.setWeight(QFont::DemiBold);
    name->setFont(subheadline);
    name->setFixedWidth(36);
    row->addWidget(name);

    // The three keys have different types, but hexColorBinding() turns each into the same
    // SettingBinding<QColor>, so one variable can hold whichever is chosen.
    const SettingBinding<QColor> color = colorRow == 0 ? hexColorBinding(model_, setting::batteryHighColor)
        : colorRow == 1                                ? hexColorBinding(model_, setting::batteryMidColor)
                                                       : hexColorBinding(model_, setting::batteryLowColor);
    row->addWidget(new ColorWell(color, picker_, widget));
    row->addSpacing(4);

    if (stepper) {
        row->addWidget(secondary(u"Threshold"_s, widget));
        auto* spin = new QSpinBox(widget);
        spin->setObjectName(u"threshold"_s);
        spin->setSuffix(u"%"_s);
        spin->setSingleStep(1);
        spin->setFixedWidth(170);
        shell::notePaintsOf(*spin, lcSettings(), u"threshold:"_s + title);
        row->addWidget(spin, 0, Qt::AlignLeft);
        *stepper = spin;
    } else {
        row->addWidget(secondary(u"Below mid threshold"_s, widget));
    }
    row->addStretch(1);

    auto* text = secondary(QString(), widget);
    text->setObjectName(u"colorText"_s);
    useTabularDigits(*text);
    text->setFixedWidth(74);
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Reads the stored text itself instead of converting the colour back, so the label shows what
    // the setting holds, even where that is not a colour.
    auto stored = [this, colorRow] {
        return colorRow == 0 ? model_.batteryHighColor()
            : colorRow == 1  ? model_.batteryMidColor()
                             : model_.batteryLowColor();
    };
    // Upper-cased for display only: a stored "#ff9500" reads "#FF9500" and stays as it is in the
    // model.
    auto show = [text, stored] { text->setText(stored().toUpper()); };
    color.follow(text, show);
    show();
    row->addWidget(text);
    return widget;
}

void BatteryThresholdEditor::refresh()
{
    // Ranges and values set from the stored thresholds are no edit of the user's: nothing is
    // written back, even where stored values break the order.
    const QSignalBlocker quietHigh(high_);
    const QSignalBlocker quietMid(mid_);
    // Each range is taken from the other threshold as stored, not from the steppers, which may
    // still show older values at this point.
    const ThresholdRange high = BatteryThresholds::highRange(model_.batteryMidThreshold());
    const ThresholdRange mid = BatteryThresholds::midRange(model_.batteryHighThreshold());
    // Ranges go in before values, since setValue() cuts a number to the current range: with the
    // initial 0 to 99, a stored 100 would turn into 99. A stored value outside its new range shows
    // as the nearest bound while the model keeps its own number.
    high_->setRange(high.lowest, high.highest);
    mid_->setRange(mid.lowest, mid.highest);
    high_->setValue(model_.batteryHighThreshold());
    mid_->setValue(model_.batteryMidThreshold());
}

} // namespace deze::settings
