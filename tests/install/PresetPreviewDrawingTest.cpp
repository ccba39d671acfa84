/*
 * Renders preset previews off screen and checks single pixels or small areas of the result, then
 * checks the panel that sets the preview beside the preset's setting lines. Most tests go through
 * render(), which builds a config from setting lines and leaves out both pictures, so the colours
 * read back come from the lines and the drawing code alone. The sample points are fixed
 * coordinates in a picture of 242 by 158 points, so a change to the layout means working them out
 * again. The last two tests use the packaged pictures and also save PNG files among the test
 * artifacts.
 */
#include "install/presets/InstallationPresets.h"
#include "install/presets/views/DezePresetSyntheticPreviewView.h"
#include "install/presets/views/PresetPreviewPanel.h"
#include "packages/BlueTaskbarPresetImages.h"
#include "packages/DezeBlueTaskbarPreset.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTextBrowser>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::install::presets {
namespace {

// The panel test expects the preview widget to have this size too. With a 7-point margin on each
// side, 242 - 14 = 228 points are left for a horizontal bar, which are columns 7 to 234.
constexpr QSize previewSize { 242, 158 };

// A plain dark wallpaper, so each pixel tells what was drawn over it.
QImage render(const QStringList& lines, QSize size = previewSize, std::optional<QString> name = std::nullopt)
{
    // With neither picture given, the area around the bar takes a plain colour that the tests
    // below read as 0x1F1F1F.
    return renderPresetPreview(size, PresetPreviewPicture { .config = DezePresetPreviewConfig(lines, name),
                                         .backgroundImage = std::nullopt,
                                         .taskbarImage = std::nullopt });
}

QColor at(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

// Red, green and blue may each be off by the tolerance on their own. With the default of 12,
// 0x0000FF still accepts a red of 12 and a blue of 243, but not a red of 13. Alpha is not
// compared, so an empty pixel has to be checked through alpha() instead.
bool near(const QColor& color, QRgb expected, int tolerance = 12)
{
    return std::abs(color.red() - qRed(expected)) <= tolerance && std::abs(color.green() - qGreen(expected)) <= tolerance
        && std::abs(color.blue() - qBlue(expected)) <= tolerance;
}

// QRect's right() and bottom() are the last column and row inside it, hence <= in both loops:
// QRect(195, 12, 33, 17) covers x 195 to 227 and y 12 to 28. An empty area gives false. The area
// must lie within the image, as pixelColor() has no valid colour to return outside it.
bool anyPixel(const QImage& image, QRect area, const std::function<bool(const QColor&)>& test)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixelColor(x, y)))
                return true;
    return false;
}

// All three channels have to be high, so neither the bar's pure blue nor its red edge counts.
bool whitish(const QColor& c)
{
    return c.red() > 200 && c.green() > 200 && c.blue() > 200;
}

// An opaque, flat blue taskbar outlined in red: the bar and its edge stand apart.
const QStringList flatBar { u"Glass Effect: Off"_s, u"Taskbar Opacity: 1"_s, u"Use Taskbar Gradient: Off"_s,
    u"Interface Base Color: #0000FF"_s, u"Edge Color: #FF0000"_s };

TEST(PresetPreviewDrawing, TheTopBarFillsItsStripAndIsOutlinedByItsEdgeColour)
{
    const QImage image = render(flatBar);
    // The bar: 27 points under the 7-point margin, the full width inside it.
    EXPECT_TRUE(near(at(image, 220, 20), 0x0000FF)) << at(image, 220, 20).name().toStdString();
    // The edge runs along the bar's outermost rows and columns: the bar starts at y 7 and ends at
    // 7 + 27 - 1 = 33, so both of these rows are red while row 20 between them is blue.
    EXPECT_TRUE(near(at(image, 180, 7), 0xFF0000, 30)) << at(image, 180, 7).name().toStdString();
    EXPECT_TRUE(near(at(image, 180, 33), 0xFF0000, 30)) << at(image, 180, 33).name().toStdString();
    EXPECT_TRUE(near(at(image, 7, 20), 0xFF0000, 30));
    // Outside it: the margin is empty, the wallpaper plain.
    EXPECT_EQ(at(image, 180, 3).alpha(), 0);
    // Row 36 is just past the bar's last row, 33. The narrow tolerance of 3 would show even a
    // faint trace of the bar there.
    EXPECT_TRUE(near(at(image, 180, 36), 0x1F1F1F, 3)) << at(image, 180, 36).name().toStdString();

    const QImage bottom = render(flatBar + QStringList { u"Taskbar Location: Bottom"_s });
    // The bottom bar mirrors the top one. Rows count from 0, so the counterpart of row 7 is 157 -
    // 7 = 150, written here as 158 - 8. Row 20, blue in the first image, must now show the
    // wallpaper.
    EXPECT_TRUE(near(at(bottom, 220, 158 - 20), 0x0000FF));
    EXPECT_TRUE(near(at(bottom, 180, 158 - 8), 0xFF0000, 30));
    EXPECT_TRUE(near(at(bottom, 180, 20), 0x1F1F1F, 3));
}

