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
    bool floating = true;
    bool modal = false;
    std::optional<QRectF> helperFrame;
};

class PermissionFixture : public deze::test::SimModelFixture {
protected:
    DezePermissionEnvironment environment()
    {
        DezePermissionEnvironment e;
        e.applicationURL = u"/home/user/Applications/Deze.app"_s;
        e.applicationIcon = QIcon(u":/deze/deze.svg"_s).pixmap(128).toImage();
        e.bundleID = u"com.dezesoftware.deze"_s;
        e.grantsExist = grantsExist;
        e.accessibilityStatus = [this] { return accessibility; };
        e.screenStatus = [this] { return screen; };
        e.openSettings = [this](const QString& anchor) { anchors.append(anchor); };
        e.reset = [this](const std::optional<QString>&) { return resetResult; };
        e.markPending = [this] { flags.append(u"pending"_s); };
        e.completed = [this] { flags.append(u"completed"_s); };
        e.markPresented = [this] { flags.append(u"presented"_s); };
        e.settingsFrame = [] { return std::nullopt; };
        return e;
    }
    DezePermissionController& controller()
    {
        if (!controller_) {
            controller_ = std::make_unique<DezePermissionController>(DezePermissionController::Services {
                .model = model(),
                .clock = platform().clock,
                .scheduler = platform().scheduler,
                .screens = platform().screens,
                .alerts = alerts,
                .windows = windows,
                .currentEnvironment = [this] { return environment(); } });
            bind();
        }
        return *controller_;
    }
    // What window tracking sets before a presentation.
    void bind()
    {
        controller_->canChangePermissions = [this] { return mayChange; };
        controller_->onRestart = [this] { ++restarts; };
        controller_->onUseDirectMethod = [this] { ++directMethods; };
        controller_->onStatus = [this](bool a, bool s) { statuses.append({ a, s }); };
    }
    void presented()
    {
        controller().presentationQueued = true;
        controller().present();
        advance(0.15);
        ASSERT_TRUE(controller().hasWindow());
    }
    // Lets the background reset finish and its result arrive.
    void settle()
    {
        model().backgroundWork().waitForDone();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    deze::test::ScriptedAlerts alerts;
    RecordedWindows windows;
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
    DezePermissionResetResult resetResult { {}, true };
};

} // namespace deze::install::test
