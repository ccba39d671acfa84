/*
 * Pins the data that the settings search works on: the fixed entries, the section label derived
 * from a target ID, and the entries parsed out of the help text. The fixed list is checked by
 * position, so its order is part of the contract, and several entries may lead to one target. Help
 * entries are tested twice, first on a small made-up text that holds the edge cases, then on the
 * shipped help, where general rules are checked over the whole list. The two sources are tied
 * together: a title in the fixed list must not come back as a help entry.
 */
#include "settings/search/SettingsSearchIndex.h"
#include "settings/LaunchListTab.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

// Takes the entry's number counted from 1, so fixed(1) reads index 0 and fixed(70) reads index 69.
// Numbers outside 1 to 70 break the precondition of at(), which is why the size is asserted before
// the first use.
const SettingsSearchEntry& fixed(int number)
{
    return settingsSearchFixedEntries().at(number - 1);
}

// Compares titles exactly, case included, and returns the first hit or null. The pointer refers
// into the list passed in, so that list must outlive it and stay unchanged; callers assert that it
// is not null before reading through it.
const SettingsSearchEntry* entryTitled(const QList<SettingsSearchEntry>& entries, const QString& title)
{
    for (const auto& entry : entries)
        if (entry.title == title)
            return &entry;
    return nullptr;
}

TEST(SettingsSearchIndex, TheFixedEntriesStandInTheirOrderWithTheirSharedTargets)
{
    const auto& entries = settingsSearchFixedEntries();
    // An assertion rather than an expectation, because the numbered lookups below would read past
    // the end of a shorter list.
    ASSERT_EQ(entries.size(), 70);
    // The entry's own terms are put into the expected value, so this whole-struct comparison
    // really tests only the target ID and the title. Entry 69 is compared the same way.
    EXPECT_EQ(fixed(1),
        (SettingsSearchEntry {
            u"search.applicationPath"_s, u"Application Path / Application actions"_s, fixed(1).terms }));
    EXPECT_EQ(fixed(25).title, u"Indication of indication indicator"_s);
    EXPECT_EQ(fixed(31).title, u"Animation / Configure / Menu Fade Refresh Rate / Tab Location"_s);
    EXPECT_EQ(fixed(50).targetID, u"search.tab.Quickly Launch"_s);
    EXPECT_EQ(fixed(69),
        (SettingsSearchEntry { u"search.tab..QPAK Packager"_s, u".QPAK Packager"_s, fixed(69).terms }));
    EXPECT_EQ(fixed(70).targetID, u"search.tab.Help & About"_s);
    // Different entries may share one target: 31, 33 and 34 all lead to the animation row, and the
    // two pairs below share theirs as well. A target ID therefore can't serve as a unique key for
    // an entry.
    for (int n : { 31, 33, 34 })
        EXPECT_EQ(fixed(n).targetID, u"search.animation"_s) << n;
    EXPECT_EQ(fixed(36).targetID, fixed(37).targetID);
    EXPECT_EQ(fixed(18).targetID, fixed(45).targetID);
    // Titles aren't unique either: entries 24 and 63 read the same but lead to different places,
    // so looking up a fixed entry by title alone would be ambiguous.
    EXPECT_EQ(fixed(24).title, fixed(63).title);
    EXPECT_NE(fixed(24).targetID, fixed(63).targetID);
    // Terms are one flat string of words parted by spaces, and a word may occur more than once, as
    // "control" and "tab" do here.
    EXPECT_EQ(fixed(2).terms,
        u"open deze login startup boot launch automatically hotkeys keyboard control escape ctrl esc control "
        u"tab ctrl tab mouse corners"_s);
    EXPECT_EQ(fixed(28).terms, u"memory ram cache icon package limit"_s);

    // Every entry answers to lower-case words; every tab target names a tab.
    for (const auto& entry : entries) {
        EXPECT_FALSE(entry.terms.isEmpty()) << entry.title.toStdString();
        // Query words are lowered before matching, so a capital letter in the terms would make
        // that word impossible to find.
        EXPECT_EQ(entry.terms, entry.terms.toLower()) << entry.title.toStdString();
        if (entry.targetID.startsWith(settingsSearchTabPrefix)) {
            // What follows the prefix must be the tab's exact title. In "search.tab..QPAK
            // Packager" the first of the two dots ends the prefix and the second belongs to the
            // title ".QPAK Packager".
            EXPECT_TRUE(
                launchListTabFromTitle(QStringView(entry.targetID).mid(settingsSearchTabPrefix.size())))
                << entry.targetID.toStdString();
        }
    }
}

