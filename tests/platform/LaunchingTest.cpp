// Starting applications from their desktop entries: what a start leaves the program.
#include "platform/linux/IconThemes.h"
#include "platform/linux/QtScheduler.h"
#include "platform/linux/XdgIconFiles.h"
#include "platform/linux/XdgPaths.h"
#include "platform/x11/X11Clients.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Workspace.h"
#include "support/Printers.h"
#include "support/TempHome.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/mman.h>
#include <unistd.h>

using namespace deze;
using namespace deze::platform;
using namespace Qt::StringLiterals;

namespace {

// The workspace of the X11 backend opens applications without a display too.
class X11WorkspaceOpening : public ::testing::Test {
protected:
    struct Opened {
        std::optional<std::int32_t> pid;
    };

    test::TempHome home;
    native::QtScheduler scheduler;
    native::XdgPaths paths;
    x11::X11Connection connection;
    x11::X11Clients clients { connection };
    native::XdgIconFiles iconFiles { native::IconThemes::setupFor(
        QProcessEnvironment::systemEnvironment(), {}) };
    x11::X11Workspace workspace { clients, paths, scheduler, iconFiles };

    QString entry(const QString& name, const QByteArray& keys)
    {
        return home.writeFile(u"applications/"_s + name + u".desktop"_s,
            "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + '\n' + keys);
    }

    // Opens the entry and waits for the answer.
    Opened open(const QString& path)
    {
        Opened opened;
        QEventLoop loop;
        bool answered = false;
        workspace.openApplication(path, OpenConfiguration {}, [&](std::optional<std::int32_t> pid) {
            opened.pid = pid;
            answered = true;
            loop.quit();
        });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_TRUE(answered);
        return opened;
    }
};

TEST_F(X11WorkspaceOpening, ALaunchedProgramHoldsNoneOfOurDescriptors)
{
    // As libpulse's shared-memory pool is: open without close-on-exec.
    const int leak = ::memfd_create("deze-launch-leak", 0);
    ASSERT_GE(leak, 0);
    const Opened opened = open(entry(u"Sleeper"_s, "Exec=/bin/sleep 30\n"));
    ::close(leak);
    ASSERT_TRUE(opened.pid.has_value());
    const QString fds = u"/proc/%1/fd"_s.arg(*opened.pid);
    QStringList held
        = QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    std::ranges::sort(held);
    EXPECT_EQ(held, (QStringList { u"0"_s, u"1"_s, u"2"_s }));
    for (const QString& fd : held)
        EXPECT_FALSE(QFile::symLinkTarget(fds + u'/' + fd).contains(u"deze-launch-leak"_s))
            << fd.toStdString();
    ::kill(*opened.pid, SIGKILL);
}

} // namespace
