/*
 * Checks the settings card that switches the hot keys on and offers the switcher's view controls.
 * The fixture wraps the card's rows into a content function, HostedCard builds them into real
 * widgets, and the tests find these by object name and compare them with the model in both
 * directions.
 */
#include "switcher/views/PivoSwitcherOptionsCard.h"
#include "model/AppModel.h"
#include "settings/CardHost.h"
#include "shell/views/SettingsSearchRow.h"
#include "support/SimModelFixture.h"
#include "switcher/views/PivoViewControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::switcher {
namespace {

using settings::test::HostedCard;

// Supplies the model and the stored defaults that the rows read and write.
class PivoSwitcherOptions : public deze::test::SimModelFixture {
protected:
    // The card's rows as the Settings tab hosts them, with the switcher's icon or without one.
    settings::CardContent rows(std::function<QImage()> icon = {})
    {
        // The icon function is copied into the returned function, but the fixture is captured by
        // pointer, so hosted rows must not outlive the test.
        return [this, icon](QVBoxLayout& column, QWidget& body) {
            PivoSwitcherOptionsCard::rows(model(), icon, column, body);
        };
    }
};

TEST_F(PivoSwitcherOptions, TheBoxStartsOnAndEveryChangeIsAnnouncedOnce)
{
    HostedCard host(rows());
    auto* box = host.find<QCheckBox>(u"controlTabPivoSwitcherEnabled"_s);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), u"CNTRL+TAB / SHFT+CNTRL+TAB Pivo"_s);
    EXPECT_TRUE(box->isChecked());

    // Three clicks from the checked state must give off, on, off. A double announcement would
    // lengthen the list.
    QList<bool> announced;
    QObject listener;
    model().onChange(setting::controlTabPivoSwitcherEnabled, &listener,
        [&] { announced.append(model().controlTabPivoSwitcherEnabled()); });
    box->click();
    box->click();
    box->click();
    EXPECT_EQ(announced, (QList<bool> { false, true, false }));
    EXPECT_FALSE(model().controlTabPivoSwitcherEnabled());
    // The last click also has to reach the stored defaults, not just the model in memory.
    EXPECT_EQ(defaults().value(u"controlTabPivoSwitcherEnabled"_s), std::optional<QVariant>(false));
    // Written elsewhere, the box follows.
    model().set(setting::controlTabPivoSwitcherEnabled, true);
    EXPECT_TRUE(box->isChecked());
}

TEST_F(PivoSwitcherOptions, TheViewRowHostsTheSwitchersControlsWithoutLockOrResetAndIsSearchable)
{
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    HostedCard host(rows([icon] { return icon; }));
    auto* row = qobject_cast<shell::SettingsSearchRow*>(host.row(u"search.piVo"_s));
    ASSERT_NE(row, nullptr);
    auto* controls = row->findChild<PivoViewControls*>();
    ASSERT_NE(controls, nullptr);
    // isVisibleTo() asks whether the box would show if its parent did, so the check works without
    // a window on screen.
    EXPECT_FALSE(controls->lockBox()->isVisibleTo(controls));
    EXPECT_FALSE(controls->menuButton()->autoRaise()) << "the settings style";
    const QStringList titles = controls->menuTitles();
    EXPECT_FALSE(titles.contains(u"Lock Pivo Open"_s));
    EXPECT_FALSE(titles.contains(u"Reset Permission Access"_s));
    EXPECT_TRUE(titles.contains(u"Thumbnails"_s));
    // The 32 pixel image is fitted into a label of 18 by 18.
    EXPECT_EQ(row->findChild<QLabel*>(u"pivoIcon"_s)->size(), QSize(18, 18));
    bool label = false;
    for (auto* text : row->findChildren<QLabel*>())
        label |= text->text() == u"Pivo View:"_s;
    EXPECT_TRUE(label);

    // Without the icon, or with an empty one, the label stands alone before the strip.
    for (const std::function<QImage()>& none :
        { std::function<QImage()> {}, std::function<QImage()>([] { return QImage(); }) }) {
        // The first case has no function to call, the second has one that returns a null image.
        // Both must leave out the icon label and keep the rest of the row.
        HostedCard plain(rows(none));
        EXPECT_EQ(plain.find<QLabel>(u"pivoIcon"_s), nullptr);
        EXPECT_NE(plain.find<QWidget>(u"pivoViewControls"_s), nullptr);
        EXPECT_NE(plain.find<QWidget>(u"pivoViewLabel"_s), nullptr);
    }
}

} // namespace
} // namespace deze::switcher
