/*
 * Fills four slots of the expert stack: the top taskbar timings, the buffer shadows, the taskbar
 * tweaks and the additional expert settings. `expertLowerRowSections` maps each slot to a callable
 * that holds a copy of the inputs and builds its rows only when it is called with a column and a
 * body. Each section starts with a divider and a headline, then adds sliders or check boxes bound
 * to the model. The copied inputs still refer to the caller's model, tab state and requests, so
 * these must outlive the returned map and the callables taken from it.
 */
#include "settings/views/cards/ExpertLowerRows.h"

#include "model/AppModel.h"
#include "platform/SystemInfo.h"
#include "settings/SettingValueText.h"
#include "settings/views/AlternateAXIdentifierAutoSection.h"
#include "settings/views/CardRowParts.h"
#include "settings/views/ExpertRows.h"
#include "settings/views/SettingsSearchRow.h"
#include "shell/UnavailableReasons.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// An expert slider row, known by `name` + "Row", inside a search row when it has a target.
void sliderRow(QVBoxLayout& column, QWidget& body, const QString& name, const QString& title,
    SettingBinding<double> value, double minimum, double maximum, std::function<QString(double)> text,
    const QString& searchTarget = {})
{
    // The row is named whether or not it gets a search wrapper: `topMacOSShowWaitMS` gives
    // `topMacOSShowWaitMSRow` in both cases.
    auto* row = new QWidget(&body);
    row->setObjectName(name + u"Row"_s);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    expertSliderRow(*layout, title, std::move(value), minimum, maximum, std::move(text));
    // Exactly one widget goes into the column: the bare row, or the search row that wraps it.
    column.addWidget(searchTarget.isEmpty() ? row : new SettingsSearchRow(searchTarget, row, &body));
}

// The returned formatter keeps its own copy of the suffix, since it is called long after the
// caller's temporary string is gone. The suffix brings its own leading space, as in " ms".
std::function<QString(double)> unit(const QString& suffix)
{
    return [suffix](double value) { return formattedSettingValue(value, suffix); };
}

void topTaskbarRows(QVBoxLayout& column, QWidget& body, const ExpertLowerRowsInputs& in)
{
    AppModel& model = in.model;
    column.addWidget(expertDivider(&body));
    column.addWidget(expertSectionHeadline(u"Top MacOS Style Taskbar"_s, &body));
    // The three times are whole numbers of milliseconds, so they pass through `intAsDoubleBinding`
    // to fit the slider's double binding; the pixel distance below is bound directly. Only this
    // first slider has a search target, which stands for the whole section.
    sliderRow(column, body, u"topMacOSShowWaitMS"_s, u"Wait"_s,
        intAsDoubleBinding(modelBinding(model, setting::topMacOSShowWaitMS)), 0, 3000, unit(u" ms"_s),
        u"search.expertTop"_s);
    sliderRow(column, body, u"topMacOSRehideDelayMS"_s, u"Re-Hide Delay"_s,
        intAsDoubleBinding(modelBinding(model, setting::topMacOSRehideDelayMS)), 0, 5000, unit(u" ms"_s));
    sliderRow(column, body, u"topMacOSReshowWaitMS"_s, u"Suppress Re-Show: Wait"_s,
        intAsDoubleBinding(modelBinding(model, setting::topMacOSReshowWaitMS)), 0, 3000, unit(u" ms"_s));
    sliderRow(column, body, u"topMacOSReshowMouseMovePixels"_s, u"Suppress Re-Show: Mouse Moves"_s,
        modelBinding(model, setting::topMacOSReshowMouseMovePixels), 0, 20, unit(u" px"_s));
}

void bufferShadowRows(QVBoxLayout& column, QWidget& body, const ExpertLowerRowsInputs& in)
{
    AppModel& model = in.model;
    column.addWidget(expertDivider(&body));
    column.addWidget(expertSectionHeadline(u"Top Taskbar Buffer Shadows"_s, &body));
    auto* enabled = boundCheckBox(u"Cast taskbar shadows into top buffer"_s,
        modelBinding(model, setting::topBufferShadowEnabled), &body);
    enabled->setObjectName(u"topBufferShadowEnabled"_s);
    column.addWidget(new SettingsSearchRow(u"search.expertShadow"_s, enabled, &body));
    // Opacity is a fraction that this slider takes to 0.8 at most, so it uses `percentText`
    // instead of a unit suffix. Nothing here ties the three sliders to the box above: they can be
    // set while the shadows are off.
    sliderRow(column, body, u"topBufferShadowOpacity"_s, u"Shadow opacity"_s,
        modelBinding(model, setting::topBufferShadowOpacity), 0, 0.8, &percentText);
    sliderRow(column, body, u"topBufferShadowBlur"_s, u"Shadow blur"_s,
        modelBinding(model, setting::topBufferShadowBlur), 0, 24, unit(u" px"_s));
    // The range starts at 2, not 0: the box above is the way to turn the shadows off, not a height
    // of zero.
    sliderRow(column, body, u"topBufferShadowHeight"_s, u"Shadow height"_s,
        modelBinding(model, setting::topBufferShadowHeight), 2, 32, unit(u" px"_s));
}

