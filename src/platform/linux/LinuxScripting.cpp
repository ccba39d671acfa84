/*
 * Carries out a fixed set of AppleScript texts as actions on a Linux desktop. A script with no
 * target or the Finder's is matched by its text and becomes Trash work or a file manager window;
 * one for another application is resolved to a desktop entry, and an Exec line of that entry's
 * actions is started as a detached process. Folders and items to show go out as a D-Bus call
 * queued onto the thread of calls_, with xdg-open taking over when the reply is an error. Scripts
 * may run on a worker thread, so the role lookup holds rolesMutex_, while the other lookups use
 * values set at construction or passed in.
 */
#include "platform/linux/LinuxScripting.h"

#include "platform/Processes.h"
#include "platform/linux/DesktopEntries.h"
#include "platform/linux/LinuxLog.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace deze::native {

namespace {

platform::ScriptResult failed(const QString& why)
{
    return platform::ScriptResult { .succeeded = false, .output = {}, .error = why };
}

platform::ScriptResult done(QString output = {})
{
    return platform::ScriptResult { .succeeded = true, .output = std::move(output), .error = {} };
}

// finderScript compares the first three as whole texts, so a changed space or letter on the
// sending side ends in "not available". The last one stops at the opening quote because it is
// matched as a prefix; the path itself is taken from the script's values.
const QString finderTrashCount = u"tell application \"Finder\" to count items of trash"_s;
const QString finderEmptyTrash = u"tell application \"Finder\" to empty trash"_s;
const QString finderTrashInfo = u"tell application \"Finder\" to open information window of trash"_s;
const QString finderWindowAt = u"tell application \"Finder\" to make new Finder window to POSIX file \""_s;

} // namespace

// The order of the members matters: applicationFolders_ takes over the parameter and entries_ is
// built from the member, then defaultHandlers_ needs entries_ and roles_ needs both.
LinuxScripting::LinuxScripting(QString dataHome, QStringList applicationFolders,
    platform::Processes& processes, QStringList mimeAppsListFiles,
    std::chrono::milliseconds fileManagerTimeout)
    : trashRoot_(std::move(dataHome) + u"/Trash"_s),
      applicationFolders_(std::move(applicationFolders)),
      processes_(processes),
      entries_(applicationFolders_),
      defaultHandlers_(std::move(mimeAppsListFiles), entries_),
      roles_(entries_, defaultHandlers_),
      fileManagerTimeoutMs_(int(fileManagerTimeout.count()))
{ }

// Failure is logged here once for both kinds of script, so the two helpers only return their
// reason and need no logging of their own.
platform::ScriptResult LinuxScripting::run(const platform::Script& script)
{
    platform::ScriptResult result;
    if (script.target.isEmpty() || script.target == u"com.apple.finder"_s)
        result = finderScript(script.text, script.values);
    else
        result = applicationScript(script);
    if (!result.succeeded) {
        // The script itself only in a debug log: it means nothing to a user of this desktop.
        qCInfo(lcLinux, "Script for %s not available on this desktop: %s",
            qUtf8Printable(script.target.isEmpty() ? u"Finder"_s : script.target),
            qUtf8Printable(result.error));
        qCDebug(lcLinux, "the script: %s", qUtf8Printable(script.text.left(200)));
    }
    return result;
}

platform::ScriptResult LinuxScripting::finderScript(const QString& text, const QStringList& values)
{
    if (text == finderTrashCount) {
        // Without a readable mount table the count still succeeds: the empty table yields no
        // volume folders and only the home Trash is counted.
        QFile mounts(u"/proc/self/mountinfo"_s);
        const QByteArray table = mounts.open(QIODevice::ReadOnly) ? mounts.readAll() : QByteArray();
        return done(QString::number(allTrashItemCount(trashRoot_, table, ::getuid())));
    }
    if (text == finderEmptyTrash)
        return emptyTrash(trashRoot_) ? done() : failed(u"the Trash could not be emptied"_s);
    if (text == finderTrashInfo)
        return showFolder(trashFolder()) ? done() : failed(u"no file manager"_s);
    // The same window request can also come as a "tell application id" block, so its inner command
    // is compared instead of the whole text. For a text of another form the body is empty and this
    // test does not match.
    const QString body = tellBody(text);
    if (body == u"make new Finder window"_s)
        return showFolder(QDir::homePath()) ? done() : failed(u"no file manager"_s);
    // A folder in a new file manager window or tab: the folder travels as its own value.
    if (values.size() == 1
        && (text.startsWith(finderWindowAt) || text.contains(u"set target of front Finder window"_s))) {
        // Checked before asking, because showInFileManager reports success as soon as its call is
        // queued and a missing folder would otherwise count as shown.
        if (!QFileInfo(values.front()).isDir())
            return failed(u"no such folder"_s);
        return showFolder(values.front()) ? done() : failed(u"no file manager"_s);
    }
    return failed(u"not available"_s);
}

