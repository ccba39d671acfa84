/*
 * Draws the picture of a custom notification badge from an emoji, a glyph or formatted text, and
 * stores the chosen badge in the settings. The three drawing functions start from the same
 * transparent square and return nothing when there is nothing to show, so a caller must test the
 * result before handing the image to setNotificationBadgeIcon. That function and
 * setNotificationBadgeStyle keep the style, the stored emoji and the custom icon in step, and
 * isFreeNotificationBadge judges a badge by those same values.
 */
#include "appearance/NotificationBadgeIcon.h"

#include "appearance/CustomIcons.h"
#include "appearance/Glyphs.h"
#include "model/AppModel.h"
#include "shell/Alerts.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace deze::appearance {

// Built once, on the first call, and then shared by reference. The texts keep their presentation
// selectors and joiners; emojiBadgeImage adapts its own copy for drawing, so an entry can be
// stored and compared exactly as it stands here.
const QList<BadgeEmojiCategory>& badgeEmojiCatalogue()
{
    static const QList<BadgeEmojiCategory> catalogue = {
        { u"Badges & Alerts"_s, { u"🆓"_s, u"🆕"_s, u"🆙"_s, u"🆒"_s, u"🆗"_s, u"🔴"_s, u"🟠"_s, u"🟡"_s, u"🟢"_s, u"🔵"_s, u"🟣"_s, u"⚫️"_s, u"⚪️"_s, u"🟤"_s, u"❗️"_s, u"❓"_s, u"‼️"_s, u"⁉️"_s, u"⚠️"_s, u"🚨"_s, u"🔔"_s, u"🔕"_s, u"📣"_s, u"💬"_s, u"💭"_s, u"📩"_s, u"📨"_s, u"✅"_s, u"❌"_s, u"⭕️"_s, u"🚫"_s, u"⛔️"_s, u"💯"_s, u"🔞"_s } },
        { u"Smileys & People"_s, { u"😀"_s, u"😃"_s, u"😄"_s, u"😁"_s, u"😆"_s, u"😅"_s, u"😂"_s, u"🤣"_s, u"😊"_s, u"😇"_s, u"🙂"_s, u"😉"_s, u"😍"_s, u"🥰"_s, u"😘"_s, u"😎"_s, u"🤓"_s, u"🧐"_s, u"🤔"_s, u"🤨"_s, u"😐"_s, u"😴"_s, u"😷"_s, u"🤖"_s, u"👻"_s, u"💀"_s, u"👽"_s, u"👾"_s, u"🤡"_s, u"😈"_s, u"👋"_s, u"👍"_s, u"👎"_s, u"👏"_s, u"🙌"_s, u"🙏"_s, u"💪"_s, u"👀"_s, u"🧠"_s, u"👤"_s, u"👥"_s, u"🧑‍💻"_s, u"🧑‍🎨"_s, u"🧑‍🔧"_s } },
        { u"Work & Tech"_s, { u"💻"_s, u"🖥️"_s, u"⌨️"_s, u"🖱️"_s, u"🖨️"_s, u"📱"_s, u"☎️"_s, u"📞"_s, u"📟"_s, u"📠"_s, u"💾"_s, u"💿"_s, u"📀"_s, u"🧮"_s, u"🔋"_s, u"🔌"_s, u"💡"_s, u"🔦"_s, u"📷"_s, u"📸"_s, u"🎥"_s, u"📹"_s, u"📺"_s, u"📻"_s, u"🎙️"_s, u"🎧"_s, u"🕹️"_s, u"🎮"_s, u"🛰️"_s, u"📡"_s, u"🧲"_s, u"⚙️"_s, u"🔧"_s, u"🔨"_s, u"🛠️"_s, u"🔩"_s, u"🧰"_s, u"🗜️"_s, u"🔬"_s, u"🔭"_s, u"🧪"_s, u"🧬"_s } },
        { u"Office & Files"_s, { u"📁"_s, u"📂"_s, u"🗂️"_s, u"📄"_s, u"📃"_s, u"📑"_s, u"📊"_s, u"📈"_s, u"📉"_s, u"📋"_s, u"📌"_s, u"📍"_s, u"📎"_s, u"🖇️"_s, u"📏"_s, u"📐"_s, u"✂️"_s, u"🗃️"_s, u"🗄️"_s, u"🗑️"_s, u"🔒"_s, u"🔓"_s, u"🔐"_s, u"🔑"_s, u"🗝️"_s, u"📝"_s, u"✏️"_s, u"✒️"_s, u"🖊️"_s, u"🖋️"_s, u"🖌️"_s, u"🖍️"_s, u"📒"_s, u"📓"_s, u"📔"_s, u"📕"_s, u"📗"_s, u"📘"_s, u"📙"_s, u"📚"_s, u"📖"_s, u"🔖"_s, u"🏷️"_s, u"📦"_s, u"📫"_s, u"📬"_s, u"📮"_s, u"🗳️"_s, u"📅"_s, u"📆"_s, u"🗓️"_s } },
        { u"Symbols"_s, { u"⭐️"_s, u"🌟"_s, u"✨"_s, u"⚡️"_s, u"🔥"_s, u"💥"_s, u"❤️"_s, u"🧡"_s, u"💛"_s, u"💚"_s, u"💙"_s, u"💜"_s, u"🖤"_s, u"🤍"_s, u"💔"_s, u"♻️"_s, u"⚛️"_s, u"☢️"_s, u"☣️"_s, u"🔆"_s, u"🔅"_s, u"🔱"_s, u"⚜️"_s, u"🔰"_s, u"♾️"_s, u"💠"_s, u"🔷"_s, u"🔶"_s, u"🔹"_s, u"🔸"_s, u"🔺"_s, u"🔻"_s, u"▶️"_s, u"⏸️"_s, u"⏹️"_s, u"⏺️"_s, u"⏭️"_s, u"⏮️"_s, u"🔀"_s, u"🔁"_s, u"🔂"_s, u"🔄"_s, u"➕"_s, u"➖"_s, u"✖️"_s, u"➗"_s, u"💲"_s, u"©️"_s, u"®️"_s, u"™️"_s, u"#️⃣"_s, u"🔢"_s, u"🔤"_s } },
        { u"Nature & Weather"_s, { u"☀️"_s, u"🌤️"_s, u"⛅️"_s, u"☁️"_s, u"🌧️"_s, u"⛈️"_s, u"🌩️"_s, u"❄️"_s, u"☃️"_s, u"🌈"_s, u"🌊"_s, u"💧"_s, u"🌙"_s, u"🌕"_s, u"🌍"_s, u"🌎"_s, u"🌏"_s, u"🪐"_s, u"🌱"_s, u"🌿"_s, u"🍀"_s, u"🌲"_s, u"🌳"_s, u"🌴"_s, u"🌵"_s, u"🌸"_s, u"🌺"_s, u"🌻"_s, u"🌹"_s, u"🍁"_s, u"🍂"_s, u"🍄"_s, u"🐶"_s, u"🐱"_s, u"🦊"_s, u"🐻"_s, u"🐼"_s, u"🐨"_s, u"🐯"_s, u"🦁"_s, u"🐸"_s, u"🐵"_s, u"🐧"_s, u"🐦"_s, u"🦉"_s, u"🦋"_s, u"🐝"_s, u"🐢"_s, u"🐍"_s, u"🐙"_s, u"🐳"_s, u"🦄"_s } },
        { u"Food & Drink"_s, { u"🍎"_s, u"🍊"_s, u"🍋"_s, u"🍌"_s, u"🍉"_s, u"🍇"_s, u"🍓"_s, u"🍒"_s, u"🥝"_s, u"🍍"_s, u"🥑"_s, u"🌶️"_s, u"🥕"_s, u"🌽"_s, u"🍞"_s, u"🧀"_s, u"🍔"_s, u"🍟"_s, u"🍕"_s, u"🌭"_s, u"🌮"_s, u"🍣"_s, u"🍜"_s, u"🍩"_s, u"🍪"_s, u"🎂"_s, u"🍰"_s, u"🍫"_s, u"🍿"_s, u"☕️"_s, u"🍵"_s, u"🧃"_s, u"🥤"_s, u"🍺"_s, u"🍷"_s, u"🍸"_s } },
        { u"Travel & Places"_s, { u"🚗"_s, u"🚕"_s, u"🚙"_s, u"🚌"_s, u"🏎️"_s, u"🚓"_s, u"🚑"_s, u"🚒"_s, u"🚲"_s, u"🛵"_s, u"🏍️"_s, u"✈️"_s, u"🚀"_s, u"🛸"_s, u"🚁"_s, u"⛵️"_s, u"🚢"_s, u"🚂"_s, u"🏠"_s, u"🏡"_s, u"🏢"_s, u"🏬"_s, u"🏦"_s, u"🏥"_s, u"🏫"_s, u"🏛️"_s, u"⛪️"_s, u"🏰"_s, u"🗼"_s, u"🗽"_s, u"⛺️"_s, u"🌋"_s, u"🗻"_s, u"🏝️"_s, u"🗺️"_s, u"🧭"_s, u"⛽️"_s, u"🚦"_s, u"🛑"_s, u"⚓️"_s } },
        { u"Activities"_s, { u"⚽️"_s, u"🏀"_s, u"🏈"_s, u"⚾️"_s, u"🎾"_s, u"🏐"_s, u"🎱"_s, u"🏓"_s, u"⛳️"_s, u"🎯"_s, u"🎳"_s, u"🎲"_s, u"♟️"_s, u"🧩"_s, u"🎨"_s, u"🎬"_s, u"🎤"_s, u"🎼"_s, u"🎹"_s, u"🥁"_s, u"🎸"_s, u"🎻"_s, u"🎺"_s, u"🏆"_s, u"🥇"_s, u"🎖️"_s, u"🎗️"_s, u"🎁"_s, u"🎈"_s, u"🎉"_s, u"🎊"_s, u"🪄"_s, u"🎟️"_s, u"🛹"_s } },
        { u"Letters & Numbers"_s, { u"🅰️"_s, u"🅱️"_s, u"🆎"_s, u"🅾️"_s, u"🅿️"_s, u"ℹ️"_s, u"Ⓜ️"_s, u"0️⃣"_s, u"1️⃣"_s, u"2️⃣"_s, u"3️⃣"_s, u"4️⃣"_s, u"5️⃣"_s, u"6️⃣"_s, u"7️⃣"_s, u"8️⃣"_s, u"9️⃣"_s, u"🔟"_s } },
    };
    return catalogue;
}

