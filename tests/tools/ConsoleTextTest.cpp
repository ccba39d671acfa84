#include "tools/console/ConsoleText.h"

#include <gtest/gtest.h>

using namespace deze::tools;
using namespace Qt::Literals::StringLiterals;

namespace {

// One user-perceived character each: a family emoji joined from four, a letter, a letter with two
// combining marks, a flag.
const QString clusters[] = { u"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"_s, u"a"_s,
    u"e\u0301\u0323"_s, u"\U0001F1F3\U0001F1F1"_s };

QString characters(qsizetype count, qsizetype offset = 0)
{
    QString text;
    for (qsizetype i = 0; i < count; ++i)
        text += clusters[(i + offset) % 4];
    return text;
}

TEST(BoundedText, KeepsUpToTheLimitAndThenItsTail)
{
    struct Case {
        qsizetype total;
        qsizetype kept;
    };
    for (const auto& c : { Case { 400'000, 400'000 }, Case { 400'001, 300'000 } }) {
        SCOPED_TRACE(c.total);
        BoundedText text;
        // In uneven chunks, so that the running count is put to work.
        qsizetype added = 0;
        for (qsizetype chunk = 1; added < c.total; chunk = chunk * 3 % 4093 + 1) {
            const qsizetype n = std::min(chunk, c.total - added);
            text.append(characters(n, added));
            added += n;
        }
        EXPECT_EQ(text.characters(), c.kept);
        EXPECT_EQ(BoundedText::countCharacters(text.text()), c.kept);
        EXPECT_EQ(text.text(), characters(c.kept, c.total - c.kept));
    }
}

TEST(BoundedText, ACharacterContinuedByTheNextAppendCountsOnce)
{
    struct Case {
        const char* name;
        QString first;
        QString second;
        qsizetype count;
    };
    const Case cases[] = {
        { "combining mark", u"e"_s, u"\u0301x"_s, 2 },
        { "joined emoji", u"\U0001F468"_s, u"\u200D\U0001F469"_s, 1 },
        { "flag halves", u"\U0001F1F3"_s, u"\U0001F1F1"_s, 1 },
        { "carriage return and line feed", u"a\r"_s, u"\nb"_s, 3 },
        { "plain", u"ab"_s, u"cd"_s, 4 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoundedText text;
        text.append(c.first);
        text.append(c.second);
        EXPECT_EQ(text.characters(), c.count);
    }
}

TEST(Utf8Chunks, SplitSequencesJoinAndInvalidBytesBecomeReplacements)
{
    const QByteArray whole = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";
    // Every way to cut it in two decodes alike.
    for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
        Utf8Chunks chunks;
        QString text = chunks.decode(whole.left(cut));
        text += chunks.decode(whole.mid(cut));
        text += chunks.finish();
        EXPECT_EQ(text, u"a\u00E9\u20AC\U0001F600z"_s) << cut;
    }
    Utf8Chunks chunks;
    EXPECT_EQ(chunks.decode("\xFF"
                            "a\x80"),
        u"\uFFFDa\uFFFD"_s);
    EXPECT_EQ(chunks.decode("\xF0\x9F"), QString());
    // One replacement for each byte of the sequence the run never finished.
    EXPECT_EQ(chunks.finish(), u"\uFFFD\uFFFD"_s);
    EXPECT_EQ(chunks.finish(), QString());
}

} // namespace
