/*
 * Turns installed applications into the sorted candidates of the chooser, and tells by its text
 * whether a desktop entry describes an application. Paths are cleaned and compared with a trailing
 * slash, so a folder matches at a name's end and not in its middle.
 */
#include "packages/editor/ApplicationFolderScan.h"

#include "packages/editor/InstalledApplicationIndex.h"
#include "packages/editor/LocalizedOrder.h"
#include "platform/OutsideFiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze::packages {

bool isApplicationDesktopEntry(const QString& path)
{
    const auto contents = platform::readOutsideFile(path, platform::OutsideFileKind::desktopEntry);
    if (!contents)
        return false;
    bool inMainGroup = false;
    for (const QByteArray& raw : contents->bytes.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            // Another group's header ends the main group, so a Type line under "[Desktop Action
            // new]" does not count.
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup || !line.startsWith("Type"))
            continue;
        // The prefix test also lets through keys such as "TypeHint", so the whole name before "="
        // is compared; "Type = Application" with spaces passes.
        const qsizetype equals = line.indexOf('=');
        if (equals < 0 || line.left(equals).trimmed() != "Type")
            continue;
        // The first Type line decides; later ones are not read.
        return line.mid(equals + 1).trimmed() == "Application";
    }
    return false;
}

QString desktopFileId(const QString& path, const QStringList& applicationFolders)
{
    const QString clean = QDir::cleanPath(path);
    // The deepest folder holding it: a folder may lie inside another.
    QString within;
    for (const QString& folder : applicationFolders) {
        // Without the slash, "/opt/apps" would also claim "/opt/apps-old/tool.desktop".
        const QString base = QDir::cleanPath(folder) + u'/';
        if (clean.startsWith(base) && base.size() > within.size())
            within = base;
    }
    QString id = within.isEmpty() ? QFileInfo(clean).fileName() : clean.mid(within.size());
    // The suffix goes in whatever case it is written; 8 is its length.
    if (id.endsWith(u".desktop"_s, Qt::CaseInsensitive))
        id.chop(8);
    return id.replace(u'/', u'-');
}

QList<DezeEditorCandidate> applicationCandidates(const QList<IndexedApplication>& installed,
    const QStringList& applicationFolders, const QString& userFolder, bool systemOnly)
{
    const QString user = QDir::cleanPath(userFolder) + u'/';
    QList<DezeEditorCandidate> candidates;
    candidates.reserve(installed.size());
    for (const IndexedApplication& application : installed)
        if (!systemOnly || !QDir::cleanPath(application.path).startsWith(user))
            candidates.append(
                { application.path, application.name, desktopFileId(application.path, applicationFolders) });
    const LocalizedOrder order;
    // Stable, so applications with equal labels keep the order of the index.
    std::stable_sort(candidates.begin(), candidates.end(),
        [&order](const auto& a, const auto& b) { return order(a.label, b.label); });
    return candidates;
}

} // namespace deze::packages
