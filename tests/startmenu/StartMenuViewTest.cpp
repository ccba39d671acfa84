#include "startmenu/views/StartMenuView.h"

#include "model/AppModel.h"
#include "model/NotificationCenter.h"
#include "shell/PanelNotifications.h"
#include "startmenu/StartMenuColors.h"
#include "startmenu/StartMenuShapes.h"
#include "startmenu/views/StartMenuRowButton.h"
#include "support/CountedRequests.h"
#include "support/SimModelFixture.h"

#include "ViewContent.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using startmenu::StartMenuArea;
using startmenu::StartMenuColors;
using startmenu::StartMenuView;

class StartMenuViewTest : public SimModelFixture {
protected:
    test::CountedRequests requests;
    std::unique_ptr<StartMenuView> makeView(bool compositing = false)
    {
        startmenu::StartMenuViewServices services { .scheduler = platform().scheduler,
            .clock = platform().clock,
            .requests = requests,
            .versionText = u"1.0"_s,
            .compositing = compositing,
            .content = &content };
        content.image = [this](const QString& key) -> std::optional<QImage> {
            if (key == themeKey && !themeImage.isNull())
                return themeImage;
            return std::nullopt;
        };
        auto view = std::make_unique<StartMenuView>(
            model(), std::move(services), startmenu::StartMenuViewActions {});
        view->resize(view->sizeHint());
        return view;
    }
    // A settled change: the model announces it on the next turn.
    template<typename Key, typename V> void set(Key key, V value)
    {
        model().set(key, value);
        advance(0);
    }
    static QImage render(StartMenuView& view)
    {
        QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        view.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return image;
    }
    QColor shaded(StartMenuArea area)
    {
        return StartMenuColors::interfaceBaseShadedColor(model().interfaceBaseColorMode(),
            model().interfaceBaseColor(), StartMenuColors::defaultColor(area), StartMenuColors::shade(area));
    }
    static bool near(QRgb a, const QColor& b)
    {
        return std::abs(qRed(a) - b.red()) <= 2 && std::abs(qGreen(a) - b.green()) <= 2
            && std::abs(qBlue(a) - b.blue()) <= 2 && std::abs(qAlpha(a) - b.alpha()) <= 2;
    }

    ViewContent content;
    QString themeKey = u"startMenuBackgroundImage"_s;
    QImage themeImage;
};

// Every location: the notch toward the start button is open, the header lies at the far end
// from the taskbar, and the columns come in the location's order, in their shaded colours.
TEST_F(StartMenuViewTest, EachLocationDrawsItsNotchHeaderAndColumnsWhereTheyBelong)
{
    struct Case {
        const char* location;
        QPoint notch; // a point of the cut-out
        bool headerAtBottom;
        bool placesFirst;
    };
    const Case cases[] = {
        { "bottomL", { 20, 520 }, false, false },
        { "bottomR", { 370, 520 }, false, true },
        { "topL", { 20, 1 }, true, false },
        { "topOnTop", { 20, 1 }, true, false },
        { "topR", { 370, 1 }, true, true },
        { "topOnTopR", { 370, 1 }, true, true },
        { "leftSide", { 1, 20 }, true, false },
        { "rightSide", { 388, 500 }, false, true },
    };
    set(setting::glassEffectEnabled, false);
    auto view = makeView();
    for (const Case& c : cases) {
        set(setting::taskbarLocation, QString::fromLatin1(c.location));
        view->resize(view->sizeHint());
        const QImage image = render(*view);
        const int height = image.height();
        EXPECT_EQ(height, c.headerAtBottom ? 524 : 522) << c.location;
        EXPECT_EQ(qAlpha(image.pixel(c.notch)), 0) << c.location << ": the notch is open";
        EXPECT_EQ(qAlpha(image.pixel(195, height / 2)), 255) << c.location << ": the menu is opaque";

        // Away from the texts and the container image.
        const int headerY = c.headerAtBottom ? height - 8 - 52 + 40 : -2 + 40;
        EXPECT_TRUE(near(image.pixel(250, headerY), shaded(StartMenuArea::header))) << c.location;
        const int bodyY = c.headerAtBottom ? 100 : height - 100;
        const QRgb left = image.pixel(40, bodyY), right = image.pixel(350, bodyY);
        const QColor list = shaded(StartMenuArea::listColumn), places = shaded(StartMenuArea::placesColumn);
        EXPECT_TRUE(near(c.placesFirst ? left : right, places)) << c.location;
        EXPECT_TRUE(near(c.placesFirst ? right : left, list)) << c.location;
    }
}