TEST(PresetPreviewDrawing, TheStartButtonSitsAtTheEndItsLocationNames)
{
    // No line names a location here, so this is the default bar at the top with its button on the
    // left.
    const QImage leading = render(flatBar);
    const QImage trailing = render(flatBar + QStringList { u"Taskbar Location: topR"_s });
    // The button's dark square darkens the bar at its end.
    const auto darkened = [](const QColor& c) { return c.blue() < 180 && c.red() < 40; };
    // The bar itself has a blue of 255 and its edge a red of 255, so neither passes as darkened.
    // Both ends are sampled in each image: a button drawn at both ends would fail as well as one
    // at the wrong end.
    EXPECT_TRUE(darkened(at(leading, 13, 20))) << at(leading, 13, 20).name().toStdString();
    EXPECT_FALSE(darkened(at(leading, 229, 20)));
    EXPECT_TRUE(darkened(at(trailing, 229, 20))) << at(trailing, 229, 20).name().toStdString();
    EXPECT_FALSE(darkened(at(trailing, 13, 20)));

    // A vertical bar on the left keeps it at the top, one on the right at the bottom.
    const QImage left = render(flatBar + QStringList { u"Taskbar Location: Left Side (Beta)"_s });
    const QImage right = render(flatBar + QStringList { u"Taskbar Location: Right Side (Beta)"_s });
    // Rows 21 and 137 lie equally far from the top and the bottom, as 158 - 21 = 137.
    EXPECT_TRUE(darkened(at(left, 14, 21)));
    EXPECT_FALSE(darkened(at(left, 14, 137)));
    EXPECT_TRUE(darkened(at(right, 213, 137)));
    EXPECT_FALSE(darkened(at(right, 213, 21)));
}

TEST(PresetPreviewDrawing, TheClockAndTheMediaControlTakeTheirBoxesAtTheFarEnd)
{
    // Both boxes end at column 227: 195 + 33 - 1 and 194 + 34 - 1. Each item takes this place when
    // it is alone, which is why the media control has to move further in beside the clock.
    const QRect clockBox(195, 12, 33, 17);
    const QRect mediaBox(194, 14, 34, 13);
    const QImage plain = render(flatBar);
    // The box has to be free of light pixels without the clock, or the next check would prove
    // nothing about it.
    EXPECT_FALSE(anyPixel(plain, clockBox, whitish));

    const QImage clock = render(flatBar + QStringList { u"Show Time and Date: On"_s });
    EXPECT_TRUE(anyPixel(clock, clockBox, whitish));

    // Alone, the media control ends 5 points before the bar's end; beside the clock, 39 further in.
    const QImage media = render(flatBar + QStringList { u"Media Slider: Taskbar"_s });
    const auto light = [](const QColor& c) { return c.red() > 120 && c.green() > 120; };
    // Column 197 is 3 points into the media box, which starts at 194. Shifted by 39, the same spot
    // is column 158, the one sampled when the clock is there too.
    EXPECT_TRUE(light(at(media, 197, 16))) << at(media, 197, 16).name().toStdString();
    EXPECT_FALSE(light(at(media, 160, 16)));
    const QImage both = render(flatBar + QStringList { u"Media Slider: Taskbar"_s, u"Show Time and Date: On"_s });
    EXPECT_TRUE(light(at(both, 158, 16))) << at(both, 158, 16).name().toStdString();
    // The shifted box covers columns 194 - 39 = 155 to 227 - 39 = 188, so 192 falls in the gap
    // before the clock's box at 195.
    EXPECT_FALSE(light(at(both, 192, 16)));
    EXPECT_FALSE(anyPixel(render(flatBar), mediaBox, light));

    // A left-side bar shows neither.
    const QImage side = render(flatBar
        + QStringList { u"Taskbar Location: Left Side (Beta)"_s, u"Media Slider: Taskbar"_s, u"Show Time and Date: On"_s });
    // The area is the lower part of the left bar, away from the start button at its top.
    EXPECT_FALSE(anyPixel(side, QRect(8, 100, 28, 50), light));
}

