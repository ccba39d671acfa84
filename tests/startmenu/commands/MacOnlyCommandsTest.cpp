/*
 * Checks how commands that need macOS are told apart, what the runner does with them, and which
 * default commands a desktop without macOS's programs gets. The classification tests call
 * `macOnlyNeed` on plain values. The runner tests then send commands through `CustomCommandRunner`
 * with `macPrograms` off and on, and read the simulated processes, desktop and alerts. The last
 * tests load the saved commands with the feature marked missing, once from nothing and once from a
 * stored list.
 */
#include "startmenu/commands/MacOnlyCommands.h"
#include "startmenu/commands/CommandAdministrator.h"
#include "startmenu/commands/CommandReports.h"
#include "startmenu/commands/CustomActionTypes.h"
#include "startmenu/commands/CustomCommandKeys.h"
#include "startmenu/commands/CustomCommandRunner.h"
#include "startmenu/commands/CustomKeyPresses.h"
#include "startmenu/commands/CustomSystemActions.h"
#include "startmenu/commands/SavedCommandStore.h"
#include "tracking/actions/ApplicationOpening.h"

#include "support/CountedRequests.h"
#include "support/ScriptedAlerts.h"
#include "support/SimModelFixture.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using namespace startmenu;

StartMenuSavedCommand command(const QString& type, const QString& value)
{
    return { .id = QUuid::createUuid(), .name = u"c"_s, .type = type, .value = value };
}

// Must match a title that `customActionTypeFromTitle` knows; the classification loop asserts this.
const QString terminal = u"Terminal Command / Shell Script"_s;

// What a command needs of macOS: the program its shell text runs, past the words that only lead
// in to it and in any piece of a pipeline or list; System Settings' own addresses; the Shortcuts
// tool. What Linux has too ("open" without -a, "killall" of another program) is nothing.
TEST(MacOnlyCommands, EachCommandIsClassifiedByWhatItRuns)
{
    // The first need found is the one reported: the first row has both `defaults` and `killall
    // Finder` and gives `defaults`. Options are skipped, so `killall -9 Dock` gives `killall
    // Dock`, and a path is cut to its program name. `open -b` is reported as `open -a`. A word
    // that is only an argument, as in `echo defaults`, gives nothing, and in a sequence the
    // `command:` step is read as shell text.
    const struct {
        QString type;
        QString value;
        std::optional<QString> need;
    } cases[] = {
        { terminal, u"defaults write com.apple.finder AppleShowAllFiles -bool true\nkillall Finder"_s,
            u"defaults"_s },
        { terminal, u"echo hi; killall Finder"_s, u"killall Finder"_s },
        { terminal, u"killall -9 Dock"_s, u"killall Dock"_s },
        { terminal, u"ls | xargs echo && sudo -E osascript -e 'beep'"_s, u"osascript"_s },
        { terminal, u"/usr/bin/xcode-select --install"_s, u"xcode-select"_s },
        { terminal, u"LANG=C chflags nohidden ~/Library"_s, u"chflags"_s },
        { terminal, u"env tccutil reset All"_s, u"tccutil"_s },
        { terminal, u"open -a Terminal"_s, u"open -a"_s },
        { terminal, u"exec open -b com.apple.Safari"_s, u"open -a"_s },
        { terminal, u"open notes.txt"_s, std::nullopt },
        { terminal, u"killall xterm"_s, std::nullopt },
        { terminal, u"gsettings set org.gtk.Settings.FileChooser show-hidden true"_s, std::nullopt },
        { terminal, u"echo defaults"_s, std::nullopt },
        { u"Custom URL Scheme"_s, u"x-apple.systempreferences:com.apple.Mouse-Settings.extension"_s,
            u"x-apple.systempreferences"_s },
        { u"Custom URL Scheme"_s, u"https://example.com"_s, std::nullopt },
        { u"Shortcuts.app Shortcut"_s, u"Morning"_s, u"shortcuts"_s },
        { u"Multiple Actions / Sequence"_s, u"website: example.com\ncommand: defaults read"_s, u"defaults"_s },
        { u"Multiple Actions / Sequence"_s, u"url: https://example.com\nsearch: x"_s, std::nullopt },
        { u"Website"_s, u"defaults"_s, std::nullopt },
        { submenuType, QString(), std::nullopt },
    };
    for (const auto& c : cases) {
        // Guards the table itself: a mistyped title could give no need and let a row that expects
        // none pass for the wrong reason. The submenu type is let through by name.
        ASSERT_TRUE(c.type == submenuType || customActionTypeFromTitle(c.type)) << c.type.toStdString();
        EXPECT_EQ(macOnlyNeed(command(c.type, c.value)), c.need)
            << c.type.toStdString() << ": " << c.value.toStdString();
    }
}

