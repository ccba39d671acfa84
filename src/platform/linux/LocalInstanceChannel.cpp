#include "platform/linux/LocalInstanceChannel.h"

#include "platform/Paths.h"
#include "platform/PrivateFolder.h"
#include "platform/linux/LinuxLog.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

namespace deze::native {

using platform::InstanceChannelError;

namespace {
constexpr int connectTimeoutMs = 1000;
constexpr int answerTimeoutMs = 2000;
constexpr qint64 largestMessage = 1024 * 1024;
const QString quitMessageName = QStringLiteral("quit");
// sun_path holds 108 bytes, the terminating NUL included.
constexpr qsizetype longestSocketPath = 107;

bool fitsSocketAddress(const QString& path)
{
    return QFile::encodeName(path).size() <= longestSocketPath;
}
} // namespace

LocalInstanceChannel::LocalInstanceChannel(
    const platform::Paths& paths, QString bundleIdentifier, unsigned userId, QObject* parent)
    : InstanceChannel(parent), paths_(paths), bundleIdentifier_(std::move(bundleIdentifier)), userId_(userId)
{ }

LocalInstanceChannel::~LocalInstanceChannel()
{
    resign();
}

QString LocalInstanceChannel::socketPath() const
{
    const QString runtime = paths_.runtime();
    const QString privateTemporary = paths_.temporary() + QStringLiteral("/deze-") + QString::number(userId_);
    const QString folder = runtime.isEmpty() ? privateTemporary : QString(runtime + QStringLiteral("/deze"));
    const QString natural = folder + u'/' + bundleIdentifier_ + QStringLiteral(".instance");
    if (fitsSocketAddress(natural))
        return natural;
    // Too long for a socket address: a short name in a private folder of the temporary folder
    // (of /tmp itself when that is long too), the same for every instance of this session.
    const QString hashed
        = QString::fromLatin1(QCryptographicHash::hash(QFile::encodeName(natural), QCryptographicHash::Sha256)
                                  .toHex()
                                  .left(24))
        + QStringLiteral(".instance");
    for (const QString& shortFolder :
        { privateTemporary, QString(QStringLiteral("/tmp/deze-") + QString::number(userId_)) }) {
        if (fitsSocketAddress(shortFolder + u'/' + hashed))
            return shortFolder + u'/' + hashed;
    }
    return natural;
}

std::expected<QString, InstanceChannelError> LocalInstanceChannel::preparedSocketPath() const
{
    const QString path = socketPath();
    const QString folder = path.left(path.lastIndexOf(u'/'));
    if (auto ok = platform::ensurePrivateFolder(folder); !ok) {
        qCWarning(lcLinux).noquote() << "instance channel folder" << folder << platform::message(ok.error());
        return std::unexpected(ok.error() == platform::PrivateFolderError::CannotCreate
                ? InstanceChannelError::NotAvailable
                : InstanceChannelError::UnsafeFolder);
    }
    return path;
}

bool LocalInstanceChannel::peerAllowed(std::optional<unsigned> peerUserId, unsigned ownUserId)
{
    return peerUserId.has_value() && *peerUserId == ownUserId;
}

namespace {
std::optional<ucred> peerCredentials(const QLocalSocket& socket)
{
    const qintptr descriptor = socket.socketDescriptor();
    if (descriptor < 0)
        return std::nullopt;
    ucred credentials {};
    socklen_t length = sizeof credentials;
    if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0
        || length != sizeof credentials)
        return std::nullopt;
    return credentials;
}
} // namespace

std::optional<unsigned> LocalInstanceChannel::peerUserId(const QLocalSocket& socket)
{
    const auto credentials = peerCredentials(socket);
    if (!credentials)
        return std::nullopt;
    return credentials->uid;
}

std::optional<qint64> LocalInstanceChannel::peerProcessId(const QLocalSocket& socket)
{
    const auto credentials = peerCredentials(socket);
    if (!credentials || credentials->pid < 1)
        return std::nullopt;
    return credentials->pid;
}

std::expected<void, InstanceChannelError> LocalInstanceChannel::becomePrimary()
{
    if (server_)
        return {};
    auto path = preparedSocketPath();
    if (!path)
        return std::unexpected(path.error());
    // The lock decides between instances that start together: looking for a listener first and
    // listening after leaves a gap in which two of them both find nobody.
    if (auto locked = takeLock(*path + QStringLiteral(".lock")); !locked)
        return std::unexpected(locked.error());
    // An instance that holds no lock may still listen there.
    if (isAnotherRunning()) {
        releaseLock();
        return std::unexpected(InstanceChannelError::AlreadyInUse);
    }
    // Nobody answers: what is there was left by an instance that is gone.
    QLocalServer::removeServer(*path);
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(*path)) {
        qCWarning(lcLinux).noquote() << "instance channel" << *path << server->errorString();
        delete server;
        releaseLock();
        return std::unexpected(InstanceChannelError::ListenFailed);
    }
    server_ = server;
    connect(server_, &QLocalServer::newConnection, this, &LocalInstanceChannel::accept);
    return {};
}

