/*
 * Follows a badge picture from its source to its storage: catalogues of emoji and symbols, the
 * drawing of a symbol, an emoji or typed text into an image, and a picker that hands the image to
 * a callback. The test then stores image and emoji together in the model and the custom icons, and
 * leaving the custom style clears both. Alerts and file dialogs are scripted, so their answers
 * must be queued before the picker asks, in the order they will be used.
 */
#include "appearance/CustomIcons.h"
#include "appearance/GlyphTint.h"
#include "appearance/Glyphs.h"
#include "appearance/NotificationBadgeIcon.h"
#include "appearance/views/CroppedImageChooser.h"
#include "appearance/views/NotificationBadgeIconPicker.h"
#include "model/AppModel.h"
#include "platform/Paths.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedFileDialogs.h"
#include "support/SimModelFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::appearance {
namespace {

// The columns the image's opaque pixels span.
std::pair<int, int> inkColumns(const QImage& image)
{
    // Starts with the range inside out, so an image without ink returns its width and -1, with
    // first greater than last.
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 40) {
                // Only alpha above 40 gets here, which keeps the faintest pixels of smoothed edges
                // from widening the span.
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return { first, last };
}

// The colour most opaque pixels carry.
QColor inkColor(const QImage& image)
{
    // The first pixel of full alpha, met row by row, stands for the whole image, because smoothed
    // edges are partly transparent. Without such a pixel the returned colour is invalid.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                return image.pixelColor(x, y);
    return {};
}

TEST(BadgeCatalogues, KeepTheirCountsAndEverySymbolIsInTheTable)
{
    int emoji = 0;
    for (const auto& category : badgeEmojiCatalogue())
        emoji += int(category.emoji.size());
    // The totals are fixed on purpose: adding or removing a catalogue entry means changing them
    // here too.
    EXPECT_EQ(badgeEmojiCatalogue().size(), 10);
    EXPECT_EQ(emoji, 404);
    int glyphs = 0;
    for (const auto& category : badgeGlyphCatalogue())
        for (const auto& glyph : category.glyphs) {
            ++glyphs;
            // A symbol absent from the table gives no image when it is drawn, so its catalogue
            // entry could not be picked with any result.
            EXPECT_TRUE(Glyphs::isAvailable(glyph.symbol)) << glyph.symbol.toStdString();
        }
    EXPECT_EQ(glyphs, 108);
    // Joined sequences, keycaps and the variation selector are kept exactly.
    const QStringList people = badgeEmojiCatalogue().at(1).emoji;
    // A person, the joiner U+200D and a laptop form one entry; without the joiner they would show
    // as two pictures.
    EXPECT_TRUE(people.contains(u"\U0001F9D1\u200D\U0001F4BB"_s));
    EXPECT_TRUE(badgeEmojiCatalogue().at(4).emoji.contains(u"\u00A9\uFE0F"_s));
    EXPECT_TRUE(badgeEmojiCatalogue().at(4).emoji.contains(u"#\uFE0F\u20E3"_s));
}

TEST(BadgeImages, GlyphColourFallsBackAsTheStoredTextSays)
{
    struct Case {
        QString stored;
        QColor expected;
    };
    const QColor red(255, 59, 48);
    const QColor green(0, 255, 0);
    // A stored text counts when six hex digits remain after the # signs at its ends are taken off:
    // ##00FF00## gives green, while five digits or a colour name give the red.
    for (const Case& c : std::vector<Case> { { u"#00FF00"_s, green }, { u"00FF00"_s, green },
             { u"green"_s, red }, { u"#00FF0"_s, red }, { u"##00FF00##"_s, green }, { u""_s, red } }) {
        EXPECT_EQ(notificationBadgeColor(c.stored), c.expected) << c.stored.toStdString();
        // With no colour passed in, the stored text decides, so the drawn ink must match what
        // notificationBadgeColor() made of the same text.
        const auto image = glyphBadgeImage(u"bell.fill"_s, std::nullopt, c.stored);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size(), QSize(128, 128));
        EXPECT_EQ(inkColor(*image), c.expected) << c.stored.toStdString();
    }
    // A symbol the table lacks gives no image.
    EXPECT_FALSE(glyphBadgeImage(u"no.such.symbol"_s, Qt::black));
}

TEST(BadgeImages, TheRowsSystemGreyIsRecolouredByLightMode)
{
    // Blue lies only 5 above red and green, which is near enough to grey for the tint to build a
    // mask.
    const auto image = glyphBadgeImage(u"star.fill"_s, QColor(0x8E, 0x8E, 0x93));
    ASSERT_TRUE(image);
    GlyphTint tint;
    EXPECT_TRUE(tint.entry(*image).mask.has_value());
}

