/*
 * Adds the speed override options, the work priority, the CPU conservation setting and three
 * start-up checks to a column in one pass. The controls bind to the model, apart from the unfolded
 * state of the options, which lives in the tab's state; both objects must outlive the widgets.
 */
#include "settings/views/cards/ExpertSpeedRows.h"

#include "model/AppModel.h"
#include "settings/SettingsTabState.h"
#include "settings/views/DezeSpeedOverriddenMark.h"
#include "settings/views/DezeSpeedOverrideOptions.h"
#include "settings/views/DezeWorkPrioritySetting.h"
#include "settings/views/SettingRows.h"
#include "settings/views/SettingsSearchRow.h"
#include "settings/views/cards/CardRowLayout.h"
#include "settings/views/cards/ExpertRowsInputs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

void speedPriorityStartupRows(QVBoxLayout& column, QWidget& body, const ExpertRowsInputs& in)
{
    AppModel& model = in.model;
    rowDivider(column, body);
    auto* options = new DezeSpeedOverrideOptions(model, viewStateBinding(in.state.speedOverridesExpanded));
    column.addWidget(new SettingsSearchRow(u"search.expertSpeedOverride"_s, options, &body));
    rowDivider(column, body);

    auto* priority = new DezeWorkPrioritySetting(model);
    // The mark is tied to the priority widget itself, before that widget is handed to its search
    // row.
    new DezeSpeedOverriddenMark(model, u"priority"_s, *priority);
    column.addWidget(new SettingsSearchRow(u"search.expertPriority"_s, priority, &body));
    rowDivider(column, body);

    QWidget* conservation = in.cpuConservationSetting ? in.cpuConservationSetting(&body) : nullptr;
    if (!conservation) {
        auto* missing = new QCheckBox(u"Conserve cpu by hiding taskbar after"_s, &body);
        missing->setEnabled(false);
        conservation = missing;
    }
    // The name and the search target are given to whichever widget was chosen above, so search
    // finds the row in both cases.
    conservation->setObjectName(u"cpuConservationSetting"_s);
    column.addWidget(new SettingsSearchRow(u"search.expertCPUConservation"_s, conservation, &body));

    // The order of the entries matters: the lookup after the group finds the Dock box as
    // "toggle.2", the third one counted from zero. Its binding is left as it is, so without a Dock
    // the disabled box still shows the stored choice.
    auto* checks = plainRow(column, body, 18);
    checkboxToggleGroup(*checks,
        {
            { u"Check permissions on taskbar reveal"_s,
                modelBinding(model, setting::expertCheckPermissionsOnTaskbarReveal) },
            { u"Avoid redundant panel updates"_s,
                modelBinding(model, setting::expertAvoidRedundantPanelWrites) },
            { u"Restart macOS Dock when Deze starts"_s, modelBinding(model, setting::restartDockOnStartup) },
        });
    // Without a Dock there is nothing to restart; the stored choice stays for a desktop with one.
    if (auto* dock = checks->parentWidget()->findChild<QCheckBox*>(u"toggle.2"_s))
        dock->setEnabled(in.hasDock);
}

} // namespace deze::settings
