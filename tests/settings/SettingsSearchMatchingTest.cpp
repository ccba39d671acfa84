#include "settings/search/SettingsSearchMatching.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

QList<const SettingsSearchEntry*> fixedCandidates()
{
    QList<const SettingsSearchEntry*> out;
    for (const auto& entry : settingsSearchFixedEntries())
        out.append(&entry);
    return out;
}

// Entry numbers (from 1) and scores of the fixed entries' matches.
QList<std::pair<qsizetype, int>> ranked(const QString& query)
{
    QList<std::pair<qsizetype, int>> out;
    for (const auto& match : settingsSearchMatches(query, fixedCandidates()))
        out.append({ match.position + 1, match.score });
    return out;
}

TEST(SettingsSearchMatching, TitlesWeighMostAndEqualScoresKeepTheirOrder)
{
    const auto glassBase = ranked(u"glass base"_s);
    ASSERT_FALSE(glassBase.isEmpty());
    EXPECT_EQ(glassBase.first(), (std::pair<qsizetype, int> { 19, 7 }));

    // Two titles begin with the word, one holds it, the rest hold it in their terms only.
    const auto glass = ranked(u"glass"_s);
    ASSERT_GE(glass.size(), 4);
    EXPECT_EQ(glass.mid(0, 3), (QList<std::pair<qsizetype, int>> { { 19, 5 }, { 23, 5 }, { 20, 2 } }));
    for (qsizetype i = 3; i < glass.size(); ++i) {
        EXPECT_EQ(glass[i].second, 0);
        if (i > 3) {
            EXPECT_LT(glass[i - 1].first, glass[i].first);
        }
    }

    // Through the section label; through the terms alone.
    QList<qsizetype> notifications;
    for (const auto& [number, score] : ranked(u"notifications"_s))
        notifications.append(number);
    EXPECT_EQ(notifications, (QList<qsizetype> { 25, 26, 27 }));
    EXPECT_EQ(ranked(u"volume"_s), (QList<std::pair<qsizetype, int>> { { 6, 0 } }));

    // A word typed twice counts twice.
    EXPECT_EQ(ranked(u"glass glass base"_s).first(), (std::pair<qsizetype, int> { 19, 9 }));
}

TEST(SettingsSearchMatching, QueriesAreWordsInAnyCaseAndPlainText)
{
    EXPECT_EQ(settingsSearchWords(u"  Glass\tBASE\n\u00A0anim "_s),
        (QStringList { u"glass"_s, u"base"_s, u"anim"_s }));
    EXPECT_EQ(ranked(u"GLASS Base"_s), ranked(u"glass base"_s));
    EXPECT_EQ(ranked(u"anim"_s).first().first, 31);

    // Blank queries list nothing as results and every fixed entry on the sheet.
    EXPECT_TRUE(settingsSearchResults(u" \t "_s).isEmpty());
    EXPECT_EQ(settingsSearchList(u"   "_s), settingsSearchFixedEntries());

    // Stars, brackets and backslashes are text, not patterns.
    const SettingsSearchEntry plain { u"a"_s, u"Plain"_s, u"x"_s };
    const SettingsSearchEntry marks { u"b"_s, u"Run [a-z]* \\d"_s, u"y"_s };
    const QList<const SettingsSearchEntry*> odd { &plain, &marks };
    for (const auto& query : { u"[a-z]*"_s, u"\\d"_s, u"*"_s, u"[a"_s })
        EXPECT_EQ(settingsSearchMatches(query, odd), (QList<SettingsSearchMatch> { { 1, 2 } }))
            << query.toStdString();
    EXPECT_TRUE(settingsSearchMatches(u".*"_s, odd).isEmpty());
}

TEST(SettingsSearchMatching, ResultsReachTheHelpEntriesAfterTheFixedOnes)
{
    const auto results = settingsSearchResults(u"custom commands"_s);
    ASSERT_FALSE(results.isEmpty());
    // The help section's title begins with the words (7) where no fixed title holds both.
    EXPECT_EQ(results.first().targetID, u"search.helpSection:Custom Commands"_s);

    // "help" reaches every entry of a help section through its label.
    int helpSections = 0;
    for (const auto& entry : settingsSearchHelpEntries())
        helpSections += entry.targetID.startsWith(settingsSearchHelpSectionPrefix);
    int found = 0;
    for (const auto& entry : settingsSearchResults(u"help"_s))
        found += entry.targetID.startsWith(settingsSearchHelpSectionPrefix);
    EXPECT_EQ(found, helpSections);

    // "glass": help titles that begin with the word rank with the fixed ones, after them.
    const auto glass = settingsSearchResults(u"glass"_s);
    ASSERT_GE(glass.size(), 3);
    EXPECT_EQ(glass[0].title, u"Glass / Base color"_s);
    EXPECT_EQ(glass[1].title, u"Glass strength / Tint"_s);
    EXPECT_EQ(glass[2].title, u"Glass behind the window"_s);
}

} // namespace
} // namespace deze::settings
