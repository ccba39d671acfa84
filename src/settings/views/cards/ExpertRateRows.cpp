/*
 * Lays out the badge scan, refresh rate and workspace rows of the expert stack in one pass, mixing
 * its own sliders with rows made by other functions. Each slider is described by a small spec and
 * bound to a setting; whole-number settings first go through a rounding binding. A drag writes to
 * the setting, and the row is then redrawn from what the setting returns, so the model and not the
 * slider decides what is shown.
 */
#include "settings/views/cards/ExpertRateRows.h"

#include "model/AppModel.h"
#include "settings/SettingValueText.h"
#include "settings/views/CardRowParts.h"
#include "settings/views/DezeSpeedOverriddenMark.h"
#include "settings/views/DoubleSlider.h"
#include "settings/views/SettingRows.h"
#include "settings/views/SymbolLabel.h"
#include "settings/views/cards/CardRowLayout.h"
#include "settings/views/cards/ExpertCpuScanRows.h"
#include "settings/views/cards/ExpertRowsInputs.h"
#include "settings/views/cards/WorkspaceBehaviorRows.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// `name` is the base of the object names: the slider takes it as it is, the number label adds
// "Value" and a row without a search target adds "Row". The callers fill this struct by position,
// so the order of the fields matters; `searchTarget` comes last so that it can be left out.
struct SliderRow {
    QString title;
    QString name;
    double minimum;
    double maximum;
    QString unit;
    SettingBinding<double> value;
    QString searchTarget = {};
};

// The expert slider row: the title in a 220-point column, a continuous slider and the stored value
// in a 76-point column. A value beyond the slider's ends shows as stored.
QWidget* expertSliderRow(QVBoxLayout& column, QWidget& body, const SliderRow& spec)
{
    auto* row = spec.searchTarget.isEmpty() ? plainRow(column, body)
                                            : searchableRow(column, body, spec.searchTarget, -1);
    QWidget* parent = row->parentWidget();
    // Only a plain row is named here; a searchable row is left as `searchableRow` returned it.
    if (spec.searchTarget.isEmpty())
        parent->setObjectName(spec.name + u"Row"_s);
    auto* title = secondaryLabel(spec.title, parent);
    title->setFixedWidth(220);
    row->addWidget(title);
    auto* slider = new DoubleSlider(spec.minimum, spec.maximum, 0.0, parent);
    slider->setObjectName(spec.name);
    row->addWidget(slider, 1);
    auto* value = new QLabel(parent);
    value->setObjectName(spec.name + u"Value"_s);
    value->setFixedWidth(76);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    useTabularDigits(*value);
    row->addWidget(value);
    // The text comes from the getter, not from the slider: 12 stored for a slider of 0 to 10 is
    // written as 12, wherever the handle stands. The lambda copies the getter and the unit because
    // `spec` is often a temporary that ends with the call.
    auto show = [slider, value, get = spec.value.get, unit = spec.unit] {
        slider->setValue(get());
        value->setText(formattedSettingValue(get(), unit));
    };
    // Showing again after the write brings the row in line with what was really stored: a drag to
    // 20.4 on a rounded setting stores 20, and both handle and text then go to 20. The slider is
    // also the connection's context, so the connection ends with it.
    QObject::connect(slider, &DoubleSlider::valueMoved, slider, [set = spec.value.set, show](double moved) {
        set(moved);
        show();
    });
    // Follows changes to the setting made elsewhere; the direct call after it fills the row for
    // the first time.
    spec.value.follow(slider, show);
    show();
    // The row's widget is returned so that a caller can attach a mark to the whole row.
    return parent;
}

