/*
 * Checks the brightness and volume controls: the glyph and scroll rules as tables, the control's
 * state over a simulated display or audio device, and the controls in a bar under Qt events. A
 * wheel event becomes an input, and the step rule passes it on, swallows it or moves the level.
 * The state writes a new level to the device and, if the device takes it, shows it in a slider
 * pop-up that closes after a second and a half. After a refused write the shown value stays and
 * the event goes on to the bar.
 */
#include "StatusBarFixture.h"
#include "model/AppModel.h"
#include "model/NotificationCenter.h"
#include "support/CountedRequests.h"
#include "support/SimFixture.h"
#include "taskbar/status/DisplayBrightness.h"
#include "taskbar/status/MediaControlRules.h"
#include "taskbar/status/MediaControlState.h"
#include "taskbar/status/MediaSettings.h"
#include "taskbar/status/OutputVolume.h"
#include "taskbar/status/StatusServices.h"
#include "taskbar/status/views/MediaControlView.h"
#include "taskbar/status/views/StatusPopover.h"
#include "taskbar/view/views/BarRowView.h"
#include "taskbar/view/views/TaskbarView.h"

#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QSlider>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace deze::taskbar {
namespace {

using namespace Qt::StringLiterals;
using Kind = MediaScrollStep::Kind;

TEST(MediaGlyphs, SunAndSpeakerBandsAndThePercentage)
{
    struct Row {
        double value;
        const char* sun;
        const char* speaker;
    };
    // The edges are not exact thirds: 0.335 and 0.669 are above 0.3333 and 0.6667 and still belong
    // to the lower band. The speaker has one more edge near the bottom, since up to 0.001 it
    // counts as silent.
    const Row rows[] = {
        { 0.0, "sun.min.fill", "speaker.slash.fill" },
        { 0.001, "sun.min.fill", "speaker.slash.fill" },
        { 0.0011, "sun.min.fill", "speaker.wave.1.fill" },
        { 0.335, "sun.min.fill", "speaker.wave.1.fill" },
        { 0.34, "sun.max", "speaker.wave.2.fill" },
        { 0.669, "sun.max", "speaker.wave.2.fill" },
        { 0.67, "sun.max.fill", "speaker.wave.3.fill" },
        { 1.0, "sun.max.fill", "speaker.wave.3.fill" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(brightnessSymbol(row.value), QString::fromLatin1(row.sun));
        EXPECT_EQ(speakerSymbol(row.value), QString::fromLatin1(row.speaker));
    }
    // Halves round up, so 0.125 is 12.5 and shows 13%, and 0.005 shows 1% rather than 0%. 0.994
    // stays at 99%, short of a full level.
    const std::pair<double, const char*> percents[]
        = { { 0.125, "13%" }, { 1.0, "100%" }, { 0.0, "0%" }, { 0.005, "1%" }, { 0.994, "99%" } };
    for (const auto& [value, text] : percents)
        EXPECT_EQ(mediaPercentText(value), QString::fromLatin1(text)) << value;
}

TEST(MediaScroll, StepsByThresholdSmoothnessKindAndDirection)
{
    struct Row {
        const char* what;
        MediaScrollInput input;
        MediaScrollSettings settings;
        MediaScrollStep expected;
    };
    // The fields are the step in percent, whether the direction is reversed, and whether scrolling
    // is smooth.
    const MediaScrollSettings smooth { 5.0, false, true };
    const MediaScrollSettings plain { 5.0, false, false };
    const MediaScrollSettings reversed { 5.0, true, true };
    // A precise step is the full step times size / 10, at most 1: a size of 4 gives 0.05 * 0.4 =
    // 0.02, and 30 is capped at 0.05. A size of 0.015 would give 0.000075, too little to move, so
    // the event is taken without effect. With smooth scrolling off only the sign counts, and the
    // step starts from the device's own level.
    const Row rows[] = {
        { "exactly 0.01 goes on", { 0.01, true }, smooth, { Kind::PassOn, 0, false } },
        { "-0.01 goes on", { -0.01, false }, plain, { Kind::PassOn, 0, false } },
        { "a tiny smooth step is swallowed", { 0.015, true }, smooth, { Kind::Swallow, 0, false } },
        { "precise and proportional", { 4, true }, smooth, { Kind::Move, 0.02, false } },
        { "precise factor capped at one", { 30, true }, smooth, { Kind::Move, 0.05, false } },
        { "precise down capped too", { -30, true }, smooth, { Kind::Move, -0.05, false } },
        { "lines step whole when smooth", { 0.5, false }, smooth, { Kind::Move, 0.05, false } },
        { "lines down", { -1, false }, smooth, { Kind::Move, -0.05, false } },
        { "smooth off: any precise size is one step", { 0.02, true }, plain, { Kind::Move, 0.05, true } },
        { "smooth off: a big one too", { 300, true }, plain, { Kind::Move, 0.05, true } },
        { "smooth off: down", { -3, false }, plain, { Kind::Move, -0.05, true } },
        { "reversed: up lowers", { 1, false }, reversed, { Kind::Move, -0.05, false } },
        { "reversed precise", { -5, true }, reversed, { Kind::Move, 0.025, false } },
        { "the rate sets the step", { 1, false }, { 10.0, false, true }, { Kind::Move, 0.1, false } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const MediaScrollStep step = mediaScrollStep(row.input, row.settings);
        EXPECT_EQ(step.kind, row.expected.kind);
        EXPECT_NEAR(step.step, row.expected.step, 1e-12);
        EXPECT_EQ(step.baseFromDevice, row.expected.baseFromDevice);
    }
}

TEST(MediaScroll, WheelEventsArePreciseUnlessWholeNotches)
{
    struct Row {
        QPoint pixel;
        QPoint angle;
        MediaScrollInput expected;
    };
    // A notch is 120 angle units, so -240 is two lines down. A part of a notch is counted in
    // tenths: 15 / 120 * 10 = 1.25, marked precise. Eight such events add up to 10, which the step
    // rule turns into one full step, the same as a whole notch. Pixel distances are preferred when
    // there are some, and sideways scrolling yields 0, which is passed on.
    const Row rows[] = {
        { QPoint(0, 0), QPoint(0, 120), { 1, false } },
        { QPoint(0, 0), QPoint(0, -240), { -2, false } },
        { QPoint(0, 0), QPoint(0, 15), { 1.25, true } },
        { QPoint(0, 7), QPoint(0, 120), { 7, true } },
        { QPoint(0, -3), QPoint(0, 0), { -3, true } },
        { QPoint(0, 0), QPoint(120, 0), { 0, false } },
    };
    for (const auto& row : rows) {
        const MediaScrollInput input = wheelScrollInput(row.pixel, row.angle);
        EXPECT_DOUBLE_EQ(input.delta, row.expected.delta);
        EXPECT_EQ(input.precise, row.expected.precise);
    }
}

// The brightness control's state on the manual clock over a scripted display.
class BrightnessState : public test::SimFixture {
protected:
    DisplayBrightness level { sim.brightness };
    int changes = 0;
    // Optional, so that make() can script the display first; the state reads it when it is built.
    std::optional<MediaControlState> state;
    const MediaScrollSettings smooth { 5.0, false, true };

    void make(std::optional<double> value)
    {
        sim.brightness.value = value;
        // 0.5 is the level shown while the display cannot be read. The callback counts change
        // reports, which the refused-write test needs.
        state.emplace(sim.clock, level, 0.5, [this] { ++changes; });
    }
};

TEST_F(BrightnessState, ScrollStepsClampAndThePopUpClosesOneAndAHalfSecondsAfterTheLast)
{
    // 0.98 + 0.05 would be 1.03; the value is clamped before it is written, so the display gets
    // exactly 1.0.
    make(0.98);
    EXPECT_TRUE(state->scroll({ 1, false }, smooth));
    EXPECT_DOUBLE_EQ(state->value(), 1.0);
    EXPECT_DOUBLE_EQ(*sim.brightness.value, 1.0);
    EXPECT_TRUE(state->showingSlider());
    advance(1.0);
    EXPECT_TRUE(state->scroll({ -30, true }, smooth));
    EXPECT_DOUBLE_EQ(state->value(), 0.95);
    advance(1.0);
    EXPECT_TRUE(state->showingSlider()) << "2 s after the first step, 1 s after the second";
    // The second step was made at 1.0 s, so the pop-up is due to close at 2.5 s: still open at
    // 2.49 and closed at 2.51. Each step starts the wait again.
    advance(0.49);
    EXPECT_TRUE(state->showingSlider());
    advance(0.02);
    EXPECT_FALSE(state->showingSlider());

    sim.brightness.value = 0.02;
    // Smooth steps start from the shown value, so without this read the step would start from 0.95
    // and not from 0.02.
    state->refresh();
    EXPECT_TRUE(state->scroll({ -1, false }, smooth));
    EXPECT_DOUBLE_EQ(*sim.brightness.value, 0.0);
    state->close();
    EXPECT_FALSE(state->showingSlider());
    // Runs past the dismissal that was pending when close() was called, to show that it leaves the
    // closed pop-up alone.
    advance(2);
    EXPECT_FALSE(state->showingSlider());
}

TEST_F(BrightnessState, WithSmoothScrollingOffTheStepStartsFromTheDisplay)
{
    make(0.5);
    sim.brightness.value = 0.2; // changed elsewhere since the last read
    // The state still shows 0.5. With smooth scrolling off the step starts from the display: 0.2 +
    // 0.05 = 0.25, not 0.55.
    EXPECT_TRUE(state->scroll({ 0.5, true }, { 5.0, false, false }));
    EXPECT_NEAR(state->value(), 0.25, 1e-12);
    sim.brightness.value = 0.6;
    // Now the shown 0.25 is the start, giving 0.3, although the display stands at 0.6.
    EXPECT_TRUE(state->scroll({ 1, false }, smooth));
    EXPECT_NEAR(state->value(), 0.3, 1e-12) << "smooth steps start from the shown value";
}

TEST_F(BrightnessState, ARefusedWriteChangesNothingAndTheEventGoesOn)
{
    make(0.4);
    sim.brightness.writable = false;
    EXPECT_FALSE(state->scroll({ 1, false }, smooth));
    EXPECT_DOUBLE_EQ(state->value(), 0.4);
    EXPECT_FALSE(state->showingSlider());
    // The simulated display records a write even if it refuses it, so this is proof of one attempt
    // at 0.4 + 0.05.
    EXPECT_EQ(sim.brightness.writes, (QList<double> { 0.45 }));

    state->click();
    ASSERT_TRUE(state->showingSlider());
    // Clears the reports made by the click, so that what is counted next comes from the slider
    // alone.
    changes = 0;
    state->sliderMoved(0.9);
    EXPECT_DOUBLE_EQ(state->value(), 0.4) << "the slider keeps the value last read";
    EXPECT_GT(changes, 0) << "so the slider is told to go back";
    EXPECT_TRUE(state->scroll({ 0.015, true }, smooth)) << "a tiny smooth step is taken";
    // The two writes are the refused scroll and the refused slider move.
    EXPECT_EQ(sim.brightness.writes.size(), 2) << "and writes nothing";
}

TEST_F(BrightnessState, AnUnreadableDisplayShowsHalfAndClicksToggle)
{
    make(std::nullopt);
    EXPECT_DOUBLE_EQ(state->value(), 0.5);
    EXPECT_FALSE(state->scroll({ 1, false }, smooth)) << "nothing to set: the event goes on";
    state->click();
    EXPECT_TRUE(state->showingSlider());
    EXPECT_DOUBLE_EQ(state->value(), 0.5);
    sim.brightness.value = 0.3;
    // This click closes the pop-up and still reads the display, so the value is right the next
    // time it opens.
    state->click();
    EXPECT_FALSE(state->showingSlider());
    EXPECT_DOUBLE_EQ(state->value(), 0.3) << "a click reads the display";
    state->hoverChanged(true, false);
    sim.brightness.value = 0.7;
    // The second argument says whether scrolling is smooth. Smooth steps build on the shown value,
    // so it has to be fresh when the pointer enters; the display has meanwhile gone from 0.3 to
    // 0.7.
    state->hoverChanged(false, false);
    state->hoverChanged(true, true);
    EXPECT_DOUBLE_EQ(state->value(), 0.7) << "entering reads again with smooth scrolling";
    state->sliderMoved(0.8);
    EXPECT_DOUBLE_EQ(state->value(), 0.8);
    EXPECT_DOUBLE_EQ(*sim.brightness.value, 0.8);
}

using sim::SimAudio;

class OutputVolumeTest : public test::SimFixture {
protected:
    OutputVolume volume { sim.audio };

    // Makes device 7 the current output. The map goes from an element to its volume, with 0 as the
    // main element and 1 and 2 as the channels; elements in the second argument refuse writes. The
    // log is cleared so that each case sees its own writes.
    void device(QMap<int, double> volumes, QSet<int> refusing = {})
    {
        sim.audio.setDevices({ { 7, SimAudio::Device { volumes, refusing } } }, 7);
        sim.audio.writes.clear();
    }
};

TEST_F(OutputVolumeTest, ReadsTheMainElementThenTheChannelsInOrder)
{
    EXPECT_EQ(volume.read(), std::nullopt) << "no device";
    device({ { 0, 0.4 }, { 1, 0.1 }, { 2, 0.2 } });
    EXPECT_EQ(volume.read(), 0.4);
    device({ { 1, 0.1 }, { 2, 0.2 } });
    EXPECT_EQ(volume.read(), 0.1);
    // With neither a main element nor channel 1, channel 2 is used. An element that is missing is
    // passed over, not read as 0.
    device({ { 2, 0.2 } });
    EXPECT_EQ(volume.read(), 0.2);
    device({});
    EXPECT_EQ(volume.read(), std::nullopt);
    // A level above 1 is cut to 1 on reading too, so a caller can rely on the range 0 to 1.
    device({ { 0, 1.3 } });
    EXPECT_EQ(volume.read(), 1.0);
}

TEST_F(OutputVolumeTest, WritesTheMainElementElseBothChannelsClamped)
{
    using W = SimAudio::Write;
    device({ { 0, 0.4 }, { 1, 0.4 }, { 2, 0.4 } });
    EXPECT_TRUE(volume.write(1.7));
    EXPECT_EQ(sim.audio.writes, (QList<W> { { 7, 0, 1.0 } })) << "the channels are not written";
    sim.audio.writes.clear();
    EXPECT_TRUE(volume.write(-0.2));
    EXPECT_EQ(sim.audio.writes, (QList<W> { { 7, 0, 0.0 } }));

    // The main element exists but refuses: its attempt is in the log, and then both channels are
    // written. One part taking the level is enough for success.
    device({ { 0, 0.4 }, { 1, 0.4 }, { 2, 0.4 } }, { 0 });
    EXPECT_TRUE(volume.write(0.6));
    EXPECT_EQ(sim.audio.writes, (QList<W> { { 7, 0, 0.6 }, { 7, 1, 0.6 }, { 7, 2, 0.6 } }));

    // Without a main element there is no attempt at element 0; the log starts with channel 1.
    device({ { 1, 0.4 }, { 2, 0.4 } });
    EXPECT_TRUE(volume.write(0.3));
    EXPECT_EQ(sim.audio.writes, (QList<W> { { 7, 1, 0.3 }, { 7, 2, 0.3 } }));
    EXPECT_EQ(volume.read(), 0.3);

    device({ { 1, 0.4 } }, { 1 });
    EXPECT_FALSE(volume.write(0.3)) << "nothing took it";
    sim.audio.setDevices({}, 0);
    EXPECT_FALSE(volume.write(0.3));
}

TEST_F(OutputVolumeTest, AScrollAtFullWritesFullAgainAndRestartsTheDismissal)
{
    // 1.0 + 0.05 is clamped to 1.0, the level the device already has. It is written all the same,
    // and that write restarts the wait: the second step at 1.0 s keeps the pop-up open at 2.0 s
    // and lets it close by 2.6 s.
    device({ { 0, 1.0 } });
    MediaControlState state(sim.clock, volume, 0.0, {});
    const MediaScrollSettings settings { 5.0, false, true };
    ASSERT_TRUE(state.scroll({ 1, false }, settings));
    advance(1.0);
    ASSERT_TRUE(state.scroll({ 1, false }, settings));
    EXPECT_EQ(sim.audio.writes, (QList<SimAudio::Write> { { 7, 0, 1.0 }, { 7, 0, 1.0 } }));
    advance(1.0);
    EXPECT_TRUE(state.showingSlider());
    advance(0.6);
    EXPECT_FALSE(state.showingSlider());

    // Without a device the scroll goes on and the control shows nothing it did not write.
    sim.audio.setDevices({}, 0);
    MediaControlState none(sim.clock, volume, 0.0, {});
    EXPECT_FALSE(none.scroll({ 1, false }, settings));
    EXPECT_DOUBLE_EQ(none.value(), 0.0);
    EXPECT_FALSE(none.showingSlider());
    // The click opens the pop-up, but the slider cannot move the value, since there is no device
    // to take it.
    none.click();
    none.sliderMoved(0.5);
    EXPECT_DOUBLE_EQ(none.value(), 0.0);
}

TEST_F(OutputVolumeTest, TheMediaSettingsCloseAShownWindowAndOpenItOnTheNextTurn)
{
    AppModel model { platform() };
    test::CountedRequests requests;
    model.set(state::settingsWindowVisible, true);
    // The open window is closed at once and shown again in a later turn. The highlight request
    // also waits for that turn, so it reaches the window that is being shown.
    openMediaSettings(model, sim.clock, requests);
    EXPECT_EQ(requests.settingsClosed, 1);
    EXPECT_EQ(requests.settingsShown, 0);
    EXPECT_EQ(model.mediaSettingsHighlightRequestID(), 0);
    // Advancing by zero runs what is already due without moving the time.
    advance(0);
    EXPECT_EQ(requests.settingsShown, 1);
    EXPECT_EQ(model.mediaSettingsHighlightRequestID(), 1);
}

// The bar's brightness and volume controls.
class MediaBar : public StatusBarFixture {
protected:
    // Both controls have the same class, so they are found by object name; the result is null if
    // the bar has no such control.
    MediaControlView* control(const QString& name) const { return view->findChild<MediaControlView*>(name); }
    static bool wheel(QWidget* target, QPoint angle)
    {
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &event);
        // Qt's accepted flag tells whether the wheel was used. A control that ignores the event
        // leaves it to the widgets above it, which is how a refused step reaches the bar.
        return event.isAccepted();
    }
};

TEST_F(MediaBar, TheSunShowsOnlyWithABatteryAndTheSpeakerAlways)
{
    sim.brightness.value = 0.5;
    make();
    ASSERT_NE(control(u"brightness"_s), nullptr);
    ASSERT_NE(control(u"volume"_s), nullptr);
    EXPECT_FALSE(control(u"brightness"_s)->drawn());
    EXPECT_EQ(control(u"brightness"_s)->width(), 0);
    EXPECT_TRUE(control(u"volume"_s)->drawn());
    // With no audio device the volume falls back to 0, which lies in the silent band.
    EXPECT_EQ(control(u"volume"_s)->symbol(), u"speaker.slash.fill"_s) << "no device reads as silent";

    // No advance() is needed: the bar follows a change of the power sources as soon as it is
    // reported.
    sim.power.setSources({ { 45.0, 100.0, false, platform::acPowerState } });
    EXPECT_TRUE(control(u"brightness"_s)->drawn());
    EXPECT_EQ(control(u"brightness"_s)->width(), 21);
    EXPECT_EQ(control(u"brightness"_s)->symbol(), u"sun.max"_s);
    model.set(setting::simulateNoBatteryInformation, true);
    EXPECT_FALSE(control(u"brightness"_s)->drawn());
}

// The status area follows the power sources as they come and go: a battery reported after the
// bar was built takes its place before the sun and the speaker, and the bar lays its row out
// again, the task area giving up the width; one that goes gives the space back.
TEST_F(MediaBar, ABatteryThatComesOrGoesAfterStartMovesTheControlsAfterIt)
{
    make();
    QWidget* row = view->barRow();
    // Gives the left edge within the row, or -1 for a widget that is missing, hidden or without
    // width. A battery control that exists but takes no space therefore counts as absent.
    const auto x = [&](const QString& name) {
        QWidget* w = row->findChild<QWidget*>(name);
        return w && w->isVisible() && w->width() > 0 ? w->mapTo(row, QPoint(0, 0)).x() : -1;
    };
    const auto width = [&](const QString& name) { return row->findChild<QWidget*>(name)->width(); };
    const int speakerAlone = x(u"volume"_s);
    const int areaAlone = x(u"statusArea"_s);
    const int tasksAlone = width(u"taskArea"_s);
    ASSERT_GT(speakerAlone, 0);
    EXPECT_EQ(x(u"battery"_s), -1);

    sim.power.setSources({ { 45.0, 100.0, false, platform::acPowerState } });
    ASSERT_GT(x(u"battery"_s), 0);
    EXPECT_GE(x(u"brightness"_s), x(u"battery"_s) + width(u"battery"_s))
        << "the sun is not under the battery";
    EXPECT_GE(x(u"volume"_s), x(u"brightness"_s) + width(u"brightness"_s))
        << "the speaker is not under the sun";
    // With the widths that other bar tests expect, 14 for the battery and 21 for the sun, this is
    // 35. The status area starts that much further left and the task area is that much narrower,
    // so the end of the row does not move.
    const int grown = width(u"battery"_s) + width(u"brightness"_s);
    EXPECT_EQ(x(u"volume"_s), speakerAlone) << "the row's end stays where it is";
    EXPECT_EQ(x(u"statusArea"_s), areaAlone - grown);
    EXPECT_EQ(width(u"taskArea"_s), tasksAlone - grown) << "the bar laid its row out again";

    sim.power.setSources({});
    EXPECT_EQ(x(u"battery"_s), -1);
    EXPECT_EQ(x(u"brightness"_s), -1);
    // Comparing with the first measurements shows that nothing of the extra width stays behind.
    EXPECT_EQ(x(u"volume"_s), speakerAlone);
    EXPECT_EQ(x(u"statusArea"_s), areaAlone);
    EXPECT_EQ(width(u"taskArea"_s), tasksAlone);
}

// A battery but no backlight: the sun keeps its place, drawn dimmed, and neither a click nor the
// wheel pretends to set a brightness; once a backlight shows up the control works.
TEST_F(MediaBar, WithoutABacklightTheSunIsDisabledInItsPlace)
{
    sim.power.setSources({ { 45.0, 100.0, false, platform::acPowerState } });
    sim.brightness.controllable = false;
    // The level can be read but not controlled, so the control must go by whether it can set a
    // level and not by whether it gets one.
    sim.brightness.value = 0.8;
    make();
    auto* sun = control(u"brightness"_s);
    ASSERT_NE(sun, nullptr);
    // Counts bright pixels inside the sun's own rectangle. The background has a grey value of
    // about 57, far below 200, so what is counted is the glyph; dimmed, it stays under the limit
    // and the count is 0.
    const auto inked = [&] {
        QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(40, 60, 90));
        view->render(&image);
        const QRect place(sun->mapTo(view.get(), QPoint(0, 0)), sun->size());
        int n = 0;
        for (int x = place.left(); x <= place.right(); ++x)
            for (int y = place.top(); y <= place.bottom(); ++y)
                n += qGray(image.pixel(x, y)) > 200 ? 1 : 0;
        return n;
    };
    const auto click = [&] {
        // The control acts on the release, so no press event is sent first.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(sun, &release);
    };
    EXPECT_TRUE(sun->drawn());
    EXPECT_EQ(sun->width(), 21) << "it keeps its place between battery and volume";
    EXPECT_FALSE(sun->state().enabled());
    EXPECT_EQ(inked(), 0) << "drawn dimmed";
    click();
    EXPECT_EQ(sun->popover(), nullptr) << "no pop-up with a made-up 50%";
    EXPECT_FALSE(wheel(sun, QPoint(0, 120))) << "the wheel goes on to the bar";
    EXPECT_TRUE(sim.brightness.writes.isEmpty());

    // The bar is not rebuilt and no time passes: the next click finds the backlight and opens the
    // pop-up. The 80% is the display's real level, not the 50% used when nothing can be read.
    sim.brightness.controllable = true;
    click();
    EXPECT_TRUE(sun->state().enabled());
    ASSERT_NE(sun->popover(), nullptr);
    EXPECT_EQ(sun->popover()->findChild<QLabel*>(u"mediaPercent"_s)->text(), u"80%"_s);
    EXPECT_GT(inked(), 10);
}

TEST_F(MediaBar, AWheelNotchOverTheSpeakerStepsTheVolumeAndShowsItForOneAndAHalfSeconds)
{
    sim.audio.setDevices({ { 3, SimAudio::Device { { { 0, 0.5 } }, {} } } }, 3);
    make();
    auto* volume = control(u"volume"_s);
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->symbol(), u"speaker.wave.2.fill"_s);
    EXPECT_TRUE(wheel(volume, QPoint(0, 120)));
    // One notch is one full step of 5 percent: 0.5 + 0.05.
    EXPECT_DOUBLE_EQ(sim.audio.devices[3].volumes[0], 0.55);
    ASSERT_NE(volume->popover(), nullptr);
    EXPECT_EQ(volume->popover()->findChild<QLabel*>(u"mediaPercent"_s)->text(), u"55%"_s);
    auto* slider = volume->popover()->findChild<QSlider*>(u"mediaSlider"_s);
    // The slider counts in thousandths of the level, so 0.55 is 550, and setValue(800) below asks
    // for 0.8.
    EXPECT_EQ(slider->value(), 550);

