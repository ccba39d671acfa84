#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace deze::taskbar {

// The glyphs the centre arrows can take: symbol names, emoji, and "img:" followed by the name of
// one of the program's own arrow images.
struct CenterArrowGlyph {
    QString title;
    QString value;
};
const QList<CenterArrowGlyph>& centerArrowGlyphs();
inline const QString defaultCenterArrowGlyph = QStringLiteral("img:CenterArrowNeon");

// The program's own arrow images by name; nothing for any other name. "img:" values are looked up
// here only: a value is never a path.
std::optional<QImage> centerArrowImage(QStringView imageName, double side, double devicePixelRatio = 1.0);

// The picture an arrow of a run shows: the program's own image for "img:" values (nothing for a
// name it has no image of), a symbol that `symbolExists` knows filled with `tint`, else the value
// as text in its own colours, each on a 64-pixel square.
std::optional<QImage> centerArrowGlyphLayerImage(
    const QString& glyph, const QColor& tint, const std::function<bool(QStringView)>& symbolExists);

// One item of the glyph menu, in order; a separator comes before an item whose kind differs
// from the previous one.
struct CenterArrowMenuItem {
    enum class Kind { Image, Symbol, Text };
    Kind kind = Kind::Text;
    QString title; // for text items: the value, two spaces and the title
    QString value;
    bool separatorBefore = false;
    bool checked = false;
};
// `symbolExists` says whether a symbol name can be drawn on this system.
QList<CenterArrowMenuItem> centerArrowMenuItems(
    const QString& currentChoice, const std::function<bool(QStringView)>& symbolExists);

} // namespace deze::taskbar
