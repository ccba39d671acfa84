/*
 * Checks the saved colour appearance and the highlight settings of the taskbar, along with two
 * small painting helpers. An appearance is read from the model, turned into JSON and back, and
 * applied again, with values brought into range on the way into the model. The later tests set
 * colour and transparency for the active and inactive highlight separately, then cover the layer
 * order and the colour surface.
 */
#include "appearance/TaskbarHighlights.h"
#include "appearance/views/BackgroundImageLayers.h"
#include "appearance/views/TaskbarColorSurface.h"
#include "model/AppModel.h"
#include "support/SimFixture.h"

#include <QImage>
#include <QJsonDocument>
#include <QPainter>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::appearance {
namespace {

class TaskbarHighlights : public test::SimFixture {
protected:
    // The base class is fully constructed before this member, so platform() can be used in its
    // initialiser.
    AppModel model { platform() };
};

TEST_F(TaskbarHighlights, TheCurrentRecordCarriesAllFourteenFields)
{
    const auto record = currentColorAppearance(model);
    EXPECT_EQ(record.allWindowsGlyph, u"circle.grid.3x3.fill"_s);
    EXPECT_EQ(record.activeOpacity, 0.13);
    EXPECT_EQ(record.inactiveOpacity, 0.035);
    // A record taken from the model has every optional filled in: the six required fields and
    // eight more.
    EXPECT_EQ(record.toJson().size(), 14);
}

TEST_F(TaskbarHighlights, AbsentOptionalsApplyUnevenly)
{
    // Each value set here differs from the one expected after applying, except glass and
    // grayscale. A field that was skipped by mistake would therefore keep its value from here and
    // fail.
    model.set(setting::applicationColorsUseGlass, true);
    model.set(setting::startImageGrayscale, true);
    model.set(setting::swapHighlightAndAppColorLayers, false);
    model.set(setting::applicationColorsGlassTinted, false);
    model.set(setting::useTaskbarImageOnStartMenu, true);
    model.set(setting::startMenuSwapLayers, true);
    model.set(setting::menuImageTransparency, 0.1);
    model.set(setting::allWindowsGlyph, u"star"_s);

    // Just the six required fields, three of them opacities outside the range 0 to 1.
    DezeColorAppearance bare { u"#aabbcc"_s, u"Blue"_s, 1.3, -0.5, 2.0, 0.25 };
    const auto json = bare.toJson();
    // Absent optionals are left out of the JSON altogether and not written as null.
    EXPECT_EQ(json.size(), 6);
    const auto decoded = DezeColorAppearance::fromJson(json);
    ASSERT_TRUE(decoded);
    applyColorAppearance(model, *decoded);

    EXPECT_EQ(model.activeHighlightColor(), u"Custom:#AABBCC"_s);
    // "Blue" is not in hex form, so it is replaced by "Default" here, while "#aabbcc" above is
    // kept in its "Custom:" form.
    EXPECT_EQ(model.inactiveHighlightColor(), u"Default"_s);
    // The opacities are clamped: 1.3 and 2.0 become 1.0, and -0.5 becomes 0.0.
    EXPECT_EQ(model.activeHighlightOpacity(), 1.0);
    EXPECT_EQ(model.inactiveHighlightOpacity(), 0.0);
    EXPECT_EQ(model.tabColorOpacity(), 1.0);
    EXPECT_EQ(model.taskbarImageTransparency(), 0.25);
    EXPECT_TRUE(model.swapHighlightAndAppColorLayers());
    EXPECT_TRUE(model.applicationColorsGlassTinted());
    EXPECT_FALSE(model.useTaskbarImageOnStartMenu());
    EXPECT_FALSE(model.startMenuSwapLayers());
    EXPECT_EQ(model.menuImageTransparency(), 0.5);
    EXPECT_EQ(model.allWindowsGlyph(), u"circle.grid.3x3.fill"_s);
    // Glass and grayscale are left as they were.
    EXPECT_TRUE(model.applicationColorsUseGlass());
    EXPECT_TRUE(model.startImageGrayscale());
}

TEST_F(TaskbarHighlights, RecordJsonTakesNullForAbsentAndNeedsTheRequiredKeys)
{
    auto object = DezeColorAppearance { u"Default"_s, u"Default"_s, 0.1, 0.2, 0.3, 0.4 }.toJson();
    // An explicit null must read the same as a missing key.
    object.insert(u"glass"_s, QJsonValue::Null);
    object.insert(u"startImageGrayscale"_s, false);
    object.insert(u"unknown"_s, 5);
    const auto decoded = DezeColorAppearance::fromJson(object);
    ASSERT_TRUE(decoded);
    EXPECT_FALSE(decoded->glass);
    // A stored false stays false and is not taken for an absent value.
    EXPECT_EQ(decoded->startImageGrayscale, false);
    // One of the six required keys; without it the whole record is refused, not filled with a
    // default.
    object.remove(u"tabOpacity"_s);
    EXPECT_FALSE(DezeColorAppearance::fromJson(object));
}

TEST_F(TaskbarHighlights, ColoursTransparencyAndDefaultsPerKind)
{
    for (const auto& [in, out] : { std::pair { u"#aabbcc"_s, u"Custom:#AABBCC"_s },
             { u"Blue"_s, u"Default"_s }, { u""_s, u"Default"_s }, { u"Default"_s, u"Default"_s } }) {
        setHighlightColor(model, in, DezeTaskbarHighlight::active);
        EXPECT_EQ(highlightColor(model, DezeTaskbarHighlight::active), out) << in.toStdString();
    }
    // The stored opacity is one minus the transparency, held between 0 and 1: 0.25 gives 0.75,
    // -1.0 would give 2 and is cut to 1, and 1.5 would give -0.5 and is cut to 0.
    for (const auto& [t, opacity] : { std::pair { 0.25, 0.75 }, { -1.0, 1.0 }, { 1.0, 0.0 }, { 1.5, 0.0 } }) {
        setHighlightTransparency(model, t, DezeTaskbarHighlight::inactive);
        EXPECT_DOUBLE_EQ(highlightOpacity(model, DezeTaskbarHighlight::inactive), opacity) << t;
    }
    setHighlightColor(model, u"#112233"_s, DezeTaskbarHighlight::inactive);
    setHighlightColor(model, u"#445566"_s, DezeTaskbarHighlight::active);
    model.set(setting::activeHighlightOpacity, 0.9);
    // Restoring one kind must leave the other alone, hence the active values set just before and
    // checked below.
    restoreHighlightDefaults(model, DezeTaskbarHighlight::inactive);
    EXPECT_EQ(model.inactiveHighlightColor(), u"Default"_s);
    EXPECT_EQ(model.inactiveHighlightOpacity(), 0.035);
    EXPECT_EQ(model.activeHighlightColor(), u"Custom:#445566"_s);
    EXPECT_EQ(model.activeHighlightOpacity(), 0.9);
    EXPECT_EQ(taskbarHighlightFromRawValue(u"active"_s), DezeTaskbarHighlight::active);
    EXPECT_FALSE(taskbarHighlightFromRawValue(u"Active"_s));
}

TEST(BackgroundLayers, TheFlagDecidesWhichLayerIsOnTop)
{
    for (const bool imageAbove : { true, false }) {
        QImage canvas(4, 4, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        // The first painter fills blue and the second red. Whichever runs last covers the canvas,
        // so the colour left tells the order: red when the flag puts the image above.
        DezeBackgroundImageLayers layers { imageAbove, [](QPainter& p) { p.fillRect(0, 0, 4, 4, Qt::blue); },
            [](QPainter& p) { p.fillRect(0, 0, 4, 4, Qt::red); } };
        layers.paint(painter);
        painter.end();
        EXPECT_EQ(canvas.pixelColor(1, 1), imageAbove ? QColor(Qt::red) : QColor(Qt::blue));
    }
}

TEST(ColorSurface, UntintedGlassIgnoresTheColourAndTheSlashRunsCornerToCorner)
{
    // The last two flags are glass and tint, here glass without tint; the two surfaces differ in
    // nothing but their colour.
    const DezeTaskbarColorSurface red { QColor(Qt::red), 0.5, 4, true, false };
    const DezeTaskbarColorSurface green { QColor(Qt::green), 0.5, 4, true, false };
    EXPECT_EQ(red.fill(), green.fill());
    const DezeTaskbarColorSurface plain { QColor(Qt::red), 0.5, 4, false, false };
    EXPECT_EQ(plain.fill().rgb(), QColor(Qt::red).rgb());
    EXPECT_NEAR(plain.fill().alphaF(), 0.5, 0.01);
    const auto slash = untintedColorPreviewSlash(QRectF(0, 0, 20, 14));
    // One start point and one line end; the checks below index both, so the count must hold first.
    ASSERT_EQ(slash.elementCount(), 2);
    // From bottom left to top right, inset by 4 across and 3 down: in a 20 by 14 box that is (4,
    // 11) to (16, 3).
    EXPECT_EQ(QPointF(slash.elementAt(0)), QPointF(4, 11));
    EXPECT_EQ(QPointF(slash.elementAt(1)), QPointF(16, 3));
}

} // namespace
} // namespace deze::appearance
