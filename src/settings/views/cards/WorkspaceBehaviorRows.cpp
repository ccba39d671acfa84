/*
 * Builds the workspace rows of a settings card from top to bottom in `column`. The controls are
 * children of `body` or of a row widget, and each is tied to one key of `model` by a binding, so
 * this code keeps no state once the function returns. The bindings go to the controls as they are,
 * except for the title interval: it is stored as a double but offered as whole numbers, so it
 * passes through an adapter first. Each control's object name repeats the name of its setting.
 */
#include "settings/views/cards/WorkspaceBehaviorRows.h"

#include "model/AppModel.h"
#include "platform/SystemInfo.h"
#include "settings/ExpertRowRules.h"
#include "settings/views/CardRowParts.h"
#include "settings/views/ExpertChoicePicker.h"
#include "settings/views/SymbolLabel.h"
#include "settings/views/cards/CardRowLayout.h"
#include "shell/UnavailableReasons.h"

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

// The minimum width lets the controls after the labels start at the same x in both picker rows, as
// long as neither text needs more than 110 pixels.
QLabel* columnLabel(const QString& text, QWidget* parent)
{
    auto* label = secondaryLabel(text, parent);
    label->setMinimumWidth(110);
    return label;
}

// The interval picker offers whole seconds; any other stored interval selects nothing.
SettingBinding<int> wholeSecondsBinding(AppModel& model)
{
    // The getter and the setter each capture their own copy of this binding, so the returned one
    // does not depend on the locals of this function.
    auto seconds = modelBinding(model, setting::expertWorkspaceTitleResolveInterval);
    return {
        [seconds] {
            const double stored = seconds.get();
            // 5.0 gives 5, while 2.5, NaN and infinity give INT_MIN. The strict bound on the size
            // keeps the cast within int and also means that no accepted value can equal INT_MIN.
            // Reading never changes the stored number.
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
    auto* behavior = plainRow(column, body);
    behavior->addWidget(columnLabel(u"Taskbar behavior"_s, &body));
    auto* behaviorPicker = new TextChoicePicker(workspaceTaskbarBehaviorOptions(),
        modelBinding(model, setting::workspaceTaskbarBehavior), 240, &body);
    behaviorPicker->setObjectName(u"workspaceTaskbarBehavior"_s);
    behavior->addWidget(behaviorPicker);
    behavior->addStretch(1);

    auto* selection = plainRow(column, body);
    selection->addWidget(columnLabel(u"WS Selection Mode"_s, &body));
    auto* selectionPicker = new TextChoicePicker(
        workspaceSelectionModeOptions(), modelBinding(model, setting::wsSelectionMode), 285, &body);
    selectionPicker->setObjectName(u"wsSelectionMode"_s);
    // The Dock's swipes stay as choices, off, where there is no Dock to swipe.
    if (!model.desktopOffers(platform::DesktopFeature::DockSwipe))
        if (auto* items = qobject_cast<QStandardItemModel*>(selectionPicker->model()))
            for (int i = 0; i < selectionPicker->count(); ++i)
                if (selectionPicker->itemData(i).toString().contains(u"Dock Swipe"_s)) {
                    // The test above looks at the item's data, not its shown text, and is case
                    // sensitive. A disabled item stays in the list but cannot be picked, and its
                    // tooltip gives the reason.
                    items->item(i)->setEnabled(false);
                    selectionPicker->setItemData(i, shell::unavailable::dockSwipe, Qt::ToolTipRole);
                }
    selection->addWidget(selectionPicker);
    selection->addStretch(1);

    auto* switching = plainRow(column, body, 18);
    auto* sync = boundCheckBox(
        u"Sync WS to Taskbar"_s, modelBinding(model, setting::workspaceChildAutoRefresh), &body);
    sync->setObjectName(u"workspaceChildAutoRefresh"_s);
    switching->addWidget(sync);
    auto* complete = boundCheckBox(u"Attempt skip/complete scans when switching to WS"_s,
        modelBinding(model, setting::expertAttemptCompleteScansWhenSwitchingToWS), &body);
    complete->setObjectName(u"expertAttemptCompleteScansWhenSwitchingToWS"_s);
    switching->addWidget(complete);
    switching->addStretch(1);

    auto* titles = searchableRow(column, body, u"search.workspace"_s, 18);
    // The controls of this row are children of the widget that carries the layout, not of `body`,
    // so they are shown, hidden and destroyed together with that row.
    QWidget* titleRow = titles->parentWidget();
    auto* resolve = boundCheckBox(u"Attempt to resolve titles"_s,
        modelBinding(model, setting::expertAttemptResolveWorkspaceTitles), titleRow);
    resolve->setObjectName(u"expertAttemptResolveWorkspaceTitles"_s);
    titles->addWidget(resolve);
    auto* interval = new QLabel(u"Interval"_s, titleRow);
    QFont small = interval->font();
    // Taken from the label's own font, so it follows the base size: 10 points become 8.5.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    interval->setFont(small);
    titles->addWidget(interval);
    auto* intervalPicker
        = new ExpertChoicePicker(workspaceTitleIntervalOptions(), wholeSecondsBinding(model), 90, titleRow);
    intervalPicker->setObjectName(u"expertWorkspaceTitleResolveInterval"_s);
    titles->addWidget(intervalPicker);
    auto* background = boundCheckBox(
        u"Background Scan"_s, modelBinding(model, setting::expertWorkspaceTitleBackgroundScan), titleRow);
    background->setObjectName(u"expertWorkspaceTitleBackgroundScan"_s);
    titles->addWidget(background);
    titles->addStretch(1);

    auto* duplicate = plainRow(column, body);
    auto* duplicateBox = boundCheckBox(u"Remove duplicate tab when WS is discovered"_s,
        modelBinding(model, setting::expertRemoveDuplicateTabWhenWSDiscovered), &body);
    duplicateBox->setObjectName(u"expertRemoveDuplicateTabWhenWSDiscovered"_s);
    duplicate->addWidget(duplicateBox);
    duplicate->addStretch(1);
}

} // namespace deze::settings
