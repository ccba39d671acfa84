/*
 * Covers how task colours come about: set by hand, taken from an application's default, or picked
 * from a palette so that they differ. The tests put tasks and settings into the model, call the
 * colour object, and read the model's colour map or the returned list. Random picks come from a
 * generator with a fixed seed, so a failure can be repeated.
 */
#include "appearance/LiveTabColors.h"
#include "support/SimModelFixture.h"

#include <QColor>

#include <gtest/gtest.h>

#include <random>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

RunningAppItem item(const QString& id, qint32 pid, std::optional<QString> bundle)
{
    RunningAppItem task;
    task.id = id;
    task.processIdentifier = pid;
    task.bundleIdentifier = std::move(bundle);
    return task;
}

// Tasks of one bundle are one application's; the others go by their process.
QString applicationKey(const RunningAppItem& task)
{
    // For example a1 and a2 both give org.a, while solo, which has no bundle, gives pid:2.
    return task.bundleIdentifier.value_or(u"pid:"_s + QString::number(task.processIdentifier));
}

class LiveTabColorsTest : public SimModelFixture {
protected:
    LiveTabColorsTest()
    {
        // Held by a shared pointer so that the generator outlives the constructor and copies of
        // the callback continue one sequence instead of each starting again from the seed.
        auto engine = std::make_shared<std::mt19937>(20261227);
        colors.setRandomSource([engine](quint32 bound) {
            // The distribution includes both ends, so bound - 1 keeps results below bound. A bound
            // of 0 would wrap round to the largest quint32.
            return std::uniform_int_distribution<quint32>(0, bound - 1)(*engine);
        });
    }
    // Runs what is due on the simulated clock, so that waiting change announcements arrive before
    // a test counts them.
    void runDue() { sim.clock.runDue(); }

    appearance::LiveTabColors colors { model() };
    const RunningAppItem a1 = item(u"ax:1:a"_s, 1, u"org.a"_s);
    const RunningAppItem a2 = item(u"ax:1:b"_s, 1, u"org.a"_s);
    const RunningAppItem solo = item(u"ax:2:c"_s, 2, std::nullopt);
};

TEST_F(LiveTabColorsTest, SettingAColourAnnouncesOnlyRealChanges)
{
    int announced = 0;
    runDue();
    QObject::connect(&model(), &AppModel::changed, &model(), [&] { ++announced; });
    // Clearing a colour that was never set changes nothing and must stay silent.
    colors.setLiveTabColor(std::nullopt, a1.id);
    runDue();
    EXPECT_EQ(announced, 0);
    colors.setLiveTabColor(u"Red"_s, a1.id);
    runDue();
    EXPECT_TRUE(model().manualLiveColorIDs().contains(a1.id));
    EXPECT_EQ(announced, 1);
    colors.setLiveTabColor(u"Red"_s, a1.id);
    runDue();
    EXPECT_EQ(announced, 1);

    model().set(
        setting::defaultAppColors, StringMap { { u"org.a"_s, u"Green"_s }, { u"org.g"_s, u"Blue"_s } });
    model().set(state::runningApps, TaskList { a1, a2, solo });
    // Written into the map directly, so solo is not marked as coloured by hand and a refresh may
    // take the colour away.
    model().modify(state::liveTabColors, [&](StringMap& map) { map[solo.id] = u"Blue"_s; });
    const RunningAppGroup group { u"g"_s, u"G"_s, {}, { item(u"ax:3:g"_s, 3, u"org.g"_s) }, false,
        std::nullopt };
    // a1 keeps the Red set by hand, a2 takes Green from org.a, and the group takes Blue from
    // org.g, the bundle of its only window.
    colors.refreshLiveTabColors({ group });
    EXPECT_EQ(model().liveTabColors().value(a1.id), u"Red");
    EXPECT_EQ(model().liveTabColors().value(a2.id), u"Green");
    EXPECT_EQ(model().liveTabColors().value(group.id), u"Blue") << "a group goes by its first window";
    EXPECT_FALSE(model().liveTabColors().contains(solo.id)) << "no default colour: none";
    // Clearing also ends the standing as set by hand, so the next refresh fills in the
    // application's Green.
    colors.setLiveTabColor(std::nullopt, a1.id);
    colors.refreshLiveTabColors({});
    EXPECT_EQ(model().liveTabColors().value(a1.id), u"Green");
}

TEST_F(LiveTabColorsTest, DistinctColoursAvoidTheHighlightHuesAndEachOther)
{
    // Skips the 7 characters of "Custom:", leaving "#0090FF" for the colour parser.
    const auto hue = [](const QString& value) { return QColor::fromString(value.mid(7)).hsvHueF(); };
    const auto blue = hue(u"Custom:#0090FF"_s);
    model().set(setting::activeHighlightColor, u"Custom:#0090FF"_s);
    model().set(setting::inactiveHighlightColor, u"Custom:#808080"_s);
    // The picks are random, so one round could pass by luck.
    for (int round = 0; round < 20; ++round) {
        const auto picked = colors.distinctLiveColors({ a1, a2, solo }, applicationKey);
        ASSERT_EQ(picked.size(), 3);
        EXPECT_NE(picked[0], picked[1]);
        for (const auto& c : picked) {
            // Hue runs in a circle from 0 to 1, so the shorter way round counts: 0.95 and 0.05 lie
            // 0.1 apart, not 0.9.
            const double d = std::abs(hue(c) - blue);
            EXPECT_GE(std::min(d, 1.0 - d), 0.07) << c.toStdString();
        }
    }
    // The grey inactive colour removes nothing; every colour one application already uses still
    // leaves a palette colour for the next window.
    model().set(setting::activeHighlightColor, u"Default"_s);
    StringMap live;
    TaskList many;
    const auto& palette = appearance::LiveTabColors::palette();
    for (int i = 0; i < palette.size(); ++i) {
        many.append(item(u"ax:1:%1"_s.arg(i), 1, u"org.a"_s));
        live[many.back().id] = palette[i];
    }
    model().set(state::runningApps, many);
    model().set(state::liveTabColors, live);
    // a1 itself is not among the running tasks but shares their key org.a, so the whole palette
    // counts as used by its application.
    const auto extra = colors.distinctLiveColors({ a1 }, applicationKey);
    EXPECT_TRUE(palette.contains(extra.front()));
}

} // namespace
} // namespace deze::test
