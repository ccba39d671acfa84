/*
 * Checks the settings window's view against a real state and a page maker that counts its work.
 * Clicks and state changes go in at one end; the view answers by asking the maker for a page and
 * showing it, so the counts and the label on show tell what it did. One test covers the look and
 * the clicks, one covers when a page is kept or made anew, and one paints the view into an image
 * and compares single pixels with colours mixed by hand.
 */
#include "settings/views/LaunchListView.h"
#include "model/AppModel.h"
#include "settings/LaunchListState.h"
#include "settings/views/LaunchListPages.h"
#include "settings/views/TabChrome.h"
#include "support/SimModelFixture.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

// Pages for some tabs, each a label that says which tab made it, counted as they are made.
class CountedPages final : public LaunchListPages {
public:
    explicit CountedPages(std::set<LaunchListTab> tabs) : tabs_(std::move(tabs)) { }
    bool hasPage(LaunchListTab tab) const override { return tabs_.contains(tab); }
    QWidget* makePage(LaunchListTab tab, QWidget* parent) override
    {
        // A tab gets an entry here only once a page is made for it, so comparing the whole map
        // also shows that no other page was made.
        ++made[tab];
        // The parent owns the label, as usual for Qt widgets, so nothing here has to delete it.
        return new QLabel(launchListTabTitle(tab), parent);
    }
    std::map<LaunchListTab, int> made;

private:
    std::set<LaunchListTab> tabs_;
};

class LaunchListViewTest : public test::SimModelFixture {
protected:
    LaunchListState& state()
    {
        // Made on first use, so a test can select a tab before there is a view. The fixture owns
        // it and it outlives the views, which are locals of the tests.
        if (!state_)
            state_ = std::make_unique<LaunchListState>(model());
        return *state_;
    }
    static QString shown(const LaunchListView& view)
    {
        const auto* label = qobject_cast<const QLabel*>(view.currentPage());
        // Gives an empty string when no page is shown; tab titles are compared against it, so a
        // missing page fails the comparison instead of crashing.
        return label ? label->text() : QString();
    }
    static QImage render(LaunchListView& view, const QString& name)
    {
        view.resize(1080, 720);
        view.ensurePolished();
        QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
        // Black is put down first, so whatever the view paints less than opaque comes out darker
        // and not mixed with undefined pixels.
        image.fill(Qt::black);
        view.render(&image);
        // An empty name means the picture is needed for its pixels alone and no file is written.
        if (!name.isEmpty()) {
            QDir().mkpath(QStringLiteral(DEZE_TEST_ARTIFACTS));
            image.save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u'/' + name + u".png"_s);
        }
        return image;
    }
    static QColor at(const QImage& image, const QWidget& widget, QPoint local)
    {
        // The image covers the whole window, so a point inside a child widget has to be mapped to
        // window coordinates first. This holds as long as the rendered view is itself the window.
        return QColor(image.pixel(widget.mapTo(widget.window(), local)));
    }
    static QColor over(QColor top, const QColor& bottom)
    {
        // Plain source-over mixing with the bottom taken as opaque: red at 0.5 over black gives
        // half red, about 0x80, and a colour at 0.05 adds a twentieth of itself to the page
        // beneath.
        const double a = top.alphaF();
        return QColor::fromRgbF(static_cast<float>(top.redF() * a + bottom.redF() * (1 - a)),
            static_cast<float>(top.greenF() * a + bottom.greenF() * (1 - a)),
            static_cast<float>(top.blueF() * a + bottom.blueF() * (1 - a)));
    }
    static void expectNear(const QColor& actual, const QColor& expected, const char* what)
    {
        // The differences of the three channels are added up, which leaves room for rounding: 2
        // off in each makes 6 and passes, 3 off in each makes 9 and fails.
        EXPECT_LE(std::abs(actual.red() - expected.red()) + std::abs(actual.green() - expected.green())
                + std::abs(actual.blue() - expected.blue()),
            6)
            << what << ": " << actual.name().toStdString() << " against " << expected.name().toStdString();
    }

    std::unique_ptr<LaunchListState> state_;
};

