#pragma once

#include "launchers/ApplicationInspection.h"
#include "model/LauncherRecords.h"

#include <QList>
#include <QString>

#include <optional>

namespace deze::launchers {

// What the New Window Setup sheet holds while the user sets up a launcher: the inspected
// application and the fields, the save rule and the launcher a save makes. No model access.
struct CustomLauncherSetup {
    struct MethodChoice {
        QString label;
        QString tag;
    };

    static inline const QString detectedPrefix = QStringLiteral("Detected AppleScript ");
    static inline const QString defaultTitles = QStringLiteral("New Window, New, New Document");

    std::optional<CustomNewWindowInspection> inspection;
    QString launcherName;
    QString selectedMethod = QStringLiteral("Targeted Command-N");
    QString appleScriptCommand;
    QString customApplicationCommand;
    QString accessibilityTitles = defaultTitles;
    QString statusMessage;
    // The application's scripts are AppleScript (DesktopFeature::MacCommands); elsewhere they are
    // the actions of its desktop entry, and the texts name them so.
    bool appleScript = true;

    // The result of an inspection: nothing keeps what was there and says why.
    void inspected(const std::optional<CustomNewWindowInspection>& result);
    // A pick in the Method picker: a detected choice fills the command field.
    void selectMethod(const QString& tag);
    QList<MethodChoice> methodChoices() const;
    bool usesAppleScript() const;
    bool canSaveLauncher() const;
    // The launcher a save hands the model, under `id`; the status line then says so.
    CustomNewWindowLauncher launcher(const QString& id) const;
    void saved() { statusMessage = QStringLiteral("Saved ") + launcherName + QStringLiteral(" to Quickly Launch."); }
    QString countLine() const;

    static bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }
    // The titles split at commas, trimmed, empties dropped; the default three when none is left.
    static QStringList menuTitles(const QString& text);
    // The second line of a saved launcher's row.
    static QString launcherSummary(const CustomNewWindowLauncher& launcher, bool appleScript = true);
    // A new id as the other platform writes it: upper-case, with hyphens.
    static QString newLauncherId();
};

} // namespace deze::launchers
