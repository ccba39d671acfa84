/*
 * Makes search entries out of the help text and names the place where a target lives.
 * settingsSearchHelpEntriesOf walks the sections in order, asks helpSectionSearchTarget where each
 * one leads, and adds its title and bold phrases unless the same text, ignoring case, is a fixed
 * title or was added before. settingsSearchHelpEntries does this once for the built-in help and
 * keeps the list. settingsSearchSectionTitle goes from a target to a label: whole identifiers
 * first, then prefixes, then a default.
 */
#include "settings/search/SettingsSearchIndex.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <array>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

std::optional<QString> helpSectionSearchTarget(const QString& sectionTitle)
{
    // The size is spelled out: an eleventh row would not compile, while a missing one would leave
    // a pair of empty strings that matches an empty title.
    static const std::array<std::pair<QString, QString>, 10> targets { {
        { u"Application"_s, u"search.applicationLogin"_s },
        { u"Taskbar Presets"_s, u"search.presets"_s },
        { u"Taskbar Options"_s, u"search.locationDock"_s },
        { u"Behavior & Animation"_s, u"search.animation"_s },
        { u"Deze Menu & Button"_s, u"search.startIconSize"_s },
        { u"Transparency, Icons & Colors"_s, u"search.appearanceIcons"_s },
        { u"Notifications & Badges"_s, u"search.badge"_s },
        { u"Pivo Switcher Options"_s, u"search.piVo"_s },
        { u"Developer & Expert Settings"_s, u"search.expertAX"_s },
        { u"Workspaces"_s, u"search.workspace"_s },
    } };
    for (const auto& [title, target] : targets)
        if (title == sectionTitle)
            return target;
    return std::nullopt;
}

QList<SettingsSearchEntry> settingsSearchHelpEntriesOf(const QList<HelpSection>& sections)
{
    // Holds lower-cased titles, because the keys looked up below are lower-cased too.
    QSet<QString> fixedTitles;
    for (const auto& entry : settingsSearchFixedEntries())
        fixedTitles.insert(entry.title.toLower());
    // A bold run of 2 to 70 characters on one line; an asterisk inside ends it.
    static const QRegularExpression bold(u"\\*\\*([^*\\n]{2,70})\\*\\*"_s);
    // Strips spaces and tabs only. For a text of nothing but blanks, from runs up to to, the
    // second loop does not start and the result is empty.
    const auto trimSpacesAndTabs = [](QStringView text) {
        qsizetype from = 0;
        qsizetype to = text.size();
        while (from < to && (text[from] == u' ' || text[from] == u'\t'))
            ++from;
        while (to > from && (text[to - 1] == u' ' || text[to - 1] == u'\t'))
            --to;
        return text.mid(from, to - from).toString();
    };

    QSet<QString> seen;
    QList<SettingsSearchEntry> entries;
    for (const auto& section : sections) {
        // A section "Foo" without a setting of its own gets "search.helpSection:Foo", which
        // settingsSearchSectionTitle shows as "Help · Foo".
        const QString target = helpSectionSearchTarget(section.title)
                                   .value_or(settingsSearchHelpSectionPrefix + section.title);
        const QString titleKey = section.title.toLower();
        // A repeated section title loses only its title entry; its body is still read for phrases.
        // The title is noted before the body, so a section's own title in bold adds nothing.
        if (!seen.contains(titleKey)) {
            seen.insert(titleKey);
            if (!fixedTitles.contains(titleKey))
                entries.append({ target, section.title, section.title });
        }
        // Without a usable pattern the titles are still listed and just the phrases are left out.
        if (!bold.isValid())
            continue;
        // Going line by line keeps a phrase's terms to its own line. "Use **Auto Hide** here" in
        // section "S" gives the title "Auto Hide" and the terms "Use Auto Hide here S".
        for (const QString& line : section.body.split(u'\n')) {
            QString plain = line;
            plain.remove(u"**"_s);
            for (auto it = bold.globalMatch(line); it.hasNext();) {
                // The view points into a temporary match, so it is copied to a QString before the
                // statement ends.
                const QString phrase = trimSpacesAndTabs(it.next().capturedView(1));
                const QString key = phrase.toLower();
                // The pattern counts characters before trimming: "** a **" matches with three,
                // shrinks to "a" and is dropped here.
                if (phrase.size() < 2 || fixedTitles.contains(key) || seen.contains(key))
                    continue;
                seen.insert(key);
                entries.append({ target, phrase, plain + u' ' + section.title });
            }
        }
    }
    return entries;
}

