/*
 * Checks the tilt settings from three sides: the reset of the stored keys, the options panel's
 * controls, and the window that the control's button opens. Widgets and angle calculation share
 * one model, so a click is checked by reading the model and a change to the model by reading the
 * widget. Clicks toggle, so later steps in a test depend on the state earlier ones left.
 */
#include "taskbar/groups/views/TiltIconsOptions.h"
#include "../TaskbarFixture.h"
#include "appearance/IconTilt.h"
#include "shell/views/ContentModals.h"
#include "taskbar/groups/TiltIcons.h"
#include "appearance/AppearanceDefaults.h"
#include "taskbar/groups/views/TiltIconsControl.h"
#include "support/CountedRequests.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {

using appearance::tiltIconsAngle;
using appearance::TiltIconsArea;
using appearance::tiltIconsAreaOn;
namespace {

class TiltOptions : public test::TaskbarFixture {
protected:
    test::CountedRequests requests;
    // Finds a button by its visible label. Qt writes a literal ampersand as "&&" in a button's
    // text, so that is folded first: "Deze button && Favorites" matches "Deze button & Favorites".
    // Gives null when no label matches.
    QAbstractButton* button(QWidget& in, const QString& text)
    {
        for (auto* b : in.findChildren<QAbstractButton*>())
            if (b->text().replace(u"&&"_s, u"&"_s) == text)
                return b;
        return nullptr;
    }
    double angle(TiltIconsArea area) { return tiltIconsAngle(model(), area); }
};

TEST_F(TiltOptions, TheResetRemovesEveryTiltKeySoEachReadsItsDefault)
{
    model().set(setting::tiltIconsEnabled, true);
    model().set(setting::tiltIconsDirection, u"right"_s);
    model().set(setting::tiltIconsDegrees, 33.0);
    for (const auto& area : tiltIconsAreas())
        setTiltIconsAreaOn(model(), area.area, false);
    // Shows that the values were stored; without it the missing keys below would prove nothing.
    ASSERT_TRUE(defaults().contains(u"tiltIconsSwell"_s));

    appearance::resetTiltIconsSettings(model());

    // Looks at the stored keys, not just the values: a reset that wrote the defaults back would
    // pass the getters below but fail here.
    for (const QString& key : { u"tiltIconsTaskbar"_s, u"tiltIconsStartMenu"_s, u"tiltIconsQuicklyLaunch"_s,
             u"tiltIconsWorkspaces"_s, u"tiltIconsZoom"_s, u"tiltIconsSwell"_s, u"tiltIconsEnabled"_s,
             u"tiltIconsDirection"_s, u"tiltIconsDegrees"_s })
        EXPECT_FALSE(defaults().contains(key)) << key.toStdString();
    EXPECT_FALSE(model().tiltIconsEnabled());
    EXPECT_EQ(model().tiltIconsDirection(), u"left"_s);
    EXPECT_EQ(model().tiltIconsDegrees(), 10.0);
    // Switched on again, every area turns left by the default angle.
    model().set(setting::tiltIconsEnabled, true);
    // Left is the negative direction, so the default of 10 degrees reads as -10.
    for (const auto& area : tiltIconsAreas())
        EXPECT_EQ(angle(area.area), -10.0) << area.key().toStdString();
    // A model read from the stored file after the reset sees the same.
    model().flushPendingWrites();
    // The flush before this put the enabled switch into the file as on, so this reset has a stored
    // value to remove. Dropping the model next makes the following model() call start from the
    // file.
    appearance::resetTiltIconsSettings(model());
    model_.reset();
    EXPECT_FALSE(model().tiltIconsEnabled());
    EXPECT_TRUE(model().tiltIconsSwell());
}

TEST_F(TiltOptions, EveryControlIsBoundToItsSettingBothWays)
{
    TiltIconsOptions options(model(), requests, {});
    // Its help waits for the Settings window's Help tab, but names its section already.
    auto* help = options.findChild<QAbstractButton*>(u"help"_s);
    EXPECT_FALSE(help->isEnabled());
    EXPECT_EQ(help->toolTip(), u"Help: Transparency, Icons & Colors"_s);
    options.enabledBox()->click();
    EXPECT_TRUE(model().tiltIconsEnabled());

    button(options, u"Right (forward rotate)"_s)->click();
    EXPECT_EQ(model().tiltIconsDirection(), u"right"_s);
    button(options, u"Left (counter-rotate)"_s)->click();
    EXPECT_EQ(model().tiltIconsDirection(), u"left"_s);
    // Any stored text other than "right" shows as left.
    model().set(setting::tiltIconsDirection, u"Right"_s);
    EXPECT_TRUE(button(options, u"Left (counter-rotate)"_s)->isChecked());
    EXPECT_FALSE(button(options, u"Right (forward rotate)"_s)->isChecked());

    // The slider offers 1 to 45 in whole degrees; "Default" gives 10 whatever it showed.
    EXPECT_EQ(options.degreesSlider()->minimum(), 1);
    EXPECT_EQ(options.degreesSlider()->maximum(), 45);
    // Moving the slider writes the model and the text; the "Default" click below must then bring
    // all three back to 10.
    options.degreesSlider()->setValue(27);
    EXPECT_EQ(model().tiltIconsDegrees(), 27.0);
    EXPECT_EQ(options.degreesText()->text(), u"27°"_s);
    button(options, u"Default"_s)->click();
    EXPECT_EQ(model().tiltIconsDegrees(), 10.0);
    EXPECT_EQ(options.degreesSlider()->value(), 10);
    EXPECT_EQ(options.degreesText()->text(), u"10°"_s);

    // Each area's box switches its own key, and shows a change made elsewhere.
    const struct {
        QString label;
        TiltIconsArea area;
    } boxes[] = {
        { u"Taskbar"_s, TiltIconsArea::taskbar },
        { u"Start Menu (Deze button & Favorites)"_s, TiltIconsArea::startMenu },
        { u"Quickly Launch"_s, TiltIconsArea::quicklyLaunch },
        { u"Zoom (magnified icon)"_s, TiltIconsArea::zoom },
        { u"Swell (magnified icons)"_s, TiltIconsArea::swell },
        { u"WS (main WS icon & WS overlays)"_s, TiltIconsArea::workspaces },
    };
    for (const auto& b : boxes) {
        auto* box = button(options, b.label);
        ASSERT_NE(box, nullptr) << b.label.toStdString();
        EXPECT_TRUE(box->isChecked());
        box->click();
        // Just the clicked area may be off: for "Zoom" the expected value is false for zoom and
        // true for the other areas, which catches a box bound to the wrong key.
        for (const auto& other : tiltIconsAreas())
            EXPECT_EQ(tiltIconsAreaOn(model(), other.area), other.area != b.area)
                << b.label.toStdString() << " / " << other.key().toStdString();
        // Tests the way from model to box, and also restores the area; left off, it would fail the
        // check of the other areas in the next round.
        setTiltIconsAreaOn(model(), b.area, true);
        EXPECT_TRUE(box->isChecked());
    }
    model().set(setting::tiltIconsEnabled, false);
    EXPECT_FALSE(options.enabledBox()->isChecked());
}

TEST_F(TiltOptions, OptionsOpenInAWindowOfTheirOwnThatDoneCloses)
{
    shell::ContentModals modals { sim.clock };
    TiltIconsControl control(model(), modals, requests);
    control.enabledBox()->click();
    EXPECT_TRUE(model().tiltIconsEnabled());
    EXPECT_EQ(control.optionsButton()->text(), u"Options…"_s);

    control.optionsButton()->click();
    const QUuid id = control.optionsWindow();
    ASSERT_TRUE(modals.isOpen(id));
    QWidget* panel = modals.panel(id);
    EXPECT_EQ(panel->windowTitle(), u"Tilt Icons"_s);
    EXPECT_EQ(panel->size(), QSize(560, 360));
    auto* options = panel->findChild<TiltIconsOptions*>();
    ASSERT_NE(options, nullptr);
    // The window's switch and the row's are one setting.
    options->enabledBox()->click();
    // The switch was turned on through the row's box above, so the click in the window turns it
    // off, and the row's box must follow.
    EXPECT_FALSE(control.enabledBox()->isChecked());

    // The window as it stands, for a look.
    QDir().mkpath(QStringLiteral(DEZE_ARTIFACTS));
    EXPECT_TRUE(options->grab().save(QStringLiteral(DEZE_ARTIFACTS) + u"/tilt-icons-options.png"_s));

    // button() returns the base type, but isDefault() belongs to QPushButton; the cast gives null
    // for another kind of button, which the ASSERT catches.
    auto* done = qobject_cast<QPushButton*>(button(*options, u"Done"_s));
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->isDefault());
    done->click();
    EXPECT_FALSE(modals.isOpen(id));
}

} // namespace
} // namespace deze
