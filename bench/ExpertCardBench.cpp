#include "QuietServices.h"
#include "model/AppModel.h"
#include "platform/sim/SimPlatform.h"
#include "settings/SettingsTabState.h"
#include "settings/views/CardFrame.h"
#include "settings/views/cards/DeveloperExpertContent.h"

#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace deze;

namespace {

// The Developer & Expert Settings card built with its "Expert Settings" group open and painted
// once, as the card first shows when the group opens.
void ExpertCardOpenFirstPaint(benchmark::State& state)
{
    QTemporaryDir dir;
    sim::SimPlatform sim(dir.path());
    AppModel model(sim.platform());
    bench::QuietRequests requests;
    settings::SettingsTabState tab(sim.loginItems);
    tab.expertSettingsExpanded = true;
    const settings::DeveloperExpertInputs inputs { model, tab, requests, [] {}, {}, {} };
    QImage target(760, 1200, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        settings::CardFrame card(QStringLiteral("Developer & Expert Settings"));
        settings::sectionContent(card, settings::developerExpertContent(inputs));
        card.resize(760, 1200);
        card.render(&target);
    }
}
BENCHMARK(ExpertCardOpenFirstPaint)->Unit(benchmark::kMillisecond);

} // namespace
