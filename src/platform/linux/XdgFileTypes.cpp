/*
 * Manages which program opens a MIME type on a freedesktop desktop, using desktop entries, a MIME
 * package file and the `mimeapps.list` files. Lookups parse the entries anew on each call and turn
 * them into FileHandler values. Registering writes the type definition and then the entry, and
 * refreshes a database only for a file that changed; unregistering removes them again when they
 * belong to the given executable. The default is set by running xdg-mime, whereas old records are
 * cut out of the list files directly.
 */
#include "platform/linux/XdgFileTypes.h"

#include "platform/Processes.h"
#include "platform/linux/DesktopEntries.h"
#include "platform/linux/LinuxLog.h"
#include "platform/linux/MimeAppsDefaultHandlers.h"
#include "platform/linux/XdgLoginItems.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace deze::native {

using platform::FileHandler;

namespace {

const QString desktopSuffix = u".desktop"_s;

// Follows links, so two paths to the same file compare equal. A file that does not exist has no
// canonical path, and its cleaned path serves instead.
QString resolved(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

// "/x/applications/a.b.desktop" gives "a.b": only the final suffix goes, and setDefaultHandler()
// adds it back.
QString identifierOf(const QString& path)
{
    QString name = QFileInfo(path).fileName();
    if (name.endsWith(desktopSuffix))
        name.chop(desktopSuffix.size());
    return name;
}

FileHandler handlerOf(const DesktopEntry& entry)
{
    return FileHandler { entry.path, resolved(entry.path), entry.id,
        XdgLoginItems::programOfExec(entry.exec) };
}

std::optional<QByteArray> readSmallFile(const QString& path)
{
    QFile file(path);
    // The check for a regular file keeps folders and pipes out; opening a pipe could block. An
    // absent file gives nullopt, which differs from an empty one, so writeWhenDifferent() creates
    // a file even for empty text.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Writes the text unless the file holds it already; true when the file changed.
std::expected<bool, QString> writeWhenDifferent(const QString& path, const QByteArray& text)
{
    if (readSmallFile(path) == text)
        return false;
    if (!QDir().mkpath(QFileInfo(path).path()))
        return std::unexpected(u"The folder of "_s + path + u" could not be made."_s);
    // QSaveFile writes to a temporary file and replaces the target on commit(), so a failed write
    // leaves the old content in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return std::unexpected(path + u": "_s + file.errorString());
    return true;
}

// The XDG base directory rules tell programs to ignore relative paths: "data" yields the fallback,
// "/data/" yields "/data".
QString absoluteOr(const QString& value, const QString& fallback)
{
    return !value.isEmpty() && QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : fallback;
}

QString homeOf(const QProcessEnvironment& environment)
{
    return environment.value(u"HOME"_s, QDir::homePath());
}

} // namespace

QString XdgFileTypes::dataHomeOf(const QProcessEnvironment& environment)
{
    return absoluteOr(environment.value(u"XDG_DATA_HOME"_s), homeOf(environment) + u"/.local/share"_s);
}

QString XdgFileTypes::configHomeOf(const QProcessEnvironment& environment)
{
    return absoluteOr(environment.value(u"XDG_CONFIG_HOME"_s), homeOf(environment) + u"/.config"_s);
}

XdgFileTypes::XdgFileTypes(Setup setup, platform::Processes& processes)
    : setup_(std::move(setup)), processes_(processes)
{ }

// The file name is the bundle identifier, which makes that identifier the desktop ID that other
// programs and xdg-mime refer to.
QString XdgFileTypes::entryPath() const
{
    return setup_.dataHome + u"/applications/"_s + setup_.bundleIdentifier + desktopSuffix;
}

QString XdgFileTypes::packageTypePath() const
{
    return setup_.dataHome + u"/mime/packages/"_s + setup_.packageTypeFileName;
}

// Describes the entry as registration would name it, without reading it, so it works before
// anything is registered. The executable comes from a callback that may be unset; an empty result
// stays empty.
FileHandler XdgFileTypes::runningCopy() const
{
    const QString executable = setup_.executable ? setup_.executable() : QString();
    return FileHandler { entryPath(), resolved(entryPath()), setup_.bundleIdentifier,
        executable.isEmpty() ? executable : resolved(executable) };
}

std::optional<FileHandler> XdgFileTypes::handlerAt(const QString& path) const
{
    const auto entry = DesktopEntries::parse(path, identifierOf(path));
    if (!entry)
        return std::nullopt;
    return handlerOf(*entry);
}

std::optional<FileHandler> XdgFileTypes::defaultHandler(const QString& mimeType) const
{
    // Read afresh: the question is rare and the answer must show a change made a moment ago.
    DesktopEntries entries(setup_.applicationFolders);
    MimeAppsDefaultHandlers defaults(setup_.mimeAppsLists, entries);
    const auto id = defaults.defaultApplication(mimeType);
    if (!id)
        return std::nullopt;
    // A default can name an entry that is not installed; this counts as having no default.
    const DesktopEntry* entry = entries.byId(*id);
    if (!entry)
        return std::nullopt;
    return handlerOf(*entry);
}

// Results keep the order of the entries, with no preference for the default handler; the vector is
// empty when none lists the type.
std::vector<FileHandler> XdgFileTypes::handlers(const QString& mimeType) const
{
    DesktopEntries entries(setup_.applicationFolders);
    std::vector<FileHandler> found;
    for (const DesktopEntry& entry : entries.all())
        if (entry.mimeTypes.contains(mimeType, Qt::CaseInsensitive))
            found.push_back(handlerOf(entry));
    return found;
}

// The program's own error output comes first, except when it never started. Exit code 3 with no
// output from xdg-mime gives "xdg-mime failed with status 3.".
QString XdgFileTypes::failureMessage(const QString& program, const platform::ProcessResult& result)
{
    const QString written = QString::fromUtf8(result.standardError).trimmed();
    if (!written.isEmpty() && result.status != platform::ProcessResult::Status::FailedToStart)
        return written;
    switch (result.status) {
    case platform::ProcessResult::Status::FailedToStart:
        return program + u" could not be started."_s;
    case platform::ProcessResult::Status::TimedOut:
        return program + u" did not finish in time."_s;
    case platform::ProcessResult::Status::Crashed:
        return program + u" ended unexpectedly."_s;
    case platform::ProcessResult::Status::Exited:
        break;
    }
    return program + u" failed with status "_s + QString::number(result.exitCode) + u'.';
}

void XdgFileTypes::setDefaultHandler(const FileHandler& handler, const QString& mimeType,
    std::function<void(std::optional<QString> error)> done)
{
    // Static, so the callback below can use it without a capture after this method has returned.
    static const QString program = u"xdg-mime"_s;
    platform::ProcessRequest request;
    request.program = program;
    request.arguments = { u"default"_s, handler.identifier + desktopSuffix, mimeType };
    request.timeout = commandLimit;
    request.captureStandardError = true;
    // The callback does not capture this object; it needs only `done`, which gets nullopt on
    // success and a message otherwise.
    processes_.start(std::move(request), [done = std::move(done)](const platform::ProcessResult& result) {
        if (result.succeeded())
            done(std::nullopt);
        else
            done(failureMessage(program, result));
    });
}

// Waits for the command to end, unlike setDefaultHandler(). A failure is only logged, because the
// files are already in place and registration still counts as done.
void XdgFileTypes::runDatabaseCommand(const QString& program, const QString& folder)
{
    platform::ProcessRequest request;
    request.program = program;
    request.arguments = { folder };
    request.timeout = commandLimit;
    request.captureStandardError = true;
    const auto result = processes_.run(request);
    if (!result.succeeded())
        qCWarning(lcLinux).noquote() << failureMessage(program, result);
}

// Builds the entry from the template: its main group without the keys set here, then fresh Exec
// and MimeType lines. "%F" is where the launcher puts the chosen files. Gives nullopt when the
// executable cannot be written as an Exec program or the template yields no main group.
std::optional<QByteArray> XdgFileTypes::entryText(
    const QString& executable, const QByteArray& desktopEntry, const QString& mimeType)
{
    const auto program = XdgLoginItems::execProgram(executable);
    if (!program)
        return std::nullopt;
    // The keys this entry sets itself, and those only an autostart entry wants.
    static const QStringList ownKeys { u"Exec"_s, u"TryExec"_s, u"MimeType"_s, u"Hidden"_s,
        u"X-GNOME-Autostart-enabled"_s, XdgLoginItems::markerKey };
    // The template's own Exec and MimeType have to go first, as a key may appear only once in a
    // group.
    auto text = XdgLoginItems::mainGroupWithout(desktopEntry, ownKeys);
    if (!text)
        return std::nullopt;
    *text += u"Exec="_s + *program + u" %F\n"_s;
    *text += u"MimeType="_s + mimeType + u";\n"_s;
    return text->toUtf8();
}

std::expected<void, QString> XdgFileTypes::registerApplication(const QString& executable)
{
    // Built before anything is written, so an executable that cannot be named leaves the disk
    // untouched.
    const auto entry = entryText(executable, setup_.desktopEntry, setup_.packageType);
    if (!entry)
        return std::unexpected(u"The program's executable cannot be named in a desktop entry."_s);
    const auto typeWritten = writeWhenDifferent(packageTypePath(), setup_.packageTypeDefinition);
    // The type goes first because the entry refers to it. If the entry then fails, the type
    // definition stays on disk. Calling again with the same input finds both files equal, and
    // neither writes nor runs a command.
    if (!typeWritten)
        return std::unexpected(typeWritten.error());
    if (*typeWritten)
        runDatabaseCommand(u"update-mime-database"_s, setup_.dataHome + u"/mime"_s);
    const auto entryWritten = writeWhenDifferent(entryPath(), *entry);
    if (!entryWritten)
        return std::unexpected(entryWritten.error());
    if (*entryWritten)
        runDatabaseCommand(u"update-desktop-database"_s, setup_.dataHome + u"/applications"_s);
    return {};
}

void XdgFileTypes::unregisterApplication(const QString& executable)
{
    bool entryRemoved = false;
    if (const auto text = readSmallFile(entryPath())) {
        const QString program
            = XdgLoginItems::programOfExec(XdgLoginItems::readEntry(*text).value(u"Exec"_s));
        // Only an entry that starts this very executable is removed, compared with links followed.
        // An entry pointing to another copy stays, and an empty executable matches nothing.
        if (!executable.isEmpty() && resolved(program) == resolved(executable))
            entryRemoved = QFile::remove(entryPath());
    }
    // The type stays while an entry of another copy still opens it.
    bool typeRemoved = false;
    // Looks at the disk rather than at `entryRemoved`: the type also goes when the entry was
    // already absent, and stays when removing the entry failed.
    if (!QFileInfo::exists(entryPath()) && QFileInfo::exists(packageTypePath()))
        typeRemoved = QFile::remove(packageTypePath());
    if (typeRemoved)
        runDatabaseCommand(u"update-mime-database"_s, setup_.dataHome + u"/mime"_s);
    if (entryRemoved)
        runDatabaseCommand(u"update-desktop-database"_s, setup_.dataHome + u"/applications"_s);
}

QStringList XdgFileTypes::userMimeAppsLists() const
{
    // The current file, and the older place some tools still write.
    return { setup_.configHome + u"/mimeapps.list"_s, setup_.dataHome + u"/applications/mimeapps.list"_s };
}

// Drops every line whose key is the MIME type, ignoring case, in the default and added groups;
// other lines keep their exact bytes. For "text/a", the lines "[Default Applications]",
// "text/a=x.desktop" and "text/b=y.desktop" lose the second. Records under other groups, such as
// removed associations, stay. Gives nullopt when nothing matched, so the caller need not rewrite
// the file.
std::optional<QByteArray> XdgFileTypes::withoutHandlerRecords(const QByteArray& text, const QString& mimeType)
{
    const QByteArray wanted = mimeType.toUtf8().toLower();
    QByteArray kept;
    kept.reserve(text.size());
    bool inRecordGroup = false;
    bool removed = false;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype end = text.indexOf('\n', at);
        end = end < 0 ? text.size() : end + 1; // the line with its line break, when it has one
        const QByteArrayView line = QByteArrayView(text).sliced(at, end - at);
        // Advanced before the `continue` below, which would otherwise loop on the same line
        // forever.
        at = end;
        const QByteArray trimmed = line.trimmed().toByteArray();
        if (trimmed.startsWith('[')) {
            inRecordGroup = trimmed == "[Default Applications]" || trimmed == "[Added Associations]";
        } else if (inRecordGroup && !trimmed.startsWith('#')) {
            const qsizetype equals = trimmed.indexOf('=');
            // Requires a non-empty key: a line without "=" gives -1 and one starting with it gives
            // 0, and both are kept.
            if (equals > 0 && trimmed.left(equals).trimmed().toLower() == wanted) {
                removed = true;
                continue;
            }
        }
        kept += line;
    }
    if (!removed)
        return std::nullopt;
    return kept;
}

// Treats each list on its own: one that is missing, has no record or cannot be written does not
// stop the next. True means that at least one file was changed.
bool XdgFileTypes::removeHandlerRecords(const QString& mimeType)
{
    bool removedAny = false;
    for (const QString& path : userMimeAppsLists()) {
        const auto text = readSmallFile(path);
        if (!text)
            continue;
        const auto kept = withoutHandlerRecords(*text, mimeType);
        if (!kept)
            continue;
        // Written through a link to the file it names, so a linked list stays linked.
        QSaveFile file(resolved(path));
        // Leaving without a successful commit() discards the temporary file, so the user's list
        // keeps its former content.
        if (!file.open(QIODevice::WriteOnly) || file.write(*kept) != kept->size() || !file.commit()) {
            qCWarning(lcLinux).noquote() << "handler records not removed:" << path << file.errorString();
            continue;
        }
        removedAny = true;
    }
    return removedAny;
}

} // namespace deze::native
