/*
 * Gives each setting type a codec with a kind, a read and a write, and lets readSetting choose the
 * right read call from the kind. Reads test the variant's exact type instead of letting QVariant
 * convert, so a stored text "1" is not taken for a number; a mismatch gives nothing. Each write
 * has to produce a type that its own read accepts. Only the record codecs use the key and fill in
 * ReadNotes; the others leave the notes untouched.
 */
#pragma once

// How each value type of a setting reads from and writes to the user defaults. Only src/model/
// reads stored settings.

#include "model/RecordJson.h"
#include "model/SettingTypes.h"

#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace deze {

// What reading a stored value found beyond the value itself.
struct ReadNotes {
    // Codecs append here, so notes passed to several reads collect the problems of them all.
    QStringList problems;
    // The stored value could not be read whole; keep it on disk until the user replaces it.
    bool keepStored = false;
};

// Declared without a body, so using a type that has no specialisation fails to compile.
template<typename T> struct SettingCodec;

template<> struct SettingCodec<bool> {
    static constexpr SettingKind kind = SettingKind::Bool;
    static std::optional<bool> read(const QVariant& v, ReadNotes&)
    {
        if (v.typeId() != QMetaType::Bool)
            return std::nullopt;
        return v.toBool();
    }
    static QVariant write(bool v) { return v; }
};

