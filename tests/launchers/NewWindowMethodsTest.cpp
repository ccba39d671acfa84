/*
 * Checks the ways of opening a new window that are chosen by name, and the steps that can run
 * before a script: switching workspace, showing the desktop and waiting. The tests call the
 * methods directly, advance the simulated clock to just before and just after each expected
 * moment, and compare the recorded actions, key events and scripts. Most timing checks therefore
 * come in pairs, one showing that nothing has happened yet and one showing that it has.
 */
#include "launchers/NewWindowMechanics.h"
#include "launchers/NewWindowMethods.h"

#include "LaunchersFixture.h"
#include "platform/InputEvents.h"

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using launchers::NewWindowMethods;

// The editor is installed for every test but runs only once a test starts it, so a test decides
// whether a method finds it running.
class NewWindowMethodsTest : public LaunchersFixture {
protected:
    void SetUp() override
    {
        // Written before anything calls model() or launchers(), so the launchers are built with
        // this value already stored.
        defaults().setValue(u"expertHeavyLoadMethodTwo"_s, false);
        // Gives the bundle identifier a path, which the new-instance methods are expected to open.
        sim.desktop.installApplication(u"/apps/editor.desktop"_s,
            sim::SimApplication { .bundleIdentifier = u"org.example.editor"_s, .name = u"Editor"_s,
                .bundlePath = u"/apps/editor.desktop"_s });
    }
    NewWindowMethods& methods() { return launchers().newWindowMethods(); }
    // The keys posted to one process, as "down flags" / "up flags".
    QStringList keysTo(std::int32_t pid) const
    {
        // Keeps only the N key of one process, in posting order, with the flags in hexadecimal. A
        // full key press therefore gives two entries, down and then up.
        QStringList keys;
        for (const auto& posted : sim.desktop.postedEvents())
            if (posted.pid == pid && posted.event.keyCode == platform::keys::N)
                keys.append(u"%1 %2"_s.arg(posted.event.type == platform::SyntheticEvent::Type::KeyDown ? u"down"_s : u"up"_s)
                                .arg(posted.event.flags, 0, 16));
        return keys;
    }
    bool did(const QString& prefix) const
    {
        return std::ranges::any_of(sim.desktop.actions(), [&](const QString& a) { return a.startsWith(prefix); });
    }
    std::int32_t runEditor() { return sim.desktop.addApplication(u"org.example.editor"_s, u"Editor"_s).pid; }
    // The full-screen workspace is in the list in every case, the desktop only with withDesktop.
    // Passing true and then false would leave no workspace marked as current.
    void setWorkspaces(bool currentIsDesktop, bool withDesktop)
    {
        model().set(setting::workspaceTaskbarBehavior, u"desktop"_s);
        WorkspaceList list;
        list.append(ManagedWorkspaceTask { .id = u"full"_s, .spaceID = 7, .name = u"Film"_s,
            .isDesktopSpace = false, .isCurrent = !currentIsDesktop });
        if (withDesktop)
            list.append(ManagedWorkspaceTask { .id = u"desk"_s, .spaceID = 1, .name = u"Desktop"_s,
                .isDesktopSpace = true, .isCurrent = currentIsDesktop });
        model().set(state::managedWorkspaceTasks, list);
    }
};

