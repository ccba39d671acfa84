#include "taskbar/groups/views/TaskbarHighlightCoordinator.h"
#include "../RecordingTaskCommands.h"
#include "../TaskbarFixture.h"
#include "shell/TaskbarNotifications.h"
#include "taskbar/effects/RevealPulse.h"
#include "taskbar/groups/views/RunningAppGroupButton.h"
#include "taskbar/taskrow/views/RunningAppButton.h"

#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

// An item that hands its probe its showing, as the bar's tabs do.
class ProbedItem final : public QWidget {
public:
    using QWidget::QWidget;
    std::unique_ptr<TaskbarHighlightProbe> probe;

protected:
    void showEvent(QShowEvent* event) override
    {
        if (probe)
            probe->itemShown();
        QWidget::showEvent(event);
    }
};

class TaskbarHighlight : public test::TaskbarFixture {
protected:
    void SetUp() override
    {
        bar.setGeometry(100, 100, 300, 28);
        first.setGeometry(0, 0, 100, 28);
        second.setGeometry(100, 0, 100, 28);
        bar.show();
        QCoreApplication::processEvents();
    }
    // The desktop's monitor reports motion; the pass runs on the next turn.
    void moveTo(QPointF p)
    {
        sim.eventMonitors.inject({ platform::MonitoredInput::Moved, p });
        deliver();
    }
    void deliver()
    {
        advance(0);
        QCoreApplication::processEvents();
    }
    TaskbarHighlightProbe* probe(ProbedItem& item, const QString& name)
    {
        item.probe = std::make_unique<TaskbarHighlightProbe>(
            coordinator, [this, name](bool on) { log << name + (on ? u"+"_s : u"-"_s); }, item);
        return item.probe.get();
    }

    // A window tab of "alpha" and a group tab of two terminals, each 100 pixels wide.
    RunningAppButton* windowTab(QWidget* parent)
    {
        RunningAppButton::Config config;
        config.item = test::RecordingTaskCommands::window(u"w1"_s, u"alpha"_s);
        config.buttonWidth = 100;
        return new RunningAppButton(
            { model(), platform(), commands, pulse, nullptr, &coordinator }, std::move(config), parent);
    }
    RunningAppGroupButton* groupTab(QWidget* parent)
    {
        RunningAppGroupButton::Config config;
        config.group = { .id = u"app:t"_s,
            .appName = u"Terminal"_s,
            .windows = { test::RecordingTaskCommands::window(u"w2"_s, u"two"_s),
                test::RecordingTaskCommands::window(u"w3"_s, u"three"_s) } };
        config.width = 100;
        return new RunningAppGroupButton({ model(), commands, nullptr, &coordinator }, std::move(config), parent);
    }

    // Before the probes, which report their last clearing as they go.
    QStringList log;
    TaskbarHighlightCoordinator coordinator { model(), sim.eventMonitors };
    // Before the tabs, which hold them.
    test::RecordingTaskCommands commands;
    RevealPulse pulse { model(), sim.clock };
    QWidget bar;
    ProbedItem first { &bar };
    ProbedItem second { &bar };
};

TEST_F(TaskbarHighlight, OneProbeAtATimeClearedBeforeTheNext)
{
    EXPECT_EQ(sim.eventMonitors.installed(), 0) << "no probe, no monitor";
    second.hide();
    TaskbarHighlightProbe* a = probe(first, u"a"_s);
    probe(second, u"b"_s);
    EXPECT_TRUE(coordinator.isMonitoring()) << "the probe of a shown item takes part at once";
    moveTo({ 250, 110 });
    EXPECT_TRUE(log.isEmpty()) << "a hidden item is never hovered";
    second.show();
    moveTo({ 150, 110 });
    EXPECT_TRUE(a->isProbeHovered());
    moveTo({ 450, 110 });
    log.clear();
    EXPECT_EQ(sim.eventMonitors.installed(), 1);
    moveTo({ 150, 110 });
    moveTo({ 160, 112 }); // still on a: nothing new
    moveTo({ 250, 110 });
    moveTo({ 450, 110 }); // off the bar
    EXPECT_EQ(log, (QStringList { u"a+"_s, u"a-"_s, u"b+"_s, u"b-"_s }));

    // Motion within one turn makes one pass at the last point.
    log.clear();
    sim.eventMonitors.inject({ platform::MonitoredInput::Moved, { 150, 110 } });
    sim.eventMonitors.inject({ platform::MonitoredInput::Moved, { 250, 110 } });
    deliver();
    EXPECT_EQ(log, QStringList { u"b+"_s });

    // A moved bar is measured again before the next use.
    log.clear();
    bar.move(100, 300);
    QCoreApplication::processEvents();
    moveTo({ 150, 310 });
    EXPECT_EQ(log, (QStringList { u"b-"_s, u"a+"_s }));
}

