#include "platform/linux/FileDefaults.h"

#include "platform/PropertyList.h"
#include "platform/linux/LinuxLog.h"
#include "platform/linux/PathWatch.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace deze::native {

using platform::DefaultsError;

namespace {

bool isAsciiAlphanumeric(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

// The whole file or nothing: the bytes go to a sibling that mkstemp creates readable by this user
// alone (so no other user ever reads a byte of it), reach the disk, then replace the file.
std::expected<void, QString> writeWholeFile(const QString& path, const QByteArray& bytes)
{
    QByteArray temporary = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return std::unexpected(QString::fromLocal8Bit(std::strerror(errno)));
    auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temporary.constData());
        return std::unexpected(QString::fromLocal8Bit(std::strerror(error)));
    };
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(n < 0 ? errno : EIO);
        written += n;
    }
    if (::fdatasync(fd) != 0)
        return fail(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return std::unexpected(QString::fromLocal8Bit(std::strerror(error)));
    }
    if (std::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return std::unexpected(QString::fromLocal8Bit(std::strerror(error)));
    }
    return {};
}

// Which file is there: a write of ours or anyone's changes it.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    qint64 modified = 0; // nanoseconds
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

FileIdentity identityOf(const QString& path)
{
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return { status.st_dev, status.st_ino, status.st_size,
        qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec };
}

QString timeStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

// `path` + `infix` + a time stamp, numbered where that name is taken.
QString freeSiblingName(const QString& path, const QString& infix)
{
    const QString stem = path + infix + timeStamp();
    QString name = stem;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = stem + u'-' + QString::number(n);
    return name;
}

} // namespace

class FileDefaults::Domain final : public platform::DefaultsDomain {
public:
    Domain(QString name, QString path, std::vector<platform::DefaultsLoadIssue>& issues)
        : name_(std::move(name)), path_(std::move(path))
    {
        load(issues);
        if (path_.isEmpty())
            return;
        QObject::connect(&watch_, &PathWatch::changed, this, [this] { readOutsideChange(Moment::Heard); });
        watch_.watch({ path_ });
    }

    QString name() const override { return name_; }

    std::optional<QVariant> value(const QString& key) const override
    {
        auto it = values_.constFind(key);
        if (it == values_.constEnd())
            return std::nullopt;
        return *it;
    }

    std::expected<void, DefaultsError> setValue(const QString& key, const QVariant& value) override
    {
        QVariant normalized = platform::normalizedPropertyListValue(value);
        if (!normalized.isValid())
            return std::unexpected(DefaultsError::NotAPropertyListValue);
        auto it = values_.find(key);
        if (it != values_.end() && *it == normalized && it->typeId() == normalized.typeId())
            return {};
        values_.insert(key, normalized);
        dirty_ = true;
        return {};
    }

    void remove(const QString& key) override
    {
        if (values_.remove(key) > 0)
            dirty_ = true;
    }

    QVariantMap dictionary() const override { return values_; }
    bool startedEmpty() const override { return startedEmpty_; }

    std::expected<void, DefaultsError> replaceDictionary(const QVariantMap& values) override
    {
        QVariant normalized = platform::normalizedPropertyListValue(values);
        if (!normalized.isValid())
            return std::unexpected(DefaultsError::NotAPropertyListValue);
        values_ = normalized.toMap();
        dirty_ = true;
        return {};
    }

    std::expected<void, DefaultsError> synchronize() override
    {
        if (!dirty_)
            return {};
        if (protected_)
            return std::unexpected(DefaultsError::FileProtected);
        if (path_.isEmpty())
            return std::unexpected(DefaultsError::WriteFailed);
        // What was changed outside and not heard yet is read in first, so this write keeps it.
        readOutsideChange(Moment::BeforeWrite);
        if (!dirty_)
            return {};
        auto bytes = platform::PropertyList::serialize(values_, platform::PropertyList::Format::Xml);
        if (!bytes)
            return std::unexpected(DefaultsError::NotAPropertyListValue);
        const auto target = writtenFile();
        if (!target) {
            qCWarning(lcLinux).noquote() << "preferences" << path_ << "not written:" << target.error();
            return std::unexpected(DefaultsError::WriteFailed);
        }
        const QString folder = QFileInfo(*target).absolutePath();
        if (!QDir().mkpath(folder)) {
            qCWarning(lcLinux) << "cannot create" << folder;
            return std::unexpected(DefaultsError::WriteFailed);
        }
        if (auto written = writeWholeFile(*target, *bytes); !written) {
            qCWarning(lcLinux) << "cannot write" << *target << written.error();
            return std::unexpected(DefaultsError::WriteFailed);
        }
        stored_ = values_;
        identity_ = identityOf(path_);
        dirty_ = false;
        return {};
    }