// Without macOS's programs such a command never runs; every other one runs as before.
class MacOnlyRunning : public SimModelFixture {
protected:
    // Members are built in the order they stand, and each is handed earlier ones: `reports` takes
    // the alerts and requests, `keys` takes `reports`, and `system` takes `keys` and `opening`.
    // Moving one above what it is given would pass on an object not yet built.
    ScriptedAlerts alerts;
    CountedRequests requests;
    tracking::ApplicationOpening opening { model(), platform() };
    CommandReports reports { alerts, requests };
    CommandAdministrator admin { defaults(), sim.processes, home.path() };
    CustomKeyPresses keys { sim.platform().inputEvents, defaults(), reports };
    CustomSystemActions system { { keys, sim.sessionActions, sim.scripting, sim.platform().workspace, opening,
        [] {} } };

    // Only `macPrograms` differs between runners. They share the simulated processes, so what one
    // runner starts is still counted after the next one runs.
    std::unique_ptr<CustomCommandRunner> runner(bool macPrograms)
    {
        return std::make_unique<CustomCommandRunner>(
            CustomCommandRunner::Services { .workspace = sim.platform().workspace,
                .processes = sim.processes,
                .scripting = sim.scripting,
                .opening = opening,
                .keys = keys,
                .systemActions = system,
                .administrator = admin,
                .reports = reports,
                .loginShell = u"/bin/sh"_s,
                .macPrograms = macPrograms });
    }
};

TEST_F(MacOnlyRunning, AMacOnlyCommandNeverRunsWithoutMacOSsProgramsAndOthersDo)
{
    const auto mac = command(terminal, u"defaults write x y -bool true\nkillall Finder"_s);
    const auto linux = command(terminal, u"gsettings set a b true"_s);
    const auto settings = command(u"Custom URL Scheme"_s, u"x-apple.systempreferences:x"_s);

    // The two macOS commands stand before the Linux one, so the single process started also shows
    // that a skipped command does not end the run for those after it.
    runner(false)->runStartMenuSavedCommands({ mac, settings, linux });
    ASSERT_EQ(sim.processes.detached().size(), 1u);
    // The command's whole text is the last argument of the started process, so it can be compared
    // with the value as stored.
    EXPECT_EQ(sim.processes.detached()[0].arguments.last(), linux.value);
    EXPECT_TRUE(sim.desktop.takeActions().isEmpty()) << "no address opened";
    EXPECT_EQ(requests.commandsTabShown, 0);
    EXPECT_TRUE(alerts.shown.empty()) << "shown disabled where it is listed; no alert at a run";

    // Where macOS's programs are, the Part's commands run as they are.
    runner(true)->runStartMenuSavedCommand(mac);
    // The count goes on from the first run: entry 0 is still the `gsettings` command and entry 1
    // is the new one.
    ASSERT_EQ(sim.processes.detached().size(), 2u);
    EXPECT_EQ(sim.processes.detached()[1].arguments.last(), mac.value);
}