TEST_F(TaskbarHighlight, FadedDisabledAndHiddenTaskbarsReportNothing)
{
    TaskbarHighlightProbe* a = probe(first, u"a"_s);
    bar.setWindowOpacity(0.9);
    moveTo({ 150, 110 });
    EXPECT_TRUE(log.isEmpty()) << "a fading bar";
    bar.setWindowOpacity(1.0);
    moveTo({ 151, 110 });
    EXPECT_EQ(log, QStringList { u"a+"_s });

    // Switching the probe off clears it at once.
    a->setProbeEnabled(false);
    EXPECT_EQ(log, (QStringList { u"a+"_s, u"a-"_s }));
    moveTo({ 152, 110 });
    EXPECT_EQ(log.size(), 2);
    a->setProbeEnabled(true);

    // The taskbar hides: the monitors go and the hovered item clears; they return when it shows.
    moveTo({ 153, 110 });
    auto& centre = model().notificationCenter();
    centre.post(notification::taskbarMouseMonitorVisibility, { { u"hidden"_s, true } });
    EXPECT_FALSE(coordinator.isMonitoring());
    EXPECT_EQ(sim.eventMonitors.installed(), 0);
    EXPECT_EQ(log.back(), u"a-"_s);
    centre.post(notification::taskbarMouseMonitorVisibility, { { u"hidden"_s, u"yes"_s } }); // no Bool
    EXPECT_FALSE(coordinator.isMonitoring());
    centre.post(notification::taskbarMouseMonitorVisibility, { { u"hidden"_s, false } });
    EXPECT_TRUE(coordinator.isMonitoring());

    // The last probe leaving stops the monitors.
    first.probe.reset();
    EXPECT_FALSE(coordinator.isMonitoring());
    EXPECT_EQ(sim.eventMonitors.installed(), 0);
}


// A window tab and a group tab side by side take their wash from the one tracking: only the tab
// under the pointer shows it, and it goes when the pointer moves on.
TEST_F(TaskbarHighlight, WindowAndGroupTabsShareTheOneTracking)
{
    auto* window = windowTab(&first);
    auto* group = groupTab(&second);
    window->show();
    group->show();
    QCoreApplication::processEvents();
    const auto washed = [this](QWidget& tab) {
        const TaskbarHighlightProbe* active = coordinator.activeProbe();
        return active != nullptr && &active->item() == &tab && active->isProbeHovered();
    };
    const auto picture = [](QWidget& tab) {
        QImage image(tab.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        tab.render(&image, {}, {}, QWidget::DrawWindowBackground);
        return image;
    };
    const QImage plain = picture(*window);

    moveTo({ 150, 110 });
    EXPECT_TRUE(washed(*window));
    EXPECT_FALSE(washed(*group));
    EXPECT_NE(picture(*window), plain) << "the wash shows";
    moveTo({ 250, 110 });
    EXPECT_FALSE(washed(*window));
    EXPECT_TRUE(washed(*group));
    EXPECT_EQ(picture(*window), plain);
    // Switched off, no tab takes part, and the washed one clears at once; switched on, they all do
    // again: the one watch of the setting serves every tab.
    model().set(setting::dezeHoverHighlights, false);
    EXPECT_FALSE(washed(*group));
    deliver();
    moveTo({ 150, 110 });
    EXPECT_FALSE(washed(*window) || washed(*group));
    model().set(setting::dezeHoverHighlights, true);
    moveTo({ 250, 110 });
    EXPECT_TRUE(washed(*group));
    moveTo({ 151, 110 });
    EXPECT_TRUE(washed(*window));
}

// The tabs hand the tracking their showing themselves: a tab made while its row is hidden, as the
// rows build their tabs, takes part once the row shows, and again after the row hid and showed.
TEST_F(TaskbarHighlight, TabsMadeInAHiddenRowTakePartOnceItShows)
{
    QWidget row(&bar);
    row.setGeometry(0, 0, 200, 28);
    row.hide();
    auto* window = windowTab(&row);
    auto* group = groupTab(&row);
    group->move(100, 0);
    const auto hovered
        = [this] { return coordinator.activeProbe() ? &coordinator.activeProbe()->item() : nullptr; };

    moveTo({ 150, 110 });
    EXPECT_EQ(hovered(), nullptr) << "no tab shows yet";
    row.show();
    QCoreApplication::processEvents();
    for (int round = 0; round < 2; ++round) {
        moveTo({ 150, 110 });
        EXPECT_EQ(hovered(), window) << "round " << round;
        moveTo({ 250, 110 });
        EXPECT_EQ(hovered(), group) << "round " << round;
        row.hide();
        moveTo({ 251, 110 });
        EXPECT_EQ(hovered(), nullptr) << "a hidden tab is never hovered, round " << round;
        row.show();
        QCoreApplication::processEvents();
    }
}

} // namespace
} // namespace deze
