/*
 * Finds and ranks settings for a typed query. settingsSearchList answers a blank query with the
 * fixed entries and passes others to settingsSearchResults, which gathers the candidates, has
 * settingsSearchMatches filter and score them, and copies the hits out in ranked order.
 */
#include "settings/search/SettingsSearchMatching.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

QStringList settingsSearchWords(const QString& query)
{
    QStringList words;
    const QString lower = query.toLower();
    qsizetype start = -1;
    // Runs one step past the end and treats that as white space, which closes a last word. "ab c"
    // yields "ab" at i = 2 and "c" at i = 4.
    for (qsizetype i = 0; i <= lower.size(); ++i) {
        const bool space = i == lower.size() || lower[i].isSpace();
        if (!space && start < 0)
            start = i;
        else if (space && start >= 0) {
            words.append(lower.mid(start, i - start));
            start = -1;
        }
    }
    return words;
}

QList<SettingsSearchMatch> settingsSearchMatches(
    const QString& query, const QList<const SettingsSearchEntry*>& candidates)
{
    const QStringList words = settingsSearchWords(query);
    QList<SettingsSearchMatch> matches;
    if (words.isEmpty())
        return matches;
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        const SettingsSearchEntry& entry = *candidates[i];
        const QString title = entry.title.toLower();
        // A word holds no white space, so it cannot match across the spaces that join the three
        // parts.
        const QString haystack = title + u' ' + entry.terms.toLower() + u' '
            + settingsSearchSectionTitle(entry.targetID).toLower();
        if (!std::ranges::all_of(words, [&](const QString& word) { return haystack.contains(word); }))
            continue;
        // "dock size" against the title "Dock Icon Size" scores 2 + 2 + 3 = 7; a hit only in the
        // terms or the label scores 0 but stays in.
        int score = 0;
        for (const QString& word : words)
            if (title.contains(word))
                score += 2;
        if (title.startsWith(words.first()))
            score += 3;
        matches.append({ i, score });
    }
    std::ranges::stable_sort(matches, std::greater {}, &SettingsSearchMatch::score);
    return matches;
}

QList<SettingsSearchEntry> settingsSearchResults(const QString& query)
{
    // Returns before the help entries are touched, so a blank query does not build them.
    if (settingsSearchWords(query).isEmpty())
        return {};
    // Fixed entries go first, so the stable sort keeps them ahead of help entries of equal score.
    // A match's position is an index into this list.
    QList<const SettingsSearchEntry*> candidates;
    for (const auto& entry : settingsSearchFixedEntries())
        candidates.append(&entry);
    for (const auto& entry : settingsSearchHelpEntries())
        candidates.append(&entry);
    QList<SettingsSearchEntry> results;
    for (const auto& match : settingsSearchMatches(query, candidates))
        results.append(*candidates[match.position]);
    return results;
}

QList<SettingsSearchEntry> settingsSearchList(const QString& query)
{
    if (query.trimmed().isEmpty())
        return settingsSearchFixedEntries();
    return settingsSearchResults(query);
}

} // namespace deze::settings
