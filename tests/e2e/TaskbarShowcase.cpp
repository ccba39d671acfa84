// Shows the taskbar panels on the real X display at one location, as the program builds them,
// for the end-to-end tests to look at. Settings live in memory: the user's files stay untouched.
//   deze_e2e_taskbar <location> [--keep-shown]      --keep-shown: auto-hide off
#include "model/AppModel.h"
#include "panels/views/TaskbarPanelController.h"
#include "platform/Platform.h"
#include "platform/native/NativePlatform.h"
#include "platform/sim/MemoryDefaults.h"
#include "shell/views/TaskbarInputPanel.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = QApplication::arguments();
    const QString location = args.size() > 1 ? args.at(1) : QStringLiteral("topL");

    deze::native::NativePlatform native;
    deze::sim::MemoryDefaults memory;
    deze::platform::Platform platform = native.platform().withDefaults(memory);
    deze::AppModel model(platform);
    model.set(deze::setting::taskbarLocation, location);
    if (args.contains(QStringLiteral("--keep-shown")))
        model.set(deze::setting::autoHideEnabled, false);

    deze::panels::TaskbarPanelController controller(model, platform, {});
    controller.rebuildTaskbarPanels();

    // Once the panels have been drawn.
    QTimer::singleShot(500, [&controller] {
        QTextStream out(stdout);
        out << "taskbar ready";
        for (const auto& panel : controller.panels()) {
            const QRect g = panel->geometry();
            out << ' ' << panel->winId() << ':' << g.x() << ',' << g.y() << ',' << g.width() << ','
                << g.height();
        }
        out << '\n';
        out.flush();
    });
    return QApplication::exec();
}
