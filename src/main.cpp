#include "BuildConfig.h"
#include "app/AppLog.h"
#include "app/CommandLine.h"
#include "app/views/Composition.h"
#include "platform/linux/EarlyFontConfiguration.h"
#include "platform/linux/LinuxProcessScheduling.h"
#include "platform/linux/QuitOnSignals.h"
#include "platform/native/NativePlatform.h"
#include "shell/views/ContentModals.h"
#include "shell/views/WidgetAlerts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLoggingCategory>

#include <cstdio>

int main(int argc, char* argv[])
{
    deze::native::LinuxProcessScheduling::shareAllocatorArenas();
    // --help and --version answer without a display, and so does an option the program does not know.
    {
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        const auto line = deze::app::CommandLine::parse(arguments, QDir::currentPath());
        if (!line.unknownOptions.isEmpty()) {
            const QString program = QFileInfo(arguments.value(0)).fileName();
            const QString text
                = deze::app::CommandLine::unknownOptionText(program, line.unknownOptions.front())
                + deze::app::CommandLine::helpText(program);
            std::fputs(text.toLocal8Bit().constData(), stderr);
            return deze::app::CommandLine::usageExitStatus;
        }
        if (line.showHelp || line.showVersion) {
            const QString text = line.showHelp
                ? deze::app::CommandLine::helpText(QFileInfo(arguments.value(0)).fileName())
                : deze::app::CommandLine::versionText();
            std::fputs(text.toLocal8Bit().constData(), stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }

    // Debug lines only when asked for (QT_LOGGING_RULES="deze.*.debug=true"): under window churn
    // they were most of what the program wrote.
    QLoggingCategory::setFilterRules(QStringLiteral("deze.*.debug=false"));
    // A change's repaint follows its plan in the same turn of the event loop instead of Qt's
    // 5 ms wait for more updates: the changes reach the bar in batches already.
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    const deze::native::EarlyFontConfiguration fonts;
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(deze::build::displayName));
    QApplication::setApplicationVersion(QString::fromLatin1(deze::build::version));
    QApplication::setOrganizationDomain(QStringLiteral("dezesoftware.com"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/deze/deze.svg")));
    // All of the program's windows are panels; closing one never ends it.
    QApplication::setQuitOnLastWindowClosed(false);

    deze::native::QuitOnSignals quitOnSignals;
    deze::native::NativePlatform native;
    auto& platform = native.platform();
    deze::shell::ContentModals modals(platform.scheduler, &platform.panelWindows);
    deze::shell::WidgetAlerts alerts(platform.scheduler, modals, {}, &platform.panelWindows);

    deze::app::Composition::Options options;
    options.commandLine = deze::app::CommandLine::parse(QApplication::arguments(), QDir::currentPath());
    deze::app::Composition composition(platform, alerts, alerts, modals, std::move(options));
    // A termination signal takes the ordinary quit path.
    QObject::connect(
        &quitOnSignals, &deze::native::QuitOnSignals::received, [&composition] { composition.quit(); });

    qCInfo(lcApp).noquote() << deze::build::displayName << deze::build::version << "running on"
                            << QGuiApplication::platformName();
    composition.start();
    const int status = composition.isEnding() ? 0 : QApplication::exec();
    composition.finish();
    qCInfo(lcApp) << "stopped";
    return status;
}
