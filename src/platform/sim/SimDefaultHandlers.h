#pragma once

#include "platform/DefaultHandlers.h"

#include <QHash>

namespace deze::sim {

// Default applications by MIME type, as a test sets them.
class SimDefaultHandlers final : public platform::DefaultHandlers {
public:
    QHash<QString, QString> defaults;

    std::optional<QString> defaultApplication(const QString& mimeType) override
    {
        const auto it = defaults.constFind(mimeType);
        if (it == defaults.constEnd())
            return std::nullopt;
        return *it;
    }
};

} // namespace deze::sim
