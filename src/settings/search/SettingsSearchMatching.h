#pragma once

#include "settings/search/SettingsSearchIndex.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace deze::settings {

// A candidate that holds every word, with its place among the candidates and its rank.
struct SettingsSearchMatch {
    qsizetype position = 0;
    // 2 for every word in the title (a word typed twice counts twice), 3 more when the title
    // begins with the first word.
    int score = 0;
    friend bool operator==(const SettingsSearchMatch&, const SettingsSearchMatch&) = default;
};

// The query's words: lower-cased, split at white space, empty pieces dropped.
QStringList settingsSearchWords(const QString& query);

// The candidates whose title, terms and section label hold every word of the query as plain
// text, best first; equal ranks keep their order. No words, no matches.
QList<SettingsSearchMatch> settingsSearchMatches(
    const QString& query, const QList<const SettingsSearchEntry*>& candidates);

// The matches among the fixed entries and then the help entries (built on first use).
QList<SettingsSearchEntry> settingsSearchResults(const QString& query);

// What the Search Settings sheet lists: every fixed entry while the query is blank, else the
// results.
QList<SettingsSearchEntry> settingsSearchList(const QString& query);

} // namespace deze::settings
