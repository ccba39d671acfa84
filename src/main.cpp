#include "BuildConfig.h"
#include "platform/linux/NativePlatform.h"
#include "platform/linux/QuitOnSignals.h"

#include <QApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMain, "deze.app")

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(deze::build::displayName));
    QApplication::setApplicationVersion(QString::fromLatin1(deze::build::version));
    QApplication::setOrganizationDomain(QStringLiteral("dezesoftware.com"));
    // All of the program's windows are panels; closing one never ends it.
    QApplication::setQuitOnLastWindowClosed(false);

    deze::native::QuitOnSignals quitOnSignals;
    deze::native::NativePlatform native;

    qCInfo(lcMain).noquote() << deze::build::displayName << deze::build::version << "running on"
                             << QGuiApplication::platformName();
    const int status = QApplication::exec();
    qCInfo(lcMain) << "stopped";
    return status;
}
