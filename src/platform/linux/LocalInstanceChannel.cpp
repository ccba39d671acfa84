#include "platform/linux/LocalInstanceChannel.h"

#include "platform/Paths.h"
#include "platform/PrivateFolder.h"
#include "platform/linux/LinuxLog.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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

sockaddr_un socketAddress(const QByteArray& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::min<qsizetype>(path.size(), longestSocketPath));
    return address;
}

// A descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) { }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { reset(); }
    int get() const { return descriptor_; }
    int release() { return std::exchange(descriptor_, -1); }
    void reset()
    {
        if (descriptor_ >= 0)
            ::close(std::exchange(descriptor_, -1));
    }

private:
    int descriptor_;
};

using Clock = std::chrono::steady_clock;

int millisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<decltype(left)>(left, 0));
}

// Waits until the descriptor is ready for `events` or the deadline passes.
bool waitFor(int descriptor, short events, Clock::time_point deadline)
{
    for (;;) {
        pollfd waiting { descriptor, events, 0 };
        const int ready = ::poll(&waiting, 1, millisecondsLeft(deadline));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// A connection to the listener at `path`, or none when nobody listens there in time. A listener
// whose queue is full makes a non-blocking connect fail with EAGAIN; that is tried again.
std::optional<Descriptor> connectTo(const QString& path, int timeoutMs)
{
    const QByteArray native = QFile::encodeName(path);
    if (native.size() > longestSocketPath)
        return std::nullopt;
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.get() < 0)
        return std::nullopt;
    const sockaddr_un address = socketAddress(native);
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return std::optional<Descriptor>(std::in_place, socket.release());
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN || Clock::now() >= deadline)
            return std::nullopt;
        ::poll(nullptr, 0, 10);
    }
}

bool sendAll(int descriptor, QByteArrayView data, Clock::time_point deadline)
{
    while (!data.isEmpty()) {
        const ssize_t sent = ::send(descriptor, data.data(), static_cast<size_t>(data.size()), MSG_NOSIGNAL);
        if (sent > 0) {
            data = data.sliced(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && errno == EAGAIN && waitFor(descriptor, POLLOUT, deadline))
            continue;
        return false;
    }
    return true;
}

// Reads until a line ends, the other end closes or the deadline passes.
QByteArray receiveLine(int descriptor, Clock::time_point deadline)
{
    QByteArray received;
    char chunk[256];
    while (!received.contains('\n')) {
        const ssize_t got = ::recv(descriptor, chunk, sizeof chunk, 0);
        if (got > 0) {
            received.append(chunk, got);
            continue;
        }
        if (got == 0)
            break;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN || !waitFor(descriptor, POLLIN, deadline))
            break;
    }
    return received;
}
} // namespace


// A connection a peer of our own user opened: its one message, read as it arrives. Dropped (the
// descriptor closed at once, the object later) once the peer is done or misbehaves.
class InstanceConnection final : public QObject {
public:
    using Handler = std::function<bool(const QByteArray& line, int descriptor)>;

    InstanceConnection(int descriptor, Handler handler, QObject* parent)
        : QObject(parent), socket_(descriptor), readable_(descriptor, QSocketNotifier::Read), handler_(std::move(handler))
    {
        connect(&readable_, &QSocketNotifier::activated, this, &InstanceConnection::read);
    }

    void drop()
    {
        readable_.setEnabled(false);
        socket_.reset();
        deleteLater();
    }

private:
    void read()
    {
        char chunk[4096];
        for (;;) {
            const ssize_t got = ::recv(socket_.get(), chunk, sizeof chunk, 0);
            if (got > 0) {
                if (answered_)
                    continue; // one message per connection: what follows is not read
                received_.append(chunk, got);
                if (received_.size() > largestMessage)
                    return drop();
                continue;
            }
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 && errno == EAGAIN)
                break;
            return drop(); // closed by the peer, or failed
        }
        const qsizetype end = received_.indexOf('\n');
        if (answered_ || end < 0)
            return;
        answered_ = true;
        const QByteArray line = received_.left(end + 1);
        received_.clear();
        // The handler may end the channel and with it this connection (a quit): nothing of this
        // object is used after it returned true.
        const QPointer<InstanceConnection> alive(this);
        if (!handler_(line, socket_.get()) && alive)
            drop();
    }

    Descriptor socket_;
    QSocketNotifier readable_;
    Handler handler_;
    QByteArray received_;
    bool answered_ = false;
};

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
std::optional<ucred> peerCredentials(int descriptor)
{
    if (descriptor < 0)
        return std::nullopt;
    ucred credentials {};
    socklen_t length = sizeof credentials;
    if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0
        || length != sizeof credentials)
        return std::nullopt;
    return credentials;
}
} // namespace

std::optional<unsigned> LocalInstanceChannel::peerUserId(int descriptor)
{
    const auto credentials = peerCredentials(descriptor);
    if (!credentials)
        return std::nullopt;
    return credentials->uid;
}

