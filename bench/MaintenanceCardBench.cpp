/*
 * Times two settings cards from construction to finished pixels. Each pass builds a new frame,
 * fills it with its sections, gives it a fixed size and renders it into an image without showing
 * it; destroying the frame is timed too. The inputs, the services behind them and the target image
 * are made once before the loop, so they stay out of the measurement.
 */
#include "QuietServices.h"
#include "model/AppModel.h"
#include "platform/sim/SimPlatform.h"
#include "settings/SettingsTabState.h"
#include "settings/views/CardFrame.h"
#include "settings/views/cards/ExpertLowerRows.h"
#include "settings/views/cards/MaintenanceCard.h"

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace deze;

namespace {

// The "Other Options / Maintenance" card built with every button reaching its owner and painted
// once, as it first shows when the developer section opens.
void MaintenanceCardFirstPaint(benchmark::State& state)
{
    bench::QuietRequests requests;
    // Gives every action a target that does nothing. The object is declared before the inputs that
    // point to it, so it outlives them and every card.
    struct None final : settings::MaintenanceActions {
        void clearIconCache() override { }
        void openCrashLog() override { }
        void showData() override { }
        void confirmPermissionReset() override { }
        void confirmClearTemporaryFiles() override { }
        void confirmClearSafariCache() override { }
        void showUninstallChecklist() override { }
        void confirmQuit() override { }
        void requestManualRestart() override { }
    } none;
    const settings::MaintenanceInputs inputs {
        .requests = requests, .platformName = QStringLiteral("Linux 6.1"), .actions = &none
    };
    // As large as the card is made below, so nothing is clipped; the two sizes should change
    // together. Qt's raster painting works fastest in this premultiplied format.
    QImage target(760, 400, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        settings::CardFrame card(QStringLiteral("Other Options / Maintenance"));
        settings::sectionContent(card, settings::maintenanceSection(inputs));
        card.resize(760, 400);
        // Rendering a widget that was never shown makes Qt carry out its pending layout first, so
        // that work is part of the time.
        card.render(&target);
    }
}
BENCHMARK(MaintenanceCardFirstPaint)->Unit(benchmark::kMillisecond);

// The expert card's lower rows (top taskbar, buffer shadows, tweaks, the blacklist with twelve
// titles and the alternate AX rows with eight identifiers) built in their slots and painted once.
void ExpertLowerRowsFirstPaint(benchmark::State& state)
{
    QTemporaryDir dir;
    sim::SimPlatform sim(dir.path());
    AppModel model(sim.platform());
    QStringList titles;
    QStringList identifiers;
    for (int i = 0; i < 12; ++i)
        titles.append(QStringLiteral("Window title %1").arg(i));
    for (int i = 0; i < 8; ++i)
        identifiers.append(QStringLiteral("org.example.application%1").arg(i));
    // Both lists are in the model before the loop, so each pass builds the same twelve titles and
    // eight identifiers.
    model.set(setting::blacklist, titles);
    model.set(setting::alternateAXIdentifierApps, identifiers);
    bench::QuietRequests requests;
    settings::SettingsTabState tab(sim.loginItems);
    // Serves as both the add and the remove callback and ignores its argument, so the blacklist
    // stays the same from pass to pass.
    const auto keep = [](const QString&) {};
    const settings::ExpertLowerRowsInputs inputs { .model = model,
        .state = tab,
        .requests = requests,
        .addToTaskbarBlacklist = keep,
        .removeFromTaskbarBlacklist = keep };
    QImage target(760, 1600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        settings::CardFrame card(QStringLiteral("Developer & Expert Settings"));
        // Made anew inside the loop, so composing the sections is timed along with building their
        // widgets.
        const auto sections = settings::expertLowerRowSections(inputs);
        settings::sectionContent(card, [&sections](QVBoxLayout& column, QWidget& body) {
            // The slot is not used here: the contents go into one column in the order the sections
            // are listed.
            for (const auto& [slot, content] : sections)
                content(column, body);
        });
        card.resize(760, 1600);
        card.render(&target);
    }
}
BENCHMARK(ExpertLowerRowsFirstPaint)->Unit(benchmark::kMillisecond);

} // namespace
