#include "startmenu/commands/CustomCommandRunner.h"
#include "startmenu/commands/CommandAdministrator.h"
#include "startmenu/commands/CommandReports.h"
#include "startmenu/commands/CustomCommandKeys.h"
#include "startmenu/commands/CustomKeyPresses.h"
#include "startmenu/commands/CustomSystemActions.h"
#include "tracking/actions/ApplicationOpening.h"

#include "support/CountedRequests.h"
#include "support/ScriptedAlerts.h"
#include "support/SimModelFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using namespace startmenu;
namespace keys = platform::keys;

// What one run left behind, each as text.
struct Outcome {
    QStringList actions; // the desktop's: opened addresses and applications
    QStringList detached; // "program|arg|arg"
    QStringList keys; // "code/flags" of each key down
    int commandsTab = 0;
    QStringList alerts;
    QStringList iconRows; // the Icons & Colors rows brought forward
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    return out << "actions[" << o.actions.join(u"; "_s).toStdString() << "] detached["
               << o.detached.join(u"; "_s).toStdString() << "] keys[" << o.keys.join(u' ').toStdString()
               << "] tab " << o.commandsTab << " alerts[" << o.alerts.join(u"; "_s).toStdString()
               << "] icons[" << o.iconRows.join(u' ').toStdString() << ']';
}

class CustomCommandRunnerTest : public SimModelFixture {
protected:
    ScriptedAlerts alerts;
    CountedRequests requests;
    int desktopShown = 0;
    std::unique_ptr<tracking::ApplicationOpening> opening;
    std::unique_ptr<CommandReports> reports;
    std::unique_ptr<CommandAdministrator> admin;
    std::unique_ptr<CustomKeyPresses> keyPresses;
    std::unique_ptr<CustomSystemActions> system;
    std::unique_ptr<CustomCommandRunner> runner;
    QString file;
    std::size_t detachedSeen = 0;

