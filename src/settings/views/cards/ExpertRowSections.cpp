/*
 * Builds five parts of the expert settings stack as functions that add widgets to a column.
 * expertRowSections pairs slots with such functions; no widget is made until one of them is
 * called, and it then runs its row builder with its own copy of the inputs. That copy still refers
 * to the caller's AppModel and SettingsTabState, so both must outlive the sections and the widgets
 * built from them. Most controls reach their settings through bindings to the model, and the order
 * of calls inside a builder is the order of the rows on screen.
 */
#include "model/AppModel.h"
#include "settings/SettingsTabState.h"
#include "settings/views/CardRowParts.h"
#include "settings/views/DezeSpeedOverriddenMark.h"
#include "settings/views/DezeSpeedOverrideOptions.h"
#include "settings/views/DezeWorkPrioritySetting.h"
#include "settings/views/ExpertRows.h"
#include "settings/views/SettingsSearchRow.h"
#include "settings/views/cards/CardRowLayout.h"
#include "settings/views/cards/ExpertCpuScanRows.h"
#include "settings/views/cards/ExpertRowsInputs.h"
#include "settings/views/cards/WorkspaceBehaviorRows.h"
#include "shell/UnavailableReasons.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// An expert slider row, known by `name` + "Row", inside a search row when it has a target.
QWidget* sliderRow(QVBoxLayout& column, QWidget& body, const QString& name, const QString& title,
    SettingBinding<double> value, double minimum, double maximum, const QString& unit,
    const QString& searchTarget = {})
{
    // Returns this inner row, not the search row that may surround it, so that a caller can tie an
    // overridden mark to the slider's own row.
    auto* row = new QWidget(&body);
    row->setObjectName(name + u"Row"_s);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    expertSliderRow(*layout, title, std::move(value), minimum, maximum, unit);
    // An empty target, the default, puts the bare row in the column. Otherwise the search row
    // takes that place and receives the bare row.
    column.addWidget(searchTarget.isEmpty() ? row : new SettingsSearchRow(searchTarget, row, &body));
    return row;
}

} // namespace

// The section draws a divider at both ends as well as between its two settings, so a neighbour
// that adds one at the shared edge would show two lines.
void speedPriorityRows(QVBoxLayout& column, QWidget& body, const ExpertRowsInputs& in)
{
    AppModel& model = in.model;
    column.addWidget(expertDivider(&body));
    // Whether the options are unfolded is bound to the tab's state, not to a setting in the model.
    auto* options = new DezeSpeedOverrideOptions(model, viewStateBinding(in.state.speedOverridesExpanded));
    column.addWidget(new SettingsSearchRow(u"search.expertSpeedOverride"_s, options, &body));
    column.addWidget(expertDivider(&body));
    auto* priority = new DezeWorkPrioritySetting(model);
    new DezeSpeedOverriddenMark(model, u"priority"_s, *priority);
    column.addWidget(new SettingsSearchRow(u"search.expertPriority"_s, priority, &body));
    column.addWidget(expertDivider(&body));
}

void startupChecksRow(QVBoxLayout& column, QWidget& body, const ExpertRowsInputs& in)
{
    AppModel& model = in.model;
    auto* checks = plainRow(column, body, 18);
    // Without a Dock the box shows unticked; the stored choice stays for a desktop with one.
    auto restartDock = modelBinding(model, setting::restartDockOnStartup);
    // Only the reading side is replaced, and this must come before the binding is copied into the
    // list below. The setter still leads to the stored setting, which the user cannot change from
    // here because the box is disabled further down.
    if (!in.hasDock)
        restartDock.get = [] { return false; };
    checkboxToggleGroup(*checks,
        {
            { u"Check permissions on taskbar reveal"_s,
                modelBinding(model, setting::expertCheckPermissionsOnTaskbarReveal) },
            { u"Avoid redundant panel updates"_s,
                modelBinding(model, setting::expertAvoidRedundantPanelWrites) },
            { u"Restart macOS Dock when Deze starts"_s, restartDock },
        });
    // The boxes are named by position counted from zero, so "toggle.2" is the third entry, the
    // Dock one. An entry inserted before it would make this code disable a different box. If no
    // such box is found, the step is skipped.
    if (auto* dock = checks->parentWidget()->findChild<QCheckBox*>(u"toggle.2"_s)) {
        dock->setEnabled(in.hasDock);
        if (!in.hasDock)
            dock->setToolTip(shell::unavailable::dock);
    }
}

