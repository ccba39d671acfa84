/*
 * Builds the icon menu and turns each choice in it into an image for one stored receiver. Emoji
 * and glyph items make their image at once, while text and image choices wait for the next event
 * loop turn and then run a modal step. All four routes end in picked(), which records the emoji,
 * if there was one, and calls the receiver. A cancelled step or an image that cannot be made ends
 * the route before picked(), leaving the last recorded emoji as it was.
 */
#include "appearance/views/NotificationBadgeIconPicker.h"

#include "appearance/Glyphs.h"
#include "appearance/NotificationBadgeIcon.h"
#include "appearance/views/CroppedImageChooser.h"
#include "shell/Alerts.h"

#include <QAction>
#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QTextDocument>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace deze::appearance {

namespace {
// Menu titles shown as written: "&" is no mnemonic mark.
QString menuText(QString title)
{
    // Doubling does it: "A & B" becomes "A && B", which Qt shows as "A & B".
    return title.replace(u'&', u"&&"_s);
}
} // namespace

DezeNotificationBadgeIconPicker::DezeNotificationBadgeIconPicker(
    shell::Alerts& alerts, CroppedImageChooser& images, QObject* parent)
    : QObject(parent), alerts_(alerts), images_(images)
{ }

QIcon DezeNotificationBadgeIconPicker::symbolMenuIcon(const QString& symbol, const QWidget& within)
{
    if (!Glyphs::isAvailable(symbol))
        return {};
    // pointSizeF() is -1 for a font whose size was set in pixels; 10 is used then.
    const double size = within.font().pointSizeF() > 0 ? within.font().pointSizeF() : 10;
    return Glyphs::icon(symbol, size, GlyphWeight::Regular, within.palette().color(QPalette::Text),
        within.devicePixelRatioF());
}

QMenu* DezeNotificationBadgeIconPicker::buildMenu(
    Pick onPick, const std::optional<QColor>& glyphColor, QWidget* parent)
{
    // The receiver and the colour belong to the picker, not to the menu: building a second menu
    // redirects the picks of one built earlier.
    onPick_ = std::move(onPick);
    glyphColor_ = glyphColor;
    auto* menu = new QMenu(parent);
    menu->setObjectName(u"badgeIconPickerMenu"_s);
    QPointer<DezeNotificationBadgeIconPicker> self = this;

    QMenu* type = menu->addMenu(symbolMenuIcon(u"character.cursor.ibeam"_s, *menu), u"Type or Paste"_s);
    QAction* enter = type->addAction(symbolMenuIcon(u"keyboard"_s, *type), u"Enter Text"_s);
    connect(enter, &QAction::triggered, this, [this] { chooseText(); });

    QMenu* emoji = menu->addMenu(symbolMenuIcon(u"face.smiling"_s, *menu), u"Emoji"_s);
    emoji->setObjectName(u"badgeEmojiMenu"_s);
    for (const BadgeEmojiCategory& category : badgeEmojiCatalogue()) {
        QMenu* sub = emoji->addMenu(menuText(category.title));
        if (!category.emoji.isEmpty())
            if (const auto first = emojiBadgeImage(category.emoji.first()))
                sub->setIcon(QIcon(QPixmap::fromImage(*first)));
        for (const QString& text : category.emoji) {
            QAction* item = sub->addAction(text);
            item->setData(text);
            connect(item, &QAction::triggered, this, [this, item] { chooseEmoji(item); });
        }
    }

    QMenu* glyph = menu->addMenu(symbolMenuIcon(u"star.square"_s, *menu), u"Glyph"_s);
    glyph->setObjectName(u"badgeGlyphMenu"_s);
    for (const BadgeGlyphCategory& category : badgeGlyphCatalogue()) {
        QMenu* sub = glyph->addMenu(menuText(category.title));
        if (!category.glyphs.isEmpty())
            sub->setIcon(symbolMenuIcon(category.glyphs.first().symbol, *glyph));
        for (const BadgeGlyph& g : category.glyphs) {
            QAction* item = sub->addAction(symbolMenuIcon(g.symbol, *sub), menuText(g.title));
            // The data carries the plain symbol name for chooseGlyph(); the label is a title with
            // its ampersands doubled and could not serve for the lookup.
            item->setData(g.symbol);
            connect(item, &QAction::triggered, this, [this, item] { chooseGlyph(item); });
        }
    }

    QAction* image = menu->addAction(symbolMenuIcon(u"photo"_s, *menu), u"Choose Image / Crop\u2026"_s);
    connect(image, &QAction::triggered, this, [this] { chooseImage(); });
    return menu;
}

