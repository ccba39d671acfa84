/*
 * Checks how a machine speed level is stored, applied and announced, and what the two AX pickers
 * offer. Results are read back from the fixture's shared model and defaults, and banners from its
 * alerts. The first test calls the change function directly, the second goes through the slider as
 * well, and the third emits the signal that a user's pick would send.
 */
#include "model/AppModel.h"
#include "settings/ExpertPickers.h"
#include "settings/views/ExpertChoicePicker.h"
#include "settings/views/MachineSpeedSlider.h"
#include "tracking/TrackingFixture.h"

#include <QSlider>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

class ExpertPickers : public test::TrackingFixture {
protected:
    // Read before and after a call: a rise means that the level was applied, an equal number that
    // the call did nothing.
    int revision() { return model().get(state::machineSpeedRevision); }
};

TEST_F(ExpertPickers, EveryLevelChangeStoresAndAppliesAndOnlyARaiseWithTheBannerOnShowsIt)
{
    struct Case {
        int from;
        double to;
        // Empty removes the key instead of storing false; in both cases no banner may appear.
        std::optional<bool> banner;
        bool shown;
    };
    const Case cases[] = {
        { 2, 1.0, true, false }, { 1, 0.0, true, false }, { 2, 0.0, true, false }, // lowering
        { 0, 1.0, true, true }, { 1, 2.0, true, true }, { 0, 2.0, true, true }, // raising
        { 0, 1.0, false, false }, { 0, 2.0, std::nullopt, false },
        { 0, 1.4, true, true }, { 1, 1.5, true, true }, { 2, 0.5, true, false }, // rounding, halves up
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        // Banners pile up in the fixture, so the size check below needs an empty list for each
        // case.
        alerts.banners.clear();
        model().set(setting::machineSpeedLevel, c.from);
        if (c.banner)
            (void)defaults().setValue(u"speedChangeBanner"_s, *c.banner);
        else
            defaults().remove(u"speedChangeBanner"_s);
        // Taken after the starting level is set, so that set() cannot pass for the change under
        // test.
        const int before = revision();
        changeMachineSpeedLevel(model(), alerts, c.to);
        const int level = machineSpeedLevelAt(c.to);
        // Adding 0.5 and cutting rounds halves up for these non-negative values: 1.4 gives 1.9 and
        // so 1, 1.5 gives 2.0 and so 2.
        EXPECT_EQ(level, static_cast<int>(c.to + 0.5));
        EXPECT_EQ(model().machineSpeedLevel(), level);
        EXPECT_EQ(defaults().intValue(u"machineSpeedLevel"_s), level);
        EXPECT_GT(revision(), before);
        ASSERT_EQ(alerts.banners.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(alerts.banners[0].message,
                u"Taskbar preset may need to be re-applied to correctly reactivate all the features."_s);
            EXPECT_EQ(alerts.banners[0].symbolName, u"info.circle.fill"_s);
            EXPECT_EQ(alerts.banners[0].displaySeconds, 6.0);
        }
    }
}

TEST_F(ExpertPickers, TheSliderOnItsOwnPositionWritesNothingAndFollowsTheStoredLevel)
{
    (void)defaults().setValue(u"speedChangeBanner"_s, true);
    model().set(setting::machineSpeedLevel, 1);
    MachineSpeedSlider slider(model(), alerts);
    EXPECT_EQ(slider.slider().value(), 1);

    // With the key gone, any write would bring it back. 1.2 rounds to 1, the level set above, so
    // the call must leave the key absent.
    defaults().remove(u"machineSpeedLevel"_s);
    const int before = revision();
    changeMachineSpeedLevel(model(), alerts, 1.2);
    EXPECT_EQ(revision(), before);
    EXPECT_FALSE(defaults().contains(u"machineSpeedLevel"_s));
    EXPECT_TRUE(alerts.banners.empty());

    slider.slider().triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(model().machineSpeedLevel(), 2);
    EXPECT_EQ(alerts.banners.size(), 1u);
    // Set past the slider, which must still move its handle.
    model().set(setting::machineSpeedLevel, 0);
    EXPECT_EQ(slider.slider().value(), 0);
}

TEST_F(ExpertPickers, ThePickersOfferFixedEntriesMarkTheirDefaultAndLeaveAnUnknownValueStored)
{
    QWidget host;
    auto* busy = axBusyLimitPicker(model(), &host);
    auto* hung = axHungMissesPicker(model(), &host);
    QStringList busyTexts, hungTexts;
    for (int i = 0; i < busy->count(); ++i)
        busyTexts << busy->itemText(i);
    for (int i = 0; i < hung->count(); ++i)
        hungTexts << hung->itemText(i);
    EXPECT_EQ(busyTexts,
        (QStringList { u"100 ms"_s, u"150 ms"_s, u"200 ms"_s, u"250 ms (Default)"_s, u"300 ms"_s, u"400 ms"_s,
            u"500 ms"_s, u"750 ms"_s, u"1000 ms"_s }));
    EXPECT_EQ(hungTexts,
        (QStringList { u"2 misses"_s, u"3 misses"_s, u"4 misses"_s, u"5 misses (Default)"_s, u"6 misses"_s,
            u"7 misses"_s, u"8 misses"_s, u"9 misses"_s, u"10 misses"_s }));
    EXPECT_EQ(busy->currentText(), u"250 ms (Default)"_s);
    EXPECT_EQ(hung->currentText(), u"5 misses (Default)"_s);

    // The mark stays on the default whatever is chosen.
    emit busy->activated(7);
    // Index 7 is the eighth entry. The signal alone does not move the index, so the new text shows
    // that the picker follows the stored value.
    EXPECT_EQ(model().axBusyLimitMS(), 750);
    EXPECT_EQ(busy->currentText(), u"750 ms"_s);
    EXPECT_EQ(busy->itemText(3), u"250 ms (Default)"_s);
    emit hung->activated(0);
    EXPECT_EQ(defaults().intValue(u"axHungMisses"_s), 2);

    // 600 is not offered: the selection empties, and the value must not be replaced by a
    // neighbouring entry.
    model().set(setting::axBusyLimitMS, 600);
    EXPECT_EQ(busy->currentIndex(), -1);
    EXPECT_EQ(defaults().intValue(u"axBusyLimitMS"_s), 600);
    EXPECT_EQ(model().axBusyLimitMS(), 600);
}

} // namespace
} // namespace deze::settings
