// The taskbar panels on the real X display with the application presets behind them, for the
// end-to-end tests: the quick-pick menu pops up and a preset is picked from it by the pointer.
// Settings live in memory; every question is answered "Use Default Icons & Colors".
//   deze_e2e_quick_pick <location>
// Commands on standard input, one a line:
//   menu <x> <y>   the menu pops up there; answers "item <name> <x>,<y>" with the centre of each
//                  built-in item, then "menu"
// After a pick the bar's new place is told: "picked <location> <frame>". The first line is
// "taskbar <location> <frame>".
#include "appearance/AppColors.h"
#include "appearance/CustomIcons.h"
#include "appearance/IconPacks.h"
#include "model/AppModel.h"
#include "packages/BlueTaskbarPresetImages.h"
#include "packages/DezePackageInspectAction.h"
#include "packages/EmbeddedPresets.h"
#include "packages/IconPackImport.h"
#include "packages/PackageIconPackArchive.h"
#include "packages/PackageImport.h"
#include "packages/PackageImportCommands.h"
#include "packages/PresetPackages.h"
#include "packages/PresetSettings.h"
#include "packages/views/PresetExport.h"
#include "panels/views/TaskbarPanelController.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/native/NativePlatform.h"
#include "platform/sim/MemoryDefaults.h"
#include "settings/presets/ApplicationPresetApplier.h"
#include "settings/presets/PresetCatalogue.h"
#include "settings/presets/PresetPackageOperations.h"
#include "settings/presets/views/ApplicationPresetsChooser.h"
#include "settings/presets/views/PresetQuickPick.h"
#include "shell/FileDialogs.h"
#include "shell/TaskbarDialogs.h"
#include "shell/views/TaskbarInputPanel.h"
#include "support/QuietColorsHost.h"
#include "support/QuietRequests.h"
#include "support/QuietTaskbarPeers.h"
#include "support/ScriptedAlerts.h"

#include <QApplication>
#include <QMenu>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <unistd.h>

using namespace deze;

namespace {

// Answers every icon question with its first button, however many come.
class AnsweringAlerts final : public shell::Alerts, public shell::TaskbarDialogs {
public:
    shell::AlertAnswer presentTaskbarAlert(const shell::Alert&, double) override
    {
        return shell::AlertAnswer { shell::alertFirstButton, {}, {}, {} };
    }
    // Dialogs, banners and notices return at once, so no modal loop holds up the commands or the
    // pointer.
    int presentTaskbarDialog(QDialog&, const QString&, double) override { return 0; }
    void showBanner(const QString&, const QString&, double) override { }
    void presentNoticeModal(const QString&, const QString&, int, int) override { }
    std::unique_ptr<shell::WorkProgress> showProgress(const QString&) override { return nullptr; }
};

// No file is ever chosen.
class NoFileDialogs final : public shell::FileDialogs {
public:
    std::optional<QStringList> chooseFiles(const shell::OpenPanel&) override { return std::nullopt; }
    std::optional<QString> chooseSaveFile(const shell::SavePanel&) override { return std::nullopt; }
};

// Requests to show a package's details are dropped, so no window opens for them.
class NoDetails final : public packages::PackageDetailsPresenter {
public:
    void runPackageDetails(const packages::DezePackageDetails&, const std::optional<QRect>&) override { }
};

} // namespace

