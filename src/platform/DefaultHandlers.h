#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace deze::platform {

// The applications the user chose for kinds of files and links.
class DefaultHandlers {
public:
    virtual ~DefaultHandlers() = default;

    // The desktop-file id (without ".desktop") of the installed default application for a MIME
    // type, or for a URL scheme as "x-scheme-handler/<scheme>"; nothing when none is chosen or
    // installed.
    virtual std::optional<QString> defaultApplication(const QString& mimeType) = 0;
    // Every installed application the desktop would open the type with, its default first, then
    // the ones that follow it in the desktop's order.
    virtual QStringList defaultApplications(const QString& mimeType)
    {
        const auto first = defaultApplication(mimeType);
        return first ? QStringList { *first } : QStringList();
    }
    // Those of them the user's and the system's lists name, in the same order: without the ones
    // only their own entries say open the type, which are found among every entry.
    virtual QStringList chosenApplications(const QString& mimeType) { return defaultApplications(mimeType); }
};

} // namespace deze::platform
