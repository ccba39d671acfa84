#include "settings/views/cards/WorkspaceBehaviorRows.h"

#include "model/AppModel.h"
#include "platform/SystemInfo.h"
#include "settings/ExpertRowRules.h"
#include "settings/views/ExpertChoicePicker.h"
#include "settings/views/SymbolLabel.h"
#include "shell/UnavailableReasons.h"
#include "shell/views/CardRowLayout.h"
#include "shell/views/CardRowParts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <climits>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

QLabel* columnLabel(const QString& text, QWidget* parent)
{
    auto* label = shell::secondaryLabel(text, parent);
    label->setMinimumWidth(110);
    return label;
}

// The interval picker offers whole seconds; any other stored interval selects nothing.
shell::SettingBinding<int> wholeSecondsBinding(AppModel& model)
{
    auto seconds = shell::modelBinding(model, setting::expertWorkspaceTitleResolveInterval);
    return {
        [seconds] {
            const double stored = seconds.get();
            return std::isfinite(stored) && stored == std::round(stored) && std::abs(stored) < INT_MAX
                ? static_cast<int>(stored)
                : INT_MIN;
        },
        [seconds](const int& chosen) { seconds.set(chosen); },
        seconds.watch,
    };
}

} // namespace

void workspaceBehaviorRows(QVBoxLayout& column, QWidget& body, AppModel& model)
{
    auto* behavior = shell::plainRow(column, body);
    behavior->addWidget(columnLabel(u"Taskbar behavior"_s, &body));
    auto* behaviorPicker = new shell::TextChoicePicker(workspaceTaskbarBehaviorOptions(),
        shell::modelBinding(model, setting::workspaceTaskbarBehavior), 240, &body);
    behaviorPicker->setObjectName(u"workspaceTaskbarBehavior"_s);
    behavior->addWidget(behaviorPicker);
    behavior->addStretch(1);

    auto* selection = shell::plainRow(column, body);
    selection->addWidget(columnLabel(u"WS Selection Mode"_s, &body));
    auto* selectionPicker = new shell::TextChoicePicker(
        workspaceSelectionModeOptions(), shell::modelBinding(model, setting::wsSelectionMode), 285, &body);
    selectionPicker->setObjectName(u"wsSelectionMode"_s);
    // The Dock's swipes stay as choices, off, where there is no Dock to swipe.
    if (!model.desktopOffers(platform::DesktopFeature::DockSwipe))
        if (auto* items = qobject_cast<QStandardItemModel*>(selectionPicker->model()))
            for (int i = 0; i < selectionPicker->count(); ++i)
                if (selectionPicker->itemData(i).toString().contains(u"Dock Swipe"_s)) {
                    items->item(i)->setEnabled(false);
                    selectionPicker->setItemData(i, shell::unavailable::dockSwipe, Qt::ToolTipRole);
                }
    selection->addWidget(selectionPicker);
    selection->addStretch(1);

    auto* switching = shell::plainRow(column, body, 18);
    auto* sync = shell::boundCheckBox(
        u"Sync WS to Taskbar"_s, shell::modelBinding(model, setting::workspaceChildAutoRefresh), &body);
    sync->setObjectName(u"workspaceChildAutoRefresh"_s);
    switching->addWidget(sync);
    auto* complete = shell::boundCheckBox(u"Attempt skip/complete scans when switching to WS"_s,
        shell::modelBinding(model, setting::expertAttemptCompleteScansWhenSwitchingToWS), &body);
    complete->setObjectName(u"expertAttemptCompleteScansWhenSwitchingToWS"_s);
    switching->addWidget(complete);
    switching->addStretch(1);

    auto* titles = shell::searchableRow(column, body, u"search.workspace"_s, 18);
    QWidget* titleRow = titles->parentWidget();
    auto* resolve = shell::boundCheckBox(u"Attempt to resolve titles"_s,
        shell::modelBinding(model, setting::expertAttemptResolveWorkspaceTitles), titleRow);
    resolve->setObjectName(u"expertAttemptResolveWorkspaceTitles"_s);
    titles->addWidget(resolve);
    auto* interval = new QLabel(u"Interval"_s, titleRow);
    QFont small = interval->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    interval->setFont(small);
    titles->addWidget(interval);
    auto* intervalPicker
        = new ExpertChoicePicker(workspaceTitleIntervalOptions(), wholeSecondsBinding(model), 90, titleRow);
    intervalPicker->setObjectName(u"expertWorkspaceTitleResolveInterval"_s);
    titles->addWidget(intervalPicker);
    auto* background = shell::boundCheckBox(u"Background Scan"_s,
        shell::modelBinding(model, setting::expertWorkspaceTitleBackgroundScan), titleRow);
    background->setObjectName(u"expertWorkspaceTitleBackgroundScan"_s);
    titles->addWidget(background);
    titles->addStretch(1);

    auto* duplicate = shell::plainRow(column, body);
    auto* duplicateBox = shell::boundCheckBox(u"Remove duplicate tab when WS is discovered"_s,
        shell::modelBinding(model, setting::expertRemoveDuplicateTabWhenWSDiscovered), &body);
    duplicateBox->setObjectName(u"expertRemoveDuplicateTabWhenWSDiscovered"_s);
    duplicate->addWidget(duplicateBox);
    duplicate->addStretch(1);
}

} // namespace deze::settings
