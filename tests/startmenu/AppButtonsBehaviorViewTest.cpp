/*
 * Clicks through the sheet that sets the behaviour and folders of both app buttons, then compares
 * what its widgets show with what AppButtonBehavior has stored. The fixture builds the sheet on
 * first use, swaps the folder dialog for a preset answer and counts calls of the closing action.
 * Both sections use the same object names, so widgets are looked up under the section of one Kind.
 * The tests call sheet() first, because some helpers use the objects it creates.
 */
#include "startmenu/views/AppButtonsBehaviorView.h"

#include "appearance/views/TabCloseButton.h"
#include "support/SimModelFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using startmenu::AppButtonBehavior;
using startmenu::AppButtonsBehaviorView;
using Kind = AppButtonBehavior::Kind;

class AppButtonsBehaviorViewTest : public SimModelFixture {
protected:
    // The order matters on the first call: the system folders are set before the behaviour object
    // is made, and that object before the view that takes it. Later calls return the same sheet.
    AppButtonsBehaviorView& sheet()
    {
        if (!view) {
            // One system folder beside the user's own.
            sim.paths.systemApplications = { home.path() + u"/usr/share/applications"_s };
            behaviors = std::make_unique<AppButtonBehavior>(model(), platform());
            view = std::make_unique<AppButtonsBehaviorView>(*behaviors, [this] { ++closed; });
            // Reads chosen at the moment of the click, so a test sets it just before pressing the
            // add button.
            view->chooseFolder = [this](QWidget*) { return chosen; };
            view->show();
        }
        return *view;
    }
    // Searches one section only; a search of the whole sheet could return the other button's
    // widget of that name.
    template<class W> W& child(Kind kind, const QString& name)
    {
        auto* found = sheet().sectionWidget(kind).findChild<W*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return *found;
    }
    // Each folder tick as "label: ticked".
    QStringList ticks(Kind kind)
    {
        QStringList list;
        for (auto* tick : sheet().sectionWidget(kind).findChildren<QCheckBox*>(u"folder"_s))
            list.append(tick->text() + (tick->isChecked() ? u": on"_s : u": off"_s));
        return list;
    }
    // Matches the accessible name, which holds the full path, since the visible label of the
    // user's folder is shortened. Null means the folder is not listed. The search runs afresh each
    // time, so rows added or removed since the last call are noticed.
    QCheckBox* tick(Kind kind, const QString& path)
    {
        for (auto* box : sheet().sectionWidget(kind).findChildren<QCheckBox*>(u"folder"_s))
            if (box->accessibleName() == path)
                return box;
        return nullptr;
    }
    // Plays a user's choice. QComboBox emits activated only for user interaction and not for
    // setCurrentIndex(), so the signal is emitted by hand.
    void choose(Kind kind, const QString& behavior)
    {
        auto& picker = child<QComboBox>(kind, u"behaviorPicker"_s);
        const int at = picker.findText(behavior);
        ASSERT_GE(at, 0);
        picker.setCurrentIndex(at);
        emit picker.activated(at);
    }
    // Needs sheet() to have run. In tick(kind, system()) this argument is evaluated before tick()
    // gets to call sheet() itself.
    QString system() { return behaviors->builtInFolders().front(); }

    std::unique_ptr<AppButtonBehavior> behaviors;
    // Declared after behaviors, so it is destroyed first and the view never outlives the object it
    // was built on.
    std::unique_ptr<AppButtonsBehaviorView> view;
    // An empty optional plays a cancelled dialog.
    std::optional<QString> chosen;
    int closed = 0;
};

TEST_F(AppButtonsBehaviorViewTest, WithNothingStoredBothSectionsShowTheirDefaultAndEveryBuiltInFolderTicked)
{
    sheet();
    view->adjustSize();
    EXPECT_EQ(view->width(), 880);
    EXPECT_EQ(view->findChild<QLabel*>(u"appButtonsBehaviorTitle"_s)->text(), u"App Folder Behavior"_s);
    struct Case {
        Kind kind;
        QString behavior;
        QString description;
    };
    const Case cases[] = {
        { Kind::list, u"Applications List"_s, u"Lists the apps in the ticked folders."_s },
        { Kind::folder, u"Finder Folders"_s, u"Opens the ticked folders in Finder."_s },
    };
    QStringList expected;
    // With the fixture's single system folder this gives two rows: the system folder by its full
    // path, then the user's folder as "~User/Applications".
    for (const auto& folder : behaviors->builtInFolders())
        expected.append(
            (folder == behaviors->userApplicationsFolder() ? u"~User/Applications"_s : folder) + u": on"_s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behavior.toStdString());
        auto& picker = child<QComboBox>(c.kind, u"behaviorPicker"_s);
        EXPECT_EQ(picker.currentText(), c.behavior);
        EXPECT_EQ(picker.width(), 200);
        QStringList offered;
        for (int i = 0; i < picker.count(); ++i)
            offered.append(picker.itemText(i));
        // Both buttons offer the full list of behaviours, in the same order.
        EXPECT_EQ(offered, AppButtonBehavior::behaviors());
        EXPECT_EQ(child<QLabel>(c.kind, u"behaviorDescription"_s).text(), c.description);
        EXPECT_EQ(ticks(c.kind), expected);
        EXPECT_GE(child<QFrame>(c.kind, u"folderBox"_s).height(), 115);
        EXPECT_EQ(child<QPushButton>(c.kind, u"removeFolder"_s).toolTip(),
            u"Removes the ticked folders you added"_s);
    }
    // Showing the sheet wrote nothing.
    EXPECT_FALSE(defaults().contains(u"dezeAppListBehavior"_s));
    EXPECT_FALSE(defaults().contains(u"dezeAppFolderSelectedPaths"_s));
}