TEST(SettingsSearchIndex, EveryTargetTheProgramRaisesIsIndexed)
{
    // A set, since only the presence of a target matters here and shared targets would otherwise
    // repeat.
    QSet<QString> targets;
    for (const auto& entry : settingsSearchFixedEntries())
        targets.insert(entry.targetID);
    for (const auto& raised :
        { u"search.autoHide"_s, u"search.badge"_s, u"search.startIcon"_s, u"search.startLock"_s,
            u"search.taskbarGrouping"_s, u"search.workspace"_s, u"search.workspaceDisplayMenu"_s })
        EXPECT_TRUE(targets.contains(raised)) << raised.toStdString();
}

TEST(SettingsSearchIndex, EveryTargetHasTheLabelOfItsFirstRule)
{
    const std::pair<QString, QString> cases[] = {
        { u"search.applicationLogin"_s, u"Application"_s },
        { u"search.presets"_s, u"Taskbar Presets"_s },
        { u"search.hotkeys"_s, u"Taskbar Options"_s },
        { u"mediaAreaSettingsRow"_s, u"Taskbar Options"_s },
        { u"search.centerArrows"_s, u"Behavior & Animation"_s },
        { u"search.startLock"_s, u"Transparency, Icons & Colors \u00B7 Deze Menu & Button"_s },
        { u"search.expertBattery"_s, u"Transparency, Icons & Colors"_s },
        { u"search.badgeIndication"_s, u"Notifications & Badges"_s },
        { u"search.piVoTilesPreview"_s, u"Pivo Switcher Options"_s },
        { u"search.tab.Help & About"_s, u"Help & About tab"_s },
        { u"search.tab.Icons & Colors"_s, u"Icons & Colors tab"_s },
        { u"search.tab.Quickly Launch"_s, u"Quickly Launch tab"_s },
        { u"search.quickLaunch"_s, u"Quickly Launch tab"_s },
        { u"search.tab.Favorites"_s, u"Favorites tab"_s },
        { u"search.tab.QLF Combined"_s, u"QLF Combined tab"_s },
        { u"search.tab.Commands"_s, u"Commands tab"_s },
        { u"search.tab.macOS Tweaks"_s, u"macOS Tweaks tab"_s },
        { u"search.tab.Homebrew"_s, u"Homebrew tab"_s },
        { u"search.tab..QPAK Packager"_s, u".QPAK Packager tab"_s },
        { u"search.taskbarChecks9"_s, u"Taskbar Options"_s },
        { u"search.appearanceSettingsColors"_s, u"Transparency, Icons & Colors"_s },
        { u"search.quickLaunchBuiltIn"_s, u"Quickly Launch & Favorites"_s },
        { u"search.maintenanceTemp"_s, u"Developer & Expert Settings \u00B7 Maintenance"_s },
        { u"search.helpSection:Custom Commands"_s, u"Help \u00B7 Custom Commands"_s },
        { u"search.helpSection:"_s, u"Help \u00B7 "_s },
        { u"search.expertAX"_s, u"Developer & Expert Settings"_s },
        // Rules compare whole identifiers: a tab title in another case is no tab.
        { u"search.tab.favorites"_s, u"Developer & Expert Settings"_s },
        { QString(), u"Developer & Expert Settings"_s },
    };
    for (const auto& [target, label] : cases)
        EXPECT_EQ(settingsSearchSectionTitle(target), label) << target.toStdString();
}

