/*
 * Drives the editor's image options panel through selection changes and clicks, then reads the
 * result from both sides: the texts and boxes on show and the document behind them. The panel is
 * built on first use over the fixture's document, so a test can arrange entries and images before
 * it exists. One panel serves a whole test, so it has to follow every later change of the
 * document's selection. Changes flow back through its buttons and boxes into the document's images
 * and raw metadata.
 */
#include "EditorFixture.h"

#include "appearance/CustomIcons.h"
#include "appearance/TaskbarHighlights.h"
#include "appearance/views/CroppedImageChooser.h"
#include "appearance/views/NotificationBadgeIconPicker.h"
#include "packages/editor/EditorViewRules.h"
#include "packages/editor/EditorViewState.h"
#include "packages/editor/views/CustomImageOptions.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::packages::test {
namespace {

// Stands in for the live theme: each picture is either absent or the same green 8×8 square, so the
// panel's texts and boxes can't depend on a real theme.
class StillThemeImages final : public CurrentThemeImages {
public:
    std::optional<QImage> themeIconImage(const QString&) override { return std::nullopt; }
    QImage startButtonDisplayImage() override
    {
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::green);
        return image;
    }
    QImage pivoSwitcherIconImage() override { return startButtonDisplayImage(); }
    QImage showDesktopIconImage() override { return startButtonDisplayImage(); }
    QImage screenshotIconImage() override { return startButtonDisplayImage(); }
    std::optional<QImage> customButtonIconImage() override { return std::nullopt; }
};

class EditorImageOptionsTest : public EditorTest {
protected:
    CustomImageOptions& options()
    {
        // Built only once, because a test keeps pointers to the panel's boxes across calls and one
        // panel must live through all selections.
        if (!options_)
            options_ = std::make_unique<CustomImageOptions>(CustomImageOptions::Inputs {
                .document = document(),
                .state = state,
                .themeImages = images,
                .iconPicker = picker,
                .draggedFiles = sim.draggedFiles,
            });
        return *options_;
    }
    // Puts each box into one string, such as "Grayscale=0" for an unticked box. Comparing the
    // lists therefore checks label, state and order together.
    QStringList boxes()
    {
        QStringList found;
        for (QCheckBox* box : options().optionBoxes())
            found << box->text() + (box->isChecked() ? u"=1"_s : u"=0"_s);
        return found;
    }

    EditorViewState state;
    StillThemeImages images;
    appearance::CroppedImageChooser chooser { dialogs, home.path() };
    appearance::DezeNotificationBadgeIconPicker picker { alerts, chooser };
    // Declared last so that it is destroyed first: the panel works through the state, theme images
    // and picker above it.
    std::unique_ptr<CustomImageOptions> options_;
};

