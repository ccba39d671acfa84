/*
 * Checks the workspaces component against openbox's real desktops: the published list, switching,
 * windows that change desktop, and the timer-driven task list. The fixture builds the native
 * platform, the model, tracking and the workspaces component in that order, each on top of the
 * earlier ones, and takes them down in reverse. Tests act through the component or through
 * command-line tools, then poll the model or a root window property until the change shows. The
 * tests share one X session, so they put back what they move.
 */
#include "e2e/X11Desktop.h"
#include "model/AppModel.h"
#include "platform/Platform.h"
#include "platform/WindowServer.h"
#include "platform/native/NativePlatform.h"
#include "support/CountedRequests.h"
#include "support/ScriptedAlerts.h"
#include "tracking/Tracking.h"
#include "workspaces/CloseResultsPresenter.h"
#include "workspaces/Workspaces.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace deze;
using namespace std::chrono_literals;

namespace {

// Drops the messages, as no test here looks at close results.
class IgnoredCloseResults final : public workspaces::CloseResultsPresenter {
public:
    void showCloseResults(const QString&) override { }
};

// The workspaces component on the real X desktop, with openbox holding four named desktops
// (scripts/x11-session --desktops Mail,Web,Code,Music).
class X11Workspaces : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(home.isValid());
        // Set before the platform is built, so that paths looked up from these variables lead into
        // the temporary directory and not into the user's own settings.
        for (const char* name : { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME" })
            qputenv(name, home.path().toUtf8());
        native = std::make_unique<native::NativePlatform>();
        model = std::make_unique<AppModel>(native->platform());
        tracking = std::make_unique<tracking::Tracking>(
            *model, native->platform(), alerts, requests, [](const tracking::RuntimeIssue&) {});
        workspaces = std::make_unique<workspaces::Workspaces>(
            *model, native->platform(), *tracking, alerts, closeResults);
        // From here on the model follows the desktop through notifications and timers, which need
        // a running event loop; waitUntil provides it.
        workspaces->startModelObservers();
    }
    void TearDown() override
    {
        workspaces.reset();
        tracking.reset();
        model.reset();
        native.reset();
        // The session outlives the fixture, and the tests expect to start on Mail, which is
        // desktop 0.
        e2e::tool(QStringLiteral("wmctrl"), { QStringLiteral("-s"), QStringLiteral("0") });
    }

    // Folds order, current mark and kind into one comparable list: the current desktop Mail gives
    // "Mail*", and a task that is not a desktop space gets "(fs)" added.
    QStringList names() const
    {
        QStringList list;
        for (const auto& t : model->managedWorkspaceTasks())
            list.append(t.name + (t.isCurrent ? QStringLiteral("*") : QString())
                + (t.isDesktopSpace ? QString() : QStringLiteral("(fs)")));
        return list;
    }
    // Looks the task up afresh at each call, because a switch rebuilds the list and an earlier
    // copy would keep its old isCurrent. An unknown name gives a default task.
    ManagedWorkspaceTask named(const QString& name) const
    {
        for (const auto& t : model->managedWorkspaceTasks())
            if (t.name == name)
                return t;
        return {};
    }
    // The output ends in the desktop's number counted from zero, so "= 2" is Code, the third one.
    static QString currentDesktop()
    {
        return e2e::tool(
            QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_CURRENT_DESKTOP") })
            .trimmed();
    }

    // Members are destroyed in reverse order, so even without TearDown the workspaces component
    // would go before tracking, the model and the platform.
    QTemporaryDir home;
    std::unique_ptr<native::NativePlatform> native;
    std::unique_ptr<AppModel> model;
    test::ScriptedAlerts alerts;
    test::CountedRequests requests;
    IgnoredCloseResults closeResults;
    std::unique_ptr<tracking::Tracking> tracking;
    std::unique_ptr<workspaces::Workspaces> workspaces;
};

TEST_F(X11Workspaces, PublishesTheFourDesktopsWithTheirNames)
{
    EXPECT_EQ(names(),
        (QStringList { QStringLiteral("Mail*"), QStringLiteral("Web"), QStringLiteral("Code"),
            QStringLiteral("Music") }));
}

TEST_F(X11Workspaces, SwitchingMakesTheWorkspaceCurrentOnTheRoot)
{
    model->set(state::accessibilityTrusted, true);
    // Both modes must give the same result. Each pass ends on Mail, so the second one also starts
    // with a real change of desktop.
    for (const auto& mode :
        { QStringLiteral("macOS 27 Dock Swipe"), QStringLiteral("Control + Arrow (HID)") }) {
        model->set(setting::wsSelectionMode, mode);
        workspaces->switchToManagedWorkspace(named(QStringLiteral("Code")));
        EXPECT_TRUE(e2e::waitUntil([] { return currentDesktop().endsWith(QStringLiteral("= 2")); }, 5s))
            << mode.toStdString() << ": " << currentDesktop().toStdString();
        // The active-Space notification rebuilds the list by itself.
        EXPECT_TRUE(e2e::waitUntil([&] { return named(QStringLiteral("Code")).isCurrent; }, 5s))
            << names().join(u' ').toStdString();
        // Mail was current before the switch, so it must now be the remembered one.
        EXPECT_EQ(model->previousManagedWorkspaceID(), named(QStringLiteral("Mail")).id);

        workspaces->switchToManagedWorkspace(named(QStringLiteral("Mail")));
        EXPECT_TRUE(e2e::waitUntil([&] { return named(QStringLiteral("Mail")).isCurrent; }, 5s));
        EXPECT_TRUE(currentDesktop().endsWith(QStringLiteral("= 0")));
    }
}

TEST_F(X11Workspaces, WindowsMovedBetweenDesktopsFollow)
{
    const auto beta = e2e::windowTitled(QStringLiteral("beta"));
    ASSERT_TRUE(beta);
    // A missing answer counts as an empty set, so an unknown space reads as not holding the
    // window.
    auto inSpace = [&](const QString& name) {
        return workspaces->windowNumbersInSpace(named(name)).value_or(QSet<quint32>()).contains(beta->id);
    };
    EXPECT_TRUE(inSpace(QStringLiteral("Mail")));
    // wmctrl counts desktops from zero: 1 is Web, and the 0 further down takes the window back to
    // Mail.
    e2e::tool(QStringLiteral("wmctrl"),
        { QStringLiteral("-r"), QStringLiteral("beta"), QStringLiteral("-t"), QStringLiteral("1") });
    EXPECT_TRUE(e2e::waitUntil([&] { return inSpace(QStringLiteral("Web")); }, 5s));
    EXPECT_FALSE(inSpace(QStringLiteral("Mail")));
    e2e::tool(QStringLiteral("wmctrl"),
        { QStringLiteral("-r"), QStringLiteral("beta"), QStringLiteral("-t"), QStringLiteral("0") });
    EXPECT_TRUE(e2e::waitUntil([&] { return inSpace(QStringLiteral("Mail")); }, 5s));
}

TEST_F(X11Workspaces, TheTicksKeepTheTaskListCurrent)
{
    workspaces->startModelObservers();
    auto titles = [&] {
        QStringList list;
        for (const auto& t : model->runningApps())
            list.append(t.name);
        // Sorted, so the comparisons do not depend on the order of the task list.
        list.sort();
        return list;
    };
    // Nothing here asks for a refresh; the list has to fill while waitUntil merely turns the event
    // loop.
    ASSERT_TRUE(e2e::waitUntil(
        [&] {
            return titles() == QStringList({ QStringLiteral("alpha"), QStringLiteral("beta") });
        },
        15s))
        << titles().join(u' ').toStdString();

    // A retitled window reaches its application's observer; the next scan tick rescans it and the
    // next refresh tick publishes it.
    const auto beta = e2e::windowTitled(QStringLiteral("beta"));
    ASSERT_TRUE(beta);
    e2e::tool(QStringLiteral("xdotool"),
        { QStringLiteral("set_window"), QStringLiteral("--name"), QStringLiteral("beta renamed"),
            QString::number(beta->id) });
    EXPECT_TRUE(e2e::waitUntil([&] { return titles().contains(QStringLiteral("beta renamed")); }, 15s))
        << titles().join(u' ').toStdString();
    workspaces.reset();
}

} // namespace
