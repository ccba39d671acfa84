/*
 * Pairs a listed task with the capturable window that pictures it. matchShareableWindow keeps only
 * the windows of the task's process, then tries ever weaker evidence: the number from
 * windowNumberOf, the exact title, the title through cleanWindowTitle, the index, and the first
 * one left. A stale number or title therefore still yields some window of the right process.
 */
#include "switcher/ShareableWindowMatch.h"

#include "model/EntryId.h"

namespace deze::switcher {

using namespace Qt::StringLiterals;

QString cleanWindowTitle(const std::optional<QString>& title)
{
    QString cleaned = title.value_or(QString()).trimmed();
    // Each suffix is tried once, in this order, so "Docs - Google Chrome" becomes "Docs".
    for (const QString& suffix : { u" - Google Chrome"_s, u" \u2014 Google Chrome"_s }) {
        if (cleaned.endsWith(suffix))
            cleaned.chop(suffix.size());
    }
    return cleaned;
}

std::optional<quint32> windowNumberOf(const RunningAppItem& item, const WindowNumberMap& known)
{
    const QString prefix = EntryId::windowPrefix(EntryId::Kind::ListedWindow, item.processIdentifier);
    if (item.id.startsWith(prefix)) {
        const QString rest = item.id.mid(prefix.size());
        bool ok = false;
        const qint32 number = rest.toInt(&ok, 10);
        if (ok && !rest.isEmpty())
            return static_cast<quint32>(number);
        // An identifier with the prefix but an unreadable number ends the search here; the learnt
        // numbers are not consulted for it.
        return std::nullopt;
    }
    if (const auto it = known.constFind(item.id); it != known.constEnd())
        return *it;
    return std::nullopt;
}

std::optional<platform::ShareableWindow> matchShareableWindow(
    const RunningAppItem& item, const platform::ShareableContent& content, const WindowNumberMap& known)
{
    const auto number = windowNumberOf(item, known);
    QList<platform::ShareableWindow> candidates;
    for (const platform::ShareableWindow& window : content.windows) {
        if (window.processIdentifier && *window.processIdentifier == item.processIdentifier)
            candidates.append(window);
    }
    if (number) {
        for (const auto& window : candidates) {
            if (window.windowNumber == *number)
                return window;
        }
    }
    for (const auto& window : candidates) {
        if (window.title == item.name)
            return window;
    }
    const QString cleanedName = cleanWindowTitle(item.name);
    for (const auto& window : candidates) {
        if (cleanWindowTitle(window.title) == cleanedName)
            return window;
    }
    // The index counts within the process's own windows in content order, not within the whole
    // content.
    if (item.windowIndex >= 0 && item.windowIndex < candidates.size())
        return candidates[item.windowIndex];
    if (candidates.isEmpty())
        return std::nullopt;
    return candidates.first();
}

} // namespace deze::switcher
