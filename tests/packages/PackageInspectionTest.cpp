/*
 * Follows a package from its unpacked folder to the details that are shown for it, and then to the
 * action that presents them. inspect() makes and unpacks a package, and makePackageDetails() turns
 * it into settings, DEV controls, icons and options. A recording renderer notes what it is asked
 * to draw, so the tests can check both the details and the request for a preview. The last tests
 * check how the dialog steps aside for the panel and where the panel is placed.
 */
#include "ImportFixture.h"

#include "packages/PackageReader.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::packages::test {
namespace {

// Holds the recorder and the list it fills, so each test starts with an empty `rendered`.
class PackageInspectionTest : public ImportTest {
protected:
    // The package unpacked as the import dialog has it.
    DezePackageDetails inspect(const QString& package, PresetPreviewRenderer* render = nullptr)
    {
        // A new folder for each call, since extractPackage() refuses one that is not empty.
        const QString folder = home.path() + u"/unpacked-"_s + QString::number(++unpacked_);
        const auto contents = extractPackage(package, folder);
        EXPECT_TRUE(contents);
        // If unpacking failed, the check above has noted it and the details are made from empty
        // contents, so the test goes on to its own checks.
        return makePackageDetails(u"Night"_s, folder, contents.value_or(Contents {}),
            PackageDetailsSources { packages.passphrase(), random, render });
    }
    // A renderer that records what it was asked for.
    struct Recorder final : PresetPreviewRenderer {
        explicit Recorder(PackageInspectionTest& test) : t(test) { }
        std::optional<QImage> renderPresetPreview(
            const QStringList& lines, const std::optional<QImage>& taskbarImage) override
        {
            // Notes just whether a taskbar image came along, which is all the tests ask about it.
            t.rendered.push_back({ lines, taskbarImage.has_value() });
            // The pixels are left unset; the tests look only at whether a preview is there.
            return QImage(320, 200, QImage::Format_ARGB32);
        }
        PackageInspectionTest& t;
    };
    PresetPreviewRenderer* recorder() { return &recorder_; }
    // Joins each title and value into one string, so a single list comparison covers titles,
    // values and order.
    static QStringList texts(const QList<DezePackageDetails::Line>& lines)
    {
        QStringList all;
        for (const auto& line : lines)
            all.append(line.title + u" = "_s + line.value);
        return all;
    }