void DezeNotificationBadgeIconPicker::notificationBadgeIconMenu(Pick onPick, const std::optional<QColor>& glyphColor)
{
    QMenu* menu = buildMenu(std::move(onPick), glyphColor);
    menu->exec(QCursor::pos());
    // This menu was built without a parent, so nothing else would delete it. Deferring the
    // deletion keeps its actions alive until control is back in the event loop.
    menu->deleteLater();
}

void DezeNotificationBadgeIconPicker::picked(const QImage& image, std::optional<QString> emoji)
{
    // Set before the receiver runs, so pickedEmoji() already matches the image inside the
    // callback.
    pickedEmoji_ = std::move(emoji);
    if (onPick_)
        onPick_(image);
}

void DezeNotificationBadgeIconPicker::chooseEmoji(const QAction* item)
{
    // The method is public and takes any action; one without a string as its data picks nothing.
    if (!item || item->data().typeId() != QMetaType::QString)
        return;
    const QString text = item->data().toString();
    if (const auto image = emojiBadgeImage(text))
        picked(*image, text);
}

void DezeNotificationBadgeIconPicker::chooseGlyph(const QAction* item)
{
    if (!item || item->data().typeId() != QMetaType::QString)
        return;
    // The setting is looked up at the pick, not when the menu is built, so a colour changed in
    // between counts. The function may be unset, and calling it then would throw.
    const auto image = glyphBadgeImage(
        item->data().toString(), glyphColor_, badgeColorSetting ? badgeColorSetting() : QString());
    if (image)
        picked(*image, std::nullopt);
}

void DezeNotificationBadgeIconPicker::chooseText()
{
    // Not inside the menu's tracking: the alert is modal.
    QTimer::singleShot(0, this, [this] { runTextPick(); });
}

void DezeNotificationBadgeIconPicker::chooseImage()
{
    // Deferred like the text pick, since the file dialog and the crop step would otherwise start
    // inside the menu's tracking. With `this` as context the call is dropped if the picker is
    // destroyed first.
    QTimer::singleShot(0, this, [this] { runImagePick(); });
}

void DezeNotificationBadgeIconPicker::runTextPick()
{
    const QColor ink = glyphColor_.value_or(QColor(Qt::white));
    shell::Alert alert { .messageText = u"Type or Paste: Enter Text"_s,
        .informativeText = u"Type a letter or paste any text (styled text keeps its font). It becomes the icon."_s,
        .buttons = { u"Use Text"_s, u"Cancel"_s } };
    alert.accessory = shell::AlertAccessory { .size = { 300, 90 },
        .fields = { shell::AlertAccessoryField {
            .kind = shell::AlertAccessoryField::Kind::MultiLineText,
            .frame = { 0, 0, 300, 90 },
            .pointSize = 28,
            .richText = true,
            .textColor = ink } } };
    const shell::AlertAnswer answer = alerts_.presentTaskbarAlert(alert, 0.5);
    if (answer.response != shell::alertFirstButton || answer.accessoryValues.isEmpty())
        return;
    // The default font gives unstyled text the same 28 points as the alert's field; styled runs
    // keep the font they name.
    QTextDocument document;
    QFont font = document.defaultFont();
    font.setPointSizeF(28);
    document.setDefaultFont(font);
    const QString& typed = answer.accessoryValues.first();
    // Plain text must not go through setHtml(), which would collapse its line breaks and repeated
    // spaces.
    if (Qt::mightBeRichText(typed))
        document.setHtml(typed);
    else
        document.setPlainText(typed);
    // An embedded object appears in the plain text as one replacement character, which trimmed()
    // does not remove. Taking it out makes a document that holds just one pasted image count as
    // empty.
    if (document.toPlainText().trimmed().remove(QChar::ObjectReplacementCharacter).isEmpty())
        return;
    if (const auto image = textBadgeImage(document, ink))
        picked(*image, std::nullopt);
}

void DezeNotificationBadgeIconPicker::runImagePick()
{
    const auto chosen = images_.chooseCroppedImage();
    if (!chosen)
        return;
    // The file's path, the first of the pair, is not needed: the receiver gets the pixels alone.
    picked(chosen->second, std::nullopt);
}

} // namespace deze::appearance