// Works in three steps: pick an Exec line from the body of the script, fall back to a new-window
// action while none is picked, then build the command and start it. An unknown command fails
// inside the first step and does not reach the fallback, so it cannot open an unrelated window.
platform::ScriptResult LinuxScripting::applicationScript(const platform::Script& script)
{
    const QString body = tellBody(script.text);
    const QString path = entryPath(script.target);
    // tellBody gives an empty body both for a text that is no block and for a block with no
    // command, and an empty body means "new window" below. This test keeps the two apart: the two
    // lines "tell application id ..." and "end tell" pass, any other text without that frame
    // fails.
    if (!script.text.startsWith(u"tell application id \""_s) || !script.text.endsWith(u"end tell"_s))
        return failed(u"this desktop runs no scripts"_s);
    if (path.isEmpty())
        return failed(u"no installed application plays its part"_s);
    QStringList arguments;
    QString exec;
    if (body.startsWith(u"make new document with properties {URL:"_s)) {
        if (script.values.size() != 1)
            return failed(u"not available"_s);
        // exec stays empty on purpose here: the address is kept as the argument and the loop over
        // the new-window names finds the action to open it with.
        arguments = script.values;
    } else if (body == u"make new document"_s || body == u"make new document\nactivate"_s) {
        // A browser's or an editor's new document: its own action where the entry has one.
        exec = newWindowExec(path, u"new-document"_s);
    } else if (body != u"make new window"_s && !body.isEmpty()) {
        // A new-window launcher's command: a class its entry makes, or one of its actions by name.
        const auto entry = DesktopEntries::parse(path, QFileInfo(path).completeBaseName(), entryLocales());
        if (!entry)
            return failed(u"this desktop cannot run that script"_s);
        for (QString action : entry->actions) {
            // Trimmed before use, since the trimmed id is the key for both actionNames and
            // actionExecs.
            action = action.trimmed();
            const QString made = madeClass(action);
            // An action "new-private-window" has the class "private window", so the body "make new
            // private window" picks it whatever its case. The other way in, by the action's name,
            // has to match exactly. The first action that fits ends the search, even if it has no
            // Exec line, and then the script fails below.
            const bool makes = !made.isEmpty() && body.compare(u"make new "_s + made, Qt::CaseInsensitive) == 0;
            if (makes || entry->actionNames.value(action).trimmed() == body) {
                exec = entry->actionExecs.value(action);
                break;
            }
        }
        if (exec.isEmpty())
            return failed(u"this desktop cannot run that script"_s);
    }
    // An empty one is a menu item's new window asked for without the accessibility the menu
    // needs: the entry's new-window action is the way to ask here, under the names entries use.
    for (const QString& action : { u"new-window"_s, u"NewWindow"_s, u"window"_s })
        if (exec.isEmpty())
            exec = newWindowExec(path, action);
    if (exec.isEmpty())
        return failed(u"its desktop entry offers no new-window action"_s);
    QStringList command = DesktopEntries::commandLine(exec, arguments);
    if (command.isEmpty())
        return failed(u"its new-window action names no program"_s);
    // An address for an entry whose action takes no file or address goes last.
    if (!arguments.isEmpty() && !exec.contains(u"%u"_s, Qt::CaseInsensitive)
        && !exec.contains(u"%f"_s, Qt::CaseInsensitive))
        command += arguments;
    const QString program = command.takeFirst();
    return processes_.startDetached(program, command) ? done() : failed(u"the application did not start"_s);
}

bool LinuxScripting::showSearchResults(const QString& query)
{
    Q_UNUSED(query);
    return false;
}

