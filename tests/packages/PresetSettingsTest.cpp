/*
 * Checks how the current settings are collected into a preset and how a preset is laid back over
 * them, including sealed files and the preview of a saved package. Settings live in two places,
 * the model and the stored domain behind defaults(), and the model writes to the domain with a
 * delay. Tests therefore flush the model before they edit or compare the domain directly. After an
 * apply, many checks look at both places, since a value that reached only one of them would be
 * lost or go unseen.
 */
#include "PresetsFixture.h"

#include "packages/PackageBlacklist.h"
#include "packages/PackageWriter.h"
#include "packages/SealedSettings.h"
#include "platform/PropertyList.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::packages::test {
namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class PresetSettingsTest : public PresetsTest { };

// Keys a collected preset must carry even when the domain has no value for them. The first test
// removes all eleven, puts one back, and expects fixed values for the other ten.
const QStringList appearanceKeys { u"workSchedulingPriority"_s, u"useTaskbarImageOnStartMenu"_s,
    u"menuImageTransparency"_s, u"startMenuSwapLayers"_s, u"activeHighlightColor"_s,
    u"inactiveHighlightColor"_s, u"activeHighlightOpacity"_s, u"swapHighlightAndAppColorLayers"_s,
    u"inactiveHighlightOpacity"_s, u"applicationColorsUseGlass"_s, u"applicationColorsGlassTinted"_s };

// --- collecting ---

TEST_F(PresetSettingsTest, CollectingTwiceGivesTheSamePresetWithEveryAppearanceKeyAndNothingKeptOut)
{
    // These go through the model and are flushed before the domain is edited by hand, so that no
    // delayed write lands on top of the removals and values that follow.
    model().set(setting::barOpacity, 0.42);
    model().set(setting::interfaceTextBoxColor, u"#3B3B3B"_s);
    model().flushPendingWrites();
    for (const QString& key : appearanceKeys)
        defaults().remove(key);
    (void)defaults().setValue(u"activeHighlightOpacity"_s, 0.4);
    (void)defaults().setValue(u"customQuicklyLaunchPaths"_s, QVariantList { u"/home/me/tool"_s });
    (void)defaults().setValue(u"startMenuCustomActionValue"_s, u"x"_s);
    (void)defaults().setValue(u"installedDezeBuild"_s, u"12"_s);

    const auto first = settings.currentPresetPreferences();
    ASSERT_TRUE(first);
    // The serialized bytes are compared, not just the values, so collecting must neither change a
    // setting nor vary in how it writes them.
    EXPECT_EQ(settings.currentPresetPreferences(), first);
    const QVariantMap preset = parsed(*first);
    EXPECT_EQ(preset.value(u"barOpacity"_s), 0.42);
    EXPECT_EQ(preset.value(u"interfaceTextBoxColor"_s), u"#3B3B3B"_s)
        << "the Find Anything field's fill travels";
    EXPECT_EQ(preset.value(u"activeHighlightOpacity"_s), 0.4) << "a present value stays";
    const QVariantMap absent { { u"workSchedulingPriority"_s, u"UI"_s },
        { u"useTaskbarImageOnStartMenu"_s, false }, { u"menuImageTransparency"_s, 0.5 },
        { u"startMenuSwapLayers"_s, false }, { u"activeHighlightColor"_s, u"Default"_s },
        { u"inactiveHighlightColor"_s, u"Default"_s }, { u"swapHighlightAndAppColorLayers"_s, true },
        { u"inactiveHighlightOpacity"_s, 0.035 }, { u"applicationColorsUseGlass"_s, false },
        { u"applicationColorsGlassTinted"_s, true } };
    for (auto it = absent.cbegin(); it != absent.cend(); ++it)
        EXPECT_EQ(preset.value(it.key()), it.value()) << it.key().toStdString();
    // Each collected key is put to the exclusion rule itself; the passphrase and the favourites
    // are then checked by name, whatever that rule answers.
    for (const QString& key : preset.keys())
        EXPECT_FALSE(isKeyExcludedFromPresets(key)) << key.toStdString();
    EXPECT_FALSE(preset.contains(u"presetSealPassphrase"_s));
    EXPECT_FALSE(preset.contains(u"startFavorites"_s));
}

