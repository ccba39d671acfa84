/*
 * Builds the popup over hand-made command lists and checks its list height, the order of its rows,
 * submenus that open in place, and each row's context menu. The fixture is itself the popup's
 * owner, so a click comes back to it as a recorded name or a raised counter and no real command
 * starts. Rows are found by object names made from the command id, so a test must keep the entry
 * it put in the list to reach its row later. The height test never shows the popup, while the
 * other two do.
 */
#include "startmenu/commands/CustomCommandKeys.h"
#include "startmenu/commands/views/StartMenuCustomCommandsPopup.h"

#include "support/SimModelFixture.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using namespace startmenu;
namespace keys = startmenu::commandkeys;

// Giving children, even an empty list, makes the entry a submenu; without them it is a website.
// The value repeats the name.
StartMenuSavedCommand entry(const QString& name, std::optional<SavedCommandList> children = std::nullopt)
{
    return { .id = QUuid::createUuid(),
        .name = name,
        .type = children ? u"Submenu"_s : u"Website"_s,
        .value = name,
        .children = std::move(children) };
}

// Implements the owner's callbacks as plain records: `runCommand` keeps the names in click order,
// so a test can tell both what ran and how often.
class CustomCommandsPopupTest : public SimModelFixture, public StartMenuCustomCommandsPopup::Owner {
protected:
    QList<QString> ran;
    int managed = 0;
    int homebrewOpened = 0;
    std::unique_ptr<StartMenuCustomCommandsPopup> popup(const SavedCommandList& list)
    {
        // The fixture goes in as the owner and the parent is null, so the returned pointer alone
        // deletes the popup.
        return std::make_unique<StartMenuCustomCommandsPopup>(model(), defaults(), list, this, nullptr);
    }
    void runCommand(const StartMenuSavedCommand& c) override { ran << c.name; }
    void manageCommands() override { ++managed; }
    void openHomebrew() override { ++homebrewOpened; }
    void closePopup() override { }

