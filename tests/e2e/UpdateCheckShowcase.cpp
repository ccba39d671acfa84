// The update check on the real X display, its alerts shown and its addresses opened in the
// desktop's browser, against an update host the test serves:
//   deze_e2e_update_check
// Commands on standard input, one a line:
//   check HOST   asks HOST for the newest build of a running build 400 ("checked" once its alerts
//                are answered)
// While an alert is up, each of its buttons is reported once as "button TEXT X,Y" (its centre
// on screen, spaces in TEXT as "_"); "tick N" comes every 100 ms, so the test sees that the
// program answers while a check waits.
#include "install/ContactLinks.h"
#include "install/updates/UpdateCheck.h"
#include "platform/Platform.h"
#include "platform/native/NativePlatform.h"
#include "shell/views/ContentModals.h"
#include "shell/views/WidgetAlerts.h"

#include <QApplication>
#include <QHash>
#include <QPushButton>
#include <QSet>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

#include <unistd.h>
#include <utility>

using namespace deze;
using namespace Qt::Literals::StringLiterals;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    native::NativePlatform native;
    platform::Platform& platform = native.platform();
    shell::ContentModals modals(platform.scheduler, &platform.panelWindows);
    shell::WidgetAlerts alerts(platform.scheduler, modals, {}, &platform.panelWindows);
    install::ContactLinks links(alerts, platform.workspace);
    std::unique_ptr<install::updates::UpdateCheck> check;

    QTextStream out(stdout);
    const auto say = [&out](const QString& line) {
        out << line << '\n';
        out.flush();
    };

    int ticks = 0;
    QSet<const QPushButton*> reported;
    // A button is told once its window is on screen and has kept its place for a tick: the window
    // manager may still move a window it has just mapped, and a click at the first place misses.
    QHash<const QPushButton*, QPoint> lastCentres;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        say(u"tick "_s + QString::number(++ticks));
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible() || !window->windowHandle() || !window->windowHandle()->isExposed())
                continue;
            for (const QPushButton* button : window->findChildren<QPushButton*>()) {
                if (!button->isVisible() || reported.contains(button))
                    continue;
                const QPoint centre = button->mapToGlobal(button->rect().center());
                if (std::exchange(lastCentres[button], centre) != centre)
                    continue;
                reported.insert(button);
                say(u"button "_s + QString(button->text()).replace(u' ', u'_') + u' ' + QString::number(centre.x())
                    + u',' + QString::number(centre.y()));
            }
        }
    });
    tick.start(100);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QTextStream in(stdin);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        const QString line = in.readLine().trimmed();
        if (line.isNull()) {
            QApplication::quit();
            return;
        }
        if (line.section(u' ', 0, 0) != u"check")
            return;
        check = std::make_unique<install::updates::UpdateCheck>(
            install::updates::UpdateCheck::Config { .host = QUrl(line.section(u' ', 1)),
                .platformMajorVersion = 12,
                .runningBuild = u"400"_s,
                .versionText = u"0.1.0"_s,
                .transferTimeoutMs = 3000 },
            alerts, platform.workspace, platform.clock, links);
        reported.clear();
        lastCentres.clear();
        check->checkForUpdates([&] { say(u"checked"_s); });
    });
    say(u"ready"_s);
    return QApplication::exec();
}
