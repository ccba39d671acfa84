#pragma once

#include "platform/Clock.h"
#include "platform/FileTypes.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QStringList>

#include <functional>

namespace deze::platform {
class Processes;
struct ProcessResult;
} // namespace deze::platform

namespace deze::native {

// File types the freedesktop way: the package type as a shared-MIME-info package in the user's
// data folder, the program's desktop entry beside the user's other applications, defaults in
// mimeapps.list (chosen with xdg-mime, read by the MIME-apps rules). Main thread only.
class XdgFileTypes final : public platform::FileTypes {
public:
    // Each database command and each switch of a default gets this long.
    static constexpr platform::Duration commandLimit = platform::seconds(2.0);

    struct Setup {
        QString dataHome; // $XDG_DATA_HOME
        QString configHome; // $XDG_CONFIG_HOME
        QStringList applicationFolders; // every folder of desktop entries, most important first
        QStringList mimeAppsLists; // the mimeapps.list files in their lookup order
        QString bundleIdentifier; // the entry's desktop id
        QByteArray desktopEntry; // the program's entry, the text of ours but its Exec and MimeType
        QString packageType; // the MIME type the entry opens
        QString packageTypeFileName; // the MIME package's file name
        QByteArray packageTypeDefinition; // the MIME package's text
        std::function<QString()> executable; // the running executable
    };

    // The data and configuration homes of an environment, with XDG's fallbacks.
    static QString dataHomeOf(const QProcessEnvironment& environment);
    static QString configHomeOf(const QProcessEnvironment& environment);

    XdgFileTypes(Setup setup, platform::Processes& processes);

    QString entryPath() const;
    QString packageTypePath() const;

    platform::FileHandler runningCopy() const override;
    std::optional<platform::FileHandler> handlerAt(const QString& path) const override;
    std::optional<platform::FileHandler> defaultHandler(const QString& mimeType) const override;
    std::vector<platform::FileHandler> handlers(const QString& mimeType) const override;
    void setDefaultHandler(const platform::FileHandler& handler, const QString& mimeType,
        std::function<void(std::optional<QString> error)> done) override;
    std::expected<void, QString> registerApplication(const QString& executable) override;
    void unregisterApplication(const QString& executable) override;
    bool removeHandlerRecords(const QString& mimeType) override;

    // Our entry's text for an executable; nothing when it cannot be named in an Exec line or
    // the program's entry has no "[Desktop Entry]" group.
    static std::optional<QByteArray> entryText(
        const QString& executable, const QByteArray& desktopEntry, const QString& mimeType);
    // A mimeapps.list without the lines of a MIME type (any case) in its default and added
    // associations; every other byte as it was. Nothing when no line goes.
    static std::optional<QByteArray> withoutHandlerRecords(const QByteArray& text, const QString& mimeType);
    // The failure's message of a command: what it wrote to its error output, else its status.
    static QString failureMessage(const QString& program, const platform::ProcessResult& result);

private:
    // The user's own mimeapps.list files, which the program may change.
    QStringList userMimeAppsLists() const;
    void runDatabaseCommand(const QString& program, const QString& folder);

    Setup setup_;
    platform::Processes& processes_;
};

} // namespace deze::native
