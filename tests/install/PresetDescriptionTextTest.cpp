/*
 * Checks how a preset's name and setting lines turn into text for the page. A table of cases
 * covers the sentence about the taskbar's animation; plain tests then cover joining that sentence
 * to a catalogue description and building the bulleted document with its coloured codes. The
 * joining test feeds the real catalogue entries through the same functions, so a change in the
 * catalogue's wording can fail it too.
 */
#include "install/presets/InstallationPresets.h"
#include "install/presets/PresetDescriptionText.h"
#include "shell/FontPoints.h"

#include <QFontInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::install::presets {
namespace {

// label becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. Without a name the lines alone decide the sentence.
struct SentenceCase {
    const char* label;
    std::optional<QString> name;
    QStringList lines;
    QString sentence;
};

class PresetAnimationSentenceTest : public testing::TestWithParam<SentenceCase> { };

TEST_P(PresetAnimationSentenceTest, FollowsTheStyleAndTheEdge)
{
    EXPECT_EQ(presetAnimationSentence(GetParam().name, GetParam().lines), GetParam().sentence);
}

// The bracket names another style on purpose: a case that took its style from there would get the
// ease-out sentence.
const QString slideFade = u"Animation Style: Slide + Fade (default Ease-Out Fade)"_s;

// The taskbar moves away from its edge: down from the top, which is assumed without a location
// line, up from the bottom, right from the left side. The name Bottom Classic wins over its lines,
// which ask for a slide. Style names are case-sensitive, so "slide + fade" falls back to the
// ease-out sentence, while blanks around "Instant Hide" do not matter.
INSTANTIATE_TEST_SUITE_P(Styles, PresetAnimationSentenceTest,
    testing::Values(
        SentenceCase { "BottomClassicAlwaysSnaps", u"Bottom Classic"_s, { slideFade },
            u"Taskbar snaps in/out with no fade or animation."_s },
        SentenceCase { "NoStyleLine", std::nullopt, {}, u"Taskbar fades in with an ease-out transition."_s },
        SentenceCase { "SlideFadeAtTheTop", std::nullopt, { slideFade }, u"Taskbar slides down and fades in."_s },
        SentenceCase { "SlideFadeAtTheBottom", std::nullopt, { u"Taskbar Location: Bottom (default Top)"_s, slideFade },
            u"Taskbar slides up and fades in."_s },
        SentenceCase { "SlideOnlyOnTheLeft", std::nullopt,
            { u"Taskbar Location: Left Side (Beta)"_s, u"Animation Style: Slide Only"_s }, u"Taskbar slides right."_s },
        SentenceCase { "SlideOnlyOnTheRight", std::nullopt,
            { u"Taskbar Location: Right Side (Beta)"_s, u"Animation Style: Slide Only"_s }, u"Taskbar slides left."_s },
        SentenceCase { "LowerCaseStyle", std::nullopt, { u"Animation Style: slide + fade"_s },
            u"Taskbar fades in with an ease-out transition."_s },
        SentenceCase { "LaterLineWins", std::nullopt, { slideFade, u"Animation Style: Scale + Fade"_s },
            u"Taskbar center zooms and fades in."_s },
        SentenceCase { "InstantHide", std::nullopt, { u"Animation Style:  Instant Hide "_s },
            u"Taskbar snaps in/out with no fade or animation."_s },
        SentenceCase { "EaseInOut", std::nullopt, { u"Animation Style: Ease-In-Out"_s },
            u"Taskbar fades in with an ease-in-out transition."_s }),
    [](const testing::TestParamInfo<SentenceCase>& param) { return std::string(param.param.label); });

TEST(PresetDescriptionWithSentence, AppendsTheSentenceOnlyWhenTheDescriptionLacksIt)
{
    const QString bottomClassic = installationPresetCatalogue(u"Bottom Classic"_s);
    const QString snap = presetAnimationSentence(u"Bottom Classic"_s, installationPresetSettingLines(u"Bottom Classic"_s));
    // The sentence is already inside the description, so the text comes back unchanged. Bottom
    // Glass lacks its sentence and gets it after one space.
    EXPECT_EQ(presetDescriptionWithSentence(bottomClassic, snap), bottomClassic);
    EXPECT_EQ(presetDescriptionWithSentence(bottomClassic, snap).count(snap), 1);
    const QString bottomGlass = installationPresetCatalogue(u"Bottom Glass"_s);
    EXPECT_EQ(presetDescriptionWithSentence(bottomGlass,
                  presetAnimationSentence(u"Bottom Glass"_s, installationPresetSettingLines(u"Bottom Glass"_s))),
        bottomGlass + u" Taskbar slides up and fades in."_s);
}

TEST(PresetSettingLinesText, BulletsTheLinesWithoutDefaultsAndColoursEachCode)
{
    // The three lines cover a code with a default to cut, a line without any code, and two codes
    // in one line, one of them in lower case.
    const auto document = presetSettingLinesText(
        { u"Interface Base Color: #340A41 (default #909196)"_s, u"Glass Style: Tinted (default Untinted)"_s,
            u"Edge Color: #4D4D4D and #c7c9cc"_s });
    const QString text = document->toPlainText();
    EXPECT_EQ(text, u"• Interface Base Color: #340A41\n• Glass Style: Tinted\n• Edge Color: #4D4D4D and #c7c9cc"_s);
    EXPECT_FALSE(text.contains(u"#909196"_s));

    const auto formatAt = [&](const QString& code) {
        QTextCursor cursor(document.get());
        // charFormat() describes the character before the cursor, so the position is one past the
        // start of the code.
        cursor.setPosition(int(text.indexOf(code)) + 1);
        return cursor.charFormat();
    };
    const QTextCharFormat coloured = formatAt(u"#340A41"_s);
    // rgb() carries the alpha in its top byte, hence the FF before the six digits.
    EXPECT_EQ(coloured.foreground().color().rgb(), 0xFF340A41u);
    EXPECT_EQ(coloured.font().weight(), QFont::DemiBold);
    // QFontInfo reports the font really in use, not the one asked for, so a fixed-pitch font has
    // to be installed.
    EXPECT_TRUE(QFontInfo(coloured.font()).fixedPitch());
    EXPECT_DOUBLE_EQ(coloured.font().pointSizeF(), shell::pointsAsPixels(12));
    EXPECT_EQ(formatAt(u"#c7c9cc"_s).foreground().color().rgb(), 0xFFC7C9CCu);
    // The rest keeps the plain font in the text colour.
    const QTextCharFormat plain = formatAt(u"Tinted"_s);
    EXPECT_NE(plain.font().weight(), QFont::DemiBold);
    EXPECT_DOUBLE_EQ(plain.font().pointSizeF(), shell::pointsAsPixels(12));

    // An empty list must not leave a lone bullet behind.
    EXPECT_TRUE(presetSettingLinesText({})->toPlainText().isEmpty());
}

} // namespace
} // namespace deze::install::presets
