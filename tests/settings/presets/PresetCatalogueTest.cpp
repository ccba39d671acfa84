/*
 * Checks the text side of the presets: how they are grouped and described, which change lines each
 * one expands to, and how a line is parsed into a setting and a value. Expansion and parsing
 * depend on each other, because a preset takes effect through its lines, so one test runs the
 * lines of the built-in groups through the parser. The catalogue here is given a source without
 * any package lines, which keeps these tests free of packages and files. The confirmation tests at
 * the end check the text built from a description, an animation sentence and the changes.
 */
#include "settings/presets/PresetCatalogue.h"
#include "install/presets/InstallationPresets.h"
#include "packages/DezeBlueTaskbarPreset.h"
#include "settings/presets/PresetLineSettings.h"

#include <gtest/gtest.h>

namespace deze::settings {
namespace {

using namespace Qt::Literals::StringLiterals;
using install::presets::installationPresetSettingLines;

// Returning no list stands for a package that could not be read, so presets that depend on one
// expand to nothing here.
const PresetCatalogue catalogue { [](const QString&) { return std::optional<QStringList>(); } };

TEST(PresetCatalogueTest, GroupsHoldTheBuiltInPresetsInOrder)
{
    const auto& groups = builtInPresetGroups();
    ASSERT_EQ(groups.size(), 5u);
    EXPECT_EQ(groups[0], (QStringList { u"Sleek Classy"_s, u"Sleek Classic Original"_s }));
    EXPECT_EQ(groups[1].first(), u"Ole Blue Dark"_s);
    EXPECT_EQ(groups[1].last(), u"Glassy"_s);
    EXPECT_EQ(groups[3], (QStringList { u"Bottom Classic"_s, u"Bottom Glass"_s }));
    EXPECT_EQ(groups[4], QStringList { u"Just Glass"_s });
}

TEST(PresetCatalogueTest, DescriptionsFollowTheirRows)
{
    // Shared by "Ole Blue" and by a name the catalogue does not know: "Ole Blue" has change lines
    // of its own, but no description of its own.
    const QString custom = u"Custom preset: Applies the saved Deze configuration stored in this preset."_s;
    const struct {
        QString name;
        QString begins;
    } cases[] {
        { u"Revert to Standard — Top Classic"_s, u"Revert to Standard: Restores the standard"_s },
        { u"Ole Blue"_s, custom },
        { u"My Own"_s, custom },
        { u"Top Classic"_s, u"Top Classic: A classic top taskbar"_s },
        { u"Just Glass"_s, u"Just Glass: Bottom taskbar"_s },
        { u"Bottom Glass'ish"_s, u"Applies the selected Deze preset and its saved taskbar configuration."_s },
        { u"Blue Camo 2"_s, u"Blue Camo 2: Ole Blue with the bundled narrow"_s },
        { u"Both Taskbars @ Top"_s, u"Both Taskbars @ Top: Experimental"_s },
    };
    for (const auto& c : cases)
        EXPECT_TRUE(PresetCatalogue::presetDescription(c.name).startsWith(c.begins)) << c.name.toStdString();
}

TEST(PresetCatalogueTest, PresetsBuiltOnOthersTakeTheirLinesFirst)
{
    const QStringList bottomGlass = installationPresetSettingLines(u"Bottom Glass"_s);
    // The count has to be exact because the offsets below are built on it; stopping here avoids a
    // string of misleading slice failures.
    ASSERT_EQ(bottomGlass.size(), 19);

    const QStringList camo2 = catalogue.presetChangeLines(u"Blue Camo 2"_s);
    // The lines are laid end to end: indexes 0 to 18 are "Bottom Glass", 19 to 30 the twelve Ole
    // Blue Glass lines, and the camo settings begin at 31. The order matters because a later line
    // for the same setting wins over an earlier one.
    EXPECT_EQ(camo2.mid(0, 19), bottomGlass);
    EXPECT_EQ(camo2.mid(19, 12), oleBlueGlassLines());
    const QStringList blue = packages::settingLines(packages::DezeBlueTaskbarPreset::camo2);
    EXPECT_EQ(camo2.mid(31, blue.size()), blue);
    // With no length given, mid() runs to the end, so this also proves that nothing follows the
    // three picture lines.
    EXPECT_EQ(camo2.mid(31 + blue.size()),
        (QStringList { u"Taskbar Background Image: Blue Camo 2"_s,
            u"Taskbar Image Rendering: Stretch Image"_s, u"Taskbar Image Transparency: 0.5"_s }));

    EXPECT_EQ(catalogue.presetChangeLines(u"Glassy"_s),
        installationPresetSettingLines(u"Just Glass"_s) + glassyLines());
    EXPECT_EQ(glassyLines().size(), 8);
    EXPECT_EQ(catalogue.presetChangeLines(u"Ole Blue Dark"_s),
        bottomGlass + oleBlueGlassLines() + oleBlueDarkLines());
    // The chain has several levels: "Blue Camo 1" starts with all of "Ole Blue Dark", which itself
    // starts with "Bottom Glass" and the Ole Blue Glass lines.
    EXPECT_EQ(catalogue.presetChangeLines(u"Blue Camo 1"_s),
        catalogue.presetChangeLines(u"Ole Blue Dark"_s)
            + packages::settingLines(packages::DezeBlueTaskbarPreset::camo1) + blueCamo1Lines());
    EXPECT_EQ(catalogue.presetChangeLines(u"Ole Blue"_s), catalogue.presetChangeLines(u"Ole Blue Glass"_s));
    // "Top Classic" has no list of its own under that name; it uses the lines of "Top MacOS"
    // unchanged.
    EXPECT_EQ(catalogue.presetChangeLines(u"Top Classic"_s), installationPresetSettingLines(u"Top MacOS"_s));
    EXPECT_EQ(topOnTopLines().size(), 26);
    EXPECT_EQ(catalogue.presetChangeLines(u"Top - On - Top"_s), topOnTopLines());
    EXPECT_TRUE(catalogue.presetChangeLines(u"Unknown"_s).isEmpty());
    // A package preset whose package cannot be read has no lines.
    EXPECT_TRUE(catalogue.presetChangeLines(u"Sleek Classy"_s).isEmpty());
}

TEST(PresetLineSettingsTest, LinesReadAsTheSettingAndStoredValueTheyName)
{
    // A remark in brackets is normally ignored, as in "500 ms (default 250 ms)", which gives 500.
    // The percentage lines are the exception: "34% (stored opacity 0.66)" must give 0.66, since
    // 34% transparency leaves 1 - 0.34 of opacity. In "Custom:#FFFFFF" the second colon belongs to
    // the value and has to survive the split.
    const struct {
        QString line;
        SettingId id;
        QVariant value;
    } cases[] {
        { u"Taskbar Location: Bottom (default Top)"_s, SettingId::taskbarLocation, u"bottomL"_s },
        { u"Taskbar Location: Top-On-Top-L"_s, SettingId::taskbarLocation, u"topOnTop"_s },
        { u"Glass Effect: Off (default On)"_s, SettingId::glassEffectEnabled, false },
        { u"Group Stack Sorting: Old to New (default None)"_s, SettingId::groupStackSorting, u"oldToNew"_s },
        { u"Animation Duration: 500 ms (default 250 ms)"_s, SettingId::animationDurationMS, qlonglong(500) },
        { u"Start Menu Glass Tint: 0.94 (default 0.30)"_s, SettingId::menuGlassTintStrength, 0.94 },
        { u"Taskbar Opacity: 0.75 (Ole Blue Dark uses 0.69)"_s, SettingId::barOpacity, 0.75 },
        { u"Icon Transparency: 34% (stored opacity 0.66)"_s, SettingId::iconElementOpacity, 0.66 },
        { u"Menu Glass: 26% (stored 0.74)"_s, SettingId::menuGlassEffectStrength, 0.74 },
        { u"Notification Badge Style: 🆓 Free (default Dot)"_s, SettingId::notificationBadgeStyle, u"free"_s },
        { u"Taskbar Image Rendering: Stretch Image"_s, SettingId::taskbarStretchToFit, true },
        { u"Active Highlight Color: Custom:#FFFFFF"_s, SettingId::activeHighlightColor, u"Custom:#FFFFFF"_s },
        { u"Interface Base Color: #192331 (default #909196)"_s, SettingId::interfaceBaseColor, u"#192331"_s },
    };
    for (const auto& c : cases) {
        const auto setting = presetLineSetting(c.line);
        // Stops the test on an unread line, because the optional is dereferenced right after.
        ASSERT_TRUE(setting) << c.line.toStdString();
        EXPECT_EQ(setting->id, c.id) << c.line.toStdString();
        EXPECT_EQ(setting->value, c.value) << c.line.toStdString();
    }
    // Covers the ways a line is refused: a label that merely describes, a value that does not fit
    // its setting, a missing colon and an unknown label.
    for (const QString& line : { u"Taskbar Background Image: Blue Camo 1"_s, u"Glass Effect: Maybe"_s,
             u"Animation Duration: soon"_s, u"No colon here"_s, u"Unknown Label: On"_s })
        EXPECT_FALSE(presetLineSetting(line)) << line.toStdString();
}

// A label misspelt in any list would silently write nothing: every line of every built-in
// preset names a setting, or is one of the lines that only describe.
TEST(PresetLineSettingsTest, EveryLineOfEveryBuiltInPresetIsUnderstood)
{
    for (const QStringList& group : builtInPresetGroups()) {
        for (const QString& name : group) {
            // "Sleek Classy" has no lines with this catalogue, so the loop body does not run for
            // it.
            for (const QString& line : catalogue.presetChangeLines(name)) {
                // Takes the text before the first ": ", which is the form in which the descriptive
                // labels are listed.
                const QString label = line.section(u": "_s, 0, 0);
                EXPECT_TRUE(presetLineSetting(line) || descriptiveLineLabels().contains(label))
                    << name.toStdString() << ": " << line.toStdString();
            }
        }
    }
}

} // namespace
} // namespace deze::settings

