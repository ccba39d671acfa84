#pragma once

#include "platform/IconFiles.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace deze::sim {

// Icon files that tests name: the icon names of a bundle and the file each name stands for. An
// absolute path is the file when it exists, as on the real desktop. `iconFile` may be asked from
// a worker, as on the real desktop.
class SimIconFiles final : public platform::IconFiles {
public:
    void setBundleIconNames(const QString& bundlePath, QStringList names)
    {
        names_.insert(bundlePath, names);
    }
    void setIconFile(const QString& name, const QString& path)
    {
        const QMutexLocker lock(&mutex_);
        files_.insert(name, path);
    }
    // An icon installed while the program runs: the name stands for the file from now on.
    void installIconFile(const QString& name, const QString& path)
    {
        setIconFile(name, path);
        emit filesChanged({ name });
    }

    QStringList bundleIconNames(const QString& bundlePath) override { return names_.value(bundlePath); }
    std::optional<QString> iconFile(const QString& name, int) override
    {
        const QMutexLocker lock(&mutex_);
        return find(files_, name);
    }
    // The names as they stand now, so that a worker still out when the test ends finds them.
    Lookup lookup() override
    {
        const QMutexLocker lock(&mutex_);
        return [files = files_](const QString& name, int) { return find(files, name); };
    }

private:
    static std::optional<QString> find(const QHash<QString, QString>& files, const QString& name)
    {
        const QString trimmed = name.trimmed();
        if (QFileInfo(trimmed).isAbsolute())
            return QFileInfo(trimmed).isFile() ? std::optional<QString>(trimmed) : std::nullopt;
        if (const auto it = files.constFind(trimmed); it != files.cend())
            return *it;
        return std::nullopt;
    }

    mutable QMutex mutex_;
    QHash<QString, QStringList> names_;
    QHash<QString, QString> files_;
};

} // namespace deze::sim
