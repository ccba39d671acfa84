/*
 * Preferences live in an in-memory map and are read back as text. Writes, removals and restarts
 * succeed whenever the Dock is present, even when a change is dropped.
 */
#include "platform/sim/SimDock.h"

#include <QLocale>

namespace deze::sim {

std::optional<QString> SimDock::readPreference(const QString& key)
{
    if (!present || !preferences.contains(key))
        return std::nullopt;
    const QVariant value = preferences.value(key);
    // Booleans become "1" or "0", where toString would give "true" or "false".
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    // The shortest digits that read back as the same double.
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    return value.toString();
}

bool SimDock::writePreference(const QString& key, const QVariant& value)
{
    if (!present)
        return false;
    if (takesChanges)
        preferences.insert(key, value);
    return true;
}

bool SimDock::removePreference(const QString& key)
{
    if (!present)
        return false;
    if (takesChanges)
        preferences.remove(key);
    return true;
}

bool SimDock::restart()
{
    if (!present)
        return false;
    ++restarts;
    return true;
}

} // namespace deze::sim
