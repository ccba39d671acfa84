#include "e2e/TrackingOnX11.h"
#include "e2e/X11Desktop.h"
#include "platform/Workspace.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace deze;
using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

// Clients other than xterm on the test's own X desktop: xlogo, which sets no _NET_WM_PID, and a
// small client of ours that asks for attention and changes its icon on command.
class ClientsOnX11 : public e2e::TrackingOnX11Fixture {
protected:
    void SetUp() override
    {
        if (!onX11())
            GTEST_SKIP() << "needs an X display";
        domain().setValue(u"expertHeavyLoadMethodTwo"_s, false);
        startTracking();
    }

    void TearDown() override
    {
        for (auto& p : clients) {
            p->closeWriteChannel();
            if (!p->waitForFinished(2000))
                p->kill();
            p->waitForFinished(2000);
        }
    }

    QProcess& start(const QString& program, const QStringList& arguments)
    {
        auto& p = *clients.emplace_back(std::make_unique<QProcess>());
        p.start(program, arguments);
        EXPECT_TRUE(p.waitForStarted(5000)) << program.toStdString();
        return p;
    }
    // The attention client, once its window is mapped.
    QProcess& startAsker(const QString& title)
    {
        auto& p = start(QStringLiteral(DEZE_ATTENTION_CLIENT), { title });
        EXPECT_TRUE(answered(p, "mapped"));
        return p;
    }
    static bool answered(QProcess& p, const QByteArray& answer)
    {
        while (!p.canReadLine())
            if (!p.waitForReadyRead(10000))
                return false;
        return p.readLine().trimmed() == answer;
    }
    static void tell(QProcess& p, const QByteArray& command)
    {
        p.write(command + '\n');
        EXPECT_TRUE(answered(p, "ok")) << command.toStdString();
    }

    void refresh() { tracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true }); }

    std::vector<std::unique_ptr<QProcess>> clients;
};

TEST_F(ClientsOnX11, WindowsWithoutAPidAreTasksOfTheirProcess)
{
    auto& logo = start(u"xlogo"_s, {});
    auto& ours = startAsker(u"no pid here"_s);
    ASSERT_TRUE(e2e::waitUntil([] { return e2e::windowTitled(u"xlogo"_s).has_value(); }, 15s));
    for (const QString& title : { u"xlogo"_s, u"no pid here"_s })
        ASSERT_LE(e2e::windowTitled(title)->pid, 0) << title.toStdString() << " sets no _NET_WM_PID";

    ASSERT_TRUE(wait([&] {
        refresh();
        return findTask(u"xlogo"_s) && findTask(u"no pid here"_s);
    })) << titles().join(u", "_s).toStdString();
    EXPECT_EQ(task(u"xlogo"_s).processIdentifier, logo.processId());
    EXPECT_EQ(task(u"no pid here"_s).processIdentifier, ours.processId());
    EXPECT_EQ(
        bundle->workspace.runningApplication(static_cast<std::int32_t>(logo.processId()))->localizedName,
        u"XLogo"_s)
        << "named after its WM_CLASS";
}

} // namespace
