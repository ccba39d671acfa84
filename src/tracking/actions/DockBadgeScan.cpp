#include "tracking/actions/DockBadgeScan.h"

#include "platform/Defaults.h"
#include "platform/DockBadges.h"

#include <algorithm>

namespace deze::tracking {

using platform::AXElement;
namespace ax = platform::ax;

namespace {

const QString applicationDockItem = QStringLiteral("AXApplicationDockItem");
const QString listRole = QStringLiteral("AXList");
constexpr int deepestDockLevel = 4;

std::optional<QString> stringAttribute(
    platform::Accessibility& accessibility, const AXElement& element, const QString& attribute)
{
    const auto value = accessibility.copyAttributeValue(element, attribute);
    if (const auto* s = platform::axAs<QString>(value))
        return *s;
    return std::nullopt;
}

std::optional<platform::AXElementList> children(
    platform::Accessibility& accessibility, const AXElement& element)
{
    const auto value = accessibility.copyAttributeValue(element, ax::Children);
    if (const auto* list = platform::axAs<platform::AXElementList>(value))
        return *list;
    return std::nullopt;
}

bool holdsName(const DockBadgeList& result, const QString& name)
{
    return std::ranges::any_of(result, [&name](const DockBadgedAppInfo& info) { return info.name == name; });
}

std::optional<QUrl> urlAttribute(platform::Accessibility& accessibility, const AXElement& element)
{
    const auto value = accessibility.copyAttributeValue(element, ax::Url);
    if (const auto* url = platform::axAs<QUrl>(value))
        return *url;
    return std::nullopt;
}

// A label of only white space and newlines shows no badge.
bool isBadgeLabel(const std::optional<QString>& label)
{
    return label && !label->trimmed().isEmpty();
}

} // namespace

void scanDockItemBadges(
    platform::Accessibility& accessibility, const AXElement& element, DockBadgeList& result, int depth)
{
    if (depth > deepestDockLevel)
        return;
    const auto title = stringAttribute(accessibility, element, ax::Title);
    const auto subrole = stringAttribute(accessibility, element, ax::Subrole);
    const auto label = stringAttribute(accessibility, element, ax::StatusLabel);
    if (subrole == applicationDockItem && title && isBadgeLabel(label)) {
        const auto url = urlAttribute(accessibility, element);
        if (!holdsName(result, *title))
            result.append({ *title, url, label->trimmed() });
    }
    if (const auto kids = children(accessibility, element))
        for (const auto& child : *kids)
            scanDockItemBadges(accessibility, child, result, depth + 1);
}

void scanDockListBadges(platform::Accessibility& accessibility, const AXElement& dock, DockBadgeList& result)
{
    const auto lists = children(accessibility, dock);
    if (!lists)
        return;
    for (const auto& list : *lists) {
        if (stringAttribute(accessibility, list, ax::Role) != listRole)
            continue;
        const auto items = children(accessibility, list);
        if (!items)
            continue;
        for (const auto& item : *items) {
            if (stringAttribute(accessibility, item, ax::Subrole) != applicationDockItem)
                continue;
            const auto title = stringAttribute(accessibility, item, ax::Title);
            if (!title)
                continue;
            const auto label = stringAttribute(accessibility, item, ax::StatusLabel);
            if (!isBadgeLabel(label))
                continue;
            if (holdsName(result, *title))
                continue;
            result.append({ *title, urlAttribute(accessibility, item), label->trimmed() });
        }
    }
}

DockBadgeList scanDockBadges(platform::DockBadges& dock, bool wholeTree)
{
    DockBadgeList result;
    const auto tree = dock.dockTree();
    if (!tree || !tree->accessibility)
        return result;
    if (wholeTree)
        scanDockItemBadges(*tree->accessibility, tree->dock, result, 0);
    else
        scanDockListBadges(*tree->accessibility, tree->dock, result);
    return result;
}

} // namespace deze::tracking
