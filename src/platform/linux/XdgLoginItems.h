#pragma once

#include "platform/LoginItems.h"

#include <QMap>
#include <QProcessEnvironment>
#include <QString>

#include <functional>
#include <optional>

namespace deze::native {

// The login item as an XDG autostart entry, "<autostart folder>/<bundle id>.desktop", whose Exec
// names the running executable. The entry carries a marker key; a file of that name without it
// is someone else's and is never changed or removed.
class XdgLoginItems final : public platform::LoginItems {
public:
    static inline const QString markerKey = QStringLiteral("X-Deze-Login-Item");

    XdgLoginItems(QString autostartFolder, QString bundleIdentifier, QString displayName,
        std::function<QString()> executable);

    // $XDG_CONFIG_HOME/autostart, else ~/.config/autostart.
    static QString autostartFolderOf(const QProcessEnvironment& environment);

    QString entryPath() const;

    std::expected<void, platform::LoginItemError> registerProgram() override;
    std::expected<void, platform::LoginItemError> unregisterProgram() override;
    bool isRegistered() const override;

    // The entry's text, or nothing when the executable cannot be named in one (a line break).
    static std::optional<QByteArray> entryText(const QString& executable, const QString& displayName);
    // The keys of the "[Desktop Entry]" group, values unescaped.
    static QMap<QString, QString> readEntry(const QByteArray& text);
    // The program an Exec value starts (its first argument, quotes and escapes undone).
    static QString programOfExec(const QString& exec);

private:
    enum class Found { Nothing, Ours, Foreign };
    Found inspect(QMap<QString, QString>* keys = nullptr) const;

    QString folder_;
    QString bundleIdentifier_;
    QString displayName_;
    std::function<QString()> executable_;
};

} // namespace deze::native