#include "settings/presets/PresetConfirmation.h"

namespace deze::settings {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(PresetConfirmationTest, TheSentenceComesOnceAndChangesOnlyWithLines)
{
    const QString description = PresetCatalogue::presetDescription(u"Bottom Classic"_s);
    // Its description ends with its own sentence already.
    const QString own = u"Taskbar snaps in/out with no fade or animation."_s;
    // The next check means something only if the description already holds the sentence, so that
    // is made certain first.
    ASSERT_TRUE(description.contains(own));
    // The sentence is passed in but not repeated, and the heading for the changes follows after a
    // blank line.
    EXPECT_EQ(presetConfirmationText(u"Bottom Classic"_s, own, true), description + u"\n\nChanges:"_s);
    // A sentence the description lacks is appended after a space, and without changes the heading
    // is left out.
    EXPECT_EQ(
        presetConfirmationText(u"Bottom Classic"_s, u"It slides."_s, false), description + u" It slides."_s);

    // With no change lines and an empty sentence, the alert must not promise a list of changes.
    const shell::Alert alert = presetConfirmationAlert(u"Mine"_s, {}, QString());
    EXPECT_EQ(alert.messageText, u"Apply Mine?"_s);
    EXPECT_FALSE(alert.informativeText.contains(u"Changes:"_s));
    // The order is part of the contract: the first button accepts and the second declines, which
    // is how the callers read the answer.
    EXPECT_EQ(alert.buttons, (QStringList { u"Apply"_s, u"Cancel"_s }));
    EXPECT_EQ(alert.style, shell::AlertStyle::Warning);
}

} // namespace
} // namespace deze::settings
