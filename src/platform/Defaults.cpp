/*
 * Merges an outside edit of a stored domain into the program's unsaved values, checks and converts
 * values to the storable types, and reads them back by type. The merge is three-way: the last
 * stored form is the base against which the outside version and the program's values are compared,
 * key by key. The conversion yields only types that the check accepts, and the typed reads test
 * for those same types. The free functions keep no state; the typed reads all start from the
 * domain's virtual value().
 */
#include "platform/Defaults.h"

#include <QStringList>

#include <algorithm>

#include <cmath>

namespace deze::platform {

namespace {

bool isScalar(int type)
{
    switch (type) {
    case QMetaType::Bool:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QDateTime:
        return true;
    default:
        return false;
    }
}

// A null pointer stands for an absent key, so two absent keys are equal and an absent one differs
// from a present one. The types are compared first because QVariant equality converts between
// numbers: integer 1 and double 1.0 would otherwise count as unchanged.
bool sameValue(const QVariant* a, const QVariant* b)
{
    if (!a || !b)
        return !a && !b;
    return a->typeId() == b->typeId() && *a == *b;
}

// The pointer leads into the map itself, so it holds only while that map lives and is not
// modified.
const QVariant* find(const QVariantMap& map, const QString& key)
{
    const auto it = map.constFind(key);
    return it == map.cend() ? nullptr : &*it;
}

// The union of both key sets, each key once. Sorting gives the merge's key lists a stable order.
QStringList keysOf(const QVariantMap& a, const QVariantMap& b)
{
    QStringList keys = a.keys();
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        if (!a.contains(it.key()))
            keys.append(it.key());
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

DefaultsMerge mergeOutsideChange(
    const QVariantMap& values, const QVariantMap& stored, const QVariantMap& outside)
{
    // Starting from the program's values keeps a key that is in neither `stored` nor `outside`,
    // such as one newly set and not yet saved: the loop never visits it.
    DefaultsMerge merge { values, {}, {} };
    for (const QString& key : keysOf(stored, outside)) {
        const QVariant* before = find(stored, key);
        const QVariant* after = find(outside, key);
        if (sameValue(before, after))
            continue; // not changed outside
        const QVariant* own = find(values, key);
        // This must come before the conflict test: with 1 stored and 2 on both sides, the key
        // would otherwise be listed as conflicting.
        if (sameValue(own, after))
            continue; // both sides agree
        // With 1 stored, 2 outside and 3 here, the 3 stays and the key conflicts; with 1 here, the
        // 2 is taken. A removal counts as a change too, so a key removed outside but edited here
        // also conflicts.
        if (!sameValue(own, before)) {
            merge.conflictingKeys.append(key);
            continue;
        }
        if (after)
            merge.values.insert(key, *after);
        else
            merge.values.remove(key);
        merge.changedKeys.append(key);
    }
    return merge;
}

bool isPropertyListValue(const QVariant& value)
{
    // Near-types such as int fail here; they pass only once normalized. Lists and maps are checked
    // to any depth, and empty ones pass.
    const int type = value.typeId();
    if (isScalar(type))
        return true;
    if (type == QMetaType::QVariantList) {
        const auto list = value.toList();
        return std::all_of(
            list.begin(), list.end(), [](const QVariant& v) { return isPropertyListValue(v); });
    }
    if (type == QMetaType::QVariantMap) {
        const auto map = value.toMap();
        return std::all_of(map.begin(), map.end(), [](const QVariant& v) { return isPropertyListValue(v); });
    }
    return false;
}

// The invalid QVariant is the failure signal through the recursion: one element without a storable
// form fails the whole container, so nothing is dropped silently.
QVariant normalizedPropertyListValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return value;
    case QMetaType::QDateTime:
        return value.toDateTime().isValid() ? value : QVariant();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QVariant(value.toLongLong());
    case QMetaType::ULongLong:
        return QVariant(static_cast<qlonglong>(value.toULongLong()));
    case QMetaType::Float:
        return QVariant(value.toDouble());
    case QMetaType::QStringList: {
        QVariantList list;
        for (const auto& s : value.toStringList())
            list.append(s);
        return list;
    }
    case QMetaType::QVariantList: {
        QVariantList list;
        for (const auto& v : value.toList()) {
            auto n = normalizedPropertyListValue(v);
            if (!n.isValid())
                return {};
            list.append(n);
        }
        return list;
    }
    case QMetaType::QVariantMap: {
        QVariantMap map;
        const auto in = value.toMap();
        for (auto it = in.begin(); it != in.end(); ++it) {
            auto n = normalizedPropertyListValue(it.value());
            if (!n.isValid())
                return {};
            map.insert(it.key(), n);
        }
        return map;
    }
    default:
        return {};
    }
}

QString message(DefaultsError error)
{
    switch (error) {
    case DefaultsError::NotAPropertyListValue:
        return QStringLiteral("The value cannot be stored in the user defaults.");
    case DefaultsError::WriteFailed:
        return QStringLiteral("The preferences file could not be written.");
    case DefaultsError::FileProtected:
        return QStringLiteral("The preferences file could not be read and was left untouched.");
    }
    // Reached only by a value outside the enumerators. Without a default case, compilers can warn
    // when a new enumerator has no text.
    return {};
}

std::optional<bool> DefaultsDomain::boolValue(const QString& key) const
{
    auto v = value(key);
    // The type is tested because toBool() would convert: an integer 1 gives nothing here, not
    // true.
    if (!v || v->typeId() != QMetaType::Bool)
        return std::nullopt;
    return v->toBool();
}

std::optional<qint64> DefaultsDomain::intValue(const QString& key) const
{
    auto v = value(key);
    if (!v)
        return std::nullopt;
    if (v->typeId() == QMetaType::LongLong)
        return v->toLongLong();
    if (v->typeId() == QMetaType::Double) {
        const double d = v->toDouble();
        // 3.0 gives 3 and 2.5 gives nothing. The bound lies below 2^63 (about 9.22e18), which
        // keeps the cast in range.
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.0e18)
            return static_cast<qint64>(d);
    }
    return std::nullopt;
}

