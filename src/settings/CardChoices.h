#pragma once

#include "settings/ExpertPickers.h"

#include <QList>
#include <QString>

namespace deze::settings {

// One entry of a picker over stored texts: what the picker shows and the stored value.
struct TextChoice {
    QString title;
    QString value;
    friend bool operator==(const TextChoice&, const TextChoice&) = default;
};

// Entries shown as they are stored.
QList<TextChoice> sameTextChoices(const QStringList& values);

// A whole-number option: the number in the user's locale, then the unit ("500 ms", "3").
QString intPickerOptionRow(int value, const QString& suffix = {});

} // namespace deze::settings
