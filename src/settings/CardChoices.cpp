#include "settings/CardChoices.h"

#include <QLocale>

namespace deze::settings {

QString intPickerOptionRow(int value, const QString& suffix)
{
    // Grouping would turn 1000 into "1,000" in a picker of plain numbers.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value) + suffix;
}

} // namespace deze::settings
