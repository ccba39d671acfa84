/*
 * Turns stored values into JSON and reads typed fields out of JSON objects, reporting failures as
 * values rather than exceptions. The two stored functions share storedDocument for the decoding
 * and differ only in the top-level shape they accept. The reader's typed getters fetch through
 * take, check the type, and record a mismatch through fail. They share issue_, so one failure
 * silences the reads after it. A caller has to check ok() or issue() before using the results,
 * because 0, false and empty text are also valid field values.
 */
#include "model/RecordJson.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>

namespace deze {

QString message(RecordError error)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point at
    // a newly added one.
    switch (error) {
    case RecordError::NotJson:
        return QStringLiteral("The stored value is not readable JSON.");
    case RecordError::NotAnObject:
        return QStringLiteral("The record is not a JSON object.");
    case RecordError::NotAList:
        return QStringLiteral("The stored value is not a list of records.");
    case RecordError::MissingKey:
        return QStringLiteral("A required key is missing.");
    case RecordError::WrongType:
        return QStringLiteral("A value has the wrong type.");
    }
    return {};
}

QString RecordIssue::describe() const
{
    // With a key the text ends in its name, as in: A value has the wrong type. ("size")
    if (key.isEmpty())
        return message(error);
    return message(error) + QStringLiteral(" (\"") + key + QStringLiteral("\")");
}

RecordReader::RecordReader(const QJsonValue& value)
{
    // On failure object_ stays empty and the issue carries no key, since the whole value is at
    // fault. Every getter then returns its empty value.
    if (value.isObject())
        object_ = value.toObject();
    else
        issue_ = RecordIssue { RecordError::NotAnObject, {} };
}

void RecordReader::fail(RecordError error, QLatin1StringView key)
{
    // Later failures are dropped, so the issue names the first field that went wrong in reading
    // order.
    if (!issue_)
        issue_ = RecordIssue { error, QString(key) };
}

bool RecordReader::has(QLatin1StringView key) const
{
    const auto it = object_.constFind(key);
    // Null counts as absent, as it does in take. Unlike take, this ignores issue_ and records
    // nothing, so it can probe for a key without failing the record.
    return it != object_.constEnd() && !it->isNull() && !it->isUndefined();
}

std::optional<QJsonValue> RecordReader::take(QLatin1StringView key, bool required)
{
    // This also stops optional reads, so nothing from an optional getter means either an absent
    // key or an earlier failure.
    if (issue_)
        return std::nullopt;
    const auto it = object_.constFind(key);
    if (it == object_.constEnd() || it->isNull() || it->isUndefined()) {
        // A required key holding null is reported as MissingKey, not WrongType.
        if (required)
            fail(RecordError::MissingKey, key);
        return std::nullopt;
    }
    return *it;
}

QString RecordReader::string(QLatin1StringView key)
{
    auto v = take(key, true);
    if (!v)
        return {};
    if (!v->isString()) {
        fail(RecordError::WrongType, key);
        return {};
    }
    return v->toString();
}

namespace {

// All or nothing: one element that is not a string rejects the array, while an empty array gives
// an empty list.
std::optional<QStringList> stringsOf(const QJsonArray& array)
{
    QStringList out;
    out.reserve(array.size());
    for (const auto& e : array) {
        if (!e.isString())
            return std::nullopt;
        out.append(e.toString());
    }
    return out;
}

} // namespace

QStringList RecordReader::strings(QLatin1StringView key)
{
    auto v = take(key, true);
    if (!v)
        return {};
    // A value that is not an array and an array with a bad element both end as WrongType under the
    // list's key.
    auto list = v->isArray() ? stringsOf(v->toArray()) : std::nullopt;
    if (!list) {
        fail(RecordError::WrongType, key);
        return {};
    }
    return *list;
}

double RecordReader::number(QLatin1StringView key)
{
    auto v = take(key, true);
    if (!v)
        return 0;
    if (!v->isDouble()) {
        fail(RecordError::WrongType, key);
        return 0;
    }
    return v->toDouble();
}

bool RecordReader::boolean(QLatin1StringView key)
{
    auto v = take(key, true);
    if (!v)
        return false;
    if (!v->isBool()) {
        fail(RecordError::WrongType, key);
        return false;
    }
    return v->toBool();
}

