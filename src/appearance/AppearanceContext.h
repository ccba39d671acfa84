#pragma once

#include <QColor>
#include <QString>

namespace deze {
class AppModel;
}

namespace deze::appearance {

// The light text-colour mode as the views of one panel see it: whether the user's own text colour
// replaces the system's, that colour, bold text, and the text opacity. Built from the model's
// settings each time a panel draws; a view outside any panel sees the defaults.
struct AppearanceContext {
    bool lightColorMode = false;
    QString lightTextColor = QStringLiteral("#000000");
    bool boldText = false;
    double textOpacity = 1.0;

    static AppearanceContext fromModel(const AppModel& model);

    // A label's colour: in the mode the user's colour at the text opacity, else `original`.
    QColor labelForeground(const QColor& original) const;
    // The colour text inherits from its panel, in the mode only: the same colour as a label's, so
    // the text opacity is applied once whichever way the text takes its colour.
    QColor inheritedForeground() const;
    friend bool operator==(const AppearanceContext&, const AppearanceContext&) = default;
};

} // namespace deze::appearance
