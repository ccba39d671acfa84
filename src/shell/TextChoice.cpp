/*
 * Uses each value as its own title, keeping the order and any duplicates.
 */
#include "shell/TextChoice.h"

namespace deze::shell {

QList<TextChoice> sameTextChoices(const QStringList& values)
{
    QList<TextChoice> choices;
    for (const QString& value : values)
        choices.append({ value, value });
    return choices;
}

} // namespace deze::shell