    // The slider writes; a refused write puts it back where the device is.
    slider->setValue(800);
    EXPECT_DOUBLE_EQ(sim.audio.devices[3].volumes[0], 0.8);
    EXPECT_EQ(volume->symbol(), u"speaker.wave.3.fill"_s);
    sim.audio.devices[3].refusing = { 0 };
    // The refused 0.2 must not stay on the slider: it goes back to 800, the level the device still
    // has, and the label agrees with it.
    slider->setValue(200);
    EXPECT_EQ(slider->value(), 800);
    EXPECT_EQ(volume->popover()->findChild<QLabel*>(u"mediaPercent"_s)->text(), u"80%"_s);
    EXPECT_FALSE(wheel(volume, QPoint(0, -120))) << "a refused step goes on to the bar";

    // The refused step did not restart the wait, so the pop-up closes counted from the last level
    // that was taken.
    advance(1.6);
    EXPECT_EQ(volume->popover(), nullptr);

    // A change made elsewhere shows at once.
    sim.audio.devices[3].refusing.clear();
    // Comes from the device and not through the control. The glyph follows without a click, a
    // hover or any time passing.
    sim.audio.setVolume(3, 0, 0.1);
    EXPECT_EQ(volume->symbol(), u"speaker.wave.1.fill"_s);

