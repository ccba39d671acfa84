// The QLF Combined tab in a window of its own on the real X display, with xterm's desktop entry as
// a Quickly Launch item, and what it does for the end-to-end tests: "favorites X,Y" and "row X,Y"
// (screen centres of the entry's Favorites box and of its name) once shown, then "favorited 0|1"
// at every change of the entry. Settings live in memory: the user's files stay untouched.
#include "launchers/Launchers.h"
#include "launchers/QuicklyLaunchPaths.h"
#include "model/AppModel.h"
#include "platform/InputEvents.h"
#include "platform/Platform.h"
#include "platform/native/NativePlatform.h"
#include "platform/sim/MemoryDefaults.h"
#include "settings/LaunchListWindowController.h"
#include "settings/launchlist/LaunchEntries.h"
#include "settings/launchlist/LaunchListActions.h"
#include "settings/launchlist/LaunchPrompts.h"
#include "settings/views/launchlist/LaunchAllItemsView.h"
#include "settings/views/launchlist/QuicklyLaunchFolderMenu.h"
#include "shell/views/ContentModals.h"
#include "shell/views/WidgetAlerts.h"
#include "shell/views/WidgetFileDialogs.h"
#include "support/QuietRequests.h"
#include "tracking/Tracking.h"
#include "workspaces/Workspaces.h"
#include "workspaces/views/CloseResultsPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    deze::native::NativePlatform native;
    deze::sim::MemoryDefaults memory;
    deze::platform::Platform platform = native.platform().withDefaults(memory);
    deze::AppModel model(platform);
    deze::shell::ContentModals modals(platform.scheduler, &platform.panelWindows);
    deze::shell::WidgetAlerts alerts(platform.scheduler, modals, {}, &platform.panelWindows);
    deze::shell::WidgetFileDialogs dialogs;
    deze::test::QuietRequests requests;
    deze::tracking::Tracking tracking(
        model, platform, alerts, requests, [](const deze::tracking::RuntimeIssue&) {});
    deze::workspaces::CloseResultsPanel closeResults;
    deze::workspaces::Workspaces workspaces(model, platform, tracking, alerts, closeResults);
    deze::settings::QuicklyLaunchFolderMenu folderMenu(
        [&platform] { return platform.inputEvents.pointerPosition().toPoint(); });
    deze::launchers::Launchers launchers(
        model, platform, tracking, workspaces.windowOperations(), alerts, requests, folderMenu);
    deze::settings::LaunchPrompts prompts(alerts, dialogs, platform.clock, platform.paths);
    deze::settings::LaunchEntries entries(model, platform, tracking, launchers, prompts);
    deze::settings::LaunchListActions actions(model, launchers, entries, alerts);
    deze::settings::LaunchListWindowController controller(model, requests);

    // The session's copy of xterm's entry.
    const QString xterm
        = qEnvironmentVariable("XDG_DATA_DIRS").section(u':', 0, 0) + u"/applications/debian-xterm.desktop"_s;
    model.set(deze::setting::startFavorites, {});
    (void)launchers.paths().addCustomQuicklyLaunchPath(xterm, true);
    const QString key = u"bundle:debian-xterm"_s;

    deze::settings::LaunchAllItemsView view(
        { model, controller, entries, actions, requests, platform.draggedFiles, nullptr });
    view.setWindowTitle(u"QLF Combined"_s);
    view.resize(900, 700);
    view.show();

    QTextStream out(stdout);
    QString last;
    int exposedTicks = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* row = view.row(key);
        // Reported once the window manager has placed the window and it has settled there.
        if (!row || !view.windowHandle() || !view.windowHandle()->isExposed() || ++exposedTicks < 15)
            return;
        auto* box = row->findChild<QCheckBox*>(u"favoritesBox"_s);
        auto* name = row->findChild<QLabel*>();
        if (!box || !name)
            return;
        if (last.isEmpty()) {
            const QPoint b = box->mapToGlobal(box->rect().center());
            const QPoint n = name->mapToGlobal(name->rect().center());
            out << "favorites " << b.x() << ',' << b.y() << "\nrow " << n.x() << ',' << n.y() << '\n';
        }
        const QString now = u"favorited %1"_s.arg(box->isChecked() ? 1 : 0);
        if (now != last)
            out << now << '\n';
        last = now;
        out.flush();
    });
    watch.start(20);
    return QApplication::exec();
}
