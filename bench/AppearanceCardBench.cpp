/*
 * Measures the settings card for transparency, icons and colours in two situations: built and
 * painted from nothing, and checked again when nothing has changed. Room holds the model, the
 * simulated platform and the other objects the card needs, and is made once per benchmark run,
 * outside the timing. The first benchmark makes a new card in each iteration, while the second
 * keeps one section and also verifies that its content was built exactly once.
 */
#include "QuietServices.h"

#include "appearance/AppColorsHost.h"
#include "appearance/CustomIcons.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "model/AppModel.h"
#include "platform/Paths.h"
#include "platform/sim/SimPlatform.h"
#include "settings/LaunchListWindowController.h"
#include "settings/SettingRowActions.h"
#include "settings/SettingsTabState.h"
#include "settings/views/CardFrame.h"
#include "settings/views/DezeSettingsAppearanceSection.h"
#include "settings/views/cards/TransparencyIconsColorsCard.h"
#include "tracking/Tracking.h"
#include "workspaces/blacklist/TaskbarBlacklist.h"

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace deze;

namespace {

// A host whose actions do nothing and whose queries answer empty or false, so the measured time
// holds no taskbar or icon reloading work.
class QuietColors final : public appearance::AppColorsHost {
public:
    void reapplyTaskbarState() override { }
    void setLiveTabColor(const std::optional<QString>&, const QString&) override { }
    std::optional<QString> workspaceApplicationBundleIdentifier(const ManagedWorkspaceTask&) override
    {
        return std::nullopt;
    }
    bool isCurrentWorkspaceNonDesktop() override { return false; }
    void reloadApplicationIcons() override { }
    QList<RunningAppGroup> automaticGroups() override { return {}; }
    void refreshLiveTabColors() override { }
};

// The card's collaborators on the simulated desktop.
struct Room {
    // Members are initialised in the order they are declared, and later ones take earlier ones as
    // arguments. Moving one above something it uses would hand over an object that does not exist
    // yet.
    QTemporaryDir home;
    sim::SimPlatform sim { home.path() };
    bench::ClosedAlerts alerts;
    bench::QuietRequests requests;
    AppModel model { sim.platform() };
    tracking::Tracking tracking { model, sim.platform(), alerts, requests,
        [](const tracking::RuntimeIssue&) {} };
    QuietColors colors;
    appearance::TabSystemColorPicker picker;
    appearance::CustomIcons icons { { model, alerts, sim.platform().paths.applicationSupport(), {} } };
    workspaces::TaskbarBlacklist blacklist { model, tracking };
    settings::SettingRowActions rowActions { model, blacklist, tracking.arrangementReset() };
    settings::SettingsTabState state { sim.platform().loginItems };
    settings::LaunchListWindowController launchList { model, requests };

    // The result is built around this Room's own members, so the Room has to stay alive for as
    // long as a card uses it.
    settings::AppearanceCardInputs inputs()
    {
        return { .model = model,
            .state = state,
            .requests = requests,
            .colorPicker = picker,
            .colors = colors,
            .customIcons = icons,
            .rowActions = rowActions,
            .launchList = launchList,
            .noOverflowSeparatorLine = shell::modelBinding(model, setting::noOverflowSeparatorLine),
            .useDarkIcons = shell::modelBinding(model, setting::useDarkIcons),
            .tiltIconsControl = {},
            .startButtonDisplayImage = {},
            .presentSheets = {} };
    }
};

// The open card built and painted once, as when the user expands it.
void AppearanceCardFirstPaint(benchmark::State& state)
{
    Room room;
    // The binding works on this variable, which is why it is declared outside the loop and
    // outlives every card.
    bool expanded = true;
    QImage target(1180, 1050, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The card has no parent to delete it, so the pointer owns it; its destruction at the end
        // of the iteration is part of the measured time.
        std::unique_ptr<settings::CardFrame> card(
            settings::transparencyIconsColorsCard(room.inputs(), shell::viewStateBinding(expanded), nullptr));
        card->resize(1180, 1050);
        card->render(&target);
    }
}
BENCHMARK(AppearanceCardFirstPaint)->Unit(benchmark::kMillisecond);

// A pass over the card's inputs that finds them unchanged and makes nothing.
void AppearanceRedrawPassUnchanged(benchmark::State& state)
{
    Room room;
    // The first callback gathers the current inputs and the second makes the content. A plain
    // label stands in for the card, as the benchmark is about the comparison and not the building.
    settings::DezeSettingsAppearanceSection section(
        [&room] {
            return settings::DezeSettingsAppearanceInputs::current(room.model, room.state, room.icons);
        },
        [](QWidget* parent) { return new QLabel(QStringLiteral("content"), parent); });
    for (auto _ : state)
        section.evaluate();
    // However many passes ran, one build is expected; another count would mean the loop timed
    // something other than an unchanged pass, so the result is marked as an error.
    if (section.contentBuilds() != 1)
        state.SkipWithError("the content was made again");
}
BENCHMARK(AppearanceRedrawPassUnchanged)->Unit(benchmark::kMicrosecond);

} // namespace