    std::expected<void, DefaultsError> removePersistentDomain() override
    {
        values_.clear();
        stored_.clear();
        dirty_ = false;
        if (protected_)
            return std::unexpected(DefaultsError::FileProtected);
        if (!path_.isEmpty() && QFileInfo::exists(path_) && !QFile::remove(path_))
            return std::unexpected(DefaultsError::WriteFailed);
        identity_ = identityOf(path_);
        return {};
    }

private:
    enum class Moment { Heard, BeforeWrite };

    // The file a save replaces: the domain's own, or where it links to, so the link stays a link
    // (a settings file kept in a folder of the user's own, linked into place). Only a file of
    // this user is written through a link.
    std::expected<QString, QString> writtenFile() const
    {
        const QFileInfo info(path_);
        if (!info.isSymLink())
            return path_;
        QString target = info.canonicalFilePath();
        if (target.isEmpty()) // links to nothing yet: the file it names is made
            target = QDir::cleanPath(info.symLinkTarget());
        const QFileInfo file(target);
        if (target.isEmpty() || QFileInfo(file.absolutePath()).canonicalFilePath().isEmpty())
            return std::unexpected(QStringLiteral("it links to a folder that does not exist"));
        if (file.exists() && (!file.isFile() || file.ownerId() != ::getuid()))
            return std::unexpected(QStringLiteral("it links to a file that is not this user's own"));
        return target;
    }

    // Reads in a version of the file written by someone else since the domain last read or wrote
    // it. Its changes join the values; a key that changed here too since the last save keeps the
    // value set here, and the outside version is kept whole beside the file for the user to find.
    // An unreadable version is taken for an editor's write in progress while it is only heard;
    // just before a write it is kept aside instead, since the write replaces it.
    void readOutsideChange(Moment moment)
    {
        if (path_.isEmpty() || protected_)
            return;
        const FileIdentity now = identityOf(path_);
        // A file removed meanwhile takes nothing with it: the next save writes it again.
        if (now == identity_ || now == FileIdentity {})
            return;
        platform::DefaultsOutsideChange change { path_, {}, {}, {} };
        QByteArray bytes;
        std::optional<QVariantMap> outside;
        if (QFile file(path_); QFileInfo(path_).isFile() && file.open(QIODevice::ReadOnly)) {
            bytes = file.read(largestFile + 1);
            if (auto parsed = platform::PropertyList::parse(bytes);
                bytes.size() <= largestFile && parsed && parsed->typeId() == QMetaType::QVariantMap)
                outside = parsed->toMap();
        }
        if (!outside) {
            if (moment == Moment::Heard)
                return;
            identity_ = now;
            change.conflictingKeys = values_.keys();
            change.keptAsidePath = keepCopyAside(bytes, QStringLiteral(".unreadable-"));
            qCWarning(lcLinux).noquote()
                << "preferences" << path_ << "was changed outside into something unreadable";
            emit changedOutside(change);
            return;
        }
        auto merge = platform::mergeOutsideChange(values_, stored_, *outside);
        identity_ = now;
        stored_ = std::move(*outside);
        values_ = std::move(merge.values);
        dirty_ = values_ != stored_;
        change.changedKeys = std::move(merge.changedKeys);
        change.conflictingKeys = std::move(merge.conflictingKeys);
        if (change.changedKeys.isEmpty() && change.conflictingKeys.isEmpty())
            return;
        if (!change.conflictingKeys.isEmpty())
            change.keptAsidePath = keepCopyAside(bytes, QStringLiteral(".outside-"));
        qCInfo(lcLinux).noquote() << "preferences" << path_ << "changed outside:" << change.changedKeys.size()
                                  << "keys read in," << change.conflictingKeys.size() << "kept as set here";
        emit changedOutside(change);
    }

    // A copy of the bytes beside the file, readable by this user alone; its path, or empty.
    QString keepCopyAside(const QByteArray& bytes, const QString& infix) const
    {
        const QString aside = freeSiblingName(path_, infix);
        if (auto written = writeWholeFile(aside, bytes); !written) {
            qCWarning(lcLinux) << "cannot keep" << aside << written.error();
            return {};
        }
        return aside;
    }

