#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QTextDocument;

namespace deze {
class AppModel;
}
namespace deze::shell {
class Alerts;
}

namespace deze::appearance {

class CustomIcons;

// The emoji and symbol menus of the icon picker: fixed tables, texts kept exactly.
struct BadgeEmojiCategory {
    QString title;
    QStringList emoji;
};
struct BadgeGlyph {
    QString title;
    QString symbol;
};
struct BadgeGlyphCategory {
    QString title;
    QList<BadgeGlyph> glyphs;
};
const QList<BadgeEmojiCategory>& badgeEmojiCatalogue();
const QList<BadgeGlyphCategory>& badgeGlyphCatalogue();

// Every picked icon is one 128 × 128 image.
inline constexpr int badgeImageSide = 128;

// The emoji centred at 0.78 of the side; none when nothing could be drawn.
std::optional<QImage> emojiBadgeImage(const QString& text);
// The symbol at 0.9 of the side, in `color` (the badge colour when none); none for a name the
// symbol table does not know.
std::optional<QImage> glyphBadgeImage(const QString& symbol, const std::optional<QColor>& color,
    const QString& badgeColorSetting = QStringLiteral("#FF3B30"));
// Typed or pasted text: trailing white space dropped, leading kept; images dropped; runs without
// a colour of their own take `color`. None when nothing is left.
std::optional<QImage> textBadgeImage(const QTextDocument& text, const QColor& color);
// "notificationBadgeColor": every "#" at both ends removed, six hexadecimal digits; else #FF3B30.
QColor notificationBadgeColor(const QString& stored);

// The badge styles' store. Leaving "custom" drops the custom image from the active icons (a
// failing manual pack says why and keeps it) and forgets its emoji; the style is set either way.
void setNotificationBadgeStyle(AppModel& model, CustomIcons& icons, shell::Alerts& alerts, const QString& style);
// A picked badge image: its emoji (none unless it came from the emoji menu), the image, style
// "custom".
void setNotificationBadgeIcon(
    AppModel& model, CustomIcons& icons, const QImage& image, const std::optional<QString>& emoji);
// Whether the badge draws as the FREE badge.
bool isFreeNotificationBadge(const QString& style, bool hasCustomBadgeImage, const QString& storedEmoji);

} // namespace deze::appearance
