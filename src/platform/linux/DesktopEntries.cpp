#include "platform/linux/DesktopEntries.h"

#include "platform/OutsideFiles.h"
#include "platform/linux/LinuxLog.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPromise>
#include <QSet>
#include <QTextBoundaryFinder>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <system_error>
#include <thread>

#include <sys/stat.h>

namespace deze::native {

namespace {

// At most `length` code units of `text` from `start`, never half a surrogate pair.
qsizetype codePointsWithin(const QString& text, qsizetype start, qsizetype length)
{
    qsizetype end = std::min(start + length, text.size());
    if (end > start && end < text.size() && text.at(end - 1).isHighSurrogate())
        --end;
    return end - start;
}

// Read with stat itself: every lookup of an entry checks every folder, dozens of times before the
// bar shows, and a QFileInfo with its QDateTime in local time cost several times the system call.
DesktopEntries::Set::Stamp stampOf(const QByteArray& folder)
{
    struct stat info { };
    if (::stat(folder.constData(), &info) != 0)
        return std::nullopt;
    return std::pair { qint64(info.st_mtim.tv_sec), qint64(info.st_mtim.tv_nsec) };
}

// The folder and its subfolders, each with the time its list of files last changed.
void addStamps(const QString& folder, std::vector<std::pair<QByteArray, DesktopEntries::Set::Stamp>>& stamps)
{
    const auto add = [&stamps](const QString& path) {
        QByteArray name = QFile::encodeName(path);
        auto stamp = stampOf(name);
        stamps.emplace_back(std::move(name), stamp);
    };
    add(folder);
    QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        add(it.next());
}

} // namespace

std::optional<QByteArray> DesktopEntries::readEntryFile(const QString& path)
{
    // Entries come from anywhere (a drop, a folder others write to): read through the door, so a
    // pipe or a device under the name never blocks and an oversized file is refused unread.
    auto contents = platform::readOutsideFile(path, platform::OutsideFileKind::desktopEntry);
    if (!contents)
        return std::nullopt;
    return std::move(contents->bytes);
}

QString DesktopEntries::boundedName(const QString& name)
{
    if (name.size() <= maxNameClusterLength)
        return name;
    // The boundaries are found in a window the result can come from, so a huge name costs no
    // more than a long one.
    const QString text = name.left(codePointsWithin(name, 0, 4 * maxNameLength));
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    QString kept;
    bool cut = text.size() < name.size();
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = clusters.toNextBoundary();
        if (end < 0)
            end = text.size();
        const qsizetype length = end - start > maxNameClusterLength
            ? codePointsWithin(text, start, maxNameClusterLength)
            : end - start;
        if (kept.size() + length > maxNameLength) {
            cut = true;
            break;
        }
        kept.append(QStringView(text).mid(start, length));
        start = end;
    }
    if (cut) {
        while (!kept.isEmpty() && kept.back().isSpace())
            kept.chop(1);
        kept.append(QChar(u'\u2026'));
    }
    return kept;
}

std::optional<DesktopEntry> DesktopEntries::parse(
    const QString& path, const QString& id, const QStringList& nameLocales)
{
    const auto text = readEntryFile(path);
    if (!text)
        return std::nullopt;
    return parseText(*text, path, id, nameLocales);
}