std::expected<void, InstanceChannelError> LocalInstanceChannel::takeLock(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const int file = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0) {
        qCWarning(lcLinux).noquote() << "instance channel lock" << path << ::strerror(errno);
        return std::unexpected(InstanceChannelError::NotAvailable);
    }
    if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(file);
        if (error == EWOULDBLOCK)
            return std::unexpected(InstanceChannelError::AlreadyInUse);
        qCWarning(lcLinux).noquote() << "instance channel lock" << path << ::strerror(error);
        return std::unexpected(InstanceChannelError::NotAvailable);
    }
    lockFile_ = file;
    return {};
}

void LocalInstanceChannel::releaseLock()
{
    if (lockFile_ < 0)
        return;
    ::close(lockFile_); // closing the last descriptor lets the lock go
    lockFile_ = -1;
}

void LocalInstanceChannel::resign()
{
    if (server_) {
        server_->close(); // removes the socket file
        delete server_;
        server_ = nullptr;
    }
    releaseLock();
}

bool LocalInstanceChannel::isPrimary() const
{
    return server_ != nullptr;
}

bool LocalInstanceChannel::isAnotherRunning()
{
    if (server_)
        return false;
    auto path = preparedSocketPath();
    if (!path)
        return false;
    QLocalSocket socket;
    socket.connectToServer(*path);
    const bool answered = socket.waitForConnected(connectTimeoutMs);
    socket.abort();
    return answered;
}

std::optional<qint64> LocalInstanceChannel::primaryProcessId()
{
    if (server_)
        return std::nullopt;
    auto path = preparedSocketPath();
    if (!path)
        return std::nullopt;
    QLocalSocket socket;
    socket.connectToServer(*path);
    if (!socket.waitForConnected(connectTimeoutMs))
        return std::nullopt;
    // The listener's credentials, taken when it started listening; only our own user's count.
    std::optional<qint64> pid;
    if (peerAllowed(peerUserId(socket), userId_))
        pid = peerProcessId(socket);
    socket.abort();
    return pid;
}

std::expected<void, InstanceChannelError> LocalInstanceChannel::send(const QByteArray& message)
{
    auto path = preparedSocketPath();
    if (!path)
        return std::unexpected(path.error());
    QLocalSocket socket;
    socket.connectToServer(*path);
    if (!socket.waitForConnected(connectTimeoutMs))
        return std::unexpected(InstanceChannelError::NoPrimary);
    socket.write(message + '\n');
    if (!socket.waitForBytesWritten(answerTimeoutMs))
        return std::unexpected(InstanceChannelError::SendFailed);
    QByteArray answer;
    while (!answer.contains('\n') && socket.waitForReadyRead(answerTimeoutMs))
        answer += socket.readAll();
    if (answer.trimmed() != "ok")
        return std::unexpected(InstanceChannelError::SendFailed);
    return {};
}

std::expected<void, InstanceChannelError> LocalInstanceChannel::sendOpenPackages(const QStringList& paths)
{
    const QStringList kept = platform::handOverablePackagePaths(paths);
    if (kept.isEmpty())
        return isAnotherRunning() ? std::expected<void, InstanceChannelError> {}
                                  : std::unexpected(InstanceChannelError::NoPrimary);
    const QJsonObject message {
        { QStringLiteral("name"), platform::packageHandOverMessageName(bundleIdentifier_) },
        { QStringLiteral("paths"), QJsonArray::fromStringList(kept) },
    };
    return send(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

std::expected<void, InstanceChannelError> LocalInstanceChannel::requestQuit()
{
    const QJsonObject message { { QStringLiteral("name"), quitMessageName } };
    return send(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

void LocalInstanceChannel::accept()
{
    while (server_ && server_->hasPendingConnections()) {
        QLocalSocket* socket = server_->nextPendingConnection();
        if (!peerAllowed(peerUserId(*socket), userId_)) {
            qCWarning(lcLinux) << "refused a connection from another user";
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { handle(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->bytesAvailable() > 0)
            handle(socket);
    }
}

void LocalInstanceChannel::handle(QLocalSocket* socket)
{
    if (socket->bytesAvailable() > largestMessage) {
        socket->abort();
        return;
    }
    if (!socket->canReadLine())
        return;
    const QByteArray line = socket->readLine(largestMessage);
    const QJsonObject message = QJsonDocument::fromJson(line).object();
    const QString name = message.value(QStringLiteral("name")).toString();
    if (name == platform::packageHandOverMessageName(bundleIdentifier_)) {
        QStringList paths;
        for (const auto& value : message.value(QStringLiteral("paths")).toArray())
            paths.append(value.toString());
        socket->write("ok\n");
        socket->flush();
        // Checked again on this side: only existing regular files, given as absolute paths.
        QStringList kept;
        for (const auto& path : paths) {
            if (path.startsWith(u'/'))
                kept.append(path);
        }
        kept = platform::handOverablePackagePaths(kept);
        if (!kept.isEmpty())
            emit packagesReceived(kept);
    } else if (name == quitMessageName) {
        socket->write("ok\n");
        socket->flush();
        emit quitRequested();
    } else {
        socket->abort();
    }
}

} // namespace deze::native
