/*
 * Supplies the building blocks for rows of the expert settings: slider rows, headlines, spacers
 * and dividers. Both slider functions end in the same code, the one taking a unit merely wrapping
 * it in a text function. The object names set here let the parts be found or styled from outside.
 */
#include "settings/views/ExpertRows.h"

#include "settings/SettingValueText.h"
#include "settings/views/SettingRows.h"
#include "shell/views/CardRowParts.h"
#include "shell/views/DoubleSlider.h"
#include "shell/views/SunkenLine.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

void expertSliderRow(QHBoxLayout& row, const QString& title, shell::SettingBinding<double> value,
    double minimum, double maximum, const QString& unit)
{
    // The lambda does not convert to a QString, so this call picks the overload below and does not
    // recurse.
    expertSliderRow(row, title, std::move(value), minimum, maximum,
        [unit](double shown) { return formattedSettingValue(shown, unit); });
}

void expertSliderRow(QHBoxLayout& row, const QString& title, shell::SettingBinding<double> value,
    double minimum, double maximum, std::function<QString(double)> valueText)
{
    // The row should already sit in a widget's layout, since the new widgets take their parent
    // from it; parentWidget is null before that.
    QWidget* parent = row.parentWidget();
    row.setSpacing(10);
    auto* label = new QLabel(title, parent);
    label->setObjectName(u"sliderTitle"_s);
    // The fixed width makes the sliders of successive rows start at the same place.
    label->setFixedWidth(220);
    row.addWidget(label);

    shell::boundSliderWithValue(
        row, parent, minimum, maximum, std::move(value), std::move(valueText), u"sliderValue"_s)
        ->setObjectName(u"expertSlider"_s);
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