// Each entry pairs a title with a glyph name. The table does not check that a name can be drawn;
// glyphBadgeImage does, and returns nothing for a name Glyphs does not have.
const QList<BadgeGlyphCategory>& badgeGlyphCatalogue()
{
    static const QList<BadgeGlyphCategory> catalogue = {
        { u"Alerts"_s,
            { { u"Bell"_s, u"bell.fill"_s }, { u"Badge"_s, u"app.badge.fill"_s }, { u"Exclamation"_s, u"exclamationmark.circle.fill"_s }, { u"Warning"_s, u"exclamationmark.triangle.fill"_s }, { u"Message"_s, u"message.fill"_s }, { u"Envelope"_s, u"envelope.fill"_s }, { u"Flag"_s, u"flag.fill"_s }, { u"Megaphone"_s, u"megaphone.fill"_s }, { u"Info"_s, u"info.circle.fill"_s }, { u"Question"_s, u"questionmark.circle.fill"_s }, { u"Checkmark"_s, u"checkmark.circle.fill"_s }, { u"Xmark"_s, u"xmark.circle.fill"_s }, { u"Plus"_s, u"plus.circle.fill"_s }, { u"Minus"_s, u"minus.circle.fill"_s } } },
        { u"Shapes"_s,
            { { u"Star"_s, u"star.fill"_s }, { u"Heart"_s, u"heart.fill"_s }, { u"Bolt"_s, u"bolt.fill"_s }, { u"Sparkle"_s, u"sparkle"_s }, { u"Sparkles"_s, u"sparkles"_s }, { u"Diamond"_s, u"diamond.fill"_s }, { u"Circle"_s, u"circle.fill"_s }, { u"Square"_s, u"square.fill"_s }, { u"Triangle"_s, u"triangle.fill"_s }, { u"Hexagon"_s, u"hexagon.fill"_s }, { u"Seal"_s, u"seal.fill"_s }, { u"Shield"_s, u"shield.fill"_s }, { u"Crown"_s, u"crown.fill"_s }, { u"Flame"_s, u"flame.fill"_s } } },
        { u"Apps & Windows"_s,
            { { u"App"_s, u"app.fill"_s }, { u"Apps"_s, u"square.grid.2x2.fill"_s }, { u"Window"_s, u"macwindow"_s }, { u"Windows"_s, u"rectangle.on.rectangle"_s }, { u"Sidebar"_s, u"sidebar.left"_s }, { u"Dock"_s, u"dock.rectangle"_s }, { u"Menu Bar"_s, u"menubar.rectangle"_s }, { u"Desktop"_s, u"desktopcomputer"_s }, { u"Laptop"_s, u"laptopcomputer"_s }, { u"Display"_s, u"display"_s }, { u"Terminal"_s, u"terminal.fill"_s }, { u"Code"_s, u"chevron.left.forwardslash.chevron.right"_s }, { u"Command"_s, u"command"_s }, { u"Option"_s, u"option"_s }, { u"Keyboard"_s, u"keyboard.fill"_s }, { u"Cursor"_s, u"cursorarrow"_s } } },
        { u"Files & Folders"_s,
            { { u"Folder"_s, u"folder.fill"_s }, { u"Folder Plus"_s, u"folder.fill.badge.plus"_s }, { u"Document"_s, u"doc.fill"_s }, { u"Documents"_s, u"doc.on.doc.fill"_s }, { u"Text"_s, u"doc.text.fill"_s }, { u"Archive"_s, u"archivebox.fill"_s }, { u"Tray"_s, u"tray.full.fill"_s }, { u"Paperclip"_s, u"paperclip"_s }, { u"Book"_s, u"book.fill"_s }, { u"Bookmark"_s, u"bookmark.fill"_s }, { u"Tag"_s, u"tag.fill"_s }, { u"Calendar"_s, u"calendar"_s }, { u"Clipboard"_s, u"list.clipboard.fill"_s }, { u"Trash"_s, u"trash.fill"_s }, { u"Lock"_s, u"lock.fill"_s }, { u"Key"_s, u"key.fill"_s } } },
        { u"Internet & Media"_s,
            { { u"Globe"_s, u"globe"_s }, { u"Network"_s, u"network"_s }, { u"Wi-Fi"_s, u"wifi"_s }, { u"Link"_s, u"link"_s }, { u"Cloud"_s, u"cloud.fill"_s }, { u"Download"_s, u"arrow.down.circle.fill"_s }, { u"Upload"_s, u"arrow.up.circle.fill"_s }, { u"Play"_s, u"play.fill"_s }, { u"Music"_s, u"music.note"_s }, { u"Headphones"_s, u"headphones"_s }, { u"Speaker"_s, u"speaker.wave.2.fill"_s }, { u"Camera"_s, u"camera.fill"_s }, { u"Photo"_s, u"photo.fill"_s }, { u"Film"_s, u"film.fill"_s }, { u"Mic"_s, u"mic.fill"_s }, { u"TV"_s, u"tv.fill"_s } } },
        { u"Tools"_s,
            { { u"Gear"_s, u"gearshape.fill"_s }, { u"Gears"_s, u"gearshape.2.fill"_s }, { u"Wrench"_s, u"wrench.fill"_s }, { u"Hammer"_s, u"hammer.fill"_s }, { u"Toolbox"_s, u"wrench.and.screwdriver.fill"_s }, { u"Wand"_s, u"wand.and.stars"_s }, { u"Pencil"_s, u"pencil"_s }, { u"Paintbrush"_s, u"paintbrush.fill"_s }, { u"Scissors"_s, u"scissors"_s }, { u"Magnifier"_s, u"magnifyingglass"_s }, { u"Slider"_s, u"slider.horizontal.3"_s }, { u"Power"_s, u"power"_s }, { u"Clock"_s, u"clock.fill"_s }, { u"Timer"_s, u"timer"_s }, { u"Chart"_s, u"chart.bar.fill"_s }, { u"Cart"_s, u"cart.fill"_s } } },
        { u"People & Places"_s,
            { { u"Person"_s, u"person.fill"_s }, { u"People"_s, u"person.2.fill"_s }, { u"House"_s, u"house.fill"_s }, { u"Building"_s, u"building.2.fill"_s }, { u"Briefcase"_s, u"briefcase.fill"_s }, { u"Graduation"_s, u"graduationcap.fill"_s }, { u"Car"_s, u"car.fill"_s }, { u"Airplane"_s, u"airplane"_s }, { u"Map"_s, u"map.fill"_s }, { u"Location"_s, u"location.fill"_s }, { u"Gift"_s, u"gift.fill"_s }, { u"Game"_s, u"gamecontroller.fill"_s }, { u"Leaf"_s, u"leaf.fill"_s }, { u"Sun"_s, u"sun.max.fill"_s }, { u"Moon"_s, u"moon.fill"_s }, { u"Cup"_s, u"cup.and.saucer.fill"_s } } },
    };
    return catalogue;
}

