#include "settings/views/ExpertRows.h"

#include "model/AppModel.h"
#include "settings/SettingValueText.h"
#include "settings/views/DoubleSlider.h"
#include "settings/views/SettingRows.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

void expertSliderRow(QHBoxLayout& row, const QString& title, SettingBinding<double> value, double minimum,
    double maximum, const QString& unit)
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

    auto show = [slider, text, get = value.get, unit] {
        slider->setValue(get());
        text->setText(formattedSettingValue(get(), unit));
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
    auto* line = new QFrame(parent);
    line->setObjectName(u"expertDivider"_s);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QString speedOverriddenHelp(int level)
{
    return u"Overridden by Machine speed ("_s + levelName(level)
        + u"). See Speed Override Options in Developer & Expert Settings."_s;
}

void markSpeedOverridden(QWidget& control, AppModel& model, QStringView item)
{
    const QString ownHelp = control.toolTip();
    auto show = [target = QPointer<QWidget>(&control), &model, item = item.toString(), ownHelp] {
        if (!target)
            return;
        const int level = model.machineSpeedLevel();
        const bool overridden = level < 2 && model.isSpeedOverrideOn(item, level);
        const bool dimmed = qobject_cast<QGraphicsOpacityEffect*>(target->graphicsEffect()) != nullptr;
        if (overridden == dimmed && (!overridden || target->toolTip() == speedOverriddenHelp(level)))
            return;
        if (overridden) {
            auto* dim = new QGraphicsOpacityEffect(target);
            dim->setOpacity(0.4);
            target->setGraphicsEffect(dim);
            target->setToolTip(speedOverriddenHelp(level));
        } else {
            target->setGraphicsEffect(nullptr);
            target->setToolTip(ownHelp);
        }
    };
    model.onChange(setting::machineSpeedLevel, &control, show);
    model.onChange(state::machineSpeedRevision, &control, show);
    // The switches are stored straight in the user defaults; the coalesced change follows them.
    QObject::connect(&model, &AppModel::changed, &control, show);
    show();
}

} // namespace deze::settings
