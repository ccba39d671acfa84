/*
 * Puts a switcher controller on a simulated desktop so that tests can drive it by keys and clock
 * and read back what it asked for. SetUp builds from the bottom up: model values, tracking,
 * workspaces, then the controller, each layer taking references to the ones before it; TearDown
 * undoes this in reverse. The controller's panel factory returns a recording panel and keeps plain
 * pointers to it and to the view's actions. Queued work runs when a test calls runDue.
 */
#pragma once

#include "BuildConfig.h"
#include "model/AppModel.h"
#include "platform/InputEvents.h"
#include "support/CountedRequests.h"
#include "support/ScriptedAlerts.h"
#include "support/SimModelFixture.h"
#include "switcher/PivoSwitcherController.h"
#include "tracking/Tracking.h"
#include "tracking/accessibility/BackgroundAsk.h"
#include "workspaces/CloseResultsPresenter.h"
#include "workspaces/Workspaces.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace deze::test {

// The switcher's window, recording what the controller asks of it.
class RecordingPanel final : public switcher::SwitcherPanel {
public:
    bool isVisible() const override { return visible; }
    void showOnScreen(const QRectF& screen) override
    {
        visible = true;
        frame = screen;
        // Counts a show made while already visible too, so a test can tell a repeated show from a
        // single one.
        ++shows;
    }
    void orderFront() override { ++fronts; }
    void orderOut() override { visible = false; }

    bool visible = false;
    QRectF frame;
    int shows = 0;
    int fronts = 0;
};

// Workspaces is constructed with a presenter; this one drops the text, so closing windows brings
// up nothing in a test.
class SilentPresenter final : public workspaces::CloseResultsPresenter {
public:
    void showCloseResults(const QString&) override { }
};

// The switcher on the simulated desktop over real window tracking and workspaces: two
// applications of two windows each, a manual clock, a watchdog without a thread.
class SwitcherFixture : public SimModelFixture {
protected:
    void SetUp() override
    {
        // These values are written before tracking and the controller exist, so both are
        // constructed with them in place.
        defaults().setValue(u"expertHeavyLoadMethodTwo"_s, false);
        model().set(state::accessibilityTrusted, true);
        model().set(state::initialWindowListReady, true);
        model().set(setting::piVoPreviewMode, u"No Preview"_s);
        tracking_ = std::make_unique<tracking::Tracking>(
            model(), platform(), alerts, requests, [](const tracking::RuntimeIssue&) {}, trackingOptions);
        // Runs each job inside the call that submits it, so no background thread outruns the test.
        tracking_->backgroundAsk().setExecutor([](std::function<void()> job) { job(); });
        workspaces_
            = std::make_unique<workspaces::Workspaces>(model(), platform(), *tracking_, alerts, presenter);
        editor = desktop().addApplication(u"org.example.editor"_s, u"Editor"_s).pid;
        desktop().addWindow(editor, u"Editor One"_s);
        desktop().addWindow(editor, u"Editor Two"_s);
        terminal = desktop().addApplication(u"org.example.terminal"_s, u"Terminal"_s).pid;
        desktop().addWindow(terminal, u"Shell One"_s);
        desktop().addWindow(terminal, u"Shell Two"_s);
        // Lets what is due after adding the windows run before the controller is built on top of
        // it.
        runDue();
        controller_ = std::make_unique<switcher::PivoSwitcherController>(
            model(), platform(), *tracking_, *workspaces_,
            [this](switcher::PivoSwitcherState&, switcher::SwitcherViewActions& actions) {
                // Both pointers are borrowed. The returned unique_ptr passes the panel's ownership
                // to the controller, so neither may be used after controller_ is reset.
                handedActions = &actions;
                auto made = std::make_unique<RecordingPanel>();
                panel = made.get();
                return made;
            },
            switcher::PivoSwitcherController::Options {
                .exitProcess = [this](int status) { exits.append(status); }, .watchdogThread = false });
    }
    void TearDown() override
    {
        // The controller was given references to workspaces and tracking, and workspaces one to
        // tracking, so the users go before what they use.
        controller_.reset();
        workspaces_.reset();
        tracking_.reset();
    }

    switcher::PivoSwitcherController& controller() { return *controller_; }
    switcher::PivoSwitcherState& state() { return controller_->state(); }
    sim::SimDesktop& desktop() { return sim.desktop; }
    sim::SimHotKeys& keys() { return sim.hotKeys; }
    void runDue() { sim.clock.runDue(); }

    // Shown by Control+Tab with Control still held.
    void showHeld()
    {
        // Control must be down before the show, since the switcher is meant to appear as held.
        keys().setModifierFlags(platform::keys::ControlFlag);
        runDue();
        controller().showSwitcher(false);
    }
    // The selection as "application|window".
    QString selected() const
    {
        const auto& s = controller_->state().selection();
        // A missing half reads as "-": an application without a window gives
        // "org.example.editor|-".
        return s.applicationID.value_or(u"-"_s) + u'|' + s.windowID.value_or(u"-"_s);
    }
    QString taskID(const QString& title) const
    {
        for (const auto& task : model_->runningApps())
            if (task.name == title)
                return task.id;
        // Records a failure without stopping the test; the caller goes on with an empty id. With
        // equal titles the first task wins.
        ADD_FAILURE() << "no task " << title.toStdString();
        return {};
    }
    QStringList actionsMentioning(const QString& word)
    {
        QStringList found;
        for (const auto& action : desktop().actions())
            if (action.contains(word))
                found.append(action);
        return found;
    }

    ScriptedAlerts alerts;
    CountedRequests requests;
    SilentPresenter presenter;
    // How tracking is started; a fixture sets them before SetUp.
    tracking::TrackingOptions trackingOptions;
    std::unique_ptr<tracking::Tracking> tracking_;
    std::unique_ptr<workspaces::Workspaces> workspaces_;
    std::unique_ptr<switcher::PivoSwitcherController> controller_;
    RecordingPanel* panel = nullptr;
    // What the controller handed the panel's view: itself.
    switcher::SwitcherViewActions* handedActions = nullptr;
    QList<int> exits;
    qint32 editor = 0;
    qint32 terminal = 0;
};

} // namespace deze::test