    void SetUp() override
    {
        opening = std::make_unique<tracking::ApplicationOpening>(model(), platform());
        reports = std::make_unique<CommandReports>(alerts, requests);
        admin = std::make_unique<CommandAdministrator>(defaults(), sim.processes, home.path());
        keyPresses = std::make_unique<CustomKeyPresses>(sim.platform().inputEvents, defaults(), *reports);
        system = std::make_unique<CustomSystemActions>(
            CustomSystemActions::Services { *keyPresses, sim.sessionActions, sim.scripting,
                sim.platform().workspace, *opening, [this] { ++desktopShown; } });
        runner = std::make_unique<CustomCommandRunner>(
            CustomCommandRunner::Services { .workspace = sim.platform().workspace,
                .processes = sim.processes,
                .scripting = sim.scripting,
                .opening = *opening,
                .keys = *keyPresses,
                .systemActions = *system,
                .administrator = *admin,
                .reports = *reports,
                .loginShell = u"/bin/zsh"_s });
        file = QDir(home.path()).filePath(u"notes.txt"_s);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    Outcome take()
    {
        Outcome o;
        for (const QString& action : sim.desktop.takeActions())
            if (!action.startsWith(u"post "_s)) // the key presses, read below
                o.actions << action;
        const auto& detached = sim.processes.detached();
        for (; detachedSeen < detached.size(); ++detachedSeen)
            o.detached << (QStringList { detached[detachedSeen].program } + detached[detachedSeen].arguments)
                              .join(u'|');
        for (const auto& posted : sim.desktop.takePostedEvents())
            if (posted.event.type == platform::SyntheticEvent::Type::KeyDown)
                o.keys << u"%1/%2"_s.arg(posted.event.keyCode).arg(posted.event.flags, 0, 16);
        o.commandsTab = std::exchange(requests.commandsTabShown, 0);
        o.iconRows = std::exchange(requests.iconRows, {});
        for (const auto& shown : alerts.shown)
            o.alerts << shown.alert.messageText + u": "_s + shown.alert.informativeText;
        alerts.shown.clear();
        return o;
    }

    Outcome run(const QString& type, const QString& value, bool ticked = false)
    {
        StartMenuSavedCommand c { .id = QUuid::createUuid(), .name = u"c"_s, .type = type, .value = value };
        admin->setAdminCommand(ticked, c.id);
        runner->runStartMenuSavedCommand(c);
        return take();
    }
};

TEST_F(CustomCommandRunnerTest, KeyNamesAndMasksBecomeKeyPresses)
{
    struct Case {
        std::optional<QString> key;
        std::optional<qint64> mask;
        QStringList keys;
        int commandsTab;
    };
    const QString cmdShift = u"23/%1"_s.arg(keys::CommandFlag | keys::ShiftFlag, 0, 16);
    const QString all
        = u"0/%1"_s.arg(keys::CommandFlag | keys::OptionFlag | keys::ControlFlag | keys::ShiftFlag, 0, 16);
    const Case cases[] = {
        { u" ESCAPE "_s, 0, { u"53/0"_s }, 0 },
        { u"eSc"_s, 0, { u"53/0"_s }, 0 },
        { u"\u2191"_s, 0, { u"126/0"_s }, 0 },
        { u"f1"_s, 0, {}, 1 },
        { u"`"_s, 0, {}, 1 },
        { QString(), 0, {}, 1 },
        { u"a"_s, 16, { u"0/0"_s }, 0 },
        { u"a"_s, 15, { all }, 0 },
        { u"5"_s, 9, { cmdShift }, 0 },
        // Neither stored with the command: the older single-command settings give both.
        { std::nullopt, std::nullopt, { cmdShift }, 0 },
    };
    (void)defaults().setValue(commandkeys::shortcutKey, u"5"_s);
    (void)defaults().setValue(commandkeys::shortcutModifiers, 9);
    for (const auto& c : cases) {
        keyPresses->sendCustomShortcutKey(c.key, c.mask);
        const Outcome o = take();
        EXPECT_EQ(o.keys, c.keys) << c.key.value_or(u"<none>"_s).toStdString();
        EXPECT_EQ(o.commandsTab, c.commandsTab) << c.key.value_or(u"<none>"_s).toStdString();
    }
}

TEST_F(CustomCommandRunnerTest, SystemActionsGoToTheirServicesByTheirExactNames)
{
    sim.desktop.installApplication(u"/usr/share/applications/monitor.desktop"_s,
        sim::SimApplication { .bundleIdentifier = u"com.apple.ActivityMonitor"_s });
    struct Case {
        QString name;
        Outcome expected;
    };
    const Case cases[] = {
        { u"Lock Screen"_s, { .keys = { u"12/%1"_s.arg(keys::ControlFlag | keys::CommandFlag, 0, 16) } } },
        { u"Mission Control"_s, { .keys = { u"126/%1"_s.arg(keys::ControlFlag, 0, 16) } } },
        { u"Notification Center"_s, { .keys = { u"45/%1"_s.arg(keys::SecondaryFnFlag, 0, 16) } } },
        { u"Screen Saver"_s,
            { .actions = { u"open-url file:///System/Library/CoreServices/ScreenSaverEngine.app"_s } } },
        { u"Activity Monitor"_s,
            { .actions = { u"open-application /usr/share/applications/monitor.desktop"_s } } },
        { u"sleep"_s, {} },
        { u"Show Desktop "_s, {} },
    };
    for (const auto& c : cases) {
        system->performStartMenuSystemAction(c.name);
        EXPECT_EQ(take(), c.expected) << c.name.toStdString();
    }
    system->performStartMenuSystemAction(u"Sleep"_s);
    EXPECT_EQ(sim.sessionActions.requests.size(), 1u);
    system->performStartMenuSystemAction(u"Show Desktop"_s);
    EXPECT_EQ(desktopShown, 1);
    system->performStartMenuSystemAction(u"Empty Trash"_s);
    ASSERT_EQ(sim.scripting.scripts().size(), 1);
    EXPECT_EQ(sim.scripting.scripts().at(0).text, u"tell application \"Finder\" to empty trash"_s);
}

// Each kind: what a usable value does, and where an unusable one sends the user.
TEST_F(CustomCommandRunnerTest, EachKindRunsItsValueOrOpensTheCommandsTab)
{
    const QString app = file; // any file stands for an application entry
    struct Case {
        QString type;
        QString value;
        Outcome expected;
    };
    const Case cases[] = {
        { u"URL Scheme"_s, u"  myapp  "_s, { .actions = { u"open-url myapp:"_s } } },
        { u"URL Scheme"_s, u"   "_s, { .commandsTab = 1 } },
        { u"Custom URL Scheme"_s, u"myapp"_s, { .actions = { u"open-url myapp:"_s } } },
        { u"Custom URL Scheme"_s, u"myapp://path"_s, { .actions = { u"open-url myapp://path"_s } } },
        { u"Custom URL Scheme"_s, u"__deze_open_manage_custom_commands__"_s, { .commandsTab = 1 } },
        { u"Website"_s, u"__deze_open_manage_custom_commands__"_s, { .commandsTab = 1 } },
        { u"Settings Shortcut / URL"_s, u"x-apple.systempreferences:com.apple.Mouse-Settings.extension"_s,
            { .actions = { u"open-url x-apple.systempreferences:com.apple.Mouse-Settings.extension"_s } } },
        { u"Settings Shortcut / URL"_s, u""_s, { .commandsTab = 1 } },
        { u"Website"_s, u" example.com "_s, { .actions = { u"open-url https://example.com"_s } } },
        { u"Website"_s, u"http://example.com/a"_s, { .actions = { u"open-url http://example.com/a"_s } } },
        { u"Website"_s, u"  "_s, { .commandsTab = 1 } },
        { u"Terminal Command / Shell Script"_s, u"  touch \"$HOME/x\"\n"_s,
            { .detached = { u"/bin/zsh|-lc|touch \"$HOME/x\""_s } } },
        { u"Terminal Command / Shell Script"_s, u" \n "_s, { .commandsTab = 1 } },
        { u"Application"_s, app, { .actions = { u"open-application "_s + app } } },
        { u"Application"_s, app + u"-gone"_s, { .commandsTab = 1 } },
        { u"File / Folder"_s, file, { .actions = { u"open-url file://"_s + file } } },
        { u"File / Folder"_s, file + u"-gone"_s, { .commandsTab = 1 } },
        { u"Finder Location"_s, u"/nowhere"_s, { .actions = { u"open-url file:///nowhere"_s } } },
        { u"Shortcuts.app Shortcut"_s, u"My Flow"_s,
            { .detached = { u"/usr/bin/shortcuts|run|My Flow"_s },
                .alerts
                = { u"Custom Button: The program \u201C/usr/bin/shortcuts\u201D could not be started: it is missing or cannot be run."_s } } },
        { u"Open App + Arguments"_s, u"{\"path\":\"/a.desktop\",\"arguments\":\"  -x   one two \"}"_s,
            { .actions = { u"open-application /a.desktop -- -x one two"_s } } },
        { u"Open App + Arguments"_s, u"{\"path\":\"/a.desktop\",\"arguments\":\"\"}"_s,
            { .actions = { u"open-application /a.desktop"_s } } },
        { u"Open App + Arguments"_s, u"{\"path\":\"/a.desktop\"}"_s, { .commandsTab = 1 } },
        { u"Saved Search"_s, u"   "_s, {} },
        { u"Submenu"_s, u"x"_s, {} },
        { u"website"_s, u"example.com"_s, {} },
        { u"AppleScript"_s, u"tell application \"Finder\" to empty trash"_s, {} },
        // Not a command: the Custom button's image slot, whatever the value.
        { u"Icon / Appearance"_s, u"x"_s, { .iconRows = { u"theme:customButtonIcon"_s } } },
    };
    sim.processes.setMissing(u"/usr/bin/shortcuts"_s);
    for (const auto& c : cases) {
        sim.processes.setMissing(u"/usr/bin/shortcuts"_s);
        EXPECT_EQ(run(c.type, c.value), c.expected) << c.type.toStdString() << " " << c.value.toStdString();
    }
    run(u"Saved Search"_s, u" needle "_s);
    EXPECT_EQ(sim.scripting.requests(), QStringList { u"search:needle"_s });
}

TEST_F(CustomCommandRunnerTest, AFailingAppleScriptShowsItsErrorInTheCustomButtonAlert)
{
    sim.scripting.answer(u"beep"_s, { .succeeded = false, .output = {}, .error = u"no such script here"_s });
    EXPECT_EQ(
        run(u"AppleScript"_s, u"beep"_s).alerts, QStringList { u"Custom Button: no such script here"_s });
}

TEST_F(CustomCommandRunnerTest, SequencesRunEachKnownLineAndGoOnAfterAFailingOne)
{
    const QString text = u"URL: myapp\n"_s
                         u"app:/gone\n"_s // fails: the Commands tab, and on
                         u"website : skipped\r"_s // a space before the colon: no prefix matches
                         u"nothing here\n\n"_s
                         u"unknown:x\u2028"_s
                         u"command:  echo hi  \n"_s
                         u"settings:myapp\n"_s
                         u"system:Lock Screen\n"_s
                         u"file:"_s
        + file;
    const Outcome o = run(u"Multiple Actions / Sequence"_s, text);
    EXPECT_EQ(o.actions,
        (QStringList { u"open-url myapp:"_s, u"open-url myapp:"_s, u"open-url file://"_s + file }));
    EXPECT_EQ(o.detached, QStringList { u"/bin/zsh|-lc|echo hi"_s });
    EXPECT_EQ(o.keys, QStringList { u"12/%1"_s.arg(keys::ControlFlag | keys::CommandFlag, 0, 16) });
    EXPECT_EQ(o.commandsTab, 1);
}

// The administrator tick counts for shell text, scripts and sequences only, and for every shell
// and script step of a ticked sequence.
TEST_F(CustomCommandRunnerTest, TheAdministratorTickTakesTheAdministratorRoadForThreeKinds)
{
    const QString pk
        = u"pkexec|/bin/sh|-c|cd -- \"$1\" && exec /bin/sh -c \"$2\"|deze-admin|"_s + home.path() + u'|';
    EXPECT_EQ(
        run(u"Terminal Command / Shell Script"_s, u" id "_s, true).detached, QStringList { pk + u"id"_s });
    EXPECT_EQ(run(u"Terminal Command / Shell Script"_s, u" id "_s, false).detached,
        QStringList { u"/bin/zsh|-lc|id"_s });
    EXPECT_EQ(run(u"Multiple Actions / Sequence"_s, u"command:id\ncommand:ls\nurl:x"_s, true),
        (Outcome { .actions = { u"open-url x:"_s }, .detached = { pk + u"id"_s, pk + u"ls"_s } }));
    EXPECT_EQ(
        run(u"Website"_s, u"example.com"_s, true).actions, QStringList { u"open-url https://example.com"_s });
    // A script for other applications has no privileged runner: it runs nothing, not even unprivileged.
    EXPECT_EQ(run(u"AppleScript"_s, u"beep"_s, true), Outcome {});
    EXPECT_TRUE(sim.scripting.scripts().isEmpty());
    // The tick ends with its command.
    EXPECT_EQ(
        run(u"Terminal Command / Shell Script"_s, u"id"_s).detached, QStringList { u"/bin/zsh|-lc|id"_s });
}

TEST_F(CustomCommandRunnerTest, TickedIdsAreKeptSortedInUpperCase)
{
    const QUuid a = QUuid::fromString(u"{bbbbbbbb-0000-0000-0000-000000000000}"_s);
    const QUuid b = QUuid::fromString(u"{aaaaaaaa-0000-0000-0000-000000000000}"_s);
    admin->setAdminCommand(true, a);
    admin->setAdminCommand(true, b);
    admin->setAdminCommand(true, b);
    EXPECT_EQ(defaults().stringArrayValue(commandkeys::adminIDs),
        (QStringList {
            u"AAAAAAAA-0000-0000-0000-000000000000"_s, u"BBBBBBBB-0000-0000-0000-000000000000"_s }));
    admin->setAdminCommand(false, a);
    EXPECT_TRUE(admin->isAdminCommand(b));
    EXPECT_FALSE(admin->isAdminCommand(a));
}

// The privileged runner's argument list, run by a real shell in place of the prompt: the text
// and the home folder arrive untouched whatever quotes, dollars and line breaks they hold.
TEST_F(CustomCommandRunnerTest, TheAdministratorArgumentsCarryTextAndHomeWithoutReparsing)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString homeDir = root.filePath(u"it's \"$HOME\"\nhome"_s);
    ASSERT_TRUE(QDir().mkpath(homeDir));
    const QString text = u"printf '%s|' \"$(pwd)\" 'a\"b' '$x' > out.txt\necho \"two\" >> out.txt"_s;
    QStringList arguments = CommandAdministrator::administratorArguments(homeDir, text);
    const QString shell = arguments.takeFirst();
    QProcess process;
    process.start(shell, arguments);
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QFile out(QDir(homeDir).filePath(u"out.txt"_s));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly)) << "the text ran in the home folder";
    EXPECT_EQ(QString::fromUtf8(out.readAll()), homeDir + u"|a\"b|$x|two\n"_s);
}

} // namespace
} // namespace deze::test
