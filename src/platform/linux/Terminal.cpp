/*
 * Puts `env` before the command when the resolved terminal is qterminal: "-e", "/a b", "x" becomes
 * "-e", "/usr/bin/env", "/a b", "x".
 */
#include "platform/linux/Terminal.h"

#include <QFileInfo>

namespace deze::native {

QStringList Terminal::arguments(const QString& path, const QStringList& arguments)
{
    if (arguments.size() < 2 || arguments.front() != u"-e"
        || QFileInfo(QFileInfo(path).canonicalFilePath()).fileName() != u"qterminal")
        return arguments;
    QStringList handed = arguments;
    handed.insert(1, QStringLiteral("/usr/bin/env"));
    return handed;
}

} // namespace deze::native
