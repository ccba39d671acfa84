/*
 * Builds the text for hot keys: a combination as names joined by plus signs, and one sentence for
 * each registration error.
 */
#include "platform/HotKeys.h"

#include <QKeySequence>
#include <QStringList>

namespace deze::platform {

QString describe(const KeyCombination& combination)
{
    // The order is fixed whatever order the flags were set in: Shift and Control with Qt::Key_Tab
    // give "Control+Shift+Tab".
    QStringList parts;
    if (combination.modifiers & Qt::ControlModifier)
        parts << QStringLiteral("Control");
    if (combination.modifiers & Qt::AltModifier)
        parts << QStringLiteral("Alt");
    if (combination.modifiers & Qt::ShiftModifier)
        parts << QStringLiteral("Shift");
    if (combination.modifiers & Qt::MetaModifier)
        parts << QStringLiteral("Super");
    // PortableText keeps the key's name the same in every interface language.
    parts << QKeySequence(combination.key).toString(QKeySequence::PortableText);
    return parts.join(u'+');
}

QString message(HotKeyError error)
{
    switch (error) {
    case HotKeyError::NotAvailable:
        return QStringLiteral("Global hot keys are not available on this desktop.");
    case HotKeyError::UnknownKey:
        return QStringLiteral("The key does not exist on this keyboard.");
    case HotKeyError::AlreadyTaken:
        return QStringLiteral("Another program already uses this key combination.");
    case HotKeyError::AlreadyRegistered:
        return QStringLiteral("The key combination is already registered.");
    }
    // Reached only by a value outside the enumerators; the result is then a null string.
    return {};
}

} // namespace deze::platform
