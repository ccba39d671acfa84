/*
 * Checks the text form of tab colours in both directions and the panel that produces it. A name or
 * a "Custom:#" string with six digits resolves to a colour, and a picked colour is written back as
 * such a string. The picker test changes a real QColorDialog from code and reads the names that
 * arrive at the callbacks.
 */
#include "appearance/TabColors.h"
#include "appearance/views/TabSystemColorPicker.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QPointer>

#include <memory>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::appearance {
namespace {

// An rgb value without its alpha byte; nullopt marks a name that must not resolve.
struct NameCase {
    const char* name;
    std::optional<QRgb> rgb;
};

TEST(TabColors, NamesResolveExactly)
{
    const NameCase cases[] = {
        { "Red", 0xFF3B30 },
        { "red", std::nullopt }, // case matters
        { "Default", std::nullopt },
        { "Custom:#1e90ff", 0x1E90FF }, // either case of digits
        { "Custom:#1E90FF", 0x1E90FF },
        { "Custom:#1E90F", std::nullopt }, // five digits
        { "Custom:#1E90FF0", std::nullopt }, // seven
        { "Custom:#1E90FG", std::nullopt }, // not a hex digit
        { "Custom:#+ABCDE", std::nullopt }, // a sign is no digit
        { "custom:#1E90FF", std::nullopt }, // the prefix is exact
        { "Custom:1E90FF", std::nullopt },
        { "#1E90FF", std::nullopt },
        { "", std::nullopt },
    };
    for (const NameCase& c : cases) {
        const auto colour = tabDisplayColor(QString::fromLatin1(c.name));
        ASSERT_EQ(colour.has_value(), c.rgb.has_value()) << c.name;
        if (c.rgb) {
            // rgb() has the alpha in its top byte, so an opaque 0xFFFF3B30 is masked to 0xFF3B30
            // before the comparison.
            EXPECT_EQ(colour->rgb() & 0xFFFFFFu, *c.rgb) << c.name;
        }
    }
    EXPECT_FALSE(tabDisplayColor(std::nullopt));
    // With a second argument, a name that does not resolve gives that colour in place of nothing.
    EXPECT_EQ(tabDisplayColor(u"Teal"_s, Qt::darkBlue), QColor(Qt::darkBlue));
}

TEST(TabColors, CustomNamesRoundHalvesAwayFromZeroAndReadBack)
{
    // 0.5 of 255 is 127.5, which rounds up to 128, or 80 in hex.
    EXPECT_EQ(customTabColorName(QColor::fromRgbF(0.5f, 0.5f, 0.5f)), u"Custom:#808080"_s);
    // 0.2 of 255 is 51, or 33 in hex; the alpha of 0.3 is left out of the name.
    EXPECT_EQ(customTabColorName(QColor::fromRgbF(1.0f, 0.0f, 0.2f, 0.3f)), u"Custom:#FF0033"_s);
    // Outside the sRGB range: clamped.
    EXPECT_EQ(customTabColorName(QColor::fromRgbF(1.4f, -0.2f, 0.0f)), u"Custom:#FF0000"_s);
    EXPECT_FALSE(customTabColorName(QColor()));
    const QColor picked = QColor::fromRgbF(0.123f, 0.456f, 0.789f);
    const QColor back = *tabDisplayColor(customTabColorName(picked));
    // Rounding to whole steps moves a channel by half a step of 1/255 at most; the small addition
    // allows for float error. For red, 0.123 of 255 is 31.365, stored as 31, which is about 0.0014
    // off.
    EXPECT_LE(std::abs(back.redF() - picked.redF()), 0.5 / 255 + 1e-6);
    EXPECT_LE(std::abs(back.greenF() - picked.greenF()), 0.5 / 255 + 1e-6);
    EXPECT_LE(std::abs(back.blueF() - picked.blueF()), 0.5 / 255 + 1e-6);
}

TEST(TabSystemColorPickerTest, HandsEveryChangeToTheLastCaller)
{
    // Held by pointer so that the test can destroy the picker itself and then look at what became
    // of the panel.
    auto owner = std::make_unique<TabSystemColorPicker>();
    TabSystemColorPicker& picker = *owner;
    QStringList first;
    QStringList second;
    // The callback may get no name at all; it would be recorded as "-" and so fail the comparisons
    // below.
    picker.present(u"Blue"_s, [&](const std::optional<QString>& n) { first.append(n.value_or(u"-"_s)); });
    QCoreApplication::processEvents();
    QColorDialog* panel = picker.panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->testOption(QColorDialog::ShowAlphaChannel));
    // It floats, or it opens behind the Settings window that asked for it.
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // "Blue" resolves to 0x007AFF, and the panel opens on that colour.
    EXPECT_EQ(panel->currentColor().rgb(), QColor(0x007AFF).rgb()); // no pick reported
    EXPECT_TRUE(first.isEmpty());
    panel->setCurrentColor(QColor::fromRgbF(0.5f, 0.0f, 1.0f));
    panel->setCurrentColor(QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(first, (QStringList { u"Custom:#8000FF"_s, u"Custom:#123456"_s }));

    // "Default" leaves the panel where it was; the new caller takes every later change.
    picker.present(u"Default"_s, [&](const std::optional<QString>& n) { second.append(n.value_or(u"-"_s)); });
    QCoreApplication::processEvents();
    // The second call reuses the open panel instead of making another.
    ASSERT_EQ(picker.panel(), panel);
    EXPECT_EQ(panel->currentColor().rgb(), QColor(0x12, 0x34, 0x56).rgb());
    panel->setCurrentColor(QColor(0xAB, 0xCD, 0xEF));
    EXPECT_EQ(second, QStringList { u"Custom:#ABCDEF"_s });
    // Still the two names from before, so the earlier caller no longer hears of changes.
    EXPECT_EQ(first.size(), 2);
    panel->close();

    // The panel goes with its picker.
    const QPointer<QColorDialog> kept(panel);
    // A QPointer turns null when its object is destroyed, so the check never touches the deleted
    // panel.
    owner.reset();
    EXPECT_TRUE(kept.isNull());
}

} // namespace
} // namespace deze::appearance
