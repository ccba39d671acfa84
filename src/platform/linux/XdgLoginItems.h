#pragma once

#include "platform/LoginItems.h"

#include <QMap>
#include <QProcessEnvironment>
#include <QString>

#include <functional>
#include <optional>

namespace deze::native {

// The login item as an XDG autostart entry, "<autostart folder>/<bundle id>.desktop": the
// program's own desktop entry with an Exec that names the running executable. The entry carries a
// marker key; a file of that name without it is someone else's and is never changed or removed.
class XdgLoginItems final : public platform::LoginItems {
public:
    static inline const QString markerKey = QStringLiteral("X-Deze-Login-Item");

    // `desktopEntry`: the program's desktop entry, the text of the autostart entry but its Exec.
    XdgLoginItems(QString autostartFolder, QString bundleIdentifier, QByteArray desktopEntry,
        std::function<QString()> executable);

    // $XDG_CONFIG_HOME/autostart, else ~/.config/autostart.
    static QString autostartFolderOf(const QProcessEnvironment& environment);

    QString entryPath() const;
    QString entryLocation() const override { return entryPath(); }

    std::expected<void, platform::LoginItemError> registerProgram() override;
    std::expected<void, platform::LoginItemError> unregisterProgram() override;
    bool isRegistered() const override;

    // The entry's text: the "[Desktop Entry]" group of `desktopEntry` with Exec naming the
    // executable and the autostart keys set; nothing when the executable cannot be named in one
    // (a line break) or the desktop entry has no such group.
    static std::optional<QByteArray> entryText(const QString& executable, const QByteArray& desktopEntry);
    // The keys of the "[Desktop Entry]" group, values unescaped.
    static QMap<QString, QString> readEntry(const QByteArray& text);
    // The program an Exec value starts (its first argument, quotes and escapes undone).
    static QString programOfExec(const QString& exec);
    // An executable as the first argument of an Exec value, quoted and escaped as written in the
    // file; nothing when it cannot be named in one (empty, or with a control character).
    static std::optional<QString> execProgram(const QString& executable);
    // The "[Desktop Entry]" group of an entry, a line each, without blank lines and without the
    // keys named; none when the entry has no such group.
    static std::optional<QString> mainGroupWithout(const QByteArray& desktopEntry, const QStringList& keys);

private:
    enum class Found { Nothing, Ours, Foreign };
    Found inspect(QMap<QString, QString>* keys = nullptr) const;

    QString folder_;
    QString bundleIdentifier_;
    QByteArray desktopEntry_;
    std::function<QString()> executable_;
};

} // namespace deze::native
