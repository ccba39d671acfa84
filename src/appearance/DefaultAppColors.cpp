/*
 * Resolves an application's colour from a table by exact key, then by key ignoring case, then by
 * the longest matching prefix pattern, and holds the small built-in table. The model overload only
 * fetches the model's table and passes it on.
 */
#include "appearance/DefaultAppColors.h"

#include "model/AppModel.h"

using namespace Qt::StringLiterals;

namespace deze::appearance {

std::optional<QString> defaultAppColor(const AppModel& model, const QString& key)
{
    return defaultAppColor(model.defaultAppColors(), key);
}

std::optional<QString> defaultAppColor(const StringMap& colors, const QString& identifier)
{
    if (auto it = colors.constFind(identifier); it != colors.constEnd())
        return *it;
    // Only the identifier and each compared key are lowered, so the table itself keeps its
    // spelling.
    const auto lowered = identifier.toLower();
    for (auto it = colors.constBegin(); it != colors.constEnd(); ++it) {
        const auto key = it.key().toLower();
        if (!key.contains(u'*') && key == lowered)
            return it.value();
    }
    std::optional<QString> best;
    // Starting below zero lets the first match win, and a longer prefix then replaces it:
    // "com.a.*" (6) beats "com.*" (4) for "com.a.b".
    qsizetype bestLength = -1;
    for (auto it = colors.constBegin(); it != colors.constEnd(); ++it) {
        const auto key = it.key().toLower();
        if (key.size() < 2 || !key.endsWith(u'*'))
            continue;
        const auto prefix = key.first(key.size() - 1);
        if (prefix.contains(u'*') || !lowered.startsWith(prefix))
            continue;
        if (prefix.size() > bestLength) {
            bestLength = prefix.size();
            best = it.value();
        }
    }
    return best;
}

const StringMap& builtInDefaultAppColors()
{
    static const StringMap colors {
        { u"com.apple.finder"_s, u"Custom:#0D1F36"_s },
        { u"com.apple.Safari"_s, u"Custom:#183965"_s },
    };
    return colors;
}

} // namespace deze::appearance
