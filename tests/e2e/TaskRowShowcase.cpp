// Shows the task row on the real X display, fed by window tracking and the refresh cycle as the
// program runs them, for the end-to-end tests and the latency bench to drive. Settings live in
// memory. It reports on standard output:
//   row <n>                                   after every rebuild
//   button <x>,<y>,<w>,<h> <title>            one line per button of that rebuild (screen pixels)
//   painted <epoch ms> <title>                a button's first paint
#include "app/ComponentTaskCommands.h"
#include "app/TrackingAppColorsHost.h"
#include "appearance/AppColors.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "model/AppModel.h"
#include "platform/Platform.h"
#include "platform/native/NativePlatform.h"
#include "platform/sim/MemoryDefaults.h"
#include "shell/views/ContentModals.h"
#include "shell/views/WidgetAlerts.h"
#include "support/QuietRequests.h"
#include "taskbar/effects/RevealPulse.h"
#include "taskbar/taskrow/views/RunningAppButton.h"
#include "taskbar/taskrow/views/TaskRowView.h"
#include "taskbar/taskrow/views/WorkspacePopupPanel.h"
#include "tracking/Tracking.h"
#include "tracking/icons/AppIcons.h"
#include "workspaces/Workspaces.h"
#include "workspaces/views/CloseResultsPanel.h"

#include <QApplication>
#include <QDateTime>
#include <QScreen>
#include <QSet>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Notes each button's first paint once.
class FirstPaint final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* button = static_cast<deze::RunningAppButton*>(watched);
            const QString id = button->config().item.id;
            if (!seen_.contains(id)) {
                seen_.insert(id);
                QTextStream(stdout) << "painted " << QDateTime::currentMSecsSinceEpoch() << ' '
                                    << button->config().item.name << Qt::endl;
            }
        }
        return false;
    }

private:
    QSet<QString> seen_;
};

// A quit that a question led to ends the loop, as the program's does.

} // namespace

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
    deze::test::QuietRequests requests;
    deze::tracking::Tracking tracking(
        model, platform, alerts, requests, [](const deze::tracking::RuntimeIssue& issue) {
            QTextStream(stderr) << "issue " << issue.title << '\n' << issue.message << Qt::endl;
        });
    deze::workspaces::CloseResultsPanel closeResults;
    deze::workspaces::Workspaces workspaces(model, platform, tracking, alerts, closeResults);
    workspaces.startModelObservers();

    deze::app::TrackingAppColorsHost colorsHost { tracking, workspaces };

    deze::appearance::AppColors colors { model, tracking.appIcons().customIcons(), colorsHost };

    deze::app::ComponentTaskCommands actions(
        model, tracking, workspaces, workspaces.windowOperations(), colors);
    deze::RevealPulse pulse(model, platform.clock);
    deze::WorkspacePopupPanelController workspacePopup;
    deze::appearance::TabSystemColorPicker colorPicker;
    deze::TaskRow row({ model, platform, actions, requests, pulse, workspacePopup, colorPicker });

    QWidget bar;
    bar.setWindowTitle(QStringLiteral("Deze task row"));
    bar.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    bar.setAttribute(Qt::WA_ShowWithoutActivating);
    bar.setStyleSheet(QStringLiteral("background: #202830"));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    bar.setGeometry(screen.x(), screen.bottom() - 33, screen.width(), 34);
    auto* layout = new QVBoxLayout(&bar);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new deze::TaskRowView(row, &bar);
    layout->addWidget(view);
    FirstPaint firstPaint;

    auto rebuild = [&] {
        QList<deze::TaskbarEntry> entries;
        QList<double> widths;
        for (const deze::RunningAppItem& item : model.runningApps()) {
            entries.append(deze::TaskbarEntry { item.id, item, std::nullopt });
            widths.append(180);
        }
        view->setEntries(entries, widths, static_cast<int>(entries.size()), {});
        // Before anything of the new buttons is drawn.
        for (auto* b : view->findChildren<deze::RunningAppButton*>())
            b->installEventFilter(&firstPaint);
        // Once laid out, say where each button stands.
        QTimer::singleShot(150, view, [view] {
            QTextStream out(stdout);
            const auto buttons = view->findChildren<deze::RunningAppButton*>();
            QList<deze::RunningAppButton*> shown;
            for (auto* b : buttons)
                if (b->isVisible())
                    shown.append(b);
            out << "row " << shown.size() << Qt::endl;
            for (auto* b : shown) {
                const QPoint at = b->mapToGlobal(QPoint(0, 0));
                out << "button " << at.x() << ',' << at.y() << ',' << b->width() << ',' << b->height() << ' '
                    << b->config().item.name << Qt::endl;
            }
        });
    };
    model.onChange(deze::state::runningApps, view, rebuild);
    bar.show();
    rebuild();
    return QApplication::exec();
}