TEST_F(AppButtonsBehaviorViewTest, TheSystemLauncherDimsTheFoldersWhichComeBackUnchangedWithAnotherChoice)
{
    sheet();
    // Unticks one folder so that the selection differs from the default. Otherwise a sheet that
    // reset the folders to their defaults would pass unnoticed.
    tick(Kind::folder, system())->click();
    const QStringList ticked = behaviors->selectedPaths(Kind::folder);
    choose(Kind::folder, u"macOS Launcher"_s);
    EXPECT_EQ(behaviors->behavior(Kind::folder), u"macOS Launcher"_s) << "stored at once";
    EXPECT_EQ(child<QLabel>(Kind::folder, u"behaviorDescription"_s).text(),
        u"Opens the macOS app launcher; the folders aren't used."_s);
    EXPECT_FALSE(child<QFrame>(Kind::folder, u"folderBox"_s).isEnabled());
    EXPECT_FALSE(child<QPushButton>(Kind::folder, u"addFolder"_s).isEnabled());
    EXPECT_FALSE(child<QPushButton>(Kind::folder, u"removeFolder"_s).isEnabled());
    // The picker has to stay usable, as it is the way back from the launcher.
    EXPECT_TRUE(child<QComboBox>(Kind::folder, u"behaviorPicker"_s).isEnabled());
    EXPECT_TRUE(child<QFrame>(Kind::list, u"folderBox"_s).isEnabled()) << "the other section is its own";

    choose(Kind::folder, u"Applications List"_s);
    EXPECT_TRUE(child<QFrame>(Kind::folder, u"folderBox"_s).isEnabled());
    // Only the user's folder is ticked, as before the launcher was chosen.
    EXPECT_EQ(behaviors->selectedPaths(Kind::folder), ticked);
    EXPECT_EQ(behaviors->behavior(Kind::list), u"Applications List"_s);
}

TEST_F(AppButtonsBehaviorViewTest, TicksAddedFoldersAndRemovalAreStoredAsTheyHappen)
{
    const QString tools = home.path() + u"/Tools"_s;
    const QString games = home.path() + u"/Games"_s;
    QDir().mkpath(tools);
    QDir().mkpath(games);
    sheet();
    const QString user = behaviors->userApplicationsFolder();

    tick(Kind::list, system())->click();
    EXPECT_EQ(behaviors->selectedPaths(Kind::list), QStringList { user });
    tick(Kind::list, system())->click();
    // The list starts as system, user. Unticking leaves user, and ticking again appends, so the
    // stored order is now user, system.
    EXPECT_EQ(behaviors->selectedPaths(Kind::list), (QStringList { user, system() })) << "ticked again last";

    auto& add = child<QPushButton>(Kind::list, u"addFolder"_s);
    for (const QString& path : { tools, games }) {
        chosen = path;
        add.click();
    }
    EXPECT_EQ(behaviors->customPaths(Kind::list), (QStringList { tools, games }));
    // A null here would crash the checks below, hence the fatal assertion.
    ASSERT_NE(tick(Kind::list, games), nullptr);
    EXPECT_TRUE(tick(Kind::list, games)->isChecked()) << "a new folder starts ticked";
    EXPECT_EQ(tick(Kind::list, games)->text(), games);

    // A folder listed already, or a cancelled dialog, adds nothing.
    const QStringList before = ticks(Kind::list);
    // Three answers in turn: a built-in folder, a folder added before, and a cancelled dialog.
    for (const std::optional<QString>& again :
        { std::optional(system()), std::optional(tools), std::optional<QString>() }) {
        chosen = again;
        add.click();
        EXPECT_EQ(ticks(Kind::list), before);
    }
    EXPECT_EQ(behaviors->customPaths(Kind::folder), QStringList {}) << "the other button's folders";

    // Only the ticked added folders go; the built-in ones stay, ticked or not.
    tick(Kind::list, tools)->click();
    child<QPushButton>(Kind::list, u"removeFolder"_s).click();
    EXPECT_EQ(behaviors->customPaths(Kind::list), QStringList { tools });
    // Removing games also takes it out of the ticked paths, and the order of the others is kept.
    EXPECT_EQ(behaviors->selectedPaths(Kind::list), (QStringList { user, system() }));
    EXPECT_EQ(tick(Kind::list, games), nullptr);
    ASSERT_NE(tick(Kind::list, tools), nullptr);
    EXPECT_FALSE(tick(Kind::list, tools)->isChecked());
}

TEST_F(AppButtonsBehaviorViewTest, TheCloseButtonAndEscapeRunTheClosingAction)
{
    sheet();
    // Found by its type, so no object name is needed.
    auto* close = view->findChild<appearance::TabCloseButton*>();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), u"Close"_s);
    EXPECT_GE(close->sizeHint().width(), 90);
    // The closing action only counts here, so the sheet stays open for the Escape check.
    close->click();
    EXPECT_EQ(closed, 1);
    view->activateWindow();
    // Shortcuts reach only the active window, and activation may arrive later, so the key press
    // has to wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    // A shortcut presses the button the way a click does, a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed == 2; }));

    // Saving does not create folders, so the one for the picture is made first.
    QDir().mkpath(QStringLiteral(DEZE_TEST_ARTIFACTS));
    // Puts the folder section in its dimmed state for the picture, with the list section still
    // enabled beside it.
    choose(Kind::folder, u"macOS Launcher"_s);
    view->adjustSize();
    EXPECT_TRUE(
        view->grab().save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u"/app-buttons-behavior-sheet.png"_s));
}

} // namespace
} // namespace deze::test
