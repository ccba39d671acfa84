/*
 * Reads an application's scripting dictionary as plain text, turns it into guesses for a
 * new-window launcher, and lists the applications offered as quick picks. An inspection takes the
 * name and identifier from the platform's dictionary record, then scans the record's text for
 * command and class names. Repeated names are dropped before they become choices and repeated
 * commands afterwards, so the order of the text decides the order of the choices. Nothing is kept
 * between calls apart from a constant word list.
 */
#include "launchers/ApplicationInspection.h"

#include "platform/InstalledApplications.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Scripting.h"
#include "platform/Workspace.h"

#include <QCollator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze::launchers {

std::optional<CustomNewWindowInspection> inspectApplication(platform::Scripting& scripting, const QString& path)
{
    const auto dictionary = scripting.applicationDictionary(path);
    // Keeps the rule that an inspection's identifier is not empty. An empty dictionary text is no
    // failure here; it leaves isScriptable false and both lists empty.
    if (!dictionary || dictionary->bundleIdentifier.isEmpty())
        return std::nullopt;
    CustomNewWindowInspection inspection;
    inspection.applicationPath = path;
    inspection.name = dictionary->name;
    inspection.bundleIdentifier = dictionary->bundleIdentifier;
    detectChoices(dictionary->text, inspection);
    return inspection;
}

void detectChoices(const QString& dictionary, CustomNewWindowInspection& inspection)
{
    const QStringList commands = uniqueNamesIgnoringCase(scriptingAttributeValues(u"name"_s, u"command"_s, dictionary));
    const QStringList classes = uniqueNamesIgnoringCase(scriptingAttributeValues(u"name"_s, u"class"_s, dictionary));
    QList<DetectedAppleScriptChoice> choices;
    // Class names count only beside a make command: with make and a class named document the
    // choice is "make new document", and without make the classes add nothing.
    const bool makes = std::ranges::any_of(
        commands, [](const QString& command) { return command.compare(u"make"_s, Qt::CaseInsensitive) == 0; });
    if (makes)
        for (const QString& name : classes)
            if (isNewWindowClassName(name))
                choices.append(appleScriptChoice(u"make new "_s + name));
    for (const QString& command : commands) {
        const QString trimmed = command.trimmed();
        const QString lower = trimmed.toLower();
        // Takes "new window" by its start and "open new tab" by the spaced word inside; "renew"
        // fails both tests. A name with a brace is left out.
        if ((lower.startsWith(u"new"_s) || lower.contains(u" new "_s)) && !trimmed.contains(u'{')
            && !trimmed.contains(u'}'))
            choices.append(appleScriptChoice(trimmed));
    }
    inspection.isScriptable = !dictionary.isEmpty();
    // The make choices were appended first, so when a command is itself called "make new window"
    // the one built from the class window stays.
    inspection.appleScriptChoices = uniqueChoicesByCommand(choices);
    inspection.detectedCommandNames = commands;
}

DetectedAppleScriptChoice appleScriptChoice(const QString& command)
{
    return { .id = command, .label = u"AppleScript — "_s + command, .command = command };
}

QStringList scriptingAttributeValues(const QString& attribute, const QString& element, const QString& text)
{
    if (text.isEmpty())
        return {};
    // The boundary after the element keeps command from matching a tag named commands, and [^>]*
    // keeps the search inside one tag. Both names go into the pattern unescaped, so callers pass
    // plain words.
    const QRegularExpression expression(u"<"_s + element + uR"(\b[^>]*\b)"_s + attribute + uR"(\s*=\s*["']([^"']+)["'])"_s,
        QRegularExpression::CaseInsensitiveOption);
    if (!expression.isValid())
        return {};
    QStringList values;
    for (auto it = expression.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        if (match.capturedStart(1) < 0)
            continue;
        values.append(match.captured(1)
                .replace(u"&quot;"_s, u"\""_s)
                .replace(u"&apos;"_s, u"'"_s)
                .replace(u"&amp;"_s, u"&"_s)
                .replace(u"&lt;"_s, u"<"_s)
                .replace(u"&gt;"_s, u">"_s));
    }
    return values;
}

QStringList uniqueNamesIgnoringCase(const QStringList& names)
{
    // Holds lower-case keys while the list keeps the first spelling met: "New Tab" followed by
    // "new tab" leaves "New Tab".
    QSet<QString> seen;
    QStringList kept;
    for (const QString& name : names)
        if (!seen.contains(name.toLower())) {
            seen.insert(name.toLower());
            kept.append(name);
        }
    return kept;
}

QList<DetectedAppleScriptChoice> uniqueChoicesByCommand(const QList<DetectedAppleScriptChoice>& choices)
{
    QSet<QString> seen;
    QList<DetectedAppleScriptChoice> kept;
    for (const auto& choice : choices)
        if (!seen.contains(choice.command.toLower())) {
            seen.insert(choice.command.toLower());
            kept.append(choice);
        }
    return kept;
}

bool isNewWindowClassName(const QString& name)
{
    static const QStringList words { u"document"_s, u"window"_s, u"tab"_s, u"page"_s, u"spreadsheet"_s,
        u"workbook"_s, u"sheet"_s, u"presentation"_s };
    const QString lower = name.toLower();
    // The space belongs to the test: "browser window" passes, while "subwindow" and "windows" do
    // not.
    return std::ranges::any_of(
        words, [&](const QString& word) { return lower == word || lower.endsWith(u' ' + word); });
}

QList<QuickPickApplication> quickPickApplications(platform::Platform& platform)
{
    QList<QuickPickApplication> picks;
    QSet<QString> seen;
    // The path is the key, so the first addition wins and a later one cannot change its name.
    // Without a name the file's own is used up to its last dot: "org.example.Viewer.desktop"
    // becomes "org.example.Viewer".
    const auto add = [&](const QString& path, const QString& name) {
        if (path.isEmpty() || seen.contains(path))
            return;
        seen.insert(path);
        picks.append({ .path = path, .name = name.isEmpty() ? QFileInfo(path).completeBaseName() : name });
    };
    // The other platform's three, as the applications that play their parts here.
    for (const QString& identifier : { u"com.apple.finder"_s, u"com.apple.Safari"_s, u"com.apple.systempreferences"_s })
        if (const auto path = platform.workspace.urlForApplication(identifier))
            add(*path, platform.workspace.applicationNameAt(*path));
    QStringList systemFolders;
    for (const QString& folder : platform.paths.applicationFolders())
        if (folder != platform.paths.userApplications())
            systemFolders.append(QFileInfo(folder).absoluteFilePath());
    for (const auto& application : platform.installedApplications.scan()) {
        const QFileInfo info(application.path);
        // Compares the direct parent folder, so an entry in a subfolder of a system folder is left
        // out, as are hidden files.
        if (info.suffix() == u"desktop"_s && !info.fileName().startsWith(u'.')
            && systemFolders.contains(info.absolutePath()))
            add(application.path, application.name);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable, so applications whose names compare equal keep the order they were added in, with
    // the three looked up by identifier ahead of the scanned ones.
    std::ranges::stable_sort(picks, [&](const auto& a, const auto& b) { return collator.compare(a.name, b.name) < 0; });
    return picks;
}

} // namespace deze::launchers