TEST(PresetPreviewDrawing, TheStartMenuOpensBelowATopBarOnlyWhereThereIsRoomForIt)
{
    const QImage tall = render(flatBar);
    // Its first row, 37 points under the menu's top.
    EXPECT_GT(at(tall, 50, 70).red(), 0x1F + 10) << at(tall, 50, 70).name().toStdString();
    // To the right of the menu the wallpaper stays plain: the menu does not span the picture.
    EXPECT_TRUE(near(at(tall, 200, 70), 0x1F1F1F, 3));

    // At a height of 60 only rows 34 to 52 lie between the bar and the lower margin. These 19
    // points are fewer than the 37 above the menu's first row, so no part of a menu may appear,
    // not even a cut-off one.
    const QImage shallow = render(flatBar, QSize(242, 60));
    EXPECT_FALSE(anyPixel(shallow, QRect(8, 35, 226, 16), [](const QColor& c) { return !near(c, 0x1F1F1F, 3); }));
}

TEST(PresetPreviewDrawing, InvertedHighlightsSwapWhichButtonIsActive)
{
    // At an opacity of 1 the highlights hide the blue bar, so the samples can be compared with
    // pure red and green.
    const QStringList buttons = flatBar
        + QStringList { u"Taskbar Labels: Off"_s, u"Blue Window Strips: Off"_s, u"Active Highlight Color: #FF0000"_s,
              u"Inactive Highlight Color: #00FF00"_s, u"Active Highlight Opacity: 1"_s,
              u"Inactive Highlight Opacity: 1"_s };
    const QImage normal = render(buttons);
    const QImage inverted = render(buttons + QStringList { u"Invert Taskbar Button Highlight: true"_s });
    // Buttons 24 wide from x 36, 4 apart; sampled beside their icons.
    EXPECT_TRUE(near(at(normal, 56, 20), 0xFF0000)) << at(normal, 56, 20).name().toStdString();
    // With a step of 24 + 4 = 28 the buttons cover columns 36 to 59, 64 to 87 and 92 to 115, so x
    // 56, 84 and 112 are each 20 points into one. Only the first of the three is active; inverting
    // gives it the inactive colour and the other two the active one.
    EXPECT_TRUE(near(at(normal, 84, 25), 0x00FF00)) << at(normal, 84, 25).name().toStdString();
    EXPECT_TRUE(near(at(normal, 112, 20), 0x00FF00));
    EXPECT_TRUE(near(at(inverted, 56, 20), 0x00FF00));
    EXPECT_TRUE(near(at(inverted, 84, 25), 0xFF0000));
    EXPECT_TRUE(near(at(inverted, 112, 20), 0xFF0000));
}

