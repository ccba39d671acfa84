#include "platform/linux/DesktopEntries.h"

#include "platform/OutsideFiles.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

namespace deze::native {

std::optional<DesktopEntry> DesktopEntries::parse(
    const QString& path, const QString& id, const QStringList& nameLocales)
{
    // Entries come from anywhere (a drop, a folder others write to): read through the door.
    auto contents = platform::readOutsideFile(path, platform::OutsideFileKind::desktopEntry);
    if (!contents)
        return std::nullopt;
    QBuffer file(&contents->bytes);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    DesktopEntry entry;
    entry.id = id;
    entry.path = path;
    bool inMain = false;
    bool application = false;
    bool hidden = false;
    // The rank of the localised name taken so far; the plain Name ranks below every locale.
    qsizetype nameRank = nameLocales.size();
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            inMain = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        if (!inMain)
            continue;
        const auto eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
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
    }
    if (!application || hidden)
        return std::nullopt;
    return entry;
}

void DesktopEntries::refreshIfChanged()
{
    std::vector<QDateTime> stamps;
    for (const auto& folder : folders_)
        stamps.push_back(QFileInfo(folder).lastModified());
    if (loaded_ && stamps == stamps_)
        return;
    loaded_ = true;
    stamps_ = stamps;
    entries_.clear();
    QSet<QString> seen;
    for (const auto& folder : folders_) {
        const QString base = QFileInfo(folder).absoluteFilePath() + u'/';
        QDirIterator it(folder, { QStringLiteral("*.desktop") }, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The desktop-file id: the path below the folder with "/" turned into "-".
            QString id = QFileInfo(path).absoluteFilePath().mid(base.size());
            id.chop(8);
            id.replace(u'/', u'-');
            if (seen.contains(id))
                continue;
            seen.insert(id);
            if (auto entry = parse(path, id, nameLocales_))
                entries_.push_back(std::move(*entry));
        }
    }
}

const DesktopEntry* DesktopEntries::byId(const QString& id)
{
    refreshIfChanged();
    for (const auto& e : entries_)
        if (e.id == id)
            return &e;
    return nullptr;
}

const std::vector<DesktopEntry>& DesktopEntries::all()
{
    refreshIfChanged();
    return entries_;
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
    for (const auto& e : entries_)
        if (same(e.startupWmClass, wmClass) || (!wmInstance.isEmpty() && same(e.startupWmClass, wmInstance)))
            return &e;
    for (const auto& e : entries_)
        if (same(e.id, wmClass) || same(e.id, wmInstance))
            return &e;
    const QString exeName = QFileInfo(executable).fileName();
    for (const auto& e : entries_) {
        const auto command = commandLine(e.exec, {});
        if (!command.isEmpty() && !exeName.isEmpty() && QFileInfo(command.first()).fileName() == exeName)
            return &e;
    }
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
