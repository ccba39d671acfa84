#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace deze::shell {

// One entry of a picker over stored texts: what the picker shows and the stored value.
struct TextChoice {
    QString title;
    QString value;
    friend bool operator==(const TextChoice&, const TextChoice&) = default;
};

// Entries shown as they are stored.
QList<TextChoice> sameTextChoices(const QStringList& values);

} // namespace deze::shell
