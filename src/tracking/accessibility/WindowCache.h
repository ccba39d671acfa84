#pragma once

#include "model/StateTypes.h"
#include "platform/Accessibility.h"

#include <QHash>

#include <cstdint>
#include <optional>

namespace deze::tracking {

// What an application looked like at its last scan: enough to tell that nothing changed.
struct AXApplicationSnapshot {
    QList<std::uint64_t> windowHashes;
    std::optional<std::uint64_t> focusedWindowHash;
    bool isActive = false;
    std::optional<QString> focusedTitle;
    bool hasBadge = false;

    friend bool operator==(const AXApplicationSnapshot&, const AXApplicationSnapshot&) = default;
};

// The last scan of one application and the tasks built from it.
struct AXApplicationWindowCache {
    AXApplicationSnapshot snapshot;
    TaskList items;
};

using AXWindowCacheMap = QHash<qint32, AXApplicationWindowCache>;

// An application's windows and focused window read under the busy limit; both empty when it did
// not answer.
struct AXWindowsAnswer {
    std::optional<platform::AXElementList> windows;
    std::optional<platform::AXElement> focused;
};

// A running application the settings page can propose for window-server window identities.
struct AlternateAXIdentifierCandidate {
    QString id;
    QString name;
    QString reason;

    friend bool operator==(const AlternateAXIdentifierCandidate&, const AlternateAXIdentifierCandidate&)
        = default;
};

} // namespace deze::tracking