    void load(std::vector<platform::DefaultsLoadIssue>& issues)
    {
        if (path_.isEmpty())
            return;
        removeStaleSaveSiblings();
        QFileInfo info(path_);
        if (!info.exists() && !info.isSymLink()) {
            startedEmpty_ = true;
            return;
        }
        QString reason;
        QFile file(path_);
        if (!info.isFile()) {
            reason = QStringLiteral("it is not a regular file");
        } else if (!file.open(QIODevice::ReadOnly)) {
            reason = file.errorString();
        } else {
            auto parsed = platform::PropertyList::parse(file.readAll());
            if (!parsed)
                reason = parsed.error();
            else if (parsed->typeId() != QMetaType::QVariantMap)
                reason = QStringLiteral("its top level is not a dictionary");
            else {
                values_ = parsed->toMap();
                stored_ = values_;
                identity_ = identityOf(path_);
                return;
            }
        }
        file.close();
        keepAside(reason, issues);
    }

    // A save writes the whole file under "<file>.XXXXXX" and renames it over the file; a process
    // killed between the two leaves that sibling for good. Only regular files of this user that
    // no save has touched for a while go, and a link is never followed (nor removed).
    void removeStaleSaveSiblings() const
    {
        const QFileInfo own(path_);
        const QString prefix = own.fileName() + u'.';
        const QDateTime settled = QDateTime::currentDateTimeUtc().addSecs(-staleAfterSeconds);
        QDir folder = own.absoluteDir();
        folder.setFilter(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
        for (const QFileInfo& sibling : folder.entryInfoList()) {
            const QString name = sibling.fileName();
            // "<file>." and six random letters or digits, as the save names it.
            if (name.size() != prefix.size() + 6 || !name.startsWith(prefix)
                || !std::all_of(name.cbegin() + prefix.size(), name.cend(), isAsciiAlphanumeric))
                continue;
            if (sibling.isSymLink() || !sibling.isFile() || sibling.ownerId() != ::getuid()
                || sibling.lastModified().toUTC() > settled)
                continue;
            if (QFile::remove(sibling.absoluteFilePath()))
                qCInfo(lcLinux).noquote()
                    << "removed" << sibling.absoluteFilePath() << "left by a save that never ended";
        }
    }

    // A save takes milliseconds: a sibling this old belongs to no save in progress.
    static constexpr int staleAfterSeconds = 10;

    void keepAside(const QString& reason, std::vector<platform::DefaultsLoadIssue>& issues)
    {
        const QString aside = freeSiblingName(path_, QStringLiteral(".unreadable-"));
        platform::DefaultsLoadIssue issue { name_, path_, {}, reason };
        if (QFile::rename(path_, aside)) {
            issue.keptAsidePath = aside;
            qCWarning(lcLinux).noquote().nospace()
                << "preferences " << path_ << " could not be read (" << reason << "); kept as " << aside;
        } else {
            protected_ = true;
            qCWarning(lcLinux).noquote().nospace() << "preferences " << path_ << " could not be read ("
                                                   << reason << ") nor moved aside; it will not be written";
        }
        issues.push_back(std::move(issue));
    }

    // Far beyond any settings file; a larger one is no settings file.
    static constexpr qint64 largestFile = 64 * 1024 * 1024;

    QString name_;
    QString path_;
    QVariantMap values_;
    QVariantMap stored_; // what the file held when last read or written
    FileIdentity identity_; // which file that was
    bool dirty_ = false;
    bool protected_ = false;
    bool startedEmpty_ = false;
    PathWatch watch_;
};

FileDefaults::FileDefaults(QString folder) : folder_(std::move(folder))
{ }

FileDefaults::~FileDefaults() = default;

bool FileDefaults::isValidDomainName(const QString& name)
{
    // Checked by hand: the first domain is asked for at every start, and a regular expression
    // would bring its whole compiler into memory for this one test.
    if (name.isEmpty() || name.size() > 201 || !isAsciiAlphanumeric(name.front()))
        return false;
    for (const QChar c : name)
        if (!isAsciiAlphanumeric(c) && c != u'.' && c != u'_' && c != u'-')
            return false;
    return !name.contains(QStringLiteral(".."));
}

QString FileDefaults::fileFor(const QString& domainName) const
{
    return folder_ + u'/' + domainName + QStringLiteral(".plist");
}

platform::DefaultsDomain& FileDefaults::domain(const QString& name)
{
    auto it = domains_.find(name);
    if (it != domains_.end())
        return *it->second;
    // A name that could leave the folder gets a domain of its own that is never stored.
    const QString path = isValidDomainName(name) ? fileFor(name) : QString();
    if (path.isEmpty())
        qCWarning(lcLinux) << "refusing to store a domain named" << name;
    auto domain = std::make_unique<Domain>(name, path, issues_);
    auto& ref = *domain;
    domains_.emplace(name, std::move(domain));
    return ref;
}

std::vector<platform::DefaultsLoadIssue> FileDefaults::takeLoadIssues()
{
    return std::exchange(issues_, {});
}

} // namespace deze::native
