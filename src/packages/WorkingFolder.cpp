/*
 * Makes a uniquely named folder under the user's private temporary root and ties its life to one
 * object: create() is the way in, a move hands the folder on, and the destructor deletes it.
 */
#include "packages/WorkingFolder.h"

#include "platform/PrivateFolder.h"

#include <QDir>
#include <QUuid>

namespace deze::packages {

using namespace Qt::Literals::StringLiterals;

std::expected<WorkingFolder, PackageFailure> WorkingFolder::create(
    const QString& temporaryFolder, QStringView purpose)
{
    const QString root = platform::privateTemporaryFolder(temporaryFolder);
    if (auto ok = platform::ensurePrivateFolder(root); !ok)
        return std::unexpected(PackageFailure::system(platform::message(ok.error())));
    const QString path
        = root + u"/deze-"_s + purpose + u'-' + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!platform::createPrivateFolder(path))
        return std::unexpected(PackageFailure::system(u"The working folder could not be created."_s));
    return WorkingFolder(path);
}

// The source is left with an empty path, which its destructor takes as nothing to remove, so the
// folder is not deleted under its new owner.
WorkingFolder::WorkingFolder(WorkingFolder&& other) noexcept : path_(std::exchange(other.path_, QString()))
{ }

WorkingFolder::~WorkingFolder()
{
    if (!path_.isEmpty())
        QDir(path_).removeRecursively();
}

} // namespace deze::packages
