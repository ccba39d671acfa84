#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}
namespace deze::tracking {
class DeferredCalls;
}

namespace deze::startmenu {

// What the Start Menu's two application buttons do (the arrow: `list`; the folder: `folder`) and
// the folders each one gathers applications from, kept in six keys of the program's defaults.
// The system's application folders come first among the built-in folders, then the user's own.
// Main thread only.
class AppButtonBehavior {
public:
    enum class Kind { list, folder };

    static inline const QString applicationsList = QStringLiteral("Applications List");
    static inline const QString finderFolders = QStringLiteral("Finder Folders");
    static inline const QString macOSLauncher = QStringLiteral("macOS Launcher");
    // The three behaviours in the order they are offered.
    static QStringList behaviors() { return { applicationsList, finderFolders, macOSLauncher }; }
    // The line that says what a behaviour does; without macOS's services (its app launcher and the
    // Finder) the Linux way.
    static QString description(const QString& behavior, bool macOS = true);
    // The name a behaviour is offered under: its stored name, or without macOS the file manager's
    // folders for "Finder Folders".
    static QString label(const QString& behavior, bool macOS = true);

    AppButtonBehavior(AppModel& model, platform::Platform& platform);
    ~AppButtonBehavior();
    AppButtonBehavior(const AppButtonBehavior&) = delete;
    AppButtonBehavior& operator=(const AppButtonBehavior&) = delete;

    // The name an application is listed and sorted by (the file name without its suffix unless set).
    std::function<QString(const QString& path)> displayName;

    QString behavior(Kind kind) const;
    QStringList selectedPaths(Kind kind) const;
    QStringList customPaths(Kind kind) const;
    // The system's application folders, then the user's.
    QStringList builtInFolders() const;
    QString userApplicationsFolder() const;
    // The desktop has macOS's launcher and Finder (DesktopFeature::MacOSServices).
    bool macOS() const;
    // The user's application folder as a folder row names it.
    QString userApplicationsFolderName() const;
    // The built-in folders, then the ones the user added to the kind.
    QStringList folderList(Kind kind) const;

    // The applications in the kind's ticked folders and their subfolders, each once, by name;
    // kept per folder selection until the next save.
    QStringList applications(Kind kind);
    // Opens the ticked folders that exist in the file manager, the system's folders last.
    void openSelectedFolders(Kind kind);
    // Asks, a moment later, for the behaviour sheet.
    void requestConfiguration();
    // Writes the three keys of a kind and forgets every gathered list.
    void save(Kind kind, const QString& behavior, const QStringList& checked, const QStringList& custom);

private:
    QString key(Kind kind, const char* what) const;
    QStringList pathsOrDefault(const QString& key, const QStringList& fallback) const;

    AppModel& model_;
    platform::Platform& platform_;
    QHash<QString, QStringList> applicationsCache_;
    std::unique_ptr<tracking::DeferredCalls> later_;
};

// One button's part of the behaviour sheet: its own copy of the three keys, written back after
// every change.
class AppButtonBehaviorSection {
public:
    AppButtonBehaviorSection(
        AppButtonBehavior& behaviors, AppButtonBehavior::Kind kind, QString title, QString glyph);

    AppButtonBehavior::Kind kind() const { return kind_; }
    const QString& title() const { return title_; }
    const QString& glyph() const { return glyph_; }
    const QString& behavior() const { return behavior_; }
    const QStringList& checkedPaths() const { return checkedPaths_; }
    const QStringList& customPaths() const { return customPaths_; }
    QStringList folderList() const;
    // The folders cannot be used while the system launcher is chosen.
    bool foldersEnabled() const { return behavior_ != AppButtonBehavior::macOSLauncher; }

    void save();
    void setBehavior(const QString& behavior);
    void setTicked(const QString& path, bool ticked);
    // A chosen folder joins the list ticked; one already listed changes nothing. False then.
    bool addFolder(const QString& path);
    // The ticked folders the user added leave the list; built-in ones stay.
    void removeFolders();

private:
    AppButtonBehavior& behaviors_;
    AppButtonBehavior::Kind kind_;
    QString title_;
    QString glyph_;
    QString behavior_;
    QStringList checkedPaths_;
    QStringList customPaths_;
};

} // namespace deze::startmenu
