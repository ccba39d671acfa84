#include "settings/CardChoices.h"

#include <QLocale>

namespace deze::settings {

QList<TextChoice> sameTextChoices(const QStringList& values)
{
    QList<TextChoice> choices;
    for (const QString& value : values)
        choices.append({ value, value });
    return choices;
}

QString intPickerOptionRow(int value, const QString& suffix)
{
    // Grouping would turn 1000 into "1,000" in a picker of plain numbers.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value) + suffix;
}

} // namespace deze::settings
