/*
 * Drives the magnification settings view against an AppModel and checks both directions: moving a
 * control writes the model's settings, and a change in the model shows up in an open view. The
 * options sit in the model as one text that holds a swell and a zoom profile, so the tests parse
 * it with MagnificationOptions::fromText to see what was stored. Tab 0 edits the swell profile and
 * tab 1 the zoom profile. The view opens on the stored mode's profile, and on Swell when the mode
 * is None.
 */
#include "taskbar/magnification/MagnificationSheet.h"
#include "TaskbarFixture.h"
#include "model/AppModel.h"
#include "taskbar/magnification/views/TaskbarMagnificationSettingsView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

class MagnificationSheet : public test::TaskbarFixture {
protected:
    int closed = 0;
};

TEST_F(MagnificationSheet, TheFirstSliderMoveStoresTheFullOptionsWithOneFieldChanged)
{
    model().set(setting::taskbarMagnificationMode, u"Zoom"_s);
    TaskbarMagnificationSettingsView sheet(model(), [this] { ++closed; });
    ASSERT_EQ(sheet.editedMode(), u"Zoom"_s) << "each opening starts on the stored method";
    sheet.slider(ProfileField::amount)->setValue(45);
    const MagnificationOptions stored = MagnificationOptions::fromText(model().taskbarMagnificationOptions());
    EXPECT_EQ(stored.zoom, (MagnificationProfile { 45, 5, 30, 200 }));
    // Swell was not edited, yet its defaults are written out too, since the stored text carries
    // both profiles.
    EXPECT_EQ(stored.swell, (MagnificationProfile { 60, 85, 30, 100 }));
    EXPECT_EQ(sheet.valueText(ProfileField::amount)->text(), u"45 %"_s);

    // The other tab edits the other profile and its own final-rock switch.
    sheet.optionsFor()->setCurrentIndex(0);
    EXPECT_EQ(sheet.sliderLabel(ProfileField::width)->text(), u"Wave width"_s);
    EXPECT_EQ(sheet.description()->text(), u"Swell gradually enlarges nearby items in a smooth wave."_s);
    EXPECT_FALSE(sheet.finalRockBox()->isChecked());
    sheet.finalRockBox()->setChecked(true);
    EXPECT_TRUE(model().dockRockFinalSwell());
    // Nothing here touched Zoom's switch: it is on while Swell's started off, so the two are
    // stored apart.
    EXPECT_TRUE(model().dockRockFinalZoom());

    for (const QString& method : { u"None"_s, u"Swell"_s }) {
        model().set(setting::taskbarMagnificationMode, method);
        TaskbarMagnificationSettingsView again(model(), {});
        EXPECT_EQ(again.editedMode(), u"Swell"_s) << method.toStdString();
    }
}

TEST_F(MagnificationSheet, SlidersShowLimitedValuesWithTheFractionDropped)
{
    MagnificationOptions options;
    options.swell.width = 400;
    options.swell.amount = 59.7;
    options.zoom.width = 40;
    model().set(setting::taskbarMagnificationOptions, *options.toText());
    TaskbarMagnificationSettingsView sheet(model(), {});
    // 400 is cut to the swell limit of 180, and 59.7 shows as 59, where rounding would give 60.
    // Zoom has a tighter limit for the same field, so its 40 shows as 16 and the slider's range
    // changes with the tab.
    EXPECT_EQ(sheet.valueText(ProfileField::width)->text(), u"180 px"_s);
    EXPECT_EQ(sheet.valueText(ProfileField::amount)->text(), u"59 %"_s);
    EXPECT_EQ(sheet.slider(ProfileField::width)->maximum(), 180);
    sheet.optionsFor()->setCurrentIndex(1);
    EXPECT_EQ(sheet.sliderLabel(ProfileField::width)->text(), u"Hover margin"_s);
    EXPECT_EQ(sheet.valueText(ProfileField::width)->text(), u"16 px"_s);
    EXPECT_EQ(sheet.slider(ProfileField::width)->maximum(), 16);
    // Opening it wrote nothing.
    EXPECT_EQ(MagnificationOptions::fromText(model().taskbarMagnificationOptions()).swell.width, 400);
}

TEST_F(MagnificationSheet, RockingOffDisablesItsControlsAndRestoreKeepsTheMethod)
{
    model().set(setting::taskbarMagnificationMode, u"Zoom"_s);
    TaskbarMagnificationSettingsView sheet(model(), [this] { ++closed; });
    sheet.rockSpeed()->setValue(300);
    EXPECT_EQ(model().dockRockSpeedMS(), 300);
    sheet.rockBox()->setChecked(false);
    EXPECT_FALSE(model().dockRockEnabled());
    EXPECT_FALSE(sheet.rockSpeed()->isEnabled());
    EXPECT_FALSE(sheet.finalRockBox()->isEnabled());
    EXPECT_EQ(sheet.rockSpeed()->value(), 300) << "disabled controls keep their values";
    // Puts an options text in the model, so that the restore below has something to clear.
    sheet.slider(ProfileField::rate)->setValue(50);

    restoreMagnificationEffectDefaults(model());
    EXPECT_TRUE(model().taskbarMagnificationOptions().isEmpty());
    EXPECT_TRUE(model().dockRockEnabled());
    EXPECT_EQ(model().dockRockSpeedMS(), 800);
    EXPECT_EQ(model().taskbarMagnificationMode(), u"Zoom"_s) << "the active method stays";
    EXPECT_TRUE(sheet.rockSpeed()->isEnabled());
    EXPECT_EQ(sheet.valueText(ProfileField::rate)->text(), u"30 Hz"_s);

    sheet.methodPicker()->setCurrentIndex(sheet.methodPicker()->findData(u"None"_s));
    // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the test sends
    // it by hand to get the mode stored.
    emit sheet.methodPicker()->activated(sheet.methodPicker()->currentIndex());
    EXPECT_EQ(model().taskbarMagnificationMode(), u"None"_s);
}

} // namespace
} // namespace deze
