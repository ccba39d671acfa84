/*
 * Checks how settings become readable text and how the preview image drawn from such text is
 * cached. `settingLines` works on a plain map, `currentSettingLines` on what the user defaults
 * hold, and `currentSettingsSummary` on a fixed list read through the model. The cache tests
 * replace the drawing with a counting function, so a cache hit shows as an unchanged count.
 */
#include "settings/presets/SettingsLines.h"
#include "model/AppModel.h"
#include "platform/Defaults.h"
#include "support/SimModelFixture.h"

#include <gtest/gtest.h>

namespace deze::settings {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(SettingsLinesTest, ValuesReadAsTheKindTheyAre)
{
    // The map sorts by key, so the order written here does not matter; the expected lines come in
    // the sorted order.
    const QVariantMap settings {
        { u"taskbarLocation"_s, u"bottomL"_s },
        { u"glassEffectEnabled"_s, false },
        { u"axBusyLimitMS"_s, 250 },
        { u"edgeColor"_s, QString() },
        { u"taskbarBlacklist"_s, QVariantList() }, // as the user defaults give an array
        { u"workspaceDefaultColors"_s, QVariantMap { { u"b"_s, u"Two"_s }, { u"a"_s, u"One"_s } } },
        // No setting of the program: never listed either.
        { u"sampleTable"_s, QVariantMap { { u"a"_s, u"One"_s } } },
        { u"barOpacity"_s, 0.97 },
        // Kept out of presets, so never listed.
        { u"installedTaskbarProfile"_s, u"Top Classic"_s },
        { u"startFavorites"_s, QByteArray("[]") },
    };
    // A label is made from the key by a space before each capital, so `axBusyLimitMS` ends in "M
    // S", and a trailing `Enabled` is dropped, as in "Glass Effect". The lists are joined so that
    // a failure prints as readable text.
    EXPECT_EQ(settingLines(settings).join(u"\n"_s).toStdString(),
        (QStringList {
             u"Ax Busy Limit M S: 250"_s,
             u"Bar Opacity: 0.97"_s,
             u"Edge Color: (empty)"_s,
             u"Glass Effect: Off"_s,
             u"Taskbar Blacklist: (none)"_s,
             u"Taskbar Location: bottomL"_s,
             u"Workspace Default Colors: a=One, b=Two"_s,
         })
            .join(u"\n"_s)
            .toStdString());
}

class SettingsSummaryTest : public deze::test::SimModelFixture { };

TEST_F(SettingsSummaryTest, TheSummaryHasItsTwentySevenLinesInOrder)
{
    model().set(setting::barOpacity, 1.0);
    model().set(setting::glassEffectEnabled, true);
    model().set(setting::useTaskbarGradient, false);
    const QStringList summary = currentSettingsSummary(model());
    // Asserted rather than expected, because the indexes below reach 26.
    ASSERT_EQ(summary.size(), 27);
    EXPECT_EQ(summary[0], u"Taskbar Location: "_s + model().taskbarLocation());
    // The summary has its own wording: 1.0 keeps its decimal and switches read true or false,
    // where the setting lines say On or Off.
    EXPECT_EQ(summary[4], u"Taskbar Opacity: 1.0"_s);
    EXPECT_EQ(summary[18], u"Glass Effect: true"_s);
    EXPECT_EQ(summary[26], u"Use Taskbar Gradient: false"_s);
    for (const QString& line : summary)
        EXPECT_TRUE(line.contains(u": "_s)) << line.toStdString();
}

TEST_F(SettingsSummaryTest, CurrentLinesReadTheWholeDomainAndSkipKeysKeptOut)
{
    model().set(setting::glassEffectEnabled, false);
    // The model delays its writes, so they are flushed before the domain is read and before keys
    // are put into it directly.
    model().flushPendingWrites();
    ASSERT_TRUE(defaults().setValue(u"installedTaskbarProfile"_s, u"Top Classic"_s));
    ASSERT_TRUE(defaults().setValue(u"zzOwnKey"_s, true));
    const QStringList lines = currentSettingLines(model());
    EXPECT_TRUE(lines.contains(u"Glass Effect: Off"_s));
    EXPECT_FALSE(lines.contains(u"Zz Own Key: On"_s)) << "a key the settings table does not know";
    EXPECT_FALSE(lines.join(u'\n').contains(u"Installed Taskbar Profile"_s));
}

} // namespace
} // namespace deze::settings

#include "settings/presets/SettingsPresetPreviewCache.h"

namespace deze::settings {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(SettingsPresetPreviewCacheTest, DrawsOncePerLinesAndImageIdentity)
{
    // Both are captured by reference, so the drawing can be counted and made to fail after the
    // cache is built.
    int drawings = 0;
    bool fails = false;
    SettingsPresetPreviewCache cache([&](const QStringList&, const QImage&, QSize size) {
        ++drawings;
        if (fails)
            return QImage();
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        return image;
    });
    QImage background(8, 8, QImage::Format_ARGB32);
    background.fill(Qt::red);
    const QStringList lines { u"Taskbar Location: bottomL"_s };

    const QImage first = cache.preview(lines, background);
    // The drawing function uses the size it is handed, so 160 by 100 is the cache's own choice.
    EXPECT_EQ(first.size(), QSize(160, 100));
    const QImage sameObject = background; // a copy shares the image it copies
    // Equal cache keys mean the same image data came back, not merely an equal drawing.
    EXPECT_EQ(cache.preview(lines, sameObject).cacheKey(), first.cacheKey());
    EXPECT_EQ(drawings, 1);

    // Pixel-identical, but another image: drawn again.
    QImage twin(8, 8, QImage::Format_ARGB32);
    twin.fill(Qt::red);
    cache.preview(lines, twin);
    EXPECT_EQ(drawings, 2);
    cache.preview(lines + QStringList { u"Glass Effect: true"_s }, twin);
    EXPECT_EQ(drawings, 3);

    // A failed drawing keeps what was cached.
    fails = true;
    // This failing call is the fourth drawing. The next one asks again for the third drawing's
    // lines and image, so a count still at 4 proves that the null result did not replace the
    // entry.
    EXPECT_TRUE(cache.preview(lines, QImage()).isNull());
    fails = false;
    cache.preview(lines + QStringList { u"Glass Effect: true"_s }, twin);
    EXPECT_EQ(drawings, 4) << "the cached entry survived the failure";
}

} // namespace
} // namespace deze::settings
