#include "packages/WorkingFolder.h"

#include "platform/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <sys/stat.h>
#include <unistd.h>

namespace deze::packages {

using namespace Qt::Literals::StringLiterals;

std::expected<WorkingFolder, PackageFailure> WorkingFolder::create(
    const QString& temporaryFolder, QStringView purpose)
{
    const QString root = temporaryFolder + u"/deze-"_s + QString::number(::getuid());
    if (auto ok = platform::ensurePrivateFolder(root); !ok)
        return std::unexpected(PackageFailure::system(platform::message(ok.error())));
    const QString path
        = root + u"/deze-"_s + purpose + u'-' + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (::mkdir(QFile::encodeName(path).constData(), S_IRWXU) != 0)
        return std::unexpected(PackageFailure::system(u"The working folder could not be created."_s));
    return WorkingFolder(path);
}

WorkingFolder::WorkingFolder(WorkingFolder&& other) noexcept : path_(std::exchange(other.path_, QString()))
{ }

WorkingFolder::~WorkingFolder()
{
    if (!path_.isEmpty())
        QDir(path_).removeRecursively();
}

} // namespace deze::packages
