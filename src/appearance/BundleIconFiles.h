#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace deze::platform {
class IconFiles;
}

namespace deze::appearance {

// The icon file an application's bundle names, as the application-icon loader collects them:
// each candidate once (by its standardized path), in the bundle's order.
//
// `iconName` is trimmed of white space and line ends; an empty one adds nothing. On Linux the
// name is a desktop entry's Icon=: an absolute path stands for itself, a bare name is looked up
// through the icon theme at `pixelSize`; a dot in the name is part of it ("mini.xterm") unless
// an image extension follows it.
void bundleIconFileURL(platform::IconFiles& files, const QString& iconName, int pixelSize,
    QSet<QString>& seenPaths, QStringList& candidates);
// Adds the file to the candidates unless its standardized path was seen already (and notes it).
void appendUniqueIconURL(
    const std::optional<QString>& path, QSet<QString>& seenPaths, QStringList& candidates);

} // namespace deze::appearance
