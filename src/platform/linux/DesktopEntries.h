#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace deze::native {

// One application entry of the XDG applications folders.
struct DesktopEntry {
    QString id; // the desktop-file id without ".desktop": the application's bundle identifier
    QString path;
    QString name;
    QString icon;
    QString exec;
    QString startupWmClass;
    QStringList categories;
    QStringList mimeTypes;
    bool noDisplay = false;
    bool terminal = false; // runs in a terminal window
};

// The application entries of a list of folders, most important folder first (an id found in an
// earlier folder hides the same id later). Read on first use and again when a folder changed.
class DesktopEntries {
public:
    // With `nameLocales` (best first, as "de_AT", "de"), an entry's name is its Name in the first
    // of them it has.
    explicit DesktopEntries(QStringList folders, QStringList nameLocales = {})
        : folders_(std::move(folders)), nameLocales_(std::move(nameLocales))
    { }

    const DesktopEntry* byId(const QString& id);
    // Every entry, those of earlier folders first.
    const std::vector<DesktopEntry>& all();
    // The entry a window belongs to: by GTK application id, StartupWMClass, then the id against
    // the WM_CLASS class and instance, then Exec against the executable's file name.
    const DesktopEntry* match(const QString& gtkApplicationId, const QString& wmClass,
        const QString& wmInstance, const QString& executable);

    // The program and arguments of an entry's Exec line; field codes are dropped, %f/%F/%u/%U take
    // `arguments`, "%%" is a "%".
    static QStringList commandLine(const QString& exec, const QStringList& arguments);
    // What starts the entry with `arguments` (files or addresses): its Exec line, the arguments
    // after it when it has no field code for them, inside the desktop's terminal when the entry
    // asks for one. Empty when the entry names no program.
    static QStringList launchCommand(const DesktopEntry& entry, const QStringList& arguments);
    // Debian's name for the desktop's terminal; each one runs the command after -e.
    static inline const QString terminalProgram = QStringLiteral("x-terminal-emulator");
    static std::optional<DesktopEntry> parse(
        const QString& path, const QString& id, const QStringList& nameLocales = {});

private:
    void refreshIfChanged();

    QStringList folders_;
    QStringList nameLocales_;
    std::vector<DesktopEntry> entries_;
    std::vector<QDateTime> stamps_;
    bool loaded_ = false;
};

} // namespace deze::native
