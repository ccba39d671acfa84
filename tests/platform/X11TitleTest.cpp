#include "platform/x11/X11Title.h"
#include "platform/x11/X11Connection.h"

#include <gtest/gtest.h>

using deze::x11::X11Title;

namespace {

QString repeated(const QString& piece, qsizetype times)
{
    QString text;
    for (qsizetype i = 0; i < times; ++i)
        text += piece;
    return text;
}

const QString acute = QStringLiteral("\u0301"); // a combining mark
const QString family
    = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"); // 11 units
const QString flag = QStringLiteral("\U0001F1E9\U0001F1EA"); // 4 units
const QString cut = QString(QChar(X11Title::cutMark));

struct TitleCase {
    const char* name;
    QString title;
    QString expected;
};

class TitleBound : public testing::TestWithParam<TitleCase> { };

TEST_P(TitleBound, KeepsWholeClustersWithinTheBounds)
{
    EXPECT_EQ(X11Title::bounded(GetParam().title), GetParam().expected);
}

const QString unicode = QStringLiteral("Ünïcødé 長いタイトル 🎉 "); // 18 units, clusters of one or two
const QString zalgoLetter = QStringLiteral("a") + repeated(acute, 40);

INSTANTIATE_TEST_SUITE_P(X11Title, TitleBound,
    testing::Values(
        TitleCase { "plain", QStringLiteral("alpha \u2014 Mail"), QStringLiteral("alpha \u2014 Mail") },
        TitleCase { "empty", QString(), QString() },
        TitleCase { "exactlyTheLimit", repeated(QStringLiteral("a"), X11Title::maxLength),
            repeated(QStringLiteral("a"), X11Title::maxLength) },
        TitleCase { "oneUnitOver", repeated(QStringLiteral("a"), X11Title::maxLength + 1),
            repeated(QStringLiteral("a"), X11Title::maxLength) + cut },
        // One cluster of 100,000 marks keeps its letter and the first marks; what followed the
        // flood is out of reach.
        TitleCase { "combiningMarkFlood",
            QStringLiteral("x") + repeated(acute, 100000) + QStringLiteral(" end"),
            QStringLiteral("x") + repeated(acute, X11Title::maxClusterLength - 1) + cut },
        TitleCase { "combiningMarkFloodAfterWords", QStringLiteral("take 7 x") + repeated(acute, 100000),
            QStringLiteral("take 7 x") + repeated(acute, X11Title::maxClusterLength - 1) + cut },
        // Only the first 1,024 units are looked at: an emoji across that end is left out, not cut
        // in half.
        TitleCase { "emojiAcrossTheEndOfTheLookedAtText",
            QStringLiteral("x") + repeated(acute, 1020) + family,
            QStringLiteral("x") + repeated(acute, X11Title::maxClusterLength - 1) + cut },
        // Marks on every letter: each letter keeps its first marks, the words stay.
        TitleCase { "marksOnEveryLetter", zalgoLetter + QStringLiteral(" ") + zalgoLetter,
            zalgoLetter.left(X11Title::maxClusterLength) + QStringLiteral(" ")
                + zalgoLetter.left(X11Title::maxClusterLength) },
        // 1 MB of UTF-8: the first 256 units.
        TitleCase {
            "longUtf8", repeated(unicode, 40000), repeated(unicode, 15).left(X11Title::maxLength) + cut },
        // A cut after a space leaves no space before the mark.
        TitleCase { "cutAfterASpace", repeated(QStringLiteral("abc "), 100),
            repeated(QStringLiteral("abc "), 64).chopped(1) + cut },
        // 23 families are 253 units; a 24th would pass the limit, and is not cut in half.
        TitleCase { "emojiFamilies", repeated(family, 300), repeated(family, 23) + cut },
        TitleCase { "flagsFillTheLimit", repeated(flag, 64), repeated(flag, 64) },
        TitleCase { "flagPastTheLimit", QStringLiteral("ab") + repeated(flag, 64),
            QStringLiteral("ab") + repeated(flag, 63) + cut }),
    [](const testing::TestParamInfo<TitleCase>& param) { return std::string(param.param.name); });

// A title read up to the length limit can stop inside a character: the piece is dropped, never
// shown as a replacement character.
TEST(X11TitleIntake, ATitleCutInsideACharacterLosesThatCharacter)
{
    const QByteArray whole = QStringLiteral("ab\u00FC\u9577\U0001F389").toUtf8(); // 1, 1, 2, 3, 4 bytes
    const struct {
        qsizetype bytes;
        QString expected;
    } cuts[] = {
        { whole.size(), QStringLiteral("ab\u00FC\u9577\U0001F389") },
        { whole.size() - 1, QStringLiteral("ab\u00FC\u9577") },
        { whole.size() - 3, QStringLiteral("ab\u00FC\u9577") },
        { 6, QStringLiteral("ab\u00FC") },
        { 3, QStringLiteral("ab") },
        { 2, QStringLiteral("ab") },
    };
    for (const auto& c : cuts) {
        deze::x11::Property p;
        p.exists = true;
        p.format = 8;
        p.type = 1; // any type but STRING reads as UTF-8
        p.value = whole.left(c.bytes);
        EXPECT_EQ(p.text(), c.expected) << c.bytes << " bytes";
    }
}

} // namespace
