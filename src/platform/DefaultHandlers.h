#pragma once

#include <QString>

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
};

} // namespace deze::platform
