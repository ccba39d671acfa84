/*
 * Turns a preset's name and setting lines into text for people: a sentence on how the taskbar
 * appears, a formatted bullet list, and a description joined with that sentence. The sentence and
 * the list take the same kind of lines but read them differently: one parses name and value, the
 * other shows the line without its default. The functions share no changing state, so they may be
 * called in any order.
 */
#include "install/presets/PresetDescriptionText.h"

#include "install/presets/DezePresetPreviewConfig.h"
#include "shell/FontPoints.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace deze::install::presets {

QString presetAnimationSentence(const std::optional<QString>& presetName, const QStringList& settingLines)
{
    // Serves two cases: the preset "Bottom Classic", whose lines are then not looked at, and the
    // style "Instant Hide".
    const QString snap = u"Taskbar snaps in/out with no fade or animation."_s;
    if (presetName == u"Bottom Classic"_s)
        return snap;
    using Edge = DezePresetPreviewConfig::Edge;
    const Edge edge = DezePresetPreviewConfig(settingLines, presetName).edge;
    QString style = u"Ease-Out Fade"_s;
    // The loop does not stop at a match, so the last "Animation Style" line wins. Without one the
    // style stays "Ease-Out Fade", which has no test below and ends, like any unknown style, at
    // the final return.
    for (const QString& line : settingLines)
        if (const auto parts = splitPresetSettingLine(line); parts && parts->name == u"Animation Style")
            style = parts->value;
    // The bar moves away from its edge: one at the top slides down.
    const QString direction = edge == Edge::top ? u"down"_s
        : edge == Edge::bottom                  ? u"up"_s
        : edge == Edge::left                    ? u"right"_s
                                                : u"left"_s;
    if (style == u"Scale + Fade")
        return u"Taskbar center zooms and fades in."_s;
    if (style == u"Slide + Fade")
        return u"Taskbar slides "_s + direction + u" and fades in."_s;
    if (style == u"Slide Only")
        return u"Taskbar slides "_s + direction + u"."_s;
    if (style == u"Instant Hide")
        return snap;
    if (style == u"Short Fade + Snap")
        return u"Taskbar uses a short fade and snaps into place."_s;
    if (style == u"Linear Fade")
        return u"Taskbar fades in linearly."_s;
    if (style == u"Ease Fade")
        return u"Taskbar fades in with an eased transition."_s;
    if (style == u"Ease-In-Out")
        return u"Taskbar fades in with an ease-in-out transition."_s;
    return u"Taskbar fades in with an ease-out transition."_s;
}

std::unique_ptr<QTextDocument> presetSettingLinesText(const QStringList& settingLines)
{
    QStringList bullets;
    for (const QString& line : settingLines)
        bullets.append(u"• "_s + withoutDefaultSuffix(line));
    const QString text = bullets.join(u'\n');

    auto document = std::make_unique<QTextDocument>();
    QFont font = QGuiApplication::font();
    font.setPointSizeF(shell::pointsAsPixels(12));
    document->setDefaultFont(font);
    QTextCursor cursor(document.get());
    QTextCharFormat plain;
    plain.setFont(font);
    plain.setForeground(QGuiApplication::palette().color(QPalette::WindowText));
    cursor.insertText(text, plain);

    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(shell::pointsAsPixels(12));
    fixed.setWeight(QFont::DemiBold);
    static const QRegularExpression hex(u"#[0-9A-Fa-f]{6}"_s);
    for (auto it = hex.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        // "#FF8000" loses its "#" and becomes 0xFF8000, that is red 255, green 128, blue 0; the
        // opacity is given separately, as 1.
        const uint rgb = match.captured().mid(1).toUInt(nullptr, 16);
        QTextCharFormat coloured;
        coloured.setFont(fixed);
        coloured.setForeground(QColor::fromRgbF(
            float(qRed(rgb)) / 255.0f, float(qGreen(rgb)) / 255.0f, float(qBlue(rgb)) / 255.0f, 1.0f));
        QTextCursor range(document.get());
        // Match offsets serve as document positions because each line break in the text becomes
        // one block separator, one position long.
        range.setPosition(int(match.capturedStart()));
        range.setPosition(int(match.capturedEnd()), QTextCursor::KeepAnchor);
        range.mergeCharFormat(coloured);
    }
    return document;
}

QString presetDescriptionWithSentence(const QString& description, const QString& sentence)
{
    if (description.contains(sentence))
        return description;
    return description + u' ' + sentence;
}

} // namespace deze::install::presets
