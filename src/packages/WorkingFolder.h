#pragma once

#include "packages/PackageArchive.h"

#include <QString>
#include <QStringView>

#include <expected>

namespace deze::packages {

// A folder for one package operation, "deze-<purpose>-<UUID>" inside the user's private
// "<tmp>/deze-<uid>/" (0700), never the shared temporary folder itself. Removed with everything
// in it when the object goes; a failure to remove is ignored.
class WorkingFolder {
public:
    static std::expected<WorkingFolder, PackageFailure> create(
        const QString& temporaryFolder, QStringView purpose);

    WorkingFolder(WorkingFolder&& other) noexcept;
    WorkingFolder& operator=(WorkingFolder&&) = delete;
    WorkingFolder(const WorkingFolder&) = delete;
    ~WorkingFolder();

    const QString& path() const { return path_; }
    QString filePath(const QString& name) const { return path_ + u'/' + name; }

private:
    explicit WorkingFolder(QString path) : path_(std::move(path)) { }
    QString path_;
};

} // namespace deze::packages