    // A hide request closes an open pop-up.
    QMouseEvent press(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(volume, &press);
    ASSERT_NE(volume->popover(), nullptr);
    // The post is handled at once, so the pop-up is already gone in the next line.
    model.notificationCenter().post(notification::hideTaskbarPopupsRequested);
    EXPECT_EQ(volume->popover(), nullptr);
}

TEST_F(MediaBar, TheSpeakerTakesClicksFourPointsPastItsTrailingEdgeWithoutPushingTheNextItem)
{
    make();
    auto* volume = control(u"volume"_s);
    ASSERT_NE(volume, nullptr);
    QWidget* row = view->barRow();
    QWidget* attention = row->findChild<QWidget*>(u"attention"_s);
    ASSERT_NE(attention, nullptr);
    // The glyph's frame: 18 wide after the speaker's 2-point shift.
    const QPoint glyphEnd = volume->mapTo(row, QPoint(2 + 18, 14));
    EXPECT_EQ(attention->mapTo(row, QPoint(0, 0)).x() - glyphEnd.x(), 7)
        << "the attention column stands where it would without the extra click area";
    // childAt() returns the innermost widget, which may be a child of the control, so being inside
    // it counts as a hit. It returns null where the row has no child.
    const auto under = [&](int dx) {
        QWidget* hit = row->childAt(glyphEnd + QPoint(dx, 0));
        return hit == volume || (hit && volume->isAncestorOf(hit));
    };
    EXPECT_TRUE(under(-1));
    // The strip covers the offsets 0 to 3, four pixels from the glyph's end; 4 is the first one
    // outside.
    EXPECT_TRUE(under(0));
    EXPECT_TRUE(under(3));
    EXPECT_FALSE(under(4));

    // The click needs the control's own coordinates. It lands beyond the glyph's frame, so it
    // shows that the strip reacts and not only that it belongs to the control.
    const QPointF inStrip = volume->mapFrom(row, glyphEnd + QPoint(3, 0));
    QMouseEvent release(QEvent::MouseButtonRelease, inStrip, volume->mapToGlobal(inStrip), Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(volume, &release);
    EXPECT_NE(volume->popover(), nullptr) << "a click on the strip opens the slider";
}

TEST_F(MediaBar, TheSunAndTheSpeakerAreDrawnInTheirPlacesAndThePopUpHoldsTheSlider)
{
    sim.power.setSources({ { 45.0, 100.0, false, platform::acPowerState } });
    sim.brightness.value = 0.8;
    sim.audio.setDevices({ { 3, SimAudio::Device { { { 0, 0.5 } }, {} } } }, 3);
    make();
    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    // A new image has undefined pixels, and the count below depends on a dark background, so it is
    // filled before the bar is drawn on it.
    image.fill(QColor(40, 60, 90));
    view->render(&image);
    const QString folder = QStringLiteral(DEZE_ARTIFACTS);
    QDir().mkpath(folder);
    // The picture is kept for looking at; what the test checks is that saving works and, below,
    // how many bright pixels there are.
    EXPECT_TRUE(image.save(folder + u"/status-media-controls.png"_s));
    for (const auto& name : { u"brightness"_s, u"volume"_s }) {
        SCOPED_TRACE(name.toStdString());
        auto* c = control(name);
        ASSERT_NE(c, nullptr);
        // Looking only inside the control's rectangle shows that the glyph is in its own place and
        // not merely somewhere in the bar.
        const QRect place(c->mapTo(view.get(), QPoint(0, 0)), c->size());
        int inked = 0;
        for (int x = place.left(); x <= place.right(); ++x)
            for (int y = place.top(); y <= place.bottom(); ++y)
                inked += qGray(image.pixel(x, y)) > 200 ? 1 : 0;
        EXPECT_GT(inked, 10);
    }
    EXPECT_EQ(control(u"brightness"_s)->symbol(), u"sun.max.fill"_s);

    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(control(u"brightness"_s), &click);
    auto* popover = control(u"brightness"_s)->popover();
    ASSERT_NE(popover, nullptr);
    EXPECT_EQ(popover->findChild<QLabel*>(u"mediaPercent"_s)->text(), u"80%"_s);
    QImage popup(popover->size(), QImage::Format_ARGB32_Premultiplied);
    // Starts out transparent, so the saved picture shows only what the pop-up itself paints.
    popup.fill(Qt::transparent);
    popover->render(&popup);
    EXPECT_TRUE(popup.save(folder + u"/status-brightness-popup.png"_s));
}

} // namespace
} // namespace deze::taskbar
