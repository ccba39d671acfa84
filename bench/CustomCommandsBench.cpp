#include "BuildConfig.h"
#include "model/AppModel.h"
#include "platform/Defaults.h"
#include "platform/sim/SimPlatform.h"
#include "startmenu/commands/CustomCommandKeys.h"
#include "startmenu/commands/SavedCommandStore.h"
#include "startmenu/commands/views/StartMenuCustomCommandsPopup.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace deze;
using namespace Qt::StringLiterals;

namespace {

struct Commands {
    QTemporaryDir dir;
    sim::SimPlatform sim { dir.path() };
    AppModel model { sim.platform() };
    startmenu::SavedCommandStore store { { model, sim.paths, sim.clock, {} } };

    // `count` commands, every tenth a submenu of three, stored as a later start finds them.
    explicit Commands(int count)
    {
        startmenu::SavedCommandList list;
        for (int i = 0; i < count; ++i) {
            StartMenuSavedCommand c { .id = QUuid::createUuid(),
                .name = u"Command %1"_s.arg(i),
                .type = u"Terminal Command / Shell Script"_s,
                .value = u"echo %1"_s.arg(i) };
            if (i % 10 == 0) {
                c.type = u"Submenu"_s;
                c.children = startmenu::SavedCommandList {};
                for (int k = 0; k < 3; ++k)
                    c.children->append({ .id = QUuid::createUuid(),
                        .name = u"child"_s,
                        .type = u"Website"_s,
                        .value = u"example.com"_s });
            }
            list.append(c);
        }
        auto& domain = model.defaultsDomain();
        for (auto key : { startmenu::commandkeys::managePlaceholderSeeded,
                 startmenu::commandkeys::screenshotSeeded, startmenu::commandkeys::finderOptionsSeeded,
                 startmenu::commandkeys::finderOptionsLibrary, startmenu::commandkeys::mouseAfterFinder })
            (void)domain.setValue(key, true);
        store.saveStartMenuSavedCommands(list);
    }
};

// Every reader loads the list afresh: what one reading of 500 stored commands costs.
void Load500(benchmark::State& state)
{
    Commands commands(500);
    for (auto _ : state)
        benchmark::DoNotOptimize(commands.store.loadStartMenuSavedCommands());
}
BENCHMARK(Load500)->Unit(benchmark::kMicrosecond);

// A click on the Custom button up to the painted popup: the list loaded, the popup built, laid
// out and painted once, for the first start's list and for 500 commands.
void ClickToPaintedPopup(benchmark::State& state)
{
    Commands commands(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        startmenu::StartMenuCustomCommandsPopup popup(commands.model, commands.model.defaultsDomain(),
            commands.store.loadStartMenuSavedCommands(), {}, nullptr);
        QImage target(popup.sizeHint(), QImage::Format_ARGB32_Premultiplied);
        popup.resize(popup.sizeHint());
        popup.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(ClickToPaintedPopup)->Arg(4)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
