#include "taskbar/effects/TaskbarRoutines.h"

#include "model/AppModel.h"

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace deze {

namespace {

constexpr std::array rawNames { "Default", "Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Gray" };

// The platform's system colours, as the tab colours have always looked.
constexpr std::array<QRgb, 8> systemColors { 0, 0xFF3B30, 0xFF9500, 0xFFCC00, 0x28CD41, 0x007AFF, 0xAF52DE,
    0x8E8E93 };

std::optional<QColor> sixHexDigits(QStringView hex)
{
    if (hex.size() != 6)
        return std::nullopt;
    for (QChar c : hex) {
        if (!c.isDigit() && !(c >= u'a' && c <= u'f') && !(c >= u'A' && c <= u'F'))
            return std::nullopt;
    }
    bool ok = false;
    const uint value = hex.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return QColor::fromRgb(QRgb(value | 0xFF000000u));
}

} // namespace

std::optional<LiveTabColor> liveTabColorFromRawValue(const QString& raw)
{
    for (std::size_t i = 0; i < rawNames.size(); ++i) {
        if (raw == QLatin1StringView(rawNames[i]))
            return static_cast<LiveTabColor>(i);
    }
    return std::nullopt;
}

QString rawValue(LiveTabColor c)
{
    return QString::fromLatin1(rawNames[static_cast<std::size_t>(c)]);
}

std::optional<QColor> color(LiveTabColor c)
{
    if (c == LiveTabColor::defaultColor)
        return std::nullopt;
    return QColor::fromRgb(systemColors[static_cast<std::size_t>(c)] | 0xFF000000u);
}

std::optional<QColor> colorForTabColorName(const std::optional<QString>& name)
{
    if (!name)
        return std::nullopt;
    if (auto c = liveTabColorFromRawValue(*name))
        return color(*c);
    if (name->startsWith(u"Custom:#"_s))
        return sixHexDigits(QStringView(*name).mid(8));
    return std::nullopt;
}

QString hexStringFromColor(const QColor& c)
{
    if (!c.isValid())
        return u"#D3D3D3"_s;
    const QColor srgb = c.toRgb();
    auto component = [](float v) {
        const double clamped = v > 1.0f ? 1.0 : (v <= 0.0f ? 0.0 : double(v));
        return int(std::round(clamped * 255.0));
    };
    return QString::asprintf(
        "#%02X%02X%02X", component(srgb.redF()), component(srgb.greenF()), component(srgb.blueF()));
}

QColor colorFromHex(const QString& text)
{
    QString hex = text.trimmed();
    if (hex.startsWith(u'#'))
        hex.remove(0, 1);
    if (auto c = sixHexDigits(hex))
        return *c;
    return QColor::fromRgb(0xD3, 0xD3, 0xD3);
}

QColor textItemColor(const QString& stored, double textItemOpacity)
{
    QString text = stored.trimmed();
    text.remove(u"Custom:"_s);
    text = text.toUpper();
    QColor c = QColor::fromRgb(0, 0, 0);
    if (text.startsWith(u'#')) {
        if (auto parsed = sixHexDigits(QStringView(text).mid(1)))
            c = *parsed;
    }
    c.setAlphaF(float(std::clamp(textItemOpacity, 0.0, 1.0)));
    return c;
}

QString areaName(TiltIconsArea area)
{
    switch (area) {
    case TiltIconsArea::taskbar:
        return u"Taskbar"_s;
    case TiltIconsArea::startMenu:
        return u"StartMenu"_s;
    case TiltIconsArea::quicklyLaunch:
        return u"QuicklyLaunch"_s;
    case TiltIconsArea::workspaces:
        return u"Workspaces"_s;
    case TiltIconsArea::zoom:
        return u"Zoom"_s;
    case TiltIconsArea::swell:
        return u"Swell"_s;
    }
    return {};
}

namespace {

// The area's own switch, "tiltIcons" + its name.
bool areaTilts(const AppModel& model, TiltIconsArea area)
{
    switch (area) {
    case TiltIconsArea::taskbar:
        return model.tiltIconsTaskbar();
    case TiltIconsArea::startMenu:
        return model.tiltIconsStartMenu();
    case TiltIconsArea::quicklyLaunch:
        return model.tiltIconsQuicklyLaunch();
    case TiltIconsArea::workspaces:
        return model.tiltIconsWorkspaces();
    case TiltIconsArea::zoom:
        return model.tiltIconsZoom();
    case TiltIconsArea::swell:
        return model.tiltIconsSwell();
    }
    return true;
}

} // namespace

double tiltIconsAngle(const AppModel& model, TiltIconsArea area)
{
    if (!model.tiltIconsEnabled() || !areaTilts(model, area))
        return 0.0;
    const double d = model.tiltIconsDegrees();
    return model.tiltIconsDirection() == u"right"_s ? d : -d;
}

double iconTiltRotation(const AppModel& model, TiltIconsArea area, bool rightToLeft)
{
    const double angle = tiltIconsAngle(model, area);
    return rightToLeft ? -angle : angle;
}

QList<QRectF> placeVerticalSubviews(
    const QRectF& bounds, const QList<double>& heights, bool topEdge, double spacing)
{
    QList<QRectF> placed(heights.size());
    double y = bounds.top();
    for (qsizetype k = 0; k < heights.size(); ++k) {
        const qsizetype i = topEdge ? heights.size() - 1 - k : k;
        placed[i] = QRectF(bounds.left(), y, bounds.width(), heights[i]);
        y += heights[i] + spacing;
    }
    return placed;
}

QList<double> stretchedTaskWidths(
    const QList<double>& widths, const QList<TaskbarEntry>& entries, double available)
{
    if (widths.size() != entries.size())
        return widths;
    QList<bool> stretchable(entries.size());
    qsizetype m = 0;
    double fixed = 0.0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const auto& content = entries[i].content;
        const bool holdsTask = std::holds_alternative<RunningAppItem>(content)
            || std::holds_alternative<RunningAppGroup>(content);
        stretchable[i] = entries[i].id != u"deze-all-windows"_s && holdsTask;
        if (stretchable[i])
            ++m;
        else
            fixed += widths[i];
    }
    if (m == 0)
        return widths;
    const auto n = double(entries.size());
    const double share = std::floor((available - fixed - 4.0 * (n - 1.0)) / double(m));
    for (qsizetype i = 0; i < widths.size(); ++i) {
        if (stretchable[i] && widths[i] >= share)
            return widths;
    }
    QList<double> result = widths;
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (stretchable[i])
            result[i] = share;
    }
    return result;
}

bool isTopLocation(const QString& location)
{
    return location == u"topL"_s || location == u"topR"_s || location == u"topOnTop"_s
        || location == u"topOnTopR"_s;
}

bool isSideLocation(const QString& location)
{
    return location == u"leftSide"_s || location == u"rightSide"_s || location == u"leftAlt"_s;
}

bool isRightAnchoredLocation(const QString& location)
{
    return location == u"topR"_s || location == u"topOnTopR"_s || location == u"bottomR"_s;
}

} // namespace deze
