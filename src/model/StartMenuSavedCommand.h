#pragma once

#include "model/RecordJson.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace deze {

// One custom command of the Start Menu, or a submenu of them.
struct StartMenuSavedCommand {
    QUuid id;
    QString name;
    QString type; // a command kind's title, or "Submenu"
    QString value;
    std::optional<QString> shortcutKey;
    std::optional<qint64> shortcutModifiers;
    std::optional<QString> glyph;
    std::optional<QList<StartMenuSavedCommand>> children;

    // Other settings refer to a command by this form.
    QString idString() const { return id.toString(QUuid::WithoutBraces).toUpper(); }

    QJsonObject toJson() const;
    static RecordResult<StartMenuSavedCommand> fromJson(const QJsonValue& value);
    friend bool operator==(const StartMenuSavedCommand&, const StartMenuSavedCommand&) = default;
};

} // namespace deze