bool LinuxScripting::revealItem(const QString& path)
{
    // The item itself goes to the file manager, but the xdg-open fallback gets its parent: for
    // /home/a/b.txt it opens /home/a, since xdg-open on the file would launch the application for
    // it.
    return showInFileManager(u"ShowItems"_s, { path }, { QFileInfo(path).path() });
}

bool LinuxScripting::sendDockNotification(const QString& name)
{
    Q_UNUSED(name);
    return false;
}

std::optional<platform::ApplicationDictionary> LinuxScripting::applicationDictionary(const QString& bundlePath)
{
    const QFileInfo info(bundlePath);
    // Only the last suffix is cut, so org.example.App.desktop gives the id org.example.App. A file
    // named just ".desktop" leaves an empty id and is turned down.
    const QString id = info.completeBaseName();
    if (info.suffix() != u"desktop"_s || id.isEmpty())
        return std::nullopt;
    const auto entry = DesktopEntries::parse(bundlePath, id, entryLocales());
    if (!entry)
        return std::nullopt;
    return platform::ApplicationDictionary {
        .bundleIdentifier = id, .name = entry->name.isEmpty() ? id : entry->name, .text = dictionaryText(*entry)
    };
}

QString LinuxScripting::madeClass(const QString& actionId)
{
    // The four characters are the prefix "new-" itself; an id that ends there names no class.
    if (!actionId.startsWith(u"new-"_s) || actionId.size() == 4)
        return {};
    return actionId.mid(4).replace(u'-', u' ');
}

namespace {

QString escapedAttribute(QString text)
{
    // The ampersand has to go first. Replaced later, it would also hit the entities just written
    // and turn "<" into "&amp;lt;".
    return text.replace(u'&', u"&amp;"_s)
        .replace(u'<', u"&lt;"_s)
        .replace(u'>', u"&gt;"_s)
        .replace(u'"', u"&quot;"_s)
        .replace(u'\'', u"&apos;"_s);
}

} // namespace

// Lists what applicationScript can match, with the same trimming and the same madeClass. An action
// "new-private-window" named "New Private Window" gives a command of that name and the class
// "private window". With nothing to run the text is empty, not an empty dictionary element.
QString LinuxScripting::dictionaryText(const DesktopEntry& entry)
{
    QStringList classes;
    QStringList commands;
    for (const QString& listed : entry.actions) {
        const QString action = listed.trimmed();
        if (!entry.actionExecs.contains(action))
            continue; // offered without a group of its own: nothing to run
        if (const QString made = madeClass(action); !made.isEmpty())
            classes.append(u"  <class name=\""_s + escapedAttribute(made) + u"\"/>"_s);
        const QString name = entry.actionNames.value(action).trimmed();
        if (!name.isEmpty())
            commands.append(u"  <command name=\""_s + escapedAttribute(name) + u"\"/>"_s);
    }
    if (classes.isEmpty() && commands.isEmpty())
        return {};
    // "make" is offered only together with a class it can make, and it goes before the commands
    // taken from action names.
    if (!classes.isEmpty())
        commands.prepend(u"  <command name=\"make\"/>"_s);
    return u"<dictionary>\n"_s + (commands + classes).join(u'\n') + u"\n</dictionary>\n"_s;
}

QStringList LinuxScripting::entryLocales()
{
    QStringList locales;
    // Each language is followed at once by its bare form, and repeats are dropped: de-AT and en-US
    // give de_AT, de, en_US, en. For a name with a script, zh-Hans-CN, the forms are zh_Hans_CN
    // and zh.
    for (QString language : QLocale().uiLanguages()) {
        language.replace(u'-', u'_');
        for (const QString& candidate : { language, language.section(u'_', 0, 0) })
            if (!candidate.isEmpty() && !locales.contains(candidate))
                locales.append(candidate);
    }
    return locales;
}

QString LinuxScripting::tellBody(const QString& text)
{
    QStringList lines = text.split(u'\n');
    // Three lines are the least that hold a command between the frame. The last line must be
    // exactly "end tell", so a text that ends with a line feed is not taken as a block.
    if (lines.size() < 3 || !lines.front().startsWith(u"tell application id \""_s)
        || lines.back() != u"end tell"_s)
        return {};
    lines.removeFirst();
    lines.removeLast();
    // Lines after the first keep their indentation, so the caller's comparison with "make new
    // document" and "activate" expects the second one flush left.
    if (lines.front().startsWith(u"    "_s))
        lines.front().remove(0, 4);
    return lines.join(u'\n');
}

