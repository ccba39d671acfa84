#pragma once

#include <QColor>
#include <QString>
#include <QStringView>

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::startmenu {

// The five areas of the Start Menu, each with its own colour and shade.
enum class StartMenuArea { frame, header, body, listColumn, placesColumn };

// What one area is filled with.
struct StartMenuSurface {
    enum class Kind {
        dockGlass, // the one glass pane of the frame, tinted
        clear, // lets the frame's glass pane show through
        glass, // the Start Menu's own glass layer, tinted only in the tinted style
        fill, // the interface colour
    };
    Kind kind = Kind::fill;
    QColor color; // the tint (dock glass, tinted glass) or the fill
    double colorOpacity = 1; // the tint's opacity; 1 for a fill
    double opacity = 1; // the whole surface's
    friend bool operator==(const StartMenuSurface&, const StartMenuSurface&) = default;
};

class StartMenuColors {
public:
    // "#RRGGBB" with any "#" at both ends removed: six characters read as one signed hexadecimal
    // number, of which the low 24 bits are red, green and blue. Nothing otherwise.
    static std::optional<QColor> hexColor(QStringView text);

    static QColor defaultColor(StartMenuArea area);
    static double shade(StartMenuArea area);

    // The base colour times the shade, each component held at 1, in the modes that have a base
    // colour; the area's own colour otherwise.
    static QColor interfaceBaseShadedColor(
        const QString& mode, const QString& baseColor, const QColor& defaultColor, double shade);
    // The Find Anything field's background; `stored` is the user's "interfaceTextBoxColor".
    static QColor startMenuTextBoxColor(
        const QString& mode, const std::optional<QString>& stored, const QColor& controlBackground);
    static StartMenuSurface startMenuSurface(const AppModel& model, StartMenuArea area);
};

} // namespace deze::startmenu
