/*
 * Tests the parts that setting cards are put together from: value texts, slider rows, collapsible
 * cards, checkbox groups, the application row and the painted fill of a card. The builders fill a
 * layout or card that the test owns and are tied to bindings over a model setting or a plain
 * variable. The tests work both ends of a binding, changing the setting to see the widget follow
 * and using the widget to see the setting change. Help clicks are recorded in CountedRequests, and
 * the fill is judged by rendering a card into an image and comparing one pixel.
 */
#include "model/AppModel.h"
#include "settings/SettingValueText.h"
#include "settings/views/CardFrame.h"
#include "settings/views/SettingRows.h"
#include "shell/views/DoubleSlider.h"
#include "shell/views/SettingsPaletteScope.h"
#include "support/CountedRequests.h"
#include "support/SimModelFixture.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

TEST(SettingValueText, WholeValuesShowAsIntegersAndEverythingElseWithOneDecimal)
{
    // The unit brings its own leading space, which is why ms stands apart from the number and the
    // percent sign does not. Whether a decimal appears depends on the value before rounding:
    // 399.96 is not whole, so it keeps one.
    const struct {
        double value;
        const char* unit;
        const char* shown;
    } cases[] = {
        { 400, " ms", "400 ms" },
        { 0.5, " sec", "0.5 sec" },
        { 1.5, " sec", "1.5 sec" },
        // One decimal, even where it reads as a whole number.
        { 399.96, " ms", "400.0 ms" },
        { 0, " px", "0 px" },
        { -2, "%", "-2%" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(formattedSettingValue(c.value, QString::fromLatin1(c.unit)), QString::fromLatin1(c.shown))
            << c.value;

    // Percent texts are rounded: 0.125 is 12.5 percent and shows as 13%.
    const struct {
        double fraction;
        const char* shown;
    } percents[] = { { 0.0, "0%" }, { 1.0, "100%" }, { 0.125, "13%" }, { 0.42, "42%" } };
    for (const auto& c : percents)
        EXPECT_EQ(percentText(c.fraction), QString::fromLatin1(c.shown)) << c.fraction;
}

class SettingRowBuilders : public test::SimModelFixture {
protected:
    test::CountedRequests requests;
};

TEST_F(SettingRowBuilders, APercentSliderFollowsItsSettingAndWritesWhatTheUserMoves)
{
    QWidget host;
    auto* row = new QHBoxLayout(&host);
    percentSliderRow(*row, u"Taskbar"_s, shell::modelBinding(model(), setting::barOpacity));
    auto* slider = host.findChild<shell::DoubleSlider*>(u"percentSlider"_s);
    auto* percent = host.findChild<QLabel*>(u"percentValue"_s);

    model().set(setting::barOpacity, 0.125);
    EXPECT_EQ(percent->text(), u"13%"_s);
    // The slider stores an integer position, so its value may lie a little off the setting and is
    // compared with a tolerance.
    EXPECT_NEAR(slider->value(), 0.125, 1e-4);

    slider->QSlider::setValue(slider->maximum());
    EXPECT_EQ(model().barOpacity(), 1.0);
    EXPECT_EQ(percent->text(), u"100%"_s);
}

TEST_F(SettingRowBuilders, ACollapsedCardHasNoBodyAndOnlyTheChevronOpensIt)
{
    // The bindings refer to this variable, so it is declared before the card and outlives it.
    bool expanded = false;
    int built = 0;
    CardFrame card;
    sectionCardHeader(card, shell::viewStateBinding(expanded), u"Taskbar Options"_s, requests);
    sectionCardContent(card, shell::viewStateBinding(expanded), [&](QVBoxLayout& column, QWidget& body) {
        ++built;
        column.addWidget(new QLabel(u"row"_s, &body));
    });
    auto* chevron = card.findChild<QToolButton*>(u"cardChevron"_s);
    // While the flag is false the builder is not run at all, which the count of one after the
    // first opening confirms.
    EXPECT_EQ(card.body(), nullptr);
    EXPECT_EQ(card.findChildren<QLabel*>(u"cardTitle"_s).size(), 1);
    EXPECT_EQ(chevron->accessibleDescription(), u"Expand"_s);

    // The title is text, not a button.
    card.show();
    QTest::mouseClick(card.findChild<QLabel*>(u"cardTitle"_s), Qt::LeftButton);
    EXPECT_FALSE(expanded);
    EXPECT_EQ(card.body(), nullptr);

    // The click sets the flag through the header's binding, and the content, bound to the same
    // flag, then builds the body.
    chevron->click();
    EXPECT_TRUE(expanded);
    ASSERT_NE(card.body(), nullptr);
    EXPECT_EQ(chevron->accessibleDescription(), u"Collapse"_s);
    EXPECT_EQ(built, 1);

    // Closed, the body is gone, not hidden; opened again it is made anew.
    QPointer<QWidget> body = card.body();
    chevron->click();
    EXPECT_TRUE(body.isNull());
    EXPECT_EQ(card.body(), nullptr);
    // The second opening runs the builder again, so anything kept only in the widgets of the body
    // is lost when a card closes.
    chevron->click();
    EXPECT_EQ(built, 2);

    // The help button asks for the section the title names.
    card.findChild<QToolButton*>(u"helpButton"_s)->click();
    EXPECT_EQ(requests.helpAnchors, QStringList { u"Taskbar Options"_s });
}

TEST_F(SettingRowBuilders, ACardOverAModelFlagOpensWhenTheFlagIsSetElsewhere)
{
    CardFrame card(u"Glass"_s);
    sectionCardContent(card, shell::modelBinding(model(), setting::glassEffectEnabled),
        [](QVBoxLayout& column, QWidget& body) { column.addWidget(new QLabel(u"row"_s, &body)); });
    EXPECT_NE(card.body(), nullptr);
    // No chevron is involved here: the change of the setting alone has to remove the body.
    model().set(setting::glassEffectEnabled, false);
    EXPECT_EQ(card.body(), nullptr);

    CardFrame always(u"Application"_s);
    // This variant takes no flag, so the card has a body at once, even from a builder that adds
    // nothing.
    sectionContent(always, [](QVBoxLayout&, QWidget&) {});
    EXPECT_NE(always.body(), nullptr);
}

TEST_F(SettingRowBuilders, ACheckboxGroupMakesOneBoxPerItemByPosition)
{
    QWidget empty;
    auto* emptyRow = new QHBoxLayout(&empty);
    // A group without items still adds one spacer to the row. The count is asserted first because
    // itemAt(0) would be null in an empty layout.
    checkboxToggleGroup(*emptyRow, {});
    ASSERT_EQ(emptyRow->count(), 1);
    EXPECT_NE(emptyRow->itemAt(0)->spacerItem(), nullptr);

    bool first = false;
    QWidget host;
    auto* row = new QHBoxLayout(&host);
    // Both items share one title but have different storage, a local variable and a model setting.
    // Boxes matched by title would mix the two up.
    checkboxToggleGroup(*row,
        { { u"Same"_s, shell::viewStateBinding(first) },
            { u"Same"_s, shell::modelBinding(model(), setting::blueStripsEnabled) } });
    const auto boxes = host.findChildren<QCheckBox*>();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_FALSE(boxes[0]->isChecked());
    EXPECT_TRUE(boxes[1]->isChecked());

    // Only the variable behind the first box may change; the setting behind the second stays true
    // until it is written itself.
    boxes[0]->click();
    EXPECT_TRUE(first);
    EXPECT_TRUE(model().blueStripsEnabled());
    model().set(setting::blueStripsEnabled, false);
    EXPECT_FALSE(boxes[1]->isChecked());
}

TEST_F(SettingRowBuilders, TheApplicationRowHasItsHelpAndShowsUninstallingDisabledUntilItsOwnerIsThere)
{
    QWidget host;
    // Created without a parent. The row has to adopt the label, which then is destroyed together
    // with it.
    auto* trailing = new QLabel(u"Version"_s);
    QWidget* row = applicationActionsRow(requests, trailing, &host);
    auto* uninstall = row->findChild<QPushButton*>(u"uninstallApplication"_s);
    EXPECT_EQ(uninstall->text(), u"Uninstall Application"_s);
    EXPECT_FALSE(uninstall->isEnabled());
    EXPECT_EQ(trailing->parentWidget(), row);
    row->findChild<QToolButton*>(u"helpButton"_s)->click();
    EXPECT_EQ(requests.helpAnchors, QStringList { u"Application"_s });

    // With the uninstall's owner the button runs it.
    int started = 0;
    // The trailing widget may be null, and passing a function to run is what enables the button.
    QWidget* owned = applicationActionsRow(requests, nullptr, &host, [&] { ++started; });
    auto* button = owned->findChild<QPushButton*>(u"uninstallApplication"_s);
    ASSERT_TRUE(button->isEnabled());
    button->click();
    EXPECT_EQ(started, 1);
}

// The card's fill, sampled in its middle, in a window whose palette has the given options.
QRgb cardMiddle(const shell::SettingsPalette& palette)
{
    QWidget frame;
    // The palette is put on the frame and not on the card, which finds it through its parent.
    shell::carrySettingsPalette(frame, palette);
    auto* card = new CardFrame(u"Card"_s, &frame);
    card->setFixedSize(200, 100);
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    // The ground is black, so a fill that lets something through gives a different pixel than an
    // opaque one.
    image.fill(Qt::black);
    // Without the DrawWindowBackground flag, the picture gets what the card paints itself and no
    // window background beneath it.
    card->render(&image, {}, {}, QWidget::DrawChildren);
    // Halfway across and ten rows above the lower edge of the card.
    return image.pixel(100, 90);
}

TEST(SettingsCardStyle, GlassOffIgnoresTheLayerOpacityAndACardColourReplacesBothLayers)
{
    shell::SettingsPalette plain;
    // The look without glass is the reference for the comparisons below.
    const QRgb full = cardMiddle(plain);
    plain.layerOpacity = 0.0;
    EXPECT_EQ(cardMiddle(plain), full) << "layer opacity counts only with glass";

    // With glass the opacity of the layer counts: at 0.0 the pixel differs from the reference, at
    // 1.0 it equals it.
    shell::SettingsPalette glass;
    glass.glass = true;
    glass.layerOpacity = 0.0;
    EXPECT_NE(cardMiddle(glass), full) << "with glass at 0 only the material is left";
    glass.layerOpacity = 1.0;
    EXPECT_EQ(cardMiddle(glass), full) << "an opaque colour layer covers the material";

    // A chosen container colour arrives unmixed, so the pixel can be compared exactly.
    shell::SettingsPalette coloured;
    coloured.containers = QColor(0x20, 0x80, 0x40);
    EXPECT_EQ(QColor(cardMiddle(coloured)), QColor(0x20, 0x80, 0x40));
}

} // namespace
} // namespace deze::settings
