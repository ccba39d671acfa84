// Shows the taskbar panels on the real X display at one location, as the program builds them,
// for the end-to-end tests to look at. Settings live in memory: the user's files stay untouched.
//   deze_e2e_taskbar <location> [--keep-shown | --auto-hide] [--fade-ms N]
// The panels are held open as at a first start until a press anywhere; --keep-shown: auto-hide
// off; --auto-hide: the hold ends at the first click, key or scroll and the bar then hides by
// itself, and the edge strips' windows are reported too.
#include "model/AppModel.h"
#include "panels/views/TaskbarPanelController.h"
#include "panels/views/TaskbarTriggerPanel.h"
#include "platform/Platform.h"
#include "platform/native/NativePlatform.h"
#include "platform/sim/MemoryDefaults.h"
#include "shell/views/TaskbarInputPanel.h"
#include "support/QuietRequests.h"
#include "support/QuietTaskbarPeers.h"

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
    // A longer hide fade, for tests that look at it part way on a loaded machine.
    if (const qsizetype fade = args.indexOf(QStringLiteral("--fade-ms")); fade > 0 && fade + 1 < args.size())
        model.set(deze::setting::animationDurationMS, args.at(fade + 1).toInt());

    const bool autoHide = args.contains(QStringLiteral("--auto-hide"));
    deze::test::QuietRequests requests;
    deze::test::QuietTaskbarPeers peers;
    deze::panels::TaskbarPanelController controller(model, platform, requests, peers);
    controller.rebuildTaskbarPanels();
    // Held open until the user acts; the tests that look at the panels never press anything.
    controller.holdTaskbarOpenForInteraction();

    // Once the panels have been drawn.
    QTimer::singleShot(500, [&controller, autoHide] {
        QTextStream out(stdout);
        out << "taskbar ready";
        for (const auto& panel : controller.panels()) {
            const QRect g = panel->geometry();
            out << ' ' << panel->winId() << ':' << g.x() << ',' << g.y() << ',' << g.width() << ','
                << g.height();
        }
        if (autoHide) {
            out << " strips";
            for (const auto& strip : controller.edgeTriggerPanels())
                out << ' ' << strip->winId();
        }
        out << '\n';
        out.flush();
    });
    return QApplication::exec();
}
