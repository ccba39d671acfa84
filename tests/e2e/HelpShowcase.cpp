// Opens the help in its floating panel on the real X display, as the program does before its
// start-up has registered the model, and reports what the view does for the end-to-end tests:
//   "field X,Y" and "next X,Y" once shown (screen centres), then "selected TITLE flash 0|1" at
// every change. Settings live in memory: the user's files stay untouched.
#include "model/AppModel.h"
#include "platform/Platform.h"
#include "platform/native/NativePlatform.h"
#include "platform/sim/MemoryDefaults.h"
#include "settings/LaunchListState.h"
#include "settings/views/help/HelpOpening.h"
#include "settings/views/help/HelpView.h"
#include "shell/views/ContentModals.h"
#include "support/QuietRequests.h"

#include <QApplication>
#include <QLineEdit>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    deze::native::NativePlatform native;
    deze::sim::MemoryDefaults memory;
    deze::platform::Platform platform = native.platform().withDefaults(memory);
    deze::AppModel model(platform);
    deze::test::QuietRequests requests;
    deze::shell::ContentModals modals(platform.scheduler, &platform.panelWindows);
    deze::settings::LaunchListState state(model);
    deze::settings::HelpOpening opening(state, modals, requests, platform.scheduler);
    opening.openHelp(std::nullopt);

    QString last;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QTextStream out(stdout);
        deze::settings::HelpView* view = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = w->findChild<deze::settings::HelpView*>(); found && w->isVisible())
                view = found;
        if (!view)
            return;
        if (last.isEmpty()) {
            const auto centre = [](QWidget* w) { return w->mapToGlobal(w->rect().center()); };
            const QPoint field = centre(view->findChild<QLineEdit*>(QStringLiteral("helpSearchField")));
            const QPoint next = centre(view->findChild<QToolButton*>(QStringLiteral("helpNext")));
            out << "field " << field.x() << ',' << field.y() << "\nnext " << next.x() << ',' << next.y()
                << '\n';
        }
        const QString now
            = QStringLiteral("selected %1 flash %2").arg(view->selectedID()).arg(view->isFlashing());
        if (now != last)
            out << now << '\n';
        last = now;
        out.flush();
    });
    watch.start(20);
    return QApplication::exec();
}
