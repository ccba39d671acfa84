/*
 * Turns the text lines of a preset into the values its preview is drawn from. Each line loses its
 * default note, is split at the first colon and goes to apply, which picks the field by the exact
 * name. Lines without a colon, unknown names and unreadable numbers or colours leave the field as
 * it was, so the defaults show through. Corrections for the classic presets come last and win over
 * the lines.
 */
#include "install/presets/DezePresetPreviewConfig.h"

#include "appearance/ColorValues.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace deze::install::presets {

namespace {

// Matches only a note at the end of the line that begins with "(default ". A line ending in
// "(stored opacity 0.25)" keeps its ending. Built once, at the first call.
const QRegularExpression& defaultSuffix()
{
    static const QRegularExpression expression(u" \\(default .*\\)$"_s);
    return expression;
}

// Not anchored, so the colour may stand anywhere in the value; a three-digit form does not match.
const QRegularExpression& hexColor()
{
    static const QRegularExpression expression(u"#[0-9A-Fa-f]{6}"_s);
    return expression;
}

std::optional<QColor> firstHexColor(const QString& value)
{
    const auto match = hexColor().match(value);
    if (!match.hasMatch())
        return std::nullopt;
    // mid(1) drops the "#". For "#4D4D4D" each channel is 77, and 77 / 255 is about 0.30. The text
    // has no alpha, so the colour is made opaque below.
    const uint rgb = match.captured().mid(1).toUInt(nullptr, 16);
    return QColor::fromRgbF(
        float(qRed(rgb)) / 255.0f, float(qGreen(rgb)) / 255.0f, float(qBlue(rgb)) / 255.0f, 1.0f);
}

// Case counts: apply passes lowered text, the constructor the preset name as it is.
bool isOneOf(const QString& value, std::initializer_list<QStringView> words)
{
    return std::ranges::any_of(words, [&](QStringView word) { return value == word; });
}

// Out of range is pulled to the nearer limit, so "1.4" becomes 1 for a 0 to 1 field. Text such as
// "75%" is no number and changes nothing; an infinite value is also dropped, not clamped.
void setNumber(double& field, const QString& value, double low, double high)
{
    // Not a number would slip through the clamp.
    if (const auto number = wholeNumber(value); number && std::isfinite(*number))
        field = std::clamp(*number, low, high);
}

void setColor(QColor& field, const QString& value)
{
    if (const auto color = firstHexColor(value))
        field = *color;
}

// Expects lowered text. The side forms are tested first, so that "top" or "bottom" elsewhere in
// the value cannot win over them. "bottom right" gives the bottom edge with startAtLeading false,
// plain "bottom" gives true. Any other text keeps the defaults.
void applyLocation(DezePresetPreviewConfig& config, const QString& lower)
{
    using Edge = DezePresetPreviewConfig::Edge;
    if (lower.contains(u"leftside"_s) || lower.contains(u"left side"_s)) {
        config.edge = Edge::left;
        config.startAtLeading = true;
    } else if (lower.contains(u"rightside"_s) || lower.contains(u"right side"_s)) {
        config.edge = Edge::right;
        config.startAtLeading = false;
    } else if (lower.contains(u"bottom"_s) || lower.contains(u"top"_s)) {
        config.edge = lower.contains(u"bottom"_s) ? Edge::bottom : Edge::top;
        config.startAtLeading = !lower.contains(u"right"_s) && !lower.endsWith(u'r');
    }
}

void apply(DezePresetPreviewConfig& c, const QString& name, const QString& value)
{
    const QString lower = value.toLower();
    // The three readings differ for "yes", which on rejects, and for unknown words: "enabled"
    // makes on and yes false but notOff true.
    const bool on = isOneOf(lower, { u"true", u"on" });
    const bool yes = isOneOf(lower, { u"on", u"true", u"yes" });
    const bool notOff = !isOneOf(lower, { u"off", u"false", u"no" });
    if (name == u"Taskbar Location")
        applyLocation(c, lower);
    else if (name == u"Interface Base Color") {
        // One line colours both surfaces.
        setColor(c.taskbarColor, value);
        setColor(c.startMenuColor, value);
    } else if (name == u"Edge Color")
        setColor(c.edgeColor, value);
    else if (name == u"Notification Badge Color")
        setColor(c.badgeColor, value);
    else if (name == u"Active Highlight Color")
        setColor(c.activeHighlightColor, value);
    else if (name == u"Inactive Highlight Color")
        setColor(c.inactiveHighlightColor, value);
    else if (name == u"Active Highlight Opacity")
        setNumber(c.activeHighlightOpacity, value, 0, 1);
    else if (name == u"Inactive Highlight Opacity")
        setNumber(c.inactiveHighlightOpacity, value, 0, 1);
    else if (name == u"Invert Taskbar Button Highlight")
        c.invertHighlights = on;
    else if (name == u"Application Colors Use Glass")
        c.applicationColorsGlass = on;
    else if (name == u"Application Colors Glass Tinted")
        c.applicationColorsGlassTinted = on;
    else if (name == u"Taskbar Image Transparency")
        setNumber(c.taskbarImageTransparency, value, 0, 1);
    else if (name == u"Use Taskbar Image On Start Menu")
        c.useTaskbarImageOnStartMenu = on;
    else if (name == u"Menu Image Transparency")
        setNumber(c.menuImageTransparency, value, 0, 1);
    else if (name == u"Taskbar Opacity")
        setNumber(c.taskbarOpacity, value, 0.08, 1);
    else if (name == u"Start Menu Opacity")
        setNumber(c.startMenuOpacity, value, 0.08, 1);
    else if (name == u"Taskbar Glass Strength")
        setNumber(c.taskbarGlassStrength, value, 0.05, 1);
    else if (name == u"Start Menu Glass Strength")
        setNumber(c.startMenuGlassStrength, value, 0.05, 1);
    else if (name == u"Taskbar Glass Tint")
        setNumber(c.taskbarGlassTint, value, 0, 1);
    else if (name == u"Start Menu Glass Tint")
        setNumber(c.startMenuGlassTint, value, 0, 1);
    else if (name == u"Glass Effect")
        c.glassEnabled = yes;
    else if (name == u"Group Single Windows Without Labels") {
        // Only switches titles off. "Off" here must not undo an earlier line that hid them, while
        // the two settings below set the value either way.
        if (on)
            c.showTitles = false;
    } else if (name == u"Windows-style Taskbar Mode")
        c.showTitles = !on;
    else if (name == u"Taskbar Labels")
        c.showTitles = yes;
    else if (name == u"Show Time and Date")
        c.showTime = yes;
    else if (name == u"Media Slider")
        c.showMedia = lower.contains(u"taskbar"_s);
    else if (name == u"Blue Window Strips")
        c.blueStrips = notOff;
    else if (name == u"Taskbar Magnification")
        c.magnification = !isOneOf(lower, { u"none", u"off", u"0" });
    else if (name == u"Start Menu Right Pane")
        c.startMenuRightPane = yes;
    else if (name == u"Use Taskbar Gradient")
        c.useGradient = notOff;
}

} // namespace