// Without a compositor the window is cut to the outline less the notch; with one it stays whole.
TEST_F(StartMenuViewTest, WithoutACompositorTheWindowIsCutToTheOutline)
{
    set(setting::taskbarLocation, u"bottomL"_s);
    for (const bool compositing : { false, true }) {
        QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
        auto view = makeView(compositing);
        view->setParent(&window);
        window.resize(390, 522);
        window.show();
        const QRegion mask = window.mask();
        if (compositing) {
            EXPECT_TRUE(mask.isEmpty());
            continue;
        }
        EXPECT_TRUE(mask.contains(QPoint(195, 260)));
        EXPECT_FALSE(mask.contains(QPoint(20, 520))) << "the notch";
        EXPECT_FALSE(mask.contains(QPoint(389, 0))) << "a rounded corner";
        // A new location reshapes it.
        set(setting::taskbarLocation, u"topR"_s);
        EXPECT_FALSE(window.mask().contains(QPoint(370, 1)));
        EXPECT_TRUE(window.mask().contains(QPoint(20, 1)));
        set(setting::taskbarLocation, u"bottomL"_s);
        view->setParent(nullptr);
    }
}

// Glass lets the desktop through only where a compositor blends the window; without one the
// menu is opaque in the areas' shaded colours.
TEST_F(StartMenuViewTest, GlassIsTranslucentOnlyWhereACompositorBlendsIt)
{
    ASSERT_TRUE(model().glassEffectEnabled());
    for (const bool compositing : { false, true }) {
        auto view = makeView(compositing);
        const QImage image = render(*view);
        const QRgb list = image.pixel(40, 300);
        if (compositing) {
            EXPECT_GT(qAlpha(list), 0);
            EXPECT_LT(qAlpha(list), 255);
        } else {
            EXPECT_TRUE(near(list, shaded(StartMenuArea::listColumn)));
        }
    }
}

// The background image lies under the surface, or over it with the layers swapped, at one less
// its transparency; the taskbar's image stands in when chosen.
TEST_F(StartMenuViewTest, TheBackgroundImageShowsAtItsOpacityInTheChosenLayer)
{
    set(setting::glassEffectEnabled, false);
    set(setting::taskbarLocation, u"bottomL"_s);
    set(setting::menuImageTransparency, 0.3);
    themeImage = QImage(8, 8, QImage::Format_ARGB32);
    themeImage.fill(Qt::red);
    auto view = makeView(true);
    // The frame's own surface shows below the shifted content stack.
    const QPoint atFoot(195, 521);
    set(setting::menuOpacity, 1.0);
    QImage image = render(*view);
    EXPECT_TRUE(near(image.pixel(atFoot), shaded(StartMenuArea::frame))) << "the surface covers the image";
    set(setting::startMenuSwapLayers, true);
    image = render(*view);
    const QColor frame = shaded(StartMenuArea::frame);
    const int expectedRed = static_cast<int>(std::lround(0.7 * 255 + 0.3 * frame.red()));
    EXPECT_NEAR(qRed(image.pixel(atFoot)), expectedRed, 3);
    set(setting::menuImageTransparency, 1.0);
    image = render(*view);
    EXPECT_TRUE(near(image.pixel(atFoot), frame)) << "a transparency of 1 hides it";

    themeKey = u"taskbarBackgroundImage"_s;
    set(setting::menuImageTransparency, 0.0);
    image = render(*view);
    EXPECT_TRUE(near(image.pixel(atFoot), frame)) << "the Start Menu has no image of its own";
    set(setting::useTaskbarImageOnStartMenu, true);
    image = render(*view);
    EXPECT_TRUE(near(image.pixel(atFoot), QColor(Qt::red))) << "the taskbar's image";
}