TEST(BadgeImages, EmojiDrawAsOneGlyph)
{
    for (const QString& text : { u"\U0001F193"_s, u"\U0001F9D1\u200D\U0001F4BB"_s, u"1\uFE0F\u20E3"_s,
             u"\u00A9\uFE0F"_s }) {
        const auto image = emojiBadgeImage(text);
        ASSERT_TRUE(image) << text.toStdString();
        const auto [first, last] = inkColumns(*image);
        // One glyph, centred: a keycap drawn as a digit beside its frame would be far wider.
        EXPECT_LT(last - first, 105) << text.toStdString();
        // The mean of the first and last column is the middle of the ink: 20 and 108 give 64. The
        // margin of 12 allows for glyphs that are not symmetrical.
        EXPECT_NEAR((first + last) / 2.0, 64, 12) << text.toStdString();
    }
    EXPECT_FALSE(emojiBadgeImage(QString()));
}

TEST(BadgeImages, TypedTextIsTrimmedAtTheEndOnlyAndKeepsItsColours)
{
    // Every call makes its own document, so no text or format carries over. White is the colour
    // for text that has none of its own.
    const auto of = [](const QString& plain) {
        QTextDocument doc;
        doc.setPlainText(plain);
        return textBadgeImage(doc, Qt::white);
    };
    const auto a = of(u"A"_s);
    const auto trailing = of(u"A\n\n\n"_s);
    ASSERT_TRUE(a && trailing);
    // Equality of whole images shows that trailing line breaks affect neither the size nor the
    // place of the letter.
    EXPECT_EQ(*a, *trailing);
    const auto leading = of(u"  A"_s);
    ASSERT_TRUE(leading);
    // The spaces are measured and drawn: the A stands right of the middle.
    EXPECT_GT(inkColumns(*leading).first, inkColumns(*a).first);
    // Spaces alone are trimmed away like any other trailing space, which leaves nothing to draw.
    EXPECT_FALSE(of(u"   "_s));
    EXPECT_FALSE(of(QString()));
    // Styled runs keep their colour, others take the given one; pasted images are dropped.
    QTextDocument styled;
    styled.setHtml(u"<span style=\"color:#0000ff\">B</span><img src=\"data:image/png;base64,AAAA\"/>"_s);
    const auto blue = textBadgeImage(styled, Qt::white);
    ASSERT_TRUE(blue);
    EXPECT_EQ(inkColor(*blue), QColor(0, 0, 255));
    // Qt keeps an inline image as a placeholder character in the text. With that dropped, this
    // document is empty and must give no badge instead of a blank one.
    QTextDocument onlyImage;
    onlyImage.setHtml(u"<img src=\"data:image/png;base64,AAAA\"/>"_s);
    EXPECT_FALSE(textBadgeImage(onlyImage, Qt::white));
    EXPECT_EQ(inkColor(*a), QColor(Qt::white));
}

TEST(BadgeImages, FreeBadgeTable)
{
    struct Case {
        QString style;
        bool image;
        QString emoji;
        bool free;
    };
    // Free means the style "free", or "custom" together with an image and the emoji U+1F193. Each
    // of the other rows breaks one condition: no image, another emoji, another style.
    for (const Case& c : std::vector<Case> { { u"free"_s, false, {}, true },
             { u"custom"_s, true, u"\U0001F193"_s, true }, { u"custom"_s, false, u"\U0001F193"_s, false },
             { u"custom"_s, true, u"\U0001F195"_s, false }, { u"stripe"_s, true, u"\U0001F193"_s, false } })
        EXPECT_EQ(isFreeNotificationBadge(c.style, c.image, c.emoji), c.free) << c.style.toStdString();
}

class BadgePickerTest : public test::SimModelFixture {
protected:
    QString support() { return platform().paths.applicationSupport(); }
    void SetUp() override
    {
        // The folder has to exist before CustomIcons is built on its parent, which is why the
        // icons are made here and not as a member initialiser.
        QDir().mkpath(support() + u"/IconCache"_s);
        icons = std::make_unique<CustomIcons>(CustomIcons::Services { model(), alerts, support(), {} });
    }
    // Looks entries up by their stored data, not their label, and reaches into submenus because
    // findChildren() searches recursively. It returns null when nothing matches, so callers must
    // name an entry that is in the menu.
    QAction* item(QMenu& menu, const QString& data)
    {
        for (QAction* action : menu.findChildren<QAction*>())
            if (action->data().toString() == data)
                return action;
        return nullptr;
    }
    // Members are built in the order written: the chooser takes the dialogs and alerts, and the
    // picker takes the alerts and the chooser, so they must come first.
    test::ScriptedAlerts alerts;
    test::ScriptedFileDialogs dialogs;
    // The function given here takes the place of the crop step and returns the whole image
    // unchanged.
    CroppedImageChooser chooser { dialogs, QString(), [](const QImage& image) { return std::optional(image); },
        &alerts };
    DezeNotificationBadgeIconPicker picker { alerts, chooser };
    std::unique_ptr<CustomIcons> icons;
};

