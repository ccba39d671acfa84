/*
 * Builds entry identifiers from their parts and reads the kind back from a text's prefix. One
 * table pairs kinds with prefixes and serves kindOf, prefixOf and, through them, fromText,
 * windowPrefix and rest.
 */
#include "model/EntryId.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace deze {

namespace {

// No prefix here is the start of another, so the order of the rows does not affect the match.
// Kind::Other has no row. The group and workspace factories below spell their prefixes out again,
// so a change has to be made in both places.
constexpr std::array prefixes {
    std::pair { EntryId::Kind::Window, u"ax:" },
    std::pair { EntryId::Kind::ListedWindow, u"cg:" },
    std::pair { EntryId::Kind::Workspace, u"workspace:" },
    std::pair { EntryId::Kind::AutomaticGroup, u"auto:" },
    std::pair { EntryId::Kind::CustomGroup, u"custom:" },
    std::pair { EntryId::Kind::SingleGroup, u"single:" },
    std::pair { EntryId::Kind::ZudizovGroup, u"zudizov:" },
};

QStringView prefixOf(EntryId::Kind kind)
{
    for (const auto& [k, prefix] : prefixes)
        if (k == kind)
            return prefix;
    return {};
}

} // namespace

EntryId EntryId::fromText(const QString& text)
{
    return EntryId(kindOf(text), text);
}

// Only the prefix is examined: "ax:12" counts as a Window although no key follows.
EntryId::Kind EntryId::kindOf(QStringView text)
{
    for (const auto& [kind, prefix] : prefixes)
        if (text.startsWith(prefix))
            return kind;
    return Kind::Other;
}

EntryId EntryId::window(qint32 pid, const QString& key)
{
    return EntryId(Kind::Window, windowPrefix(Kind::Window, pid) + key);
}

EntryId EntryId::listedWindow(qint32 pid, qint64 number)
{
    return EntryId(Kind::ListedWindow, windowPrefix(Kind::ListedWindow, pid) + QString::number(number));
}

EntryId EntryId::workspace(const QString& workspaceId)
{
    return EntryId(Kind::Workspace, u"workspace:"_s + workspaceId);
}

EntryId EntryId::automaticGroup(qint32 pid)
{
    return EntryId(Kind::AutomaticGroup, u"auto:"_s + QString::number(pid));
}

EntryId EntryId::customGroup(const QString& key)
{
    return EntryId(Kind::CustomGroup, u"custom:"_s + key);
}

EntryId EntryId::singleGroup(const QString& taskId)
{
    return EntryId(Kind::SingleGroup, u"single:"_s + taskId);
}

EntryId EntryId::zudizovGroup(const QString& taskId)
{
    return EntryId(Kind::ZudizovGroup, u"zudizov:"_s + taskId);
}

// For Window and pid 42 this gives "ax:42:". The closing colon keeps pid 4 from matching the ids
// of pid 42.
QString EntryId::windowPrefix(Kind kind, qint32 pid)
{
    return prefixOf(kind).toString() + QString::number(pid) + u':';
}

// The view points into text_, so it must not outlive this id. For Other the prefix is empty and
// nothing is cut off.
QStringView EntryId::rest() const
{
    return QStringView(text_).mid(prefixOf(kind_).size());
}

} // namespace deze
