#pragma once

#include "platform/DockBadges.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QVariantMap>

#include <map>
#include <memory>

namespace deze::platform {
class Workspace;
}

namespace deze::native {

// The badges that applications publish on Linux: the "Update" signal of
// "com.canonical.Unity.LauncherEntry" (an application URI "application://<desktop-file id>" and
// the changed properties "count", "count-visible" and "urgent"). What was heard is answered as a
// Dock tree: one "AXApplicationDockItem" per running application with a badge, its status label
// the visible count ("!" when it only asks for attention). A badge belongs to the desktop entry;
// a window's own request for attention is the window's (RunningApplication::attentionWindows)
// and is not a Dock item.
//
// Only the user's own session bus is listened to, so every sender is one of the user's processes.
// Only applications that run when their signal arrives are remembered, and they are forgotten when
// they quit, so what is kept stays as small as the list of running applications. A scan while
// neither the badges nor the running applications changed reads no application.
class LauncherEntryBadges final : public QObject, public platform::DockBadges {
    Q_OBJECT
public:
    static inline const QString interfaceName = QStringLiteral("com.canonical.Unity.LauncherEntry");
    static inline const QString signalName = QStringLiteral("Update");
    static inline const QString urgentLabel = QStringLiteral("!");

    LauncherEntryBadges(platform::Workspace& workspace, QDBusConnection bus, QObject* parent = nullptr);
    ~LauncherEntryBadges() override;

    // False without a session bus: the Dock then stays empty.
    bool isListening() const { return listening_; }

    std::optional<Tree> dockTree() override;
    std::optional<QString> applicationBundleIdentifier(const QUrl& bundle) override;

    struct Badge {
        qint64 count = 0;
        bool countVisible = false;
        bool urgent = false;
        // The status label: the count while it is shown and above zero, else "!" while urgent.
        QString label() const;

        friend bool operator==(const Badge&, const Badge&) = default;
    };
    // What is kept, by desktop-file id.
    const std::map<QString, Badge>& badges() const { return badges_; }

    // The desktop-file id of an application URI; nothing for any other form.
    static std::optional<QString> desktopIdOfUri(const QString& uri);

private Q_SLOTS:
    void heard(const QDBusMessage& message);

private:
    void update(const QString& appUri, const QVariantMap& properties);
    class Items;

    platform::Workspace& workspace_;
    QDBusConnection bus_;
    bool listening_ = false;
    std::map<QString, Badge> badges_;
    std::unique_ptr<Items> items_;
    // The tree is built again only when the badges or the running applications changed since.
    std::optional<std::uint64_t> itemsRevision_;
    bool itemsStale_ = true;
};

} // namespace deze::native