    std::vector<std::pair<QStringList, bool>> rendered;

private:
    int unpacked_ = 0;
    Recorder recorder_ { *this };
};

TEST_F(PackageInspectionTest, ThePresetIsScreenedSortedAndSplitFromItsDevControls)
{
    PackageParts parts;
    parts.preset = QVariantMap { { u"taskbarLocation"_s, u"topL"_s }, { u"boldTaskbarText"_s, true },
        { u"maximumCachedAppIcons"_s, 200 }, { u"startFavorites"_s, u"kept out"_s },
        { u"axBusyLimitMS"_s, 300 } };
    // startFavorites appears in neither list below, so it is dropped in screening. The other four
    // keys split two and two.
    const auto details = inspect(makePackage(u"Night"_s, parts), recorder());
    EXPECT_TRUE(details.hasPreset);
    EXPECT_FALSE(details.hasIcons);
    // Some keys have a label of their own, as boldTaskbarText becomes "Bold Text"; true is shown
    // as "On".
    EXPECT_EQ(texts(details.settings), (QStringList { u"Bold Text = On"_s, u"Taskbar Location = topL"_s }));
    // Here the title is made from the key by starting a word at each capital, so axBusyLimitMS
    // becomes "Ax Busy Limit M S".
    EXPECT_EQ(texts(details.devControls),
        (QStringList { u"Ax Busy Limit M S = 300"_s, u"Maximum Cached App Icons = 200"_s }));
    ASSERT_EQ(rendered.size(), 1u);
    // The renderer gets settings and DEV controls merged into one sorted list, with a colon in
    // place of the equals sign that texts() puts in.
    EXPECT_EQ(rendered[0].first,
        (QStringList { u"Ax Busy Limit M S: 300"_s, u"Bold Text: On"_s, u"Maximum Cached App Icons: 200"_s,
            u"Taskbar Location: topL"_s }));
    EXPECT_FALSE(rendered[0].second);
    EXPECT_TRUE(details.preview);
    EXPECT_NE(details.settings[0].id, details.settings[1].id);
}

TEST_F(PackageInspectionTest, APresetWhoseKeysAreAllDroppedStillCountsAndIsRendered)
{
    PackageParts parts;
    parts.preset = QVariantMap { { u"startFavorites"_s, u"x"_s }, { u"installedDezeBuild"_s, u"7"_s } };
    const auto details = inspect(makePackage(u"Night"_s, parts), recorder());
    EXPECT_TRUE(details.hasPreset);
    EXPECT_TRUE(details.settings.isEmpty());
    EXPECT_TRUE(details.devControls.isEmpty());
    // The request depends on the preset being there, not on any of its keys being left, so the
    // renderer is called once with no lines.
    ASSERT_EQ(rendered.size(), 1u);
    EXPECT_TRUE(rendered[0].first.isEmpty());

    // Without a renderer in the build the preview stays absent.
    EXPECT_FALSE(inspect(makePackage(u"Night"_s, parts)).preview);
}

TEST_F(PackageInspectionTest, ThemeAndApplicationRowsSamplesAndOptions)
{
    PackageParts parts;
    parts.applications = 25;
    parts.themes
        = { { u"taskbarBackgroundImage"_s, u"bar.png"_s }, { u"startMenuBackgroundImage"_s, u"menu.png"_s },
              { u"zzCustomSlot"_s, u"zz.png"_s }, { u"dezeIcon"_s, u"deze.png"_s } };
    parts.colors = QMap<QString, QString> { { u"org.b"_s, u"Red"_s }, { u"org.a"_s, u"Custom:#00FF00"_s } };
    DezeColorAppearance look;
    look.activeColor = u"Custom:#FFFFFF"_s;
    look.activeOpacity = 0.125;
    look.inactiveColor = u"Default"_s;
    look.inactiveOpacity = 1;
    look.glass = false;
    look.startImageGrayscale = true;
    parts.appearance = look;
    const auto details = inspect(makePackage(u"Night"_s, parts), recorder());

    EXPECT_TRUE(details.hasIcons);
    EXPECT_FALSE(details.hasPreset);
    // 4 themes and 25 applications.
    ASSERT_EQ(details.icons.size(), 29);
    // Themes by key in code order (capitals first), each labelled; then the applications by name.
    EXPECT_EQ(details.icons[0].title, u"Deze Start Menu"_s);
    EXPECT_EQ(details.icons[1].title, u"Start Menu Image"_s);
    EXPECT_EQ(details.icons[2].title, u"Taskbar Background Image"_s);
    // A theme key without a label of its own keeps the key as its title.
    EXPECT_EQ(details.icons[3].title, u"zzCustomSlot"_s);
    EXPECT_EQ(details.icons[3].detail, u"Deze theme"_s);
    EXPECT_EQ(details.icons[4].title, u"App01"_s);
    EXPECT_EQ(details.icons[4].detail, u"org.example.app01"_s);
    EXPECT_TRUE(details.icons[4].image);

    // Ten samples, never a background (they are the blue ones).
    ASSERT_EQ(details.sampleIcons.size(), mostSampleIcons);
    for (const QImage& sample : details.sampleIcons)
        EXPECT_NE(sample.pixelColor(0, 0), QColor(Qt::blue));
    // The taskbar image goes to the rendered preview; without a preset there are no lines.
    ASSERT_EQ(rendered.size(), 1u);
    EXPECT_TRUE(rendered[0].first.isEmpty());
    EXPECT_TRUE(rendered[0].second);

    // Colours come first, sorted by application, then the appearance in a fixed order. A switch
    // that was not set reads "Default", which differs from one set to false, as glass is. An
    // opacity of 0.125 is 12.5 percent and is shown rounded as 13%.
    EXPECT_EQ(texts(details.iconOptions),
        (QStringList { u"org.a = Custom:#00FF00"_s, u"org.b = Red"_s,
            u"Taskbar Image Swap Layers = Default"_s, u"Use Taskbar Image on Start Menu = Default"_s,
            u"Start Menu Image Swap Layers = Default"_s, u"Deze Start Menu Grayscale = On"_s,
            u"Glass = Off"_s, u"Active Highlight = Custom:#FFFFFF 13%"_s,
            u"Inactive Highlight = Default 100%"_s }));
}

TEST_F(PackageInspectionTest, WhatCannotBeReadStaysEmpty)
{
    // The files are written straight into a folder and the contents named by hand, because this
    // test needs combinations that extractPackage() would not hand out.
    const QString folder = home.path() + u"/loose"_s;
    QDir().mkpath(folder);
    write(folder + u"/bad_qpak.json"_s, "{not json");
    write(folder + u"/deze_preset.deze"_s, "<plist><dict/></plist>");
    // The GIF gets a file of its own, so that its refusal below is about its kind and not about a
    // missing file.
    writeImage(folder + u"/opreview.gif"_s);
    const auto details = makePackageDetails(u"Loose"_s, folder,
        Contents { u"bad_qpak.json"_s, u"deze_preset.deze"_s, u"../opreview.png"_s },
        PackageDetailsSources { packages.passphrase(), random, recorder() });
    EXPECT_EQ(details.name, u"Loose"_s);
    EXPECT_FALSE(details.hasIcons);
    EXPECT_FALSE(details.hasPreset);
    EXPECT_FALSE(details.packagePreview);
    EXPECT_TRUE(details.icons.isEmpty());
    EXPECT_TRUE(rendered.empty()) << "neither a preset nor a taskbar image";

    // A package preview with a path part or an unknown kind is not read either.
    for (const QString& name : { u"sub/opreview.png"_s, u"opreview.gif"_s })
        EXPECT_FALSE(makePackageDetails(u"Loose"_s, folder, Contents { {}, {}, name },
            PackageDetailsSources { packages.passphrase(), random,
                {} }).packagePreview);
    // The counterpart to the refusals above: the same folder with a plain name of a known kind
    // does give a preview.
    writeImage(folder + u"/opreview.png"_s);
    EXPECT_TRUE(makePackageDetails(u"Loose"_s, folder, Contents { {}, {}, u"opreview.png"_s },
        PackageDetailsSources { packages.passphrase(), random,
            {} }).packagePreview);
}

TEST_F(PackageInspectionTest, TheActionStepsTheDialogAsideAndBringsItBack)
{
    PackageParts parts;
    parts.applications = 1;
    const QString folder = home.path() + u"/unpacked"_s;
    const auto contents = extractPackage(makePackage(u"Night"_s, parts), folder).value();
    DezePackageInspectAction action(
        u"Night"_s, folder, contents, presenter, PackageDetailsSources { packages.passphrase(), random, {} });

    action.inspect(&alerts.window);
    ASSERT_EQ(presenter.runs.size(), 1u);
    EXPECT_EQ(presenter.runs[0].details.icons.size(), 1);
    EXPECT_EQ(presenter.runs[0].dialog, alerts.window.rect);
    // The dialog is moved out of the way first and brought to the front once the presenter has
    // returned.
    EXPECT_EQ(alerts.window.events, (std::vector<QString> { u"out"_s, u"front"_s }));

    // With the dialog gone, the panel is centred on the screen and nothing comes back.
    alerts.window.events.clear();
    alerts.window.gone = true;
    action.inspect(&alerts.window);
    EXPECT_EQ(presenter.runs[1].dialog, std::nullopt);
    EXPECT_TRUE(alerts.window.events.empty());
    // A null window is treated like one that is gone: the panel is still presented, which makes
    // the third run.
    action.inspect(nullptr);
    EXPECT_EQ(presenter.runs.size(), 3u);
}

TEST(PackageDetailsOrigin, CentresOnTheDialogElseOnTheScreen)
{
    const QRect screen(0, 0, 1920, 1080);
    // The dialog's middle is 500 + 400/2 = 700 across and 300 + 200/2 = 400 down; less half the
    // panel, 380 and 280, that gives 320, 120. QRect::center() would give 699 and 399, so the
    // result rests on widths and heights.
    EXPECT_EQ(packageDetailsOrigin(QSize(760, 560), QRect(500, 300, 400, 200), screen), QPoint(320, 120));
    // On the screen it is (1920 - 760)/2 = 580 and (1080 - 560)/2 = 260.
    EXPECT_EQ(packageDetailsOrigin(QSize(760, 560), std::nullopt, screen), QPoint(580, 260));
}

} // namespace
} // namespace deze::packages::test
