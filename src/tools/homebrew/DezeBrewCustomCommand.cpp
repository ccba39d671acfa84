/*
 * Turns the user's commands into JSON and back. Decoding goes from the document to each package
 * list to each command; what it cannot read becomes a line in the failures while the rest goes on.
 * Both encoders start from the same QJsonObject, so the stored and the exported form carry the
 * same members and differ only in who writes the text: Qt for the compact one, the recursive
 * writer here for the pretty one. No state is kept between calls.
 */
#include "tools/homebrew/DezeBrewCustomCommand.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

namespace deze::tools {

namespace {

// Without braces the text has the 36 characters that decodeCommand demands on the way back; QUuid
// reads either case.
QString uuidText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

// A member that may be absent or null.
bool absent(const QJsonValue& value)
{
    return value.isUndefined() || value.isNull();
}

std::optional<DezeBrewCustomCommand> decodeCommand(const QJsonValue& value, QString& why)
{
    if (!value.isObject()) {
        why = u"not an object"_s;
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    DezeBrewCustomCommand command;
    const QJsonValue id = object.value("id"_L1);
    if (absent(id)) {
        // An entry without an id gets a fresh one, so it can still be found by id. Decoding the
        // same bytes twice then gives two different ids.
        command.id = QUuid::createUuid();
    } else {
        const QString text = id.toString();
        command.id = QUuid::fromString(text);
        // The length check refuses the braced form, 38 characters long, which QUuid::fromString
        // would accept. Text that does not parse gives the null UUID, and an all-zero id is
        // refused with it.
        if (!id.isString() || text.size() != 36 || command.id.isNull()) {
            why = u"\"id\" is not a UUID"_s;
            return std::nullopt;
        }
    }
    for (const auto& [name, field] :
        { std::pair { "title"_L1, &command.title }, { "script"_L1, &command.script } }) {
        const QJsonValue member = object.value(name);
        if (!member.isString()) {
            // Both texts are required. A missing member and one of the wrong type, null included,
            // get different messages; an empty text passes.
            why = member.isUndefined() ? u"no \"%1\""_s.arg(name) : u"\"%1\" is not text"_s.arg(name);
            return std::nullopt;
        }
        *field = member.toString();
    }
    // Left out or null, admin keeps its default of false. A number or the text "true" is refused,
    // not converted.
    const QJsonValue admin = object.value("admin"_L1);
    if (!absent(admin)) {
        if (!admin.isBool()) {
            why = u"\"admin\" is not true or false"_s;
            return std::nullopt;
        }
        command.admin = admin.toBool();
    }
    return command;
}

QJsonObject documentObject(const BrewCommands& commands)
{
    QJsonObject top;
    for (const auto& [key, list] : commands) {
        if (list.isEmpty())
            continue;
        QJsonArray array;
        for (const auto& command : list)
            array.append(QJsonObject { { u"id"_s, uuidText(command.id) }, { u"title"_s, command.title },
                { u"script"_s, command.script }, { u"admin"_s, command.admin } });
        top.insert(key, array);
    }
    return top;
}

void writeString(QByteArray& out, const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            escaped += u"\\\""_s;
            break;
        case u'\\':
            escaped += u"\\\\"_s;
            break;
        case u'/':
            escaped += u"\\/"_s;
            break;
        case u'\b':
            escaped += u"\\b"_s;
            break;
        case u'\f':
            escaped += u"\\f"_s;
            break;
        case u'\n':
            escaped += u"\\n"_s;
            break;
        case u'\r':
            escaped += u"\\r"_s;
            break;
        case u'\t':
            escaped += u"\\t"_s;
            break;
        default:
            if (c.unicode() < 0x20)
                escaped += u"\\u%1"_s.arg(static_cast<uint>(c.unicode()), 4, 16, QLatin1Char('0'));
            else
                escaped += c;
        }
    }
    escaped += u'"';
    // Whole, so a pair of surrogates becomes one UTF-8 sequence.
    out += escaped.toUtf8();
}

void writeValue(QByteArray& out, const QJsonValue& value, int depth);

void indent(QByteArray& out, int depth)
{
    out += QByteArray(depth * 2, ' ');
}

// The caller has already indented the line on which the value begins, so depth serves only the
// members, one level deeper, and the closing bracket. A command's own members stand at depth 3 and
// so follow six spaces.
void writeValue(QByteArray& out, const QJsonValue& value, int depth)
{
    if (value.isBool()) {
        out += value.toBool() ? "true" : "false";
    } else if (value.isString()) {
        writeString(out, value.toString());
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        out += "[\n";
        for (qsizetype i = 0; i < array.size(); ++i) {
            indent(out, depth + 1);
            writeValue(out, array.at(i), depth + 1);
            out += i + 1 < array.size() ? ",\n" : "\n";
        }
        if (array.isEmpty())
            out += '\n';
        indent(out, depth);
        out += ']';
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        // QJsonObject keeps its keys sorted.
        const QStringList keys = object.keys();
        out += "{\n";
        for (qsizetype i = 0; i < keys.size(); ++i) {
            indent(out, depth + 1);
            writeString(out, keys.at(i));
            out += " : ";
            writeValue(out, object.value(keys.at(i)), depth + 1);
            out += i + 1 < keys.size() ? ",\n" : "\n";
        }
        // With no commands at all the export is an opening brace, a blank line and a closing
        // brace.
        if (keys.isEmpty())
            out += '\n';
        indent(out, depth);
        out += '}';
    } else {
        // Anything else, a number included, comes out as null. documentObject makes only objects,
        // arrays, strings and booleans, so a numeric field would need a branch of its own.
        out += "null";
    }
}

} // namespace

DecodedBrewCommands decodeBrewCommands(const QByteArray& bytes)
{
    DecodedBrewCommands out;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // A failed parse gives a null document, while valid JSON with an array on top does not: hence
    // the two messages. Either way no commands come back and whole() is false.
    if (!document.isObject()) {
        out.failures << (document.isNull() ? u"not JSON: %1"_s.arg(error.errorString())
                                           : u"not an object of package lists"_s);
        return out;
    }
    const QJsonObject top = document.object();
    for (auto it = top.begin(); it != top.end(); ++it) {
        if (!it.value().isArray()) {
            out.failures << u"\"%1\": not a list"_s.arg(it.key());
            continue;
        }
        // Made before its commands are read, so a key whose list is empty or wholly unreadable is
        // still present, with an empty list.
        BrewCommandList& list = out.commands[it.key()];
        const QJsonArray array = it.value().toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            QString why;
            if (auto command = decodeCommand(array.at(i), why))
                list.append(std::move(*command));
            else
                out.failures << u"\"%1\" command %2: %3"_s.arg(it.key()).arg(i + 1).arg(why);
        }
    }
    return out;
}

QByteArray encodeBrewCommandsCompact(const BrewCommands& commands)
{
    return QJsonDocument(documentObject(commands)).toJson(QJsonDocument::Compact);
}

QByteArray encodeBrewCommandsPretty(const BrewCommands& commands)
{
    QByteArray out;
    writeValue(out, documentObject(commands), 0);
    return out;
}

} // namespace deze::tools
