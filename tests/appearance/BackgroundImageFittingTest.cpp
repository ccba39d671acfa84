/*
 * Checks how artwork is placed on a background of fixed size and how the manager takes a file to a
 * finished image. The geometry is tested as plain rectangles first, then through rendered pixels.
 * The manager is driven with scripted alerts and dialogs: it looks at the file's size, decodes it,
 * asks for a fit and renders, and a refusal at one step ends the run with an empty result. Alert
 * answers have to be queued before the call that asks for them.
 */
#include "appearance/BackgroundImageFitting.h"
#include "appearance/views/TaskbarBackgroundImageManager.h"
#include "shell/FileDialogs.h"
#include "support/ScriptedAlerts.h"
#include "support/TempHome.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::appearance {
namespace {

// Compares the rectangle for each fit, then renders one image to see that the rectangle is what
// gets painted.
TEST(BackgroundImageFitting, EachFitPlacesTheArtworkItsWay)
{
    const QSizeF bar = taskbarBackgroundSize;
    const struct {
        QSizeF source;
        BackgroundImageFit fit;
        QSizeF target;
        QRectF drawn;
    } cases[] = {
        { { 100, 100 }, BackgroundImageFit::stretch, bar, { 0, 0, 3840, 68 } },
        { { 100, 50 }, BackgroundImageFit::shrink, bar, { 1870, 9, 100, 50 } }, // never enlarged
        { { 7680, 68 }, BackgroundImageFit::shrink, bar, { 0, 17, 3840, 34 } },
        { { 100, 100 }, BackgroundImageFit::fullImage, bar, { 1886, 0, 68, 68 } },
        { { 100, 100 }, BackgroundImageFit::crop, bar, { 0, -1886, 3840, 3840 } }, // the middle band
        { { 0, 0 }, BackgroundImageFit::shrink, startMenuBackgroundSize, { 0, 0, 780, 1048 } },
    };
    // Full image scales 100×100 by 0.68 to 68×68 and centres it at (3840 − 68) / 2 = 1886. Crop
    // scales by 38.4 to 3840×3840, so y is (68 − 3840) / 2 = −1886. Shrink halves 7680×68 to
    // 3840×34 and leaves 17 above. An empty source has no proportions to keep and fills the
    // target.
    for (const auto& c : cases)
        EXPECT_EQ(fittedDrawRect(c.source, c.fit, c.target), c.drawn) << title(c.fit).toStdString();

    EXPECT_EQ(backgroundImageFitFromTitle(u"Crop Image"_s), BackgroundImageFit::crop);
    // A title that matches no fit, such as an empty one, falls back to stretching.
    EXPECT_EQ(backgroundImageFitFromTitle(QString()), BackgroundImageFit::stretch);

    QImage square(100, 100, QImage::Format_ARGB32);
    square.fill(Qt::red);
    // The square is painted from x 1886 to 1953, so x 1920 lies inside it and x 100 lies in the
    // untouched part of the bar.
    const auto full = renderFittedImage(square, BackgroundImageFit::fullImage, 3840, 68);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->size(), QSize(3840, 68));
    EXPECT_EQ(full->pixelColor(1920, 34), QColor(Qt::red));
    EXPECT_EQ(full->pixelColor(100, 34).alpha(), 0) << "transparent beside the artwork";
}

// Answers the open dialog with one preset path. No path means the dialog was cancelled, and saving
// is cancelled each time.
class ScriptedDialogs final : public shell::FileDialogs {
public:
    std::optional<QString> answer;
    std::optional<QStringList> chooseFiles(const shell::OpenPanel&) override
    {
        return answer ? std::optional<QStringList>(QStringList { *answer }) : std::nullopt;
    }
    std::optional<QString> chooseSaveFile(const shell::SavePanel&) override { return std::nullopt; }
};