namespace {

// The fill is needed because a new QImage has undefined pixels, which hasInk would otherwise take
// for drawing. If the image cannot be allocated it is null, and the callers notice that by a
// painter that is not active.
QImage blankBadge()
{
    QImage image(badgeImageSide, badgeImageSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// True as soon as one pixel is not fully transparent, however faint. It catches text or a glyph
// that was drawn without error but left no mark.
bool hasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        // Reading a row as QRgb needs a format of 32 bits with alpha in the top byte, as
        // blankBadge creates; another format would be misread.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 0)
                return true;
    }
    return false;
}

} // namespace

// Draws the text centred on a transparent square. Nothing comes back for an empty text, when
// painting cannot start, or when the result has no visible pixel, as with a text of spaces.
std::optional<QImage> emojiBadgeImage(const QString& stored)
{
    if (stored.isEmpty())
        return std::nullopt;
    // The font joins a keycap only without the presentation selector before its mark; the
    // catalogue keeps the text as written.
    QString text = stored;
    // The keycap "1" is stored as U+0031 U+FE0F U+20E3 and drawn as U+0031 U+20E3. Other
    // presentation selectors stay, since only the pair is replaced.
    text.replace(u"\uFE0F\u20E3"_s, u"\u20E3"_s);
    QImage image = blankBadge();
    QPainter painter(&image);
    if (!painter.isActive())
        return std::nullopt;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const QRectF square(0, 0, badgeImageSide, badgeImageSide);
    QFont font;
    // The colour emoji font first, so keycaps and joined sequences come out as one coloured
    // glyph; colour emoji fonts come in fixed bitmap sizes, a pixel size lets Qt scale them.
    font.setFamilies({ u"Noto Color Emoji"_s, font.defaultFamily() });
    // 0.78 leaves room around the glyph, as a font's line is taller than its pixel size. On a side
    // of 100 the size would be 78.
    font.setPixelSize(qRound(square.height() * 0.78));
    painter.setFont(font);
    painter.setPen(Qt::black);
    // One line, measured as drawn, so a joined sequence or a keycap stays one glyph.
    const QFontMetricsF metrics(font);
    const QRectF bounds = metrics.boundingRect(text);
    const double width = metrics.horizontalAdvance(text);
    const double height = metrics.height();
    const QPointF origin(square.center().x() - width / 2, square.center().y() - height / 2 + metrics.ascent());
    Q_UNUSED(bounds);
    painter.drawText(origin, text);
    // The painter has to let go of the image before its pixels are read and it is returned.
    painter.end();
    if (!hasInk(image))
        return std::nullopt;
    return image;
}

