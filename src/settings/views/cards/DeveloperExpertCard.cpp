/*
 * Puts together the contents of the developer card and hands the layout to developerExpertContent.
 * build collects a map from stack slot to a function that fills it: first the general expert rows,
 * then the top options, then the lower rows. These functions may run long after build has
 * returned, when the user opens the group, so the references they hold must be to things that
 * outlive build, such as the card itself, its services and the tab's model.
 */
#include "settings/views/cards/DeveloperExpertCard.h"

#include "platform/SystemInfo.h"
#include "settings/SettingRowActions.h"
#include "settings/views/SpecificGroupingAppsEditor.h"
#include "settings/views/TaskbarTopOptionsSection.h"
#include "settings/views/cards/DeveloperExpertContent.h"
#include "settings/views/cards/ExpertLowerRows.h"
#include "settings/views/cards/ExpertRowsInputs.h"
#include "settings/views/cards/SettingsCardServices.h"
#include "workspaces/blacklist/TaskbarBlacklist.h"

#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

DeveloperExpertCard::DeveloperExpertCard(SettingsCardServices& services,
    std::function<void()> applyHeavyLoadProcessSettings,
    std::function<QWidget*(QWidget* parent)> cpuConservationSetting)
    : s_(services),
      applyHeavyLoadProcessSettings_(std::move(applyHeavyLoadProcessSettings)),
      cpuConservationSetting_(std::move(cpuConservationSetting))
{ }

shell::SettingsCardData DeveloperExpertCard::data() const
{
    return { .section = shell::SettingsCardSection::developer,
        .name = u"card.developerExpert"_s,
        .title = u"Developer & Expert Settings"_s,
        .expanded = std::nullopt,
        .glyph = u"hammer.fill"_s };
}

void DeveloperExpertCard::build(const shell::SettingsCardContext& tab, QVBoxLayout& column, QWidget& body)
{
    AppModel& model = tab.model;
    SettingsTabState& state = s_.tabState();
    shell::Requests& requests = s_.requests;
    // A copy, so the closures below can keep it after the context is gone.
    std::function<void()> changed = tab.tabStateChanged;
    auto sections = expertRowSections(
        { model, state, s_.systemInfo.hasFeature(platform::DesktopFeature::DockRestart) });
    // The assignment replaces whatever the general rows may have put in this slot. The closure
    // holds `this`, so the card has to outlive the rows.
    sections[ExpertSlot::taskbarTopOptions] = [this, &model, &state, &requests, changed](
                                                  QVBoxLayout& rows, QWidget& within) {
        taskbarTopOptionsSection(rows, within,
            { .model = model,
                .topMenuBar = s_.topMenuBar,
                .presets = s_.presets,
                .requests = requests,
                .specificGroupingApps = [&model, &state, &requests, changed](QWidget* parent) -> QWidget* {
                    return new SpecificGroupingAppsEditor({ .model = model,
                                                              .state = state,
                                                              .requests = requests,
                                                              .presentApplicationList = changed },
                        parent);
                } });
    };
    workspaces::TaskbarBlacklist& blacklist = s_.blacklist;
    // merge keeps the entry already present when both maps name the same slot, so the sections set
    // above win over the lower rows.
    sections.merge(expertLowerRowSections({ .model = model,
        .state = state,
        .requests = requests,
        .addToTaskbarBlacklist = [&blacklist](const QString& name) { blacklist.addToTaskbarBlacklist(name); },
        .removeFromTaskbarBlacklist
        = [&blacklist](const QString& name) { blacklist.removeFromTaskbarBlacklist(name); },
        .finderDesktopTask = s_.rowActions.finderDesktopTaskBinding(),
        .tracking = &s_.tracking,
        .scripting = &s_.scripting,
        .tabStateChanged = changed }));
    // The call yields a function that is run at once on this column and body; sections is moved
    // in, as it is not needed again.
    developerExpertContent({ .model = model,
        .state = state,
        .requests = requests,
        .applyHeavyLoadProcessSettings = applyHeavyLoadProcessSettings_,
        .cpuConservationSetting = cpuConservationSetting_,
        .sections = std::move(sections) })(column, body);
}

} // namespace deze::settings
