/*
 * Opens new windows, tabs and documents by one of three means: a launcher item, a script sent to
 * the application, or a Command key press posted to its process. The key press paths first bring
 * the application or task forward and then wait in later_, because the shortcut must reach a
 * process that is ready for it. Work on other components goes through the services struct, whose
 * members may be unset. The file also starts applications that are not running and splits command
 * lines into words.
 */
#include "tracking/utilities/NewWindows.h"

#include "model/AppModel.h"
#include "model/EntryId.h"
#include "platform/InputEvents.h"
#include "platform/Platform.h"
#include "tracking/spaces/CurrentWorkspace.h"
#include "tracking/utilities/LauncherServices.h"
#include "tracking/utilities/ScriptActions.h"

using namespace Qt::StringLiterals;

namespace deze::tracking {

NewWindows::NewWindows(AppModel& model, platform::Platform& platform, ScriptActions& scripts)
    : model_(model), platform_(platform), scripts_(scripts), later_(platform.scheduler)
{ }

// Releasing the members is what ends outstanding work: later_ cancels key presses still waiting,
// and once alive_ is gone the activation callbacks do nothing.
NewWindows::~NewWindows() = default;

std::optional<QuicklyLaunchItem> NewWindows::newWindowLaunchItem(const QString& bundleIdentifier) const
{
    // The user's own launchers are searched before the built-in table, so a custom entry for an
    // application such as Safari replaces its built-in method. The first match wins.
    for (const auto& launcher : model_.customNewWindowLaunchers())
        if (launcher.bundleIdentifier == bundleIdentifier)
            return QuicklyLaunchItem { .id = u"customNewWindow:"_s + launcher.id,
                .name = launcher.name,
                .icon = {},
                .kind = QuicklyLaunchItem::Kind::customNewWindow,
                .path = launcher.applicationPath };
    using Kind = QuicklyLaunchItem::Kind;
    static const std::array<std::pair<QLatin1StringView, Kind>, 4> builtIn { {
        { "com.apple.Safari"_L1, Kind::safari },
        { "com.google.Chrome"_L1, Kind::chrome },
        { "com.apple.finder"_L1, Kind::finder },
        { "com.apple.TextEdit"_L1, Kind::textEdit },
    } };
    for (const auto& [id, kind] : builtIn)
        if (bundleIdentifier == id)
            return QuicklyLaunchItem { .id = QuicklyLaunchItem::rawValue(kind),
                .name = bundleIdentifier,
                .icon = {},
                .kind = kind,
                .path = std::nullopt };
    // No item tells openNewWindowOfApplication to fall back to Command-N.
    return std::nullopt;
}

std::optional<platform::RunningApplication> NewWindows::firstRunningApplication(
    const QString& bundleIdentifier)
{
    const auto apps = platform_.workspace.runningApplications(bundleIdentifier);
    if (apps.isEmpty())
        return std::nullopt;
    return apps.front();
}

void NewWindows::openNewWindowOfApplication(const std::optional<QString>& bundleIdentifier, qint32 pid)
{
    // An application with a launch item ends here even when no launchers service is set; it never
    // also gets the key press.
    if (bundleIdentifier) {
        if (auto item = newWindowLaunchItem(*bundleIdentifier)) {
            if (services.launchers)
                services.launchers->runQuicklyLaunchItem(*item);
            return;
        }
    }
    // The process identifier is tried first since it names the exact instance. If that process is
    // gone, the first running one with the same bundle identifier stands in.
    auto app = platform_.workspace.runningApplication(pid);
    if (!app && bundleIdentifier)
        app = firstRunningApplication(*bundleIdentifier);
    if (!app)
        return;
    platform_.workspace.unhide(app->pid);
    platform_.workspace.activate(app->pid, platform::ActivationOption::AllWindows);
    // The key press waits 0.2 seconds for the unhide and activation to take effect. The
    // application record is copied into the step because the local one is gone by then.
    later_.after(platform::seconds(0.2), [this, a = *app] { postCommandN(a); });
}

void NewWindows::postCommandKey(qint32 pid, std::uint16_t keyCode)
{
    auto& input = platform_.inputEvents;
    if (!input.canCreateEventSource())
        return;
    // Both events are made before either is posted, so a failure cannot leave the process with a
    // key pressed and never released. Command travels as a flag on both events, without a press of
    // the modifier key itself.
    auto down = input.createKeyboardEvent(keyCode, true);
    auto up = input.createKeyboardEvent(keyCode, false);
    if (!down || !up)
        return;
    down->flags = platform::keys::CommandFlag;
    up->flags = platform::keys::CommandFlag;
    input.postToPid(*down, pid);
    input.postToPid(*up, pid);
}

void NewWindows::postCommandN(const platform::RunningApplication& app)
{
    postCommandKey(app.pid, platform::keys::N);
}

void NewWindows::postCommandT(qint32 pid)
{
    postCommandKey(pid, platform::keys::T);
}

std::optional<RunningAppItem> NewWindows::mostRecentlyTouchedItem(const TaskList& tasks) const
{
    // With A unrecorded, B and C both at 10:00 and D unrecorded, the choice moves from A to B to C
    // and stays there, as D has no valid time. If none is recorded, the last task wins; an empty
    // list gives nothing.
    const auto& times = model_.tabCreationOrModificationTimes();
    std::optional<RunningAppItem> chosen;
    QDateTime chosenTime;
    for (const auto& task : tasks) {
        const QDateTime time = times.value(task.id);
        // An unrecorded task has the distant past: it loses to any recorded time, ties go to the later task.
        if (!chosen || (!chosenTime.isValid() ? true : (time.isValid() && time >= chosenTime))) {
            chosen = task;
            chosenTime = time;
        }
    }
    return chosen;
}

void NewWindows::openNewTabOfApplication(const TaskList& tasks, qint32 pid)
{
    // Plain windows are preferred: a workspace task is considered only when there is no window
    // task at all, however recently the workspace was used.
    TaskList windows;
    TaskList workspaces;
    for (const auto& task : tasks)
        (EntryId::kindOf(task.id) == EntryId::Kind::Workspace ? workspaces : windows).append(task);
    auto chosen = mostRecentlyTouchedItem(windows);
    if (!chosen)
        chosen = mostRecentlyTouchedItem(workspaces);
    // Without a task to bring forward, the application as a whole is activated if it still runs,
    // and the new tab goes to its process. A pid of 0 means no process, so no key is sent.
    if (!chosen) {
        if (platform_.workspace.runningApplication(pid)) {
            platform_.workspace.unhide(pid);
            platform_.workspace.activate(pid, platform::ActivationOption::AllWindows);
        }
        if (pid != 0)
            later_.after(platform::seconds(0.2), [this, pid] { postCommandT(pid); });
        return;
    }
    std::optional<ManagedWorkspaceTask> workspace;
    // The task carries only its entry id, so each workspace's id is turned into the same text form
    // to find the one behind it.
    for (const auto& w : model_.managedWorkspaceTasks())
        if (EntryId::workspace(w.id).text() == chosen->id) {
            workspace = w;
            break;
        }
    double delay = 0.2;
    if (workspace) {
        if (services.openWorkspace)
            services.openWorkspace(*workspace);
        // The setting is in milliseconds and the delay in seconds: 400 gives 0.4 + 0.6 = 1.0
        // second. Dividing by 1000.0 keeps the fraction.
        delay = model_.workspaceChildAutoRefreshDelayMS() / 1000.0 + 0.6;
    } else {
        // The plugged-in answer takes precedence; the model is asked only when no service is set.
        const bool nonDesktop = services.isCurrentWorkspaceNonDesktop
            ? services.isCurrentWorkspaceNonDesktop()
            : isCurrentWorkspaceNonDesktop(model_);
        delay = nonDesktop ? 0.55 : 0.2;
        if (services.activateWorkspaceApplicationItem) {
            // The callback is kept by another component and may run after this object is gone. It
            // therefore tests the weak pointer before it touches services, and carries its own
            // copy of the task.
            std::weak_ptr<bool> alive = alive_;
            services.activateWorkspaceApplicationItem(*chosen, [this, alive, item = *chosen] {
                if (alive.lock() && services.activateTask)
                    services.activateTask(item, false);
            });
        } else if (services.activateTask) {
            services.activateTask(*chosen, false);
        }
    }
    // The chosen task's own process gets the shortcut, as it may differ from the pid passed in;
    // that pid is used only when the task has none.
    const qint32 target = chosen->processIdentifier != 0 ? chosen->processIdentifier : pid;
    if (target == 0)
        return;
    later_.after(platform::seconds(delay), [this, target] { postCommandT(target); });
}

void NewWindows::openChromeNewWindow()
{
    scripts_.runAppleScriptForApplication(u"com.google.Chrome"_s, u"make new window"_s);
}

void NewWindows::openFinderNewWindow()
{
    scripts_.runAppleScriptForApplication(u"com.apple.finder"_s, u"make new Finder window"_s);
}

void NewWindows::openTextEditNewDocument()
{
    scripts_.runAppleScriptForApplication(u"com.apple.TextEdit"_s, u"make new document\nactivate"_s);
}

void NewWindows::openSafariNewDocument(const QString& address)
{
    // The address is escaped inside the script and handed on as its own value.
    scripts_.runAppleScriptForApplication(u"com.apple.Safari"_s,
        u"make new document with properties {URL:\""_s + ScriptActions::escapedForScript(address) + u"\"}"_s,
        { address });
}

bool NewWindows::launchApplicationIfNotRunning(
    const QString& bundleIdentifier, const std::optional<QString>& path)
{
    // An instance marked as terminated does not count as running. The result is true only when an
    // opening was requested, so false means either that one already runs or that no application
    // was found.
    for (const auto& app : platform_.workspace.runningApplications(bundleIdentifier))
        if (!app.isTerminated)
            return false;
    // A given path beats the lookup by identifier; an absent or empty one leads to the lookup.
    if (path && !path->isEmpty()) {
        platform_.workspace.openApplication(*path, platform::OpenConfiguration {});
        return true;
    }
    const auto url = platform_.workspace.urlForApplication(bundleIdentifier);
    if (!url)
        return false;
    platform_.workspace.openApplication(*url, platform::OpenConfiguration {});
    return true;
}

// Splits at white space outside quotes, much as a shell does but without expansion. The text open
// -a "My App" it\'s gives open, -a, My App and it's. Quotes only switch the mode, so a"b c"d is
// the single word ab cd, and an empty pair of quotes yields no word.
QStringList NewWindows::splitCommandLineArguments(const QString& text)
{
    QStringList words;
    QString current;
    bool escaping = false;
    QChar quote; // null while no quote is open
    for (QChar c : text) {
        if (escaping) {
            current.append(c);
            escaping = false;
        } else if (c == u'\\' && quote != u'\'') {
            escaping = true;
        } else if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                current.append(c);
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c.isSpace()) {
            if (!current.isEmpty()) {
                words.append(current);
                current.clear();
            }
        } else {
            current.append(c);
        }
    }
    // A backslash at the very end has nothing to escape and is kept as itself. An unclosed quote
    // is accepted too: its text runs to the end as part of the last word.
    if (escaping)
        current.append(u'\\');
    if (!current.isEmpty())
        words.append(current);
    return words;
}

} // namespace deze::tracking