TEST(SettingsSearchHelpEntries, SectionsAndTheirBoldPhrasesBecomeEntries)
{
    // Each line of this text sets up one edge: spaces inside and around the stars, a phrase of one
    // letter, one of 71 letters, one holding a star, repeats in another case, an unpaired pair of
    // stars, and headings that were already seen as a title or as a phrase.
    const auto entries = settingsSearchHelpEntriesOf(
        helpSectionsOf(u"## Taskbar Options\nThe **Labels**  here and ** Stretch  ** there.\n"
                       u"## Workspaces\n- **WS Icon Size**: the icons.\n**x** is short\n**"_s
            + QString(71, u'a')
            + u"** is long\n**a*b** has a star\n**Favorites** and **labels** again\n"
              u"## Custom Commands\nA stray ** opens here\nbut **Show Brew** on the next line counts.\n"
              u"## custom commands\n**Run**\n## Stretch\nnothing\n## Empty\n"_s));
    // Entries come in text order, a section before its phrases. A phrase's title is trimmed, but
    // its terms are the whole line with the double stars removed and the inner spaces kept,
    // followed by the section title. So "** Stretch  **" gives the title "Stretch", while the
    // terms still hold the spaces around it.
    const QList<SettingsSearchEntry> expected {
        { u"search.locationDock"_s, u"Taskbar Options"_s, u"Taskbar Options"_s },
        { u"search.locationDock"_s, u"Labels"_s,
            u"The Labels  here and  Stretch   there. Taskbar Options"_s },
        { u"search.locationDock"_s, u"Stretch"_s,
            u"The Labels  here and  Stretch   there. Taskbar Options"_s },
        // "Workspaces" is a fixed title: no section entry, yet its phrases lead to its setting. Too
        // short, too long, starred, a fixed title and a repeat in another case are no phrases.
        { u"search.workspace"_s, u"WS Icon Size"_s, u"- WS Icon Size: the icons. Workspaces"_s },
        { u"search.helpSection:Custom Commands"_s, u"Custom Commands"_s, u"Custom Commands"_s },
        // A stray pair of stars keeps to its line.
        { u"search.helpSection:Custom Commands"_s, u"Show Brew"_s,
            u"but Show Brew on the next line counts. Custom Commands"_s },
        // A title seen before, as a title or as a phrase, adds no entry; its phrases still count.
        { u"search.helpSection:custom commands"_s, u"Run"_s, u"Run custom commands"_s },
        { u"search.helpSection:Empty"_s, u"Empty"_s, u"Empty"_s },
    };
    EXPECT_EQ(entries, expected);
}

TEST(SettingsSearchHelpEntries, TheShippedHelpIsIndexedOnceWithTheMappedTargets)
{
    const auto& entries = settingsSearchHelpEntries();
    // Equal addresses show that the list is built once and handed out by reference, so pointers to
    // its entries stay good between calls.
    EXPECT_EQ(&entries, &settingsSearchHelpEntries());
    ASSERT_GT(entries.size(), 100);

    const auto* options = entryTitled(entries, u"Taskbar Options"_s);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(*options,
        (SettingsSearchEntry { u"search.locationDock"_s, u"Taskbar Options"_s, u"Taskbar Options"_s }));
    const auto* custom = entryTitled(entries, u"Custom Commands"_s);
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->targetID, u"search.helpSection:Custom Commands"_s);

    // Phrases take the target of the section they stand in. Where that section is mapped to a
    // setting, the phrase leads to the setting's row; otherwise it leads to the help section
    // itself, as "Close Everything" leads to "Advanced Features".
    const std::pair<QString, QString> phrases[] = {
        { u"Choose a Preset"_s, u"search.presets"_s },
        { u"WS Icon Size"_s, u"search.workspace"_s },
        { u"Burst"_s, u"search.badge"_s },
        { u"Configure Animation"_s, u"search.animation"_s },
        { u"Icons & Colors"_s, u"search.helpSection:Application Icons & Window Colors"_s },
        { u"Media Area Options"_s, u"search.helpSection:Media Area"_s },
        { u"Close Everything"_s, u"search.helpSection:Advanced Features"_s },
    };
    for (const auto& [title, target] : phrases) {
        const auto* entry = entryTitled(entries, title);
        ASSERT_NE(entry, nullptr) << title.toStdString();
        EXPECT_EQ(entry->targetID, target) << title.toStdString();
    }

    // No fixed title again (sections or phrases), no phrase twice in any case, none starred.
    QSet<QString> fixedTitles;
    // Lowered on both sides, so a help title that differs from a fixed one only in case counts as
    // a repeat.
    for (const auto& entry : settingsSearchFixedEntries())
        fixedTitles.insert(entry.title.toLower());
    QSet<QString> keys;
    for (const auto& entry : entries) {
        EXPECT_FALSE(fixedTitles.contains(entry.title.toLower())) << entry.title.toStdString();
        EXPECT_FALSE(entry.title.contains(u'*')) << entry.title.toStdString();
        EXPECT_GE(entry.title.size(), 2);
        keys.insert(entry.title.toLower());
    }
    // The set drops repeats, so two titles that differ only in case would leave it smaller than
    // the list.
    EXPECT_EQ(keys.size(), entries.size());
}

} // namespace
} // namespace deze::settings
