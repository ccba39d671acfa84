#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <expected>
#include <optional>

namespace deze {

// Why a stored record could not be read.
enum class RecordError {
    NotJson,
    NotAnObject,
    NotAList,
    MissingKey,
    WrongType,
};

QString message(RecordError error);

struct RecordIssue {
    RecordError error = RecordError::NotJson;
    QString key; // the key at fault, when there is one

    QString describe() const;
    friend bool operator==(const RecordIssue&, const RecordIssue&) = default;
};

template<typename T> using RecordResult = std::expected<T, RecordIssue>;

// Reads the fields of one JSON object. The first failure is kept and later reads return empty
// values, so a record's reader reads like a list of its fields and checks once at the end.
class RecordReader {
public:
    explicit RecordReader(const QJsonValue& value);

    QString string(QLatin1StringView key);
    QStringList strings(QLatin1StringView key);
    double number(QLatin1StringView key);
    bool boolean(QLatin1StringView key);
    QJsonObject object(QLatin1StringView key);
    QJsonArray array(QLatin1StringView key);

    // Optional keys: missing or null give nothing.
    std::optional<QString> optionalString(QLatin1StringView key);
    std::optional<double> optionalNumber(QLatin1StringView key);
    std::optional<qint64> optionalInteger(QLatin1StringView key);
    std::optional<bool> optionalBoolean(QLatin1StringView key);
    std::optional<QJsonArray> optionalArray(QLatin1StringView key);

    bool has(QLatin1StringView key) const;
    const std::optional<RecordIssue>& issue() const { return issue_; }
    bool ok() const { return !issue_; }

private:
    std::optional<QJsonValue> take(QLatin1StringView key, bool required);
    void fail(RecordError error, QLatin1StringView key);

    QJsonObject object_;
    std::optional<RecordIssue> issue_;
};

// Writes a record's fields in order; optional fields only when present.
class RecordWriter {
public:
    RecordWriter& set(QLatin1StringView key, const QJsonValue& value)
    {
        object_.insert(key, value);
        return *this;
    }
    RecordWriter& set(QLatin1StringView key, const QStringList& values)
    {
        object_.insert(key, QJsonArray::fromStringList(values));
        return *this;
    }
    template<typename T> RecordWriter& setOptional(QLatin1StringView key, const std::optional<T>& value)
    {
        if (value)
            set(key, QJsonValue(*value));
        return *this;
    }
    QJsonObject take() { return std::move(object_); }

private:
    QJsonObject object_;
};

// The JSON array of a stored list, from the forms older versions wrote: JSON text as data or as a
// string, or a property-list array of dictionaries.
RecordResult<QJsonArray> storedJsonArray(const QVariant& stored);
RecordResult<QJsonObject> storedJsonObject(const QVariant& stored);

// A stored list read record by record: the records that could be read, and a line for each that
// could not. `complete` is false when anything was skipped or the whole value was unusable.
template<typename T> struct DecodedRecords {
    QList<T> records;
    QStringList problems;
    bool complete = true;
};

template<typename T> DecodedRecords<T> decodeRecords(const QVariant& stored, const QString& what)
{
    DecodedRecords<T> out;
    auto array = storedJsonArray(stored);
    if (!array) {
        out.complete = false;
        out.problems.append(what + QStringLiteral(": ") + array.error().describe());
        return out;
    }
    for (qsizetype i = 0; i < array->size(); ++i) {
        auto record = T::fromJson(array->at(i));
        if (record) {
            out.records.append(std::move(*record));
        } else {
            out.complete = false;
            out.problems.append(QStringLiteral("%1: record %2 skipped: %3")
                                    .arg(what)
                                    .arg(i + 1)
                                    .arg(record.error().describe()));
        }
    }
    return out;
}

template<typename T> QByteArray encodeRecords(const QList<T>& records)
{
    QJsonArray array;
    for (const auto& r : records)
        array.append(r.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

} // namespace deze