// Reads a stored colour as six hexadecimal digits with any number of "#" at either end. Whatever
// does not fit, "SystemRed" included, gives the same red that an empty setting stands for.
QColor notificationBadgeColor(const QString& stored)
{
    QString text = stored.isEmpty() ? u"#FF3B30"_s : stored;
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == u'#')
        ++from;
    while (to > from && text.at(to - 1) == u'#')
        --to;
    const QString digits = text.mid(from, to - from);
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    // Both tests are needed: the length turns away "FFF", which is a valid number, and `ok` turns
    // away six characters that are not hexadecimal.
    if (digits.size() == 6 && ok)
        return QColor::fromRgb(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
    return QColor::fromRgb(255, 59, 48);
}

// A given `color` wins; without one the badge colour setting is read through
// notificationBadgeColor. An unknown symbol is turned away before anything is drawn.
std::optional<QImage> glyphBadgeImage(
    const QString& symbol, const std::optional<QColor>& color, const QString& badgeColorSetting)
{
    if (!Glyphs::isAvailable(symbol))
        return std::nullopt;
    QImage image = blankBadge();
    QPainter painter(&image);
    if (!painter.isActive())
        return std::nullopt;
    // The symbol's square at 0.9 of the side, centred.
    const double side = badgeImageSide * 0.9;
    // glyphSide(1.0) is taken as the side at point size 1, so dividing by it gives the point size
    // that fills the box. If it were 1.25, a side of 90 would need 72 points.
    const double pointSize = side / Glyphs::glyphSide(1.0);
    const QRectF box((badgeImageSide - side) / 2, (badgeImageSide - side) / 2, side, side);
    // Black serves only as a mask here; the fill below replaces it.
    Glyphs::draw(painter, box, symbol, pointSize, GlyphWeight::Regular, Qt::black);
    // Only the glyph's own pixels take the colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    // SourceAtop keeps the alpha already in the image, so the fill covers the whole rectangle yet
    // colours just the glyph, and its smooth edges stay smooth. A plain fill would give a solid
    // square.
    painter.fillRect(image.rect(), color ? *color : notificationBadgeColor(badgeColorSetting));
    painter.end();
    if (!hasInk(image))
        return std::nullopt;
    return image;
}

