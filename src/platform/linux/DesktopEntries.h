#pragma once

#include <QByteArray>
#include <QFuture>
#include <QFutureWatcher>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QThreadPool;

namespace deze::native {

// One application entry of the XDG applications folders.
struct DesktopEntry {
    QString id; // the desktop-file id without ".desktop": the application's bundle identifier
    QString path;
    QString name;
    QString icon;
    QString exec;
    // The program whose absence tells the application is not installed (freedesktop's TryExec).
    QString tryExec;
    QString startupWmClass;
    QStringList categories;
    QStringList mimeTypes;
    bool noDisplay = false;
    bool terminal = false; // runs in a terminal window
    // The ids of its [Desktop Action …] groups with their Exec lines ("new-window", …).
    QHash<QString, QString> actionExecs;
    // The actions its Actions= key offers, in that order, and their names (localised as Name is).
    QStringList actions;
    QHash<QString, QString> actionNames;
};

// The application entries of a list of folders, most important folder first (an id found in an
// earlier folder hides the same id later). Read on first use; when a folder changed later, read
// anew on a worker thread while the entries read before still answer, and taken whole at the
// first question after that read has ended. One object is asked from one thread at a time.
//
// Or the first read too runs aside (`readAside`): until it is in, an entry is looked for as the
// file its id names, as one installed during a later read is, and `all` waits for it.
class DesktopEntries {
public:
    // More than any entry of a real application, its translations included: a larger file is
    // refused unread.
    static constexpr qint64 largestEntryBytes = 1024 * 1024;
    // UTF-16 code units kept of a name, in whole grapheme clusters, and of one cluster.
    static constexpr qsizetype maxNameLength = 256;
    static constexpr qsizetype maxNameClusterLength = 32;

    // With `nameLocales` (best first, as "de_AT", "de"), an entry's name is its Name in the first
    // of them it has.
    explicit DesktopEntries(QStringList folders, QStringList nameLocales = {})
        : folders_(std::move(folders)), nameLocales_(std::move(nameLocales))
    { }

    // Starts the first read on `pool` (by default a thread of its own, which nothing joins) and
    // returns. `read` is called
    // on this thread once its entries are in, whichever question took them first: a match made
    // before may differ now. Nothing when the entries were read or asked for before.
    void readAside(std::function<void()> read, QThreadPool* pool = nullptr);
    // The first read started aside is not in yet: a match made now is by file names only.
    bool readingFirst() const { return readingFirst_; }
    // Waits for the first read started aside and takes its entries; whether there was one to take.
    // The caller of `readAside` is told all the same.
    bool waitForFirstRead();

    // An id the entries read before lack, asked while a read after a change runs, is looked for
    // as its own file in the folders: an application installed a moment ago is found at once.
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
    static std::optional<DesktopEntry> parseText(
        const QByteArray& text, const QString& path, const QString& id, const QStringList& nameLocales = {});
    // The one read of an entry's file, through the outside-file door: a regular file of at most
    // largestEntryBytes, opened so that a pipe or a device in its place never blocks; nothing
    // otherwise.
    static std::optional<QByteArray> readEntryFile(const QString& path);
    // A name as long as a window title may be.
    static QString boundedName(const QString& name);

    // The entries of the folders, read now. Safe on any thread.
    struct Set {
        std::vector<DesktopEntry> entries;
        QHash<QString, std::size_t> byId;
        // The folders and their subfolders (their names as the system takes them) with the times
        // their lists of files changed, when read: seconds and nanoseconds, nothing for a folder
        // that was not there.
        using Stamp = std::optional<std::pair<qint64, qint64>>;
        std::vector<std::pair<QByteArray, Stamp>> stamps;
    };
    static std::shared_ptr<const Set> read(const QStringList& folders, const QStringList& nameLocales);
    // Whether a read after a change is still under way.
    bool refreshing() const { return pending_.isValid() && !pending_.isFinished(); }
    // Waits for that read and takes its entries (tests, and a caller that must see a change).
    void waitForRefresh();

private:
    void refreshIfChanged();
    void takePending();
    // The entry of `id` read from its own file in the folders, kept in `lookedUp_`.
    const DesktopEntry* ownFile(const QString& id);
    static bool changed(const Set& set);

    QStringList folders_;
    QStringList nameLocales_;
    std::shared_ptr<const Set> set_;
    std::optional<DesktopEntry> lookedUp_; // the last entry byId read from its own file
    QFuture<std::shared_ptr<const Set>> pending_;
    bool readingFirst_ = false;
    std::unique_ptr<QFutureWatcher<std::shared_ptr<const Set>>> firstRead_; // tells `readAside`'s caller
};

} // namespace deze::native