// Each name reaches its own mechanism; a name outside the vocabulary types Command-N.
TEST_F(NewWindowMethodsTest, EachMethodNameRunsItsMechanismAndAnUnknownNameTypesCommandN)
{
    const auto pid = runEditor();
    struct Case {
        QString method;
        QString action; // a desktop action it asks for
        QStringList keys; // what reaches the editor
    };
    // Written in base 16 without a prefix, to match the strings that keysTo() builds.
    const QString commandN = u"%1"_s.arg(platform::keys::CommandFlag, 0, 16);
    const QString optionCommandN = u"%1"_s.arg(platform::keys::CommandFlag | platform::keys::OptionFlag, 0, 16);
    const Case cases[] = {
        { u"Targeted Command-N"_s, u"activate %1 all-windows"_s.arg(pid),
            { u"down "_s + commandN, u"up "_s + commandN } },
        { u"Targeted Option-Command-N"_s, u"activate %1"_s.arg(pid),
            { u"down "_s + optionCommandN, u"up "_s + optionCommandN } },
        { u"Something Else"_s, u"activate %1"_s.arg(pid), { u"down "_s + commandN, u"up "_s + commandN } },
        { u"New Application Instance"_s, u"open-application /apps/editor.desktop new-instance"_s, {} },
        { u"New Chrome Instance"_s, u"open-application /apps/editor.desktop new-instance"_s, {} },
        { u"Finder Home Folder URL"_s, u"open-url file://"_s, {} },
    };
    for (const auto& c : cases) {
        // Both records are emptied for each case, since several cases expect the same activation
        // and the same keys.
        sim.desktop.takeActions();
        sim.desktop.takePostedEvents();
        methods().runNewWindowMethod(c.method, u"org.example.editor"_s, u"make new window"_s, {});
        // Stops short of the 0.18 s at which the key is due.
        advance(0.1);
        // The key only once the application is active: 0.18 s after the activation.
        if (!c.keys.isEmpty()) {
            EXPECT_TRUE(keysTo(pid).isEmpty()) << c.method.toStdString();
        }
        advance(1);
        EXPECT_TRUE(did(c.action)) << c.method.toStdString() << " " << sim.desktop.actions().join(u"; "_s).toStdString();
        // For the methods without keys this compares with an empty list, so it also proves that no
        // Command-N was typed besides the expected action.
        EXPECT_EQ(keysTo(pid), c.keys) << c.method.toStdString();
    }
    sim.desktop.takeActions();
    methods().runNewWindowMethod(u"AppleScript"_s, u"org.example.editor"_s, u"make new window"_s, {});
    // Reading the last script below needs a list that is not empty.
    ASSERT_FALSE(sim.scripting.scripts().isEmpty());
    // The script text is wrapped in a tell block that names the application by its identifier, and
    // is indented by four spaces.
    EXPECT_EQ(sim.scripting.scripts().back().text,
        u"tell application id \"org.example.editor\"\n    make new window\nend tell"_s);
}

// A shortcut for an application that is only starting looks for it twelve more times, 0.1 s apart.
TEST_F(NewWindowMethodsTest, TheShortcutWaitsTwelveLooksForTheApplicationThenGivesUp)
{
    methods().postNewWindowShortcut(u"org.example.editor"_s, platform::keys::CommandFlag, 0);
    // The looks come at 0 s, 0.1 s and so on up to 1.2 s. Starting the editor at 1.15 s leaves
    // just the last one to find it.
    advance(1.15);
    const auto late = runEditor();
    advance(2);
    // One key down and one key up: a single press, not one for each look.
    EXPECT_EQ(keysTo(late).size(), 2);

    sim.desktop.takePostedEvents();
    // A different identifier, because the editor from the first half is still running and would be
    // found at once.
    methods().postNewWindowShortcut(u"org.example.other"_s, platform::keys::CommandFlag, 0);
    // The last look was at 1.2 s, so this application starts 0.05 s too late.
    advance(1.25);
    const auto tooLate = sim.desktop.addApplication(u"org.example.other"_s, u"Other"_s).pid;
    advance(2);
    EXPECT_TRUE(keysTo(tooLate).isEmpty());
}

