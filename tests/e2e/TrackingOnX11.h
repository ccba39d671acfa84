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

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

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

} // namespace deze::e2e