TEST_F(BadgePickerTest, AnEmojiPickIsRememberedUntilAnotherPick)
{
    std::vector<QImage> picks;
    // The picker keeps this callback, so the later chooseText() calls add to the same list without
    // a new menu.
    std::unique_ptr<QMenu> menu(picker.buildMenu([&](const QImage& image) { picks.push_back(image); }, std::nullopt));
    item(*menu, u"\U0001F193"_s)->trigger();
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picker.pickedEmoji(), u"\U0001F193"_s);
    // Only the image and emoji are passed, yet the style becomes custom as part of storing them.
    setNotificationBadgeIcon(model(), *icons, picks.back(), picker.pickedEmoji());
    EXPECT_EQ(model().notificationBadgeEmoji(), u"\U0001F193"_s);
    EXPECT_EQ(model().notificationBadgeStyle(), u"custom"_s);
    EXPECT_TRUE(icons->customThemeIcons().contains(u"notificationBadgeIcon"_s));

    item(*menu, u"bell.fill"_s)->trigger();
    ASSERT_EQ(picks.size(), 2u);
    // Picking a symbol forgets the emoji, and storing the image without one empties the model's
    // text; otherwise the old emoji would describe the wrong picture.
    EXPECT_FALSE(picker.pickedEmoji());
    setNotificationBadgeIcon(model(), *icons, picks.back(), picker.pickedEmoji());
    EXPECT_TRUE(model().notificationBadgeEmoji().isEmpty());

    // Typed text arrives a turn later, once "Use Text" was pressed; "Cancel" gives nothing.
    alerts.answer(shell::AlertAnswer { shell::alertSecondButton, {}, {}, { u"X"_s } });
    alerts.answer(shell::AlertAnswer { shell::alertFirstButton, {}, {}, { u"X"_s } });
    // The first answer presses the second button, Cancel, and the count stays at 2. The second
    // presses Use Text: the count is still 2 when chooseText() returns and 3 once the events have
    // run.
    for (const std::size_t after : { 2u, 3u }) {
        picker.chooseText();
        EXPECT_EQ(picks.size(), 2u);
        QCoreApplication::processEvents();
        EXPECT_EQ(picks.size(), after);
    }
    EXPECT_EQ(alerts.shown.back().alert.messageText, u"Type or Paste: Enter Text"_s);
    ASSERT_TRUE(alerts.shown.back().alert.accessory);
    EXPECT_TRUE(alerts.shown.back().alert.accessory->fields.at(0).richText);
}

TEST_F(BadgePickerTest, LeavingTheCustomStyleForgetsTheBadgeImageAndEmoji)
{
    const QImage image = *glyphBadgeImage(u"star.fill"_s, Qt::red);
    setNotificationBadgeIcon(model(), *icons, image, u"\U0001F193"_s);
    // Choosing custom while it is already the style is not leaving it, so image and emoji stay.
    setNotificationBadgeStyle(model(), *icons, alerts, u"custom"_s);
    EXPECT_TRUE(icons->customThemeIcons().contains(u"notificationBadgeIcon"_s));
    EXPECT_EQ(model().notificationBadgeEmoji(), u"\U0001F193"_s);
    // Any leftovers would let a later return to custom show the old badge, so both are cleared
    // with the change of style.
    setNotificationBadgeStyle(model(), *icons, alerts, u"free"_s);
    EXPECT_FALSE(icons->customThemeIcons().contains(u"notificationBadgeIcon"_s));
    EXPECT_TRUE(model().notificationBadgeEmoji().isEmpty());
    EXPECT_EQ(model().notificationBadgeStyle(), u"free"_s);
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(BadgePickerTest, AnImageThatDoesNotDecodeSaysSoAndPicksNothing)
{
    const QString broken = support() + u"/broken.png"_s;
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an image");
    file.close();
    QImage art(64, 64, QImage::Format_ARGB32);
    art.fill(Qt::blue);
    const QString good = support() + u"/art.png"_s;
    ASSERT_TRUE(art.save(good));
    // The answers are used in turn: the first pick gets the broken file, the second the good one.
    dialogs.answerFiles(QStringList { broken });
    dialogs.answerFiles(QStringList { good });
    std::vector<QImage> picks;
    // No entry is triggered here; building the menu registers the callback that runImagePick()
    // reports to.
    std::unique_ptr<QMenu> menu(picker.buildMenu([&](const QImage& image) { picks.push_back(image); }, std::nullopt));
    picker.runImagePick();
    EXPECT_TRUE(picks.empty());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"The image could not be opened."_s);
    // The failed pick must not block the next one, which runs on the same picker and callback.
    picker.runImagePick();
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_FALSE(picker.pickedEmoji());
}

} // namespace
} // namespace deze::appearance
