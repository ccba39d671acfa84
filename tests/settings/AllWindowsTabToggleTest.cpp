/*
 * Checks the two forms of the switch for the ALL Windows tab, and the tap glyph that lies over a
 * button. Both forms are built on the same model and know nothing of each other here, so a click
 * on one reaches the other through the setting. The glyph tests cover when a symbol is shown and
 * that the overlay neither takes clicks nor loses its button when that moves.
 */
#include "appearance/views/DezeAllWindowsGlyphView.h"
#include "appearance/views/DezeTapGlyph.h"
#include "model/AppModel.h"
#include "settings/views/AllWindowsTabToggle.h"
#include "tracking/TrackingFixture.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

class AllWindowsTabToggles : public test::TrackingFixture { };

TEST_F(AllWindowsTabToggles, BothFormsStartCheckedAndFollowEachOther)
{
    QWidget host;
    auto* row = new QHBoxLayout(&host);
    auto* full = new AllWindowsTabToggle(model(), &host);
    auto* compact = new AllWindowsTabCompactToggle(model(), &host);
    row->addWidget(full);
    row->addWidget(compact);
    host.show();
    EXPECT_TRUE(full->box().isChecked());
    EXPECT_TRUE(compact->box().isChecked());
    EXPECT_EQ(full->box().text(), u"Use the ALL Windows Tab"_s);
    EXPECT_TRUE(compact->box().text().isEmpty());
    EXPECT_EQ(compact->toolTip(), u"Use the ALL Windows Tab"_s);
    EXPECT_TRUE(full->glyph().isVisible());
    EXPECT_TRUE(compact->glyph().drawsGlyph());

    compact->box().click();
    // Read from the store and not from the model, so this proves that the click was saved as well.
    EXPECT_EQ(defaults().boolValue(u"allWindowsTabEnabled"_s), false);
    EXPECT_FALSE(full->box().isChecked());
    full->box().click();
    EXPECT_TRUE(model().allWindowsTabEnabled());
    EXPECT_TRUE(compact->box().isChecked());
}

TEST_F(AllWindowsTabToggles, AnEmptyGlyphShowsNoSymbol)
{
    model().set(setting::allWindowsGlyph, QString());
    QWidget host;
    auto* row = new QHBoxLayout(&host);
    auto* full = new AllWindowsTabToggle(model(), &host);
    auto* compact = new AllWindowsTabCompactToggle(model(), &host);
    row->addWidget(full);
    row->addWidget(compact);
    // isVisible() is false for a child whose window is not shown, so without this the two checks
    // below would pass for any glyph.
    host.show();
    EXPECT_FALSE(full->glyph().isVisible());
    EXPECT_FALSE(compact->glyph().isVisible());
    model().set(setting::allWindowsGlyph, u"circle.grid.3x3.fill"_s);
    EXPECT_TRUE(full->glyph().isVisible());
}

TEST_F(AllWindowsTabToggles, AClickOnTheTapGlyphReachesTheButtonBeneath)
{
    QWidget host;
    host.resize(200, 100);
    auto* button = new QPushButton(u"Preview"_s, &host);
    button->setGeometry(20, 30, 120, 50);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    auto* tap = new appearance::DezeTapGlyph(1.0, &host);
    tap->attach(*button, QPoint(-6, 6));
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    ASSERT_TRUE(button->geometry().contains(tap->geometry().center()));
    EXPECT_TRUE(tap->testAttribute(Qt::WA_TransparentForMouseEvents));
    // mouseClick() delivers to the widget it is given, so the receiver is looked up first with
    // childAt(), which passes over widgets that are transparent for the mouse. The position is in
    // the button's coordinates, as the button is the receiver expected.
    QTest::mouseClick(host.childAt(tap->geometry().center()) ? host.childAt(tap->geometry().center()) : &host,
        Qt::LeftButton, {}, button->mapFrom(&host, tap->geometry().center()));
    EXPECT_EQ(host.childAt(tap->geometry().center()), button);
    EXPECT_EQ(clicks, 1);

    // It follows the button.
    button->move(40, 10);
    // The button is 120 wide and now at (40, 10), so its top right is (159, 10), as QRect counts
    // the last pixel inside. With the offset the glyph's corner must be at (153, 16).
    EXPECT_EQ(tap->geometry().topRight(), button->geometry().topRight() + QPoint(-6, 6));
}

} // namespace
} // namespace deze::settings