TEST_F(EditorImageOptionsTest, EachSelectionShowsItsTextsAndOptionDefaults)
{
    document().addIdentity(u"Nowhere"_s, u"org.nowhere"_s);
    document().setSelectedName(u"Custom Button"_s);
    document().setCustomImageFile(writeImage(u"img/button.png"_s, solidImage(16, 16, Qt::red)));

    struct Case {
        QString selection;
        QString title;
        QString status;
        QString hint;
        QString choose;
        QStringList boxes;
    };
    const QString replacement = u"Drop your replacement image or click to choose"_s;
    const QString artwork = u"Drop your artwork or click to choose"_s;
    // Without an image the status depends on the selection: an added application and the preview
    // say that nothing is assigned, while the theme slots name a default that is shown but not
    // exported.
    const Case cases[] {
        { u"Nowhere"_s, u"Custom Replacement Icon"_s, u"No image assigned"_s, replacement, u"Change Icon…"_s, {} },
        { u"Custom Button"_s, u"Custom Replacement Icon"_s, u"Custom replacement in package"_s, replacement,
            u"Change Icon…"_s, {} },
        { u"Deze Start Menu"_s, u"Custom Replacement Icon"_s, u"Default image — preview only; not exported"_s,
            replacement, u"Change Icon…"_s, { u"Grayscale=0"_s } },
        { u"Preview Image"_s, u"Preview Image"_s, u"No image assigned"_s, artwork, u"Choose Image"_s, {} },
        { u"Taskbar Background Image"_s, u"Taskbar Background Image"_s,
            u"Default image — preview only; not exported"_s, artwork, u"Choose Image"_s,
            { u"Swap Layers=1"_s, u"Use on Start Menu=0"_s } },
        { u"Start Menu Image"_s, u"Start Menu Image"_s, u"Default image — preview only; not exported"_s, artwork,
            u"Choose Image"_s, { u"Swap Layers=0"_s } },
    };
    for (const Case& c : cases) {
        document().setSelectedName(c.selection);
        const std::string at = c.selection.toStdString();
        EXPECT_EQ(options().title()->text(), c.title) << at;
        EXPECT_EQ(options().statusLine()->text(), c.status) << at;
        EXPECT_EQ(options().hint()->text(), c.hint) << at;
        EXPECT_EQ(options().chooseButton()->text(), c.choose) << at;
        // The remove button's wording follows the choose button's, so the table needs no column of
        // its own for it.
        EXPECT_EQ(options().removeButton()->text(), c.choose == u"Choose Image" ? u"Remove Image"_s : u"Remove Icon"_s)
            << at;
        EXPECT_EQ(boxes(), c.boxes) << at;
    }
    // The loop ends on the start menu image, so the button that holds an image has to be selected
    // again before removing it.
    document().setSelectedName(u"Custom Button"_s);
    EXPECT_EQ(options().preview()->accessibleName(), u"Custom icon"_s);
    options().removeButton()->click();
    EXPECT_FALSE(document().hasImage(u"Custom Button"_s));
    EXPECT_EQ(options().statusLine()->text(), u"Default image — preview only; not exported"_s);
    EXPECT_EQ(options().preview()->accessibleName(), u"Installed app icon preview only"_s);
}

// An untouched document shows the boxes' defaults but stores no colour record. The first click has
// to write the complete live record with the one changed key, not that key alone.
TEST_F(EditorImageOptionsTest, TheFirstTickSeedsTheColourAppearanceFromTheLiveRecord)
{
    document().setSelectedName(u"Taskbar Background Image"_s);
    ASSERT_EQ(boxes(), (QStringList { u"Swap Layers=1"_s, u"Use on Start Menu=0"_s }));
    ASSERT_FALSE(document().rawMetadata().contains(u"colorAppearance"_s));

    options().resize(360, 320);
    // Saving a picture doesn't create missing folders, so the folder is made first. The picture is
    // only for looking at; no check rests on it.
    QDir().mkpath(QStringLiteral(DEZE_TEST_ARTIFACTS));
    options().grab().save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u"/editor-image-options.png"_s);
    QCheckBox* useOnStartMenu = options().optionBoxes().at(1);
    useOnStartMenu->click();
    QJsonObject expected = appearance::currentColorAppearance(model()).toJson();
    expected.insert(u"useTaskbarImageOnStartMenu"_s, true);
    EXPECT_EQ(document().rawMetadata().value(u"colorAppearance"_s).toObject(), expected);
    EXPECT_TRUE(document().jsonText().contains(u"useTaskbarImageOnStartMenu"_s));
    // The box lives on through its own change, and a second click turns it off again.
    ASSERT_EQ(options().optionBoxes().at(1), useOnStartMenu);
    useOnStartMenu->click();
    EXPECT_FALSE(document().colorAppearanceFlag(u"useTaskbarImageOnStartMenu"_s, true));
    EXPECT_EQ(boxes(), (QStringList { u"Swap Layers=1"_s, u"Use on Start Menu=0"_s }));
}

// The click itself only schedules the chooser. The image is still missing when `click()` returns
// and arrives once the event loop has run, taking the file queued in `dialogs` beforehand.
TEST_F(EditorImageOptionsTest, ChoosingForAPictureSlotOpensTheFileChooserAfterTheClick)
{
    document().setSelectedName(u"Preview Image"_s);
    dialogs.answerFiles(QStringList { writeImage(u"img/preview.png"_s, solidImage(20, 20, Qt::blue)) });
    options().chooseButton()->click();
    EXPECT_FALSE(document().hasImage(u"Preview Image"_s));
    QCoreApplication::processEvents();
    EXPECT_TRUE(document().hasImage(u"Preview Image"_s));
    EXPECT_EQ(options().statusLine()->text(), u"Custom replacement in package"_s);
}

} // namespace
} // namespace deze::packages::test
