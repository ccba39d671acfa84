// A second instance for the channel tests: hands its arguments to the running one and exits.
//   deze_instance_channel_helper BUNDLE-ID send PATH...   exit 0 sent, 3 nobody runs, 4 failed
//   deze_instance_channel_helper BUNDLE-ID quit
//   deze_instance_channel_helper BUNDLE-ID primary   prints "primary" or "refused", then holds
//                                                    the channel until its input closes
#include "platform/linux/LocalInstanceChannel.h"
#include "platform/linux/XdgPaths.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

#include <cstdio>

#include <unistd.h>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3)
        return 2;
    deze::native::XdgPaths paths(QProcessEnvironment::systemEnvironment());
    deze::native::LocalInstanceChannel channel(paths, arguments.at(1), ::getuid());
    if (arguments.at(2) == QStringLiteral("primary")) {
        std::puts(channel.becomePrimary() ? "primary" : "refused");
        std::fflush(stdout);
        while (std::getchar() != EOF) { }
        return 0;
    }
    if (!channel.isAnotherRunning())
        return 3;
    const auto sent = arguments.at(2) == QStringLiteral("quit") ? channel.requestQuit()
                                                                : channel.sendOpenPackages(arguments.mid(3));
    return sent ? 0 : 4;
}