template<> struct SettingCodec<int> {
    static constexpr SettingKind kind = SettingKind::Int;
    static std::optional<int> read(const QVariant& v, ReadNotes&)
    {
        // Accepts an integer or a double without a fraction: 3.0 reads as 3, while 3.5 gives
        // nothing.
        double d = 0;
        if (v.typeId() == QMetaType::LongLong)
            d = static_cast<double>(v.toLongLong());
        else if (v.typeId() == QMetaType::Double && std::isfinite(v.toDouble())
            && std::trunc(v.toDouble()) == v.toDouble())
            d = v.toDouble();
        else
            return std::nullopt;
        // Casting a double outside the range of int is undefined, so the clamp has to come first.
        // A stored 5000000000 becomes 2147483647.
        d = std::clamp(d, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
        return static_cast<int>(d);
    }
    // Widened because read accepts LongLong; a variant holding a plain int has another type id and
    // would be refused.
    static QVariant write(int v) { return qlonglong(v); }
};

template<> struct SettingCodec<double> {
    static constexpr SettingKind kind = SettingKind::Double;
    static std::optional<double> read(const QVariant& v, ReadNotes&)
    {
        // Whole numbers may be stored as integers, so a stored 2 reads as 2.0.
        if (v.typeId() != QMetaType::Double && v.typeId() != QMetaType::LongLong)
            return std::nullopt;
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return std::nullopt;
        return d;
    }
    static QVariant write(double v) { return v; }
};

template<> struct SettingCodec<QString> {
    static constexpr SettingKind kind = SettingKind::String;
    static std::optional<QString> read(const QVariant& v, ReadNotes&)
    {
        if (v.typeId() != QMetaType::QString)
            return std::nullopt;
        return v.toString();
    }
    static QVariant write(const QString& v) { return v; }
};

std::optional<QStringList> stringListOf(const QVariant& v);

// In Qt 6 QStringList is QList<QString>, so this full specialisation is what keeps string lists
// away from the record codec for QList<R> below.
template<> struct SettingCodec<QStringList> {
    static constexpr SettingKind kind = SettingKind::List;
    static std::optional<QStringList> read(const QVariant& v, ReadNotes&) { return stringListOf(v); }
    // The conversion yields a QVariantList, the only type stringListOf accepts; a variant holding
    // the QStringList itself would not read back.
    static QVariant write(const QStringList& v) { return QVariant(v).toList(); }
};

template<> struct SettingCodec<StringSet> {
    static constexpr SettingKind kind = SettingKind::Set;
    static std::optional<StringSet> read(const QVariant& v, ReadNotes&)
    {
        auto list = stringListOf(v);
        if (!list)
            return std::nullopt;
        // Duplicate entries in the stored list merge here.
        return StringSet(list->begin(), list->end());
    }
    // Sorted so that the file does not change with the hash order.
    static QVariant write(const StringSet& v)
    {
        QStringList list(v.begin(), v.end());
        list.sort();
        return QVariant(list).toList();
    }
};

template<> struct SettingCodec<StringMap> {
    static constexpr SettingKind kind = SettingKind::Map;
    static std::optional<StringMap> read(const QVariant& v, ReadNotes&)
    {
        if (v.typeId() != QMetaType::QVariantMap)
            return std::nullopt;
        const auto map = v.toMap();
        StringMap out;
        for (auto it = map.begin(); it != map.end(); ++it) {
            // One value that is not a string rejects the whole map, rather than dropping that
            // entry.
            if (it.value().typeId() != QMetaType::QString)
                return std::nullopt;
            out.insert(it.key(), it.value().toString());
        }
        return out;
    }
    static QVariant write(const StringMap& v)
    {
        QVariantMap out;
        for (auto it = v.begin(); it != v.end(); ++it)
            out.insert(it.key(), it.value());
        return out;
    }
};

template<> struct SettingCodec<QVariantMap> {
    static constexpr SettingKind kind = SettingKind::Dictionary;
    static std::optional<QVariantMap> read(const QVariant& v, ReadNotes&)
    {
        if (v.typeId() != QMetaType::QVariantMap)
            return std::nullopt;
        // The values inside are passed on unchecked, so whoever uses them has to test their types.
        return v.toMap();
    }
    static QVariant write(const QVariantMap& v) { return v; }
};

// Lists of records are JSON data, read record by record.
template<typename R> struct SettingCodec<QList<R>> {
    static constexpr SettingKind kind = SettingKind::Records;
    static std::optional<QList<R>> read(const QVariant& v, ReadNotes& notes, const QString& key)
    {
        auto decoded = decodeRecords<R>(v, key);
        // A stored empty list is complete, so it stays an empty list and does not fall back to the
        // default.
        if (decoded.complete)
            return std::move(decoded.records);
        // If the second of three records is unreadable, the other two are returned, one problem
        // line is added and keepStored protects the stored original.
        notes.problems += decoded.problems;
        notes.keepStored = true;
        // Nothing usable at all: the setting starts from its default.
        if (decoded.records.isEmpty())
            return std::nullopt;
        return std::move(decoded.records);
    }
    static QVariant write(const QList<R>& v) { return encodeRecords(v); }
};

// Follows the contract of the record lists: an incomplete table is still used if it has entries,
// with keepStored set, and gives nothing if it is empty.
template<> struct SettingCodec<AnimationTuningTable> {
    static constexpr SettingKind kind = SettingKind::Records;
    static std::optional<AnimationTuningTable> read(const QVariant& v, ReadNotes& notes, const QString& key)
    {
        auto decoded = decodeAnimationTuningTable(v, key);
        if (decoded.complete)
            return std::move(decoded.table);
        notes.problems += decoded.problems;
        notes.keepStored = true;
        if (decoded.table.isEmpty())
            return std::nullopt;
        return std::move(decoded.table);
    }
    static QVariant write(const AnimationTuningTable& v) { return encodeAnimationTuningTable(v); }
};

template<typename T> std::optional<T> readSetting(const QVariant& v, ReadNotes& notes, const QString& key)
{
    // The branch has to be resolved at compile time, because record codecs take three arguments
    // and the others two. A codec whose read takes the key must therefore have the kind Records.
    if constexpr (SettingCodec<T>::kind == SettingKind::Records)
        return SettingCodec<T>::read(v, notes, key);
    else
        return SettingCodec<T>::read(v, notes);
}

} // namespace deze
