#include "platform/linux/FileDefaults.h"

#include "platform/PropertyList.h"
#include "platform/linux/LinuxLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace deze::native {

using platform::DefaultsError;

namespace {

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

} // namespace

class FileDefaults::Domain final : public platform::DefaultsDomain {
public:
    Domain(QString name, QString path, std::vector<platform::DefaultsLoadIssue>& issues)
        : name_(std::move(name)), path_(std::move(path))
    {
        load(issues);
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
        auto bytes = platform::PropertyList::serialize(values_, platform::PropertyList::Format::Xml);
        if (!bytes)
            return std::unexpected(DefaultsError::NotAPropertyListValue);
        const QString folder = QFileInfo(path_).absolutePath();
        if (!QDir().mkpath(folder)) {
            qCWarning(lcLinux) << "cannot create" << folder;
            return std::unexpected(DefaultsError::WriteFailed);
        }
        if (auto written = writeWholeFile(path_, *bytes); !written) {
            qCWarning(lcLinux) << "cannot write" << path_ << written.error();
            return std::unexpected(DefaultsError::WriteFailed);
        }
        dirty_ = false;
        return {};
    }

    std::expected<void, DefaultsError> removePersistentDomain() override
    {
        values_.clear();
        dirty_ = false;
        if (protected_)
            return std::unexpected(DefaultsError::FileProtected);
        if (!path_.isEmpty() && QFileInfo::exists(path_) && !QFile::remove(path_))
            return std::unexpected(DefaultsError::WriteFailed);
        return {};
    }

private:
    void load(std::vector<platform::DefaultsLoadIssue>& issues)
    {
        if (path_.isEmpty())
            return;
        removeStaleSaveSiblings();
        QFileInfo info(path_);
        if (!info.exists() && !info.isSymLink())
            return;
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
        static const QRegularExpression random(QStringLiteral("^[A-Za-z0-9]{6}$"));
        const QFileInfo own(path_);
        const QString prefix = own.fileName() + u'.';
        const QDateTime settled = QDateTime::currentDateTimeUtc().addSecs(-staleAfterSeconds);
        QDir folder = own.absoluteDir();
        folder.setFilter(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
        folder.setNameFilters({ prefix + u'*' });
        for (const QFileInfo& sibling : folder.entryInfoList()) {
            if (!random.match(sibling.fileName().mid(prefix.size())).hasMatch())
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
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        QString aside = path_ + QStringLiteral(".unreadable-") + stamp;
        for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
            aside = path_ + QStringLiteral(".unreadable-") + stamp + u'-' + QString::number(n);
        platform::DefaultsLoadIssue issue { name_, path_, {}, reason };
        if (QFile::rename(path_, aside)) {
            issue.keptAsidePath = aside;
            qCWarning(lcLinux).noquote()
                << "preferences" << path_ << "could not be read (" << reason << "); kept as" << aside;
        } else {
            protected_ = true;
            qCWarning(lcLinux).noquote() << "preferences" << path_ << "could not be read (" << reason
                                         << ") nor moved aside; it will not be written";
        }
        issues.push_back(std::move(issue));
    }

    QString name_;
    QString path_;
    QVariantMap values_;
    bool dirty_ = false;
    bool protected_ = false;
};

FileDefaults::FileDefaults(QString folder) : folder_(std::move(folder))
{ }

FileDefaults::~FileDefaults() = default;

bool FileDefaults::isValidDomainName(const QString& name)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]{0,200}$"));
    return valid.match(name).hasMatch() && !name.contains(QStringLiteral(".."));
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
