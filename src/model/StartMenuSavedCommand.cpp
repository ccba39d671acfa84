/*
 * Turns a command and its submenus into JSON and back, one level of recursion for each level of
 * nesting. Reading is all or nothing: the first child that cannot be decoded fails the whole tree
 * with that child's issue.
 */
#include "model/StartMenuSavedCommand.h"

#include <QJsonArray>

namespace deze {

using namespace Qt::Literals::StringLiterals;

namespace {

// A submenu inside a submenu is fine; a file that nests deeper than this is not a real list.
constexpr int maximumDepth = 32;

// The outermost command has depth 0. One at depth 32 is still read but may not have a children
// array, even an empty one, so a tree has at most 33 levels.
RecordResult<StartMenuSavedCommand> read(const QJsonValue& value, int depth)
{
    RecordReader r(value);
    StartMenuSavedCommand c;
    const QString id = r.string("id"_L1);
    c.name = r.string("name"_L1);
    c.type = r.string("type"_L1);
    c.value = r.string("value"_L1);
    c.shortcutKey = r.optionalString("shortcutKey"_L1);
    c.shortcutModifiers = r.optionalInteger("shortcutModifiers"_L1);
    c.glyph = r.optionalString("glyph"_L1);
    const auto children = r.optionalArray("children"_L1);
    // One check covers all the fields read above; nothing is built from them before it.
    if (!r.ok())
        return std::unexpected(*r.issue());
    c.id = QUuid::fromString(id);
    // QUuid gives a null id for text it cannot parse, so this catches malformed ids.
    if (c.id.isNull())
        return std::unexpected(RecordIssue { RecordError::WrongType, u"id"_s });
    if (children) {
        if (depth >= maximumDepth)
            return std::unexpected(RecordIssue { RecordError::WrongType, u"children"_s });
        QList<StartMenuSavedCommand> list;
        for (const auto& child : *children) {
            auto decoded = read(child, depth + 1);
            if (!decoded)
                return decoded;
            list.append(std::move(*decoded));
        }
        c.children = std::move(list);
    }
    return c;
}

} // namespace

QJsonObject StartMenuSavedCommand::toJson() const
{
    RecordWriter w;
    // The same form as idString, so references from other settings match the saved text.
    w.set("id"_L1, id.toString(QUuid::WithoutBraces).toUpper())
        .set("name"_L1, name)
        .set("type"_L1, type)
        .set("value"_L1, value)
        .setOptional("shortcutKey"_L1, shortcutKey)
        .setOptional("glyph"_L1, glyph);
    if (shortcutModifiers)
        w.set("shortcutModifiers"_L1, QJsonValue(static_cast<double>(*shortcutModifiers)));
    // An empty submenu is written as an empty array, while a plain command gets no children key.
    if (children) {
        QJsonArray array;
        for (const auto& child : *children)
            array.append(child.toJson());
        w.set("children"_L1, array);
    }
    return w.take();
}

RecordResult<StartMenuSavedCommand> StartMenuSavedCommand::fromJson(const QJsonValue& value)
{
    return read(value, 0);
}

} // namespace deze
