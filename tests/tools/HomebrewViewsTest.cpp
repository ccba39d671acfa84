/*
 * Drives the Homebrew view and the command editor as shown widgets over the fixture's model and
 * store. Package lists are filled by running scripted listings through the console, and clicks are
 * checked by what they leave staged there or saved in the store. The view tests cover which
 * controls are enabled with and without brew, a selection or a running command. The editor tests
 * replace the owner's actions with counters.
 */
#include "HomebrewFixture.h"

#include "support/CountedRequests.h"
#include "tools/homebrew/views/DezeBrewCommandEditor.h"
#include "tools/homebrew/views/DezeHomebrewView.h"
#include "tools/homebrew/views/HomebrewStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace deze;
using namespace deze::test;
using namespace Qt::Literals::StringLiterals;

namespace {

using tools::DezeBrewCommandEditor;
using tools::DezeHomebrewView;

// Handles waiting events first, so that the picture shows the finished layout and not the state
// before the last change.
void shoot(QWidget& widget, const QString& name)
{
    QApplication::processEvents();
    QDir().mkpath(QStringLiteral(DEZE_ARTIFACTS));
    widget.grab().save(QStringLiteral(DEZE_ARTIFACTS) + u"/homebrew-"_s + name + u".png"_s);
}

// Searches the whole tree below the widget by object name. A missing child is recorded under its
// name, but the null pointer still goes back to the caller. Renaming an object in the views
// therefore breaks these tests.
template<typename T> T* child(const QWidget& in, const QString& name)
{
    auto* found = in.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

class HomebrewViews : public HomebrewFixture {
protected:
    // Declared before the window, so it is destroyed after it: the view inside the window was
    // given a reference to it.
    CountedRequests requests;
    QWidget window;
    DezeHomebrewView* view = nullptr;

    // Called by each test and not from SetUp, so that a test can first decide whether brew is
    // installed. Call it once per test, because a widget accepts only one layout. The window owns
    // the view.
    void showView()
    {
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        view = new DezeHomebrewView(
            { .homebrew = homebrew(), .brewCommands = store(), .requests = requests }, &window);
        column->addWidget(view);
        window.resize(960, 900);
        window.show();
        QApplication::processEvents();
    }
    QPushButton* button(const QString& name) const { return child<QPushButton>(*view, name); }
    bool enabled(const QString& name) const { return button(name)->isEnabled(); }
    // Runs a staged listing whose output the fake shell prints.
    void runListing(const tools::DezeConsoleCommand& command, QByteArray output)
    {
        sim::ScriptedProcesses::StreamScript s;
        s.chunks.push_back({ platform::seconds(0.1), std::move(output) });
        s.endsAfter = platform::seconds(0.1);
        sim.processes.onStream(u"/bin/zsh"_s, s);
        homebrew().console().setPending(command);
        homebrew().console().runPending(false);
        // The chunk and the end are due within the first fraction of this second, so the lists are
        // filled when the function returns.
        advance(1);
    }
    // Compares the ids stored in the items, such as "formula:wget", and not the text shown. An id
    // that is not in the list leaves the selection as it was.
    void select(const QString& list, const QString& id)
    {
        auto* widget = child<QListWidget>(*view, list);
        for (int i = 0; i < widget->count(); ++i)
            if (widget->item(i)->data(Qt::UserRole).toString() == id)
                widget->setCurrentRow(i);
    }
    // The marker text keeps "nothing staged" apart from a staged command with an empty script.
    QString pendingScript() const
    {
        const auto& pending = homebrew_().console().pending();
        return pending ? pending->script : u"<none>"_s;
    }
    // homebrew() may create the model on its first call and so is not const, which the const
    // helper above would need. The name hides the fixture's private pointer, which this class
    // cannot reach.
    tools::DezeHomebrew& homebrew_() const { return const_cast<HomebrewViews*>(this)->homebrew(); }
};

TEST_F(HomebrewViews, WithoutBrewOnlyTheInstallersAndTheSelectionsGovern)
{
    showView();
    auto* status = child<tools::SymbolLabel>(*view, u"homebrewStatus"_s);
    EXPECT_EQ(status->text(), u"Homebrew: Not Installed"_s);
    EXPECT_EQ(status->glyph(), u"xmark.circle"_s);
    EXPECT_EQ(child<tools::SymbolLabel>(*view, u"commandLineToolsStatus"_s)->text(),
        u"Command Line Tools: Not Installed"_s);
    // Without brew, what can be installed is on offer, and nothing that needs brew or removes
    // something absent.
    EXPECT_TRUE(enabled(u"command:Install Homebrew"_s));
    EXPECT_TRUE(enabled(u"command:Install Command Line Tools"_s));
    EXPECT_FALSE(enabled(u"command:Remove Command Line Tools"_s));
    for (const QString& name :
        { u"command:Uninstall Homebrew"_s, u"command:List Installed"_s, u"search"_s, u"command:Version"_s,
            u"command:Doctor"_s, u"command:Turn Off Analytics"_s, u"installed:Info"_s })
        EXPECT_FALSE(enabled(name)) << name.toStdString();
    // A list made while brew was there still offers its actions, with the bare word.
    runListing(homebrew().catalogue().listInstalledCommand(), "==> Formulae\nwget\n");
    // The package buttons depend on the selection and not on brew: Info was disabled a moment ago
    // and is enabled once a package is chosen.
    select(u"installedPackages"_s, u"formula:wget"_s);
    EXPECT_TRUE(enabled(u"installed:Info"_s));
    button(u"installed:Info"_s)->click();
    EXPECT_EQ(pendingScript(), u"brew info 'wget'"_s);
    EXPECT_TRUE(
        child<QListWidget>(*view, u"searchResults"_s)->findChild<QLabel*>(u"emptyHint"_s)->isVisible());
    shoot(window, u"without-brew"_s);

    // The status follows the disk at the next refresh.
    installBrew();
    home.writeFile(u"CommandLineTools/usr/bin/git"_s, "");
    // The view does not watch the disk. Until this click it would go on showing what it found
    // before the two files were written.
    button(u"refresh"_s)->click();
    EXPECT_EQ(status->text(), u"Homebrew: "_s + brewPlace());
    EXPECT_EQ(status->glyph(), u"checkmark.circle.fill"_s);
    EXPECT_FALSE(enabled(u"command:Install Homebrew"_s));
    EXPECT_TRUE(enabled(u"command:Uninstall Homebrew"_s));
    EXPECT_FALSE(enabled(u"command:Install Command Line Tools"_s));
    EXPECT_TRUE(enabled(u"command:Remove Command Line Tools"_s));
    // The tooltip is the command's note if it has one, as here, and otherwise the script itself,
    // as with Version below.
    EXPECT_EQ(button(u"command:Doctor"_s)->toolTip(), u"Checks for problems; changes nothing."_s);
    EXPECT_EQ(button(u"command:Version"_s)->toolTip(), brewPlace() + u" --version"_s);
}

TEST_F(HomebrewViews, WhileACommandRunsOnlyRefreshAndTheEditorStayEnabled)
{
    installBrew();
    showView();
    // The error line stands where casks would be and has to be skipped, which is how the listing
    // looks on a system without cask support.
    runListing(homebrew().catalogue().listInstalledCommand(),
        "==> Formulae\nwget\njq\n==> Casks\nError: --cask is not supported on Linux\n");
    // With a package selected and a query typed, these buttons would be enabled if nothing ran, so
    // being disabled later can only come from the running command.
    select(u"installedPackages"_s, u"formula:wget"_s);
    child<QLineEdit>(*view, u"query"_s)->setText(u"wget"_s);
    EXPECT_TRUE(enabled(u"search"_s));
    shoot(window, u"filled"_s);

    sim::ScriptedProcesses::StreamScript slow;
    slow.chunks.push_back({ platform::seconds(0.1), "==> Updating Homebrew...\n" });
    // Long enough for the process to be still running after the one second below.
    slow.endsAfter = platform::seconds(60);
    sim.processes.onStream(u"/bin/zsh"_s, slow);
    homebrew().console().setPending(homebrew().catalogue().updateCommand());
    homebrew().console().runPending(false);
    advance(1);
    // The checks that follow mean nothing if the command has already ended, so the test stops here
    // in that case.
    ASSERT_TRUE(homebrew().console().isRunning());
    for (const QString& name : { u"command:Update Homebrew"_s, u"command:List Installed"_s, u"search"_s,
             u"installed:Uninstall"_s, u"installed:Info"_s, u"command:Install Command Line Tools"_s })
        EXPECT_FALSE(enabled(name)) << name.toStdString();
    EXPECT_FALSE(child<QToolButton>(*view, u"commandMenu"_s)->isEnabled());
    EXPECT_TRUE(enabled(u"refresh"_s));
    EXPECT_TRUE(enabled(u"terminalCommandEditor"_s));
    // Return in the query field is a second way to start a search and has to be blocked along with
    // the button.
    QTest::keyClick(child<QLineEdit>(*view, u"query"_s), Qt::Key_Return);
    EXPECT_FALSE(homebrew().console().pending());
    shoot(window, u"running"_s);

    // The editor's List Installed stages even now, and closes the sheet.
    button(u"terminalCommandEditor"_s)->click();
    ASSERT_NE(view->commandEditor(), nullptr);
    // Staging does not start anything, so it is allowed during a run. The editor has to be gone as
    // soon as the click returns, because no events are processed before the next check.
    child<QPushButton>(*view->commandEditor(), u"editorListInstalled"_s)->click();
    EXPECT_EQ(view->commandEditor(), nullptr);
    EXPECT_EQ(homebrew().console().pending(), homebrew().catalogue().listInstalledCommand());
}

TEST_F(HomebrewViews, TheSearchUsesTheTrimmedQuery)
{
    installBrew();
    showView();
    auto* query = child<QLineEdit>(*view, u"query"_s);
    struct Case {
        QString typed;
        bool searchEnabled;
        QString staged; // none: nothing
    };
    const Case cases[] = {
        { u"   "_s, false, {} },
        { u" \t"_s, false, {} },
        { u"  wget  "_s, true, u"Search wget"_s },
        { u"\nwget"_s, true, u"Search wget"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Removes what the case before staged, which would otherwise pass for the result of this
        // one.
        homebrew().console().cancelPending();
        query->setText(c.typed);
        EXPECT_EQ(enabled(u"search"_s), c.searchEnabled);
        // Called directly and not through the button, which is disabled for blank queries. The
        // method therefore has to refuse blank text by itself.
        view->stageSearch();
        const auto& pending = homebrew().console().pending();
        EXPECT_EQ(pending ? pending->title : QString(), c.staged);
        if (pending) {
            // The script has to equal that of the bare name, so the blanks around the query may
            // not end up inside the quotes.
            EXPECT_EQ(pending->script, homebrew().catalogue().searchCommand(u"wget"_s).script);
        }
    }
}

TEST_F(HomebrewViews, TheCommandMenuOffersThePackagesCommandsAndTheEditor)
{
    installBrew();
    showView();
    runListing(homebrew().catalogue().listInstalledCommand(), "==> Formulae\nwget\n");
    // With no package selected, the menu holds only a separator, shown as "-", and the entry that
    // opens the editor.
    EXPECT_EQ(view->commandMenuTitles(), (QStringList { u"-"_s, u"Edit Commands\u2026"_s }));
    view->openCommandEditor(u"*"_s);
    EXPECT_EQ(view->commandEditor()->target(), u"*"_s);

    select(u"installedPackages"_s, u"formula:wget"_s);
    EXPECT_EQ(view->commandMenuTitles(),
        (QStringList { u"No commands for wget"_s, u"-"_s, u"Edit Commands\u2026"_s }));
    // The key "*" holds the commands for all packages. They come after the package's own in the
    // menu, so Deps stands before Home although it was stored later.
    store().setCommands(u"*"_s, { { QUuid::createUuid(), u"Home"_s, u"brew home {package}"_s, false } });
    store().setCommands(u"wget"_s, { { QUuid::createUuid(), u"Deps"_s, u"brew deps {package}"_s, false } });
    EXPECT_EQ(
        view->commandMenuTitles(), (QStringList { u"Deps"_s, u"Home"_s, u"-"_s, u"Edit Commands\u2026"_s }));

    auto* menu = child<QToolButton>(*view, u"commandMenu"_s)->menu();
    // Emitted by hand so that the menu gets its chance to update its entries without opening a
    // popup, which would wait for input.
    emit menu->aboutToShow();
    const auto actions = menu->actions();
    // The test picks entries by position, so it has to stop if there are not four: Deps, Home, the
    // separator and the editor.
    ASSERT_EQ(actions.size(), 4);
    // Home comes from the "*" list, yet {package} is filled with the selected package, in quotes.
    actions[1]->trigger();
    EXPECT_EQ(pendingScript(), u"brew home 'wget'"_s);
    // Opened from the menu, the editor goes to the selected package, although it was opened for
    // "*" before.
    actions[3]->trigger();
    ASSERT_NE(view->commandEditor(), nullptr);
    EXPECT_EQ(view->commandEditor()->target(), u"wget"_s);
}

// The editor gets its two actions as callbacks that only count, so the tests see what it asks of
// its owner without a view around it. The callbacks point into the fixture; the editor is the last
// member and therefore goes first.
class CommandEditor : public HomebrewFixture {
protected:
    int listed = 0;
    int closed = 0;
    std::unique_ptr<DezeBrewCommandEditor> editor;

    void open(QStringList packages, QString target = u"*"_s)
    {
        editor = std::make_unique<DezeBrewCommandEditor>(store(), std::move(packages), std::move(target),
            DezeBrewCommandEditor::Actions {
                .listInstalled = [this] { ++listed; }, .close = [this] { ++closed; } });
        editor->show();
        QApplication::processEvents();
    }
    QListWidget* packages() const { return child<QListWidget>(*editor, u"editorPackages"_s); }
    // Tells three states apart: no row for the key, a row without a count, for which the text is
    // empty, and the number shown. The lookups here do not use child(), because a missing widget
    // is a valid answer and not a failure.
    QString countOf(const QString& key) const
    {
        auto* row = editor->findChild<QWidget*>(u"package:"_s + key);
        if (!row)
            return u"<no row>"_s;
        auto* count = row->findChild<QLabel*>(u"packageCount"_s);
        return count ? count->text() : QString();
    }
    // Changes the current row like a click in the list would, so the editor reacts through its own
    // signals. An unknown key changes nothing.
    void choose(const QString& key)
    {
        for (int i = 0; i < packages()->count(); ++i)
            if (packages()->item(i)->data(Qt::UserRole).toString() == key)
                packages()->setCurrentRow(i);
    }
};

TEST_F(CommandEditor, AnEmptyStoreListsOnlyAllPackagesWithTheHint)
{
    open({});
    EXPECT_EQ(editor->packageList(), QStringList { u"*"_s });
    EXPECT_TRUE(child<QWidget>(*editor, u"editorNoPackagesHint"_s)->isVisible());
    EXPECT_TRUE(child<QLabel>(*editor, u"editorNoCommands"_s)->isVisible());
    EXPECT_EQ(editor->size(), QSize(820, 600));
    child<QPushButton>(*editor, u"editorListInstalled"_s)->click();
    editor->activateWindow();
    // A shortcut only works in the active window, and activation can take a moment, so the key is
    // not sent before it has happened.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    QTest::keyClick(editor.get(), Qt::Key_Escape);
    // The close button's shortcut clicks it a moment later.
    EXPECT_TRUE(QTest::qWaitFor([this] { return closed > 0; }, 2000));
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(CommandEditor, ThePackageListJoinsInstalledAndCommandedNamesWithoutRegardToCase)
{
    store().setCommands(u"cask"_s, { { QUuid::createUuid(), u"x"_s, u"y"_s, false } });
    store().setCommands(u"gone"_s,
        { { QUuid::createUuid(), u"a"_s, u"b"_s, false }, { QUuid::createUuid(), u"c"_s, u"d"_s, false } });
    store().setCommands(u"*"_s, { { QUuid::createUuid(), u"all"_s, u"z"_s, false } });
    // "cask" is both installed and in the store but gets one row, and "gone" has a row only
    // because it has commands. Case is ignored for the order, not for identity: "Bar" and "bar"
    // both stay, between "apple" and "cask". "*" comes first.
    open({ u"Bar"_s, u"apple"_s, u"cask"_s, u"bar"_s });
    EXPECT_EQ(editor->packageList(),
        (QStringList { u"*"_s, u"apple"_s, u"Bar"_s, u"bar"_s, u"cask"_s, u"gone"_s }));
    // With packages in the list, the hint does not exist at all; it is not merely hidden.
    EXPECT_FALSE(editor->findChild<QWidget*>(u"editorNoPackagesHint"_s));
    EXPECT_EQ(countOf(u"cask"_s), u"1"_s);
    EXPECT_EQ(countOf(u"gone"_s), u"2"_s);
    EXPECT_EQ(countOf(u"apple"_s), QString()) << "the All Packages commands do not count for a package";
    EXPECT_EQ(countOf(u"*"_s), u"1"_s);
}

TEST_F(CommandEditor, AddingEditingAndRemovingSaveAtOnce)
{
    open({ u"wget"_s });
    // For all packages the new script keeps the {package} placeholder. The one added for wget
    // further down names the package directly.
    editor->addCommand();
    auto all = store().list(u"*"_s);
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].title, u"New Command"_s);
    EXPECT_EQ(all[0].script, u"brew info {package}"_s);
    EXPECT_EQ(editor->addedNote(), u"Added a command to All Packages: give it a name and its command."_s);

    // Changing the package also clears the note about the command just added, which belonged to
    // the list shown before.
    choose(u"wget"_s);
    EXPECT_EQ(editor->target(), u"wget"_s);
    EXPECT_TRUE(editor->addedNote().isEmpty());
    child<QPushButton>(*editor, u"editorAddCommand"_s)->click();
    ASSERT_EQ(store().list(u"wget"_s).size(), 1);
    EXPECT_EQ(store().list(u"wget"_s)[0].script, u"brew info wget"_s);
    EXPECT_EQ(editor->addedNote(), u"Added a command to wget: give it a name and its command."_s);
    // The rows of the package list are only looked at after waiting events, which may still have
    // to bring the count up to date.
    QApplication::processEvents();
    EXPECT_EQ(countOf(u"wget"_s), u"1"_s);

    // A keystroke saves, and the field typed in stays.
    auto* title = child<QLineEdit>(*editor, u"cardTitle"_s);
    title->setFocus();
    QTest::keyClicks(title, u"S"_s);
    EXPECT_EQ(store().list(u"wget"_s)[0].title, u"New CommandS"_s);
    // The very same field has to survive the save. If the cards were rebuilt at every keystroke,
    // focus and cursor would be lost while typing.
    EXPECT_EQ(editor->findChild<QLineEdit*>(u"cardTitle"_s), title);
    // Reads the stored bytes and not the store's memory, to prove that the keystroke was written
    // at once. If nothing was stored, the empty array fails the next check.
    const QByteArray saved
        = defaults().dataValue(tools::DezeBrewCommandStore::defaultsKey).value_or(QByteArray());
    EXPECT_TRUE(saved.contains("New CommandS"));
    auto* script = child<QPlainTextEdit>(*editor, u"cardScript"_s);
    QTest::keyClick(script, Qt::Key_X);
    // Only the presence of the letter counts, since the cursor may stand anywhere in the script.
    // "brew info wget" has no x of its own.
    EXPECT_TRUE(store().list(u"wget"_s)[0].script.contains(u'x'));
    child<QCheckBox>(*editor, u"cardAdmin"_s)->click();
    EXPECT_TRUE(store().list(u"wget"_s)[0].admin);
    shoot(*editor, u"editor"_s);

    // An empty selection keeps the package shown.
    packages()->setCurrentItem(nullptr);
    // The list reports a change with no current item here, and the editor must not take that for a
    // new target.
    EXPECT_EQ(editor->target(), u"wget"_s);

    child<QPushButton>(*editor, u"cardRemove"_s)->click();
    QApplication::processEvents();
    EXPECT_TRUE(store().list(u"wget"_s).isEmpty());
    // A package without commands shows no count at all, not a zero, but its row stays because wget
    // is installed.
    EXPECT_EQ(countOf(u"wget"_s), QString());
    EXPECT_TRUE(child<QLabel>(*editor, u"editorNoCommands"_s));
    // Removing the last command takes the package's key out of the saved object; no empty list
    // stays behind.
    EXPECT_FALSE(QJsonDocument::fromJson(
        defaults().dataValue(tools::DezeBrewCommandStore::defaultsKey).value_or(QByteArray()))
                     .object()
                     .contains(u"wget"_s));
}

} // namespace
