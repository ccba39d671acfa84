/*
 * Checks the colours that can be chosen for the settings window, from the stored texts to the
 * painted widgets. SettingsPalette::fromModel turns the settings into a palette,
 * carrySettingsPalette puts it on a frame, and the views inside that frame look it up from there.
 * The options section works on the model itself: its rows show the stored texts and follow changes
 * made elsewhere, and its buttons and sliders write back. The last tests render the widgets and
 * sample pixels, always clear of the labels.
 */
#include "model/AppModel.h"
#include "settings/SettingsPalette.h"
#include "settings/views/SettingsCard.h"
#include "settings/views/SettingsColorOptions.h"
#include "settings/views/SettingsPaletteScope.h"
#include "settings/views/TabChrome.h"
#include "support/SimModelFixture.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

class SettingsColors : public test::SimModelFixture {
protected:
    // A row is named settingsColorRow. followed by its label, spaces included, as in
    // settingsColorRow.Open Tab. A label that matches no row gives a null pointer here, so the
    // test crashes instead of reporting a failed check.
    QLabel* value(QWidget& options, const QString& row)
    {
        return options.findChild<QWidget*>(u"settingsColorRow."_s + row)->findChild<QLabel*>(u"value"_s);
    }
    QPushButton* reset(QWidget& options, const QString& row)
    {
        return options.findChild<QWidget*>(u"settingsColorRow."_s + row)
            ->findChild<QPushButton*>(u"default"_s);
    }
    // The well shows its colour as an icon. Taken as an image of fixed size, it can be compared
    // before and after a change.
    QImage wellImage(QWidget& options, const QString& row)
    {
        auto* well
            = options.findChild<QWidget*>(u"settingsColorRow."_s + row)->findChild<QToolButton*>(u"well"_s);
        return well->icon().pixmap(28, 14).toImage();
    }
};

