/*
 * Turns the taskbar arrangements and colour tables into JSON and back for the restart backup.
 * Writing nests one object per workspace id, each built by the arrangement's own toJson. Reading
 * is strict: a missing key or a value of the wrong type ends it with a message that is passed up
 * unchanged to the caller. Results are built in local objects, so a caller gets a whole backup or
 * an error, never a part of one.
 */
#include "workspaces/state/WorkspaceTaskbarState.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace deze::workspaces {

namespace {
// Sorted because a hash set has no fixed order: equal sets then give equal JSON. Use it only where
// order carries no meaning.
QJsonArray strings(const auto& values)
{
    QStringList sorted(values.cbegin(), values.cend());
    sorted.sort();
    return QJsonArray::fromStringList(sorted);
}

QJsonObject stringMap(const StringMap& map)
{
    QJsonObject object;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// `key` serves the error text alone. The first value that is not a string fails the whole map, so
// no entry is skipped silently.
std::expected<StringMap, QString> readStringMap(const QJsonValue& value, const QString& key)
{
    if (!value.isObject())
        return std::unexpected(QStringLiteral("\"%1\" is not a dictionary").arg(key));
    StringMap map;
    const auto object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString())
            return std::unexpected(QStringLiteral("\"%1\" holds a value that is not a string").arg(key));
        map.insert(it.key(), it.value().toString());
    }
    return map;
}

// Keeps the order and any duplicates, which matters for the task order; callers that want a set
// convert the list. A list such as ["a", 3] fails as a whole.
std::expected<QStringList, QString> readStrings(const QJsonValue& value, const QString& key)
{
    if (!value.isArray())
        return std::unexpected(QStringLiteral("\"%1\" is not a list").arg(key));
    QStringList list;
    for (const auto& element : value.toArray()) {
        if (!element.isString())
            return std::unexpected(QStringLiteral("\"%1\" holds a value that is not a string").arg(key));
        list.append(element.toString());
    }
    return list;
}
} // namespace

QJsonObject WorkspaceTaskbarState::toJson() const
{
    QJsonObject object;
    // Written as it stands, not through strings(), since sorting would destroy the arrangement: b,
    // a must come back as b, a.
    object.insert(QStringLiteral("taskOrder"), QJsonArray::fromStringList(taskOrder));
    object.insert(QStringLiteral("customGroupMembers"), stringMap(customGroupMembers));
    object.insert(QStringLiteral("forcedUngroupedWindows"), strings(forcedUngroupedWindows));
    QList<qint32> pids(forcedParentGroupPIDs.cbegin(), forcedParentGroupPIDs.cend());
    std::sort(pids.begin(), pids.end());
    QJsonArray pidArray;
    for (auto pid : pids)
        pidArray.append(pid);
    object.insert(QStringLiteral("forcedParentGroupPIDs"), pidArray);
    QJsonObject widths;
    for (auto it = taskWidthOverrides.cbegin(); it != taskWidthOverrides.cend(); ++it)
        widths.insert(it.key(), it.value());
    object.insert(QStringLiteral("taskWidthOverrides"), widths);
    object.insert(QStringLiteral("overflowReturnLocked"), overflowReturnLocked);
    object.insert(QStringLiteral("lockedMainWindowIDs"), strings(lockedMainWindowIDs));
    return object;
}