TEST(BackgroundImageFitting, TheFilesSizeIsCheckedThenTheFitAskedFor)
{
    test::TempHome home;
    test::ScriptedAlerts alerts;
    ScriptedDialogs dialogs;
    TaskbarBackgroundImageManager manager(alerts, dialogs);

    // Sparse files at the limit and one byte past it, and an empty one.
    const QString atLimit = home.path() + u"/limit.png"_s;
    const QString over = home.path() + u"/over.png"_s;
    const QString empty = home.path() + u"/empty.png"_s;
    // resize gives each file its length without writing picture data, so a refusal can only be
    // about size or decoding. The file object ends with each round, which closes it before the
    // manager looks.
    for (const auto& [path, size] : { std::pair { atLimit, largestBackgroundFileBytes },
             std::pair { over, largestBackgroundFileBytes + 1 }, std::pair { empty, qint64(0) } }) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(size));
    }
    // The second argument picks the target: false speaks of the taskbar, true of the Start menu,
    // as the alert titles show.
    EXPECT_FALSE(manager.chooseBackgroundImage(atLimit, false));
    // 16,777,216 bytes pass the size check, then do not decode, which is said too.
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"Taskbar Background Image"_s);
    EXPECT_NE(alerts.shown[0].alert.informativeText, u"Choose an image between 1 byte and 16 MB."_s);
    EXPECT_FALSE(alerts.shown[0].alert.informativeText.isEmpty());
    // Too large and empty get the same message. Clearing first makes the count of one belong to
    // this round.
    for (const QString& path : { over, empty }) {
        alerts.shown.clear();
        EXPECT_FALSE(manager.chooseBackgroundImage(path, true));
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].alert.messageText, u"Start Menu Image"_s);
        EXPECT_EQ(alerts.shown[0].alert.informativeText, u"Choose an image between 1 byte and 16 MB."_s);
    }

    QImage art(40, 20, QImage::Format_ARGB32);
    art.fill(Qt::blue);
    const QString picture = home.path() + u"/art.png"_s;
    ASSERT_TRUE(art.save(picture));
    alerts.shown.clear();
    // The second button is Cancel, as the button list below confirms. The fit is asked only after
    // the picture has been decoded.
    alerts.answer(shell::alertSecondButton);
    dialogs.answer = picture;
    EXPECT_FALSE(manager.pickBackgroundImage(false)) << "cancelled at the fitting question";
    ASSERT_EQ(alerts.shown.size(), 1u);
    // Refers into alerts.shown, so it holds only until that list is cleared or grows; the next
    // choice adds another alert.
    const shell::Alert& asked = alerts.shown[0].alert;
    EXPECT_EQ(asked.informativeText, u"Create a taskbar-sized image (3840×68) from the selected artwork."_s);
    EXPECT_EQ(asked.buttons, (QStringList { u"Use"_s, u"Cancel"_s }));
    ASSERT_TRUE(asked.accessory);
    EXPECT_EQ(asked.accessory->fields.at(0).items,
        (QStringList { u"Stretch Image"_s, u"Shrink Image"_s, u"Use Full Image"_s, u"Crop Image"_s }));

    // The last field is the accessory's selection, so this answers Use with the Shrink fit.
    alerts.answer(shell::AlertAnswer { shell::alertFirstButton, {}, {}, { u"Shrink Image"_s } });
    const auto shrunk = manager.chooseBackgroundImage(picture, true);
    ASSERT_TRUE(shrunk);
    EXPECT_EQ(shrunk->size(), QSize(780, 1048));
    // The 40×20 art isn't enlarged and covers x 370 to 409 and y 514 to 533 on the 780×1048
    // canvas. Row 600 is below it.
    EXPECT_EQ(shrunk->pixelColor(390, 524), QColor(Qt::blue));
    EXPECT_EQ(shrunk->pixelColor(390, 600).alpha(), 0) << "kept at its own size";
}

} // namespace
} // namespace deze::appearance