TEST(PresetPreviewDrawing, EveryPresetDrawsItsOwnPicture)
{
    packages::BlueTaskbarPresetImages images;
    // The lambda holds a reference, so `images` has to outlive each call made through `blue`.
    const PresetTaskbarImages blue = [&images](const QString& name) { return images.backgroundImageNamed(name); };
    const QString folder = QStringLiteral(DEZE_TEST_ARTIFACTS) + u"/preset-previews"_s;
    QDir().mkpath(folder);
    QList<QImage> seen;
    // A failed ASSERT_TRUE returns from this lambda only: that preset is neither saved nor
    // compared, and the test goes on with the next one.
    const auto keep = [&](const QString& name, const QStringList& lines, const std::optional<QString>& presetName) {
        const PresetPreviewPicture picture = makePresetPreviewPicture(lines, presetName, std::nullopt, blue);
        ASSERT_TRUE(picture.backgroundImage) << "wallpaper sample missing";
        const QImage image = renderPresetPreview(previewSize, picture, 2);
        renderPresetPreview(QSize(160, 100), picture, 2).save(folder + u'/' + name + u"-thumbnail.png"_s);
        image.save(folder + u'/' + name + u".png"_s);
        // Each picture is compared with all earlier ones before it joins them, so each pair is
        // compared once.
        for (const QImage& other : seen)
            EXPECT_NE(image, other) << name.toStdString();
        seen.append(image);
    };
    // The defaults go first, so a preset that draws just like them fails as well.
    keep(u"default"_s, {}, std::nullopt);
    for (const QString& name : { u"Top Classic"_s, u"Top Glass"_s, u"Bottom Classic"_s, u"Bottom Glass"_s, u"Just Glass"_s }) {
        // The files are named after the shown name, while the lines and the picture are found by
        // the lookup name.
        const QString lookup = installationPresetLookupName(name);
        keep(name, installationPresetSettingLines(lookup), lookup);
    }
    for (const auto preset : packages::blueTaskbarPresets) {
        // keep() insists on a wallpaper only, so the picture is made once more here to check that
        // these presets bring a taskbar picture too.
        const PresetPreviewPicture picture = makePresetPreviewPicture(
            packages::settingLines(preset), packages::rawValue(preset), std::nullopt, blue);
        EXPECT_TRUE(picture.taskbarImage) << packages::rawValue(preset).toStdString();
        keep(packages::rawValue(preset), packages::settingLines(preset), packages::rawValue(preset));
    }
}

TEST(PresetPreviewPanel, PutsTheBulletedLinesBesideTheTitledPreview)
{
    packages::BlueTaskbarPresetImages images;
    const PresetTaskbarImages blue = [&images](const QString& name) { return images.backgroundImageNamed(name); };
    const QStringList lines = installationPresetSettingLines(u"Bottom Glass"_s);
    std::unique_ptr<QWidget> panel(makePresetPreviewPanel(lines, u"Bottom Glass"_s, std::nullopt, 500, 250, blue));
    // The text takes 500 points, then come a gap of 14 and the preview's 242, 756 in all. The
    // title and the preview therefore start at x 514.
    EXPECT_EQ(panel->size(), QSize(500 + 14 + 242, 250));
    auto* text = panel->findChild<QTextBrowser*>(u"presetSettingLines"_s);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->geometry(), QRect(0, 0, 500, 250));
    // Line breaks stand only between the lines, so n settings give n - 1 of them; a setting spread
    // over two paragraphs would change the count.
    EXPECT_EQ(text->toPlainText().count(u'\n'), lines.size() - 1);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByMouse);
    auto* title = panel->findChild<QLabel*>(u"presetPreviewTitle"_s);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), u"Preset Preview"_s);
    // The title ends at 4 + 18 = 22, which leaves 4 points before the preview at y 26.
    EXPECT_EQ(title->geometry(), QRect(514, 4, 242, 18));
    auto* preview = panel->findChild<DezePresetSyntheticPreviewView*>(u"presetSyntheticPreview"_s);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->geometry(), QRect(514, 26, 242, 158));
    // The edge shows that the panel hands the preset on to the preview: without lines and a name
    // it is the top one, as checked below.
    EXPECT_EQ(preview->picture().config.edge, DezePresetPreviewConfig::Edge::bottom);
    panel->grab().save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u"/preset-preview-panel.png"_s);

    // No lines and no name: an empty text and the default preview in the same frame.
    std::unique_ptr<QWidget> empty(makePresetPreviewPanel({}, std::nullopt, std::nullopt, 500, 250, blue));
    EXPECT_EQ(empty->size(), panel->size());
    EXPECT_TRUE(empty->findChild<QTextBrowser*>(u"presetSettingLines"_s)->toPlainText().isEmpty());
    EXPECT_EQ(empty->findChild<DezePresetSyntheticPreviewView*>()->picture().config.edge, DezePresetPreviewConfig::Edge::top);
}

} // namespace
} // namespace deze::install::presets