// Turns formatted text into a badge: images and trailing white space are removed, uncoloured runs
// are coloured, and the rest is scaled to fit the square. The result is empty when no text
// remains.
std::optional<QImage> textBadgeImage(const QTextDocument& text, const QColor& color)
{
    // The steps below edit the document, so they work on a clone and leave the caller's text as it
    // is.
    std::unique_ptr<QTextDocument> doc(text.clone());
    // A margin would count in the measured width and height and make the text smaller than it
    // needs to be.
    doc->setDocumentMargin(0);
    // Pasted images are left out: the icon is the text alone.
    {
        QTextCursor cursor(doc.get());
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (fragment.isValid() && fragment.charFormat().isImageFormat()) {
                    cursor.setPosition(fragment.position());
                    cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
                    cursor.insertText(u"\uFFFC"_s);
                }
            }
        QString plain = doc->toPlainText();
        // Going from the end keeps the remaining indexes valid, because a deletion moves only the
        // characters behind it.
        for (qsizetype i = plain.size() - 1; i >= 0; --i)
            if (plain.at(i) == QChar::ObjectReplacementCharacter) {
                cursor.setPosition(int(i));
                cursor.deleteChar();
            }
    }
    // Trailing white space and newlines go; leading ones stay.
    QTextCursor end(doc.get());
    // Each round removes one character from the end and reads the text again: "Hi", a space and
    // two newlines take three rounds to become "Hi".
    for (;;) {
        const QString plain = doc->toPlainText();
        if (plain.isEmpty() || !(plain.back().isSpace() || plain.back() == QChar::ParagraphSeparator))
            break;
        end.movePosition(QTextCursor::End);
        end.deletePreviousChar();
        // Stops when a deletion changed nothing; without this the loop could run forever on an end
        // that cannot be deleted.
        if (doc->toPlainText() == plain)
            break;
    }
    if (doc->toPlainText().isEmpty())
        return std::nullopt;
    // Runs without a colour of their own take the given one.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.charFormat().hasProperty(QTextFormat::ForegroundBrush))
                continue;
            QTextCursor run(doc.get());
            run.setPosition(fragment.position());
            run.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            QTextCharFormat format;
            format.setForeground(color);
            // Merging sets the foreground alone, so the run keeps its font, weight and size.
            run.mergeCharFormat(format);
        }
    // The very wide layout keeps ordinary lines from wrapping, so idealWidth reports the longest
    // line. Setting that width afterwards makes centred or right-aligned lines align within the
    // text itself and not within 10000 units.
    doc->setTextWidth(10000);
    const double width = doc->idealWidth();
    doc->setTextWidth(width);
    // Read after the second setTextWidth, because the height belongs to the layout of that width.
    const double height = doc->documentLayout()->documentSize().height();
    // Both values are divisors in the scale below, so zero must not get that far.
    if (width <= 0 || height <= 0)
        return std::nullopt;
    QImage image = blankBadge();
    QPainter painter(&image);
    if (!painter.isActive())
        return std::nullopt;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The tighter direction decides, and 0.9 leaves a margin. On a side of 100, text of 200 by 50
    // gives min(0.5, 2) * 0.9 = 0.45 and is drawn 90 by 22.5, starting at 5 and 38.75.
    const double f = std::min(badgeImageSide / width, badgeImageSide / height) * 0.9;
    // Moved before scaling, so that the offset is in image pixels; the other way round it would be
    // multiplied by f as well.
    painter.translate(badgeImageSide / 2.0 - width * f / 2, badgeImageSide / 2.0 - height * f / 2);
    painter.scale(f, f);
    QAbstractTextDocumentLayout::PaintContext context;
    // Text without a foreground of its own is painted in the palette's text colour, which would
    // otherwise come from the application's palette.
    context.palette.setColor(QPalette::Text, color);
    doc->documentLayout()->draw(&painter, context);
    painter.end();
    return image;
}

