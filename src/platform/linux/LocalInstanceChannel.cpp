#include "platform/linux/LocalInstanceChannel.h"

#include "platform/Paths.h"
#include "platform/PrivateFolder.h"
#include "platform/linux/LinuxLog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/socket.h>

namespace deze::native {

using platform::InstanceChannelError;

namespace {
constexpr int connectTimeoutMs = 1000;
constexpr int answerTimeoutMs = 2000;
constexpr qint64 largestMessage = 1024 * 1024;
const QString quitMessageName = QStringLiteral("quit");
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
    const QString folder = runtime.isEmpty()
        ? QString(paths_.temporary() + QStringLiteral("/deze-") + QString::number(userId_))
        : QString(runtime + QStringLiteral("/deze"));
    return folder + u'/' + bundleIdentifier_ + QStringLiteral(".instance");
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

std::optional<unsigned> LocalInstanceChannel::peerUserId(const QLocalSocket& socket)
{
    const qintptr descriptor = socket.socketDescriptor();
    if (descriptor < 0)
        return std::nullopt;
    ucred credentials {};
    socklen_t length = sizeof credentials;
    if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0
        || length != sizeof credentials)
        return std::nullopt;
    return credentials.uid;
}

std::expected<void, InstanceChannelError> LocalInstanceChannel::becomePrimary()
{
    if (server_)
        return {};
    auto path = preparedSocketPath();
    if (!path)
        return std::unexpected(path.error());
    if (isAnotherRunning())
        return std::unexpected(InstanceChannelError::AlreadyInUse);
    // Nobody answers: what is there was left by an instance that is gone.
    QLocalServer::removeServer(*path);
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(*path)) {
        qCWarning(lcLinux).noquote() << "instance channel" << *path << server->errorString();
        delete server;
        return std::unexpected(InstanceChannelError::ListenFailed);
    }
    server_ = server;
    connect(server_, &QLocalServer::newConnection, this, &LocalInstanceChannel::accept);
    return {};
}

void LocalInstanceChannel::resign()
{
    if (!server_)
        return;
    server_->close(); // removes the socket file
    delete server_;
    server_ = nullptr;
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
