#pragma once

#include <QString>

#include <expected>
#include <functional>
#include <optional>
#include <vector>

namespace deze::platform {

// An application as the desktop's file-type registry knows it: one desktop entry.
struct FileHandler {
    QString path; // the entry's file
    QString resolvedPath; // the same with symbolic links resolved (the path itself when it has none)
    QString identifier; // the desktop id less ".desktop"
    QString executable; // the program its Exec starts
};

// The file types the desktop knows, the applications that open them and the user's defaults.
class FileTypes {
public:
    virtual ~FileTypes() = default;

    // The entry of the program's own copy, written or not yet.
    virtual FileHandler runningCopy() const = 0;
    // The entry at a path; nothing when no readable entry lies there.
    virtual std::optional<FileHandler> handlerAt(const QString& path) const = 0;
    // The entry files of a MIME type open with; nothing when none is chosen or installed.
    virtual std::optional<FileHandler> defaultHandler(const QString& mimeType) const = 0;
    // Every entry that names a MIME type, in the desktop's order.
    virtual std::vector<FileHandler> handlers(const QString& mimeType) const = 0;
    // Makes the entry the default for a MIME type; `done` gets nothing or the failure's message,
    // on the main thread, once.
    virtual void setDefaultHandler(const FileHandler& handler, const QString& mimeType,
        std::function<void(std::optional<QString> error)> done)
        = 0;

    // Declares the package type and the program's entry naming `executable` as its opener; each
    // file is written only when it differs, then its database is brought up to date.
    virtual std::expected<void, QString> registerApplication(const QString& executable) = 0;
    // Removes the program's entry when it names `executable`, and the package type with it when
    // no entry of ours is left; then brings both databases up to date.
    virtual void unregisterApplication(const QString& executable) = 0;
    // Takes every default and added association of a MIME type (any case) out of the user's
    // records, keeping everything else as it is; true when something was removed.
    virtual bool removeHandlerRecords(const QString& mimeType) = 0;
};

} // namespace deze::platform