TEST_F(LaunchListViewTest, EveryTabHasItsLookAndOnlyTabsWithAPageTakeAClick)
{
    CountedPages pages({ LaunchListTab::all, LaunchListTab::help, LaunchListTab::customCommands });
    LaunchListView view(model(), state(), pages);
    view.resize(1080, 720);
    view.show();

    struct Case {
        LaunchListTab tab;
        FolderTabButton::Label label;
        QString symbol;
    };
    using L = FolderTabButton::Label;
    // The table stands in the order of the tab row, because the loop expects x to grow from case
    // to case. The combined tab has no symbol name of its own.
    const Case cases[] = {
        { LaunchListTab::settings, L::GlyphAndTitle, u"gearshape"_s },
        { LaunchListTab::appIcons, L::Glyph, u"paintpalette"_s },
        { LaunchListTab::quicklyLaunch, L::Glyph, u"bolt.horizontal"_s },
        { LaunchListTab::favorites, L::Glyph, u"star"_s },
        { LaunchListTab::all, L::CombinedGlyph, QString() },
        { LaunchListTab::customCommands, L::Glyph, u"command"_s },
        { LaunchListTab::tweaks, L::Glyph, u"hammer"_s },
        { LaunchListTab::homebrew, L::Glyph, u"mug"_s },
        { LaunchListTab::packager, L::Glyph, u"shippingbox"_s },
        { LaunchListTab::help, L::Glyph, u"questionmark.circle"_s },
    };
    // Starts below zero so that a first button at x = 0 still passes.
    int previousX = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(launchListTabTitle(c.tab).toStdString());
        FolderTabButton* button = view.tabButton(c.tab);
        ASSERT_NE(button, nullptr);
        EXPECT_GT(button->x(), previousX) << "left to right in the row's order";
        previousX = button->x();
        EXPECT_EQ(button->label(), c.label);
        EXPECT_EQ(button->symbol(), c.symbol);
        EXPECT_EQ(button->toolTip(), launchListTabTitle(c.tab));
        EXPECT_EQ(button->accessibleName(), launchListTabTitle(c.tab));
        EXPECT_EQ(button->isEnabled(), pages.hasPage(c.tab));

        // Read anew on each turn, since the clicks before it move the selection: when tweaks is
        // clicked, the tab must stay at customCommands.
        const LaunchListTab before = state().tab();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        if (!pages.hasPage(c.tab)) {
            EXPECT_EQ(state().tab(), before) << "a tab without its page takes no click";
            continue;
        }
        EXPECT_EQ(state().tab(), c.tab);
        EXPECT_EQ(shown(view), launchListTabTitle(c.tab));
        EXPECT_TRUE(button->isSelected());
        for (const auto& other : allLaunchListTabs) {
            const FolderTabButton* tab = view.tabButton(other);
            // A tab may have no button in the row, so the pointer is tested before it is used.
            if (tab && other != c.tab) {
                EXPECT_FALSE(tab->isSelected());
            }
        }
    }
    // Each page was made once, on its first showing, and stays.
    state().selectTab(LaunchListTab::all);
    state().selectTab(LaunchListTab::help);
    EXPECT_EQ(pages.made,
        (std::map<LaunchListTab, int> {
            { LaunchListTab::all, 1 }, { LaunchListTab::customCommands, 1 }, { LaunchListTab::help, 1 } }));

    // A tab without a page, selected from elsewhere, shows no page at all; a bad title selects none.
    state().selectTab(LaunchListTab::tweaks);
    EXPECT_EQ(view.currentPage(), nullptr);
    EXPECT_FALSE(launchListTabFromTitle(u"Tweaks"_s));
}

TEST_F(LaunchListViewTest, TheCommandsAndColoursPagesAreMadeAnewForNewRequests)
{
    CountedPages pages({ LaunchListTab::customCommands, LaunchListTab::appIcons, LaunchListTab::help });
    LaunchListView view(model(), state(), pages);
    state().selectTab(LaunchListTab::customCommands);
    // A QPointer turns null when its widget is destroyed, which the last check relies on; a plain
    // pointer would be left dangling.
    QPointer<QWidget> first = view.currentPage();
    state().selectTab(LaunchListTab::help);
    state().selectTab(LaunchListTab::customCommands);
    EXPECT_EQ(view.currentPage(), first.data()) << "the same revision keeps the page";
    state().raiseCommandsRevision();
    // The commands tab is on show when the revision rises, so the page has to be replaced at once
    // and not at the next selection.
    EXPECT_NE(view.currentPage(), first.data());
    EXPECT_EQ(pages.made[LaunchListTab::customCommands], 2);

    // The number is passed by hand here. The row stays the same in both calls and only the number
    // goes from 1 to 2, so the number alone must bring the new page.
    state().focusAppIcons(u"theme:dezeIcon"_s, 1);
    EXPECT_EQ(pages.made[LaunchListTab::appIcons], 1);
    state().focusAppIcons(u"theme:dezeIcon"_s, 2);
    EXPECT_EQ(pages.made[LaunchListTab::appIcons], 2) << "the same focus asked again is a new request";
    // Help requests are the help page's own business: its page stays.
    state().requestHelp(u"Basic Use"_s);
    state().selectTab(LaunchListTab::help);
    state().requestHelp(u"Basic Use"_s);
    EXPECT_EQ(pages.made[LaunchListTab::help], 1);
    // Widgets given to deleteLater wait for the event loop, which this test does not run, so the
    // pending deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "a stale page goes";
}

