/*
 * Tests the animation settings sheet on two levels: the functions that list a type's rows and
 * read, write and reset its fields, and then the widget itself. Each test starts with its own
 * model on a simulated platform. An edit is made through a sheet function, a setting or a control,
 * and its effect is followed into the per-type tuning table, the shared settings, the stored
 * defaults or the rows on show. Some fields belong to one type's record, while others, such as the
 * shrink and the durations, are model settings outside that table.
 */
#include "BuildConfig.h"
#include "model/AppModel.h"
#include "panels/AnimationSheet.h"
#include "panels/AnimationStyles.h"
#include "panels/views/ScaleFadeAnimationSettingsView.h"
#include "support/SimFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

namespace deze::panels {
namespace {

using namespace Qt::StringLiterals;
namespace anim = animation;
using anim::SheetField;

class AnimationSheet : public test::SimFixture {
protected:
    AppModel model { platform() };

    // The list keeps the order of the rows, so comparing it checks their sequence as well as their
    // presence.
    QStringList labels(const QString& type)
    {
        QStringList out;
        for (const anim::SheetRow& row : anim::sheetRows(model, type))
            out.append(row.label);
        return out;
    }
    // Reads the application's defaults domain instead of the model, to show what was really
    // written. A missing key gives an invalid QVariant, which callers can tell apart from a stored
    // value.
    QVariant stored(const QString& key)
    {
        return sim.defaults.domain(QString::fromLatin1(build::bundleIdentifier)).value(key).value_or(QVariant());
    }
};

TEST_F(AnimationSheet, EachTypeHasItsRows)
{
    const QStringList durations { u"Fade-in:"_s, u"Fade-out:"_s, u"Durations are shared by all animation types."_s };
    const QStringList timings { u"Reveal timing"_s, u"Hide timing"_s };
    const QString exponent = u"Taskbar fade exponent"_s;
    const QStringList travel { u"Taskbar travel"_s, u"Menu travel"_s };
    struct Case {
        QString type;
        QStringList rows;
    };
    // Each expected list is put together in display order: durations first, then timings or the
    // type's own controls, with the travel rows last. The cases run before any edit, so they
    // describe the built-in state.
    const QList<Case> cases {
        { u"Instant Hide"_s, { u"Instant Hide has no transition: it shows and hides immediately."_s } },
        { u"Linear Fade"_s, durations + timings + QStringList { exponent } },
        { u"Ease Fade"_s, durations + timings + QStringList { exponent } },
        { u"Ease-Out Fade"_s, durations + timings + QStringList { exponent } },
        { u"Ease-In-Out"_s, durations + timings },
        { u"Slide Only"_s, durations + timings + travel },
        { u"Slide + Fade"_s, durations + timings + QStringList { exponent } + travel },
        { u"Short Fade + Snap"_s,
            durations + timings
                + QStringList { exponent, u"Taskbar snap point"_s, u"Menu snap opacity"_s, u"Menu duration factor"_s } },
        // A fresh Scale + Fade travels "Left": the travel rows show.
        { u"Scale + Fade"_s,
            durations
                + QStringList { u"Taskbar shrink"_s, u"Menu inset"_s, exponent, u"Timing curve"_s, u"Scale anchor"_s,
                    u"Scale vertically only"_s, u"Travel"_s }
                + travel },
        // A name outside the list gets the generic rows.
        { u"Wobble"_s, durations + timings + QStringList { exponent } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(labels(c.type), c.rows) << c.type.toStdString();

    // Scale + Fade's travel choice swaps its last rows.
    const QString scale = QString(anim::scaleFade);
    // Scale + Fade has 3 duration rows and 7 of its own, the last being "Travel", so indexes 0 to
    // 9 are fixed and the rows that depend on the travel choice start at index 10. "Offset" puts
    // two other rows there; "None" leaves just the 10.
    anim::setSheetValue(model, scale, SheetField::travel, u"Offset"_s);
    EXPECT_EQ(labels(scale).mid(10), (QStringList { u"Horizontal offset"_s, u"Vertical offset"_s }));
    anim::setSheetValue(model, scale, SheetField::travel, u"None"_s);
    EXPECT_EQ(labels(scale).size(), 10);
}

TEST_F(AnimationSheet, FreshValuesAndTheirText)
{
    EXPECT_EQ(anim::sheetValue(model, u"Ease-Out Fade"_s, SheetField::fadeInCurve).toString(), u"Style Default"_s);
    EXPECT_DOUBLE_EQ(anim::sheetValue(model, u"Ease-Out Fade"_s, SheetField::fadePower).toDouble(), 3.0);
    const QString snap = u"Short Fade + Snap"_s;
    EXPECT_DOUBLE_EQ(anim::sheetValue(model, snap, SheetField::snapPoint).toDouble(), 0.72);
    EXPECT_DOUBLE_EQ(anim::sheetValue(model, snap, SheetField::snapMenuOpacity).toDouble(), 0.12);
    EXPECT_DOUBLE_EQ(anim::sheetValue(model, snap, SheetField::snapMenuDuration).toDouble(), 0.82);
    EXPECT_DOUBLE_EQ(anim::sheetValue(model, u"Scale + Fade"_s, SheetField::taskbarTravel).toDouble(), 0);
    EXPECT_DOUBLE_EQ(anim::sheetValue(model, u"Scale + Fade"_s, SheetField::menuTravel).toDouble(), 16);
    // The arguments are the value, the number of decimals and the unit. The space before the unit
    // stays even when the unit is empty, hence the trailing blank in "2.50 ".
    EXPECT_EQ(anim::sheetValueText(25, 2, u"%"_s), u"25.00 %"_s);
    EXPECT_EQ(anim::sheetValueText(16, 0, u"px"_s), u"16 px"_s);
    EXPECT_EQ(anim::sheetValueText(2.5, 2, {}), u"2.50 "_s);
}

TEST_F(AnimationSheet, AFieldWriteStoresTheTypesWholeRecordAndKeepsTheOthers)
{
    anim::setSheetValue(model, u"Slide Only"_s, SheetField::menuTravel, 40.0);
    anim::setSheetValue(model, u"Ease-Out Fade"_s, SheetField::fadeOutCurve, u"Linear"_s);
    const AnimationTuningTable& table = model.animationTypeTuning();
    // Two types were edited, so two entries exist. A fatal assertion, because the record checks
    // below mean little if the table has the wrong size.
    ASSERT_EQ(table.size(), 2);
    // The expected record is the built-in one with the single edited field changed. Comparing
    // whole records catches a write that drops or alters a neighbouring field, or that leaks into
    // the other type.
    AnimationTuning slide = AnimationTuning::builtIn(u"Slide Only"_s);
    slide.menuTravel = 40;
    EXPECT_EQ(table.value(u"Slide Only"_s), slide);
    AnimationTuning ease = AnimationTuning::builtIn(u"Ease-Out Fade"_s);
    ease.fadeOutCurve = u"Linear"_s;
    EXPECT_EQ(table.value(u"Ease-Out Fade"_s), ease);
    // The simulated clock has to run its due work before the stored copy is looked at.
    sim.clock.runDue();
    EXPECT_TRUE(stored(u"animationTypeTuning"_s).isValid()) << "written to the defaults at once";

    // The shrink is shown and set as a percentage.
    anim::setSheetValue(model, u"Scale + Fade"_s, SheetField::taskbarShrinkPercent, 25.0);
    // The sheet value 25 becomes the fraction 0.25 in the model, and reading it through the sheet
    // multiplies it back to 25. Code that mixes the two scales would be wrong by a factor of 100.
    EXPECT_DOUBLE_EQ(model.scaleFadeTaskbarShrink(), 0.25);
    EXPECT_DOUBLE_EQ(anim::sheetValue(model, u"Scale + Fade"_s, SheetField::taskbarShrinkPercent).toDouble(), 25);
}

TEST_F(AnimationSheet, RestoreEmptiesTheTuningAndResetsTheDurations)
{
    // Every value set here differs from its default, so the checks after the restore cannot pass
    // by accident: power goes from 4.0 to 2.5, the duration from 900 to 250 and the fade-in from
    // 10 to 300. The chosen style is not part of the restore and must survive it.
    anim::setSheetValue(model, u"Slide Only"_s, SheetField::menuTravel, 40.0);
    model.set(setting::scaleFadePower, 4.0);
    model.set(setting::animationDurationMS, 900);
    model.set(setting::appContainerFadeInMS, 10);
    model.set(setting::animationStyle, u"Slide Only"_s);
    anim::restoreSheetDefaults(model);
    EXPECT_TRUE(model.animationTypeTuning().isEmpty());
    EXPECT_DOUBLE_EQ(model.scaleFadePower(), 2.5);
    EXPECT_EQ(model.animationDurationMS(), 250);
    EXPECT_EQ(model.appContainerFadeInMS(), 300);
    EXPECT_EQ(model.animationStyle(), u"Slide Only"_s);
    EXPECT_EQ(stored(u"animationDurationMS"_s).toInt(), 250);
    EXPECT_EQ(stored(u"appContainerFadeInMS"_s).toInt(), 300);
}

// The sheet itself: it opens on the active type, rebuilds its rows as the type and travel change,
// writes through its controls and closes on Escape.
TEST_F(AnimationSheet, TheSheetFollowsTheActiveTypeAndWritesThroughItsControls)
{
    // Declared before the sheet because the close callback captures it by reference, so it
    // outlives the sheet.
    int closed = 0;
    model.set(setting::animationStyle, u"Ease-Out Fade"_s);
    ScaleFadeAnimationSettingsView sheet(model, [&] { ++closed; }, anim::typeNames());
    // Until it is shown the sheet has Scale + Fade selected; show() is what moves it to the
    // model's active style.
    EXPECT_EQ(sheet.selectedType(), u"Scale + Fade"_s);
    sheet.show();
    EXPECT_EQ(sheet.selectedType(), u"Ease-Out Fade"_s);
    EXPECT_EQ(sheet.typePicker()->currentText(), u"Ease-Out Fade"_s);

    sheet.typePicker()->setCurrentIndex(sheet.typePicker()->findText(u"Instant Hide"_s));
    // QComboBox emits activated for a user's choice but not for setCurrentIndex(), so the test
    // emits it to imitate one.
    Q_EMIT sheet.typePicker()->activated(sheet.typePicker()->currentIndex());
    EXPECT_EQ(sheet.rows().size(), 1u);
    EXPECT_TRUE(sheet.section()->findChildren<QSlider*>().isEmpty());
    EXPECT_TRUE(model.animationTypeTuning().isEmpty()) << "choosing a type writes nothing";

    sheet.setSelectedType(QString(anim::scaleFade));
    QSlider* shrink = nullptr;
    // Controls are found by accessible name, and only after the type is selected, because changing
    // the type rebuilds the rows. The assertion below stops the test before a null pointer could
    // be used.
    for (QSlider* s : sheet.section()->findChildren<QSlider*>())
        if (s->accessibleName() == u"Taskbar shrink"_s)
            shrink = s;
    ASSERT_TRUE(shrink);
    shrink->setValue(50); // 0.5 steps: 25 %
    EXPECT_DOUBLE_EQ(model.scaleFadeTaskbarShrink(), 0.25);
    bool shown = false;
    for (QLabel* l : sheet.section()->findChildren<QLabel*>())
        shown = shown || l->text() == u"25.00 %"_s;
    EXPECT_TRUE(shown);

    QComboBox* travel = nullptr;
    for (QComboBox* b : sheet.section()->findChildren<QComboBox*>())
        if (b->accessibleName() == u"Travel"_s)
            travel = b;
    ASSERT_TRUE(travel);
    travel->setCurrentIndex(travel->findText(u"Offset"_s));
    Q_EMIT travel->activated(travel->currentIndex());
    // Checked straight after the signal: the rows must already have been rebuilt when the handler
    // returns.
    EXPECT_EQ(sheet.rows().back().label, u"Vertical offset"_s);
    EXPECT_EQ(model.animationTypeTuning().value(u"Scale + Fade"_s).travel, u"Offset"_s);

    sheet.restoreButton()->click();
    EXPECT_TRUE(model.animationTypeTuning().isEmpty());
    EXPECT_EQ(sheet.selectedType(), u"Scale + Fade"_s) << "the restore keeps the selected type";
    // Emptying the table also drops the "Offset" choice, so travel falls back to the built-in
    // "Left" and the last row is "Menu travel" again.
    EXPECT_EQ(sheet.rows().back().label, u"Menu travel"_s);

    EXPECT_EQ(sheet.closeButton()->shortcut(), QKeySequence(Qt::Key_Escape));
    sheet.closeButton()->click();
    EXPECT_GE(closed, 1);
}

} // namespace
} // namespace deze::panels
