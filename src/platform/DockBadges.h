#pragma once

#include "platform/Accessibility.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace deze::platform {

// Where other applications show their badges: the Dock, read as an Accessibility tree. Its root
// is the Dock's application element; below it "AXList" elements hold the items, an application's
// item has the subrole "AXApplicationDockItem", its name in "AXTitle", its bundle in "AXURL" and
// its badge text in "AXStatusLabel" (absent or blank when it shows none).
class DockBadges {
public:
    virtual ~DockBadges() = default;

    struct Tree {
        Accessibility* accessibility = nullptr;
        AXElement dock;
    };
    // The tree as it stands now; nothing when no Dock runs.
    virtual std::optional<Tree> dockTree() = 0;

    // The identifier of the application bundle an item points at; nothing when the bundle cannot
    // be opened or has none.
    virtual std::optional<QString> applicationBundleIdentifier(const QUrl& bundle) = 0;
};

} // namespace deze::platform
