#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace deze::platform {
struct Platform;
class Scripting;
} // namespace deze::platform

namespace deze::launchers {

// A command that may open a new document or window in an application.
struct DetectedAppleScriptChoice {
    QString id; // the command itself
    QString label; // "AppleScript — " and the command
    QString command;
    friend bool operator==(const DetectedAppleScriptChoice&, const DetectedAppleScriptChoice&) = default;
};

// An application looked into for a new-window launcher.
struct CustomNewWindowInspection {
    QString applicationPath;
    QString name;
    QString bundleIdentifier; // never empty
    bool isScriptable = false;
    QList<DetectedAppleScriptChoice> appleScriptChoices;
    QStringList detectedCommandNames;
    friend bool operator==(const CustomNewWindowInspection&, const CustomNewWindowInspection&) = default;
};

// One application of the quick-pick menu.
struct QuickPickApplication {
    QString path;
    QString name;
    friend bool operator==(const QuickPickApplication&, const QuickPickApplication&) = default;
};

// Nothing when the path holds no readable application or one without an identifier. Reads the
// application afresh on every call.
std::optional<CustomNewWindowInspection> inspectApplication(platform::Scripting& scripting, const QString& path);
// The guesses of an inspection from a dictionary's text, read as plain text.
void detectChoices(const QString& dictionary, CustomNewWindowInspection& inspection);

// The values of `attribute` on every `element` start tag, in document order, repeats kept, with
// the five character references replaced.
QStringList scriptingAttributeValues(const QString& attribute, const QString& element, const QString& text);
QStringList uniqueNamesIgnoringCase(const QStringList& names);
QList<DetectedAppleScriptChoice> uniqueChoicesByCommand(const QList<DetectedAppleScriptChoice>& choices);
// "document", "window", "tab", "page", "spreadsheet", "workbook", "sheet", "presentation", or a
// name ending in a space and one of them.
bool isNewWindowClassName(const QString& name);
DetectedAppleScriptChoice appleScriptChoice(const QString& command);

// The file manager, the browser and the system settings, then the applications of the system's
// own application folders; each once, sorted by name.
QList<QuickPickApplication> quickPickApplications(platform::Platform& platform);

} // namespace deze::launchers