QString LinuxScripting::newWindowExec(const QString& desktopFilePath, const QString& action)
{
    // Parsed without locales, as only the Exec line is read and no translated name. An entry that
    // cannot be parsed and one without this action both give an empty string, which lets the
    // caller try the next name.
    const auto entry = DesktopEntries::parse(desktopFilePath, QFileInfo(desktopFilePath).completeBaseName());
    return entry ? entry->actionExecs.value(action) : QString();
}

namespace {

int entriesIn(const QString& folder)
{
    // Hidden counts names with a leading dot; System adds links whose target is gone and special
    // files, which Qt leaves out by default. A folder that does not exist counts as 0.
    return static_cast<int>(
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size());
}

// The mount table writes a space, a tab, a line feed and a backslash as octal escapes.
QString unescapedMountPoint(const QByteArray& field)
{
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        // The bound makes sure that three characters follow the backslash. "My\040Disk" has octal
        // 040, which is 32, and becomes "My Disk"; three characters that are no octal number are
        // kept as they stand.
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(char(code));
                // Together with the loop's own step this passes the backslash and its three
                // digits.
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    // Decoded only once all bytes are together, because a character of several UTF-8 bytes cannot
    // be converted byte by byte.
    return QString::fromUtf8(out);
}

bool isRemoteOrFuse(const QByteArray& type)
{
    static const QList<QByteArray> remote { "nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "ceph",
        "glusterfs", "9p", "davfs", "sshfs", "lustre", "gfs2", "ocfs2" };
    // The prefix takes in fuseblk and names such as fuse.sshfs; the other types have to match a
    // whole name in the list.
    return type.startsWith("fuse") || remote.contains(type);
}

} // namespace

int LinuxScripting::trashItemCount(const QString& trashRoot)
{
    return entriesIn(trashRoot + u"/files"_s);
}

QStringList LinuxScripting::volumeTrashFolders(const QByteArray& mountTable, uint uid)
{
    QStringList folders;
    for (const QByteArray& line : mountTable.split('\n')) {
        // id parent major:minor root mount-point options [optional fields] - type source options
        const QList<QByteArray> fields = line.split(' ');
        // The number of optional fields varies, so the type is found from the lone dash and not by
        // a fixed position. In "36 35 98:0 / /mnt/disk rw shared:1 - ext4 /dev/sdb1 rw" the dash
        // is field 7, the type field 8 and the mount point field 4. The empty piece after the last
        // line feed has too few fields and is skipped.
        const qsizetype dash = fields.indexOf("-");
        if (fields.size() < 5 || dash < 0 || dash + 1 >= fields.size())
            continue;
        // This has to come before the lstat and isDir calls below, since touching a path on a
        // mount whose server is gone can block.
        if (isRemoteOrFuse(fields[dash + 1]))
            continue;
        const QString top = unescapedMountPoint(fields[4]);
        const QString shared = top + u"/.Trash"_s;
        // Shared by every user: only a sticky folder that is no link is trusted.
        struct stat st { };
        // lstat and not stat, so that a link is seen as a link and fails the folder test. The
        // user's folder inside is added unchecked here; allTrashItemCount tests whether it exists.
        if (::lstat(QFile::encodeName(shared).constData(), &st) == 0 && S_ISDIR(st.st_mode)
            && (st.st_mode & S_ISVTX))
            folders.append(shared + u'/' + QString::number(uid) + u"/files"_s);
        const QString own = top + u"/.Trash-"_s + QString::number(uid) + u"/files"_s;
        if (QFileInfo(own).isDir())
            folders.append(own);
    }
    // A mount point with several mounts on top of each other has several lines in the table, and
    // its items would be counted once for each.
    folders.removeDuplicates();
    return folders;
}

int LinuxScripting::allTrashItemCount(const QString& trashRoot, const QByteArray& mountTable, uint uid)
{
    int count = trashItemCount(trashRoot);
    for (const QString& folder : volumeTrashFolders(mountTable, uid))
        if (QFileInfo(folder).isDir() && !QFileInfo(folder).isSymLink())
            count += entriesIn(folder);
    return count;
}

