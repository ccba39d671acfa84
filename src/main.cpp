#include "BuildConfig.h"
#include "app/AppLog.h"
#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/views/ComponentSteps.h"
#include "shell/views/ContentModals.h"
#include "shell/views/WidgetAlerts.h"
#include "platform/native/NativePlatform.h"
#include "platform/linux/QuitOnSignals.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(deze::build::displayName));
    QApplication::setApplicationVersion(QString::fromLatin1(deze::build::version));
    QApplication::setOrganizationDomain(QStringLiteral("dezesoftware.com"));
    // All of the program's windows are panels; closing one never ends it.
    QApplication::setQuitOnLastWindowClosed(false);

    deze::native::QuitOnSignals quitOnSignals;
    deze::native::NativePlatform native;
    auto& platform = native.platform();
    deze::shell::ContentModals modals(platform.scheduler, &platform.panelWindows);
    deze::shell::WidgetAlerts alerts(platform.scheduler, modals, {}, &platform.panelWindows);

    deze::app::Application::Options options;
    options.commandLine = deze::app::CommandLine::parse(QApplication::arguments(), QDir::currentPath());
    options.closeContentPanels = [&modals] { modals.closeAll(); };
    deze::app::ComponentSteps steps(platform, alerts, options.commandLine);
    options.steps = &steps;
    options.targets = &steps.targets();
    deze::app::Application app(platform, alerts, std::move(options));
    steps.setRuntimeIssues(&app.runtimeIssues());
    steps.setQuitPath([&app] { app.terminate(); });
    // A termination signal takes the ordinary quit path.
    QObject::connect(&quitOnSignals, &deze::native::QuitOnSignals::received, [&app] { app.terminate(); });

    qCInfo(lcApp).noquote() << deze::build::displayName << deze::build::version << "running on"
                            << QGuiApplication::platformName();
    app.start();
    const int status = QApplication::exec();
    app.finish();
    qCInfo(lcApp) << "stopped";
    return status;
}
