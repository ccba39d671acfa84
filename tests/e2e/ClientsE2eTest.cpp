#include "e2e/TrackingOnX11.h"
#include "e2e/X11Desktop.h"
#include "platform/Workspace.h"

#include <QIcon>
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
    bool showsAttention(const QString& title)
    {
        refresh();
        const auto t = findTask(title);
        if (!t || !t->hasNotificationBadge)
            return false;
        for (const auto& app : model->attentionApps())
            if (app.processIdentifier == t->processIdentifier)
                return true;
        return false;
    }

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

TEST_F(ClientsOnX11, UrgencyAndDemandsAttentionMarkTheApplication)
{
    auto& asker = startAsker(u"asker"_s);
    ASSERT_TRUE(wait([&] {
        refresh();
        return findTask(u"asker"_s).has_value();
    }));
    const auto pid = static_cast<std::int32_t>(asker.processId());
    std::vector<bool> announced;
    QObject::connect(&bundle->workspace, &platform::Workspace::applicationAttentionChanged,
        [&](const platform::RunningApplication& app) {
            if (app.pid == pid)
                announced.push_back(app.requestsAttention);
        });
    EXPECT_FALSE(showsAttention(u"asker"_s));
    // The window manager takes the attention state off the window that has the focus.
    e2e::tool(u"wmctrl"_s, { u"-a"_s, u"alpha"_s });
    ASSERT_TRUE(e2e::waitUntil([] { return e2e::activeWindowName() == u"alpha"_s; }, 15s));

    // The urgency hint, then the window manager's state: each marks it and is announced.
    const struct {
        QByteArray on, off;
    } sources[] = { { "urgent 1", "urgent 0" }, { "demands 1", "demands 0" } };
    for (const auto& source : sources) {
        SCOPED_TRACE(source.on.toStdString());
        announced.clear();
        tell(asker, source.on);
        EXPECT_TRUE(wait([&] { return showsAttention(u"asker"_s); }));
        EXPECT_TRUE(bundle->workspace.runningApplication(pid)->requestsAttention);
        tell(asker, source.off);
        EXPECT_TRUE(wait([&] { return !showsAttention(u"asker"_s); }));
        EXPECT_FALSE(bundle->workspace.runningApplication(pid)->requestsAttention);
        EXPECT_EQ(announced, (std::vector<bool> { true, false }));
    }
}

TEST_F(ClientsOnX11, ANewWindowIconReachesTheApplicationAndIsAnnounced)
{
    auto& painter = startAsker(u"painter"_s);
    tell(painter, "icon ff0000");
    const auto pid = static_cast<std::int32_t>(painter.processId());
    const auto colour = [&] {
        const auto app = bundle->workspace.runningApplication(pid);
        if (!app || app->icon.isNull())
            return QColor();
        return app->icon.pixmap(16).toImage().pixelColor(8, 8);
    };
    ASSERT_TRUE(e2e::waitUntil([&] { return colour() == QColor(Qt::red); }, 15s));
    int announced = 0;
    QObject::connect(&bundle->workspace, &platform::Workspace::applicationIconChanged,
        [&](const platform::RunningApplication& app) {
            if (app.pid == pid && app.icon.pixmap(16).toImage().pixelColor(8, 8) == QColor(Qt::blue))
                ++announced;
        });
    tell(painter, "icon 0000ff");
    EXPECT_TRUE(e2e::waitUntil([&] { return announced == 1; }, 15s));
    EXPECT_EQ(colour(), QColor(Qt::blue));
}

} // namespace
