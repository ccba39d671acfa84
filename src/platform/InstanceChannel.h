#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <expected>
#include <optional>

namespace deze::platform {

enum class InstanceChannelError {
    NotAvailable, // no private folder for the channel could be made
    UnsafeFolder, // the channel's folder is not ours alone
    AlreadyInUse, // another instance is the primary one
    ListenFailed,
    NoPrimary, // nobody listens
    SendFailed, // the primary did not confirm in time
};

QString message(InstanceChannelError error);

// The name of the message that hands package files to the running instance.
QString packageHandOverMessageName(const QString& bundleIdentifier);

// Keeps the paths that name existing regular files (links to them included), made absolute
// against `workingDirectory`; everything else is dropped.
QStringList handOverablePackagePaths(const QStringList& paths, const QString& workingDirectory = {});

// The per-user channel between instances of the program: the first instance listens, later ones
// find it, hand it package files or ask it to quit. Only processes of the same user get through.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts listening. A channel left behind by an instance that is gone is taken over.
    virtual std::expected<void, InstanceChannelError> becomePrimary() = 0;
    // Stops listening (before a restart hands over to a new instance).
    virtual void resign() = 0;
    virtual bool isPrimary() const = 0;

    // Whether another instance listens.
    virtual bool isAnotherRunning() = 0;
    // The process of the instance that listens, when another one does and the system tells.
    virtual std::optional<qint64> primaryProcessId() = 0;
    // Hands the paths to the primary instance; only existing regular files are sent. Blocks for
    // at most a short time-out.
    virtual std::expected<void, InstanceChannelError> sendOpenPackages(const QStringList& paths) = 0;
    // Asks the primary instance to quit the ordinary way.
    virtual std::expected<void, InstanceChannelError> requestQuit() = 0;

signals:
    // On the primary: paths handed over by another instance (already checked again here).
    void packagesReceived(const QStringList& paths);
    // On the primary: another instance asked this one to quit.
    void quitRequested();
};

} // namespace deze::platform
