/*
 * Drives the macOS Dock rows against a simulated Dock and checks that what a control shows, what
 * is stored and what the Dock receives agree. A test first seeds the Dock's preferences, the
 * defaults or the model, then calls rows() to build the controls, acts on one found by its object
 * name, and reads the results from sim.dock, defaults() and alerts. Seeding comes first where a
 * test is about the state the rows start in. picker() searches the widget that rows() made, so it
 * must not be called before it.
 */
#include "model/AppModel.h"
#include "settings/views/MacOSDockAutoHideControl.h"
#include "settings/views/MacOSDockRevealDelayPicker.h"
#include "settings/views/MacOSDockSettingsRows.h"
#include "tracking/TrackingFixture.h"
#include "tracking/spaces/DockSettings.h"
#include "tracking/utilities/Periphery.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

class MacOSDockRows : public test::TrackingFixture {
protected:
    tracking::DockSettings& dock() { return tracking().periphery().dock; }
    // Every call builds a fresh host and destroys the one before, so control pointers taken from
    // an earlier call dangle afterwards.
    QWidget& rows()
    {
        host_ = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(host_.get());
        macOSDockSettingsRows(*column, model(), dock(), alerts);
        return *host_;
    }
    QComboBox* picker(const char* name) { return host_->findChild<QComboBox*>(QString::fromLatin1(name)); }
    // Plays a user's choice. Qt emits activated only for user interaction, not for
    // setCurrentIndex, so it is emitted by hand. The text must match an item exactly; if it does
    // not, the ASSERT fails the test and leaves only this function, and the caller goes on with
    // the old selection.
    static void choose(QComboBox& box, const QString& text)
    {
        const int index = box.findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box.setCurrentIndex(index);
        emit box.activated(index);
    }
    // Returned by reference, so a test can also write to it directly and play a change made
    // outside the application.
    QVariantMap& dockPreferences() { return sim.dock.preferences; }
    std::unique_ptr<QWidget> host_;
};

