/*
 * Walks the badge scan scope setting through its states: absent, chosen in the picker, unknown,
 * and removed again. Each step starts from what the step before left in the defaults, so their
 * order matters.
 */
#include "model/AppModel.h"
#include "settings/views/BadgeScanScopePicker.h"
#include "tracking/TrackingFixture.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

class BadgeScanScope : public test::TrackingFixture { };

TEST_F(BadgeScanScope, AFreshInstallShowsTheDockAndAnUnknownValueSelectsNothing)
{
    BadgeScanScopePicker picker(shell::modelBinding(model(), setting::badgeScanScope));
    ASSERT_EQ(picker.count(), 2);
    EXPECT_EQ(picker.itemText(0), u"Only Apps In Dock"_s);
    EXPECT_EQ(picker.itemText(1), u"All Apps"_s);
    EXPECT_EQ(picker.currentText(), u"Only Apps In Dock"_s);
    EXPECT_FALSE(defaults().contains(u"badgeScanScope"_s));

    // Qt sends activated for a user's choice and not for setCurrentIndex, so the test emits it by
    // hand.
    emit picker.activated(1);
    EXPECT_EQ(defaults().stringValue(u"badgeScanScope"_s), u"all"_s);
    EXPECT_EQ(picker.currentText(), u"All Apps"_s);

    model().set(setting::badgeScanScope, u"everything"_s);
    EXPECT_EQ(picker.currentIndex(), -1);
    EXPECT_EQ(defaults().stringValue(u"badgeScanScope"_s), u"everything"_s);
    EXPECT_NE(model().badgeScanScope(), u"all"_s); // the scan reads it as "dock"

    // Restoring the defaults removes the key: "dock" again.
    defaults().remove(u"badgeScanScope"_s);
    // The removal goes to the defaults directly and not through the model, so the new picker is
    // built after a restart.
    restart();
    BadgeScanScopePicker again(shell::modelBinding(model(), setting::badgeScanScope));
    EXPECT_EQ(again.currentText(), u"Only Apps In Dock"_s);
}

} // namespace
} // namespace deze::settings