std::optional<DesktopEntry> DesktopEntries::parseText(
    const QByteArray& text, const QString& path, const QString& id, const QStringList& nameLocales)
{
    DesktopEntry entry;
    entry.id = id;
    entry.path = path;
    bool inMain = false;
    QString action; // the id of the action group being read
    bool application = false;
    bool hidden = false;
    // The rank of the localised name taken so far; the plain Name ranks below every locale.
    qsizetype nameRank = nameLocales.size();
    QHash<QString, qsizetype> actionNameRanks;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype end = text.indexOf('\n', at);
        if (end < 0)
            end = text.size();
        const QString line = QString::fromUtf8(QByteArrayView(text).sliced(at, end - at)).trimmed();
        at = end + 1;
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            inMain = line == QStringLiteral("[Desktop Entry]");
            static const QString actionHeader = QStringLiteral("[Desktop Action ");
            action = line.startsWith(actionHeader) && line.endsWith(u']')
                ? line.mid(actionHeader.size(), line.size() - actionHeader.size() - 1)
                : QString();
            continue;
        }
        const auto eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (!action.isEmpty()) {
            if (key == QStringLiteral("Exec") && !entry.actionExecs.contains(action))
                entry.actionExecs.insert(action, value);
            else if (key == QStringLiteral("Name") && !actionNameRanks.contains(action)) {
                actionNameRanks.insert(action, nameLocales.size());
                entry.actionNames.insert(action, value);
            } else if (key.startsWith(QStringLiteral("Name[")) && key.endsWith(u']') && !value.isEmpty()) {
                const qsizetype rank = nameLocales.indexOf(key.mid(5, key.size() - 6));
                if (rank >= 0 && rank < actionNameRanks.value(action, nameLocales.size() + 1)) {
                    actionNameRanks.insert(action, rank);
                    entry.actionNames.insert(action, value);
                }
            }
            continue;
        }
        if (!inMain)
            continue;
        if (key == QStringLiteral("Type"))
            application = value == QStringLiteral("Application");
        else if (key == QStringLiteral("Name")) {
            if (nameRank == nameLocales.size())
                entry.name = value;
        } else if (key.startsWith(QStringLiteral("Name[")) && key.endsWith(u']')) {
            const qsizetype rank = nameLocales.indexOf(key.mid(5, key.size() - 6));
            if (rank >= 0 && rank < nameRank && !value.isEmpty()) {
                nameRank = rank;
                entry.name = value;
            }
        } else if (key == QStringLiteral("Icon"))
            entry.icon = value;
        else if (key == QStringLiteral("Exec"))
            entry.exec = value;
        else if (key == QStringLiteral("TryExec"))
            entry.tryExec = value;
        else if (key == QStringLiteral("StartupWMClass"))
            entry.startupWmClass = value;
        else if (key == QStringLiteral("Categories"))
            entry.categories = value.split(u';', Qt::SkipEmptyParts);
        else if (key == QStringLiteral("MimeType"))
            entry.mimeTypes = value.split(u';', Qt::SkipEmptyParts);
        else if (key == QStringLiteral("NoDisplay"))
            entry.noDisplay = value == QStringLiteral("true");
        else if (key == QStringLiteral("Hidden"))
            hidden = value == QStringLiteral("true");
        else if (key == QStringLiteral("Terminal"))
            entry.terminal = value == QStringLiteral("true");
        else if (key == QStringLiteral("Actions"))
            entry.actions = value.split(u';', Qt::SkipEmptyParts);
    }
    if (!application || hidden)
        return std::nullopt;
    entry.name = boundedName(entry.name);
    return entry;
}

std::shared_ptr<const DesktopEntries::Set> DesktopEntries::read(
    const QStringList& folders, const QStringList& nameLocales)
{
    auto set = std::make_shared<Set>();
    // Stamped before the walk: a change during it reads the folders again.
    for (const auto& folder : folders)
        addStamps(folder, set->stamps);
    QSet<QString> seen;
    for (const auto& folder : folders) {
        const QString base = QFileInfo(folder).absoluteFilePath() + u'/';
        // The suffix is checked by hand: a name filter is a regular expression to Qt, and its
        // compiler would stay in memory for this one test.
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.endsWith(QLatin1StringView(".desktop"), Qt::CaseInsensitive))
                continue;
            // The desktop-file id: the path below the folder with "/" turned into "-".
            QString id = QFileInfo(path).absoluteFilePath().mid(base.size());
            id.chop(8);
            id.replace(u'/', u'-');
            if (seen.contains(id))
                continue;
            seen.insert(id);
            if (auto entry = parse(path, id, nameLocales)) {
                set->byId.insert(entry->id, set->entries.size());
                set->entries.push_back(std::move(*entry));
            }
        }
    }
    return set;
}