QJsonObject RecordReader::object(QLatin1StringView key)
{
    auto v = take(key, true);
    if (!v)
        return {};
    if (!v->isObject()) {
        fail(RecordError::WrongType, key);
        return {};
    }
    return v->toObject();
}

QJsonArray RecordReader::array(QLatin1StringView key)
{
    auto v = take(key, true);
    if (!v)
        return {};
    if (!v->isArray()) {
        fail(RecordError::WrongType, key);
        return {};
    }
    return v->toArray();
}

std::optional<QString> RecordReader::optionalString(QLatin1StringView key)
{
    auto v = take(key, false);
    if (!v)
        return std::nullopt;
    if (!v->isString()) {
        fail(RecordError::WrongType, key);
        return std::nullopt;
    }
    return v->toString();
}

std::optional<double> RecordReader::optionalNumber(QLatin1StringView key)
{
    auto v = take(key, false);
    if (!v)
        return std::nullopt;
    if (!v->isDouble()) {
        fail(RecordError::WrongType, key);
        return std::nullopt;
    }
    return v->toDouble();
}

std::optional<qint64> RecordReader::optionalInteger(QLatin1StringView key)
{
    auto v = take(key, false);
    if (!v)
        return std::nullopt;
    const double d = v->toDouble();
    // JSON has one number type; a whole number written as 3.0 is still an integer.
    if (!v->isDouble() || !std::isfinite(d) || std::trunc(d) != d || std::fabs(d) > 9.0e15) {
        // For example, 3.5 lands here because its truncation is 3, and so does 1e16 because it
        // exceeds the limit.
        fail(RecordError::WrongType, key);
        return std::nullopt;
    }
    // The 9.0e15 limit lies below 2^53 (about 9.007e15), so doubles hold each accepted whole
    // number exactly and the cast cannot overflow.
    return static_cast<qint64>(d);
}

std::optional<bool> RecordReader::optionalBoolean(QLatin1StringView key)
{
    auto v = take(key, false);
    if (!v)
        return std::nullopt;
    if (!v->isBool()) {
        fail(RecordError::WrongType, key);
        return std::nullopt;
    }
    return v->toBool();
}

std::optional<QJsonArray> RecordReader::optionalArray(QLatin1StringView key)
{
    auto v = take(key, false);
    if (!v)
        return std::nullopt;
    if (!v->isArray()) {
        fail(RecordError::WrongType, key);
        return std::nullopt;
    }
    return v->toArray();
}

namespace {

// Text is parsed, while lists and maps that are already decoded are converted directly. Any other
// type, an invalid variant included, is NotJson.
RecordResult<QJsonDocument> storedDocument(const QVariant& stored)
{
    QByteArray text;
    switch (stored.typeId()) {
    case QMetaType::QByteArray:
        text = stored.toByteArray();
        break;
    case QMetaType::QString:
        // QJsonDocument parses UTF-8 bytes, so the string is encoded first.
        text = stored.toString().toUtf8();
        break;
    case QMetaType::QVariantList:
        return QJsonDocument(QJsonArray::fromVariantList(stored.toList()));
    case QMetaType::QVariantMap:
        return QJsonDocument(QJsonObject::fromVariantMap(stored.toMap()));
    default:
        return std::unexpected(RecordIssue { RecordError::NotJson, {} });
    }
    QJsonParseError error;
    auto document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return std::unexpected(RecordIssue { RecordError::NotJson, {} });
    return document;
}

} // namespace

RecordResult<QJsonArray> storedJsonArray(const QVariant& stored)
{
    auto document = storedDocument(stored);
    if (!document)
        return std::unexpected(document.error());
    // array() on a document holding an object returns an empty array, so without this check a
    // wrong shape would pass for an empty list.
    if (!document->isArray())
        return std::unexpected(RecordIssue { RecordError::NotAList, {} });
    return document->array();
}

RecordResult<QJsonObject> storedJsonObject(const QVariant& stored)
{
    auto document = storedDocument(stored);
    if (!document)
        return std::unexpected(document.error());
    if (!document->isObject())
        return std::unexpected(RecordIssue { RecordError::NotAnObject, {} });
    return document->object();
}

} // namespace deze
