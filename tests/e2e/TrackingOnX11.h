#pragma once

#include "BuildConfig.h"
#include "e2e/X11Desktop.h"
#include "model/AppModel.h"
#include "platform/Accessibility.h"
#include "platform/native/NativePlatform.h"
#include "platform/sim/MemoryDefaults.h"
#include "support/CountedRequests.h"
#include "support/ScriptedAlerts.h"
#include "tracking/Tracking.h"

#include <QGuiApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace deze::e2e {

// Window tracking on the real window layer, with user defaults in memory: the base of the
// end-to-end tests that drive tracking directly.
class TrackingOnX11Fixture : public ::testing::Test {
protected:
    static bool onX11() { return QGuiApplication::platformName() == QStringLiteral("xcb"); }
    platform::DefaultsDomain& domain()
    {
        return defaults.domain(QString::fromLatin1(build::bundleIdentifier));
    }

    // Tracking on the test's desktop, with the second heavy-load method (on by default) off, as
    // most tests here need; a fixture with a SetUp of its own calls startTracking itself.
    void SetUp() override
    {
        if (!onX11())
            GTEST_SKIP() << "needs an X display";
        domain().setValue(QStringLiteral("expertHeavyLoadMethodTwo"), false);
        startTracking();
    }

    // The platform once; then a model and tracking on it, trusted and past the start-up wait.
    // Called again, it starts them anew on the same defaults, as a restart of the program does.
    void startTracking()
    {
        if (!bundle) {
            native = std::make_unique<native::NativePlatform>();
            bundle = std::make_unique<platform::Platform>(native->platform().withDefaults(defaults));
        }
        tracking.reset();
        model.reset();
        model = std::make_unique<AppModel>(*bundle);
        tracking = std::make_unique<tracking::Tracking>(
            *model, *bundle, alerts, requests, [](const tracking::RuntimeIssue&) {});
        model->set(state::accessibilityTrusted, bundle->accessibility.isProcessTrusted());
        model->set(state::initialWindowListReady, true);
    }

    // The published tasks' titles, sorted.
    QStringList titles() const
    {
        QStringList list;
        for (const auto& task : model->runningApps())
            list.append(task.name);
        list.sort();
        return list;
    }
    std::optional<RunningAppItem> findTask(const QString& title) const
    {
        for (const auto& t : model->runningApps())
            if (t.name == title)
                return t;
        return std::nullopt;
    }
    // An empty task when none has the title.
    RunningAppItem task(const QString& title) const { return findTask(title).value_or(RunningAppItem {}); }
    // The running applications scanned again and published now.
    void refresh() { tracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true }); }
    static bool wait(const std::function<bool()>& condition)
    {
        return waitUntil(condition, std::chrono::seconds(15));
    }
    static bool listed(const QString& title) { return windowTitled(title).has_value(); }

    sim::MemoryDefaults defaults;
    test::ScriptedAlerts alerts;
    test::CountedRequests requests;
    std::unique_ptr<native::NativePlatform> native;
    std::unique_ptr<platform::Platform> bundle;
    std::unique_ptr<AppModel> model;
    std::unique_ptr<tracking::Tracking> tracking;
};

// The X clients a test starts, each driven through its standard input; when the test ends each is
// told to end (its input closed) and waited for, then killed.
class ClientProcesses {
public:
    ClientProcesses() = default;
    ClientProcesses(const ClientProcesses&) = delete;
    ClientProcesses& operator=(const ClientProcesses&) = delete;
    ~ClientProcesses()
    {
        for (auto& p : processes_) {
            p->closeWriteChannel();
            if (!p->waitForFinished(5000))
                p->kill();
            p->waitForFinished(2000);
        }
    }

    // Over TCP the X server names no process of the client.
    QProcess& start(const QString& program, const QStringList& arguments = {}, bool overTcp = false)
    {
        auto& p = *processes_.emplace_back(std::make_unique<QProcess>());
        if (overTcp) {
            auto environment = QProcessEnvironment::systemEnvironment();
            const QString display = environment.value(QStringLiteral("DISPLAY"));
            environment.insert(
                QStringLiteral("DISPLAY"), QStringLiteral("127.0.0.1") + display.mid(display.indexOf(u':')));
            p.setProcessEnvironment(environment);
        }
        p.start(program, arguments);
        EXPECT_TRUE(p.waitForStarted(5000)) << program.toStdString();
        return p;
    }

private:
    std::vector<std::unique_ptr<QProcess>> processes_;
};

} // namespace deze::e2e