bool DesktopEntries::changed(const Set& set)
{
    for (const auto& [folder, stamp] : set.stamps)
        if (stampOf(folder) != stamp)
            return true;
    return false;
}

namespace {

// The folders' read on a thread of its own, which nothing joins: a read stuck on a busy disk
// holds neither the end of the object nor the program's (Qt's pool is joined as it ends). What
// it reads by is its own; a result that comes back after the end goes nowhere.
QFuture<std::shared_ptr<const DesktopEntries::Set>> readOnAThreadOfItsOwn(
    const QStringList& folders, const QStringList& nameLocales)
{
    QPromise<std::shared_ptr<const DesktopEntries::Set>> promise;
    auto future = promise.future();
    promise.start();
    try {
        std::thread([promise = std::move(promise), folders, nameLocales]() mutable {
            promise.addResult(DesktopEntries::read(folders, nameLocales));
            promise.finish();
        }).detach();
    } catch (const std::system_error& error) {
        qCWarning(lcLinux).noquote() << "the desktop entries are read here, no thread for it:"
                                     << error.what();
        QPromise<std::shared_ptr<const DesktopEntries::Set>> here;
        future = here.future();
        here.start();
        here.addResult(DesktopEntries::read(folders, nameLocales));
        here.finish();
    }
    return future;
}

} // namespace

void DesktopEntries::readAside(std::function<void()> read, QThreadPool* pool)
{
    if (set_)
        return;
    // No entries and no stamps until the read is in: nothing looks changed meanwhile.
    set_ = std::make_shared<const Set>();
    readingFirst_ = true;
    pending_ = pool
        ? QtConcurrent::run(pool,
            [folders = folders_, locales = nameLocales_] { return DesktopEntries::read(folders, locales); })
        : readOnAThreadOfItsOwn(folders_, nameLocales_);
    firstRead_ = std::make_unique<QFutureWatcher<std::shared_ptr<const Set>>>();
    // Told even when a question took the entries first (`all` waits for them): a match made
    // before is made again either way.
    QObject::connect(
        firstRead_.get(), &QFutureWatcherBase::finished, firstRead_.get(), [this, read = std::move(read)] {
            if (readingFirst_)
                takePending();
            if (read)
                read();
        });
    firstRead_->setFuture(pending_);
}

bool DesktopEntries::waitForFirstRead()
{
    if (!readingFirst_)
        return false;
    takePending();
    return true;
}

void DesktopEntries::takePending()
{
    set_ = pending_.result();
    pending_ = {};
    readingFirst_ = false;
}

void DesktopEntries::refreshIfChanged()
{
    if (!set_) {
        set_ = read(folders_, nameLocales_);
        return;
    }
    if (pending_.isValid()) {
        if (!pending_.isFinished())
            return;
        takePending();
    }
    // A folder added inside a watched one changes the watched one's time, so the stamps of the
    // folders read before tell every change of the list of files.
    if (changed(*set_))
        pending_ = readOnAThreadOfItsOwn(folders_, nameLocales_);
}

void DesktopEntries::waitForRefresh()
{
    refreshIfChanged();
    if (pending_.isValid())
        takePending();
}

const DesktopEntry* DesktopEntries::byId(const QString& id)
{
    refreshIfChanged();
    if (const auto it = set_->byId.constFind(id); it != set_->byId.cend())
        return &set_->entries[*it];
    if (!pending_.isValid() || id.isEmpty() || id.contains(u'/'))
        return nullptr;
    if (pending_.isFinished()) {
        takePending();
        const auto it = set_->byId.constFind(id);
        return it == set_->byId.cend() ? nullptr : &set_->entries[*it];
    }
    return ownFile(id);
}

