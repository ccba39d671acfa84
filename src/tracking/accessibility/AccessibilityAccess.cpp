/*
 * Reads window lists, titles and identity keys from other processes, where each read can block for
 * as long as the other side is slow. The bulk read gives the application element a time limit,
 * counts timeouts per process and, after enough of them, leaves that process alone for a few
 * seconds. The two hashes keyed by pid carry this memory from call to call. The keys made here
 * also serve for the way back, when a task item is matched against a fresh window list.
 */
#include "tracking/accessibility/AccessibilityAccess.h"

#include "model/AppModel.h"
#include "model/EntryId.h"
#include "platform/Defaults.h"
#include "platform/WindowServer.h"

#include <QSet>

#include <algorithm>
#include <limits>

namespace deze::tracking {

using platform::AXElement;
using platform::AXElementList;
using platform::AXError;
namespace ax = platform::ax;

namespace {

// How long a process is left alone once its misses reach hungMisses().
constexpr double hungRestSeconds = 5.0;

std::optional<QString> trimmedNonEmpty(const QString& text)
{
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

const AXElementList* elementList(const platform::AXResult<platform::AXValue>& value)
{
    return platform::axAs<AXElementList>(value);
}

} // namespace

AccessibilityAccess::AccessibilityAccess(AppModel& model, platform::Accessibility& ax,
    platform::WindowServer& windowServer, const platform::Clock& clock, AlternateTest usesAlternate)
    : model_(model),
      ax_(ax),
      windowServer_(windowServer),
      clock_(clock),
      usesAlternate_(std::move(usesAlternate))
{ }

// A setting below 50 ms is raised to 50, so a tiny or negative value cannot make every read time
// out.
int AccessibilityAccess::busyLimitMS() const
{
    return std::max(model_.axBusyLimitMS(), 50);
}

// At least 2, so a single timeout never puts a process to rest; a setting of 0 or 1 acts as 2.
int AccessibilityAccess::hungMisses() const
{
    return std::clamp(model_.axHungMisses(), 2, 1'000'000);
}

// A rest that has run out counts as not hung, although its entry stays in the hash until a later
// read succeeds or a new miss overwrites it.
bool AccessibilityAccess::isHung(qint32 pid) const
{
    const auto it = hungUntilByPID_.constFind(pid);
    return it != hungUntilByPID_.cend() && *it > clock_.monotonicNow();
}

std::optional<AXElementList> AccessibilityAccess::copyAXWindows(qint32 pid)
{
    const auto value = ax_.copyAttributeValue(ax_.applicationElement(pid), ax::Windows);
    if (const auto* list = elementList(value))
        return *list;
    return std::nullopt;
}

bool AccessibilityAccess::isAXWindowMinimized(const AXElement& window)
{
    const auto value = ax_.copyAttributeValue(window, ax::Minimized);
    const bool* flag = platform::axAs<bool>(value);
    return flag && *flag;
}

std::optional<QString> AccessibilityAccess::axStringAttribute(
    const AXElement& element, const QString& attribute)
{
    const auto value = ax_.copyAttributeValue(element, attribute);
    if (const auto* text = platform::axAs<QString>(value))
        return *text;
    return std::nullopt;
}

std::optional<QString> AccessibilityAccess::axWindowTitle(const AXElement& element)
{
    const auto title = axStringAttribute(element, ax::Title);
    return title ? trimmedNonEmpty(*title) : std::nullopt;
}

std::optional<QString> AccessibilityAccess::axWindowIdentifier(const AXElement& element)
{
    return axStringAttribute(element, ax::Identifier);
}

std::optional<std::uint32_t> AccessibilityAccess::windowNumber(const AXElement& element)
{
    const auto number = ax_.windowNumber(element);
    if (!number || *number == 0)
        return std::nullopt;
    return *number;
}

// Window 42 gives "cgwindow:42" when the number is preferred and known. Otherwise identifier
// "main" with hash 7 gives "identifier:main:hash:7", and a missing or empty identifier gives
// "hash:7". axWindowForItem compares these texts with the ones inside item ids, so both sides must
// build them here.
QString AccessibilityAccess::keyFor(
    const AXElement& element, const std::optional<QString>& identifier, bool preferWindowNumber)
{
    if (preferWindowNumber) {
        if (const auto number = windowNumber(element))
            return QStringLiteral("cgwindow:") + QString::number(*number);
    }
    const QString hash = QString::number(element.hash());
    if (identifier && !identifier->isEmpty())
        return QStringLiteral("identifier:") + *identifier + QStringLiteral(":hash:") + hash;
    return QStringLiteral("hash:") + hash;
}

QString AccessibilityAccess::windowIdentityKey(const AXElement& element, bool preferWindowNumber)
{
    return keyFor(element, axWindowIdentifier(element), preferWindowNumber);
}

std::pair<std::optional<QString>, std::optional<QString>> AccessibilityAccess::windowTitleAndIdentifier(
    const AXElement& element)
{
    // One round trip instead of two. If the combined read fails as a whole, the attributes are
    // read one by one; if only one value is unusable, just that one stays empty.
    const auto values = ax_.copyMultipleAttributeValues(element, { ax::Title, ax::Identifier });
    if (!values)
        return { axWindowTitle(element), axWindowIdentifier(element) };
    std::optional<QString> title;
    if (!values->isEmpty())
        if (const auto* text = platform::axAs<QString>(values->at(0)))
            title = trimmedNonEmpty(*text);
    std::optional<QString> identifier;
    if (values->size() == 2)
        if (const auto* text = platform::axAs<QString>(values->at(1)))
            identifier = *text;
    return { title, identifier };
}

std::pair<std::optional<QString>, QString> AccessibilityAccess::windowTitleAndIdentityKey(
    const AXElement& element, bool preferWindowNumber)
{
    auto [title, identifier] = windowTitleAndIdentifier(element);
    return { std::move(title), keyFor(element, identifier, preferWindowNumber) };
}

// Needs the window role and at least 80 by 60, both bounds included. A role or size that cannot be
// read counts as no.
bool AccessibilityAccess::isStandardSizedWindow(const AXElement& element)
{
    const auto role = axStringAttribute(element, ax::Role);
    if (!role || *role != ax::WindowRole)
        return false;
    const auto value = ax_.copyAttributeValue(element, ax::Size);
    const auto* size = platform::axAs<QSizeF>(value);
    return size && size->width() >= 80 && size->height() >= 60;
}

bool AccessibilityAccess::isGenuineWindow(const AXElement& element, qint32 pid)
{
    if (!isStandardSizedWindow(element))
        return false;
    // A close button settles the matter without asking the window server. Only windows lacking one
    // need the slower check below.
    const auto closeButton = ax_.copyAttributeValue(element, ax::CloseButton);
    if (platform::axAs<AXElement>(closeButton))
        return true;
    const auto number = windowNumber(element);
    if (!number)
        return false;
    const auto list = windowServer_.copyWindowList(platform::WindowListIncludingWindow, *number);
    if (!list)
        return false;
    // The first entry with this number decides: it must belong to pid and lie on layer 0. An entry
    // without an owner or layer is refused.
    for (const auto& entry : *list) {
        if (entry.number != *number)
            continue;
        return entry.ownerPid && *entry.ownerPid == pid && entry.layer && *entry.layer == 0;
    }
    return false;
}

// Keeps the first of equal elements and the order of the rest, so A, B, A becomes A, B.
AXElementList AccessibilityAccess::uniqueAXWindows(const AXElementList& windows)
{
    AXElementList kept;
    kept.reserve(windows.size());
    QMultiHash<std::uint64_t, qsizetype> byHash;
    for (const auto& window : windows) {
        const auto hash = window.hash();
        bool seen = false;
        // Different elements may share a hash, so each kept element with the same hash is compared
        // itself. The hash maps to positions in kept.
        for (auto it = byHash.constFind(hash); it != byHash.cend() && it.key() == hash; ++it)
            if (kept.at(*it) == window) {
                seen = true;
                break;
            }
        if (seen)
            continue;
        byHash.insert(hash, kept.size());
        kept.append(window);
    }
    return kept;
}

// With hungMisses() at 3, the third miss in a row starts the rest. The count is not reset when the
// rest ends, so the next miss starts another one at once.
void AccessibilityAccess::countMiss(qint32 pid)
{
    const int count = missCountByPID_.value(pid, 0) + 1;
    missCountByPID_.insert(pid, count);
    if (count >= hungMisses())
        hungUntilByPID_.insert(pid, clock_.monotonicNow() + platform::seconds(hungRestSeconds));
}

// An answer without windows means they are unknown, which callers can tell apart from an empty
// list. A resting process gets that answer without being contacted.
AXWindowsAnswer AccessibilityAccess::copyAXWindowsWithinBusyLimit(qint32 pid)
{
    if (isHung(pid))
        return {};
    AXElement application = ax_.applicationElement(pid);
    const int limit = busyLimitMS();
    const double timeout = limit / 1000.0;
    application.setMessagingTimeout(timeout);

    const auto started = clock_.monotonicNow();
    const auto values = ax_.copyMultipleAttributeValues(application, { ax::Windows, ax::FocusedWindow });
    const double elapsedMS = platform::toSeconds(clock_.monotonicNow() - started) * 1000.0;

    // Only a read that could not complete counts as a miss. Other errors show that the process
    // responded, and lead to the separate reads further down.
    if (!values && values.error() == AXError::CannotComplete) {
        countMiss(pid);
        return {};
    }
    // Any other outcome ends the series, so misses from before it no longer count towards a rest.
    missCountByPID_.remove(pid);
    hungUntilByPID_.remove(pid);
    const bool heavyLoad = model_.heavyLoadOptimizationEnabled();

    if (values && !values->isEmpty()) {
        if (const auto* list = elementList(values->at(0))) {
            AXElementList windows = *list;
            std::optional<AXElement> focused;
            if (values->size() > 1)
                if (const auto* element = platform::axAs<AXElement>(values->at(1)))
                    focused = *element;
            if (!heavyLoad)
                return { windows, focused };
            // The limit was set on the application element, but callers go on to read the windows
            // themselves, so each element handed out gets it too.
            for (auto& window : windows)
                window.setMessagingTimeout(timeout);
            if (focused)
                focused->setMessagingTimeout(timeout);
            // With a limit of 200 ms, an answer within 100 ms is returned without a probe. An
            // empty list has no window to probe.
            if (elapsedMS < limit / 2.0 || windows.isEmpty())
                return { windows, focused };
            // So slow that every later read would block as long: probe once and drop it.
            const auto probe = ax_.copyAttributeValue(windows.first(), ax::Title);
            if (probe || probe.error() != AXError::CannotComplete)
                return { windows, focused };
            countMiss(pid);
            return {};
        }
    }

    // Reached when the combined read failed without timing out, or its first value was no window
    // list. This branch sets no limit on the elements it returns, while the one below does.
    if (!heavyLoad) {
        auto windows = copyAXWindows(pid);
        if (!windows)
            return {};
        std::optional<AXElement> focused;
        const auto value = ax_.copyAttributeValue(application, ax::FocusedWindow);
        if (const auto* element = platform::axAs<AXElement>(value))
            focused = *element;
        return { windows, focused };
    }
    const auto windowsValue = ax_.copyAttributeValue(application, ax::Windows);
    const auto* list = elementList(windowsValue);
    if (!list)
        return {};
    AXElementList windows = *list;
    for (auto& window : windows)
        window.setMessagingTimeout(timeout);
    std::optional<AXElement> focused;
    // A focused window that cannot be read does not spoil the answer; the windows are still
    // returned.
    const auto value = ax_.copyAttributeValue(application, ax::FocusedWindow);
    if (const auto* element = platform::axAs<AXElement>(value)) {
        focused = *element;
        focused->setMessagingTimeout(timeout);
    }
    return { windows, focused };
}

// Tries the identity key first, then the remembered position, then the title alone. The key fails
// to match if the choice of alternate identifiers changed since the id was made, as "hash:7" never
// equals "cgwindow:42"; the later steps can still find the window.
std::optional<AXElement> AccessibilityAccess::axWindowForItem(
    const RunningAppItem& item, const AXElementList& windows)
{
    const QString prefix = EntryId::windowPrefix(EntryId::Kind::Window, item.processIdentifier);
    if (item.id.startsWith(prefix)) {
        const QString key = item.id.mid(prefix.size());
        const bool prefer = usesAlternate_(item.bundleIdentifier);
        for (const auto& window : windows)
            if (windowIdentityKey(window, prefer) == key)
                return window;
    }
    // Positions shift as windows open and close, so the title must agree as well. An untitled
    // window never matches here, since a missing title equals no name.
    if (item.windowIndex >= 0 && item.windowIndex < windows.size()) {
        const auto& window = windows.at(item.windowIndex);
        if (axWindowTitle(window) == item.name)
            return window;
    }
    // With several windows of the same title, the first in the list wins.
    for (const auto& window : windows)
        if (axWindowTitle(window) == item.name)
            return window;
    return std::nullopt;
}

} // namespace deze::tracking
