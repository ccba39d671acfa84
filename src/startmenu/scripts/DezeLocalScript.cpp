/*
 * Converts a script to JSON and back. Reading stops at the first thing wrong and returns a message
 * for it instead of a script.
 */
#include "startmenu/scripts/DezeLocalScript.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

using namespace Qt::Literals::StringLiterals;

namespace deze::startmenu {

QByteArray DezeLocalScript::toJson() const
{
    // QJsonObject keeps its keys sorted.
    const QJsonObject object { { u"admin"_s, admin }, { u"kind"_s, kind }, { u"name"_s, name },
        { u"source"_s, source } };
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

std::expected<DezeLocalScript, QString> DezeLocalScript::fromJson(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return std::unexpected(error.errorString());
    if (!document.isObject())
        return std::unexpected(u"The script file holds no object."_s);
    const QJsonObject object = document.object();
    // A missing key yields an undefined value, which is no string either, so absent and wrongly
    // typed keys give the same message. The text of "kind" is not checked: an unknown one is
    // accepted and counts as not AppleScript.
    for (const auto& key : { u"kind"_s, u"name"_s, u"source"_s })
        if (!object.value(key).isString())
            return std::unexpected(u"The script file has no text “%1”."_s.arg(key));
    // Only a JSON true or false passes; the string "true" is refused.
    if (!object.value(u"admin"_s).isBool())
        return std::unexpected(u"The script file does not say whether it runs as administrator."_s);
    // Filled only after all checks, so no conversion below can fall back to a default.
    DezeLocalScript script;
    script.admin = object.value(u"admin"_s).toBool();
    script.kind = object.value(u"kind"_s).toString();
    script.name = object.value(u"name"_s).toString();
    script.source = object.value(u"source"_s).toString();
    return script;
}

} // namespace deze::startmenu
