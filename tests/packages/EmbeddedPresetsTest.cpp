#include "packages/EmbeddedPresets.h"

#include "support/RecordedLog.h"

#include "PackageFixture.h"
#include "PresetsFixture.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::packages::test {
namespace {

// PNG is lossless, so a test can compare a pixel of the unpacked image with exactly the colour
// given here.
QByteArray png(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The serialized result is dereferenced unchecked, so the map may hold only values a property list
// can carry.
QByteArray sealed(const QVariantMap& settings)
{
    return sealByHand(*platform::PropertyList::serialize(settings));
}

// What the built-in package of a test holds; each part left out when empty.
struct Fixture {
    QVariantMap settings;
    bool preset = true;
    // The default names bg.png, which packageBytes() adds along with any manifest. A test that
    // names another file here gets a manifest pointing at an image the package does not hold.
    QByteArray manifest
        = R"({"folder":"Sleek","applications":{},"themeIcons":{"taskbarBackgroundImage":"bg.png"}})";
    QColor background = Qt::darkGray;
};

QByteArray packageBytes(const Fixture& f)
{
    std::vector<ForgedEntry> entries;
    // An empty manifest drops the whole icon pack, images included, not just the JSON. start.png
    // goes in although the default manifest does not name it, so that a case can point another
    // slot at an image that really exists.
    if (!f.manifest.isEmpty()) {
        entries.push_back(entry("Sleek_qpak.json", f.manifest));
        entries.push_back(entry("deze_icon_pack.txt", "Deze Icon Pack\n"));
        entries.push_back(entry("bg.png", png(QSize(40, 4), f.background)));
        entries.push_back(entry("start.png", png(QSize(16, 16), Qt::white)));
    }
    // Independent of the manifest: with preset left true and no settings, the package still
    // carries a sealed but empty settings map, which differs from carrying no preset member at
    // all.
    if (f.preset)
        entries.push_back(entry("deze_preset.deze", sealed(f.settings)));
    return deze::test::forgeZip(entries);
}

// Member order matters: embedded is built from services, so services must be declared first. The
// lambdas in services reach assets and lookups through this, and the base class has already built
// the settings and icon packs they are wired to.
class EmbeddedPresetsTest : public PresetsTest {
protected:
    // Assigns rather than inserts, so a second call in one test swaps the package behind the same
    // asset name, as a newer build of the package would.
    void provide(const Fixture& fixture) { assets[u"DezePresetSleekClassy"_s] = packageBytes(fixture); }
    // The asset is always asked for as Sleek Classy, while name picks the overrides laid on top.
    // No answer becomes the single line "absent", which keeps it apart from the empty list that an
    // unreadable preset gives.
    QStringList lines(const QString& name)
    {
        return embedded.embeddedPresetChangeLines(u"Sleek Classy"_s, name)
            .value_or(QStringList { u"absent"_s });
    }
    QStringList logLines() { return log.linesWith(u"Deze: embedded preset"_s); }

    std::map<QString, QByteArray> assets;
    int lookups = 0;
    deze::test::RecordedLog log;
    // settingLine prints the raw key and value, so true comes out as "mediaShowCPU: true" and
    // expectations can be written with setting keys instead of the wording shown to users.
    EmbeddedPresets::Services services { .model = model(),
        .paths = platform().paths,
        .presetSettings = settings,
        .iconPacks = iconPacks,
        .settingLine = [](const QString& key, const QVariant& value) -> QString {
            return key + u": "_s + value.toString();
        },
        .dataAssets = [this](const QString& name) -> std::optional<QByteArray> {
            // Counted before the search, so a request for an asset that is not there counts too.
            // The first test relies on this to tell "never asked" from "asked and not found".
            ++lookups;
            const auto it = assets.find(name);
            return it == assets.end() ? std::nullopt : std::optional(it->second);
        } };
    EmbeddedPresets embedded { services };
};

// Names match exactly: neither a different case nor a trailing space is accepted. Nothing is
// provided in this test, so even the known name ends without an answer, and that must leave no
// trace in the log, the model or on disk.
TEST_F(EmbeddedPresetsTest, AnUnknownNameOrAMissingAssetAnswersNothingSilentlyAndMakesNoFolder)
{
    for (const QString& name : { u"Glassy"_s, u"sleek classy"_s, u"Sleek Classy "_s }) {
        EXPECT_FALSE(embedded.embeddedPresetChangeLines(name, name)) << name.toStdString();
        EXPECT_FALSE(embedded.embeddedPresetBackgroundImage(name));
        EXPECT_FALSE(embedded.applyEmbeddedPreset(name, name));
    }
    EXPECT_EQ(lookups, 0) << "the asset is not even looked up";

    EXPECT_FALSE(embedded.embeddedPresetChangeLines(u"Sleek Classy"_s, u"Sleek Classy"_s)) << "no asset";
    EXPECT_FALSE(embedded.applyEmbeddedPreset(u"Sleek Classy"_s, u"Sleek Classy"_s));
    // One lookup for each of the two calls with the known name: the listing and the apply.
    EXPECT_EQ(lookups, 2);
    EXPECT_FALSE(QFileInfo::exists(workingRoot()));
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_NE(model().lastUsedTaskbarPreset(), u"Sleek Classy"_s);
}

// The package stores the opposite of several overrides. Both presets must turn the stored Classic
// into Center and mediaShowCPU from false to true, and must list taskbarClock24Hour, which the
// package does not store. barOpacity has no override, so the stored 0.5 comes through.
// taskbarStretchToFit is stored as false, becomes true for Sleek Classy and stays false for the
// other.
TEST_F(EmbeddedPresetsTest, TheTwoPresetsDifferOnlyInTheirOwnTwoKeysWhateverThePackageStores)
{
    provide({ .settings = { { u"taskbarTabLocation"_s, u"Classic"_s }, { u"mediaShowCPU"_s, false },
                  { u"taskbarStretchToFit"_s, false }, { u"barOpacity"_s, 0.5 }, { u"Zeta"_s, 1 } } });
    const QStringList classy = lines(u"Sleek Classy"_s);
    const QStringList original = lines(u"Sleek Classic Original"_s);

    for (const QStringList& each : { classy, original }) {
        EXPECT_TRUE(std::is_sorted(each.cbegin(), each.cend())) << "code-point order, capitals first";
        // A key the settings table does not know is no setting: no preset carries it.
        EXPECT_FALSE(each.contains(u"Zeta: 1"_s));
        for (const char* line : { "taskbarTabLocation: Center", "taskbarClock24Hour: true",
                 "notificationBadgeColor: #5E5E5E", "notificationBadgeStyle: stripe", "mediaShowCPU: true",
                 "displayFullWSMenuByQuicklyLaunch: false", "barOpacity: 0.5" })
            EXPECT_TRUE(each.contains(QString::fromUtf8(line))) << line;
    }
    // The difference is taken in both directions, since one alone would miss lines found only in
    // the other preset. Both inputs are sorted, so the results keep that order and can be compared
    // with a fixed list.
    QStringList onlyClassy;
    QStringList onlyOriginal;
    std::ranges::copy_if(
        classy, std::back_inserter(onlyClassy), [&](const QString& l) { return !original.contains(l); });
    std::ranges::copy_if(
        original, std::back_inserter(onlyOriginal), [&](const QString& l) { return !classy.contains(l); });
    EXPECT_EQ(
        onlyClassy, QStringList({ u"invertTaskbarButtonHighlight: true"_s, u"taskbarStretchToFit: true"_s }));
    EXPECT_EQ(onlyOriginal,
        QStringList({ u"invertTaskbarButtonHighlight: false"_s, u"taskbarStretchToFit: false"_s }));
    EXPECT_TRUE(leftoverWorkingFolders().isEmpty());
}

TEST_F(EmbeddedPresetsTest, DevExcludedAndLocalKeysAreNeitherListedNorApplied)
{
    // The package stores this value plus 500, so it is sure to differ from the current one. With a
    // fixed number, "unchanged" could hold by coincidence.
    const int busyLimit = model().axBusyLimitMS();
    provide(
        { .settings = { { u"axBusyLimitMS"_s, busyLimit + 500 }, { u"taskOrder"_s, QVariantList { u"x"_s } },
              { u"customStartImagePath"_s, u"/home/ann/start.png"_s }, { u"barOpacity"_s, 0.5 } } });
    const QStringList listed = lines(u"Sleek Classy"_s);
    for (const QString& key : { u"axBusyLimitMS"_s, u"taskOrder"_s, u"customStartImagePath"_s })
        EXPECT_FALSE(std::ranges::any_of(listed, [&](const QString& l) { return l.startsWith(key + u':'); }))
            << key.toStdString();
    // The control for the loop above: an ordinary key from the same package is listed, so the
    // other three were filtered out and not lost with an unread preset.
    EXPECT_TRUE(listed.contains(u"barOpacity: 0.5"_s));

    ASSERT_EQ(embedded.applyEmbeddedPreset(u"Sleek Classy"_s, u"Sleek Classy"_s), std::optional(true));
    EXPECT_EQ(model().barOpacity(), 0.5);
    EXPECT_EQ(model().axBusyLimitMS(), busyLimit);
    EXPECT_TRUE(model().customStartImagePath().isEmpty());
    // Compared as an optional, so the check holds both when nothing is stored for the key and when
    // something other than the package's list is.
    EXPECT_NE(defaults().value(u"taskOrder"_s), std::optional<QVariant>(QVariantList { u"x"_s }));
}

// sealed() takes no passphrase from the model, so the package is sealed without regard to the
// user's. Opening it with the user's own phrase would yield no lines and fail here.
TEST_F(EmbeddedPresetsTest, TheBuiltInPresetOpensWhateverPassphraseTheUserHasSet)
{
    provide({ .settings = { { u"barOpacity"_s, 0.5 } } });
    model().set(setting::presetSealPassphrase, u"a phrase of my own"_s);
    EXPECT_TRUE(lines(u"Sleek Classy"_s).contains(u"barOpacity: 0.5"_s));
}

// Covers a package without the preset member and one whose member is not sealed data. Both must
// give a list that is present but empty. Comparing the optional with QStringList() checks just
// that, because an empty optional would not be equal.
TEST_F(EmbeddedPresetsTest, AnUnreadablePresetMemberGivesNoLines)
{
    provide({ .preset = false });
    EXPECT_EQ(embedded.embeddedPresetChangeLines(u"Sleek Classy"_s, u"Sleek Classy"_s), QStringList());
    assets[u"DezePresetSleekClassy"_s]
        = deze::test::forgeZip({ entry("deze_preset.deze", "DEZE-PREFS-1\nnot sealed") });
    EXPECT_EQ(embedded.embeddedPresetChangeLines(u"Sleek Classy"_s, u"Sleek Classy"_s), QStringList());
    EXPECT_TRUE(logLines().isEmpty()) << "not an error";
}

// name becomes the suffix of the generated test name, so it must be unique and made of letters and
// digits. image says whether a non-null picture is expected.
struct BackgroundCase {
    const char* name;
    QByteArray manifest;
    bool image;
};

class EmbeddedBackgrounds : public EmbeddedPresetsTest,
                            public ::testing::WithParamInterface<BackgroundCase> { };

// Two levels of "nothing" are kept apart: an empty optional means the package could not be had,
// while a null QImage inside a filled one means the package opened but offers no taskbar
// background. The cases here all expect the second or a real image.
TEST_P(EmbeddedBackgrounds, TheBackgroundIsThePacksTaskbarImageOrEmpty)
{
    provide({ .manifest = GetParam().manifest, .background = QColor(10, 20, 30) });
    const auto image = embedded.embeddedPresetBackgroundImage(u"Sleek Classic Original"_s);
    ASSERT_TRUE(image) << "present, whatever the manifest";
    EXPECT_EQ(!image->isNull(), GetParam().image);
    if (GetParam().image) {
        // The size tells the two packed images apart: bg.png is 40 by 4 and start.png 16 by 16, so
        // a picture taken from the wrong slot would fail here.
        EXPECT_EQ(image->size(), QSize(40, 4));
        EXPECT_EQ(image->pixelColor(2, 2), QColor(10, 20, 30));
    }
    EXPECT_TRUE(leftoverWorkingFolders().isEmpty());
    EXPECT_TRUE(logLines().isEmpty());
}

// Most cases keep a usable image in the package, so the manifest alone decides. OtherSlotOnly
// names start.png, which exists but belongs to another slot, and "../bg.png" is turned down as a
// name although bg.png is packed. NoManifest has no images either, because packageBytes() leaves
// them out with it.
INSTANTIATE_TEST_SUITE_P(Backgrounds, EmbeddedBackgrounds,
    ::testing::Values(
        BackgroundCase { "Named",
            R"({"folder":"S","applications":{},"themeIcons":{"taskbarBackgroundImage":"bg.png"}})", true },
        BackgroundCase { "OtherSlotOnly",
            R"({"folder":"S","applications":{},"themeIcons":{"dezeIcon":"start.png"}})", false },
        BackgroundCase {
            "NoThemeIcons", R"({"folder":"S","applications":{},"applicationColors":{"a":"Red"}})", false },
        BackgroundCase { "NotAPortableName",
            R"({"folder":"S","applications":{},"themeIcons":{"taskbarBackgroundImage":"../bg.png"}})",
            false },
        BackgroundCase { "NoManifest", {}, false }),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(EmbeddedPresetsTest, APackageThatFailsToUnpackIsAbsentWithOneLogLineAndNoFolderLeft)
{
    assets[u"DezePresetSleekClassy"_s] = "this is no archive";
    EXPECT_FALSE(embedded.embeddedPresetBackgroundImage(u"Sleek Classy"_s));
    // Has to be an ASSERT, as the next check indexes the first line.
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines()[0].contains(u"Deze: embedded preset Sleek Classy failed: "_s))
        << logLines()[0].toStdString();
    EXPECT_TRUE(leftoverWorkingFolders().isEmpty());

    EXPECT_FALSE(embedded.applyEmbeddedPreset(u"Sleek Classy"_s, u"Sleek Classy"_s));
    // The log keeps growing through the test, so 2 means one new line for the second attempt.
    EXPECT_EQ(logLines().size(), 2);
    EXPECT_NE(model().lastUsedTaskbarPreset(), u"Sleek Classy"_s);
    EXPECT_TRUE(leftoverWorkingFolders().isEmpty());
}

// The same asset is applied twice with different contents. The second call must replace the red
// image with the blue one, 0.5 with 0.25, and the stretch setting that Sleek Classy had turned on
// with false.
TEST_F(EmbeddedPresetsTest, ApplyingSetsThePresetAndItsPackReplacingASameNamedPackUnasked)
{
    provide({ .settings = { { u"barOpacity"_s, 0.5 } }, .background = Qt::red });
    ASSERT_EQ(embedded.applyEmbeddedPreset(u"Sleek Classy"_s, u"Sleek Classy"_s), std::optional(true));
    provide({ .settings = { { u"barOpacity"_s, 0.25 } }, .background = Qt::blue });
    // The two arguments differ on purpose. The first selects the package and names the pack's
    // folder in the cache, while the second selects the overrides and is the name recorded as last
    // used.
    ASSERT_EQ(
        embedded.applyEmbeddedPreset(u"Sleek Classy"_s, u"Sleek Classic Original"_s), std::optional(true));

    EXPECT_TRUE(alerts.shown.empty()) << "no overwrite question";
    EXPECT_EQ(model().barOpacity(), 0.25);
    EXPECT_EQ(model().taskbarTabLocation(), u"Center"_s);
    EXPECT_FALSE(model().taskbarStretchToFit());
    EXPECT_EQ(QImage(cache() + u"/Sleek Classy/bg.png"_s).pixelColor(1, 1), QColor(Qt::blue)) << "replaced";
    EXPECT_EQ(icons.customThemeIcons().value(u"taskbarBackgroundImage"_s), u"bg.png"_s) << "and applied";
    EXPECT_EQ(model().lastUsedTaskbarPreset(), u"Sleek Classic Original"_s)
        << "the preset's name, not the asset's";
    // Checked in the stored defaults as well as in the model, so the record has to be written and
    // not merely held in memory.
    EXPECT_EQ(defaults().stringValue(u"lastUsedTaskbarPreset"_s), u"Sleek Classic Original"_s);
    EXPECT_TRUE(model().badgeIndicationNotify());
    EXPECT_TRUE(leftoverWorkingFolders().isEmpty());
}

// "My Sleek" contains the word but is not one of the known preset names, so the package's settings
// apply with no overrides and no badge change, though the name is still recorded.
TEST_F(EmbeddedPresetsTest, OnlyTheSleekNamesTurnBadgeIndicationOn)
{
    provide({ .settings = { { u"barOpacity"_s, 0.5 } } });
    ASSERT_EQ(embedded.applyEmbeddedPreset(u"Sleek Classy"_s, u"My Sleek"_s), std::optional(true));
    EXPECT_FALSE(model().badgeIndicationNotify());
    EXPECT_EQ(model().lastUsedTaskbarPreset(), u"My Sleek"_s);
    EXPECT_EQ(model().taskbarTabLocation(), u"Classic"_s) << "a name without overrides lays none";
}

// Applying goes settings, then icon pack, then records, and a refusal at the first step must stop
// the rest. The answer is a filled optional holding false, unlike the empty one given when the
// package is absent or its pack will not install.
TEST_F(EmbeddedPresetsTest, RefusedSettingsStopBeforeTheIconPackAndTheRecords)
{
    PresetSettings withoutDomain { { .model = model(),
        .paths = platform().paths,
        .writeFavoritesLayoutFile = {},
        .bundleIdentifier = std::nullopt } };
    // Shares the fixture's line and asset services, so the refusal can come only from the settings
    // object built without a bundle identifier.
    EmbeddedPresets refusing { { .model = model(),
        .paths = platform().paths,
        .presetSettings = withoutDomain,
        .iconPacks = iconPacks,
        .settingLine = services.settingLine,
        .dataAssets = services.dataAssets } };
    provide({ .settings = { { u"barOpacity"_s, 0.5 } } });
    // A known earlier value, so that an unwanted write of the record would show.
    model().set(setting::lastUsedTaskbarPreset, u"Before"_s);

    EXPECT_EQ(refusing.applyEmbeddedPreset(u"Sleek Classy"_s, u"Sleek Classy"_s), std::optional(false));
    EXPECT_NE(model().barOpacity(), 0.5);
    EXPECT_FALSE(QFileInfo::exists(cache() + u"/Sleek Classy"_s)) << "no icon pack";
    EXPECT_EQ(model().lastUsedTaskbarPreset(), u"Before"_s);
    EXPECT_FALSE(model().badgeIndicationNotify());
    EXPECT_TRUE(leftoverWorkingFolders().isEmpty());
}

// The manifest names missing.png, which the package does not hold, so the pack fails to install
// after the settings have gone in. Those settings are not rolled back: barOpacity stays 0.5, while
// the badge setting, which comes after the pack, is untouched.
TEST_F(EmbeddedPresetsTest, APackThatWillNotInstallIsAbsentAndLoggedWithTheSettingsKept)
{
    provide({ .settings = { { u"barOpacity"_s, 0.5 } },
        .manifest
        = R"({"folder":"S","applications":{},"themeIcons":{"taskbarBackgroundImage":"missing.png"}})" });
    EXPECT_FALSE(embedded.applyEmbeddedPreset(u"Sleek Classy"_s, u"Sleek Classy"_s));
    EXPECT_EQ(logLines().size(), 1);
    EXPECT_EQ(model().barOpacity(), 0.5) << "applied before the pack";
    EXPECT_FALSE(model().badgeIndicationNotify());
    EXPECT_FALSE(QFileInfo::exists(cache() + u"/Sleek Classy"_s));
    EXPECT_TRUE(leftoverWorkingFolders().isEmpty());
}

// Leaves settingLine and dataAssets at their defaults, so this covers the real asset lookup and
// the real wording of lines, which the other tests replace.
TEST_F(EmbeddedPresetsTest, TheProgramsOwnPackageIsBuiltInAndApplies)
{
    ASSERT_TRUE(builtInDataAsset(u"DezePresetSleekClassy"_s));
    // An asset name is not a path: a leading "../" must find nothing, even in front of a name that
    // exists.
    EXPECT_FALSE(builtInDataAsset(u"../DezePresetSleekClassy"_s));
    EmbeddedPresets builtIn {
        { .model = model(), .paths = platform().paths, .presetSettings = settings, .iconPacks = iconPacks }
    };
    const auto listed = builtIn.embeddedPresetChangeLines(u"Sleek Classy"_s, u"Sleek Classy"_s);
    ASSERT_TRUE(listed);
    // Read as the user reads settings lines elsewhere.
    EXPECT_TRUE(listed->contains(u"Taskbar Stretch To Fit: On"_s)) << listed->join(u'\n').toStdString();
    // A loose lower bound, so the settings stored in the built-in package can change without
    // breaking the test.
    EXPECT_GT(listed->size(), 8);
    const auto background = builtIn.embeddedPresetBackgroundImage(u"Sleek Classic Original"_s);
    ASSERT_TRUE(background);
    EXPECT_FALSE(background->isNull());
    EXPECT_EQ(builtIn.applyEmbeddedPreset(u"Sleek Classy"_s, u"Sleek Classy"_s), std::optional(true));
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_TRUE(leftoverWorkingFolders().isEmpty());
}

} // namespace
} // namespace deze::packages::test