TEST_F(MacOSDockRows, TheRevealDelayWritesSecondsAndDefaultDeletesTheKey)
{
    // Auto-hide has to be on before the rows are built, because the delay picker is enabled only
    // while it is.
    sim.dock.preferences.insert(u"autohide"_s, true);
    auto& w = rows();
    w.show();
    auto* delay = picker("macOSDockRevealDelay");
    ASSERT_TRUE(delay);
    EXPECT_TRUE(delay->isEnabled());
    EXPECT_EQ(delay->currentText(), u"Default"_s);
    EXPECT_EQ(delay->count(), 15); // two, the divider, twelve delays

    // Each case pairs the item with the seconds the Dock gets and the text the defaults keep:
    // "1500 ms" gives 1.5 and "1500". Instant writes a real 0.0, while Default has no value and
    // removes the key. Default comes last so that there is a key to remove, the 0.1 written just
    // before.
    const struct {
        QString item;
        std::optional<double> seconds;
        QString stored;
    } cases[] = {
        { u"Instant"_s, 0.0, u"0"_s },
        { u"1500 ms"_s, 1.5, u"1500"_s },
        { u"100 ms"_s, 0.1, u"100"_s },
        { u"Default"_s, std::nullopt, u"Default"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        choose(*delay, c.item);
        // This asks whether the optional holds a value, not whether it is nonzero, so Instant with
        // 0.0 is still compared with the stored preference.
        if (c.seconds)
            EXPECT_EQ(dockPreferences().value(u"autohide-delay"_s), QVariant(*c.seconds));
        else
            EXPECT_FALSE(dockPreferences().contains(u"autohide-delay"_s));
        EXPECT_EQ(defaults().stringValue(u"macOSDockRevealDelay"_s), c.stored);
        EXPECT_EQ(delay->currentText(), c.item);
    }
    // One restart for each of the four choices, Default included; building and showing the rows
    // causes none.
    EXPECT_EQ(sim.dock.restarts, 4);
}

TEST_F(MacOSDockRows, TheDelayIsDisabledWhileAutoHideIsOffAndTheSwitchShowsTheDocksState)
{
    // Only the delay is stored and auto-hide is not set, so the picker must show 700 ms although
    // it is disabled.
    defaults().setValue(u"macOSDockRevealDelay"_s, u"700"_s);
    auto& w = rows();
    w.show();
    auto* delay = picker("macOSDockRevealDelay");
    auto* toggle = w.findChild<QCheckBox*>(u"macOSDockAutoHideState"_s);
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(delay->isEnabled());
    EXPECT_EQ(delay->currentText(), u"700 ms"_s);

    // click() sends the same signals as a user's click. The preference and the enabled picker are
    // checked right after it, so both must follow without a turn of the event loop.
    toggle->click();
    EXPECT_EQ(dockPreferences().value(u"autohide"_s), QVariant(true));
    EXPECT_TRUE(delay->isEnabled());

    // Changed in the system settings, seen when the rows come back on screen.
    dockPreferences().insert(u"autohide"_s, false);
    w.hide();
    w.show();
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(delay->isEnabled());

    // An unknown stored delay selects nothing.
    defaults().setValue(u"macOSDockRevealDelay"_s, u"650"_s);
    // A new picker reads the store as it is built. Index -1 is QComboBox's "no selection", so 650
    // is not moved to a neighbour such as 700 ms.
    MacOSDockRevealDelayPicker fresh(dock());
    EXPECT_EQ(fresh.currentIndex(), -1);

    w.findChild<QPushButton*>(u"dockSystemSettings"_s)->click();
    EXPECT_TRUE(desktop().actions().contains(u"open-url x-apple.systempreferences:com.apple.Desktop-Settings.extension"_s));
}

TEST_F(MacOSDockRows, ThePositionPickerMovesTheDockAndDefaultRestoresTheRememberedSide)
{
    // The Dock stands on the left but no position has been chosen in the model, which is why the
    // picker reads Default and not Left.
    dockPreferences().insert(u"orientation"_s, u"left"_s);
    rows();
    auto* side = picker("macOSDockPosition");
    EXPECT_EQ(side->currentText(), u"Default"_s);
    choose(*side, u"Bottom"_s);
    EXPECT_EQ(model().macOSDockPosition(), u"Bottom"_s);
    EXPECT_EQ(dockPreferences().value(u"orientation"_s), QVariant(u"bottom"_s));
    // By now the Dock's own preference says bottom, so left can come back only because it was
    // remembered when Bottom was chosen.
    choose(*side, u"Default"_s);
    EXPECT_EQ(dockPreferences().value(u"orientation"_s), QVariant(u"left"_s));
    EXPECT_EQ(sim.dock.restarts, 2);

    // Set through the model and not through the picker: the existing control follows the change
    // and clears its selection for a side it does not offer.
    model().set(setting::macOSDockPosition, u"Top"_s);
    EXPECT_EQ(side->currentIndex(), -1);
}

TEST_F(MacOSDockRows, TheRestartAsksFirstAndCancelLeavesTheDockRunning)
{
    auto& w = rows();
    auto* restart = w.findChild<QToolButton*>(u"restartDock"_s);
    // The answer has to be queued before the click, since question, reply and any restart all
    // happen inside it. The second button is Cancel, as the order of the button list below shows.
    alerts.answer(shell::alertSecondButton);
    restart->click();
    EXPECT_EQ(sim.dock.restarts, 0);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"Restart macOS Dock?"_s);
    EXPECT_EQ(alerts.shown[0].alert.informativeText, u"The macOS Dock will quit and restart immediately. Continue?"_s);
    EXPECT_EQ(alerts.shown[0].alert.buttons, (QStringList { u"Restart Dock"_s, u"Cancel"_s }));
    EXPECT_EQ(alerts.shown[0].alert.style, shell::AlertStyle::Warning);
    alerts.answer(shell::alertFirstButton);
    restart->click();
    EXPECT_EQ(sim.dock.restarts, 1);
    // The second click asked again, so an earlier answer is not remembered.
    EXPECT_EQ(alerts.shown.size(), 2u);
}

TEST_F(MacOSDockRows, WithoutADockTheRowsShowTheirStoredValuesDisabledAndNothingRuns)
{
    // The Dock is taken away before the rows are built. With nothing to read from it, the switch
    // and the delay come from the defaults and the position from the model.
    sim.dock.present = false;
    defaults().setValue(u"macOSDockAutoHideState"_s, true);
    defaults().setValue(u"macOSDockRevealDelay"_s, u"300"_s);
    model().set(setting::macOSDockPosition, u"Left"_s);
    auto& w = rows();
    w.show();
    auto* toggle = w.findChild<QCheckBox*>(u"macOSDockAutoHideState"_s);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(picker("macOSDockRevealDelay")->currentText(), u"300 ms"_s);
    EXPECT_EQ(picker("macOSDockPosition")->currentText(), u"Left"_s);
    // The element type is spelled out because the controls are of different classes, from which a
    // braced list cannot deduce a common type.
    for (QWidget* control : std::initializer_list<QWidget*> { toggle, picker("macOSDockRevealDelay"),
             picker("macOSDockPosition"), w.findChild<QToolButton*>(u"restartDock"_s),
             w.findChild<QPushButton*>(u"dockSystemSettings"_s) })
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // The stored values are only displayed: showing them must not push them to a Dock, start a
    // process or raise an alert.
    EXPECT_EQ(sim.dock.restarts, 0);
    EXPECT_TRUE(sim.processes.requests().empty());
    EXPECT_TRUE(alerts.shown.empty());
}

} // namespace
} // namespace deze::settings