TEST_F(NewWindowMethodsTest, TheSubMethodTimeline)
{
    int runs = 0;
    // One counter serves all three parts, so the expected value climbs from 1 to 3 and a stray
    // second run in an early part would show up later.
    auto action = [&] { ++runs; };
    model().set(setting::quicklyLaunchAppleScriptWaitMS, 0);

    // "None" with no wait still runs on a later turn, not inside the click.
    model().set(setting::quicklyLaunchAppleScriptProcess, u"None"_s);
    model().set(setting::quicklyLaunchOnlyUseSubMethodWhenWSOpen, false);
    methods().runWithAppleScriptSubMethod(u"org.example.editor"_s, action);
    EXPECT_EQ(runs, 0);
    // Runs what is already due without moving the clock.
    advance(0);
    EXPECT_EQ(runs, 1);

    // "Desktop WS" away from the desktop with no desktop workspace: no switch, the wait still.
    model().set(setting::quicklyLaunchAppleScriptWaitMS, 500);
    model().set(setting::quicklyLaunchAppleScriptProcess, u"Desktop WS"_s);
    // Only the full-screen workspace exists and it is current, so there is no desktop to switch
    // to.
    setWorkspaces(false, false);
    methods().runWithAppleScriptSubMethod(u"org.example.editor"_s, action);
    // Checks at 0.45 s and then at 0.55 s, on either side of the 500 ms wait.
    advance(0.45);
    EXPECT_EQ(runs, 1);
    advance(0.1);
    EXPECT_EQ(runs, 2);

    // "Show Desktop" away from the desktop: switch, 0.35 s, Show Desktop, then the wait.
    model().set(setting::quicklyLaunchAppleScriptProcess, u"Show Desktop"_s);
    setWorkspaces(false, true);
    // Emptied so that any event seen from here on belongs to this part.
    sim.desktop.takePostedEvents();
    methods().runWithAppleScriptSubMethod(u"org.example.editor"_s, action);
    // Show Desktop is due at 0.35 s and the action 0.5 s after it, at 0.85 s. The checks fall at
    // 0.3 s, 0.4 s, 0.8 s and 0.95 s.
    advance(0.3);
    // The workspace switch itself posts no key events, which is why an empty list can stand for
    // Show Desktop not yet pressed.
    EXPECT_TRUE(sim.desktop.postedEvents().empty());
    advance(0.1);
    EXPECT_FALSE(sim.desktop.postedEvents().empty()) << "Show Desktop pressed";
    advance(0.4);
    EXPECT_EQ(runs, 2);
    advance(0.15);
    EXPECT_EQ(runs, 3);
}

TEST_F(NewWindowMethodsTest, OnTheDesktopTheScriptRunsAtOnceAndRaisesOnlyWithASubMethod)
{
    model().set(state::accessibilityTrusted, true);
    const auto pid = runEditor();
    // The raise needs a window to act on.
    sim.desktop.addWindow(pid, u"Notes"_s);
    setWorkspaces(true, true);
    for (const QString& process : { u"Show Desktop"_s, u"None"_s }) {
        model().set(setting::quicklyLaunchAppleScriptProcess, process);
        // Without this the raise recorded for "Show Desktop" would still be there when "None" is
        // checked.
        sim.desktop.takeActions();
        int runs = 0;
        methods().runWithAppleScriptSubMethod(u"org.example.editor"_s, [&] { ++runs; });
        // There is no advance() before this check, so the action must have run inside the call
        // itself.
        EXPECT_EQ(runs, 1) << process.toStdString();
        // Expects a raise for "Show Desktop" and none for "None".
        EXPECT_EQ(did(u"AXRaise"_s), process != u"None") << process.toStdString();
    }
}

TEST_F(NewWindowMethodsTest, TheMenuMethodPressesTheNewWindowItemOrFallsBack)
{
    model().set(state::accessibilityTrusted, true);
    sim::SimApplication app { .bundleIdentifier = u"org.example.editor"_s, .name = u"Editor"_s };
    // The wanted item is in lower case and has no key, so only a title match that ignores case can
    // find it.
    app.menuBar = { { u"File"_s, {}, { { u"Open"_s, u"o"_s, {} }, { u"new window"_s, {}, {} } } } };
    const auto pid = sim.desktop.addApplication(app).pid;
    methods().runAccessibilityMenuMethod(u"org.example.editor"_s, { u"New Window"_s });
    advance(1);
    EXPECT_TRUE(did(u"AXPress"_s)) << sim.desktop.actions().join(u"; "_s).toStdString();
    // The item was found, so the Command-N fallback must stay unused.
    EXPECT_TRUE(keysTo(pid).isEmpty());

    // Without trust: an empty tell block and nothing else.
    model().set(state::accessibilityTrusted, false);
    // Removes the press from the first half, which the check below would otherwise find.
    sim.desktop.takeActions();
    methods().runAccessibilityMenuMethod(u"org.example.editor"_s, { u"New Window"_s });
    advance(1);
    EXPECT_FALSE(did(u"AXPress"_s));
    // The script body is empty, so the middle line holds nothing but the four spaces of
    // indentation.
    EXPECT_EQ(sim.scripting.scripts().back().text, u"tell application id \"org.example.editor\"\n    \nend tell"_s);
}

} // namespace
} // namespace deze::test
