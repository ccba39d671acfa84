/*
 * Collects icon file candidates into the caller's list. The caller keeps the set and the list
 * across calls, which is what removes duplicates between them.
 */
#include "appearance/BundleIconFiles.h"

#include "platform/IconFiles.h"

#include <QDir>

namespace deze::appearance {

void bundleIconFileURL(platform::IconFiles& files, const QString& iconName, int pixelSize,
    QSet<QString>& seenPaths, QStringList& candidates)
{
    const QString name = iconName.trimmed();
    if (name.isEmpty())
        return;
    appendUniqueIconURL(files.iconFile(name, pixelSize), seenPaths, candidates);
}

void appendUniqueIconURL(
    const std::optional<QString>& path, QSet<QString>& seenPaths, QStringList& candidates)
{
    if (!path || path->isEmpty())
        return;
    // The cleaned path serves only for comparison: "/a/./b.png" and "/a/b.png" count as one, and
    // the first spelling is kept. Symbolic links are not resolved.
    const QString standardized = QDir::cleanPath(*path);
    if (seenPaths.contains(standardized))
        return;
    seenPaths.insert(standardized);
    candidates.append(*path);
}

} // namespace deze::appearance