// The default commands on a desktop without macOS's programs: the file manager's hidden-files
// switch in place of the Finder's, seeded so, and stored defaults of the Finder's changed to it.
class LinuxDefaultCommands : public SimModelFixture {
protected:
    // Runs after the members are built, so `store` already exists when the feature is marked
    // missing. The tests load from it only afterwards.
    void SetUp() override { sim.systemInfo.missing.insert(platform::DesktopFeature::MacCommands); }
    SavedCommandStore store { { model(), sim.paths, sim.clock, {} } };
};

TEST_F(LinuxDefaultCommands, TheSeededFileManagerOptionsRunLinuxCommandsOnly)
{
    // Nothing has been stored yet, so this first load seeds the default list.
    const auto list = store.loadStartMenuSavedCommands();
    // Takes the first entry that has children, whatever its name, so that the name can be checked
    // on its own below.
    const auto options
        = std::find_if(list.cbegin(), list.cend(), [](const auto& c) { return c.children.has_value(); });
    ASSERT_NE(options, list.cend());
    EXPECT_EQ(options->name, u"File Manager Options"_s);
    // Asserted, not just expected, because the two `at` calls below need both children to be
    // there.
    ASSERT_EQ(options->children->size(), 2);
    const auto& show = options->children->at(0);
    const auto& hide = options->children->at(1);
    EXPECT_EQ(show.name, u"Show All Files"_s);
    EXPECT_EQ(hide.name, u"Default Hide"_s);
    EXPECT_TRUE(show.value.contains(u"show-hidden true"_s)) << show.value.toStdString();
    EXPECT_TRUE(hide.value.contains(u"show-hidden false"_s)) << hide.value.toStdString();
    for (const auto& c : { show, hide })
        EXPECT_FALSE(macOnlyNeed(c)) << c.value.toStdString();
    // The order of the Part's first start holds: the mouse entry behind the options.
    EXPECT_EQ(list.indexOf(*options), list.size() - 2);
    // The mouse entry still needs macOS and is kept all the same: only the options submenu has a
    // Linux form here.
    EXPECT_EQ(macOnlyNeed(list.last()), u"x-apple.systempreferences"_s) << "left in place, shown macOS only";
    EXPECT_EQ(store.finderOptionsSubmenu().name, u"File Manager Options"_s);
}

TEST_F(LinuxDefaultCommands, StoredFinderDefaultsBecomeTheLinuxOnesAndTheUsersOwnStay)
{
    // True asks for the Finder's form of the submenu and false for the Linux one, which the check
    // further down compares with.
    const auto finder = SavedCommandStore::makeFinderOptionsSubmenu(true);
    // Uses `defaults` on purpose: it needs macOS just as the Finder entries do, so the test shows
    // that this need alone does not get a command replaced.
    auto mine = command(terminal, u"defaults write com.example x 1"_s);
    mine.name = u"Mine"_s;
    (void)defaults().setValue(commandkeys::savedCommands, encodeSavedCommands({ finder, mine }));
    // Marks the seeding steps as already done, so the load treats the list as an existing one. The
    // exact size of 2 below relies on no default entries being added.
    for (auto key : { commandkeys::managePlaceholderSeeded, commandkeys::screenshotSeeded,
             commandkeys::finderOptionsSeeded, commandkeys::finderOptionsLibrary,
             commandkeys::mouseAfterFinder })
        (void)defaults().setValue(key, true);

    const auto list = store.loadStartMenuSavedCommands();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].name, u"File Manager Options"_s);
    EXPECT_EQ(list[0].children->at(0).value,
        SavedCommandStore::makeFinderOptionsSubmenu(false).children->at(0).value);
    EXPECT_EQ(list[0].children->at(1).name, u"Default Hide"_s);
    EXPECT_EQ(list[1].value, mine.value) << "a command of the user's own stays, shown macOS only";
    EXPECT_TRUE(macOnlyNeed(list[1]));
    // The change must settle in one load: a second load that altered the list again would rewrite
    // the user's commands at each reading.
    EXPECT_EQ(store.loadStartMenuSavedCommands(), list) << "read again, nothing changes";
}

} // namespace
} // namespace deze::test
