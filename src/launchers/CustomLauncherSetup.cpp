/*
 * Carries the setup sheet from an inspected application to a launcher record. An inspection fills
 * the fields, a method pick may refill the command, the save rule checks what the selected method
 * needs, and the record is then made from trimmed fields. A detected choice lives in
 * selectedMethod as a prefix plus an index into the current inspection's choices, so such a tag
 * has meaning only together with that inspection. The record therefore stores the plain
 * AppleScript method and the command text instead.
 */
#include "launchers/CustomLauncherSetup.h"

#include <QUuid>

using namespace Qt::StringLiterals;

namespace deze::launchers {

void CustomLauncherSetup::inspected(const std::optional<CustomNewWindowInspection>& result)
{
    if (!result) {
        statusMessage = u"That application could not be read or does not have a bundle identifier."_s;
        return;
    }
    inspection = result;
    // A new application overwrites the name, the method and both commands, including what the user
    // typed; accessibilityTitles is left as it was.
    launcherName = result->name;
    customApplicationCommand.clear();
    statusMessage.clear();
    if (!result->appleScriptChoices.isEmpty()) {
        // The command is filled here as well because selectedMethod is set directly: a later
        // selectMethod() with this same tag returns early and would not fill it.
        selectedMethod = detectedPrefix + u"0"_s;
        appleScriptCommand = result->appleScriptChoices.front().command;
    } else {
        selectedMethod = u"Targeted Command-N"_s;
        appleScriptCommand.clear();
    }
}

void CustomLauncherSetup::selectMethod(const QString& tag)
{
    // Picking the current method again changes nothing, so a detected command the user has edited
    // by hand is not reset.
    if (tag == selectedMethod)
        return;
    selectedMethod = tag;
    if (!tag.startsWith(detectedPrefix) || !inspection)
        return;
    bool ok = false;
    // "Detected AppleScript 2" leaves "2", the third choice. A tag without a number, or with one
    // past the end, stays selected but leaves the command as it is.
    const int index = tag.mid(detectedPrefix.size()).toInt(&ok);
    if (ok && index >= 0 && index < inspection->appleScriptChoices.size())
        appleScriptCommand = inspection->appleScriptChoices.at(index).command;
}

QList<CustomLauncherSetup::MethodChoice> CustomLauncherSetup::methodChoices() const
{
    QList<MethodChoice> choices;
    if (inspection)
        for (qsizetype i = 0; i < inspection->appleScriptChoices.size(); ++i) {
            const DetectedAppleScriptChoice& choice = inspection->appleScriptChoices.at(i);
            // The label follows the platform but the tag does not; its number must be the position
            // in appleScriptChoices, since selectMethod() reads it back as an index.
            choices.append({ appleScript ? choice.label : u"Desktop Action — "_s + choice.command,
                detectedPrefix + QString::number(i) });
        }
    // From here on the tags are the method strings that go into the record, so a label may be
    // reworded on its own but a tag may not. The last entry already shows the two differing.
    choices.append({ appleScript ? u"AppleScript — Custom Command"_s : u"Desktop Action — By Name"_s,
        u"AppleScript"_s });
    choices.append({ u"Targeted Command-N"_s, u"Targeted Command-N"_s });
    choices.append({ u"Accessibility Menu"_s, u"Accessibility Menu"_s });
    choices.append({ u"New Application Instance"_s, u"New Application Instance"_s });
    choices.append({ u"Custom Command / App Switches"_s, u"Custom Application Command"_s });
    return choices;
}

bool CustomLauncherSetup::usesAppleScript() const
{
    return selectedMethod == u"AppleScript"_s || selectedMethod.startsWith(detectedPrefix);
}

bool CustomLauncherSetup::canSaveLauncher() const
{
    if (!inspection || isBlank(launcherName))
        return false;
    if (usesAppleScript() && isBlank(appleScriptCommand))
        return false;
    // The accessibility method needs no such check, because menuTitles() supplies default titles
    // for a blank field.
    if (selectedMethod == u"Custom Application Command"_s && isBlank(customApplicationCommand))
        return false;
    return true;
}

CustomNewWindowLauncher CustomLauncherSetup::launcher(const QString& id) const
{
    // Usable without an inspection, but then the path and identifier are empty; canSaveLauncher()
    // is the check that rules this out. The command fields are copied whatever the method is, so
    // text left from another pick is kept in the record.
    return {
        .id = id,
        .name = launcherName.trimmed(),
        .applicationPath = inspection ? inspection->applicationPath : QString(),
        .bundleIdentifier = inspection ? inspection->bundleIdentifier : QString(),
        .method = selectedMethod.startsWith(detectedPrefix) ? u"AppleScript"_s : selectedMethod,
        .appleScriptCommand = appleScriptCommand.trimmed(),
        .accessibilityMenuItemTitles = menuTitles(accessibilityTitles),
        .customApplicationCommand = customApplicationCommand.trimmed(),
    };
}

QString CustomLauncherSetup::countLine() const
{
    // isScriptable means that the dictionary text was not empty, so the count in the sentence can
    // still be 0.
    if (!appleScript) {
        if (inspection && inspection->isScriptable)
            return u"Its desktop entry has %1 actions."_s.arg(inspection->detectedCommandNames.size());
        return u"Its desktop entry has no actions. Command-N, Accessibility, and New Application Instance are still available."_s;
    }
    if (inspection && inspection->isScriptable)
        return u"Local AppleScript dictionary: %1 commands found."_s.arg(inspection->detectedCommandNames.size());
    return u"No local AppleScript dictionary was found. Command-N, Accessibility, and New Application Instance are still available."_s;
}

QStringList CustomLauncherSetup::menuTitles(const QString& text)
{
    QStringList titles;
    // " New Tab, ,New Window" gives "New Tab" and "New Window"; the blank piece is dropped. A
    // field of only commas and spaces ends in the defaults below.
    for (const QString& piece : text.split(u','))
        if (const QString title = piece.trimmed(); !title.isEmpty())
            titles.append(title);
    if (titles.isEmpty())
        titles = { u"New Window"_s, u"New"_s, u"New Document"_s };
    return titles;
}

QString CustomLauncherSetup::launcherSummary(const CustomNewWindowLauncher& launcher, bool appleScript)
{
    if (launcher.method == u"AppleScript"_s)
        return (appleScript ? u"AppleScript: "_s : u"Desktop action: "_s) + launcher.appleScriptCommand;
    if (launcher.method == u"Accessibility Menu"_s)
        return u"Accessibility: "_s + launcher.accessibilityMenuItemTitles.join(u", "_s);
    if (launcher.method == u"Custom Application Command"_s)
        return u"Command / switches: "_s + launcher.customApplicationCommand.value_or(QString());
    // Methods without a text of their own, such as "Targeted Command-N", are shown by their stored
    // name.
    return launcher.method;
}

QString CustomLauncherSetup::newLauncherId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

} // namespace deze::launchers
