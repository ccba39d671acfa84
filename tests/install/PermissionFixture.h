/*
 * Surrounds one DezePermissionController with recording windows, scripted alerts and a scripted
 * system, so its whole course can run in simulated time. A test sets the grant and answer fields,
 * calls the controller, and reads the counters and lists afterwards. The system and the owner
 * refer back to the fixture, so a field changed in mid-test is what the controller gets at its
 * next question. Most tests begin with presented(), and those that run a reset follow it with
 * settle().
 */
#pragma once

#include "install/onboarding/DezePermissionController.h"
#include "install/onboarding/PermissionWindows.h"
#include "support/ScriptedAlerts.h"
#include "support/SimModelFixture.h"

#include <QCoreApplication>
#include <QIcon>

#include <memory>

using namespace Qt::StringLiterals;

namespace deze::install::test {

using Step = DezePermissionState::Step;

// Windows that only record what the controller does with them.
struct RecordedWindows final : PermissionWindows {
    // Counts itself in the constructor and destructor, so openWindows is the number of windows
    // alive now, while made below only grows.
    struct Window final : PermissionWindow {
        explicit Window(RecordedWindows& windows) : owner(windows) { ++owner.openWindows; }
        ~Window() override { --owner.openWindows; }
        void setFloating(bool on) override { owner.floating = on; }
        void bringToFront() override { ++owner.fronts; }
        QRectF frame() const override { return { 100, 100, 640, 490 }; }
        RecordedWindows& owner;
    };
    struct Helper final : PermissionHelperWindow {
        explicit Helper(RecordedWindows& windows) : owner(windows) { ++owner.openHelpers; }
        ~Helper() override { --owner.openHelpers; }
        void orderFront() override { }
        void setFrame(const QRectF& frame) override { owner.helperFrame = frame; }
        RecordedWindows& owner;
    };
    std::unique_ptr<PermissionWindow> makeSetupWindow(DezePermissionController&) override
    {
        ++made;
        return std::make_unique<Window>(*this);
    }
    std::unique_ptr<PermissionHelperWindow> makeHelperWindow(DezePermissionController&) override
    {
        return std::make_unique<Helper>(*this);
    }
    bool modalWindowIsUp() const override { return modal; }

    int made = 0;
    int openWindows = 0;
    int openHelpers = 0;
    int fronts = 0;
    // Starts true, so a test sees false only after the controller has called setFloating(false).
    bool floating = true;
    bool modal = false;
    std::optional<QRectF> helperFrame;
};

class PermissionFixture : public deze::test::SimModelFixture {
protected:
    // The system the test scripts: the grants, the reset's answer, and what was asked of it.
    struct ScriptedSystem final : DezePermissionSystem {
        explicit ScriptedSystem(PermissionFixture& fixture) : f(fixture) { }
        DezePermissionEnvironment current() override
        {
            return { .applicationURL = u"/home/user/Applications/Deze.app"_s,
                .applicationIcon = QIcon(u":/deze/deze.svg"_s),
                .bundleID = u"com.dezesoftware.deze"_s,
                .grantsExist = f.grantsExist };
        }
        bool accessibilityStatus() override { return f.accessibility; }
        bool screenStatus() override { return f.screen; }
        void openSettings(const QString& anchor) override { f.anchors.append(anchor); }
        // The result is copied into the returned function here, so the job touches no fixture
        // field from the worker thread. Changing resetResult afterwards does not affect a job
        // already made.
        std::function<DezePermissionResetResult()> resetWork(const std::optional<QString>&) override
        {
            return [result = f.resetResult] { return result; };
        }
        void markPending() override { f.flags.append(u"pending"_s); }
        void completed() override { f.flags.append(u"completed"_s); }
        void markPresented() override { f.flags.append(u"presented"_s); }
        // Gives no Settings window to follow; the placement is tested directly through
        // helperPanelFrame.
        std::optional<QRectF> settingsFrame() override { return std::nullopt; }
        PermissionFixture& f;
    };

    // Builds the controller on first use and again after controller_.reset(). The owner is bound
    // only on building, so one that a teardown has cleared stays cleared when a test looks through
    // here.
    DezePermissionController& controller()
    {
        if (!controller_) {
            controller_ = std::make_unique<DezePermissionController>(
                DezePermissionController::Services { .model = model(),
                    .clock = platform().clock,
                    .scheduler = platform().scheduler,
                    .screens = platform().screens,
                    .alerts = alerts,
                    .windows = windows,
                    .system = system });
            bind();
        }
        return *controller_;
    }
    // What window tracking answers and is asked, as a test sees it.
    struct RecordedOwner final : tracking::PermissionWindowOwner {
        explicit RecordedOwner(PermissionFixture& fixture) : f(fixture) { }
        void permissionStatusChanged(bool a, bool s) override { f.statuses.append({ a, s }); }
        bool canChangePermissions() override { return f.mayChange; }
        void restartForPermissions() override { ++f.restarts; }
        void useDirectMethod() override { ++f.directMethods; }
        PermissionFixture& f;
    };
    // What window tracking sets before a presentation.
    void bind() { controller_->owner = owner; }
    void presented()
    {
        // Marks the presentation as queued, as a requester would, before the 0.15 s turn that
        // opens the window.
        controller().presentationQueued = true;
        controller().present();
        advance(0.15);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(controller().hasWindow());
    }
    // Lets the background reset finish and its result arrive.
    void settle()
    {
        // The job has to end before events are processed, or its result may not be posted yet. The
        // second pass takes what was queued during the first.
        model().backgroundWork().waitForDone();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    deze::test::ScriptedAlerts alerts;
    RecordedWindows windows;
    ScriptedSystem system { *this };
    // Held here because the controller keeps only a weak reference, which would expire at once
    // without this one.
    std::shared_ptr<RecordedOwner> owner = std::make_shared<RecordedOwner>(*this);
    // Declared after the alerts, windows, system and owner, so it is destroyed before them. Its
    // windows count themselves out in RecordedWindows, which must still exist then.
    std::unique_ptr<DezePermissionController> controller_;
    bool accessibility = false;
    bool screen = false;
    bool grantsExist = true;
    bool mayChange = true;
    int restarts = 0;
    int directMethods = 0;
    QStringList anchors;
    QStringList flags;
    QList<std::pair<bool, bool>> statuses;
    // By default nothing fails and something changes, which makes a restart due.
    DezePermissionResetResult resetResult { {}, true };
};

} // namespace deze::install::test