// A whole-number setting edited on a slider: halves round away from zero.
template<SettingId I> SettingBinding<double> roundedBinding(AppModel& model, SettingKey<I> key)
{
    // Both lambdas below keep a copy of this binding, so the result does not depend on this
    // function's locals.
    auto inner = modelBinding(model, key);
    using T = typename SettingTraits<I>::Type;
    // A drag to 249.6 stores 250, and the getter then gives 250.0 back to the slider. The rounded
    // value has to fit `T`. Watching needs no conversion, so it is passed on unchanged.
    return {
        [inner] { return static_cast<double>(inner.get()); },
        [inner](const double& value) { inner.set(static_cast<T>(std::round(value))); },
        inner.watch,
    };
}

} // namespace

// The order of the calls is the order on screen, because each one appends to the same column.
void scanRateWorkspaceRows(QVBoxLayout& column, QWidget& body, const ExpertRowsInputs& in)
{
    AppModel& model = in.model;
    badgeScanOptionsRow(column, body, in);
    badgeScanLimitsRow(column, body, in);

    // Stored as set: the refresh cycle keeps the timers within its own limits.
    auto* refresh = expertSliderRow(column, body,
        { u"Taskbar Refresh Rate"_s, u"taskbarRefreshSeconds"_s, 0, 10, u" sec"_s,
            modelBinding(model, setting::taskbarRefreshSeconds), u"search.expertRates"_s });
    // The mark goes by a key of its own, `taskbarRefresh`, not by the setting's name
    // `taskbarRefreshSeconds`. Here it covers the whole row.
    new DezeSpeedOverriddenMark(model, u"taskbarRefresh"_s, *refresh);
    auto* scan = expertSliderRow(column, body,
        { u"Window check scan"_s, u"windowCheckScanSeconds"_s, 0, 10, u" sec"_s,
            modelBinding(model, setting::windowCheckScanSeconds) });
    new DezeSpeedOverriddenMark(model, u"windowScan"_s, *scan);
    expertSliderRow(column, body,
        { u"Background taskbar refresh"_s, u"backgroundTaskbarRefreshSeconds"_s, 0, 60, u" sec"_s,
            modelBinding(model, setting::backgroundTaskbarRefreshSeconds) });
    // Unlike the other rates in seconds, this range starts at 1, so the slider offers no interval
    // of zero.
    auto* badges = expertSliderRow(column, body,
        { u"Badge scan interval"_s, u"expertBadgeScanSeconds"_s, 1, 30, u" sec"_s,
            modelBinding(model, setting::expertBadgeScanSeconds) });
    new DezeSpeedOverriddenMark(model, u"badgeScan"_s, *badges);
    showConfirmRefreshRow(column, body, in);
    expertSliderRow(column, body,
        { u"Action refresh delay"_s, u"actionRefreshDelayMS"_s, 0, 2000, u" ms"_s,
            roundedBinding(model, setting::actionRefreshDelayMS) });
    refreshModesRow(column, body, in);
    rowDivider(column, body);
    column.addSpacing(10);

    // The row is made first because the box needs the row's widget as its parent, which the layout
    // gives back.
    auto* menu = searchableRow(column, body, u"search.workspaceDisplayMenu"_s, -1);
    auto* menuBox = boundCheckBox(u"Display Full WS Menu by Quickly Launch"_s,
        modelBinding(model, setting::displayFullWSMenuByQuicklyLaunch), menu->parentWidget());
    menuBox->setObjectName(u"displayFullWSMenuByQuicklyLaunch"_s);
    menu->addWidget(menuBox);
    menu->addStretch(1);
    // Icon size and refresh wait are stored as whole numbers, hence the rounding binding for both.
    expertSliderRow(column, body,
        { u"WS Icon Size"_s, u"workspaceIconSize"_s, 14, 42, u" px"_s,
            roundedBinding(model, setting::workspaceIconSize) });
    expertSliderRow(column, body,
        { u"WS Refresh Wait"_s, u"workspaceChildAutoRefreshDelayMS"_s, 0, 900, u" ms"_s,
            roundedBinding(model, setting::workspaceChildAutoRefreshDelayMS) });
    rowDivider(column, body);
    workspaceBehaviorRows(column, body, model);
    column.addSpacing(10);
}

} // namespace deze::settings
