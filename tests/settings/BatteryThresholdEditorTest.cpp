/*
 * Checks the battery threshold editor against the model in both directions: widgets show what is
 * stored, and edits in them are stored. The value of each stepper sets a bound of the other, so
 * that high stays at least one above mid. Stored values that break this order are shown within
 * bounds but not rewritten. The colour wells share the fixture's one picker, whose panel delivers
 * the chosen colour.
 */
#include "settings/views/BatteryThresholdEditor.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "model/AppModel.h"
#include "settings/BatteryThresholds.h"
#include "settings/views/ColorWell.h"
#include "support/SimModelFixture.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QLabel>
#include <QSpinBox>

#include <limits>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

class BatteryEditor : public test::SimModelFixture {
protected:
    // The editors take this picker by reference. As a fixture member it outlives the editor local
    // to a test body.
    appearance::TabSystemColorPicker picker;

    static QString colorText(QWidget& editor, const QString& row)
    {
        // The row must be High, Mid or Low, because the found widgets are used without a null
        // check.
        return editor.findChild<QWidget*>(u"batteryRow."_s + row)->findChild<QLabel*>(u"colorText"_s)->text();
    }
    static ColorWell* well(QWidget& editor, const QString& row)
    {
        return editor.findChild<QWidget*>(u"batteryRow."_s + row)->findChild<ColorWell*>();
    }
};

TEST_F(BatteryEditor, TheDefaultsShowAsStored)
{
    BatteryThresholdEditor editor(model(), picker);
    EXPECT_EQ(editor.highStepper()->value(), 60);
    EXPECT_EQ(editor.highStepper()->text(), u"60%"_s);
    EXPECT_EQ(editor.midStepper()->value(), 20);
    // With mid at 20 the lowest high is 20 + 1 = 21, and with high at 60 the highest mid is 60 - 1
    // = 59.
    EXPECT_EQ(editor.highStepper()->minimum(), 21);
    EXPECT_EQ(editor.midStepper()->maximum(), 59);
    EXPECT_EQ(colorText(editor, u"High"_s), u"#33FF59"_s);
    EXPECT_EQ(colorText(editor, u"Mid"_s), u"#FFFF00"_s);
    EXPECT_EQ(colorText(editor, u"Low"_s), u"#FF0000"_s);
    EXPECT_EQ(well(editor, u"Low"_s)->shownColor(), QColor(0xFF, 0x00, 0x00));
    EXPECT_FALSE(editor.findChild<QCheckBox*>(u"simulateNoBatteryInformation"_s)->isChecked());
}

TEST_F(BatteryEditor, TheSteppersNeverLetMidReachHigh)
{
    BatteryThresholdEditor editor(model(), picker);
    // Mid at 59 lifts high's minimum to 60. High already stands at 60, so the step down changes
    // nothing.
    editor.midStepper()->setValue(59);
    EXPECT_EQ(model().batteryMidThreshold(), 59);
    EXPECT_EQ(editor.highStepper()->minimum(), 60);
    editor.highStepper()->stepDown();
    EXPECT_EQ(model().batteryHighThreshold(), 60);

    // Mid has to drop first: at 0 it lowers high's minimum to 1. The other way round, high would
    // be held at 60.
    editor.midStepper()->setValue(0);
    editor.highStepper()->setValue(1);
    EXPECT_EQ(model().batteryHighThreshold(), 1);
    EXPECT_EQ(editor.midStepper()->maximum(), 0);

    editor.findChild<QCheckBox*>(u"simulateNoBatteryInformation"_s)->click();
    EXPECT_TRUE(model().simulateNoBatteryInformation());
}

TEST_F(BatteryEditor, StoredThresholdsThatBreakTheOrderShowWithinBoundsAndStayStored)
{
    // At the int limits a plain mid + 1 or high - 1 would overflow, yet both ranges must stay
    // ordered and within 0 to 100.
    const struct {
        int mid;
        int high;
    } cases[]
        = { { 100, 0 }, { 150, -5 }, { std::numeric_limits<int>::max(), std::numeric_limits<int>::min() } };
    for (const auto& c : cases) {
        const ThresholdRange high = BatteryThresholds::highRange(c.mid);
        const ThresholdRange mid = BatteryThresholds::midRange(c.high);
        for (const ThresholdRange& range : { high, mid }) {
            EXPECT_LE(range.lowest, range.highest) << c.mid << ' ' << c.high;
            EXPECT_GE(range.lowest, 0);
            EXPECT_LE(range.highest, 100);
        }
    }

    model().set(setting::batteryMidThreshold, 100);
    model().set(setting::batteryHighThreshold, 0);
    BatteryThresholdEditor editor(model(), picker);
    // 100 + 1 is held at 100 and 0 - 1 at 0. A QSpinBox moves its value into a new range and
    // signals that change, which must not reach the model while the editor is built.
    EXPECT_EQ(editor.highStepper()->minimum(), 100);
    EXPECT_EQ(editor.midStepper()->maximum(), 0);
    EXPECT_EQ(model().batteryMidThreshold(), 100);
    EXPECT_EQ(model().batteryHighThreshold(), 0);
}

TEST_F(BatteryEditor, ColoursShowUpperCasedAndAPickIsStoredAsHex)
{
    model().set(setting::batteryHighColor, u"#33ff59"_s);
    BatteryThresholdEditor editor(model(), picker);
    EXPECT_EQ(colorText(editor, u"High"_s), u"#33FF59"_s);

    well(editor, u"Mid"_s)->click();
    QCoreApplication::processEvents();
    ASSERT_NE(picker.panel(), nullptr);
    EXPECT_FALSE(picker.panel()->testOption(QColorDialog::ShowAlphaChannel));
    picker.panel()->setCurrentColor(QColor(0x12, 0xAB, 0xCD));
    EXPECT_EQ(model().batteryMidColor(), u"#12ABCD"_s);
    EXPECT_EQ(colorText(editor, u"Mid"_s), u"#12ABCD"_s);
    EXPECT_EQ(well(editor, u"Mid"_s)->shownColor(), QColor(0x12, 0xAB, 0xCD));
}

} // namespace
} // namespace deze::settings
