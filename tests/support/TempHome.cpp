/*
 * Redirects the environment of the whole process into a temporary folder tree and later puts it
 * back. The constructor records the old values before it overwrites any of them, and the
 * destructor replays that record, so homes that overlap must end in the reverse order of their
 * creation.
 */
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace deze::test {

namespace {
// A variable the constructor sets must also be named here, because the destructor restores just
// the names saved from this list.
const char* const variables[] = { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
    "XDG_STATE_HOME", "XDG_DATA_DIRS", "TMPDIR" };
}

TempHome::TempHome()
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary home");
    // An unset variable is saved as nullopt and an empty one as an empty value, so the destructor
    // can tell unsetting from restoring.
    for (const char* name : variables)
        saved_[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    const QString home = dir_.path();
    for (const char* sub : { "/.config", "/.local/share", "/.cache", "/.local/state", "/tmp", "/share" })
        QDir().mkpath(home + QString::fromLatin1(sub));
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toUtf8());
    qputenv("XDG_STATE_HOME", (home + QStringLiteral("/.local/state")).toUtf8());
    qputenv("XDG_DATA_DIRS", (home + QStringLiteral("/share")).toUtf8());
    qputenv("TMPDIR", (home + QStringLiteral("/tmp")).toUtf8());
}

TempHome::~TempHome()
{
    for (const auto& [name, value] : saved_) {
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }
}

QString TempHome::writeFile(const QString& relativePath, const QByteArray& contents) const
{
    const QString full = path() + u'/' + relativePath;
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        throw std::runtime_error("cannot write a test file");
    return full;
}

} // namespace deze::test