TEST_F(PresetSettingsTest, ABatteryColourOnlyTheProgramKnowsComesWithItsValue)
{
    // Sets up three situations: the middle colour is known to the model but gone from the domain,
    // the low one is in both, and the high one was never set, so its built-in value is expected.
    model().set(setting::batteryMidColor, u"#123456"_s);
    model().set(setting::batteryLowColor, u"#00FF00"_s);
    model().flushPendingWrites();
    // Removing must come after the flush, or the pending write would put the colour back into the
    // domain.
    defaults().remove(u"batteryMidColor"_s);
    defaults().remove(u"batteryHighColor"_s);
    const QVariantMap preset = parsed(settings.currentPresetPreferences().value());
    EXPECT_EQ(preset.value(u"batteryMidColor"_s), u"#123456"_s);
    EXPECT_EQ(preset.value(u"batteryHighColor"_s), u"#33FF59"_s);
    EXPECT_EQ(preset.value(u"batteryLowColor"_s), u"#00FF00"_s);
}

TEST_F(PresetSettingsTest, NothingIsCollectedOrAppliedWithoutADomainOfOurOwn)
{
    // The last field, the bundle identifier, is left without a value, so there is no domain to
    // read from or write to. Both directions must then fail, and the opacity stays at 0.42 instead
    // of becoming 0.9.
    PresetSettings none({ model(), platform().paths, {}, std::nullopt });
    EXPECT_FALSE(none.currentPresetPreferences());
    model().set(setting::barOpacity, 0.42);
    EXPECT_FALSE(none.applyPresetSettings({ { u"barOpacity"_s, 0.9 } }, u"P"_s));
    EXPECT_EQ(model().barOpacity(), 0.42);
}

// --- applying ---

struct ApplyCase {
    // Names the row in a failure message, as all rows run in one test.
    const char* what;
    QVariantMap preset;
    QVariantMap expected; // in the domain, and through the model where it knows the key
};

