/*
 * Pins the fixed texts that describe the installation presets. Two functions are looked up by
 * exact name, one giving a description and the other the list of setting lines, and a third maps
 * an offered name to the name its lines are filed under. The parameterised cases check both ends
 * and the length of each list, and the plain tests check the line format, a few inner positions
 * and the name mapping.
 */
#include "install/presets/InstallationPresets.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::install::presets {
namespace {

// One row of expectations for a preset name. With a lineCount of 0 the first and last line are not
// compared and stay empty.
struct CatalogueCase {
    // Becomes the end of the test's name, where GoogleTest accepts no spaces; that is why it is
    // kept apart from the preset name.
    const char* label;
    QString name;
    QString descriptionStart;
    qsizetype lineCount;
    QString firstLine;
    QString lastLine;
};

class InstallationPresetTablesTest : public testing::TestWithParam<CatalogueCase> { };

TEST_P(InstallationPresetTablesTest, DescribesThePresetByItsExactName)
{
    const CatalogueCase& c = GetParam();
    // Only the start of the description is compared, so the rest of the text can change without
    // touching the table.
    EXPECT_TRUE(installationPresetCatalogue(c.name).startsWith(c.descriptionStart))
        << installationPresetCatalogue(c.name).toStdString();
    const QStringList lines = installationPresetSettingLines(c.name);
    // Fatal on a mismatch, since first() and last() below must not be called on an empty list.
    ASSERT_EQ(lines.size(), c.lineCount);
    if (c.lineCount > 0) {
        EXPECT_EQ(lines.first(), c.firstLine);
        EXPECT_EQ(lines.last(), c.lastLine);
    }
}

// Two pairs of names share a description: "Top Classic" with "Top MacOS", and "Top Glass" with
// "Top Modern". An unknown name gets the general sentence and no lines, as the last three rows
// show.
INSTANTIATE_TEST_SUITE_P(Names, InstallationPresetTablesTest,
    testing::Values(
        // "Top Classic" is described but its lines live under the older name only.
        CatalogueCase { "TopClassic", u"Top Classic"_s, u"Top Classic: A classic top"_s, 0, {}, {} },
        CatalogueCase { "TopMacOS", u"Top MacOS"_s, u"Top Classic: A classic top"_s, 5,
            u"Group Overlay: 🆓 Free (default Dot Grid)"_s,
            u"Animation Duration: 300 ms (default 250 ms)"_s },
        CatalogueCase { "TopGlass", u"Top Glass"_s, u"Top Glass: A clean translucent"_s, 9,
            u"Group Stack Sorting: New to Old (default None)"_s,
            u"Interface Text Box Color: #3C3C3C (default system/default)"_s },
        CatalogueCase { "TopModern", u"Top Modern"_s, u"Top Glass: A clean translucent"_s, 9,
            u"Group Stack Sorting: New to Old (default None)"_s,
            u"Interface Text Box Color: #3C3C3C (default system/default)"_s },
        CatalogueCase { "BottomClassic", u"Bottom Classic"_s, u"Bottom Classic: A traditional"_s, 15,
            u"Taskbar Location: Bottom (default Top)"_s,
            u"macOS Dock Position: Left (default Bottom)"_s },
        CatalogueCase { "BottomGlass", u"Bottom Glass"_s, u"Bottom Glass: A translucent"_s, 19,
            u"Taskbar Location: Bottom (default Top)"_s,
            u"macOS Dock Position: Left (default Bottom)"_s },
        CatalogueCase { "JustGlass", u"Just Glass"_s, u"Just Glass: Bottom taskbar"_s, 34,
            u"Taskbar Location: Bottom (default Top)"_s,
            u"Finder/Safari preset app colors: Removed"_s },
        // Exact names only: case and spacing matter.
        CatalogueCase { "LowerCase", u"bottom glass"_s,
            u"Applies the selected Deze preset and its saved taskbar configuration."_s, 0, {}, {} },
        CatalogueCase { "Padded", u" Just Glass"_s,
            u"Applies the selected Deze preset and its saved taskbar configuration."_s, 0, {}, {} },
        CatalogueCase { "Empty", QString(),
            u"Applies the selected Deze preset and its saved taskbar configuration."_s, 0, {}, {} }),
    [](const testing::TestParamInfo<CatalogueCase>& param) { return std::string(param.param.label); });

TEST(InstallationPresetTables, LinesAreNameColonValueAndKeepTheirOrder)
{
    for (const QString& name :
        { u"Top MacOS"_s, u"Top Glass"_s, u"Bottom Classic"_s, u"Bottom Glass"_s, u"Just Glass"_s }) {
        for (const QString& line : installationPresetSettingLines(name)) {
            // The first colon splits the line and must have a name before it. In "Animation
            // Duration: 300 ms (default 250 ms)" it stands at index 18 and the value follows.
            const qsizetype colon = line.indexOf(u':');
            EXPECT_GT(colon, 0) << line.toStdString();
            EXPECT_FALSE(line.mid(colon + 1).trimmed().isEmpty()) << line.toStdString();
        }
    }
    // Positions count from zero, so index 2 is the third of the 19 lines. Inner lines are pinned
    // because the table above would not notice two of them changing places.
    const QStringList bottomGlass = installationPresetSettingLines(u"Bottom Glass"_s);
    EXPECT_EQ(bottomGlass.at(2), u"Interface Base Color: #340A41 (default #909196)"_s);
    EXPECT_EQ(bottomGlass.at(13), u"Animation Style: Slide + Fade (default Ease-Out Fade)"_s);
    const QStringList justGlass = installationPresetSettingLines(u"Just Glass"_s);
    EXPECT_EQ(justGlass.at(22), u"Windows-style Taskbar Mode: On (default Off)"_s);
    EXPECT_EQ(justGlass.at(32), u"Animation Style: Scale + Fade (default Ease-Out Fade)"_s);
    EXPECT_EQ(installationPresetSettingLines(u"Top Glass"_s), installationPresetSettingLines(u"Top Modern"_s));
}

TEST(InstallationPresetTables, OfferedPresetsAreDescribedAndLookedUpUnderTheirFiledNames)
{
    for (const QString& name : InstallRecord::offeredProfiles) {
        // Getting the general sentence would mean that an offered preset has no description of its
        // own.
        EXPECT_NE(installationPresetCatalogue(name),
            u"Applies the selected Deze preset and its saved taskbar configuration."_s);
        // The lines are fetched through the lookup name, because asking for "Top Classic" directly
        // gives none; it has to become "Top MacOS" first. A name such as "Top Glass" maps to
        // itself.
        EXPECT_FALSE(installationPresetSettingLines(installationPresetLookupName(name)).isEmpty())
            << name.toStdString();
    }
    EXPECT_EQ(installationPresetLookupName(u"Top Classic"_s), u"Top MacOS"_s);
    EXPECT_EQ(installationPresetLookupName(u"Top Glass"_s), u"Top Glass"_s);
}

} // namespace
} // namespace deze::install::presets