std::expected<WorkspaceTaskbarState, QString> WorkspaceTaskbarState::fromJson(const QJsonObject& object)
{
    // Checked before any value is read, so an absent key is reported as lacking; otherwise it
    // would read as undefined and be reported as the wrong type. A field added to the state needs
    // its name here, in toJson and in the reading below.
    for (const auto* key : { "taskOrder", "customGroupMembers", "forcedUngroupedWindows",
             "forcedParentGroupPIDs", "taskWidthOverrides", "overflowReturnLocked", "lockedMainWindowIDs" })
        if (!object.contains(QLatin1StringView(key)))
            return std::unexpected(
                QStringLiteral("the taskbar state lacks \"%1\"").arg(QLatin1StringView(key)));
    WorkspaceTaskbarState state;
    auto order = readStrings(object.value(QStringLiteral("taskOrder")), QStringLiteral("taskOrder"));
    if (!order)
        return std::unexpected(order.error());
    state.taskOrder = *order;
    auto members = readStringMap(
        object.value(QStringLiteral("customGroupMembers")), QStringLiteral("customGroupMembers"));
    if (!members)
        return std::unexpected(members.error());
    state.customGroupMembers = *members;
    auto ungrouped = readStrings(
        object.value(QStringLiteral("forcedUngroupedWindows")), QStringLiteral("forcedUngroupedWindows"));
    if (!ungrouped)
        return std::unexpected(ungrouped.error());
    // The set drops duplicates, so a list with one window twice gives one entry.
    state.forcedUngroupedWindows = StringSet(ungrouped->cbegin(), ungrouped->cend());
    const auto pids = object.value(QStringLiteral("forcedParentGroupPIDs"));
    if (!pids.isArray())
        return std::unexpected(u"\"forcedParentGroupPIDs\" is not a list"_qs);
    for (const auto& pid : pids.toArray()) {
        // JSON has a single number type, so isDouble() holds for whole numbers too: 412 passes,
        // "412" in quotes does not.
        if (!pid.isDouble())
            return std::unexpected(u"\"forcedParentGroupPIDs\" holds a value that is not a number"_qs);
        state.forcedParentGroupPIDs.insert(static_cast<qint32>(pid.toInteger()));
    }
    const auto widths = object.value(QStringLiteral("taskWidthOverrides"));
    if (!widths.isObject())
        return std::unexpected(u"\"taskWidthOverrides\" is not a dictionary"_qs);
    const auto widthObject = widths.toObject();
    for (auto it = widthObject.begin(); it != widthObject.end(); ++it) {
        // A width written as 120 is accepted and read as 120.0; a null or a string fails the whole
        // state.
        if (!it.value().isDouble())
            return std::unexpected(u"\"taskWidthOverrides\" holds a value that is not a number"_qs);
        state.taskWidthOverrides.insert(it.key(), it.value().toDouble());
    }
    const auto locked = object.value(QStringLiteral("overflowReturnLocked"));
    // No conversion from numbers: 0 or 1 in place of false or true is an error.
    if (!locked.isBool())
        return std::unexpected(u"\"overflowReturnLocked\" is not a Boolean"_qs);
    state.overflowReturnLocked = locked.toBool();
    auto mains = readStrings(
        object.value(QStringLiteral("lockedMainWindowIDs")), QStringLiteral("lockedMainWindowIDs"));
    if (!mains)
        return std::unexpected(mains.error());
    state.lockedMainWindowIDs = StringSet(mains->cbegin(), mains->cend());
    return state;
}

// Both tables are keyed by workspace id. A workspace can be in one and not in the other, as the
// two are saved separately, and empty tables are written as empty objects so that fromJson finds
// both keys.
QByteArray RestartWorkspaceBackup::toJson() const
{
    QJsonObject colors;
    for (auto it = colorTables.cbegin(); it != colorTables.cend(); ++it)
        colors.insert(it.key(), stringMap(it.value()));
    QJsonObject tables;
    for (auto it = taskbarTables.cbegin(); it != taskbarTables.cend(); ++it)
        tables.insert(it.key(), it.value().toJson());
    QJsonObject object;
    object.insert(QStringLiteral("colorTables"), colors);
    object.insert(QStringLiteral("taskbarTables"), tables);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::expected<RestartWorkspaceBackup, QString> RestartWorkspaceBackup::fromJson(const QByteArray& data)
{
    QJsonParseError error;
    const auto document = QJsonDocument::fromJson(data, &error);
    // Covers two cases: data that does not parse gives a null document, and valid JSON may have a
    // list at the top. Neither is an object.
    if (!document.isObject())
        return std::unexpected(QStringLiteral("the workspace backup is not a JSON object"));
    const auto object = document.object();
    const auto colors = object.value(QStringLiteral("colorTables"));
    const auto tables = object.value(QStringLiteral("taskbarTables"));
    // An absent key gives an undefined value, which is not an object either. Two empty objects
    // pass and give an empty backup.
    if (!colors.isObject() || !tables.isObject())
        return std::unexpected(QStringLiteral("the workspace backup lacks its tables"));
    RestartWorkspaceBackup backup;
    const auto colorObject = colors.toObject();
    for (auto it = colorObject.begin(); it != colorObject.end(); ++it) {
        // The workspace id goes in as the key name, so an error tells which workspace's colour
        // table is bad.
        auto table = readStringMap(it.value(), it.key());
        if (!table)
            return std::unexpected(table.error());
        backup.colorTables.insert(it.key(), *table);
    }
    const auto tableObject = tables.toObject();
    for (auto it = tableObject.begin(); it != tableObject.end(); ++it) {
        if (!it.value().isObject())
            return std::unexpected(QStringLiteral("a taskbar state of the backup is not an object"));
        // One bad state rejects the whole backup, including the tables already read.
        auto state = WorkspaceTaskbarState::fromJson(it.value().toObject());
        if (!state)
            return std::unexpected(state.error());
        backup.taskbarTables.insert(it.key(), *state);
    }
    return backup;
}

} // namespace deze::workspaces