void taskbarTweakRows(QVBoxLayout& column, QWidget& body, const ExpertLowerRowsInputs& in)
{
    AppModel& model = in.model;
    column.addWidget(expertDivider(&body));
    column.addWidget(expertSectionHeadline(u"Taskbar Tweaks"_s, &body));
    sliderRow(column, body, u"appContainerBumpWidth"_s, u"Applications Container bump width"_s,
        modelBinding(model, setting::appContainerBumpWidth), 30, 120, unit(u" px"_s),
        u"search.expertTweaks"_s);
    sliderRow(column, body, u"tuckAwayOverflowPixels"_s, u"Tuck away overflow"_s,
        modelBinding(model, setting::tuckAwayOverflowPixels), 0, 100, unit(u" px"_s));
    sliderRow(column, body, u"overflowCardOverlapPixels"_s, u"Overflow card overlap"_s,
        modelBinding(model, setting::overflowCardOverlapPixels), 0, 100, unit(u" px"_s));
    sliderRow(column, body, u"topOverflowBorderHeight"_s, u"Top overflow border height"_s,
        modelBinding(model, setting::topOverflowBorderHeight), 0, 12, unit(u" px"_s));
}

void additionalExpertRows(QVBoxLayout& column, QWidget& body, const ExpertLowerRowsInputs& in)
{
    column.addWidget(expertDivider(&body));
    column.addWidget(expertSectionHeadline(u"Additional Expert Settings"_s, &body));
    column.addWidget(expertSectionHeadline(u"Taskbar Blacklist"_s, &body));
    // A binding without a getter has nothing to show, so a plain box stands in for it and keeps
    // the row in place.
    auto* finder = in.finderDesktopTask.get
        ? boundCheckBox(u"Finder desktop task"_s, in.finderDesktopTask, &body)
        : new QCheckBox(u"Finder desktop task"_s, &body);
    finder->setObjectName(u"finderDesktopTask"_s);
    const bool hasFinder = in.model.desktopOffers(platform::DesktopFeature::Finder);
    // All three conditions are needed. With a getter but no setter, for example, the box shows the
    // current value but stays disabled, as a click could not be stored.
    finder->setEnabled(hasFinder && bool(in.finderDesktopTask.get) && bool(in.finderDesktopTask.set));
    // The tooltip explains a desktop without Finder only; a box disabled for want of a binding
    // gets no reason.
    if (!hasFinder)
        finder->setToolTip(shell::unavailable::finderDesktop);
    column.addWidget(new SettingsSearchRow(u"search.expertBlacklist"_s, finder, &body));
    blacklistRows(column, body, in);
    alternateAXRows(column, body, in);
    // Both pointers may be null and are dereferenced just below, so the check has to cover both:
    // one without the other adds no section.
    if (in.tracking && in.scripting) {
        auto* proposals = new AlternateAXIdentifierAutoSection(
            in.model, *in.tracking, *in.scripting, std::nullopt, &body);
        proposals->setObjectName(u"alternateAXProposals"_s);
        column.addWidget(proposals);
    }
}

} // namespace

std::map<ExpertSlot, CardContent> expertLowerRowSections(const ExpertLowerRowsInputs& inputs)
{
    // Turns a row function into slot content. The inner lambda captures the inputs and the
    // function pointer by value, so it stays valid after this function returns and the local
    // `section` is gone.
    auto section
        = [inputs](void (*rows)(QVBoxLayout&, QWidget&, const ExpertLowerRowsInputs&)) -> CardContent {
        return [inputs, rows](QVBoxLayout& column, QWidget& body) { rows(column, body, inputs); };
    };
    // No widget is made here. Questions such as whether the desktop offers Finder are therefore
    // answered when a slot is built, and again each time it is rebuilt.
    return {
        { ExpertSlot::topTaskbarRows, section(&topTaskbarRows) },
        { ExpertSlot::bufferShadowRows, section(&bufferShadowRows) },
        { ExpertSlot::taskbarTweakRows, section(&taskbarTweakRows) },
        { ExpertSlot::additionalExpertRows, section(&additionalExpertRows) },
    };
}

} // namespace deze::settings