void scanRefreshRows(QVBoxLayout& column, QWidget& body, const ExpertRowsInputs& in)
{
    AppModel& model = in.model;
    badgeScanOptionsRow(column, body, in);
    badgeScanLimitsRow(column, body, in);
    // Stored as set: the refresh cycle keeps the timers within its own limits.
    auto* refresh = sliderRow(column, body, u"taskbarRefreshSeconds"_s, u"Taskbar Refresh Rate"_s,
        modelBinding(model, setting::taskbarRefreshSeconds), 0, 10, u" sec"_s, u"search.expertRates"_s);
    // The mark's key is separate from the row's name and the setting's name, so renaming one does
    // not carry over to the others. Three of the five sliders here have a mark; the background
    // refresh and the action delay have none.
    new DezeSpeedOverriddenMark(model, u"taskbarRefresh"_s, *refresh);
    auto* scan = sliderRow(column, body, u"windowCheckScanSeconds"_s, u"Window check scan"_s,
        modelBinding(model, setting::windowCheckScanSeconds), 0, 10, u" sec"_s);
    new DezeSpeedOverriddenMark(model, u"windowScan"_s, *scan);
    sliderRow(column, body, u"backgroundTaskbarRefreshSeconds"_s, u"Background taskbar refresh"_s,
        modelBinding(model, setting::backgroundTaskbarRefreshSeconds), 0, 60, u" sec"_s);
    // The range starts at 1 here, while the other sliders in this section start at 0.
    auto* badges = sliderRow(column, body, u"expertBadgeScanSeconds"_s, u"Badge scan interval"_s,
        modelBinding(model, setting::expertBadgeScanSeconds), 1, 30, u" sec"_s);
    new DezeSpeedOverriddenMark(model, u"badgeScan"_s, *badges);
    showConfirmRefreshRow(column, body, in);
    // The setting is a whole number and the slider works with doubles, so the binding is wrapped
    // to convert between the two.
    sliderRow(column, body, u"actionRefreshDelayMS"_s, u"Action refresh delay"_s,
        intAsDoubleBinding(modelBinding(model, setting::actionRefreshDelayMS)), 0, 2000, u" ms"_s);
    refreshModesRow(column, body, in);
}

void workspaceRows(QVBoxLayout& column, QWidget& body, const ExpertRowsInputs& in)
{
    AppModel& model = in.model;
    column.addWidget(expertDivider(&body));
    column.addWidget(expertSpacerLine(&body));
    auto* menu = new QWidget(&body);
    auto* menuRow = new QHBoxLayout(menu);
    menuRow->setContentsMargins(0, 0, 0, 0);
    auto* menuBox = boundCheckBox(u"Display Full WS Menu by Quickly Launch"_s,
        modelBinding(model, setting::displayFullWSMenuByQuicklyLaunch), menu);
    menuBox->setObjectName(u"displayFullWSMenuByQuicklyLaunch"_s);
    menuRow->addWidget(menuBox);
    // The stretch takes up the spare width, so the check box stays at the start of the row.
    menuRow->addStretch(1);
    column.addWidget(new SettingsSearchRow(u"search.workspaceDisplayMenu"_s, menu, &body));
    // The icon size is stored in whole points, halves away from zero.
    auto iconSize = modelBinding(model, setting::workspaceIconSize);
    // Reading and watching pass through unchanged and only writes are rounded: a drag to 20.5
    // stores 21, one to 20.4 stores 20. The setter is captured by copy because iconSize is gone
    // once this function returns.
    sliderRow(column, body, u"workspaceIconSize"_s, u"WS Icon Size"_s,
        { iconSize.get, [set = iconSize.set](const double& moved) { set(std::round(moved)); },
            iconSize.watch },
        14, 42, u" px"_s);
    sliderRow(column, body, u"workspaceChildAutoRefreshDelayMS"_s, u"WS Refresh Wait"_s,
        intAsDoubleBinding(modelBinding(model, setting::workspaceChildAutoRefreshDelayMS)), 0, 900, u" ms"_s);
    column.addWidget(expertDivider(&body));
    workspaceBehaviorRows(column, body, model);
    column.addWidget(expertSpacerLine(&body));
}

// The map keeps one entry for a slot and silently drops a second one with the same key, so a new
// section needs a slot of its own.
std::map<ExpertSlot, CardContent> expertRowSections(const ExpertRowsInputs& inputs)
{
    // Turns a row builder into a CardContent. The inputs are captured by value at both levels
    // because the result runs after this function has returned, when the caller's own struct may
    // no longer exist.
    auto section = [inputs](void (*rows)(QVBoxLayout&, QWidget&, const ExpertRowsInputs&)) -> CardContent {
        return [inputs, rows](QVBoxLayout& column, QWidget& body) { rows(column, body, inputs); };
    };
    return {
        { ExpertSlot::cpuTrashRows, section(&cpuTrashRows) },
        { ExpertSlot::speedPriorityRows, section(&speedPriorityRows) },
        { ExpertSlot::startupChecks, section(&startupChecksRow) },
        { ExpertSlot::scanRefreshRows, section(&scanRefreshRows) },
        { ExpertSlot::workspaceRows, section(&workspaceRows) },
    };
}

} // namespace deze::settings
