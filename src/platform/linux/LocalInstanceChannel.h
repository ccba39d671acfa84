#pragma once

#include "platform/InstanceChannel.h"

#include <optional>

class QLocalServer;
class QLocalSocket;

namespace deze::platform {
class Paths;
}

namespace deze::native {

// The channel between instances as a local socket in a folder only this user can enter: the
// runtime folder's "deze" subfolder, or a 0700 "deze-<uid>" folder under the temporary folder
// when the session has no runtime folder; when that path is too long for a socket address, a
// hashed name in the temporary one. Every connection's peer is checked with SO_PEERCRED. The
// primary holds an flock on "<socket>.lock", so of instances started together one wins.
//
// One message per connection: a JSON object on one line, {"name": …, "paths": […]}, answered
// with "ok" once it was taken.
class LocalInstanceChannel final : public platform::InstanceChannel {
    Q_OBJECT
public:
    LocalInstanceChannel(
        const platform::Paths& paths, QString bundleIdentifier, unsigned userId, QObject* parent = nullptr);
    ~LocalInstanceChannel() override;

    std::expected<void, platform::InstanceChannelError> becomePrimary() override;
    void resign() override;
    bool isPrimary() const override;
    bool isAnotherRunning() override;
    std::optional<qint64> primaryProcessId() override;
    std::expected<void, platform::InstanceChannelError> sendOpenPackages(const QStringList& paths) override;
    std::expected<void, platform::InstanceChannelError> requestQuit() override;

    // Where the socket lives (its folder is made on first use).
    QString socketPath() const;
    // Only the same user may talk to us; a peer whose user is unknown is refused.
    static bool peerAllowed(std::optional<unsigned> peerUserId, unsigned ownUserId);
    static std::optional<unsigned> peerUserId(const QLocalSocket& socket);
    static std::optional<qint64> peerProcessId(const QLocalSocket& socket);

private:
    std::expected<QString, platform::InstanceChannelError> preparedSocketPath() const;
    std::expected<void, platform::InstanceChannelError> takeLock(const QString& path);
    void releaseLock();
    std::expected<void, platform::InstanceChannelError> send(const QByteArray& message);
    void accept();
    void handle(QLocalSocket* socket);

    const platform::Paths& paths_;
    QString bundleIdentifier_;
    unsigned userId_;
    QLocalServer* server_ = nullptr;
    int lockFile_ = -1;
};

} // namespace deze::native