const QList<SettingsSearchEntry>& settingsSearchHelpEntries()
{
    // Everything here runs on the main thread, so a plain flag guards the one build.
    static QList<SettingsSearchEntry> entries;
    // A flag instead of a test for an empty list, so that help without entries is not read again
    // on each call.
    static bool built = false;
    if (!built) {
        entries = settingsSearchHelpEntriesOf(helpSections());
        built = true;
    }
    return entries;
}

// The order of the tests decides the label. "search.quickLaunch" is listed whole and gives
// "Quickly Launch tab", while a longer identifier that begins the same way reaches the prefix test
// and gives "Quickly Launch & Favorites".
QString settingsSearchSectionTitle(const QString& targetID)
{
    struct Rule {
        QStringList targets;
        QString label;
    };
    // Whole identifiers first; the prefixes below only see what these leave.
    static const std::array<Rule, 17> exact { {
        { { u"search.applicationPath"_s, u"search.applicationLogin"_s }, u"Application"_s },
        { { u"search.presets"_s }, u"Taskbar Presets"_s },
        { { u"search.locationDock"_s, u"search.taskbarGrouping"_s, u"mediaAreaSettingsRow"_s,
              u"search.autoHide"_s, u"search.labels"_s, u"search.hotkeys"_s },
            u"Taskbar Options"_s },
        { { u"search.animation"_s, u"search.autoHideDelay"_s, u"search.centerArrows"_s },
            u"Behavior & Animation"_s },
        { { u"search.startIcon"_s, u"search.startIconSize"_s, u"search.startLock"_s },
            u"Transparency, Icons & Colors \u00B7 Deze Menu & Button"_s },
        { { u"search.expertBattery"_s }, u"Transparency, Icons & Colors"_s },
        { { u"search.badge"_s, u"search.attention"_s, u"search.badgeIndication"_s },
            u"Notifications & Badges"_s },
        { { u"search.piVo"_s, u"search.piVoTilesPreview"_s }, u"Pivo Switcher Options"_s },
        { { u"search.tab.Help & About"_s }, u"Help & About tab"_s },
        { { u"search.tab.Icons & Colors"_s }, u"Icons & Colors tab"_s },
        { { u"search.tab.Quickly Launch"_s, u"search.quickLaunch"_s }, u"Quickly Launch tab"_s },
        { { u"search.tab.Favorites"_s }, u"Favorites tab"_s },
        { { u"search.tab.QLF Combined"_s }, u"QLF Combined tab"_s },
        { { u"search.tab.Commands"_s }, u"Commands tab"_s },
        { { u"search.tab.macOS Tweaks"_s }, u"macOS Tweaks tab"_s },
        { { u"search.tab.Homebrew"_s }, u"Homebrew tab"_s },
        { { u"search.tab..QPAK Packager"_s }, u".QPAK Packager tab"_s },
    } };
    for (const auto& rule : exact)
        if (rule.targets.contains(targetID))
            return rule.label;
    if (targetID.startsWith(u"search.taskbarChecks"_s))
        return u"Taskbar Options"_s;
    if (targetID.startsWith(u"search.appearance"_s))
        return u"Transparency, Icons & Colors"_s;
    if (targetID.startsWith(u"search.quickLaunch"_s))
        return u"Quickly Launch & Favorites"_s;
    if (targetID.startsWith(u"search.maintenance"_s))
        return u"Developer & Expert Settings \u00B7 Maintenance"_s;
    // What follows the prefix is the section title exactly as settingsSearchHelpEntriesOf appended
    // it.
    if (targetID.startsWith(settingsSearchHelpSectionPrefix))
        return u"Help \u00B7 "_s + targetID.mid(settingsSearchHelpSectionPrefix.size());
    // Also the answer for an unknown or empty identifier, so a new target outside this group needs
    // a rule above.
    return u"Developer & Expert Settings"_s;
}

} // namespace deze::settings
