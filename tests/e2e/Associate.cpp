// Makes a program the opener of package files, or gives the role back, through the desktop's
// real file-type registry:
//   deze_e2e_associate on|off PROGRAM
// Prints "associated" or "released" and ends 0, or prints the failure and ends 1.

#include "BuildConfig.h"
#include "DesktopEntry.h"
#include "PackageMimeType.h"
#include "packages/QPAKRegistration.h"
#include "platform/linux/MimeAppsDefaultHandlers.h"
#include "platform/linux/QtProcesses.h"
#include "platform/linux/XdgFileTypes.h"
#include "platform/linux/XdgPaths.h"
#include "shell/Alerts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTimer>

#include <cstdio>

using namespace deze;
using namespace deze::native;

namespace {

// Nothing here asks: a question would be a fault of the case.
class NoAlerts final : public shell::Alerts {
public:
    shell::AlertAnswer presentTaskbarAlert(const shell::Alert& alert, double) override
    {
        // An alert does not end the run by itself: its text goes to stderr, the caller gets a
        // default-constructed answer, and the exit status still comes from the association's own
        // result.
        std::fprintf(stderr, "unexpected alert: %s\n", qPrintable(alert.messageText));
        return {};
    }
    void showBanner(const QString&, const QString&, double) override { }
    void presentNoticeModal(const QString&, const QString&, int, int) override { }
    std::unique_ptr<shell::WorkProgress> showProgress(const QString&) override { return nullptr; }
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // The program's own name counts as the first argument, so two real ones make three. Misuse
    // ends 2, which keeps it apart from a failed association's 1.
    if (arguments.size() != 3 || (arguments[1] != u"on" && arguments[1] != u"off")) {
        std::fprintf(stderr, "usage: deze_e2e_associate on|off PROGRAM\n");
        return 2;
    }
    const bool on = arguments[1] == u"on";
    // Made absolute against the current folder, so the path still holds when used from another
    // one. Nothing here checks that the file exists.
    const QString program = QFileInfo(arguments[2]).absoluteFilePath();
    const auto environment = QProcessEnvironment::systemEnvironment();

    XdgPaths paths(environment);
    QtProcesses processes;
    // The setup is filled by position, so these values must keep the order of its fields. The last
    // one captures the path by value.
    XdgFileTypes fileTypes(
        XdgFileTypes::Setup {
            XdgFileTypes::dataHomeOf(environment),
            XdgFileTypes::configHomeOf(environment),
            paths.applicationFolders(),
            MimeAppsDefaultHandlers::standardListFiles(environment),
            QString::fromLatin1(build::bundleIdentifier),
            QByteArray(build::desktopEntry),
            packages::QPAKRegistration::qpakContentType,
            QString::fromLatin1(build::packageMimeTypeFileName),
            QByteArray(build::packageMimeType),
            [program] { return program; },
        },
        processes);
    // Locals are destroyed in reverse order, so the registration goes before the alerts, paths and
    // file types handed to it.
    NoAlerts alerts;
    packages::QPAKRegistration registration(
        fileTypes, paths, alerts, QString::fromLatin1(build::bundleIdentifier));

    // Stays a failure unless the callback reports success.
    int status = 1;
    // Runs once the event loop has started: quit() called before exec() has no effect, so an
    // immediate answer would otherwise leave the loop running forever.
    QTimer::singleShot(0, &app, [&] {
        registration.setQPAKAssociation(on, [&](bool success, std::optional<QString> message) {
            if (success)
                std::printf("%s\n", on ? "associated" : "released");
            else
                std::printf("failed: %s\n", qPrintable(message.value_or(QStringLiteral("no message"))));
            std::fflush(stdout);
            status = success ? 0 : 1;
            app.quit();
        });
    });
    app.exec();
    return status;
}
