// The taskbar panels on the real X display with the presets behind them, for the end-to-end
// tests: a preset is stored in the presets folder, the bar moved, and the stored package applied
// again. Settings live in memory; the presets folder is under $XDG_DATA_HOME.
//   deze_e2e_presets <location>
// Commands on standard input, one a line; each answers with the first panel's frame:
//   store            the current settings and icons stored as a preset ("stored <name> …")
//   move <location>  the bar moved ("moved …")
//   apply <name>     the stored package's preset applied ("applied …")
#include "appearance/AppColorsHost.h"
#include "appearance/CustomIcons.h"
#include "appearance/IconPacks.h"
#include "model/AppModel.h"
#include "packages/PackageIconPackArchive.h"
#include "packages/PackageReader.h"
#include "packages/PresetPackages.h"
#include "packages/PresetSettings.h"
#include "packages/WorkingFolder.h"
#include "panels/views/TaskbarPanelController.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/native/NativePlatform.h"
#include "platform/sim/MemoryDefaults.h"
#include "shell/views/TaskbarInputPanel.h"
#include "support/QuietColorsHost.h"
#include "support/QuietRequests.h"
#include "support/QuietTaskbarPeers.h"
#include "support/ScriptedAlerts.h"

#include <QApplication>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <unistd.h>

using namespace deze;

namespace { } // namespace

// Builds the model, the preset services and the panels, then lets the event loop do the rest: the
// notifier on standard input runs a command, and a timer prints its answer later. The objects live
// in main() and are handed to those created after them, so the order of declaration is also the
// order they depend on.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Rebuilding the panels can leave no window open for a moment, which must not end the program;
    // only the end of input does.
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = QApplication::arguments();

    native::NativePlatform native;
    sim::MemoryDefaults memory;
    platform::Platform platform = native.platform().withDefaults(memory);
    AppModel model(platform);
    // The location is set before the panels are first built; without an argument the bar starts at
    // "bottomL".
    model.set(setting::taskbarLocation, args.value(1, QStringLiteral("bottomL")));
    model.set(setting::autoHideEnabled, false);

    test::QuietRequests requests;
    test::ScriptedAlerts alerts;
    test::QuietColorsHost host;
    const QString support = platform.paths.applicationSupport();
    appearance::CustomIcons icons({ model, alerts, support, {} });
    packages::PackageIconPackArchive archive(model, alerts, QStringLiteral("0.1.0"));
    // A name conflict between icon packs is answered with cancel at once, so no question holds up
    // the run.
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

    test::QuietTaskbarPeers peers;
    panels::TaskbarPanelController controller(model, platform, requests, peers);
    controller.rebuildTaskbarPanels();
    controller.holdTaskbarOpenForInteraction();

    QTextStream out(stdout);
    // Gives "x,y,width,height", such as "0,1040,1920,40", or "none" without panels. It contains no
    // spaces because the reader takes it as the last word of the line.
    const auto frame = [&controller] {
        if (controller.panels().empty())
            return QStringLiteral("none");
        const QRect g = controller.panels().front()->geometry();
        return QStringLiteral("%1,%2,%3,%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
    };
    // Prints half a second later, when the event loop has had time to lay out the rebuilt panels.
    // Location and frame are read when the timer fires, not when the command ran. `line` is
    // captured by value because the caller's string is gone by then.
    const auto answer = [&](const QString& line) {
        QTimer::singleShot(500, [&out, &model, frame, line] {
            out << line << ' ' << model.taskbarLocation() << ' ' << frame() << '\n';
            // The stream buffers its text, so without the flush the waiting test would not see the
            // answer.
            out.flush();
        });
    };

    // Each activation handles one line, so a sender waits for the answer before it writes the next
    // command.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QTextStream in(stdin);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        const QString line = in.readLine().trimmed();
        // A null line is the end of input.
        if (line.isNull()) {
            QApplication::quit();
            return;
        }
        const QString command = line.section(u' ', 0, 0);
        // Everything after the first space: "move topL" gives the command "move" and the argument
        // "topL".
        const QString argument = line.section(u' ', 1);
        if (command == u"store") {
            const auto stored = presetPackages.exportUpgradeSnapshot(platform.clock.wallNow());
            // The package's name without its last suffix, with spaces turned into underscores so
            // that it stays one word of the answer: "Upgrade 1.qpak" becomes "Upgrade_1".
            answer(stored
                    ? QStringLiteral("stored ") + QFileInfo(*stored).completeBaseName().replace(u' ', u'_')
                    : QStringLiteral("failed ") + stored.error().message());
        } else if (command == u"move") {
            // The panels are rebuilt before the answer is queued, so the frame it reports belongs
            // to the new location.
            model.set(setting::taskbarLocation, argument);
            controller.rebuildTaskbarPanels();
            answer(QStringLiteral("moved"));
        } else if (command == u"apply") {
            // Undoes the underscores of the "stored" answer to get back to the file: "Upgrade_1"
            // becomes "Upgrade 1.qpak" in the presets folder.
            const QString package
                = presetPackages.presetsFolder() + u'/' + QString(argument).replace(u'_', u' ') + u".qpak";
            // The package is unpacked into this folder and the preset is read from it, so `work`
            // has to stay in scope until the preset is applied.
            auto work = packages::WorkingFolder::create(platform.paths.temporary(), u"showcase");
            if (!work) {
                answer(QStringLiteral("failed ") + work.error().message());
                return;
            }
            const auto contents = packages::extractPackage(package, work->path());
            // Two failures meet here: the package could not be unpacked, or it was unpacked but
            // holds no preset file.
            if (!contents || !contents->presetFile) {
                answer(QStringLiteral("failed ")
                    + (contents ? QStringLiteral("no preset") : contents.error().message()));
                return;
            }
            // The result can be an error or a plain false, so both are tested below before the
            // answer says "applied".
            const auto applied
                = presetSettings.applyPresetFile(work->filePath(*contents->presetFile), package);
            controller.rebuildTaskbarPanels();
            // The name comes from the model rather than from the command, so the test sees which
            // preset was recorded as last used.
            answer(applied && *applied
                    ? QStringLiteral("applied ") + QString(model.lastUsedTaskbarPreset()).replace(u' ', u'_')
                    : QStringLiteral("failed apply"));
        }
    });
    // Queued before exec() but printed once the loop runs. The reader takes "taskbar" as the word
    // and "ready" as the name.
    answer(QStringLiteral("taskbar ready"));
    return QApplication::exec();
}