TEST_F(SettingsColors, ThePaletteTakesWhatIsChosenAndATextThatIsNoColourReadsAsLightGrey)
{
    // Colours that were not chosen stay empty in the palette and are not filled with defaults, so
    // each view can fall back in its own way.
    const SettingsPalette plain = SettingsPalette::fromModel(model());
    EXPECT_FALSE(plain.background || plain.tab || plain.tabRow || plain.containers || plain.header
        || plain.lines || plain.text);
    EXPECT_FALSE(plain.glass);
    EXPECT_EQ(plain.opacity, 1.0);

    model().set(setting::settingsColorBackground, u"#102030"_s);
    // A text that is present but unreadable does not count as unset: it becomes the light grey
    // #D3D3D3.
    model().set(setting::settingsColorLines, u"not a colour"_s);
    const SettingsPalette chosen = SettingsPalette::fromModel(model());
    EXPECT_EQ(chosen.background, QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(chosen.lines, QColor(0xD3, 0xD3, 0xD3));

    // The open tab falls back to the page colour; outside a frame a view sees the default palette.
    QWidget frame;
    auto* tab = new FolderTabButton(u"Deze Settings"_s, &frame);
    // No palette is carried yet, so the tab takes the built-in page colour. Once one is carried,
    // its tab colour is still empty and the chosen background steps in.
    EXPECT_EQ(FolderTabButton::tabColor(tab), builtInPageBackground());
    carrySettingsPalette(frame, chosen);
    EXPECT_EQ(FolderTabButton::tabColor(tab), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(ThinDivider::lineColor(tab), QColor(0xD3, 0xD3, 0xD3));
    // Has no frame above it that carries a palette, so it must not see the colours chosen for the
    // other one.
    QWidget outside;
    EXPECT_FALSE(settingsPaletteOf(&outside).background);
}

TEST_F(SettingsColors, TheSectionShowsDefaultsAndEditsTheSettings)
{
    bool expanded = false;
    SettingsColorOptions options(model(), expanded);
    // The click flips the caller's flag, which means that the open state lives outside the
    // section.
    options.findChild<QToolButton*>(u"settingsColorsHeader"_s)->click();
    EXPECT_TRUE(expanded);
    for (const QString& row : { u"Background"_s, u"Open Tab"_s, u"Text"_s }) {
        EXPECT_EQ(value(options, row)->text(), u"Default"_s);
        EXPECT_FALSE(reset(options, row)->isEnabled());
    }
    // The slider shows transparency, so the default opacity of 1.0 puts it at 0 and the text at
    // 0%.
    auto* page = options.findChild<QWidget*>(u"glassRow"_s)->findChild<QSlider*>(u"slider"_s);
    EXPECT_EQ(page->value(), 0);
    EXPECT_EQ(options.findChild<QWidget*>(u"glassRow"_s)->findChild<QLabel*>(u"percent"_s)->text(), u"0%"_s);

    // Background set while Open Tab is empty: its sample follows, its text stays empty.
    const QImage before = wellImage(options, u"Open Tab"_s);
    model().set(setting::settingsColorBackground, u"#FF0000"_s);
    EXPECT_NE(wellImage(options, u"Open Tab"_s), before);
    EXPECT_EQ(value(options, u"Open Tab"_s)->text(), u"Default"_s);

    // An unreadable text is shown as it is stored, not as Default, and so its reset button is of
    // use. Resetting clears the setting instead of writing a default colour into it.
    model().set(setting::settingsColorHeader, u"nonsense"_s);
    EXPECT_EQ(value(options, u"Header Band"_s)->text(), u"nonsense"_s);
    reset(options, u"Header Band"_s)->click();
    EXPECT_TRUE(model().settingsColorHeader().isEmpty());

    // The page keeps a tenth of its opacity.
    page->setValue(page->maximum());
    EXPECT_NEAR(model().settingsColorOpacity(), 0.1, 1e-9);
    // An opacity of 0.75 leaves a transparency of 25%. The label follows although the slider was
    // not touched.
    model().set(setting::settingsColorOpacity, 0.75);
    EXPECT_EQ(options.findChild<QWidget*>(u"glassRow"_s)->findChild<QLabel*>(u"percent"_s)->text(), u"25%"_s);
}

// A search result opens the group while its card is already open: the flag set, the card's
// evaluation shows the rows.
TEST_F(SettingsColors, TheGroupOpensWhenItsCardEvaluatesAnOpenedFlag)
{
    bool expanded = false;
    SettingsCard card(u"Transparency, Icons & Colors"_s);
    auto* options = new SettingsColorOptions(model(), expanded, &card);
    // isVisible() is false for a child of a window that is not shown, so without this the last
    // check could not succeed.
    card.show();
    // The rows exist while the group is shut and are merely hidden, unlike the body of a collapsed
    // card.
    QWidget* rows = options->findChild<QWidget*>(u"settingsColorRow.Background"_s);
    ASSERT_NE(rows, nullptr);
    EXPECT_FALSE(rows->isVisible());
    // Writing a plain variable notifies nobody. The group learns of it only when the card's
    // evaluate signal makes it read the flag again.
    expanded = true;
    emit card.evaluate();
    EXPECT_TRUE(rows->isVisible()) << "the group stays shut";
}

TEST_F(SettingsColors, TheLayerRowWaitsForGlassAndRestoreBringsBackTheBuiltInLook)
{
    bool expanded = true;
    SettingsColorOptions options(model(), expanded);
    // Stored while glass is off: the row is disabled then, but it still shows the value as 40%
    // transparency later on.
    model().set(setting::settingsColorLayerOpacity, 0.6);
    auto* layer = options.findChild<QWidget*>(u"layerTransparencyRow"_s);
    EXPECT_FALSE(layer->isEnabled());
    model().set(setting::settingsColorGlass, true);
    EXPECT_TRUE(layer->isEnabled());
    EXPECT_EQ(layer->findChild<QLabel*>(u"percent"_s)->text(), u"40%"_s);

    model().set(setting::settingsColorText, u"#FFFFFF"_s);
    // One click clears the colours, switches glass off and sets the layer opacity back to 1.0. The
    // layer row follows the glass setting and goes disabled again.
    options.findChild<QPushButton*>(u"restoreDefaultMenuColors"_s)->click();
    EXPECT_TRUE(model().settingsColorText().isEmpty());
    EXPECT_FALSE(model().settingsColorGlass());
    EXPECT_EQ(model().settingsColorLayerOpacity(), 1.0);
    EXPECT_FALSE(layer->isEnabled());
    // Restoring again with nothing chosen changes nothing.
    const quint64 revision = model().revision();
    // An unchanged revision shows that no write went through to the model.
    restoreDefaultMenuColors(model());
    EXPECT_EQ(model().revision(), revision);
}

TEST_F(SettingsColors, TheChromeDrawsWithTheBuiltInAndTheChosenPalette)
{
    const auto render = [](QWidget& w, const QString& name) {
        // Uses the size hint but at least 420 by 200, because a frame that was never shown has not
        // been laid out to a useful size.
        w.resize(w.sizeHint().expandedTo(QSize(420, 200)));
        QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        w.render(&image);
        // The saved pictures are for looking at; the test itself judges the returned image.
        QDir().mkpath(QStringLiteral(DEZE_TEST_ARTIFACTS));
        image.save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u'/' + name + u".png"_s);
        return image;
    };
    // The built-in look has to come first, since the colours set in the custom round stay in the
    // model. The options section rendered after the loop shows them too.
    for (const bool custom : { false, true }) {
        QWidget frame;
        frame.setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(&frame);
        auto* row = new QHBoxLayout;
        row->addWidget(new CombinedListGlyph(&frame));
        auto* selected = new FolderTabButton(u"Deze Settings"_s, &frame);
        selected->setSelected(true);
        row->addWidget(selected);
        row->addWidget(new FolderTabButton(u"Help & About"_s, &frame));
        row->addStretch(1);
        layout->addLayout(row);
        layout->addWidget(new TabHeader(new QLabel(u"Deze Settings"_s), new QLabel(u"band"_s), &frame));
        if (custom) {
            model().set(setting::settingsColorTab, u"#2D5A88"_s);
            model().set(setting::settingsColorHeader, u"#3B3B6D"_s);
            model().set(setting::settingsColorLines, u"#E0A030"_s);
            model().set(setting::settingsColorGlass, true);
            model().set(setting::settingsColorLayerOpacity, 0.5);
        }
        // Carried after the widgets are built and before they are rendered, so existing views have
        // to pick the palette up.
        carrySettingsPalette(frame, SettingsPalette::fromModel(model()));
        const QImage image
            = render(frame, custom ? u"settings-chrome-custom"_s : u"settings-chrome-default"_s);
        // A third of the height below the centre, to hit the ground of the tab and not its label.
        const QPoint inTab = selected->geometry().center() + QPoint(0, selected->height() / 3);
        if (custom) {
            // QColor::name() writes lower-case digits, hence the different spelling from the
            // stored #2D5A88.
            EXPECT_EQ(QColor(image.pixel(inTab)).name(), u"#2d5a88"_s);
        }
    }
    bool expanded = true;
    SettingsColorOptions section(model(), expanded);
    render(section, u"settings-menu-colors"_s);
}

// With a background colour chosen, a disabled tab lies on the same ground as the tabs beside it:
// only its label is faint.
TEST_F(SettingsColors, ADisabledTabIsNotLitByAChosenBackground)
{
    model().set(setting::settingsColorBackground, u"#202830"_s);
    QWidget frame;
    frame.resize(400, 60);
    auto* enabled = new FolderTabButton(u"Homebrew"_s, &frame);
    auto* disabled = new FolderTabButton(u"macOS Tweaks"_s, &frame);
    enabled->setGeometry(10, 10, 120, 34);
    disabled->setGeometry(150, 10, 120, 34);
    disabled->setEnabled(false);
    carrySettingsPalette(frame, SettingsPalette::fromModel(model()));
    QImage image(frame.size(), QImage::Format_ARGB32_Premultiplied);
    // Filled with the chosen background by hand, because the frame is rendered with its children
    // only and does not paint its own ground.
    image.fill(QColor(0x20, 0x28, 0x30));
    frame.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // The ground near each tab's bottom left, clear of the label.
    const QColor ground = image.pixelColor(enabled->x() + 6, enabled->y() + 28);
    // Taken at the same offset as in the enabled tab, six from the left and 28 down in a tab 34
    // high, so the two samples can be compared.
    const QColor disabledGround = image.pixelColor(disabled->x() + 6, disabled->y() + 28);
    // Lightness runs from 0 to 255. A difference of up to 2 allows for rounding when colours are
    // blended, while a lighter patch behind the disabled tab would exceed it.
    EXPECT_LE(std::abs(ground.lightness() - disabledGround.lightness()), 2)
        << ground.name().toStdString() << " against " << disabledGround.name().toStdString();
}

} // namespace
} // namespace deze::settings