// Without a compositor the window is opaque, yet a chosen image shows through the glass of the
// columns and the header, whose surfaces keep their own opacity over it, with the layers swapped
// or not. (Solid surfaces at the menu's opacity leave little of it, as with a compositor.)
TEST_F(StartMenuViewTest, WithoutACompositorTheImageShowsThroughTheSurfaces)
{
    set(setting::taskbarLocation, u"bottomL"_s);
    set(setting::menuImageTransparency, 0.0);
    auto view = makeView(false);
    const QPoint inList(110, 300), inHeader(100, 26);
    // Redness: how far red stands above green.
    const auto redness = [](QRgb c) { return qRed(c) - qGreen(c); };
    double opacity = 0.8;
    const auto look = [&](bool image, bool swapped) {
        themeImage = image ? QImage(8, 8, QImage::Format_ARGB32) : QImage();
        themeImage.fill(Qt::red);
        set(setting::startMenuSwapLayers, swapped);
        // A change the look reads, so the image is read again.
        opacity = opacity == 0.8 ? 0.81 : 0.8;
        set(setting::menuOpacity, opacity);
        return render(*view);
    };
    set(setting::glassEffectEnabled, true);
    const QImage plain = look(false, false);
    EXPECT_EQ(qAlpha(plain.pixel(inList)), 255);
    for (const bool swapped : { false, true }) {
        SCOPED_TRACE(swapped ? "swapped" : "image under the surface");
        const QImage image = look(true, swapped);
        for (const QPoint at : { inList, inHeader })
            EXPECT_GE(redness(image.pixel(at)), redness(plain.pixel(at)) + 20)
                << QColor(image.pixel(at)).name().toStdString() << " over "
                << QColor(plain.pixel(at)).name().toStdString();
        EXPECT_EQ(qAlpha(image.pixel(inList)), 255) << "still opaque";
    }
}

// The view follows the notifications it listens to and stops its blinks when it goes away.
TEST_F(StartMenuViewTest, ItFollowsItsNotificationsAndStopsItsBlinksWhenHidden)
{
    auto view = makeView();
    view->show();
    startmenu::StartMenuState& state = view->state();
    state.setApplicationSearch(u"sa"_s);
    state.setShowingCustomCommands(true);
    model().notificationCenter().post(notification::showRunningApplicationsOptions);
    EXPECT_EQ(state.selectedList(), u"Running"_s);
    EXPECT_TRUE(state.applicationSearch().isEmpty());
    advance(0);
    EXPECT_TRUE(state.runningOptionsHighlighted()) << "its control blinks";

    set(state::taskbarPopupDismissGeneration, model().taskbarPopupDismissGeneration() + 1);
    EXPECT_FALSE(state.showingCustomCommands());
    state.setShowingApplicationsList(true);
    model().notificationCenter().post(notification::hideTaskbarPopupsRequested);
    EXPECT_FALSE(state.showingApplicationsList());

    view->hide();
    const bool lit = state.runningOptionsHighlighted();
    advance(3);
    EXPECT_EQ(state.runningOptionsHighlighted(), lit) << "nothing writes after the menu went away";
}

// Rows inside the menu zoom by the Zoom profile while hovered; an ordinary row that does not
// follow hover stays as it is; pressed rows show the deep blue.
TEST_F(StartMenuViewTest, RowsTakeTheirZoomFromTheMenuAndTheirLookFromTheirState)
{
    set(setting::taskbarMagnificationMode, u"Zoom"_s);
    auto view = makeView();
    const double scale = view->zoom().scale;
    ASSERT_GT(scale, 1.0);
    using Style = startmenu::StartMenuRowButton::Style;
    auto* row = new startmenu::StartMenuRowButton(model(), Style::menuRow, &view->listColumn());
    auto* still = new startmenu::StartMenuRowButton(model(), Style::menuRow, &view->listColumn(), false);
    auto* compact = new startmenu::StartMenuRowButton(model(), Style::compactRow, &view->listColumn());
    for (auto* r : { row, still, compact }) {
        r->resize(200, 34);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(r, &enter);
    }
    EXPECT_DOUBLE_EQ(row->rowScale(), scale);
    EXPECT_DOUBLE_EQ(row->iconScale(), 1.0) << "the icon does not grow a second time";
    EXPECT_FALSE(still->hovered());
    EXPECT_DOUBLE_EQ(still->rowScale(), 1.0);
    EXPECT_DOUBLE_EQ(compact->rowScale(), scale);

    set(setting::zoomTaskbarTexts, false);
    EXPECT_DOUBLE_EQ(row->rowScale(), 1.0);
    EXPECT_DOUBLE_EQ(row->iconScale(), scale) << "only the icon grows";
    set(state::taskbarIsHidden, true);
    EXPECT_DOUBLE_EQ(row->iconScale(), 1.0) << "a hidden taskbar zooms nothing";

    // Outside a Start Menu a row does not zoom.
    startmenu::StartMenuRowButton loose(model(), Style::menuRow);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&loose, &enter);
    EXPECT_DOUBLE_EQ(loose.rowScale(), 1.0);

    // Pressed: the deep blue over whatever is behind.
    still->setDown(true);
    QImage image(still->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    still->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QColor blue = startmenu::StartMenuRowStyles::pressedColor();
    EXPECT_NEAR(qBlue(image.pixel(100, 17)), std::lround(blue.blueF() * blue.alphaF() * 255), 2);
}

} // namespace
} // namespace deze::test