TEST_F(LaunchListViewTest, EachColourIsPaintedWhereItBelongs)
{
    CountedPages pages({ LaunchListTab::all, LaunchListTab::help });
    // Selected before the view is built, so the view has to take its first page and selected tab
    // from the state as it finds it.
    state().selectTab(LaunchListTab::help);
    LaunchListView view(model(), state(), pages);
    view.show();
    QWidget& row = *view.tabRow();
    QWidget& content = *view.contentArea();
    FolderTabButton* selectedButton = view.tabButton(LaunchListTab::help);
    ASSERT_NE(selectedButton, nullptr);
    FolderTabButton& selected = *selectedButton;
    const QPoint inRow(row.width() - 20, row.height() / 2);
    const QPoint inContent(content.width() - 10, content.height() - 10);
    // A third of the height below the centre, away from the glyph. The geometry is asked for anew
    // at each use, because rendering resizes the view.
    const auto inTab = [&] { return selected.geometry().center() + QPoint(0, selected.height() / 3); };
    // The line is the last pixel row of the tab row. The next point has the same height but lies
    // below the selected tab, where the page colour must show in place of the line.
    const QPoint onLine(row.width() - 20, row.height() - 1);
    const QPoint underTab(selected.geometry().center().x(), row.height() - 1);

    // The built-in look.
    QImage image = render(view, u"settings-window-default"_s);
    const QColor page = builtInPageBackground();
    // The view's palette may carry no text colour; the one of the widget is taken then.
    const QColor primary = view.palette().text.value_or(view.QWidget::palette().color(QPalette::WindowText));
    const auto tinted = [](QColor c, double a) {
        c.setAlphaF(static_cast<float>(a));
        return c;
    };
    expectNear(at(image, content, inContent), page, "content");
    expectNear(at(image, row, inRow), over(tinted(primary, 0.05), page), "tab row");
    expectNear(at(image, row, onLine), over(tinted(primary, 0.14), page), "line");
    expectNear(at(image, row, inTab()), page, "selected tab");
    expectNear(at(image, row, underTab), page, "the selected tab runs on through the line");

    // The background alone: the selected tab takes it too; the opacity thins the content only.
    model().set(setting::settingsColorBackground, u"#204060"_s);
    model().set(setting::settingsColorOpacity, 0.5);
    image = render(view, QString());
    // Half of 204060 over a window of 204060 gives the same colour again, so the tab and the
    // content are both expected at the full value although the opacity is 0.5.
    expectNear(at(image, row, inTab()), over(tinted(QColor(0x20, 0x40, 0x60), 0.5), QColor(0x20, 0x40, 0x60)),
        "selected tab of the background colour");
    expectNear(at(image, content, inContent), QColor(0x20, 0x40, 0x60), "content over the window");

    // The layer opacity thins the tab row only while glass is on.
    model().set(setting::settingsColorOpacity, 1.0);
    model().set(setting::settingsColorTabRow, u"#FF0000"_s);
    model().set(setting::settingsColorLines, u"#00FF00"_s);
    model().set(setting::settingsColorTab, u"#0000FF"_s);
    model().set(setting::settingsColorLayerOpacity, 0.5);
    image = render(view, QString());
    expectNear(at(image, row, inRow), QColor(0xFF, 0, 0), "tab row without glass");
    expectNear(at(image, row, onLine), QColor(0, 0xFF, 0), "line");
    expectNear(at(image, row, inTab()), QColor(0, 0, 0xFF), "selected tab");
    // Over a black window the half-thinned red is half as bright.
    model().set(setting::settingsColorBackground, u"#000000"_s);
    model().set(setting::settingsColorGlass, true);
    image = render(view, u"settings-window-glass"_s);
    // Half of 255 is 127.5, which rounds to 0x80.
    expectNear(at(image, row, inRow), QColor(0x80, 0, 0), "tab row with glass");
    expectNear(at(image, row, inTab()), QColor(0, 0, 0xFF), "the selected tab keeps its own opacity");
}

} // namespace
} // namespace deze::settings
