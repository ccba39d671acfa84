/*
 * Pins down which setting keys may leave the machine in a package or preset, and how the user is
 * asked about DEV controls. The first two tests check the key rules one key at a time and against
 * the whole setting table. The filter test then runs property lists through the functions that
 * drop such keys, and the last test answers scripted alerts to check the wording and the meaning
 * of each button.
 */
#include "packages/PackageBlacklist.h"
#include "model/SettingTravel.h"
#include "packages/DevControlsConfirmations.h"
#include "packages/PortableScreening.h"
#include "packages/PresetFilters.h"

#include "PackageFixture.h"
#include "platform/PropertyList.h"
#include "support/ScriptedAlerts.h"

using namespace Qt::StringLiterals;

namespace deze::packages::test {
namespace {

TEST(PackageKeys, BlacklistDevControlsAndPresetExclusion)
{
    struct Case {
        const char* key;
        // Ignores letter case, as both spellings of taskOrder show, and also covers names that
        // merely begin like a known key: speedOverride.refresh.2 and axHungMissesExtra.
        bool blacklisted;
        // Also ignores letter case but needs the whole name: AxHungMisses counts,
        // axHungMissesExtra does not.
        bool dev;
        // The strictest of the three, as it wants the exact spelling: axHungMisses may travel in a
        // preset, AxHungMisses may not. In this table each blacklisted key is excluded too.
        bool excluded;
    };
    // The table's rule per setting; a key it does not know (in the letter case it writes, for the
    // wider filter) is no setting and never travels.
    const Case cases[] = {
        { "taskOrder", true, false, true },
        { "TASKORDER", true, false, true },
        { "taskOrderBackup", true, false, true },
        { "speedOverride.refresh.2", true, false, true },
        { "SPEEDOVERRIDE.Anything", true, false, true },
        { "presetSealPassphrase", true, false, true },
        { "homebrewCustomCommands", true, false, true },
        { "axHungMisses", false, true, false },
        { "AxHungMisses", false, true, true },
        { "axHungMissesExtra", true, false, true },
        { "windowCheckScanSeconds", false, true, false },
        { "startMenuSavedCommands", true, false, true },
        { "STARTMENUSAVEDCOMMANDS", true, false, true },
        { "startMenuCustomAutoRun", true, false, true },
        { "installedTaskbarProfile", true, false, true },
        { "customQuickLaunchPaths", true, false, true },
        { "quicklyLaunchFolders", true, false, true },
        { "backgroundImagePath", true, false, true }, // local data
        { "taskbarLocation", false, false, false },
        { "barOpacity", false, false, false },
        { "", true, false, true },
    };
    for (const Case& c : cases) {
        const QString key = QString::fromUtf8(c.key);
        EXPECT_EQ(isBlacklistedPackageKey(key), c.blacklisted) << c.key;
        EXPECT_EQ(isDevControlKey(key), c.dev) << c.key;
        EXPECT_EQ(isKeyExcludedFromPresets(key), c.excluded) << c.key;
    }
    EXPECT_FALSE(containsDevControls({}));
    // One DEV key among ordinary ones is enough.
    EXPECT_TRUE(containsDevControls({ { u"barOpacity"_s, 1 }, { u"axBusyLimitMS"_s, 250 } }));
}

// The table's column agrees with the screening: a setting whose key looks like local data never
// travels.
TEST(PackageKeys, TheTablesRuleKeepsOutEveryKeyThatLooksLikeLocalData)
{
    for (const SettingInfo& info : settingTable) {
        const QString key(info.key);
        // This check runs one way: a key that looks like local data must be kept out, but the
        // table may keep out others as well. The check after it runs both ways, so the exclusion
        // and the table cannot drift apart for any setting.
        if (isLocalDataKey(key)) {
            EXPECT_EQ(settingPresetInfo(info.id).travel, SettingTravel::KeptOut) << key.toStdString();
        }
        EXPECT_EQ(isKeyExcludedFromPresets(key), settingPresetInfo(info.id).travel == SettingTravel::KeptOut)
            << key.toStdString();
    }
}

QVariantMap parsed(const QByteArray& plist)
{
    // The filters are fed binary lists, so this prefix shows that they wrote XML anew and did not
    // hand their input back.
    EXPECT_TRUE(plist.startsWith("<?xml"));
    return platform::PropertyList::parse(plist)->toMap();
}

TEST(PresetFilters, DropTheirKeysAndWriteXml)
{
    // One key of each kind: an ordinary one, a DEV control and two blacklisted ones. The results
    // below differ by which kinds survive.
    const QVariantMap settings { { u"barOpacity"_s, 0.5 }, { u"axHungMisses"_s, 5 },
        { u"taskOrder"_s, u"a"_s }, { u"startMenuCustomAutoRun"_s, true } };
    const QByteArray binary
        = *platform::PropertyList::serialize(settings, platform::PropertyList::Format::Binary);

    // Only axHungMisses goes. The blacklisted keys stay, as screening them out is the work of
    // screenedPresetData.
    EXPECT_EQ(parsed(*removingDevControls(binary)),
        (QVariantMap {
            { u"barOpacity"_s, 0.5 }, { u"taskOrder"_s, u"a"_s }, { u"startMenuCustomAutoRun"_s, true } }));
    const QByteArray clean = *platform::PropertyList::serialize(
        QVariantMap { { u"a"_s, 1 } }, platform::PropertyList::Format::Binary);
    // With nothing to remove the list is still rewritten as XML.
    EXPECT_EQ(parsed(*removingDevControls(clean)), (QVariantMap { { u"a"_s, 1 } }));

    // The flag decides about DEV controls alone: false leaves barOpacity, true leaves barOpacity
    // and axHungMisses. The two blacklisted keys go either way.
    EXPECT_EQ(parsed(*screenedPresetData(binary, false)), (QVariantMap { { u"barOpacity"_s, 0.5 } }));
    EXPECT_EQ(parsed(*screenedPresetData(binary, true)),
        (QVariantMap { { u"barOpacity"_s, 0.5 }, { u"axHungMisses"_s, 5 } }));

    // A readable list whose root is not a dictionary gets its own error, while bytes that are no
    // property list at all carry the parser's text as the reason.
    const QByteArray array = *platform::PropertyList::serialize(QVariantList { 1 });
    EXPECT_EQ(removingDevControls(array).error(), PackageFailure(TransferError::InvalidPreferences));
    EXPECT_EQ(screenedPresetData(array, true).error(), PackageFailure(TransferError::InvalidPreferences));
    EXPECT_TRUE(
        std::holds_alternative<PackageFailure::SystemText>(removingDevControls("junk").error().reason));
}

TEST(DevControlsConfirmations, AskInTheirOwnWords)
{
    struct Case {
        bool transfer;
        bool importing;
        // The same button means opposite things in the two dialogs. The first button is Skip in
        // confirmDevControls, giving false, but Continue Anyway in confirmDevControlsTransfer,
        // giving true.
        int response;
        bool answer;
        const char* message;
        const char* firstButton;
    };
    const Case cases[] = {
        { false, true, shell::alertSecondButton, true, "This package contains DEV controls", "Skip" },
        { false, false, shell::alertFirstButton, false, "This package will contain DEV controls", "Skip" },
        { true, true, shell::alertFirstButton, true, "Include DEV Controls?", "Continue Anyway" },
        { true, false, shell::alertSecondButton, false, "Export DEV Controls?", "Continue Anyway" },
    };
    for (const Case& c : cases) {
        // Fresh alerts for each row, so exactly one alert must have been shown and index 0 belongs
        // to this row.
        deze::test::ScriptedAlerts alerts;
        alerts.answer(c.response);
        const bool answer = c.transfer ? confirmDevControlsTransfer(c.importing, alerts)
                                       : confirmDevControls(c.importing, alerts);
        EXPECT_EQ(answer, c.answer) << c.message;
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].alert.messageText, QString::fromUtf8(c.message));
        EXPECT_EQ(alerts.shown[0].alert.buttons.value(0), QString::fromUtf8(c.firstButton));
        EXPECT_EQ(alerts.shown[0].alert.style, shell::AlertStyle::Warning);
    }
    deze::test::ScriptedAlerts alerts;
    // The answer is not used here; the call is made for the text it shows.
    confirmDevControls(false, alerts);
    EXPECT_EQ(alerts.shown[0].alert.informativeText,
        u"DEV controls are not a normal function of layouts or icon packs and should not be included unless "
        u"you "
        u"made the package or trust the author.\n\nSkip leaves out every DEV control. Continue exports them all."_s);
}

} // namespace
} // namespace deze::packages::test
