#pragma once

#include <QByteArray>
#include <QString>

#include <expected>

namespace deze::startmenu {

// A small script the user clicks like an application, kept as a file of its own.
struct DezeLocalScript {
    QString name; // shown on the item; the base of the file name
    QString kind = QStringLiteral("shell"); // only the exact "applescript" selects AppleScript
    QString source; // exactly as typed
    bool admin = false;

    bool isAppleScript() const { return kind == u"applescript"; }

    // One JSON object, its keys sorted: admin, kind, name, source.
    QByteArray toJson() const;
    // All four keys are required, each of its own type; other keys are ignored.
    static std::expected<DezeLocalScript, QString> fromJson(const QByteArray& bytes);

    friend bool operator==(const DezeLocalScript&, const DezeLocalScript&) = default;
};

} // namespace deze::startmenu
