#include "startmenu/commands/CustomActionTypes.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

namespace {

struct Kind {
    QStringView title;
    QStringView glyph;
};

constexpr std::array<Kind, customActionTypeCount> kinds { {
    { u"URL Scheme", u"link" },
    { u"Custom URL Scheme", u"link.badge.plus" },
    { u"Settings Shortcut / URL", u"gearshape" },
    { u"Terminal Command / Shell Script", u"terminal" },
    { u"Website", u"globe" },
    { u"Application", u"app.dashed" },
    { u"Shortcut Key Combination", u"keyboard" },
    { u"File / Folder", u"doc" },
    { u"Finder Location", u"folder" },
    { u"AppleScript", u"applescript" },
    { u"Shortcuts.app Shortcut", u"square.stack.3d.up" },
    { u"System Action", u"power" },
    { u"Open App + Arguments", u"chevron.left.forwardslash.chevron.right" },
    { u"Saved Search", u"magnifyingglass" },
    { u"Multiple Actions / Sequence", u"list.number" },
    { u"Icon / Appearance", u"photo" },
} };

} // namespace

QString customActionTitle(StartMenuCustomActionType type)
{
    return kinds[static_cast<std::size_t>(type)].title.toString();
}

std::optional<StartMenuCustomActionType> customActionTypeFromTitle(QStringView title)
{
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i].title == title)
            return static_cast<StartMenuCustomActionType>(i);
    return std::nullopt;
}

bool isAdminCapableType(QStringView type)
{
    return type == u"Terminal Command / Shell Script" || type == u"AppleScript"
        || type == u"Multiple Actions / Sequence";
}

QString displayGlyph(const StartMenuSavedCommand& command)
{
    if (command.glyph)
        return *command.glyph;
    if (command.type == submenuType)
        return u"list.bullet.indent"_s;
    if (const auto kind = customActionTypeFromTitle(command.type))
        return kinds[static_cast<std::size_t>(*kind)].glyph.toString();
    return u"command"_s;
}

QByteArray AppArgumentsPayload::encoded() const
{
    return QJsonDocument(QJsonObject { { u"path"_s, path }, { u"arguments"_s, arguments } })
        .toJson(QJsonDocument::Compact);
}

std::optional<AppArgumentsPayload> AppArgumentsPayload::decode(const QByteArray& utf8)
{
    const QJsonDocument document = QJsonDocument::fromJson(utf8);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue path = object.value("path"_L1);
    const QJsonValue arguments = object.value("arguments"_L1);
    if (!path.isString() || !arguments.isString())
        return std::nullopt;
    return AppArgumentsPayload { path.toString(), arguments.toString() };
}

} // namespace deze::startmenu