// Switches the badge style and saves. Leaving "custom" also drops the custom badge image and the
// stored emoji; choosing "custom" leaves both alone.
void setNotificationBadgeStyle(AppModel& model, CustomIcons& icons, shell::Alerts& alerts, const QString& style)
{
    const QString badgeSlot = u"notificationBadgeIcon"_s;
    if (style != "custom"_L1 && icons.customThemeIcons().contains(badgeSlot)) {
        // The icon is removed only after the manual icon pack has been prepared. If that fails,
        // the user sees the message and the image stays, while the style is still changed below.
        if (auto prepared = icons.prepareManualIconPack(); !prepared)
            alerts.presentTaskbarAlert(shell::Alert { .style = shell::AlertStyle::Warning,
                .messageText = prepared.error(),
                .placedAsModalWindow = true });
        else
            icons.removeCustomThemeIcon(badgeSlot);
    }
    // The emoji describes the custom image, so it goes with it; isFreeNotificationBadge reads it
    // to recognise a "free" badge.
    if (style != "custom"_L1)
        model.set(setting::notificationBadgeEmoji, QString());
    model.set(setting::notificationBadgeStyle, style);
    model.saveAllSettings();
}

// Makes `image` the custom badge and saves. `emoji` is the text it was drawn from, or empty when
// it came from something else.
void setNotificationBadgeIcon(
    AppModel& model, CustomIcons& icons, const QImage& image, const std::optional<QString>& emoji)
{
    // Written even without an emoji, so that the one of an earlier badge does not stay behind and
    // describe the new image.
    model.set(setting::notificationBadgeEmoji, emoji.value_or(QString()));
    icons.setCustomThemeIcon(image, u"notificationBadgeIcon"_s);
    // Set after the image is handed over, since notificationBadgeLayout shows "custom" without an
    // image as a dot.
    model.set(setting::notificationBadgeStyle, u"custom"_s);
    model.saveAllSettings();
}

// A badge counts as free by its style, or as a custom image made from the "free" emoji. Without a
// loaded image the stored emoji does not count.
bool isFreeNotificationBadge(const QString& style, bool hasCustomBadgeImage, const QString& storedEmoji)
{
    if (style == "free"_L1)
        return true;
    if (style == "custom"_L1)
        return hasCustomBadgeImage && storedEmoji == u"\U0001F193"_s;
    return false;
}

} // namespace deze::appearance
