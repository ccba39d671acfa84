#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QWidget;

namespace deze::shell {
class Alerts;
}

namespace deze::appearance {

class CroppedImageChooser;

// The one icon picker behind every "Change Icon": a menu of typed or pasted text, an emoji, a
// symbol, or an image cut with the crop window; each pick hands the caller one 128 × 128 image.
// The composition makes one for the whole program. Main thread.
class DezeNotificationBadgeIconPicker final : public QObject {
    Q_OBJECT
public:
    using Pick = std::function<void(const QImage&)>;
    DezeNotificationBadgeIconPicker(shell::Alerts& alerts, CroppedImageChooser& images, QObject* parent = nullptr);

    // Replaces the receiver and the glyph colour (glyphs and typed text; none: glyphs take the
    // badge colour, text is white) and pops the menu up at the pointer; returns when it closes.
    // The image arrives through `onPick`, never when the menu or a dialog is dismissed.
    void notificationBadgeIconMenu(Pick onPick, const std::optional<QColor>& glyphColor);
    // The same, for a caller that shows the menu itself; the caller owns it.
    QMenu* buildMenu(Pick onPick, const std::optional<QColor>& glyphColor, QWidget* parent = nullptr);

    // The emoji of the last pick when it came from the emoji menu; none after any other pick.
    const std::optional<QString>& pickedEmoji() const { return pickedEmoji_; }
    const std::optional<QColor>& glyphColor() const { return glyphColor_; }
    // Where glyphs without a colour look their colour up ("notificationBadgeColor").
    std::function<QString()> badgeColorSetting;

    // The menu items' actions.
    void chooseEmoji(const QAction* item);
    void chooseGlyph(const QAction* item);
    // These two run on the next turn, once the menu has closed.
    void chooseText();
    void chooseImage();

    // The text alert: "Use Text" and the typed text as HTML (rich text, no images).
    void runTextPick();
    void runImagePick();

    // A menu title with its symbol in front; the title alone for a name the table lacks.
    static QIcon symbolMenuIcon(const QString& symbol, const QWidget& within);

private:
    void picked(const QImage& image, std::optional<QString> emoji);

    shell::Alerts& alerts_;
    CroppedImageChooser& images_;
    Pick onPick_;
    std::optional<QColor> glyphColor_;
    std::optional<QString> pickedEmoji_;
};

} // namespace deze::appearance
