#include "QuietServices.h"
#include "model/AppModel.h"
#include "platform/Defaults.h"
#include "platform/sim/SimPlatform.h"
#include "settings/SettingsTabState.h"
#include "settings/views/CardFrame.h"
#include "settings/views/SettingRows.h"
#include "settings/views/cards/DeveloperExpertContent.h"
#include "settings/views/cards/ExpertRowsInputs.h"

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

using namespace deze;

namespace {

// A machine speed change with the expert rows open: from `applyMachineSpeedChange` to the rows
// with their speed marks painted again. Every round goes Medium (the marked items' switches on)
// and back to High, so each change dims or restores four marks.
void MachineSpeedChangeToMarksRedrawn(benchmark::State& state)
{
    QTemporaryDir dir;
    sim::SimPlatform sim(dir.path());
    AppModel model(sim.platform());
    auto& defaults = model.defaultsDomain();
    for (const char* item : { "priority", "taskbarRefresh", "windowScan", "badgeScan", "showConfirmRefresh" })
        (void)defaults.setValue(speedOverrideSwitchKey(QString::fromLatin1(item), 1), true);
    settings::SettingsTabState tab(sim.platform().loginItems);
    tab.expertSettingsExpanded = true;
    bench::QuietRequests requests;
    settings::CardFrame card(QStringLiteral("Developer & Expert Settings"));
    settings::sectionContent(card,
        settings::developerExpertContent(
            { model, tab, requests, {}, {}, settings::expertRowSections({ model, tab, false }) }));
    card.resize(1100, card.sizeHint().height());
    QImage target(card.size(), QImage::Format_ARGB32_Premultiplied);
    int level = 2;
    for (auto _ : state) {
        level = level == 2 ? 1 : 2;
        (void)defaults.setValue(QStringLiteral("machineSpeedLevel"), level);
        model.applyMachineSpeedChange();
        QCoreApplication::processEvents();
        card.render(&target);
    }
}
BENCHMARK(MachineSpeedChangeToMarksRedrawn)->Unit(benchmark::kMillisecond);

} // namespace
