/*
 * Checks the Homebrew model without widgets: how listing output becomes packages, how finished
 * console runs update the model, and which shell text each command carries. Runs go through the
 * model's own console, with a scripted shell in place of a real one, so the output is what the
 * test supplies. The presence tests change files in the temporary home and ask the same model
 * again.
 */
#include "HomebrewFixture.h"

using namespace deze;
using namespace deze::test;
using namespace Qt::Literals::StringLiterals;

namespace {

using Package = tools::DezeHomebrew::Package;
using Script = sim::ScriptedProcesses::StreamScript;

// Reduces packages to ids such as "formula:wget" or "cask:firefox", so that a single list
// comparison covers name, kind, order and duplicates.
QStringList ids(const QList<Package>& packages)
{
    QStringList out;
    for (const auto& p : packages)
        out << p.id();
    return out;
}

// The bytes arrive in one chunk and the process then exits with the given status. Both delays are
// 0.1 simulated seconds, so advancing by one second is well past the end.
Script says(QByteArray bytes, int status)
{
    Script s;
    s.chunks.push_back({ platform::seconds(0.1), std::move(bytes) });
    s.endsAfter = platform::seconds(0.1);
    s.end.status = status;
    return s;
}

class HomebrewModel : public HomebrewFixture { };

// A header line decides the kind of the names after it, whatever its case, and names before any
// header are formulae. Because "==> New Formulae" switches back from casks, the kind can change
// more than once in one text. Repeated names are kept.
TEST_F(HomebrewModel, ParsePackagesReadsTheSectionsAndSkipsEverythingElse)
{
    struct Case {
        const char* what;
        QString text;
        QStringList expected;
    };
    const Case cases[] = {
        { "both headers", u"==> Formulae\nwget\njq\n==> Casks\nfirefox\n"_s,
            { u"formula:wget"_s, u"formula:jq"_s, u"cask:firefox"_s } },
        { "a header that mentions casks, then formulae again",
            u"==> Casks (some)\niterm2\n==> New Formulae\nwget"_s, { u"cask:iterm2"_s, u"formula:wget"_s } },
        { "messages, command lines and end lines",
            u"Warning: something\n$ brew list\n[Done]\n[Finished with exit code 1]\nError: Invalid usage: --cask is not supported on Linux\n"_s,
            {} },
        { "spaces and tabs around a name", u"  wget \t\n\t jq"_s, { u"formula:wget"_s, u"formula:jq"_s } },
        { "duplicates stay", u"wget\nwget\n"_s, { u"formula:wget"_s, u"formula:wget"_s } },
        { "no header: formulae", u"\n\nwget\n\n"_s, { u"formula:wget"_s } },
        { "the same name as formula and cask", u"docker\n==> CASKS\ndocker"_s,
            { u"formula:docker"_s, u"cask:docker"_s } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ids(tools::DezeHomebrew::parsePackages(c.text)), c.expected);
    }
    // Equality includes the cask flag, so a formula and a cask that share a name remain two
    // packages.
    EXPECT_NE((Package { u"docker"_s, false }), (Package { u"docker"_s, true }));
}

TEST_F(HomebrewModel, AFinishedRunFillsTheListItsTagNamesAndAlwaysRaisesTheRevision)
{
    auto& model = homebrew();
    auto& console = model.console();
    // Registers the answer before the run starts, because the fake shell is looked up by program
    // and each run needs its own output. The false passed to runPending keeps the run inside the
    // program, where its output can be read; true would send it to a terminal.
    const auto run = [&](const tools::DezeConsoleCommand& command, QByteArray out, int status) {
        sim.processes.onStream(u"/bin/zsh"_s, says(std::move(out), status));
        console.setPending(command);
        console.runPending(false);
        advance(1);
    };

    // The exit status is 1 on purpose: a listing that failed in part still fills the installed
    // list with what it printed.
    run(model.catalogue().listInstalledCommand(), "==> Formulae\nwget\n==> Casks\nfirefox\n", 1);
    EXPECT_EQ(ids(model.installed()), (QStringList { u"formula:wget"_s, u"cask:firefox"_s }));
    EXPECT_EQ(model.statusRevision(), 1);

    // The search tag sends the output to the other list. The two installed packages from the run
    // before have to survive it.
    run(model.catalogue().searchCommand(u"jq"_s), "==> Formulae\njq\njql\n", 0);
    EXPECT_EQ(ids(model.searchResults()), (QStringList { u"formula:jq"_s, u"formula:jql"_s }));
    EXPECT_EQ(model.installed().size(), 2);
    EXPECT_EQ(model.statusRevision(), 2);

    // Untagged: only the revision moves.
    run(model.catalogue().doctorCommand(), "gone\n", 0);
    // Both "gone" above and "jq" here would parse as formula names. The lists stay as they were
    // because these commands carry no tag, not because the output is unusable. Each run still
    // raises the revision, from 2 to 4.
    run(model.catalogue().installCommand(u"jq"_s, false), "jq\n", 0);
    EXPECT_EQ(model.installed().size(), 2);
    EXPECT_EQ(model.searchResults().size(), 2);
    EXPECT_EQ(model.statusRevision(), 4);

    // A run in a terminal reports nothing back.
    console.setPending(model.catalogue().listInstalledCommand());
    console.runPending(true);
    // Gives a report time to arrive, so that the unchanged list and revision mean that none came,
    // not that the test looked too early.
    advance(1);
    EXPECT_EQ(model.installed().size(), 2);
    EXPECT_EQ(model.statusRevision(), 4);
}

TEST_F(HomebrewModel, OpeningTheTabRaisesTheRevisionAndStagesWithoutRunning)
{
    auto& model = homebrew();
    model.openHomebrewTab(std::nullopt);
    EXPECT_EQ(model.statusRevision(), 1);
    // Opening without a command raises the revision but leaves nothing staged, so the pending bar
    // would have nothing to show.
    EXPECT_FALSE(model.console().pending());
    model.openHomebrewTab(model.catalogue().doctorCommand());
    EXPECT_EQ(model.console().pending(), model.catalogue().doctorCommand());
    EXPECT_EQ(tabsShown, 2);
    // Staging is all that happens; no shell starts until somebody runs the command.
    EXPECT_TRUE(sim.processes.streamRequests().empty());
}

// Homebrew on Linux: its own prerequisites (a compiler, procps, curl, file, git) in place of
// Apple's Command Line Tools, installed by the system's package manager as administrator, and
// Apple's removal offered nowhere.
TEST_F(HomebrewModel, OnLinuxThePrerequisitesAreHomebrewOnLinuxsOwn)
{
    // The callback below holds this list by reference, so it has to live longer than the model. A
    // program added later counts at the next question.
    QStringList installed { u"cc"_s, u"ps"_s, u"curl"_s, u"file"_s };
    tools::DezeHomebrew linuxBrew(tools::DezeHomebrew::Services { .processes = sim.processes,
        .paths = sim.paths,
        .shell = u"/bin/sh"_s,
        .brewCandidates = { brewPlace() },
        .commandLineToolsProbe = toolsProbe(),
        .macCommandLineTools = false,
        .programInstalled = [&installed](const QString& program) { return installed.contains(program); },
        .showHomebrewTab = {} });
    // This file is what the macOS check looks for. Writing it while git is still absent from the
    // list proves that the model asks for programs here and ignores the probe.
    home.writeFile(u"CommandLineTools/usr/bin/git"_s, "");
    EXPECT_FALSE(linuxBrew.commandLineToolsPresent()) << "git is missing; Apple's tools do not count here";
    // All five programs are needed: the four from the start were not enough, and the fifth changes
    // the answer on the same model.
    installed << u"git"_s;
    EXPECT_TRUE(linuxBrew.commandLineToolsPresent());
    EXPECT_EQ(linuxBrew.prerequisitesName(), u"Prerequisites"_s);
    EXPECT_FALSE(linuxBrew.prerequisitesRemovable());

    const tools::DezeConsoleCommand install = linuxBrew.installPrerequisitesCommand();
    EXPECT_EQ(install.title, u"Install Prerequisites"_s);
    EXPECT_TRUE(install.admin);
    // The apt-get line is compared word for word, while the other two package managers only have
    // to be mentioned.
    for (const char* word : { "apt-get install -y build-essential procps curl file git", "dnf", "pacman" })
        EXPECT_TRUE(install.script.contains(QString::fromLatin1(word))) << word;
    EXPECT_FALSE(install.script.contains(u"xcode-select"_s));
    EXPECT_TRUE(install.note.contains(u"a compiler, procps, curl, file and git"_s))
        << install.note.toStdString();
    // The fixture's model leaves macCommandLineTools at its default, so it offers the macOS
    // command and allows the removal.
    EXPECT_EQ(homebrew().installPrerequisitesCommand(), tools::DezeHomebrew::installCommandLineToolsCommand())
        << "with macOS's tools, the Part's command";
    EXPECT_TRUE(homebrew().prerequisitesRemovable());
}

TEST_F(HomebrewModel, TheBrewWordIsTheExecutableFoundOrTheBareWord)
{
    auto& model = homebrew();
    EXPECT_FALSE(model.homebrewPresent());
    EXPECT_EQ(model.catalogue().brewWord(), u"brew"_s);
    // A file in the right place without the execute bit does not count as brew. The model already
    // exists when the bit is added, so the next question has to look at the disk again instead of
    // repeating its first answer.
    installBrew(false);
    EXPECT_FALSE(model.homebrewPresent());
    installBrew(true);
    EXPECT_EQ(model.catalogue().brewPath(), brewPlace());

    EXPECT_FALSE(model.commandLineToolsPresent());
    home.writeFile(u"CommandLineTools/usr/bin/git"_s, "");
    EXPECT_TRUE(model.commandLineToolsPresent());

    // The fixed places come first, then the one in the home folder, then the folders of the search
    // path in their order. Of the four entries in "/usr/bin:relative::/opt/x", the relative one
    // and the empty one are dropped, which leaves /usr/bin and /opt/x.
    const auto standard
        = tools::BrewCatalogue::standardCandidates(u"/home/u"_s, u"/usr/bin:relative::/opt/x"_s);
    EXPECT_EQ(standard,
        (QStringList { u"/opt/homebrew/bin/brew"_s, u"/usr/local/bin/brew"_s,
            u"/home/linuxbrew/.linuxbrew/bin/brew"_s, u"/home/u/.linuxbrew/bin/brew"_s, u"/usr/bin/brew"_s,
            u"/opt/x/brew"_s }));
}

// The path goes into shell text as one word, whatever it holds.
TEST_F(HomebrewModel, ABrewPathWithASpaceOrASemicolonStaysOneWord)
{
    // A path of plain characters goes in bare; others are wrapped in single quotes. A quote inside
    // closes the quoted part, adds an escaped quote and opens it again, so it's becomes 'it'\''s'.
    // The plain case holds only while the path of the temporary home itself needs no quoting.
    const struct {
        QString folder;
        QString word;
    } cases[] = {
        { u"plain"_s, home.path() + u"/plain/brew"_s },
        { u"with space"_s, u"'"_s + home.path() + u"/with space/brew'"_s },
        { u"x;touch pwned"_s, u"'"_s + home.path() + u"/x;touch pwned/brew'"_s },
        { u"it's"_s, u"'"_s + home.path() + u"/it'\\''s/brew'"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        const QString brew = home.writeFile(c.folder + u"/brew"_s, "#!/bin/sh\n");
        // Without the execute bit the catalogue would fall back to the bare word and the case
        // would say nothing about quoting, so the test stops here if the bit cannot be set.
        ASSERT_TRUE(QFile::setPermissions(brew, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const tools::BrewCatalogue catalogue({ brew });
        EXPECT_EQ(catalogue.brewWord(), c.word);
        // The quoted word has to enter the script unchanged, since the shell takes the script as
        // text and splits it again.
        EXPECT_EQ(catalogue.updateCommand().script, c.word + u" update"_s);
    }
}

TEST_F(HomebrewModel, TheCatalogueBuildsEachCommand)
{
    // One expected command. An empty note means that the command has none. An empty tag means that
    // its output fills no list; only the listing and the search carry one.
    struct Case {
        tools::DezeConsoleCommand command;
        QString title;
        QString glyph;
        QString script; // "B" stands for the brew word
        QString note;
        std::optional<QString> tag;
        bool terminalOnly = false;
    };
    // The order matters: nothing removes brew again, so the pass without it has to come first.
    // Both passes use the same model, and the second shows that commands built later use the path
    // that has since appeared.
    for (const bool withBrew : { false, true }) {
        SCOPED_TRACE(withBrew);
        if (withBrew)
            installBrew();
        auto& model = homebrew();
        const auto& c = model.catalogue();
        const QString brew = withBrew ? brewPlace() : u"brew"_s;
        // Package names are always quoted, even plain ones like 'wget', and a quote inside a name
        // is escaped as in the search for it's. Listing and searching print the section headers
        // themselves with echo, so that parsePackages can tell the kinds apart.
        const Case cases[] = {
            { c.updateCommand(), u"Update Homebrew"_s, u"arrow.triangle.2.circlepath"_s, u"B update"_s,
                u"Updates Homebrew and its package lists; installs nothing."_s, {} },
            { c.upgradeAllCommand(), u"Upgrade All Packages"_s, u"arrow.up.circle"_s, u"B upgrade"_s,
                u"Can take a while."_s, {} },
            { c.outdatedCommand(), u"Outdated Packages"_s, u"clock.badge.exclamationmark"_s, u"B outdated"_s,
                {}, {} },
            { c.doctorCommand(), u"Doctor"_s, u"stethoscope"_s, u"B doctor"_s,
                u"Checks for problems; changes nothing."_s, {} },
            { c.cleanupCommand(), u"Clean Up"_s, u"sparkles"_s, u"B cleanup"_s,
                u"Removes old versions and downloads."_s, {} },
            { c.autoremoveCommand(), u"Remove Unused Dependencies"_s, u"minus.circle"_s, u"B autoremove"_s,
                {}, {} },
            { c.leavesCommand(), u"Top-Level Packages"_s, u"leaf"_s, u"B leaves"_s,
                u"Installed formulae that nothing else depends on."_s, {} },
            { c.analyticsOffCommand(), u"Turn Off Analytics"_s, u"hand.raised"_s, u"B analytics off"_s, {},
                {} },
            { c.listInstalledCommand(), u"List Installed"_s, u"list.bullet"_s,
                u"echo '==> Formulae'\nB list --formula -1\necho '==> Casks'\nB list --cask -1"_s, {},
                u"installed"_s },
            { c.searchCommand(u"it's"_s), u"Search it's"_s, u"magnifyingglass"_s,
                u"echo '==> Formulae'\nB search --formula 'it'\\''s'\necho '==> Casks'\nB search --cask 'it'\\''s'"_s,
                {}, u"search"_s },
            { c.installCommand(u"firefox"_s, true), u"Install firefox"_s, u"arrow.down.circle"_s,
                u"B install --cask 'firefox'"_s,
                u"Some apps ask for a password; if this one stops, use Run in Terminal."_s, {} },
            { c.installCommand(u"wget"_s, false), u"Install wget"_s, u"arrow.down.circle"_s,
                u"B install 'wget'"_s, {}, {} },
            { c.uninstallCommand(u"firefox"_s, true), u"Uninstall firefox"_s, u"trash"_s,
                u"B uninstall --cask 'firefox'"_s, {}, {} },
            { c.upgradeCommand(u"wget"_s, false), u"Upgrade wget"_s, u"arrow.up.circle"_s,
                u"B upgrade 'wget'"_s, {}, {} },
            { c.reinstallCommand(u"a'b"_s, false), u"Reinstall a'b"_s, u"arrow.clockwise.circle"_s,
                u"B reinstall 'a'\\''b'"_s, {}, {} },
            { c.infoCommand(u"wget"_s, true), u"Info wget"_s, u"info.circle"_s, u"B info --cask 'wget'"_s, {},
                {} },
            { model.versionCommand(), u"Version"_s, u"number"_s, u"B --version"_s, {}, {} },
            { model.servicesCommand(), u"Services"_s, u"server.rack"_s, u"B services list"_s, {}, {} },
            { model.configCommand(), u"Config"_s, u"gearshape"_s, u"B config"_s, {}, {} },
            { model.installCommandLineToolsCommand(), u"Install Command Line Tools"_s, u"hammer"_s,
                u"xcode-select --install"_s,
                u"macOS opens its own installer window. Homebrew needs these tools."_s, {} },
            { model.removeCommandLineToolsCommand(), u"Remove Command Line Tools"_s, u"hammer.circle"_s,
                u"sudo rm -rf /Library/Developer/CommandLineTools"_s,
                u"Runs in Terminal, which asks for your Mac password. Homebrew stops working without these tools."_s,
                {}, true },
            { model.installHomebrewCommand(), u"Install Homebrew"_s, u"mug"_s,
                u"/bin/bash -c \"$(curl -fsSL https://raw.githubusercontent.com/Homebrew/install/HEAD/install.sh)\""_s,
                u"Homebrew's official installer. Runs in Terminal, which asks for your password and for Return to continue."_s,
                {}, true },
            { model.uninstallHomebrewCommand(), u"Uninstall Homebrew"_s, u"trash"_s,
                u"/bin/bash -c \"$(curl -fsSL https://raw.githubusercontent.com/Homebrew/install/HEAD/uninstall.sh)\""_s,
                u"Homebrew's official uninstaller; removes Homebrew and every package it installed. Runs in Terminal, which asks you to confirm."_s,
                {}, true },
        };
        for (const auto& k : cases) {
            SCOPED_TRACE(k.title.toStdString());
            EXPECT_EQ(k.command.title, k.title);
            EXPECT_EQ(k.command.glyph, k.glyph);
            // A copy, because replace() changes the string in place and the case is const.
            QString script = k.script;
            // The blank belongs to the pattern, so that only the stand-alone word is replaced: "B
            // update" becomes "brew update" in the first pass and starts with the full path in the
            // second. Scripts without it, such as "xcode-select --install", are compared as they
            // are.
            EXPECT_EQ(k.command.script, script.replace(u"B "_s, brew + u' '));
            EXPECT_EQ(k.command.note, k.note);
            EXPECT_EQ(k.command.tag, k.tag);
            EXPECT_EQ(k.command.terminalOnly, k.terminalOnly);
            // Not even the removal with sudo is marked as administrator: it is terminal-only, and
            // sudo asks for the password there.
            EXPECT_FALSE(k.command.admin);
        }
    }
}

} // namespace
