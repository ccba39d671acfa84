#pragma once

#include "platform/InstanceChannel.h"

#include <optional>

class QSocketNotifier;

namespace deze::platform {
class Paths;
}

namespace deze::native {

// The channel between instances as a Unix stream socket in a folder only this user can enter: the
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
    // The credentials of the process at the other end of a connected socket.
    static std::optional<unsigned> peerUserId(int descriptor);
    static std::optional<qint64> peerProcessId(int descriptor);

private:
    std::expected<QString, platform::InstanceChannelError> preparedSocketPath() const;
    std::expected<void, platform::InstanceChannelError> takeLock(const QString& path);
    void releaseLock();
    std::expected<void, platform::InstanceChannelError> send(const QByteArray& message);
    void accept();
    // Answers a connection's one message and acts on it; false when it is no message of ours.
    bool handle(const QByteArray& line, int descriptor);

    const platform::Paths& paths_;
    QString bundleIdentifier_;
    unsigned userId_;
    int listener_ = -1;
    QByteArray listeningPath_;
    QSocketNotifier* accepting_ = nullptr;
    int lockFile_ = -1;
};

} // namespace deze::native
