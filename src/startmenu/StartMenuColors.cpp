/*
 * Works out what each Start Menu area is painted with, from the model's glass and colour settings.
 * With glass on, the result is one shared pane or a glass layer per area; otherwise it is a solid
 * fill, made by parsing the base colour text and multiplying it by the area's shade. Text that
 * does not parse falls back to a colour the caller supplies. Nothing is stored between calls.
 */
#include "startmenu/StartMenuColors.h"

#include "appearance/HexColors.h"
#include "model/AppModel.h"

using namespace Qt::StringLiterals;

namespace deze::startmenu {

namespace {

int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    // Zero is a valid digit, so failure needs a negative value.
    return -1;
}

QColor rgb(double r, double g, double b)
{
    return QColor::fromRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 1.0f);
}

} // namespace

std::optional<QColor> StartMenuColors::hexColor(QStringView text)
{
    while (text.startsWith(u'#'))
        text = text.sliced(1);
    while (text.endsWith(u'#'))
        text = text.chopped(1);
    // The length is checked after the "#" characters are gone and before any sign is read, so a
    // sign takes the place of one digit. The check also makes the access to the first character
    // valid for empty text.
    if (text.size() != 6)
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (text[0] == u'+' || text[0] == u'-') {
        negative = text[0] == u'-';
        i = 1;
    }
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
    }
    // A minus sign counts in two's complement, as the stored value was always read.
    const auto bits = static_cast<quint32>(negative ? -value : value);
    return QColor::fromRgb((bits >> 16) & 0xFF, (bits >> 8) & 0xFF, bits & 0xFF);
}

QColor StartMenuColors::defaultColor(StartMenuArea area)
{
    switch (area) {
    case StartMenuArea::frame:
        return rgb(0.08, 0.09, 0.087);
    case StartMenuArea::header:
        return rgb(0.075, 0.09, 0.085);
    case StartMenuArea::body:
        return rgb(0.035, 0.04, 0.038);
    case StartMenuArea::listColumn:
        return rgb(0.105, 0.115, 0.11);
    case StartMenuArea::placesColumn:
        return rgb(0.065, 0.075, 0.072);
    }
    // Reached only by a value outside the enumeration; the colour returned is then an invalid
    // QColor.
    return {};
}

double StartMenuColors::shade(StartMenuArea area)
{
    switch (area) {
    case StartMenuArea::frame:
        return 0.8;
    case StartMenuArea::header:
        return 0.75;
    case StartMenuArea::body:
        return 0.48;
    case StartMenuArea::listColumn:
        return 1.05;
    case StartMenuArea::placesColumn:
        return 0.65;
    }
    // A factor of 1 leaves the base colour as it is.
    return 1;
}

QColor StartMenuColors::interfaceBaseShadedColor(
    const QString& mode, const QString& baseColor, const QColor& defaultColor, double shade)
{
    if (mode != "Custom"_L1 && mode != "Modern"_L1 && mode != "Deze"_L1 && mode != "Light"_L1)
        return defaultColor;
    const auto base = hexColor(baseColor);
    if (!base)
        return defaultColor;
    // Shades above 1 can push a component past the top: a full component in the list column gives
    // 1.05 and is held at 1. The same component in the body gives 0.48.
    const auto scaled = [&](float component) { return std::min(component * shade, 1.0); };
    return rgb(scaled(base->redF()), scaled(base->greenF()), scaled(base->blueF()));
}

QColor StartMenuColors::startMenuTextBoxColor(
    const QString& mode, const std::optional<QString>& stored, const QColor& controlBackground)
{
    // Light comes first and ignores the stored colour. The other three named modes use it, and any
    // other mode takes the control background.
    if (mode == "Light"_L1)
        return rgb(0.3, 0.3, 0.3);
    const bool modern = mode == "Modern"_L1;
    if (!modern && mode != "Custom"_L1 && mode != "Deze"_L1)
        return controlBackground;
    // Only a missing setting gives Modern its own grey. A stored text that does not parse falls to
    // the control background in Modern too.
    if (!stored)
        return modern ? rgb(0.235, 0.235, 0.235) : controlBackground;
    return hexColor(*stored).value_or(controlBackground);
}

StartMenuSurface StartMenuColors::startMenuSurface(const AppModel& model, StartMenuArea area)
{
    const bool glass = model.speedOverriddenBool(u"glass", model.glassEffectEnabled());
    const QColor base = appearance::colorFromHex(model.interfaceBaseColor());
    // Dock glass must be tested before plain glass, since both need glass to be on and the second
    // branch would otherwise take every case.
    if (glass && model.dockGlassSurfaces()) {
        // One pane of glass for the whole frame; the inner areas let it show through.
        if (area != StartMenuArea::frame)
            return { StartMenuSurface::Kind::clear, QColor(Qt::transparent), 1, 1 };
        return { StartMenuSurface::Kind::dockGlass, base, model.menuGlassTintStrength(),
            model.menuGlassEffectStrength() };
    }
    if (glass) {
        const bool tinted = model.glassEffectStyle() == "Tinted"_L1;
        // Untinted glass carries a transparent colour and a tint opacity of 0, yet keeps the
        // effect strength as its overall opacity.
        return { StartMenuSurface::Kind::glass, tinted ? base : QColor(Qt::transparent),
            tinted ? model.menuGlassTintStrength() : 0.0, model.menuGlassEffectStrength() };
    }
    return { StartMenuSurface::Kind::fill,
        interfaceBaseShadedColor(
            model.interfaceBaseColorMode(), model.interfaceBaseColor(), defaultColor(area), shade(area)),
        1, model.menuOpacity() };
}

} // namespace deze::startmenu
