/*
 * Turns a setting's key and value into one line of text. Simple values and containers holding only
 * strings get a friendly form, and the rest falls through to a generic description that walks
 * nested lists and maps. Data that parses as JSON is sent back through the friendly form, so a
 * stored record reads like the value it holds. Nothing is kept between calls.
 */
#include "packages/PresetSettingLines.h"

#include "model/SettingTravel.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>
#include <QStringDecoder>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <utility>

namespace deze::packages {

using namespace Qt::Literals::StringLiterals;

namespace {

// Bool is left out on purpose, as it has wordings of its own in both readings below.
bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isInteger(const QVariant& value)
{
    return isNumber(value) && value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float;
}

QString numberText(const QVariant& value)
{
    // Tested before the signed case, because an unsigned value above 9223372036854775807 does not
    // fit toLongLong().
    if (value.typeId() == QMetaType::ULongLong)
        return QString::number(value.toULongLong());
    if (isInteger(value))
        return QString::number(value.toLongLong());
    // The shortest form that reads back as the same double: 0.035 gives "0.035", with no rounding
    // tail.
    return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
}

// Data is how the settings store their records, as JSON: shown as the value it holds, else as
// its text, and only data that is neither by its size.
QString dataText(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    // The bytes of ["a","b"] become a list of strings and read "a, b"; those of {} read "(none)".
    // Empty bytes are not valid JSON and end as "(empty)" below.
    if (error.error == QJsonParseError::NoError)
        return presetSettingValueText(json.toVariant());
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    // hasError() has a meaning only after the text was decoded above. A null character marks the
    // bytes as binary even where they are valid UTF-8, so the two bytes 00 01 read "2 bytes".
    if (!utf8.hasError() && !text.contains(QChar::Null))
        return text.isEmpty() ? u"(empty)"_s : text;
    return bytes.size() == 1 ? u"1 byte"_s : u"%1 bytes"_s.arg(bytes.size());
}

// The generic description of what the readings above do not cover.
QString describe(const QVariant& value)
{
    // Inside containers a bool reads "1" or "0", not "On" or "Off". A list of 1 and 2 gives "(1,
    // 2)", a map gives "{a = 1; b = 2;}".
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? u"1"_s : u"0"_s;
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QByteArray:
        return dataText(value.toByteArray());
    case QMetaType::QDateTime:
        // The offset is fixed text in the format, so the conversion to UTC must come first.
        return value.toDateTime().toUTC().toString(u"yyyy-MM-dd HH:mm:ss '+0000'"_s);
    case QMetaType::QVariantList: {
        QStringList items;
        for (const QVariant& item : value.toList())
            items.append(describe(item));
        return u"("_s + items.join(u", "_s) + u')';
    }
    case QMetaType::QVariantMap: {
        QStringList items;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            items.append(it.key() + u" = "_s + describe(it.value()) + u';');
        return u"{"_s + items.join(u' ') + u'}';
    }
    default:
        return isNumber(value) ? numberText(value) : value.toString();
    }
}

} // namespace

QString presetSettingLabel(const QString& key)
{
    if (const auto id = settingForKey(key); id && !settingPresetInfo(*id).label.isEmpty())
        return QString(settingPresetInfo(*id).label);
    QString spaced;
    // Walks whole code points, so a surrogate pair is never split by a space. A capital at the
    // start gets no space before it.
    for (const char32_t c : key.toUcs4()) {
        if (QChar::isUpper(c) && !spaced.isEmpty())
            spaced.append(u' ');
        spaced.append(QString::fromUcs4(&c, 1));
    }
    // An empty key ends here, as constFirst() below needs at least one character.
    if (spaced.isEmpty())
        return spaced;
    const char32_t first = spaced.toUcs4().constFirst();
    // A first letter outside the basic plane takes two UTF-16 units, and both must be upper-cased
    // together.
    const qsizetype firstLength = QChar::requiresSurrogates(first) ? 2 : 1;
    return spaced.left(firstLength).toUpper() + spaced.mid(firstLength);
}

QString presetSettingValueText(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? u"On"_s : u"Off"_s;
    if (isNumber(value)) {
        // Compared as a double, so 1 and 1.0 both read "On", whatever the setting counts; 0.5 goes
        // on to numberText().
        const double number = value.toDouble();
        if (number == 1)
            return u"On"_s;
        if (number == 0)
            return u"Off"_s;
        return numberText(value);
    }
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        return text.isEmpty() ? u"(empty)"_s : text;
    }
    if (value.typeId() == QMetaType::QVariantList) {
        QStringList texts;
        bool strings = true;
        for (const QVariant& item : value.toList()) {
            strings = strings && item.typeId() == QMetaType::QString;
            texts.append(item.toString());
        }
        // One item that is no string sends the whole list to describe(): "a" and 1 give "(a, 1)".
        // An empty list leaves the flag true and reads "(none)".
        if (strings)
            return texts.isEmpty() ? u"(none)"_s : texts.join(u", "_s);
    }
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        QStringList items;
        bool strings = true;
        // A QVariantMap is ordered by its keys' UTF-16 code units.
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            strings = strings && it.value().typeId() == QMetaType::QString;
            items.append(it.key() + u'=' + it.value().toString());
        }
        // The same rule for maps: strings alone give "a=x, b=y", while a number among them gives
        // "{a = x; b = 1;}".
        if (strings)
            return items.isEmpty() ? u"(none)"_s : items.join(u", "_s);
    }
    return describe(value);
}

QString presetSettingLine(const QString& key, const QVariant& value)
{
    return presetSettingLabel(key) + u": "_s + presetSettingValueText(value);
}

} // namespace deze::packages
