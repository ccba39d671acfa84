#pragma once

// The steps on the program's and the user's own files that Qt's file classes do not take: looks
// and removals that never follow a symbolic link, data on the disk before it counts, a name taken
// only while it is free, and new files made only inside a folder held open. An error is the
// system's own (its errno, in the generic category), for the caller's message.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <expected>
#include <system_error>

class QFileDevice;

namespace deze::platform {

// The system's words for an error ("No such file or directory").
QString message(const std::error_code& error);

// What lies at a path: the entry itself, never what a link there points to.
enum class EntryKind { missing, folder, other };
std::expected<EntryKind, std::error_code> entryKindAt(const QString& path);

// The names in a folder, hidden ones included, in code-point order so a walk is the same each time.
std::expected<QStringList, std::error_code> folderEntryNames(const QString& folder);

// Removes the entry at `path` that is not a folder (a link goes as a link); one that is gone
// already counts as removed.
std::expected<void, std::error_code> removeFileEntry(const QString& path);
// Removes an empty folder; one that is gone already counts as removed.
std::expected<void, std::error_code> removeEmptyFolder(const QString& path);

// Whether a file may not be written to as it stands: marked immutable, without write bits or
// refused to this user. False where there is no file.
bool isWriteProtected(const QString& path);

// The bytes written to an open file, on the disk.
std::expected<void, std::error_code> syncToDisk(QFileDevice& file);

// A second name for the file at `existing`; fails with `file_exists` when `newName` is taken, so
// a file is never replaced.
std::expected<void, std::error_code> addName(const QString& existing, const QString& newName);

// Puts the whole file `written` at `destination` in one step, on the disk first: the
// destination holds the old file or the new one, never a part.
std::expected<void, std::error_code> replaceWhole(const QString& written, const QString& destination);

// A new file made by NewFilesFolder, written from its start. Closed when it goes.
class NewFile {
public:
    NewFile(NewFile&& other) noexcept;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    NewFile& operator=(NewFile&&) = delete;
    ~NewFile();

    // All of `bytes`, or the error that stopped it.
    std::expected<void, std::error_code> write(const char* bytes, qint64 size);
    // Its size as the file system has it.
    std::expected<qint64, std::error_code> size() const;

private:
    friend class NewFilesFolder;
    explicit NewFile(int descriptor) : descriptor_(descriptor) { }
    int descriptor_ = -1;
};

// A folder held open, for files made inside it and nowhere else: a name is one part, never
// followed through a link, and never an entry that is there already. Closed when it goes.
class NewFilesFolder {
public:
    // The folder at `path` (a link to one is followed: the path is the caller's).
    static std::expected<NewFilesFolder, std::error_code> open(const QString& path);

    NewFilesFolder(NewFilesFolder&& other) noexcept;
    NewFilesFolder(const NewFilesFolder&) = delete;
    NewFilesFolder& operator=(const NewFilesFolder&) = delete;
    NewFilesFolder& operator=(NewFilesFolder&&) = delete;
    ~NewFilesFolder();

    // A new file `name` inside, readable and writable by this user only.
    std::expected<NewFile, std::error_code> create(const QString& name) const;

private:
    explicit NewFilesFolder(int descriptor) : descriptor_(descriptor) { }
    int descriptor_ = -1;
};

} // namespace deze::platform
