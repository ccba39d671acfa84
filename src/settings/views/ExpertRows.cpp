#include "settings/views/ExpertRows.h"

#include "settings/SettingValueText.h"
#include "settings/views/DoubleSlider.h"
#include "settings/views/SettingRows.h"
#include "shell/views/SunkenLine.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

void expertSliderRow(QHBoxLayout& row, const QString& title, SettingBinding<double> value, double minimum,
    double maximum, const QString& unit)
{
    expertSliderRow(row, title, std::move(value), minimum, maximum,
        [unit](double shown) { return formattedSettingValue(shown, unit); });
}

void expertSliderRow(QHBoxLayout& row, const QString& title, SettingBinding<double> value, double minimum,
    double maximum, std::function<QString(double)> valueText)
{
    QWidget* parent = row.parentWidget();
    row.setSpacing(10);
    auto* label = new QLabel(title, parent);
    label->setObjectName(u"sliderTitle"_s);
    label->setFixedWidth(220);
    row.addWidget(label);

    auto* slider = new DoubleSlider(minimum, maximum, 0.0, parent);
    slider->setObjectName(u"expertSlider"_s);
    row.addWidget(slider, 1);

    auto* text = new QLabel(parent);
    text->setObjectName(u"sliderValue"_s);
    text->setFixedWidth(76);
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    useTabularDigits(*text);
    row.addWidget(text);

    auto show = [slider, text, get = value.get, valueText] {
        slider->setValue(get());
        text->setText(valueText(get()));
    };
    QObject::connect(slider, &DoubleSlider::valueMoved, slider, [set = value.set, show](double moved) {
        set(moved);
        show();
    });
    value.follow(slider, show);
    show();
}

QLabel* expertSectionHeadline(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont headline = label->font();
    headline.setBold(true);
    label->setFont(headline);
    return label;
}

QWidget* expertSpacerLine(QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setObjectName(u"expertSpacerLine"_s);
    line->setFixedHeight(4);
    return line;
}

QFrame* expertDivider(QWidget* parent)
{
    QFrame* line = shell::sunkenLine(parent);
    line->setObjectName(u"expertDivider"_s);
    return line;
}

} // namespace deze::settings