QString withoutDefaultSuffix(const QString& line)
{
    QString text = line;
    text.remove(defaultSuffix());
    return text;
}

// The note is cut before the search, so a colon inside it does not count. "Edge Color: #4D4D4D
// (default #808080)" gives "Edge Color" and "#4D4D4D"; later colons stay in the value.
std::optional<PresetSettingLine> splitPresetSettingLine(const QString& line)
{
    const QString text = withoutDefaultSuffix(line);
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    return PresetSettingLine { text.left(colon).trimmed(), text.mid(colon + 1).trimmed() };
}

// "Whole" refers to the text, not to integers: "0.85" is accepted, "200 ms" is not, because
// parsing stops before the end. Values too large for a double give none, but "nan" and "inf" are
// read, so callers have to check for them.
std::optional<double> wholeNumber(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.isEmpty())
        return std::nullopt;
    double value = 0;
    const char* end = bytes.constData() + bytes.size();
    const auto [stop, error] = std::from_chars(bytes.constData(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// The other fields take their initialisers in the order of declaration, which is how
// startMenuColor gets the grey of taskbarColor.
DezePresetPreviewConfig::DezePresetPreviewConfig()
    : badgeColor(*appearance::color(appearance::LiveTabColor::red))
{ }

DezePresetPreviewConfig::DezePresetPreviewConfig(
    const QStringList& settingLines, const std::optional<QString>& presetName)
    : DezePresetPreviewConfig()
{
    for (const QString& line : settingLines)
        if (const auto parts = splitPresetSettingLine(line))
            apply(*this, parts->name, parts->value);
    // After the loop, so that no line can undo it. Without this, a classic preset with no opacity
    // lines would keep the defaults of 0.97 and 0.85.
    if (presetName && isOneOf(*presetName, { u"Top MacOS", u"Top Classic", u"Bottom Classic" })) {
        glassEnabled = false;
        taskbarOpacity = 1;
        startMenuOpacity = 1;
    }
}

} // namespace deze::install::presets
