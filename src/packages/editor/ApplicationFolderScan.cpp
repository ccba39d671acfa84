#include "packages/editor/ApplicationFolderScan.h"

#include "packages/editor/LocalizedOrder.h"
#include "platform/OutsideFiles.h"
#include "platform/Paths.h"
#include "platform/Workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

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
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup || !line.startsWith("Type"))
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals < 0 || line.left(equals).trimmed() != "Type")
            continue;
        return line.mid(equals + 1).trimmed() == "Application";
    }
    return false;
}

QList<DezeEditorCandidate> scanApplicationFolders(
    const platform::Paths& paths, platform::Workspace& workspace, bool systemOnly)
{
    // The system's folders first, then the user's own.
    const QString user = QDir::cleanPath(paths.userApplications());
    QStringList folders;
    for (const QString& folder : paths.applicationFolders())
        if (QDir::cleanPath(folder) != user)
            folders.append(folder);
    if (!systemOnly)
        folders.append(user);

    QMap<QString, DezeEditorCandidate> byPath;
    for (const QString& folder : folders) {
        const QFileInfoList items = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& item : items) {
            if (item.suffix().compare(u"desktop"_s, Qt::CaseInsensitive) != 0)
                continue;
            const QString path = item.absoluteFilePath();
            if (!isApplicationDesktopEntry(path))
                continue;
            byPath.insert(path, DezeEditorCandidate { path, workspace.applicationNameAt(path) });
        }
    }

    QList<DezeEditorCandidate> candidates = byPath.values();
    std::stable_sort(candidates.begin(), candidates.end(),
        [](const auto& a, const auto& b) { return localizedStandardCompare(a.label, b.label) < 0; });
    return candidates;
}

} // namespace deze::packages