const DesktopEntry* DesktopEntries::ownFile(const QString& id)
{
    for (const auto& folder : folders_) {
        const QString path = folder + u'/' + id + QStringLiteral(".desktop");
        if (!QFileInfo::exists(path))
            continue;
        // The first folder's file decides, a hidden one too.
        lookedUp_ = parse(path, id, nameLocales_);
        return lookedUp_ ? &*lookedUp_ : nullptr;
    }
    return nullptr;
}

const std::vector<DesktopEntry>& DesktopEntries::all()
{
    // Every entry is asked for: the first read is waited for.
    waitForFirstRead();
    refreshIfChanged();
    return set_->entries;
}

const DesktopEntry* DesktopEntries::match(const QString& gtkApplicationId, const QString& wmClass,
    const QString& wmInstance, const QString& executable)
{
    refreshIfChanged();
    if (!gtkApplicationId.isEmpty())
        if (const auto* e = byId(gtkApplicationId))
            return e;
    const auto same = [](const QString& a, const QString& b) {
        return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
    };
    for (const auto& e : set_->entries)
        if (same(e.startupWmClass, wmClass) || (!wmInstance.isEmpty() && same(e.startupWmClass, wmInstance)))
            return &e;
    for (const auto& e : set_->entries)
        if (same(e.id, wmClass) || same(e.id, wmInstance))
            return &e;
    const QString exeName = QFileInfo(executable).fileName();
    for (const auto& e : set_->entries) {
        const auto command = commandLine(e.exec, {});
        if (!command.isEmpty() && !exeName.isEmpty() && QFileInfo(command.first()).fileName() == exeName)
            return &e;
    }
    // While the folders are read (the first time aside, or again after a change), an entry the
    // last read lacks is found by its own file under the window's class. Never by taking a read
    // that ends meanwhile: its entries would decide only by id, after the rules above were asked
    // of the entries before it.
    if (pending_.isValid())
        for (const QString& id : { wmClass, wmInstance, wmClass.toLower(), wmInstance.toLower() })
            if (!id.isEmpty() && !id.contains(u'/'))
                if (const auto* e = ownFile(id))
                    return e;
    return nullptr;
}

namespace {

// The Exec line's words with the field codes expanded; `tookArguments` tells whether a code for
// files or addresses was among them.
QStringList expandExec(const QString& exec, const QStringList& arguments, bool& tookArguments)
{
    tookArguments = false;
    QStringList result;
    for (const auto& part : QProcess::splitCommand(exec)) {
        if (part == QStringLiteral("%f") || part == QStringLiteral("%u")) {
            tookArguments = true;
            if (!arguments.isEmpty())
                result.append(arguments.first());
            continue;
        }
        if (part == QStringLiteral("%F") || part == QStringLiteral("%U")) {
            tookArguments = true;
            result.append(arguments);
            continue;
        }
        if (part.size() == 2 && part.startsWith(u'%') && part != QStringLiteral("%%"))
            continue; // %i, %c, %k and the deprecated codes
        QString cleaned = part;
        cleaned.replace(QStringLiteral("%%"), QStringLiteral("%"));
        result.append(cleaned);
    }
    return result;
}

} // namespace

QStringList DesktopEntries::commandLine(const QString& exec, const QStringList& arguments)
{
    bool tookArguments = false;
    return expandExec(exec, arguments, tookArguments);
}

QStringList DesktopEntries::launchCommand(const DesktopEntry& entry, const QStringList& arguments)
{
    bool tookArguments = false;
    QStringList command = expandExec(entry.exec, arguments, tookArguments);
    if (command.isEmpty())
        return {};
    if (!tookArguments)
        command.append(arguments);
    if (entry.terminal)
        command = QStringList { terminalProgram, QStringLiteral("-e") } + command;
    return command;
}

} // namespace deze::native
