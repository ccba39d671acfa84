#pragma once

#include "model/TaskRecords.h"
#include "platform/Accessibility.h"
#include "platform/Clock.h"
#include "tracking/accessibility/WindowCache.h"

#include <QHash>

#include <functional>
#include <optional>
#include <utility>

namespace deze {
class AppModel;
}
namespace deze::platform {
class WindowServer;
}

namespace deze::tracking {

// Reads other applications' windows through Accessibility: one rule for every failed read (no
// answer), the busy limit with its memory of applications that keep timing out, the identity key
// of a window element, and the way back from a task to its window.
class AccessibilityAccess {
public:
    using AlternateTest = std::function<bool(const std::optional<QString>& bundleIdentifier)>;

    AccessibilityAccess(AppModel& model, platform::Accessibility& ax, platform::WindowServer& windowServer,
        const platform::Clock& clock, AlternateTest usesAlternate);

    std::optional<platform::AXElementList> copyAXWindows(qint32 pid);
    bool isAXWindowMinimized(const platform::AXElement& window);
    std::optional<QString> axStringAttribute(const platform::AXElement& element, const QString& attribute);
    std::optional<QString> axWindowTitle(const platform::AXElement& element);
    std::optional<QString> axWindowIdentifier(const platform::AXElement& element);
    QString windowIdentityKey(const platform::AXElement& element, bool preferWindowNumber);
    std::pair<std::optional<QString>, QString> windowTitleAndIdentityKey(
        const platform::AXElement& element, bool preferWindowNumber);
    // The title and the identifier the identity key is made of, in one read where the element
    // allows it; the key follows from them (`identityKey`).
    std::pair<std::optional<QString>, std::optional<QString>> windowTitleAndIdentifier(
        const platform::AXElement& element);
    QString identityKey(const platform::AXElement& element, const std::optional<QString>& identifier,
        bool preferWindowNumber)
    {
        return keyFor(element, identifier, preferWindowNumber);
    }
    bool isStandardSizedWindow(const platform::AXElement& element);
    bool isGenuineWindow(const platform::AXElement& element, qint32 pid);
    static platform::AXElementList uniqueAXWindows(const platform::AXElementList& windows);
    AXWindowsAnswer copyAXWindowsWithinBusyLimit(qint32 pid);
    std::optional<platform::AXElement> axWindowForItem(
        const RunningAppItem& item, const platform::AXElementList& windows);

    // The window-server number of a window element; nothing when unknown or 0.
    std::optional<std::uint32_t> windowNumber(const platform::AXElement& element);

    // The effective settings, read from the user defaults at each use.
    int busyLimitMS() const;
    int hungMisses() const;
    // Whether the process is left alone now (for tests and the switcher's diagnostics).
    bool isHung(qint32 pid) const;
    int missCount(qint32 pid) const { return missCountByPID_.value(pid, 0); }

private:
    void countMiss(qint32 pid);
    QString keyFor(const platform::AXElement& element, const std::optional<QString>& identifier,
        bool preferWindowNumber);

    AppModel& model_;
    platform::Accessibility& ax_;
    platform::WindowServer& windowServer_;
    const platform::Clock& clock_;
    AlternateTest usesAlternate_;
    QHash<qint32, platform::MonotonicTime> hungUntilByPID_;
    QHash<qint32, int> missCountByPID_;
};

} // namespace deze::tracking