// Goes on after a failure and removes what it can: &= evaluates its right side even when ok is
// already false. Folders that do not exist have nothing to list, so a Trash not yet made counts as
// emptied.
bool LinuxScripting::emptyTrash(const QString& trashRoot)
{
    bool ok = true;
    QDir files(trashRoot + u"/files"_s);
    for (const auto& info :
        files.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // A link is removed itself, never followed.
        if (info.isDir() && !info.isSymLink())
            ok &= QDir(info.filePath()).removeRecursively();
        else
            ok &= QFile::remove(info.filePath());
    }
    QDir info(trashRoot + u"/info"_s);
    for (const auto& name : info.entryList({ u"*.trashinfo"_s }, QDir::Files | QDir::Hidden))
        ok &= info.remove(name);
    // The result is left out of ok because this file is optional, and removing one that is not
    // there reports false.
    QFile::remove(trashRoot + u"/directorysizes"_s);
    return ok;
}

// Returns true once the D-Bus call is handed over, before there is an answer; a later error can
// only start the fallback, not change the result. Only without a session bus does the result say
// whether xdg-open started, and then one started folder is enough.
bool LinuxScripting::showInFileManager(
    const QString& method, const QStringList& paths, const QStringList& folders)
{
    // The folders are captured by value, because a copy of this lambda runs again from the reply,
    // long after the caller's list may be gone.
    auto openEach = [this, folders] {
        bool any = false;
        for (const QString& folder : folders)
            if (processes_.startDetached(u"xdg-open"_s, { folder }))
                any = true;
            else
                qCWarning(lcLinux, "no file manager could show %s", qUtf8Printable(folder));
        return any;
    };
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return openEach();
    QStringList uris;
    for (const QString& path : paths)
        uris << QUrl::fromLocalFile(path).toString();
    auto call = QDBusMessage::createMethodCall(u"org.freedesktop.FileManager1"_s,
        u"/org/freedesktop/FileManager1"_s, u"org.freedesktop.FileManager1"_s, method);
    // The methods of this interface take the URIs and a startup id, so the second argument is sent
    // although there is none to give.
    call << uris << QString();
    // Scripts may run on a worker thread: the call is watched from the main thread's loop.
    QMetaObject::invokeMethod(&calls_, [this, bus, call, folders, openEach]() mutable {
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, fileManagerTimeoutMs_), &calls_);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &calls_, [watcher, folders, openEach] {
            // Deleted later and not here, since the watcher is still sending this signal and its
            // error is read below.
            watcher->deleteLater();
            if (!watcher->isError())
                return;
            // No such service is the ordinary case on a desktop whose file manager lacks the
            // interface, so it falls back without a log line. A timeout is an error too and takes
            // the same way.
            if (watcher->error().type() != QDBusError::ServiceUnknown)
                qCInfo(lcLinux, "the file manager did not show %s: %s", qUtf8Printable(folders.join(u", "_s)),
                    qUtf8Printable(watcher->error().message()));
            openEach();
        });
    });
    return true;
}

bool LinuxScripting::showFolder(const QString& folder)
{
    return showInFileManager(u"ShowFolders"_s, { folder }, { folder });
}

bool LinuxScripting::showFolders(const QStringList& folders)
{
    // With a bus, showInFileManager would return true for an empty list although nothing is shown.
    if (folders.isEmpty())
        return false;
    // One call with every folder: a file manager shows them together (tabs or windows, its choice).
    return showInFileManager(u"ShowFolders"_s, folders, folders);
}

QString LinuxScripting::entryPath(const QString& id)
{
    // A slash would let the id lead to a file outside the application folders.
    if (id.isEmpty() || id.contains(u'/'))
        return {};
    // The first folder that has the entry wins, so the order given at construction decides between
    // entries with the same id. Only when no file has that name is the id taken as a role.
    for (const auto& folder : applicationFolders_) {
        const QString path = folder + u'/' + id + u".desktop"_s;
        if (QFileInfo::exists(path))
            return path;
    }
    const std::lock_guard lock(rolesMutex_);
    if (const auto role = roles_.desktopId(id))
        if (const auto* entry = entries_.byId(*role))
            return entry->path;
    return {};
}

} // namespace deze::native