// Builds the chain of services the quick-pick menu needs, then runs the event loop with three
// sources of output: a timer for the opening line, the model's change signal for a pick, and a
// notifier for commands on standard input. The objects are locals that refer to one another, so
// each is declared after those it is given and destroyed before them.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // A closing menu or a rebuilt panel must not end the program; it runs until its input ends.
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = QApplication::arguments();

    native::NativePlatform native;
    sim::MemoryDefaults memory;
    platform::Platform platform = native.platform().withDefaults(memory);
    AppModel model(platform);
    // Without an argument the bar starts at "topL". The location is set before the controller
    // exists, so the first panels are already built for it.
    model.set(setting::taskbarLocation, args.value(1, QStringLiteral("topL")));
    model.set(setting::autoHideEnabled, false);

    test::QuietRequests requests;
    AnsweringAlerts alerts;
    NoFileDialogs dialogs;
    test::QuietColorsHost host;
    NoDetails details;
    const QString support = platform.paths.applicationSupport();
    appearance::CustomIcons icons({ model, alerts, support, {} });
    packages::PackageIconPackArchive archive(model, alerts, QStringLiteral("0.1.0"));
    // An icon pack conflict is answered with `cancel` straight away, with no question on the
    // screen.
    appearance::IconPacks iconPacks({ .model = model,
        .customIcons = icons,
        .host = host,
        .clock = platform.clock,
        .archive = &archive,
        .confirmOverwrite = [](const QString&) { return appearance::IconPackConflictChoice::cancel; },
        .ownBundleIdentifier = QStringLiteral("com.dezesoftware.deze"),
        .version = QStringLiteral("0.1.0") });
    packages::PresetSettings presetSettings({ .model = model,
        .paths = platform.paths,
        .writeFavoritesLayoutFile = {},
        .bundleIdentifier = QStringLiteral("com.dezesoftware.deze") });
    packages::PresetPackages presetPackages({ .model = model,
        .paths = platform.paths,
        .clock = platform.clock,
        .alerts = alerts,
        .iconPacks = iconPacks,
        .customIcons = icons,
        .presetSettings = presetSettings,
        .version = QStringLiteral("0.1.0") });
    packages::PresetExport presetExport({ alerts, dialogs, presetPackages, presetSettings });
    packages::IconPackImport iconPackImport({ alerts, dialogs, iconPacks, presetPackages.presetsFolder() });
    packages::PackageImport import({ .alerts = alerts,
        .packages = presetPackages,
        .settings = presetSettings,
        .iconPackImport = iconPackImport,
        .detailsPresenter = details,
        .random = *QRandomGenerator::global(),
        .renderPreview = {},
        .runningVersion = QStringLiteral("0.1.0") });
    packages::PackageImportCommands commands({ alerts, dialogs, import });
    appearance::AppColors appColors(model, icons, host);
    packages::BlueTaskbarPresetImages blueImages;
    packages::EmbeddedPresets embedded({ .model = model,
        .paths = platform.paths,
        .presetSettings = presetSettings,
        .iconPacks = iconPacks });
    // The catalogue's callback keeps a reference to `embedded`, which therefore has to be declared
    // first. The one name it gets serves as both arguments.
    settings::PresetCatalogue catalogue(
        [&embedded](const QString& name) { return embedded.embeddedPresetChangeLines(name, name); });
    settings::ApplicationPresetApplier applier({ .model = model,
        .alerts = alerts,
        .appColors = appColors,
        .colorsHost = host,
        .customIcons = icons,
        .blueImages = blueImages,
        .embeddedPresets = embedded,
        .writeFavoritesLayoutFile = {},
        .installIdentity = { platform.paths, QStringLiteral("com.dezesoftware.deze"), std::nullopt, {} } });
    settings::PresetPackageOperations operations({ alerts, dialogs, import, platform.paths, model });
    settings::ApplicationPresetsChooser chooser({ .model = model,
        .dialogs = alerts,
        .catalogue = catalogue,
        .applier = applier,
        .operations = operations,
        .packages = presetPackages,
        .presetSettings = presetSettings,
        .presetExport = presetExport,
        .importCommands = commands,
        .customIcons = icons });
    // Comes last of the preset objects because it ties together the packages, the commands, the
    // operations, the applier and the chooser built above.
    settings::PresetQuickPick quickPick({ presetPackages, commands, operations, applier, chooser });

    test::QuietTaskbarPeers peers;
    panels::TaskbarPanelController controller(model, platform, requests, peers);
    // The first build; a pick repeats it below. The hold is there so that the bar stays open while
    // it is measured and captured.
    controller.rebuildTaskbarPanels();
    controller.holdTaskbarOpenForInteraction();

    QTextStream out(stdout);
    // The frame is joined by commas without spaces, so a reader that splits the line on spaces
    // gets it as one word: a panel at (0, 0) of 1280 by 40 gives "0,0,1280,40". With no panels the
    // word is "none", which keeps the line at three words.
    const auto frame = [&controller] {
        if (controller.panels().empty())
            return QStringLiteral("none");
        const QRect g = controller.panels().front()->geometry();
        return QStringLiteral("%1,%2,%3,%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
    };
    // Location and frame are read when the timer fires, 500 ms after the call, so the line tells
    // where the panel has settled and not where it was when asked. `frame` and `word` are copied
    // because this call has returned by then; `out` and `model` live in `main` and can be referred
    // to.
    const auto answer = [&](const QString& word) {
        QTimer::singleShot(500, [&out, &model, frame, word] {
            out << word << ' ' << model.taskbarLocation() << ' ' << frame() << '\n';
            // The stream buffers its text; without the flush the other end of the pipe would go on
            // waiting for the line.
            out.flush();
        });
    };
    // A pick moves the bar: the panels follow the model's location.
    QObject::connect(&model, &AppModel::settingChanged, &app, [&](SettingId id) {
        // Other settings may change along with a pick. Reacting to this one alone keeps them from
        // adding "picked" lines of their own.
        if (id == SettingId::lastUsedTaskbarPreset) {
            controller.rebuildTaskbarPanels();
            answer(QStringLiteral("picked"));
        }
    });

    // Held outside the handler because the menu must stay alive after the command that opened it
    // returns. A further "menu" command replaces it and destroys the earlier one.
    std::unique_ptr<QMenu> menu;
    // Input is read from within the event loop, so the panels and the menu keep handling events
    // between commands.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QTextStream in(stdin);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        const QString line = in.readLine().trimmed();
        // A null string means the end of input. A blank line is empty but not null, so it passes
        // this test and is ignored further down.
        if (line.isNull()) {
            QApplication::quit();
            return;
        }
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        // Anything but "menu" with exactly two more words is ignored without an answer. A
        // coordinate that is not a number becomes 0.
        if (words.value(0) == u"menu" && words.size() == 3) {
            menu = quickPick.presetQuickPickMenu();
            const QPoint at(words[1].toInt(), words[2].toInt());
            // `popup` returns at once, where `exec` would block here until the menu closed and the
            // item lines could not be sent while it is open.
            menu->popup(at);
            // The wait gives the menu time to be laid out and placed before its geometry is read.
            // The handler's own locals are gone by then, so the body uses nothing but `menu` and
            // `out`, which belong to `main`.
            QTimer::singleShot(500, [&] {
                for (QAction* action : menu->actions()) {
                    // Items are chosen by the "b:" prefix of their data and not by their text;
                    // separators and entries with other data are left out.
                    if (action->isSeparator() || !action->data().toString().startsWith(u"b:"))
                        continue;
                    // `actionGeometry` is relative to the menu, while the pointer needs screen
                    // coordinates. With the menu at (300, 200), an item centred on (90, 60) is
                    // told as 390,260.
                    const QPoint centre = menu->mapToGlobal(menu->actionGeometry(action).center());
                    // Spaces would split the name into several words for the reader, so "Bottom
                    // Glass" is sent as "Bottom_Glass". The replacement works on a copy and leaves
                    // the action's text alone.
                    out << "item " << QString(action->text()).replace(u' ', u'_') << ' ' << centre.x() << ','
                        << centre.y() << '\n';
                }
                // Marks the end of the list, also when no item matched, so the reader knows when
                // to stop.
                out << "menu\n";
                out.flush();
            });
        }
    });
    // Only sets the timer; the line goes out once the event loop below is running.
    answer(QStringLiteral("taskbar"));
    return QApplication::exec();
}