TEST_F(PresetSettingsTest, APresetIsLaidOverTheDefaultsWithItsSpecialKeys)
{
    // A preset replaces the settings as a whole: what it leaves out goes back to a default, as the
    // opacity goes from 0.3 to 0.97 in the first row. Some keys are derived from others. The old
    // grouping switch becomes a mode unless the preset names a mode itself, the centre location
    // turns on its arrow animation, and a bar and menu that are both fully opaque turn glass off.
    const std::vector<ApplyCase> cases {
        { "no location or clock", {},
            { { u"taskbarTabLocation"_s, u"Classic"_s }, { u"taskbarClock24Hour"_s, false },
                { u"centerArrowAnimation"_s, false }, { u"barOpacity"_s, 0.97 } } },
        { "the centre location", { { u"taskbarTabLocation"_s, u"Center"_s } },
            { { u"taskbarTabLocation"_s, u"Center"_s }, { u"centerArrowAnimation"_s, true } } },
        { "grouping as a switch", { { u"groupTabsEnabled"_s, false } },
            { { u"groupingMode"_s, u"never"_s } } },
        { "grouping on", { { u"groupTabsEnabled"_s, true } }, { { u"groupingMode"_s, u"always"_s } } },
        { "both grouping keys", { { u"groupTabsEnabled"_s, true }, { u"groupingMode"_s, u"never"_s } },
            { { u"groupingMode"_s, u"never"_s } } },
        { "full badges", { { u"notificationBadgeStyle"_s, u"full"_s } },
            { { u"notificationBadgeFull"_s, true } } },
        { "line badges", { { u"notificationBadgeStyle"_s, u"line"_s } },
            { { u"notificationBadgeFull"_s, true } } },
        { "another badge style", { { u"notificationBadgeStyle"_s, u"dot"_s } },
            { { u"notificationBadgeFull"_s, false } } },
        { "an older glass preset", { { u"barOpacity"_s, 1.0 }, { u"menuOpacity"_s, 1.0 } },
            { { u"glassEffectEnabled"_s, false } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for each row, because the apply before has overwritten them. They differ from
        // the first row's results, so a value that was merely left in place would be noticed.
        model().set(setting::taskbarTabLocation, u"Right"_s);
        model().set(setting::taskbarClock24Hour, true);
        model().set(setting::notificationBadgeFull, false);
        model().set(setting::barOpacity, 0.3);
        model().flushPendingWrites();
        ASSERT_TRUE(settings.applyPresetSettings(c.preset, u"Case"_s));
        for (auto it = c.expected.cbegin(); it != c.expected.cend(); ++it) {
            EXPECT_EQ(defaults().value(it.key()), it.value()) << it.key().toStdString();
            // Some keys exist only in the domain and have no setting in the model; those are
            // checked in one place only.
            if (const auto id = settingForKey(it.key())) {
                EXPECT_EQ(model().storedForm(*id), it.value()) << it.key().toStdString();
            }
        }
    }
}

TEST_F(PresetSettingsTest, KeptKeysFavouritesAndTheNameSurviveAnApply)
{
    FavoriteList favorites = model().startFavorites();
    // At least two are needed: removing one must leave a list that is neither empty nor the one
    // the model started with.
    ASSERT_GT(favorites.size(), 1);
    favorites.removeLast();
    model().set(setting::startFavorites, favorites);
    // A stale layout file, and a write of it that fails: the favourites must not come from it.
    home.writeFile(u".local/share/deze/Favorites Layout.json"_s, "[]");
    (void)defaults().setValue(u"customQuicklyLaunchPaths"_s, QVariantList { u"/home/me/tool"_s });
    (void)defaults().setValue(u"installedDezeBuild"_s, u"12"_s);
    model().set(setting::presetSealPassphrase, u"my own phrase"_s);
    model().flushPendingWrites();

    // Each key here but the last tries to replace something that belongs to this machine or user,
    // or to set the preset's name from within.
    const QVariantMap preset { { u"customQuicklyLaunchPaths"_s, QVariantList { u"/elsewhere"_s } },
        { u"installedDezeBuild"_s, u"99"_s }, { u"presetSealPassphrase"_s, u"theirs"_s },
        { u"lastUsedTaskbarPreset"_s, u"Stored Name"_s }, { u"groupingMode"_s, u"never"_s } };
    ASSERT_TRUE(settings.applyPresetSettings(preset, u"Handed In"_s));
    // The fixture's callback counts without writing, so the stale empty layout stays on disk.
    // Favourites read back from that file would be lost.
    EXPECT_EQ(favoritesWrites, 1);
    EXPECT_EQ(model().startFavorites(), favorites);
    EXPECT_EQ(defaults().value(u"customQuicklyLaunchPaths"_s), QVariantList { u"/home/me/tool"_s });
    EXPECT_EQ(defaults().value(u"installedDezeBuild"_s), u"12"_s);
    EXPECT_EQ(model().presetSealPassphrase(), u"my own phrase"_s);
    // The name passed to the call wins over the one stored inside the preset.
    EXPECT_EQ(model().lastUsedTaskbarPreset(), u"Handed In"_s);
    EXPECT_EQ(defaults().value(u"lastUsedTaskbarPreset"_s), u"Handed In"_s);
    // An ordinary setting did change, which shows that the kept values survived a real apply and
    // not one that did nothing.
    EXPECT_EQ(model().groupingMode(), u"never"_s);
}

// What the settings table does not know is no setting: a preset's unknown keys, however many or
// large, are never stored; a known one is held to the setting's bounds.
TEST_F(PresetSettingsTest, OnlyKnownKeysAreTakenEachWithinItsSettingsBounds)
{
    QVariantMap manyUnknown;
    for (int i = 0; i < 900'000; ++i)
        manyUnknown.insert(u"unknown"_s + QString::number(i), i);
    const QString huge(24'000'000, u'x');
    // The two keys with a wrong value show the two outcomes: a number out of range is clamped, 7.0
    // to 1.0, while a text where a number belongs gives way to the default 0.97.
    const struct {
        const char* what;
        QVariantMap preset;
        QVariantMap stored; // an invalid value: not stored at all
    } cases[] = {
        { "a 24 MB string under an unknown key", { { u"hostileKey"_s, huge } }, { { u"hostileKey"_s, {} } } },
        { "900,000 unknown keys", manyUnknown, { { u"unknown0"_s, {} }, { u"unknown899999"_s, {} } } },
        { "a 24 MB string under a known key", { { u"groupingMode"_s, huge } },
            { { u"groupingMode"_s, u"always"_s } } },
        { "a known key in another letter case", { { u"BarOpacity"_s, 0.5 } }, { { u"BarOpacity"_s, {} } } },
        { "a number past its clamp", { { u"barOpacity"_s, 7.0 } }, { { u"barOpacity"_s, 1.0 } } },
        { "a value of another kind", { { u"barOpacity"_s, u"opaque"_s } }, { { u"barOpacity"_s, 0.97 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(settings.applyPresetSettings(c.preset, u"Hostile"_s));
        // A missing key is turned into an invalid value, so it compares equal to the empty entries
        // in the table.
        for (auto it = c.stored.cbegin(); it != c.stored.cend(); ++it)
            EXPECT_EQ(defaults().value(it.key()).value_or(QVariant()), it.value()) << it.key().toStdString();
        // Guards the total as well as the named keys: the large string or the 900,000 entries,
        // stored under whatever name, would push the domain past a million bytes.
        EXPECT_LT(platform::PropertyList::serialize(defaults().dictionary())->size(), 1'000'000);
    }
}

TEST_F(PresetSettingsTest, APresetFileIsAppliedUnderItsPackagesNameAndBadFilesChangeNothing)
{
    // Taken from the model, since that is the phrase a preset file is opened with when it is
    // applied.
    const SealPassphrase phrase(model().presetSealPassphrase());
    const QString good = home.writeFile(u"in/deze_preset.deze"_s,
        SealedSettings::seal(QVariantMap { { u"groupingMode"_s, u"never"_s } }, phrase).value());
    // The package path need not exist. Only its file name is used, without folder and extension,
    // so the preset is remembered as "Night Owl".
    ASSERT_EQ(settings.applyPresetFile(good, u"/somewhere/Night Owl.qpak"_s), true);
    EXPECT_EQ(model().lastUsedTaskbarPreset(), u"Night Owl"_s);
    EXPECT_EQ(model().groupingMode(), u"never"_s);

    // Without this flush, writes still pending from the good apply could reach the domain during
    // the loop and look like changes made by a bad file.
    model().flushPendingWrites();
    const QVariantMap before = defaults().dictionary();
    const QByteArray sealed = readFile(good);
    const QString truncated = home.writeFile(u"in/truncated.deze"_s, sealed.left(sealed.size() - 5));
    const QString otherKey = home.writeFile(u"in/other.deze"_s,
        SealedSettings::seal(QVariantMap { { u"barOpacity"_s, 0.1 } }, SealPassphrase(u"other"_s)).value());
    // Three ways to fail: no file, a sealed file missing its last five bytes, and a whole one
    // sealed with another phrase. None may change a setting or the remembered name.
    for (const QString& file : QStringList { home.path() + u"/in/missing.deze"_s, truncated, otherKey }) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_FALSE(settings.applyPresetFile(file, u"X.qpak"_s));
        EXPECT_EQ(defaults().dictionary(), before);
        EXPECT_EQ(model().lastUsedTaskbarPreset(), u"Night Owl"_s);
    }
}

// --- preview and relaunch ---

TEST_F(PresetSettingsTest, PreviewReadsASavedPresetAndLeavesNoWorkingFolder)
{
    model().set(setting::groupingMode, u"never"_s);
    // The snapshot gives the preview a package made by the real exporter, holding the mode set
    // just before.
    ASSERT_TRUE(packages.exportUpgradeSnapshot(platform().clock.wallNow()));
    const QStringList saved = packages.savedPresetPackages();
    ASSERT_EQ(saved.size(), 1);
    const auto preview = settings.previewPresetPackage(saved[0]);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->value(u"groupingMode"_s), u"never"_s);
    EXPECT_FALSE(preview->contains(u"presetSealPassphrase"_s));

    // A package with icons and no preset is readable but has no settings, so its preview succeeds
    // with an empty map. A name that is not in the library is a failure instead.
    ASSERT_TRUE(packages.saveCombinedPackage(u"Icons"_s, std::nullopt, presets() + u"/Icons.qpak"_s, true));
    const auto iconsOnly = settings.previewPresetPackage(u"Icons"_s);
    ASSERT_TRUE(iconsOnly);
    EXPECT_TRUE(iconsOnly->isEmpty());
    EXPECT_FALSE(settings.previewPresetPackage(u"Nowhere"_s));
    EXPECT_EQ(leftoverWorkingFolders(), QStringList());
}

} // namespace
} // namespace deze::packages::test