std::optional<double> DefaultsDomain::doubleValue(const QString& key) const
{
    auto v = value(key);
    if (!v)
        return std::nullopt;
    // An integer beyond 2^53 may be rounded, since a double cannot hold each of them exactly.
    if (v->typeId() == QMetaType::Double || v->typeId() == QMetaType::LongLong)
        return v->toDouble();
    return std::nullopt;
}

std::optional<QString> DefaultsDomain::stringValue(const QString& key) const
{
    auto v = value(key);
    if (!v || v->typeId() != QMetaType::QString)
        return std::nullopt;
    return v->toString();
}

std::optional<QByteArray> DefaultsDomain::dataValue(const QString& key) const
{
    auto v = value(key);
    if (!v || v->typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return v->toByteArray();
}

std::optional<QDateTime> DefaultsDomain::dateValue(const QString& key) const
{
    auto v = value(key);
    if (!v || v->typeId() != QMetaType::QDateTime)
        return std::nullopt;
    return v->toDateTime();
}

std::optional<QVariantList> DefaultsDomain::arrayValue(const QString& key) const
{
    auto v = value(key);
    if (!v || v->typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return v->toList();
}

std::optional<QVariantMap> DefaultsDomain::dictionaryValue(const QString& key) const
{
    auto v = value(key);
    if (!v || v->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return v->toMap();
}

std::optional<QStringList> DefaultsDomain::stringArrayValue(const QString& key) const
{
    auto list = arrayValue(key);
    if (!list)
        return std::nullopt;
    QStringList out;
    out.reserve(list->size());
    for (const auto& v : *list) {
        // One element of another type rejects the whole list, while an empty stored list gives an
        // empty list, not nothing.
        if (v.typeId() != QMetaType::QString)
            return std::nullopt;
        out.append(v.toString());
    }
    return out;
}

} // namespace deze::platform
