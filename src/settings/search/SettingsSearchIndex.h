#pragma once

#include "settings/help/HelpSections.h"

#include <QList>
#include <QString>

#include <optional>

namespace deze::settings {

// One thing the settings search finds: a row of the Settings tab ("search." and a name, or
// "mediaAreaSettingsRow"), a tab of the Settings window ("search.tab." and its title) or a help
// section ("search.helpSection:" and its title). Several entries may share a target.
struct SettingsSearchEntry {
    QString targetID;
    // Shown as the result; weighs most in ranking.
    QString title;
    // Further words it answers to.
    QString terms;
    friend bool operator==(const SettingsSearchEntry&, const SettingsSearchEntry&) = default;
};

inline const QString settingsSearchTabPrefix = QStringLiteral("search.tab.");
inline const QString settingsSearchHelpSectionPrefix = QStringLiteral("search.helpSection:");

// The 70 entries compiled in. Their order breaks ties in ranking and is the order of an empty
// query's list.
const QList<SettingsSearchEntry>& settingsSearchFixedEntries();

// The setting a help section's entries lead to instead of the help; none for a section that
// leads to itself. Titles compare exactly.
std::optional<QString> helpSectionSearchTarget(const QString& sectionTitle);

// The entries of a help document's sections: each section's title unless a fixed entry or an
// earlier entry already has it, and each bold phrase of 2 to 70 characters that no fixed title
// or earlier entry has (in any case). A phrase's terms are its line without the bold marks and
// the section title.
QList<SettingsSearchEntry> settingsSearchHelpEntriesOf(const QList<HelpSection>& sections);
// Those of the program's own help, built on first use and kept (the help is compiled in).
// Main thread.
const QList<SettingsSearchEntry>& settingsSearchHelpEntries();

// Where a target lives, as the result row shows it; the search matches it too.
QString settingsSearchSectionTitle(const QString& targetID);

} // namespace deze::settings