std::optional<qint64> LocalInstanceChannel::peerProcessId(int descriptor)
{
    const auto credentials = peerCredentials(descriptor);
    if (!credentials || credentials->pid < 1)
        return std::nullopt;
    return credentials->pid;
}

std::expected<void, InstanceChannelError> LocalInstanceChannel::becomePrimary()
{
    if (listener_ >= 0)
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
    const QByteArray native = QFile::encodeName(*path);
    const auto failed = [&](const char* step) {
        qCWarning(lcLinux).noquote() << "instance channel" << *path << step << ::strerror(errno);
        releaseLock();
        return std::unexpected(InstanceChannelError::ListenFailed);
    };
    // Nobody answers: what is there was left by an instance that is gone.
    if (::unlink(native.constData()) != 0 && errno != ENOENT)
        return failed("unlink");
    Descriptor listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (listener.get() < 0)
        return failed("socket");
    const sockaddr_un address = socketAddress(native);
    if (::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return failed("bind");
    // The folder is ours alone already; the socket is too.
    if (::chmod(native.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(listener.get(), SOMAXCONN) != 0) {
        const int error = errno;
        ::unlink(native.constData());
        errno = error;
        return failed("listen");
    }
    listener_ = listener.release();
    listeningPath_ = native;
    accepting_ = new QSocketNotifier(listener_, QSocketNotifier::Read, this);
    connect(accepting_, &QSocketNotifier::activated, this, &LocalInstanceChannel::accept);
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
    if (listener_ >= 0) {
        delete accepting_;
        accepting_ = nullptr;
        ::close(listener_);
        listener_ = -1;
        ::unlink(listeningPath_.constData());
        listeningPath_.clear();
        // Connections taken while listening end with it.
        for (auto* connection : findChildren<InstanceConnection*>(Qt::FindDirectChildrenOnly))
            connection->drop();
    }
    releaseLock();
}

bool LocalInstanceChannel::isPrimary() const
{
    return listener_ >= 0;
}

bool LocalInstanceChannel::isAnotherRunning()
{
    if (listener_ >= 0)
        return false;
    auto path = preparedSocketPath();
    if (!path)
        return false;
    return connectTo(*path, connectTimeoutMs).has_value();
}

std::optional<qint64> LocalInstanceChannel::primaryProcessId()
{
    if (listener_ >= 0)
        return std::nullopt;
    auto path = preparedSocketPath();
    if (!path)
        return std::nullopt;
    const auto socket = connectTo(*path, connectTimeoutMs);
    if (!socket)
        return std::nullopt;
    // The listener's credentials, taken when it started listening; only our own user's count.
    if (!peerAllowed(peerUserId(socket->get()), userId_))
        return std::nullopt;
    return peerProcessId(socket->get());
}

std::expected<void, InstanceChannelError> LocalInstanceChannel::send(const QByteArray& message)
{
    auto path = preparedSocketPath();
    if (!path)
        return std::unexpected(path.error());
    const auto socket = connectTo(*path, connectTimeoutMs);
    if (!socket)
        return std::unexpected(InstanceChannelError::NoPrimary);
    if (!sendAll(socket->get(), QByteArray(message + '\n'), Clock::now() + std::chrono::milliseconds(answerTimeoutMs)))
        return std::unexpected(InstanceChannelError::SendFailed);
    const QByteArray answer
        = receiveLine(socket->get(), Clock::now() + std::chrono::milliseconds(answerTimeoutMs));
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
    for (;;) {
        const int descriptor = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return; // EAGAIN: none waits; anything else comes back with the next connection
        }
        if (!peerAllowed(peerUserId(descriptor), userId_)) {
            qCWarning(lcLinux) << "refused a connection from another user";
            ::close(descriptor);
            continue;
        }
        // Read once something arrives (the notifier fires at once for what is there already).
        new InstanceConnection(
            descriptor, [this](const QByteArray& line, int socket) { return handle(line, socket); }, this);
    }
}

bool LocalInstanceChannel::handle(const QByteArray& line, int descriptor)
{
    // Answered before it is acted on, whether or not the sender still reads.
    const auto answer = [descriptor] {
        sendAll(descriptor, "ok\n", Clock::now() + std::chrono::milliseconds(answerTimeoutMs));
    };
    const QJsonObject message = QJsonDocument::fromJson(line).object();
    const QString name = message.value(QStringLiteral("name")).toString();
    if (name == platform::packageHandOverMessageName(bundleIdentifier_)) {
        QStringList paths;
        for (const auto& value : message.value(QStringLiteral("paths")).toArray())
            paths.append(value.toString());
        answer();
        // Checked again on this side: only existing regular files, given as absolute paths.
        QStringList kept;
        for (const auto& path : paths) {
            if (path.startsWith(u'/'))
                kept.append(path);
        }
        kept = platform::handOverablePackagePaths(kept);
        if (!kept.isEmpty())
            emit packagesReceived(kept);
        return true;
    }
    if (name == quitMessageName) {
        answer();
        emit quitRequested();
        return true;
    }
    return false;
}

} // namespace deze::native