    static int listHeight(const QWidget& popup)
    {
        return popup.findChild<QScrollArea*>(u"customCommandsList"_s)->height();
    }
    // The rows top to bottom, by their text.
    static QStringList rows(const QWidget& popup)
    {
        // The order in which Qt returns child widgets need not be the order on screen, so the
        // buttons are sorted by their y position. Only direct children of the rows widget count,
        // and a disabled one gets " (off)" after its text.
        QStringList out;
        const auto* content = popup.findChild<QWidget*>(u"customCommandsRows"_s);
        auto buttons = content->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
        std::sort(buttons.begin(), buttons.end(),
            [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
        for (const auto* b : buttons)
            out << (b->isEnabled() ? b->text() : b->text() + u" (off)"_s);
        return out;
    }
};

TEST_F(CustomCommandsPopupTest, TheListGrowsThirtyTwoPerRowUpToThreeHundredTwenty)
{
    // Built once and copied into the cases, so its id is the same in each and `toggle(menu.id)`
    // finds it.
    const auto menu = entry(u"menu"_s, SavedCommandList { entry(u"x"_s), entry(u"y"_s) });
    struct Case {
        SavedCommandList list;
        bool openMenu;
        std::optional<bool> brew; // none: never stored
        int height;
    };
    SavedCommandList twenty;
    for (int i = 0; i < 20; ++i)
        twenty << entry(QString::number(i));
    // Worked heights: a, menu and b, the open menu's x and y, and the two tool rows make 7 rows, 7
    // × 32 = 224. Closed, 5 rows give 160. With Homebrew stored as false, 6 rows give 192. Twenty
    // commands and two tools would need 704 and stop at 320, which is ten rows.
    const Case cases[] = {
        { { entry(u"a"_s), menu, entry(u"b"_s) }, true, std::nullopt, 224 },
        { { entry(u"a"_s), menu, entry(u"b"_s) }, false, std::nullopt, 160 },
        { { entry(u"a"_s), menu, entry(u"b"_s) }, true, false, 192 },
        { twenty, false, std::nullopt, 320 },
    };
    for (const auto& c : cases) {
        // The defaults last through the whole loop, so the key is cleared first; otherwise the
        // false of the third case would reach the fourth, which means to test a key never stored.
        defaults().remove(keys::showBrew);
        if (c.brew)
            (void)defaults().setValue(keys::showBrew, *c.brew);
        auto p = popup(c.list);
        if (c.openMenu)
            p->toggle(menu.id);
        EXPECT_EQ(listHeight(*p), c.height);
        EXPECT_EQ(p->listHeight(), c.height);
    }
}

TEST_F(CustomCommandsPopupTest, ThePlaceholderStandsLastBelowTheToolsAndSubmenusOpenInPlace)
{
    // Put first in the list on purpose: its last place in the rows must then come from the popup
    // and not from the input order.
    auto placeholder = entry(u"Click Manage to add a command"_s);
    placeholder.value = u"__deze_open_manage_custom_commands__"_s;
    const auto inner = entry(u"inner"_s, SavedCommandList { entry(u"deep"_s) });
    const auto menu = entry(u"menu"_s, SavedCommandList { entry(u"x"_s), inner });
    auto p = popup({ placeholder, entry(u"a"_s), menu });
    p->show();
    EXPECT_EQ(p->objectName(), u"dezeCustomCommandsPopup"_s);
    // Showing the popup enters its name among the model's open grouped lists, and hiding it at the
    // end of the test takes the name out again.
    EXPECT_TRUE(model().openGroupedLists().contains(u"start-custom-commands"_s));
    EXPECT_EQ(rows(*p),
        (QStringList {
            u"a"_s, u"menu"_s, u"macOS Tweaks (off)"_s, u"Homebrew"_s, u"Click Manage to add a command"_s }));

    auto* menuRow = p->findChild<QToolButton*>(u"command:"_s + menu.idString());
    menuRow->click();
    EXPECT_EQ(rows(*p),
        (QStringList { u"a"_s, u"menu"_s, u"x"_s, u"inner"_s, u"macOS Tweaks (off)"_s, u"Homebrew"_s,
            u"Click Manage to add a command"_s }))
        << "one level only: the inner submenu shows as a row";
    EXPECT_TRUE(p->findChild<QLabel*>(u"chevronDown"_s));
    p->findChild<QToolButton*>(u"command:"_s + inner.idString())->click();
    EXPECT_EQ(rows(*p).size(), 7) << "opening a deeper submenu lists nothing";
    // The placeholder goes through `runCommand` like any other command; the popup does not call
    // `manageCommands` for it, so `managed` stays 0.
    p->findChild<QToolButton*>(u"command:"_s + placeholder.idString())->click();
    EXPECT_EQ(ran, QStringList { u"Click Manage to add a command"_s });
    EXPECT_TRUE(ran.size() == 1 && managed == 0) << "a submenu's click runs nothing";
    p->findChild<QToolButton*>(u"tool:Homebrew"_s)->click();
    EXPECT_EQ(homebrewOpened, 1);
    EXPECT_EQ(ran.size(), 1);

    p->hide();
    EXPECT_FALSE(model().openGroupedLists().contains(u"start-custom-commands"_s));
}

TEST_F(CustomCommandsPopupTest, TheRowMenuOpensAndClosesASubmenuOrRunsACommand)
{
    const auto menu = entry(u"menu"_s, SavedCommandList { entry(u"x"_s) });
    const auto plain = entry(u"plain"_s);
    auto p = popup({ menu, plain });
    p->show();
    // Emits the row's menu signal directly, reads the titles, then triggers the first action. The
    // row is looked up again on each call, and the titles are read before the trigger because the
    // trigger changes what the menu would say. The menu is deleted so that the next call cannot
    // find the old one under the same name.
    const auto menuTitles = [&](const StartMenuSavedCommand& c) {
        auto* row = p->findChild<QToolButton*>(u"command:"_s + c.idString());
        emit row->customContextMenuRequested(QPoint(2, 2));
        auto* shown = p->findChild<QMenu*>(u"customCommandMenu"_s);
        QStringList titles;
        for (auto* action : shown->actions())
            titles << (action->isSeparator() ? u"-"_s : action->text());
        shown->actions().first()->trigger();
        delete shown;
        return titles;
    };
    // The calls depend on each other: the first opens the submenu, which is why the second reads
    // "Close Submenu" and closes it again.
    EXPECT_EQ(menuTitles(menu), (QStringList { u"Open Submenu"_s, u"-"_s, u"Manage Custom Commands"_s }));
    EXPECT_TRUE(p->isExpanded(menu.id));
    EXPECT_EQ(menuTitles(menu), (QStringList { u"Close Submenu"_s, u"-"_s, u"Manage Custom Commands"_s }));
    EXPECT_FALSE(p->isExpanded(menu.id));
    EXPECT_EQ(menuTitles(plain), (QStringList { u"Run"_s, u"-"_s, u"Manage Custom Commands"_s }));
    EXPECT_EQ(ran, QStringList { u"plain"_s });
}

} // namespace
} // namespace deze::test
